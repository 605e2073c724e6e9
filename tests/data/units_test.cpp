/*
 * Pins down the numeric rules behind the displayed values: rounding to int, positions written as
 * degrees and minutes, number parsing, and wind in knots, metres per second and Beaufort. Most
 * tests run a table through one conversion and concentrate on band edges, ties and values such as
 * NaN and infinity. The rounding rule tested first also explains the results at the Beaufort
 * edges.
 */
#include "data/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

}  // namespace

// NaN gives 0 and values beyond the int range stop at its limits. A plain cast of such doubles
// would be undefined behaviour in C++.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndTruncationCutsTowardZero)
{
    const struct {
        double value;
        int rounded;
        int truncated;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {0.49, 0, 0},
        {2.7, 3, 2},
        {-2.7, -3, -2},
        {kNaN, 0, 0},
        {1e300, kIntMax, kIntMax},
        {-1e300, kIntMin, kIntMin},
        {kInf, kIntMax, kIntMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(TruncateToInt(c.value), c.truncated) << c.value;
    }
}

// The two digits after the point are minutes: 54.30 is 54 + 30/60 = 54.5. The sign covers both
// parts, so -3.30 is -3.5 and not -2.5.
TEST(Positions, DegreesAndMinutesBecomeDecimalDegrees)
{
    EXPECT_DOUBLE_EQ(DegMinToDegrees(54.30), 54.5);
    EXPECT_DOUBLE_EQ(DegMinToDegrees(54.0), 54.0);
    EXPECT_NEAR(DegMinToDegrees(10.45), 10.75, 1e-12);
    EXPECT_NEAR(DegMinToDegrees(-3.30), -3.5, 1e-12);
}

// Text that is no number gives an empty optional, which callers can tell apart from a real 0.
TEST(Numbers, ParseAcceptsPointOrCommaAndRejectsText)
{
    EXPECT_EQ(ParseNumber("12.5"), 12.5);
    EXPECT_EQ(ParseNumber("12,5"), 12.5);
    EXPECT_EQ(ParseNumber(" -3 "), -3.0);
    EXPECT_FALSE(ParseNumber("abc").has_value());
    EXPECT_FALSE(ParseNumber("").has_value());
}

TEST(WindUnits, MetresPerSecondUseTheFactorOfTheDisplays)
{
    EXPECT_DOUBLE_EQ(KnotsToMetresPerSecond(10), 5.15);
    EXPECT_DOUBLE_EQ(KnotsToMetresPerSecond(0), 0);
    EXPECT_EQ(RoundHalfEven(KnotsToMetresPerSecond(34)), 18);  // 17.51; 0.5144 would give 17
}

TEST(WindUnits, BeaufortForceAtEveryBandEdge)
{
    const struct {
        double knots;
        int force;
    } cases[] = {
        {-5, 0},  {-0.1, 0}, {0, 0},     {0.5, 0}, {1, 1},    {1.5, 1},   {3, 1},
        {3.5, 2}, {4, 2},    {6, 2},     {7, 3},   {10, 3},   {10.5, 3},  {10.6, 4},
        {11, 4},  {16, 4},   {17, 5},    {21, 5},  {22, 6},   {27, 6},    {28, 7},
        {33, 7},  {34, 8},   {40, 8},    {41, 9},  {47, 9},   {48, 10},   {55, 10},
        {56, 11}, {63, 11},  {63.5, 12}, {64, 12}, {1e9, 12}, {kInf, 12}, {kNaN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnotsToBeaufort(c.knots), c.force) << c.knots;
}

// Testing both ends of neighbouring bands catches a limit that moves by one knot in either
// direction.
TEST(WindUnits, BeaufortTextAtBothEndsOfEveryBand)
{
    const struct {
        int lowKnots;
        int highKnots;
        const char* text;
    } bands[] = {
        {0, 4, "0-2"},        {5, 6, "2-3"},        {7, 8, "3"},          {9, 10, "3-4"},
        {11, 12, "4"},        {13, 15, "4-5"},      {16, 18, "5"},        {19, 21, "5-6"},
        {22, 24, "6"},        {25, 27, "6-7"},      {28, 30, "7"},        {31, 33, "7-8"},
        {34, 36, "8"},        {37, 40, "8-9"},      {41, 43, "9"},        {44, 47, "9-10"},
        {48, 51, "10"},       {52, 55, "10-11"},    {56, 59, "11"},       {60, 64, "11-12"},
        {65, 69, "12"},       {70, 74, "70-74 kt"}, {75, 79, "75-79 kt"}, {80, 84, "80-84 kt"},
        {85, 89, "85-89 kt"}, {90, 94, "90-94 kt"}, {95, 98, "95-99 kt"}, {99, 999, ">100 kt"},
    };
    for (const auto& band : bands) {
        EXPECT_EQ(KnotsToBeaufortText(band.lowKnots), band.text) << band.lowKnots;
        EXPECT_EQ(KnotsToBeaufortText(band.highKnots), band.text) << band.highKnots;
    }
}

// Rounding again comes before the lookup: 4.5 becomes 4 and "0-2", 999.5 becomes 1000 and leaves
// the table with an empty text. Negative values and NaN give a single blank instead; -0.1 shows
// that the sign is judged before rounding, which would make it 0.
TEST(WindUnits, BeaufortTextRoundsAndHandlesValuesOutsideTheTable)
{
    const struct {
        double knots;
        const char* text;
    } cases[] = {
        {4.5, "0-2"}, {4.6, "2-3"}, {98.5, "95-99 kt"}, {999.5, ""}, {1000, ""},
        {1e12, ""},   {-0.1, " "},  {-99, " "},         {kNaN, " "}, {kInf, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnotsToBeaufortText(c.knots), c.text) << c.knots;
}

// Each force maps to one speed inside its own band, so converting back gives the same force.
// Forces outside 0 to 12 must give 0 rather than index past the table.
TEST(WindUnits, BeaufortBackToKnots)
{
    const int knots[] = {0, 2, 5, 9, 13, 18, 24, 30, 37, 44, 52, 60, 65};
    for (int force = 0; force <= 12; ++force)
        EXPECT_EQ(BeaufortToKnots(force), knots[force]) << force;
    EXPECT_EQ(BeaufortToKnots(-1), 0);
    EXPECT_EQ(BeaufortToKnots(13), 0);
    EXPECT_EQ(BeaufortToKnots(kIntMin), 0);
}
