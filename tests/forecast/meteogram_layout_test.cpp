/*
 * Checks the arithmetic that places a meteogram in its window, on plain numbers and without
 * painting. The tests follow the order in which the values depend on each other: settings become
 * options, options give a panel count, the count and the window give a layout, and the layout with
 * the options gives the place of each panel. The later tests cover what happens inside a panel:
 * tick values, the height of a value above the base line, the precipitation axis and the thinning
 * of rows of numbers. Most cases stand in tables, with expected pixels written out, so a change in
 * rounding shows up as a difference of one.
 */
#include "forecast/meteogram_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

// The order of precedence is Plot1, Plot2, WindPfeiletc, and arrows alone for the rest. When both
// arrow settings are on, WindPfeiletc wins, so NurWindPfeil changes no result in this table.
TEST(MeteogramOptions, TheFirstCurveSettingDecidesTheWindModeElseArrows)
{
    const struct {
        bool plot1, plot2, arrowsOnly, arrowsEtc;
        WindMode mode;
    } cases[] = {
        {true, true, true, true, WindMode::OnePanel},
        {false, true, true, true, WindMode::TwoPanels},
        {false, false, true, false, WindMode::Arrows},
        {false, false, false, true, WindMode::ArrowsAndCover},
        {false, false, true, true, WindMode::ArrowsAndCover},
        {false, false, false, false, WindMode::Arrows},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.Plot1 = c.plot1;
        settings.Plot2 = c.plot2;
        settings.NurWindPfeil = c.arrowsOnly;
        settings.WindPfeiletc = c.arrowsEtc;
        EXPECT_EQ(MeteogramOptionsOf(settings).windMode, c.mode)
            << c.plot1 << c.plot2 << c.arrowsOnly << c.arrowsEtc;
    }
}

// A count of 0 is not returned when everything is off: the last row expects 4, so a layout made
// from the count still has a panel height to work with.
TEST(MeteogramOptions, PanelCountCountsTwoWindPanelsAndNoneAsFour)
{
    const struct {
        bool wind;
        WindMode mode;
        bool temperature, pressure, last;
        int count;
    } cases[] = {
        {true, WindMode::OnePanel, true, true, true, 4},
        {true, WindMode::TwoPanels, true, false, false, 3},
        {true, WindMode::TwoPanels, false, false, false, 2},
        {false, WindMode::TwoPanels, true, false, false, 1},  // the mode needs the wind panel
        {true, WindMode::ArrowsAndCover, false, false, true, 2},
        {false, WindMode::OnePanel, false, false, false, 4},
    };
    for (const auto& c : cases) {
        MeteogramOptions options;
        options.wind = c.wind;
        options.windMode = c.mode;
        options.temperature = c.temperature;
        options.pressure = c.pressure;
        options.lastPanel = c.last;
        EXPECT_EQ(PanelCount(options), c.count) << c.wind << int(c.mode) << c.temperature;
    }
}

TEST(MeteogramLayout, QuantitiesOfTheWindowAndSteps)
{
    struct Input {
        QSize window;
        double symbolScale;
        int steps, hours;
        bool forecast;
        int panels;
    };
    struct Expected {
        int R, s0;
        // The step count plus 2 minus s0: 12 + 2 - 1 = 13 for six-hourly steps, 48 + 2 - 2 = 48
        // for hourly forecasts.
        int stepsAcross;  // dx = R / stepsAcross
        // In the rows below, P - h is 50 times the symbol scale, top 25 times and labelOffset 10
        // times, each rounded: with 0.88 these are 44, 22 and 9.
        int x0, P, top, h, barHalfWidth, labelOffset;
    };
    const struct {
        Input in;
        Expected out;
        std::vector<std::pair<int, int>> xs;  // step, x
    } cases[] = {
        // Six-hourly forecast on the largest screen.
        {{{1024, 768}, 0.88, 12, 6, true, 4},
         {956, 1, 13, 98, 178, 22, 134, 37, 9},
         {{1, 98}, {2, 172}, {12, 907}}},
        // Hourly forecasts start at step 2; one panel loses a tenth of its height.
        {{{1024, 768}, 0.88, 48, 1, true, 1},
         {956, 2, 48, 26, 642, 22, 598, 10, 9},
         {{2, 26}, {4, 66}, {8, 146}, {48, 942}}},
        // Hourly observations start at step 1; 356.5 rounds to the even 356.
        {{{1024, 768}, 0.88, 48, 1, false, 2},
         {956, 1, 49, 26, 356, 22, 312, 10, 9},
         {{1, 26}, {48, 943}}},
        // A small screen: 27.5 and 5.5 round to the even 28 and 6.
        {{{640, 480}, 0.55, 20, 3, true, 4}, {598, 1, 21, 38, 111, 14, 83, 14, 6}, {{20, 579}}},
    };
    for (const auto& [in, out, xs] : cases) {
        const MeteogramLayout l = ComputeMeteogramLayout(in.window, in.symbolScale, in.steps,
                                                         in.hours, in.forecast, in.panels);
        SCOPED_TRACE(testing::Message() << in.window.width() << " " << in.steps << "x" << in.hours);
        EXPECT_EQ(l.L, 10);
        EXPECT_EQ(l.R, out.R);
        EXPECT_EQ(l.s0, out.s0);
        // dx keeps its fraction and only X rounds, so errors do not add up. Step 12 of the first
        // case stands at 98 + round(11 x 73.54) = 907; with dx rounded to 74 it would land on 912.
        EXPECT_DOUBLE_EQ(l.dx, double(out.R) / out.stepsAcross);
        EXPECT_EQ(l.x0, out.x0);
        EXPECT_EQ(l.P, out.P);
        EXPECT_EQ(l.top, out.top);
        EXPECT_EQ(l.h, out.h);
        EXPECT_EQ(l.barHalfWidth, out.barHalfWidth);
        EXPECT_EQ(l.labelOffset, out.labelOffset);
        for (const auto& [step, x] : xs)
            EXPECT_EQ(l.X(step), x) << "step " << step;
    }
}

// The count is held between 1 and 48: 0 steps are laid out as 1, giving 2 intervals, and 300 as
// 48, giving 49.
TEST(MeteogramLayout, StepCountsOutsideTheSlotsAreKeptInside)
{
    EXPECT_DOUBLE_EQ(ComputeMeteogramLayout({1024, 768}, 0.88, 0, 6, true, 4).dx, 956 / 2.0);
    EXPECT_DOUBLE_EQ(ComputeMeteogramLayout({1024, 768}, 0.88, 300, 6, true, 4).dx, 956 / 49.0);
}

// FirstCurveStep tells where curves begin, FirstStep which step stands at x0. They differ for
// hourly steps: a forecast has its first slot at step 2 but its curves from step 4.
TEST(MeteogramLayout, CurvesOfHourlyStepsStartAtStepFour)
{
    EXPECT_EQ(FirstCurveStep(1, true), 4);
    EXPECT_EQ(FirstCurveStep(1, false), 4);
    EXPECT_EQ(FirstCurveStep(3, true), 1);
    EXPECT_EQ(FirstStep(1, true), 2);
    EXPECT_EQ(FirstStep(1, false), 1);
}

// Each top after the first lies 22 below the base before it, and each base 134 below its own top:
// 178 + 22 = 200, 200 + 134 = 334. The first panel has only 178 - 55 = 123 between the two,
// because its base is the panel height itself.
TEST(MeteogramLayout, PanelsStackBelowTheWeatherRowWithTheFirstBaseAtThePanelHeight)
{
    const MeteogramLayout layout = ComputeMeteogramLayout({1024, 768}, 0.88, 12, 6, true, 4);
    MeteogramOptions all;
    const std::vector<PanelPlace> places = PanelPlaces(layout, all);
    // The loop below indexes expected by the size of places, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(places.size(), 4u);
    const struct {
        PanelKind kind;
        int top, base;
        bool labels;
    } expected[] = {{PanelKind::Wind, 55, 178, false},
                    {PanelKind::Temperature, 200, 334, false},
                    {PanelKind::Pressure, 356, 490, false},
                    {PanelKind::Last, 512, 646, true}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].kind, expected[i].kind) << i;
        EXPECT_EQ(places[i].top, expected[i].top) << i;
        EXPECT_EQ(places[i].base, expected[i].base) << i;
        EXPECT_EQ(places[i].timeLabels, expected[i].labels) << i;
    }
}

// Two wind panels replace the single one, speed first. With all panels off PanelCount still says
// 4, but PanelPlaces returns none, so the places must come from the options and not from the
// count.
TEST(MeteogramLayout, TheTimeLabelsGoUnderTheLastPanelShown)
{
    const struct {
        bool wind;
        WindMode mode;
        bool temperature, pressure, last;
        std::vector<PanelKind> kinds;
    } cases[] = {
        {true,
         WindMode::TwoPanels,
         false,
         false,
         false,
         {PanelKind::WindSpeed, PanelKind::WindDirection}},
        {true, WindMode::Arrows, true, false, false, {PanelKind::Wind, PanelKind::Temperature}},
        {false, WindMode::OnePanel, false, true, false, {PanelKind::Pressure}},
        {false, WindMode::OnePanel, false, false, false, {}},
    };
    for (const auto& c : cases) {
        MeteogramOptions options;
        options.wind = c.wind;
        options.windMode = c.mode;
        options.temperature = c.temperature;
        options.pressure = c.pressure;
        options.lastPanel = c.last;
        const MeteogramLayout layout =
            ComputeMeteogramLayout({1024, 768}, 0.88, 12, 6, true, PanelCount(options));
        const std::vector<PanelPlace> places = PanelPlaces(layout, options);
        ASSERT_EQ(places.size(), c.kinds.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].kind, c.kinds[i]);
            EXPECT_EQ(places[i].timeLabels, i + 1 == places.size());
        }
    }
}

// n is the span in units of 5. The ends of the axis get no tick, and neither does a value with
// less than a full step left above it: on -10 to 70 the ticks stop at 40, since 65 is only 5 below
// the top.
TEST(MeteogramAxis, TickValuesThinOutOnLongAxes)
{
    const struct {
        AxisBounds range;
        std::vector<int> ticks;
    } cases[] = {
        {{5, 25}, {10, 15, 20}},                     // n = 4: every 5
        {{1010, 1020}, {1015}},                      // n = 2
        {{0, 40}, {10, 20, 30}},                     // n = 8: every 10
        {{-10, 70}, {15, 40}},                       // n = 16: every 25
        {{0, 100}, {25, 50, 75}},                    // precipitation 0 to 10 mm
        {kDirectionRange, {30, 90, 150, 210, 270}},  // n = 72: every 60
        {{0, 5}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisTickValues(c.range), c.ticks) << c.range.low << ".." << c.range.high;
}

TEST(MeteogramAxis, HoweverWideTheRangeAFewDozenTicksAtMost)
{
    // The last range ends at infinity, because 1e308 * 10 overflows a double. Sorted ticks also
    // rule out values that wrapped round on their way to int.
    for (const AxisBounds range : {AxisBounds{0, 2000}, AxisBounds{-1e9, 1e9},
                                   AxisBounds{-1e300, 1e300}, AxisBounds{0, 1e308 * 10}}) {
        const std::vector<int> ticks = AxisTickValues(range);
        EXPECT_LE(ticks.size(), 30u) << range.low << ".." << range.high;
        EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end()));
    }
    // The last tick is 27 x 70 = 1890; 1960 would have only 40 left up to 2000.
    EXPECT_EQ(AxisTickValues({0, 2000}).size(), 27u);  // n = 400 in steps of 14: every 70
    EXPECT_TRUE(AxisTickValues({5, -5}).empty());
}

// Pixels count downwards, so a higher value has a smaller y: 10 of 20 is half of 598, and 642 -
// 299 = 343. The offset is limited to ten plot heights either way, 5980 here, before it becomes a
// pixel.
TEST(MeteogramAxis, ValuesStandAboveTheBaseInProportion)
{
    const AxisBounds range{0, 20};
    EXPECT_EQ(ValueY(0, range, 642, 598), 642);
    EXPECT_EQ(ValueY(20, range, 642, 598), 44);
    EXPECT_EQ(ValueY(10, range, 642, 598), 343);
    EXPECT_EQ(ValueY(90, kDirectionRange, 642, 598), 443);  // 199.33 pixels up
    EXPECT_EQ(ValueY(5, AxisBounds{5, 5}, 100, 50), 100);   // no span: on the base
    // Far off the axis, still a pixel the painter can take.
    EXPECT_EQ(ValueY(1e30, range, 642, 598), 642 - 5980);
    EXPECT_EQ(ValueY(-1e30, range, 642, 598), 642 + 5980);
}

// Values and bounds are tenths of a millimetre, so 100 is 10 mm. An empty series gets the same
// axis as a dry one.
TEST(MeteogramAxis, PrecipitationReachesAtLeastTenMillimetresFromZero)
{
    const struct {
        std::vector<double> tenths;
        double low, high;
    } cases[] = {
        {{0, 3, 9, 0}, 0, 100},  // at most 0.9 mm
        {{0, 0, 0}, 0, 100},
        {{}, 0, 100},
        {{0, 230, 12}, 0, 240},  // 230 is a multiple of 5: 10 more
    };
    for (const auto& c : cases) {
        const AxisBounds range = PrecipitationRange(c.tenths);
        EXPECT_EQ(range.low, c.low) << c.tenths.size();
        EXPECT_EQ(range.high, c.high) << c.tenths.size();
    }
}

// 48 steps in a window 1024 pixels wide stand 19.5 pixels apart: two figures fit each step,
// three or four (a direction, a pressure) only every second step.
TEST(MeteogramNumbers, ARowIsThinnedWhenItsNumbersWouldTouch)
{
    const double spacing = ComputeMeteogramLayout({1024, 768}, 0.88, 48, 3, true, 4).dx;
    ASSERT_NEAR(spacing, 19.5, 0.1);
    const struct {
        double spacing;
        int widest;
        int stride;
    } cases[] = {
        {spacing, 12, 1},      // "35"
        {spacing, 18, 2},      // "270"
        {spacing, 24, 2},      // "1013"
        {spacing, 40, 3},      // a long Beaufort range
        {73.5, 24, 1},         // twelve steps
        {2 * spacing, 18, 1},  // hourly rows already written every second step
        {0.0, 10, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberStride(c.spacing, c.widest), c.stride) << c.spacing << " " << c.widest;
}
