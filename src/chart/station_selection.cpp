#include "chart/station_selection.h"

#include "chart/chart_texts.h"
#include "data/units.h"

#include <QPoint>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <utility>

RandomIndex SeededRandomIndex(uint32_t seed)
{
    return [generator = std::mt19937(seed)](int count) mutable {
        return std::uniform_int_distribution<int>(0, count - 1)(generator);
    };
}

RandomIndex ClockSeededRandomIndex()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return SeededRandomIndex(static_cast<uint32_t>(ticks));
}

int StationsKept(int k, int density)
{
    // Densities run from 1 to 10; anything else would keep more than there are, or fewer
    // than none.
    density = std::clamp(density, 0, 10);
    return std::min(k, RoundHalfEven(k * density * 0.1 + 0.45));
}

namespace {

using Cell = std::vector<int>;
using Grid = std::array<std::array<Cell, kSelectionGridSize>, kSelectionGridSize>;

// Cells are centred on whole multiples of a ninth of the area, counted from the north-east
// corner, so the cells along the western and southern edges would reach half a cell beyond the
// area. Those halves belong to the last cell, so that no station inside the area is lost.
Grid FillGrid(const TobsList& list, const GeoArea& area)
{
    Grid grid;
    const double dLon = std::abs(area.east - area.west) * 10 / kSelectionGridSize;
    const double dLat = std::abs(area.north - area.south) * 10 / kSelectionGridSize;
    if (dLon <= 0 || dLat <= 0)
        return grid;
    constexpr int kLast = kSelectionGridSize - 1;
    for (int i = 0; i < list.Count(); ++i) {
        const TStation& s = *list.Get(i);
        const double g = (area.east - s.Lon) * 10;
        const double h = (area.north - s.Lat) * 10;
        if (s.Lon < area.west || s.Lat < area.south || g <= 0 || h <= 0)
            continue;
        const int m = std::min(RoundHalfEven(g / dLon), kLast);
        const int o = std::min(RoundHalfEven(h / dLat), kLast);
        Cell& cell = grid[m][o];
        if (static_cast<int>(cell.size()) < kStationsPerCell)
            cell.push_back(i);
    }
    return grid;
}

void ThinOut(Cell& cell, int density, const RandomIndex& random)
{
    const int k = static_cast<int>(cell.size());
    for (int drop = k - StationsKept(k, density); drop > 0; --drop) {
        const int position = random(static_cast<int>(cell.size()));
        cell.erase(cell.begin() + std::clamp(position, 0, static_cast<int>(cell.size()) - 1));
    }
}

}  // namespace

std::vector<int> SelectStations(const TobsList& list, const GeoArea& area, int density,
                                const RandomIndex& random)
{
    Grid grid = FillGrid(list, area);
    std::vector<int> shown;
    for (auto& column : grid) {
        for (Cell& cell : column) {
            ThinOut(cell, density, random);
            for (int index : cell) {
                if (static_cast<int>(shown.size()) == kMaxShownStations)
                    return shown;
                shown.push_back(index);
            }
        }
    }
    return shown;
}

int MoreStations(int density, bool rightButton)
{
    if (density >= 10)
        return density;
    return rightButton ? 10 : density + 1;
}

int FewerStations(int density, bool rightButton, int shownCount,
                  const std::function<int(int density)>& selectAt)
{
    int selectedAt = 0;
    for (;;) {
        if (density > 1)
            density = rightButton ? 1 : density - 1;
        const int count = selectAt(density);
        selectedAt = density;
        if (count < shownCount || density == 1)
            break;
        const bool wasAboveTwo = density > 2;
        --density;
        if (!wasAboveTwo)
            break;
    }
    // Stopping right after the extra step down leaves a selection of the density before it.
    if (selectedAt != density)
        selectAt(density);
    return density;
}

int DensityAtStart(int density, Edition edition)
{
    if (density != 0)
        return density;
    const bool fewPoints =
        edition == Edition::LITORA || edition == Edition::NAVIRO || edition == Edition::VELIRA;
    return fewPoints ? 10 : 1;
}

QString StationCountText(int count, bool forecastPoints, Language language)
{
    const QString key = forecastPoints ? QStringLiteral("ForecastPoints") : QStringLiteral("STR1");
    return QStringLiteral("  ") + QString::number(count) + u' ' + ChartTexts().Text(key, language);
}

std::vector<int> KeepApart(const std::vector<int>& shown, const TobsList& list,
                           const MapProjection& projection, int spacing)
{
    // Kept stations by grid cell of the spacing's size: a newcomer need only be compared with
    // those of its own and the eight cells around it.
    std::map<std::pair<int, int>, std::vector<QPoint>> kept;
    const auto cellOf = [spacing](int v) { return v >= 0 ? v / spacing : (v + 1) / spacing - 1; };
    const qint64 least = qint64(spacing) * spacing;
    std::vector<int> result;
    for (const int index : shown) {
        const TStation& station = *list.Get(index);
        const QPoint at(projection.LonToX(station.Lon), projection.LatToY(station.Lat));
        const int cx = cellOf(at.x());
        const int cy = cellOf(at.y());
        bool crowded = false;
        for (int dx = -1; dx <= 1 && !crowded; ++dx)
            for (int dy = -1; dy <= 1 && !crowded; ++dy) {
                const auto near = kept.find({cx + dx, cy + dy});
                if (near == kept.end())
                    continue;
                for (const QPoint& other : near->second) {
                    const QPoint d = other - at;
                    if (qint64(d.x()) * d.x() + qint64(d.y()) * d.y() < least) {
                        crowded = true;
                        break;
                    }
                }
            }
        if (crowded)
            continue;
        kept[{cx, cy}].push_back(at);
        result.push_back(index);
    }
    return result;
}
