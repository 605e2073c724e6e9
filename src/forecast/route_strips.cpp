/*
 * Draws the forecasts of several stations as strips, one below the other, over a common time axis.
 * RouteStripStations picks the list indexes from the slots and ticks, RouteStripSceneOf joins them
 * with the loaded data and the settings, and DrawRouteStrips paints that scene. Strips and axis
 * take their places from one layout, so a step has the same x in both. The scene keeps a pointer
 * into the application state, which must therefore outlive it.
 */
#include "forecast/route_strips.h"

#include "data/navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"
#include "forecast/meteogram.h"
#include "forecast/step_time_axis.h"
#include "symbols/symbols.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The check list is read over all but the last two slots.
constexpr int kSlotsRead = kRouteStationSlots - 2;

// Temperatures below this are missing.
constexpr double kLowestTemperature = -89;

// The time line lies this many symbol units below a strip's top or the last base line.
constexpr double kTextLineUnits = 10;

// A cosmetic pen stays one pixel wide whatever scaling the painter has.
QPen Pen(const QColor& colour)
{
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    return pen;
}

// Serves a single drawing: it holds references to the painter and the scene, and works out layout
// and colours once for all strips.
class StripDrawing {
public:
    StripDrawing(QPainter& painter, QSize window, const RouteStripScene& scene)
        : painter_(painter),
          scene_(scene),
          layout_(ComputeRouteStripLayout(window, scene.symbols.SymbolScale)),
          black_(scene.symbols.colour(kColourBlack)),
          red_(scene.symbols.colour(kColourRed)),
          blue_(scene.symbols.colour(kColourBlue))
    {
    }

    void Draw()
    {
        painter_.setFont(MeteogramFont(scene_.fontPoints));
        const TStation* last = nullptr;
        int strip = 0;
        for (int index : scene_.stations) {
            // The entry is used unchecked, so every index in the scene must exist in the list.
            const TStation* station = scene_.forecastList->Get(index);
            DrawStrip(*station, strip++);
            last = station;
        }
        // The axis takes its times from the last station drawn; without stations there are none,
        // and no axis is drawn.
        if (last)
            DrawAxis(*last, strip);
    }

private:
    // A loaded count of 0 gives 1 and one above kSlotCount gives kSlotCount, so loops over the
    // steps stay within the slots.
    int StepCount() const { return std::clamp(int(scene_.steps.count), 1, kSlotCount); }

    void Write(int x, int y, const QString& text, const QColor& colour)
    {
        DrawTextTopLeft(painter_, QPoint(x, y), text, colour);
        // A blue or red text must not colour what is drawn next, so the pen goes back to black.
        painter_.setPen(Pen(black_));
    }

    void DrawStrip(const TStation& s, int k)
    {
        const int b = layout_.Base(k);
        const int t = layout_.Top(k);
        const int m = layout_.Middle(k);
        const int y1 = t + layout_.textLine;
        const int d3 = layout_.d3;
        const int r = layout_.r;
        painter_.setPen(Pen(black_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRect(2, t + 4, layout_.R - 2, b + 1 - t));

        Write(4, y1, s.Name.left(10), black_);
        QFont font = painter_.font();
        const int fontSize = font.pointSize();
        // The position stands in half-size letters under the name: with an 8 point font it is
        // written in 4 points, 16 pixels below the name. The old size is put back before the
        // values are written.
        font.setPointSize(std::max(1, fontSize / 2));
        painter_.setFont(font);
        Write(1, y1 + 2 * fontSize,
              PositionText(0, s.Lat, scene_.degreesAndMinutes) + u' ' +
                  PositionText(1, s.Lon, scene_.degreesAndMinutes),
              black_);
        font.setPointSize(fontSize);
        painter_.setFont(font);

        // With 10 steps the loop draws 2 to 10; with a single step it does not run at all.
        const int last = std::min(kLastStripStep, StepCount());
        for (int i = kFirstStripStep; i <= last; ++i) {
            const int x = layout_.X(i);
            DrawWindBarb(x, m, painter_, scene_.symbols, 1, true, false, s.WindSpeed[i],
                         s.WindDir[i]);
            painter_.setPen(Pen(black_));
            // A negative cover is passed on as 10 and larger values are capped there: -1 and 12
            // both give 10, while 7 stays 7.
            const int cover = s.CloudTotal[i] < 0 ? 10 : std::min(s.CloudTotal[i], 10);
            DrawCloudCover(cover, x, m, painter_, scene_.symbols);
            painter_.setPen(Pen(black_));
            // Zero or a negative height leaves the place empty.
            if (s.WaveHeight[i] > 0)
                Write(x - d3, b - r, WaveHeightText(s.WaveHeight[i]), black_);
            switch (TemperatureInkOf(s.AirTemp[i])) {
                case TemperatureInk::None:
                    break;
                case TemperatureInk::Blue:
                    Write(x - d3 / 2, y1, QString::number(RoundHalfEven(s.AirTemp[i])), blue_);
                    break;
                case TemperatureInk::Red:
                    Write(x - d3 / 2, y1, QString::number(RoundHalfEven(s.AirTemp[i])), red_);
                    break;
            }
            if (s.Pressure[i] > 0)
                Write(x + d3 / 2, y1, QString::number(RoundHalfEven(s.Pressure[i])), blue_);
            // Codes from 11 to 99 get a symbol, others leave the place empty.
            if (s.Weather[i] > 10 && s.Weather[i] <= 99) {
                DrawWeather(s.Weather[i], x, b - r, painter_, scene_.symbols);
                painter_.setPen(Pen(black_));
            }
            // Moves the gust one row offset away from the middle, to the side the arrow leaves
            // free.
            if (s.Gust[i] > 0)
                Write(x - d3, GustBelowArrow(s.WindDir[i]) ? m + r : m - r,
                      QString::number(s.Gust[i]), red_);
        }
    }

    void DrawAxis(const TStation& last, int strips)
    {
        StepTimeAxis axis;
        axis.times = &last.Time;
        axis.firstStep = kFirstStripStep;
        axis.lastStep = StepCount();
        axis.stepX = [this](int step) { return layout_.X(step); };
        axis.bottom = layout_.AxisY(strips);
        // The midnight lines run up through all strips.
        axis.rasterTop = 0;
        axis.hourly = scene_.steps.hours == 1;
        axis.rasterVertical = scene_.rasterVertical;
        // At symbol scale 1 the text line is 10, which puts the hours 15 pixels below the axis,
        // the same as the default of StepTimeAxis.
        axis.hourLabelOffset = layout_.textLine + 5;
        axis.language = scene_.language;
        axis.colour = black_;
        DrawStepTimeAxis(painter_, axis);
    }

    QPainter& painter_;
    const RouteStripScene& scene_;
    const RouteStripLayout layout_;
    const QColor black_;
    const QColor red_;
    const QColor blue_;
};

}  // namespace

void CompactRouteStations(RouteStationSlots& slots)
{
    for (int i = 0; i < kRouteStationSlots; ++i) {
        if (slots[i] < 0)
            continue;
        for (int j = i + 1; j < kRouteStationSlots; ++j) {
            if (slots[j] == slots[i]) {
                slots[j] = -1;
                break;
            }
        }
    }
    // The stable partition keeps the order of the entries: 7, -1, 3, -1, 5 becomes 7, 3, 5 and
    // then empty slots. The fill afterwards makes every empty slot exactly -1, whatever negative
    // value it held.
    const auto end =
        std::stable_partition(slots.begin(), slots.end(), [](int v) { return v >= 0; });
    std::fill(end, slots.end(), -1);
}

std::vector<int> RouteStripStations(RouteStationSlots& slots, const std::vector<bool>& ticked)
{
    // Compacting comes first because the ticks count the slots as they stand afterwards: with
    // slots 7, -1, 3 and the first two ticked, 7 and 3 are drawn. The caller's slots stay changed.
    CompactRouteStations(slots);
    std::vector<int> stations;
    for (int j = 0; j < kSlotsRead && int(stations.size()) < kMaxRouteStrips; ++j) {
        const bool tick = j < int(ticked.size()) && ticked[j];
        if (slots[j] >= 0 && tick)
            stations.push_back(slots[j]);
    }
    return stations;
}

int RouteStripLayout::X(int step) const
{
    // Rounds the whole distance and not each step, so rounding errors do not add up: with dx 96.67
    // and x0 129, step 4 lies at 129 + 193 = 322.
    return x0 + RoundHalfEven((step - kFirstStripStep) * dx);
}

int RouteStripLayout::AxisY(int strips) const
{
    // Without strips the line lies textLine below the window's top.
    return (strips > 0 ? Base(strips - 1) : 0) + textLine;
}

// A window of 1200 by 720 at symbol scale 1 gives R 1160, dx 96.67, x0 129, d3 32, H 100, r 16 and
// textLine 10. Dividing the height by 7.2 leaves room for the axis under six strips: they end at
// 600 and the axis lies at 610.
RouteStripLayout ComputeRouteStripLayout(QSize window, double symbolScale)
{
    RouteStripLayout l;
    l.R = window.width() - window.width() / 30;
    l.H = RoundHalfEven(window.height() / 7.2);
    l.dx = l.R / 12.0;
    l.x0 = RoundHalfEven(1.33 * l.dx);
    l.d3 = RoundHalfEven(l.dx) / 3;
    l.r = l.H / 6;
    l.textLine = RoundHalfEven(kTextLineUnits * symbolScale);
    return l;
}

bool GustBelowArrow(double windDirection)
{
    // NaN compares false with every number and would otherwise put the gust above the arrow, so it
    // is caught first. 100 and 210 still give below, 101 and 209 above.
    const bool missing = !std::isfinite(windDirection) || windDirection < 0;
    return missing || windDirection >= 210 || windDirection <= 100;
}

TemperatureInk TemperatureInkOf(double airTemp)
{
    if (!std::isfinite(airTemp) || airTemp < kLowestTemperature)
        return TemperatureInk::None;
    // The colour follows the rounded value, the one that is written: 0.4 shows as a blue 0 and 0.6
    // as a red 1. A reading of exactly -89 still counts as present.
    return RoundHalfEven(airTemp) <= 0 ? TemperatureInk::Blue : TemperatureInk::Red;
}

QString RouteViewPrintHeading(Edition edition, Language language, const QString& forecastTimeText)
{
    // Borrows the meteogram's heading in forecast mode, with an empty point name because the
    // strips show several stations.
    return MeteogramPrintHeading(edition, language, true, forecastTimeText, QString());
}

QString RouteViewDrawingCaption(Language language)
{
    return language == Language::German ? QStringLiteral("Routenplanung")
                                        : QStringLiteral("route planning");
}

QString RouteViewCaption(Language language)
{
    return language == Language::German ? QStringLiteral("Stationen an der Strecke")
                                        : QStringLiteral("Stations near the route");
}

RouteStripScene RouteStripSceneOf(const AppState& state, const Settings& settings,
                                  std::vector<int> stations)
{
    // fontPoints is not set here and stays at 8 unless the caller changes it.
    RouteStripScene scene;
    scene.forecastList = &state.ForecastList;
    scene.stations = std::move(stations);
    scene.steps = state.Steps;
    scene.symbols.SymbolScale = state.SymbolScale;
    scene.symbols.CurrentColours = state.CurrentColours;
    scene.symbols.FFUnit = settings.FFUnit;
    scene.symbols.edition = state.edition;
    scene.degreesAndMinutes = settings.GradMin;
    scene.rasterVertical = settings.RasterVertikal;
    scene.language = LanguageOf(settings.Language);
    return scene;
}

void DrawRouteStrips(QPainter& painter, QSize window, const RouteStripScene& scene)
{
    // The painter's font and pen stay changed afterwards.
    StripDrawing(painter, window, scene).Draw();
}
