/*
 * Works out where the parts of a meteogram stand, as plain arithmetic without a painter. The
 * settings become MeteogramOptions, PanelCount turns these into a number of panels,
 * ComputeMeteogramLayout divides the window by it, and PanelPlaces stacks the panels from the
 * result. PanelPlaces must get the same options that were counted, or the panels overrun or
 * underfill the height. ValueY and AxisTickValues then place values and tick marks on an axis
 * range.
 */
#include "forecast/meteogram_layout.h"

#include "data/station.h"
#include "data/units.h"

#include <algorithm>
#include <cmath>

MeteogramOptions MeteogramOptionsOf(const Settings& settings)
{
    MeteogramOptions options;
    options.wind = settings.Wind;
    if (settings.Plot1)
        options.windMode = WindMode::OnePanel;
    else if (settings.Plot2)
        options.windMode = WindMode::TwoPanels;
    else
        options.windMode = settings.WindPfeiletc ? WindMode::ArrowsAndCover : WindMode::Arrows;
    options.temperature = settings.Temperatur;
    options.pressure = settings.Druck;
    options.lastPanel = settings.Rain;
    options.rainStyle = settings.RainStyle;
    options.rasterHorizontal = settings.RasterHorizontal;
    options.rasterVertical = settings.RasterVertikal;
    options.FFUnit = settings.FFUnit;
    options.degreesAndMinutes = settings.GradMin;
    return options;
}

int PanelCount(const MeteogramOptions& options)
{
    int count = int(options.wind) + int(options.temperature) + int(options.pressure) +
                int(options.lastPanel);
    // The second wind panel takes room only when the wind is shown at all.
    if (options.wind && options.windMode == WindMode::TwoPanels)
        ++count;
    return count == 0 ? 4 : count;
}

int NumberStride(double spacing, int widestPixels)
{
    // Room between two numbers, so that "25" and "30" do not read as "2530".
    constexpr int kGap = 4;
    if (spacing <= 0)
        return 1;
    // A widest number of 12 pixels at a spacing of 10 gives 16 / 10, rounded up to every second
    // number.
    return std::max(1, int(std::ceil((widestPixels + kGap) / spacing)));
}

int FirstStep(int stepHours, bool forecastMode)
{
    return forecastMode && stepHours == 1 ? 2 : 1;
}

int FirstCurveStep(int stepHours, bool forecastMode)
{
    const int first = FirstStep(stepHours, forecastMode);
    return stepHours == 1 ? std::max(first, 4) : first;
}

int MeteogramLayout::X(int step) const
{
    // Rounds the whole distance from s0 instead of adding up rounded widths, so the error does not
    // grow along the axis.
    return x0 + RoundHalfEven((step - s0) * dx);
}

int MeteogramLayout::Scaled(double units) const
{
    return RoundHalfEven(units * s);
}

MeteogramLayout ComputeMeteogramLayout(QSize window, double symbolScale, int stepCount,
                                       int stepHours, bool forecastMode, int panelCount)
{
    MeteogramLayout layout;
    const int steps = std::clamp(stepCount, 1, kSlotCount);
    const int panels = std::max(panelCount, 1);
    layout.s = 1.25 * symbolScale;
    layout.R = window.width() - window.width() / 15;
    layout.s0 = FirstStep(stepHours, forecastMode);
    // With 48 steps from s0 = 1 and R = 840, dx is 840 / 49 = 17.14 and x0 is 23, which puts the
    // last step at 829, inside the right edge. A single step with s0 = 2 still divides by 1, never
    // by 0.
    layout.dx = double(layout.R) / (steps - layout.s0 + 2);
    layout.x0 = RoundHalfEven(1.33 * layout.dx);
    layout.P = RoundHalfEven((window.height() - 50 * layout.s) / panels);
    if (panels == 1)
        layout.P -= layout.P / 10;
    layout.top = layout.Scaled(20);
    layout.h = layout.P - layout.Scaled(40);
    layout.barHalfWidth = RoundHalfEven(layout.dx) / 2;
    layout.labelOffset = RoundHalfEven(10 * symbolScale);
    return layout;
}

std::vector<PanelPlace> PanelPlaces(const MeteogramLayout& layout, const MeteogramOptions& options)
{
    std::vector<PanelKind> kinds;
    if (options.wind) {
        if (options.windMode == WindMode::TwoPanels) {
            kinds.push_back(PanelKind::WindSpeed);
            kinds.push_back(PanelKind::WindDirection);
        } else {
            kinds.push_back(PanelKind::Wind);
        }
    }
    if (options.temperature)
        kinds.push_back(PanelKind::Temperature);
    if (options.pressure)
        kinds.push_back(PanelKind::Pressure);
    if (options.lastPanel)
        kinds.push_back(PanelKind::Last);

    std::vector<PanelPlace> places;
    // The weather row takes one and a half times its own top.
    int top = layout.top + RoundHalfEven(1.5 * layout.top);
    // With s = 1.25 and P = 134, h is 84: the first base is 134 and the second panel runs from 159
    // to 243, so bases follow every 109 pixels.
    int base = layout.P;
    for (const PanelKind kind : kinds) {
        places.push_back({kind, top, base, false});
        top = base + layout.Scaled(20);
        base = top + layout.h;
    }
    if (!places.empty())
        places.back().timeLabels = true;
    return places;
}

int ValueY(double value, const AxisBounds& range, int base, int h)
{
    const double span = range.high - range.low;
    // Written as a negation so that a NaN span is caught too.
    if (!(span > 0) || !std::isfinite(span))
        return base;
    // A value far off the axis still lands on a pixel the painter can take.
    const double offset = std::clamp((value - range.low) * h / span, -10.0 * h, 10.0 * h);
    // y grows downwards, so the offset is subtracted: on an axis from 0 to 20 with h = 84, the
    // value 5 lies 21 pixels above base.
    return base - RoundHalfEven(offset);
}

std::vector<int> AxisTickValues(const AxisBounds& range)
{
    const double span = range.high - range.low;
    if (!(span > 0) || !std::isfinite(span))
        return {};
    // n counts intervals of 5 units, and step says how many of them lie between two ticks. A span
    // of 40 gives n = 8 and step 2, so ticks at low + 10, 20 and 30; kDirectionRange gives n = 72
    // and step 12, so 30, 90, 150, 210 and 270. The cap on the span keeps n within an int.
    const int n = RoundHalfEven(std::min(span, 1.0e6) / 5);
    int step = n <= 5 ? 1 : 2;
    if (n > 10)
        step = 5;
    if (n > 60)
        step = 12;
    // However wide the range, an axis keeps to a few dozen labelled ticks.
    constexpr int kMaxTicks = 30;
    if (n / step > kMaxTicks)
        step = (n + kMaxTicks - 1) / kMaxTicks;
    const int ticks = n / step;
    std::vector<int> values;
    for (int k = 1; k < ticks; ++k)
        values.push_back(RoundHalfEven(range.low + 5.0 * k * step));
    return values;
}

AxisBounds PrecipitationRange(const std::vector<double>& tenths)
{
    // Passes the last index, not the count; converting the size first makes an empty vector give
    // -1 instead of a wrapped unsigned value.
    AxisBounds range = AxisRange(tenths, int(tenths.size()) - 1);
    range.low = std::max(range.low, 0.0);
    range.high = std::max(range.high, 100.0);
    return range;
}
