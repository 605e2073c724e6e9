#pragma once

#include "data/graph_helpers.h"
#include "settings/settings.h"

#include <QSize>

#include <vector>

// How the wind panel shows the wind; the settings offer the four as one choice.
enum class WindMode {
    OnePanel = 1,        // speed and direction curves in one panel
    TwoPanels = 2,       // speed and direction curves in two panels
    Arrows = 3,          // wind arrows
    ArrowsAndCover = 4,  // wind arrows with the cloud cover symbol
};

// The settings the meteogram reads.
struct MeteogramOptions {
    bool wind = true;
    WindMode windMode = WindMode::OnePanel;
    bool temperature = true;
    bool pressure = true;
    bool lastPanel = true;  // precipitation, or the sea state of a sea point
    int rainStyle = 0;      // 0 solid, 1 forward diagonal hatch, 2 diagonal cross hatch, 3 none
    bool rasterHorizontal = false;
    bool rasterVertical = false;
    int FFUnit = 0;  // unit of the gusts under the arrows: 0 knots, 1 m/s, 2 Beaufort
    bool degreesAndMinutes = false;
};

// The options of the settings. The first of "1_Plot" and "2_Plot" that is on decides the
// wind mode; otherwise arrows are drawn, with the cloud symbol when "WindPfeiletc" is on.
MeteogramOptions MeteogramOptionsOf(const Settings& settings);

// The number of panels the height is shared by: the panels shown, the wind counting twice in
// two panels. With none shown the height is shared as by four, leaving their space blank.
int PanelCount(const MeteogramOptions& options);

// The layout quantities in pixels of a window of the given outer size.
struct MeteogramLayout {
    double s = 1;   // 1.25 x SymbolScale
    int L = 10;     // left edge of the frames
    int R = 0;      // right edge of the frames
    int s0 = 1;     // first step shown
    double dx = 0;  // width of a step
    int x0 = 0;     // x of the first step
    int P = 0;      // panel height
    int top = 0;    // top of the weather row
    int h = 0;      // plot height of a panel
    int barHalfWidth = 0;
    int labelOffset = 0;  // distance of the curves' value labels

    // The x of step i.
    int X(int step) const;
    // round(units x s).
    int Scaled(double units) const;
};

// Every how many steps a row of numbers is written whose steps stand `spacing` pixels apart:
// each one when the widest number and a small gap fit between them, else every second one (or
// fewer still), so that neighbouring numbers never run into one another.
int NumberStride(double spacing, int widestPixels);

// The first step shown: hourly forecasts start at their second step.
int FirstStep(int stepHours, bool forecastMode);

// The first step of the curves: with hourly steps the first three are left out.
int FirstCurveStep(int stepHours, bool forecastMode);

// Steps run from `s0` to stepCount, which is kept within 1 to 48.
MeteogramLayout ComputeMeteogramLayout(QSize window, double symbolScale, int stepCount,
                                       int stepHours, bool forecastMode, int panelCount);

enum class PanelKind {
    Wind,           // speed and direction (one panel), or the arrows
    WindSpeed,      // the first of two wind panels
    WindDirection,  // the second of two wind panels
    Temperature,
    Pressure,
    Last,  // precipitation, or the sea state of a sea point
};

// Where a panel stands. Its frame runs from top + 4 to top + h; its curves and value axes are
// measured from `base`, which for the first panel is the panel height rather than the frame's
// bottom.
struct PanelPlace {
    PanelKind kind;
    int top = 0;
    int base = 0;
    bool timeLabels = false;  // the hours and dates are written under the last panel only
};

// The panels shown, in their fixed order, below the weather row.
std::vector<PanelPlace> PanelPlaces(const MeteogramLayout& layout, const MeteogramOptions& options);

// The y of a value on an axis whose lower end lies on `base`, h pixels below the upper end.
int ValueY(double value, const AxisBounds& range, int base, int h);

// The marked values of a value axis, from just above the lower end to just below the upper
// end, with a step that keeps their number small.
std::vector<int> AxisTickValues(const AxisBounds& range);

// The fixed range of the direction curves, in degrees.
inline constexpr AxisBounds kDirectionRange{-30, 330};

// The axis of precipitation amounts in tenths of millimetres: never below 0, and reaching at
// least 10 mm so that drizzle does not look like a downpour.
AxisBounds PrecipitationRange(const std::vector<double>& tenths);
