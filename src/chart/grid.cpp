#include "chart/grid.h"

#include "data/units.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <vector>

GridChoice GridChoiceOf(int setting)
{
    GridChoice choice;
    choice.lines = setting > 100;
    switch (setting) {
        case 5:
        case 105:
            choice.spacingTenths = 5;
            break;
        case 10:
        case 110:
            choice.spacingTenths = 10;
            break;
        case 20:
        case 120:
            choice.spacingTenths = 20;
            break;
        default:
            choice.spacingTenths = 50;
    }
    return choice;
}

int GridSettingOf(const GridChoice& choice)
{
    return choice.spacingTenths + (choice.lines ? 100 : 0);
}

QString GridLabel(double degrees)
{
    return QString::number(RoundHalfEven(degrees)).rightJustified(2, u' ') + QChar(0x00B0);
}

namespace {

constexpr double kSixth = 1.0 / 6.0;

bool IsWholeDegree(double a)
{
    const double f = std::fabs(a) + 0.00001;
    return f - std::floor(f) < 0.0001;
}

// The labelled values between low and high: whole degrees whose tenths are a multiple of the
// spacing, found by stepping in sixths of a degree from the whole degree at or below low.
template <typename Emit>
void ForEachLabel(double low, double high, int spacingTenths, Emit emit)
{
    double a = std::floor(low);
    while (a < low)
        a += kSixth;
    for (; a <= high + 0.0001; a += kSixth) {
        if (RoundHalfEven(a * 10) % spacingTenths == 0 && IsWholeDegree(a))
            emit(a);
    }
}

// Multiples of the spacing (in tenths) from the first at or above low while below high.
std::vector<double> GridLines(double low, double high, int spacingTenths)
{
    std::vector<double> values;
    const long long first = static_cast<long long>(std::ceil(low * 10 / spacingTenths - 1e-9));
    for (long long t = first * spacingTenths; t < high * 10; t += spacingTenths)
        values.push_back(t / 10.0);
    return values;
}

void DrawLabel(QPainter& painter, int x, int y, double value)
{
    // Labels stand with their top-left corner at the point.
    painter.drawText(x, y + painter.fontMetrics().ascent(), GridLabel(value));
}

}  // namespace

void DrawGrid(int setting, QPainter& painter, const MapProjection& p)
{
    const bool lines = setting > 100;
    const int c = lines ? setting - 100 : setting;
    if (c <= 0)
        return;
    // Guard against areas so large that the loops would not end in reasonable time.
    if (!(p.LatMax - p.LatMin < 400 && p.LonMax - p.LonMin < 800))
        return;

    for (int x : {p.LonToX(p.LonMin), p.LonToX(p.LonMax)})
        ForEachLabel(p.LatMin, p.LatMax, c,
                     [&](double a) { DrawLabel(painter, x, p.LatToY(a), a); });
    for (int y : {p.LatToY(p.LatMax), p.LatToY(p.LatMin)})
        ForEachLabel(p.LonMin, p.LonMax, c,
                     [&](double a) { DrawLabel(painter, p.LonToX(a), y, a); });

    const std::vector<double> lats = GridLines(p.LatMin, p.LatMax, c);
    const std::vector<double> lons = GridLines(p.LonMin, p.LonMax, c);
    for (double lat : lats) {
        const int y = p.LatToY(lat);
        for (double lon : lons) {
            const int x = p.LonToX(lon);
            painter.drawLine(x - 3, y, x + 3, y);
            painter.drawLine(x, y - 3, x, y + 3);
        }
    }
    if (lines && !lats.empty() && !lons.empty()) {
        for (double lat : lats)
            painter.drawLine(p.LonToX(p.LonMin), p.LatToY(lat), p.LonToX(p.LonMax), p.LatToY(lat));
        for (double lon : lons)
            painter.drawLine(p.LonToX(lon), p.LatToY(p.LatMax), p.LonToX(lon), p.LatToY(p.LatMin));
    }
}
