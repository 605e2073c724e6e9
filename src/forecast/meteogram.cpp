/*
 * Paints the weather of one station over time: a row of weather symbols on top and, below it,
 * panels for wind, temperature, pressure and either sea state or precipitation. DrawMeteogram sets
 * up a MeteogramDrawing for a single picture, and its Draw visits the panels at the places the
 * layout gives them. Curves go through lists indexed by step, with gaps for missing values; the
 * axis range is found first and then shared by curve and value axis, so that the two agree. Pen
 * and brush are common to all the methods, which is why Draw resets them before each panel.
 */
#include "forecast/meteogram.h"

#include "data/graph_helpers.h"
#include "data/navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"
#include "forecast/meteogram_texts.h"
#include "forecast/step_time_axis.h"
#include "symbols/symbols.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Values of the steps, indexed by step number (0 unused); none where a value is missing.
using StepValues = std::vector<std::optional<double>>;

// Floating values at or below this are missing.
constexpr double kLowestReal = -90;

// In forecast mode the observed flags are not consulted and every step counts.
bool Observed(const MeteogramScene& scene, int step)
{
    return scene.forecastMode || scene.observed[step];
}

// A count of 0 becomes 1 and one above kSlotCount is cut to it, which keeps every loop over the
// steps inside the series.
int StepCountOf(const MeteogramScene& scene)
{
    return std::clamp(int(scene.steps.count), 1, kSlotCount);
}

// The comparison already fails for NaN; the second test also keeps out positive infinity.
bool PresentReal(double value)
{
    return value > kLowestReal && std::isfinite(value);
}

// The lowest and highest present value of a series over the steps from `first` on.
struct Extremes {
    std::optional<double> lowest;
    std::optional<double> highest;
};

// Both ends stay empty when no step from `first` on has a value.
Extremes ExtremesOf(const MeteogramScene& scene, const Series<double>& series, int first)
{
    Extremes e;
    for (int i = first; i <= StepCountOf(scene); ++i) {
        if (!Observed(scene, i) || !PresentReal(series[i]))
            continue;
        // The first present value is compared with itself and so becomes both the lowest and the
        // highest.
        e.lowest = std::min(e.lowest.value_or(series[i]), series[i]);
        e.highest = std::max(e.highest.value_or(series[i]), series[i]);
    }
    return e;
}

QPen Pen(const QColor& colour)
{
    QPen pen(colour, 1);
    // A cosmetic pen stays one pixel wide even when the painter is scaled.
    pen.setCosmetic(true);
    return pen;
}

// Raster lines: 5 pixels drawn, 5 skipped.
QPen DashedPen(const QColor& colour)
{
    // Dash lengths are counted in pen widths, so they are pixels only as long as the pen is 1
    // wide.
    QPen pen = Pen(colour);
    pen.setDashPattern({5, 5});
    return pen;
}

// Draws one picture and is then thrown away. It only refers to the painter, the scene and the
// station, which must live until Draw returns, and it needs a scene whose station is not null.
// Layout, step count and colours are fixed on construction, so a change of window or scene needs a
// new object.
class MeteogramDrawing {
public:
    MeteogramDrawing(QPainter& painter, QSize window, const MeteogramScene& scene)
        : painter_(painter),
          scene_(scene),
          point_(*scene.station),
          layout_(ComputeMeteogramLayout(window, scene.symbols.SymbolScale, scene.steps.count,
                                         scene.steps.hours, scene.forecastMode,
                                         PanelCount(scene.options))),
          count_(StepCountOf(scene)),
          hourly_(scene.steps.hours == 1),
          black_(scene.symbols.colour(kColourBlack)),
          red_(scene.symbols.colour(kColourRed)),
          green_(scene.symbols.colour(kColourGreen)),
          blue_(scene.symbols.colour(kColourBlue))
    {
    }

    void Draw()
    {
        // The font comes first, because the font height and the widths of all numbers are measured
        // with it, on the device that is painted to.
        painter_.setFont(MeteogramFont(scene_.fontPoints));
        fontHeight_ = QFontMetrics(painter_.font(), painter_.device()).height();
        Black();
        DrawWeatherRow();
        for (const PanelPlace& place : PanelPlaces(layout_, scene_.options)) {
            Black();
            switch (place.kind) {
                case PanelKind::Wind:
                    // The other wind modes that come as a single panel share the arrows; whether
                    // cloud cover is added is decided there.
                    if (scene_.options.windMode == WindMode::OnePanel)
                        DrawWindCurvesPanel(place);
                    else
                        DrawWindArrowsPanel(place);
                    break;
                case PanelKind::WindSpeed:
                    DrawWindSpeedPanel(place);
                    break;
                case PanelKind::WindDirection:
                    DrawWindDirectionPanel(place);
                    break;
                case PanelKind::Temperature:
                    DrawTemperaturePanel(place);
                    break;
                case PanelKind::Pressure:
                    DrawPressurePanel(place);
                    break;
                case PanelKind::Last:
                    // The last panel depends on the station: sea state for a marine point,
                    // precipitation for one on land.
                    if (point_.IsMarinePoint())
                        DrawSeaStatePanel(place);
                    else
                        DrawPrecipitationPanel(place);
                    break;
            }
        }
        Black();
    }

private:
    bool Present(int step) const { return Observed(scene_, step); }
    int X(int step) const { return layout_.X(step); }
    int HalfStep() const { return RoundHalfEven(layout_.dx / 2); }
    QString Text(const char* key) const
    {
        return MeteogramTexts().Text(QString::fromLatin1(key), scene_.language);
    }

    void Black()
    {
        painter_.setPen(Pen(black_));
        // Without this, circles drawn next would be filled with the brush left by an earlier bar.
        painter_.setBrush(Qt::NoBrush);
    }

    void Write(int x, int y, const QString& text, const QColor& colour)
    {
        DrawTextTopLeft(painter_, QPoint(x, y), text, colour);
    }

    // The stride of a row of numbers written `every` steps apart, from the widest of them.
    int Stride(const QStringList& numbers, int every = 1) const
    {
        // The widths come from the painter's current font, so this works only after Draw has set
        // it.
        const QFontMetrics metrics = painter_.fontMetrics();
        int widest = 0;
        for (const QString& number : numbers)
            widest = std::max(widest, metrics.horizontalAdvance(number));
        // The result counts entries of the row and not steps: where numbers stand at every second
        // step, a stride of 2 means every fourth step. The callers use it as a divisor or loop
        // increment, so it has to be at least 1.
        return NumberStride(every * layout_.dx, widest);
    }

    void Frame(int kind, const PanelPlace& place, const QString& label1, const QColor& colourA,
               const QString& label2 = QString(), const QColor& colourB = QColor())
    {
        Black();
        // The frame begins 4 pixels below the top of the place; DrawCurve clips to the same
        // rectangle, so the two must change together.
        Bracket(kind, layout_.L, place.top + 4, layout_.R, place.top + layout_.h, painter_, label1,
                colourA, label2, colourB);
    }

    StepValues RealValues(const Series<double>& series) const
    {
        // One entry more than there are steps, so that the index is the step number; entry 0 stays
        // empty.
        StepValues values(count_ + 1);
        for (int i = 1; i <= count_; ++i) {
            if (Present(i) && PresentReal(series[i]))
                values[i] = series[i];
        }
        return values;
    }

    StepValues SpeedValues() const { return RealValues(point_.WindSpeed); }

    // Directions beyond a full circle are no directions. The axis runs from -30 to 330: the
    // directions past 330 stand at their place below north, as 330 to 360 less a circle.
    StepValues DirectionValues() const
    {
        // A direction of 345 becomes -15 and 360 becomes 0, while 330 stays as it is and 361 is
        // dropped.
        StepValues values = RealValues(point_.WindDir);
        for (std::optional<double>& value : values) {
            if (value && *value > 360)
                value.reset();
            else if (value && *value > kDirectionRange.high)
                *value -= 360;
        }
        return values;
    }

    // TemperatureRange starts at the same step, so its range fits the points the curves draw.
    int FirstCurve() const { return FirstCurveStep(scene_.steps.hours, scene_.forecastMode); }

    // The axis range over the values the curve draws.
    AxisBounds RangeOf(const StepValues& values) const
    {
        std::vector<double> present;
        // Values before the first step of the curve are left out, as they would widen the axis for
        // points that are not drawn.
        for (int i = FirstCurve(); i <= count_; ++i) {
            if (values[i])
                present.push_back(*values[i]);
        }
        // The second argument is the index of the last value, which is -1 for an empty list.
        return AxisRange(present, int(present.size()) - 1);
    }

    // A curve broken where values are missing; a value alone between gaps is a small circle.
    // Labels stand at every labelInterval-th step from the first step, but not on the first
    // point after a gap.
    // A curve of directions breaks where it crosses north, from one end of the axis to the
    // other, and labels its points with the direction itself.
    enum class Curve { Values, Directions };

    void DrawCurve(const StepValues& values, const AxisBounds& range, const PanelPlace& place,
                   const QColor& colour, int labelInterval, bool labelsAbove,
                   Curve kind = Curve::Values)
    {
        // Curves and their labels stay inside their own panel.
        painter_.save();
        // The clip matters where a curve is drawn on a range not made from its own values, as the
        // sea temperature can be.
        painter_.setClipRect(
            QRect(QPoint(layout_.L, place.top + 4), QPoint(layout_.R, place.top + layout_.h)));
        const bool directions = kind == Curve::Directions;
        const int first = FirstCurve();
        const auto labelOf = [&](int i) {
            // Undoes the shift made by DirectionValues after rounding: -15 is labelled 345, while
            // -0.4 rounds to 0 and stays 0.
            const int label = RoundHalfEven(*values[i]);
            return QString::number(directions && label < 0 ? label + 360 : label);
        };
        QStringList labels;
        for (int i = first; i <= count_; ++i) {
            if (values[i])
                labels << labelOf(i);
        }
        // Hourly data get a label at most every third step whatever the caller asks for. Otherwise
        // the interval is raised to at least 1, since callers pass quotients such as count_ / 24,
        // which are 0 for short series. Wide labels can stretch it further.
        const int interval = std::max(hourly_ ? 3 : std::max(labelInterval, 1), Stride(labels));
        const auto wraps = [&](int a, int b) {
            // From 320 to 350 the stored values are 320 and -10. They differ by 330, so the line
            // is broken instead of being drawn across the whole panel.
            return directions && values[a] && values[b] && std::abs(*values[a] - *values[b]) > 180;
        };
        std::optional<QPoint> previous;
        for (int i = first; i <= count_; ++i) {
            if (!values[i]) {
                // Forgetting the last point makes the next present value start a new piece of the
                // curve.
                previous.reset();
                continue;
            }
            const QPoint at(X(i), ValueY(*values[i], range, place.base, layout_.h));
            // The first step of the curve never counts as following a gap, even when the step
            // before it has no value.
            const bool afterGap = i > first && !values[i - 1];
            // A neighbour across north counts as absent here, because no line will lead to it.
            const bool nextPresent = i < count_ && values[i + 1] && !wraps(i, i + 1);
            // A break at north is not a gap: the point after it may still carry a label.
            if (previous && i > first && wraps(i - 1, i))
                previous.reset();
            painter_.setPen(Pen(colour));
            painter_.setBrush(Qt::NoBrush);
            if (previous)
                painter_.drawLine(*previous, at);
            else if (!nextPresent)
                painter_.drawEllipse(at, 2, 2);
            // The interval is counted from the layout's first step and not from the start of the
            // curve, which keeps the labels of all curves on the same grid.
            if ((i - layout_.s0) % interval == 0 && !afterGap) {
                // Text hangs down from the given y, so a label above the curve is raised by two
                // offsets while one below it is lowered by one.
                const int y =
                    labelsAbove ? at.y() - 2 * layout_.labelOffset : at.y() + layout_.labelOffset;
                Write(at.x(), y, labelOf(i), colour);
            }
            previous = at;
        }
        // Lifts the clip again, so that axes and their labels can be written outside the frame.
        painter_.restore();
        Black();
    }

    // The range must be the one the curve was drawn with, or the ticks do not match it. With
    // `tenths` the ticks keep their values and only the text is written in tenths.
    void DrawValueAxis(const AxisBounds& range, const PanelPlace& place, bool rightSide,
                       bool tenths)
    {
        const int axisX = rightSide ? layout_.R : layout_.L;
        // The ticks point into the panel from either side.
        const int inward = rightSide ? -4 : 4;
        for (const int value : AxisTickValues(range)) {
            const int y = ValueY(value, range, place.base, layout_.h);
            // Needed in each round, because the raster line of the tick before leaves a dashed
            // pen.
            Black();
            painter_.drawLine(axisX, y, axisX + inward, y);
            // The text starts to the right of both axes: inside the frame on the left side and
            // outside it on the right.
            Write(axisX + fontHeight_, y - fontHeight_,
                  tenths ? TenthsText(value) : QString::number(value), black_);
            if (scene_.options.rasterHorizontal) {
                painter_.setPen(DashedPen(black_));
                painter_.drawLine(layout_.x0, y, layout_.R, y);
            }
        }
        Black();
    }

    void DrawTimeAxis(const PanelPlace& place)
    {
        StepTimeAxis axis;
        // The axis only points to the station's times, and the function for x calls back into this
        // object. Both are used within this call.
        axis.times = &point_.Time;
        axis.firstStep = layout_.s0;
        axis.lastStep = count_;
        axis.stepX = [this](int step) { return X(step); };
        axis.bottom = place.top + layout_.h;
        axis.rasterTop = place.top;
        // Only places marked for it carry the time labels; the others get the axis alone.
        axis.labels = place.timeLabels;
        axis.hourly = hourly_;
        axis.rasterVertical = scene_.options.rasterVertical;
        axis.hourLabelOffset = layout_.Scaled(15);
        axis.language = scene_.language;
        axis.colour = black_;
        DrawStepTimeAxis(painter_, axis);
        Black();
    }

    void DrawWeatherRow()
    {
        const int top = layout_.top;
        const bool litora = scene_.symbols.edition == Edition::LITORA;
        for (int i = layout_.s0; i <= count_; ++i) {
            // Hourly data show no symbol in their first three steps.
            if (hourly_ && i < 4)
                continue;
            const int ww = point_.Weather[i];
            // Only codes from 11 to 99 are drawn; a step without an observation is left empty in
            // the same way.
            if (!Present(i) || ww <= 10 || ww > 99)
                continue;
            // LITORA puts the symbol a whole step to the left at the top of the row, the other
            // editions half a step to the left and half as far down again.
            if (litora)
                DrawWeather(ww, X(i) - RoundHalfEven(layout_.dx), top, painter_, scene_.symbols);
            else
                DrawWeather(ww, X(i) - HalfStep(), RoundHalfEven(1.5 * top), painter_,
                            scene_.symbols);
        }
        Write(6, top, Text("Weather"), black_);
    }

    // The gusts in knots from the third step on, above the speed panel.
    void DrawGustRow(int y)
    {
        Write(layout_.L + 2, y, Text("GustsKt"), black_);
        // Two lists in step with each other: entry k of `gusts` belongs to the step in entry k of
        // `steps`. Hourly data enter only their even steps.
        std::vector<int> steps;
        QStringList gusts;
        for (int i = layout_.s0 + 2; i <= count_; ++i) {
            if (hourly_ && i % 2 != 0)
                continue;
            steps.push_back(i);
            gusts << QString::number(point_.Gust[i]);
        }
        // Entries are two steps apart for hourly data, so a number has twice the room.
        const int stride = Stride(gusts, hourly_ ? 2 : 1);
        for (std::size_t k = 0; k < steps.size(); k += std::size_t(stride)) {
            const int i = steps[k];
            // A missing gust leaves its place empty and the next number does not move up, so the
            // row keeps its even spacing.
            if (Present(i) && point_.Gust[i] > 0)
                Write(X(i) - HalfStep(), y, gusts[qsizetype(k)], black_);
        }
    }

    // Shared by the two wind panels that show speed. The time axis is drawn here too, so callers
    // must not add another.
    void DrawSpeedCurve(const PanelPlace& place)
    {
        const StepValues speeds = SpeedValues();
        const AxisBounds range = RangeOf(speeds);
        DrawCurve(speeds, range, place, red_, 1, true);
        DrawValueAxis(range, place, false, false);
        DrawTimeAxis(place);
    }

    void DrawWindCurvesPanel(const PanelPlace& place)
    {
        Frame(3, place, Text("Speed"), red_, Text("Direction"), green_);
        DrawGustRow(place.top - layout_.Scaled(20));
        DrawSpeedCurve(place);
        // The directions are labelled below their curve and the speeds above theirs, to keep the
        // two rows of labels apart. They have their own fixed range, hence the second value axis
        // on the right.
        DrawCurve(DirectionValues(), kDirectionRange, place, green_, 1, false, Curve::Directions);
        DrawValueAxis(kDirectionRange, place, true, false);
    }

    void DrawWindSpeedPanel(const PanelPlace& place)
    {
        Frame(2, place, Text("Speed"), red_);
        DrawGustRow(place.top - layout_.Scaled(20));
        DrawSpeedCurve(place);
    }

    void DrawWindDirectionPanel(const PanelPlace& place)
    {
        Frame(2, place, Text("Direction"), red_);
        // Alone in its panel, the direction curve has its labels above and its axis on the left.
        DrawCurve(DirectionValues(), kDirectionRange, place, green_, 1, true, Curve::Directions);
        DrawValueAxis(kDirectionRange, place, false, false);
        DrawTimeAxis(place);
    }

    // Any unit other than 1 and 2 leaves the gust in knots, which matches the choice of the
    // heading in DrawWindArrowsPanel.
    QString GustText(int knots) const
    {
        switch (scene_.options.FFUnit) {
            case 1:
                return QString::number(RoundHalfEven(KnotsToMetresPerSecond(knots)));
            case 2:
                return KnotsToBeaufortText(knots);
            default:
                return QString::number(knots);
        }
    }

    void DrawWindArrowsPanel(const PanelPlace& place)
    {
        const int top = place.top;
        Frame(4, place, QString(), black_);
        // The order follows the unit numbers 0, 1 and 2, since the unit is used as the index.
        const char* gustKeys[] = {"GustsKt", "GustsMs", "GustsBft"};
        // Any other unit setting counts as knots, as the gust values do.
        const int unit =
            scene_.options.FFUnit == 1 || scene_.options.FFUnit == 2 ? scene_.options.FFUnit : 0;
        const int x = layout_.L + 2;
        Write(x, top + 10, Text(gustKeys[unit]), black_);
        Write(x, top + 40, Text("CloudCover"), black_);
        // The entries refer to the station's series and do not copy them. The row number is the
        // distance in pixels from the top of the panel.
        const struct {
            int row;
            const char* key;
            const Series<int>& amounts;
        } clouds[] = {{60, "CloudHigh", point_.CloudHigh},
                      {80, "CloudMedium", point_.CloudMedium},
                      {100, "CloudLow", point_.CloudLow}};
        for (const auto& cloud : clouds)
            Write(x, top + cloud.row, Text(cloud.key), black_);

        const bool withCover = scene_.options.windMode == WindMode::ArrowsAndCover;
        const int y = top + layout_.Scaled(50);
        // All steps are measured, including those the loop below skips, so the widest number
        // decides even if it is not written.
        QStringList numbers;
        for (int i = layout_.s0; i <= count_; ++i)
            numbers << GustText(point_.Gust[i]);
        // The cloud amounts are single figures; the gusts decide the rows' stride.
        const int stride = Stride(numbers, hourly_ ? 2 : 1);
        int candidate = 0;
        for (int i = layout_.s0; i <= count_; ++i) {
            if (hourly_ && (i < 6 || i % 2 != 0))
                continue;
            // Counted before the test for a missing step, so that a gap does not shift the numbers
            // after it. With hourly data and a stride of 2, arrows stand at steps 6, 8, 10 and 12
            // but numbers only at 6 and 10.
            const bool numbered = candidate++ % stride == 0;
            if (!Present(i))
                continue;
            const int at = X(i);
            Black();
            DrawWindBarb(at, y, painter_, scene_.symbols, 1, true, false, point_.WindSpeed[i],
                         point_.WindDir[i]);
            // The cover symbol sits on the arrow and is left out when the direction is missing. A
            // negative amount is missing too, and amounts above 10 are drawn as 10.
            if (withCover && point_.CloudTotal[i] >= 0 && PresentReal(point_.WindDir[i])) {
                Black();
                DrawCloudCover(std::min(point_.CloudTotal[i], 10), at, y, painter_, scene_.symbols);
            }
            if (!numbered)
                continue;
            for (const auto& cloud : clouds) {
                // No cloud is a valid amount and is written as 0; only negative amounts are left
                // out.
                if (cloud.amounts[i] >= 0)
                    Write(at + RoundHalfEven(layout_.dx) / 3, top + cloud.row,
                          QString::number(cloud.amounts[i]), black_);
            }
            if (point_.Gust[i] > 0)
                Write(at - HalfStep(), top + 10, GustText(point_.Gust[i]), black_);
        }
        Black();
    }

    void DrawTemperaturePanel(const PanelPlace& place)
    {
        Frame(12, place, Text("Temperature"), red_, Text("DewPoint"), green_);
        // One range serves all the curves of this panel, so they can be compared by height.
        // Without it only the frame and its labels remain.
        const std::optional<AxisBounds> range = TemperatureRange(scene_);
        if (!range)
            return;
        // With 48 steps longer than an hour, the air temperature is labelled at every 2nd step and
        // the dew point at every 8th, unless the text needs more room.
        DrawCurve(RealValues(point_.AirTemp), *range, place, red_, count_ / 24, true);
        DrawValueAxis(*range, place, false, false);
        DrawTimeAxis(place);
        DrawCurve(RealValues(point_.DewPoint), *range, place, green_, count_ / 6, false);
        if (!point_.IsMarinePoint())
            return;
        LegendEntry(layout_.R - 10 * scene_.fontPoints, place.top - fontHeight_ + 4,
                    Text("SeaSurface") + QString::fromUtf8("[°C]"), painter_, blue_);
        // The range usually comes from air and dew point alone, so parts of this curve can lie
        // outside the panel, where the clip cuts them off.
        DrawCurve(RealValues(point_.SeaTemp), *range, place, blue_, 10, true);
        DrawValueAxis(*range, place, false, false);
        DrawTimeAxis(place);
    }

    void DrawPressurePanel(const PanelPlace& place)
    {
        Frame(2, place, Text("Pressure"), blue_);
        StepValues pressures(count_ + 1);
        bool any = false;
        for (int i = 1; i <= count_; ++i) {
            if (!Present(i) || !PresentReal(point_.Pressure[i]))
                continue;
            // Rounded before the range is taken, so that axis, curve and labels all rest on the
            // same whole numbers.
            const int hPa = RoundHalfEven(point_.Pressure[i]);
            if (hPa >= 0) {
                pressures[i] = hPa;
                // Only a value the curve will draw counts. One before its first step would leave
                // RangeOf without any value.
                any = any || i >= FirstCurve();
            }
        }
        // Without a pressure there would only be an axis around 0 hPa.
        if (!any)
            return;
        const AxisBounds range = RangeOf(pressures);
        // Pressures of 0 would pass the test above, so the range is checked as well.
        if (range.low <= 0 && range.high <= 0)
            return;
        DrawCurve(pressures, range, place, blue_, count_ / 12, true);
        DrawValueAxis(range, place, false, false);
        DrawTimeAxis(place);
    }

    QBrush RainBrush() const
    {
        switch (scene_.options.rainStyle) {
            case 1:
                return QBrush(green_, Qt::FDiagPattern);
            case 2:
                return QBrush(green_, Qt::DiagCrossPattern);
            case 3:
                // This style leaves just the outline of the bar.
                return Qt::NoBrush;
            default:
                return QBrush(green_, Qt::SolidPattern);
        }
    }

    void DrawPrecipitationPanel(const PanelPlace& place)
    {
        Frame(2, place, Text("Precipitation"), green_);
        // Missing and negative amounts become 0 here, so the loops below need to test only for
        // values above zero.
        std::vector<double> tenths(count_ + 1, 0.0);
        for (int i = layout_.s0; i <= count_; ++i) {
            if (Present(i) && point_.Precip[i] > 0)
                tenths[i] = point_.Precip[i];
        }
        const AxisBounds range =
            PrecipitationRange(std::vector<double>(tenths.begin() + layout_.s0, tenths.end()));
        // A bar covers six hours; longer steps still get a bar one step wide.
        const int k = std::max(1, 6 / std::max(int(scene_.steps.hours), 1));
        // For hourly steps k is 6, for steps of 3 hours it is 2, and for 12 hours the division
        // gives 0 and k is raised to 1.
        const int half = layout_.barHalfWidth;
        QStringList amounts;
        for (int i = layout_.s0; i <= count_; ++i) {
            if (tenths[i] > 0)
                amounts << TenthsText(tenths[i]);
        }
        const int stride = Stride(amounts);
        bool any = false;
        for (int i = layout_.s0; i <= count_; ++i) {
            if (tenths[i] <= 0)
                continue;
            any = true;
            const int right = X(i);
            // The bar ends at its own step and reaches back over the hours before it, since the
            // amount has fallen by then.
            int left = right - 2 * k * half;
            // The first bars would start to the left of the plot; they are cut off at its edge.
            if (i - layout_.s0 <= k && k != 1)
                left = layout_.x0;
            const int top = ValueY(tenths[i], range, place.base, layout_.h);
            painter_.setPen(Pen(green_));
            painter_.setBrush(RainBrush());
            // The outline runs on both ends, left to right and top to the base line.
            painter_.drawRect(QRect(left, top, right - left, place.base - top));
            // The stride is counted in steps and not in bars, so a bar between two labelled steps
            // stays without a number.
            if ((i - layout_.s0) % stride == 0)
                Write(right - half * k, top - 15, TenthsText(tenths[i]), green_);
        }
        Black();
        // The frame keeps its axes even without any amount; the text tells a dry forecast from
        // missing observations.
        if (!any)
            Write(layout_.x0 + RoundHalfEven(2 * layout_.dx), place.top + 40,
                  Text(scene_.forecastMode ? "NoPrecipitationExpected" : "NoPrecipitationAmount"),
                  black_);
        DrawValueAxis(range, place, false, true);
        DrawTimeAxis(place);
    }

    void DrawSeaStatePanel(const PanelPlace& place)
    {
        const int top = place.top;
        Frame(4, place, QString(), black_);
        const int x = layout_.L + 2;
        Write(x, top + layout_.Scaled(30), Text("WindWaves"), black_);
        Write(x, top + layout_.Scaled(55), Text("WaveUnits"), black_);
        Write(x, top + layout_.Scaled(80), Text("Swell"), black_);
        // The arrows carry their height and period: where those would run together, the
        // arrows are drawn every second step.
        QStringList numbers;
        // Height and period are measured as one text, because each arrow carries both. Missing
        // heights add nothing to the width.
        const auto add = [&](int height, int period) {
            if (height >= 0)
                numbers << WaveHeightText(height) + QString::number(period);
        };
        for (int i = layout_.s0; i <= count_; ++i) {
            add(point_.WindSeaHeight[i], point_.WindSeaPeriod[i]);
            add(point_.SwellHeight[i], point_.SwellPeriod[i]);
        }
        const int stride = Stride(numbers, hourly_ ? 2 : 1);
        int candidate = 0;
        bool any = false;
        for (int i = layout_.s0; i <= count_; ++i) {
            if (hourly_ && (i < 4 || i % 2 != 0))
                continue;
            // The count goes up before the step is tested for data, so the order of the two
            // conditions matters: a missing step uses up its turn and the arrows keep their even
            // spacing.
            if (candidate++ % stride != 0 || !Present(i))
                continue;
            // A height of 0 is a value and gets an arrow; only a negative one is missing. Wind sea
            // and swell are tested separately, so either can appear alone.
            if (point_.WindSeaHeight[i] >= 0) {
                any = true;
                DrawSeaArrow(X(i), top + layout_.Scaled(40), painter_, scene_.symbols, 1, false,
                             point_.WindSeaPeriod[i], point_.WindSeaHeight[i],
                             point_.WindSeaDir[i]);
            }
            if (point_.SwellHeight[i] >= 0) {
                any = true;
                DrawSeaArrow(X(i), top + layout_.Scaled(80), painter_, scene_.symbols, 1, false,
                             point_.SwellPeriod[i], point_.SwellHeight[i], point_.SwellDir[i]);
            }
        }
        Black();
        DrawTimeAxis(place);
        // Also shown when heights exist only at steps that the loop passed over.
        if (!any)
            Write(layout_.x0 + RoundHalfEven(3 * layout_.dx), top + layout_.Scaled(40),
                  Text("NoSeaData"), black_);
    }

    QPainter& painter_;
    // Borrowed from the caller, like the painter; the station is reached through the scene.
    const MeteogramScene& scene_;
    const TStation& point_;
    const MeteogramLayout layout_;
    const int count_;
    const bool hourly_;
    const QColor black_;
    const QColor red_;
    const QColor green_;
    const QColor blue_;
    // Stays 0 until Draw measures the font, so no axis may be drawn before that.
    int fontHeight_ = 0;
};

}  // namespace

// Takes the top of the axis from the air temperature and the bottom from the dew point, or from
// the air where no dew point is present. Air from 8 to 17 with dew points from 3 to 9 gives the
// ends 3 and 17.
std::optional<AxisBounds> TemperatureRange(const MeteogramScene& scene)
{
    const TStation& point = *scene.station;
    const int first = FirstCurveStep(scene.steps.hours, scene.forecastMode);
    const Extremes air = ExtremesOf(scene, point.AirTemp, first);
    const Extremes dew = ExtremesOf(scene, point.DewPoint, first);
    std::optional<double> highest = air.highest;
    std::optional<double> lowest = dew.lowest ? dew.lowest : air.lowest;
    // Sea temperatures decide the range only when a marine point has neither air temperature nor
    // dew point.
    if (!air.highest && !dew.lowest && point.IsMarinePoint()) {
        const Extremes sea = ExtremesOf(scene, point.SeaTemp, first);
        highest = sea.highest;
        lowest = sea.lowest;
    }
    // Dew points alone give no upper end and therefore no range.
    if (!highest || !lowest)
        return std::nullopt;
    const std::vector<double> ends{*lowest, *highest};
    // The 1 is the index of the last of the two ends, as in RangeOf.
    return AxisRange(ends, 1);
}

void DrawMeteogram(QPainter& painter, QSize window, const MeteogramScene& scene)
{
    if (scene.station == nullptr)
        return;
    // Font, pen and brush are changed while drawing; the caller gets its own settings back
    // afterwards.
    painter.save();
    MeteogramDrawing(painter, window, scene).Draw();
    painter.restore();
}
