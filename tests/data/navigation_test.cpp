/*
 * Checks the navigation helpers against tables of inputs and expected results: compass names,
 * bearings, wind components, distance and course, position text, sailing speed, powers and running
 * statistics. The tests are independent of each other and share only the two helpers at the top.
 * Directions are in degrees clockwise from north, and a wind direction names where the wind comes
 * from. Computed values are mostly compared within a tolerance suited to the digits given in the
 * table, while limits and special inputs are often checked exactly.
 */
#include "data/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Smallest angle between two directions, so that 359.9 and 0.1 count as close.
double AngleBetween(double a, double b)
{
    // The remainder brings the difference below a full turn, and anything over half a turn is
    // measured the other way round: 359.9 and 0.1 differ by 359.8, which becomes 0.2.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

TEST(Compass, EverySectorAtBothEnds)
{
    // Each sector starts one degree after the previous one ends, so testing both ends pins every
    // change of name. The sectors are 20 to 24 whole degrees wide, so the names cannot be derived
    // from a fixed step of 22.5. North is split in two because it spans the wrap at 360.
    const struct {
        int low;
        int high;
        const char* name;
    } sectors[] = {
        {0, 11, "N"},    {12, 34, "N-NE"},   {35, 57, "NE"},   {58, 77, "E-NE"},
        {78, 101, "E"},  {102, 124, "E-SE"}, {125, 147, "SE"}, {148, 169, "S-SE"},
        {170, 191, "S"}, {192, 214, "S-SW"}, {215, 236, "SW"}, {237, 258, "W-SW"},
        {259, 281, "W"}, {282, 304, "W-NW"}, {305, 326, "NW"}, {327, 348, "N-NW"},
        {349, 360, "N"},
    };
    for (const auto& s : sectors) {
        EXPECT_EQ(CompassText(s.low), s.name) << s.low;
        EXPECT_EQ(CompassText(s.high), s.name) << s.high;
    }
}

TEST(Compass, RoundsBeforeLookingUpAndRejectsDirectionsOutsideTheCircle)
{
    // Halves go to the even number: 360.5 becomes 360 and is still north, where rounding up would
    // give 361 and an empty name. In the same way -0.4 becomes 0 but -0.6 becomes -1 and is
    // refused. The huge values and NaN have no int equivalent, so they must be refused before any
    // conversion.
    const struct {
        double degrees;
        const char* name;
    } cases[] = {
        {348.6, "N"}, {348.4, "N-NW"}, {11.5, "N-NE"}, {12.5, "N-NE"}, {-0.4, "N"},  {360.5, "N"},
        {-1, ""},     {-0.6, ""},      {361, ""},      {1e300, ""},    {-1e300, ""}, {kNaN, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompassText(c.degrees), c.name) << c.degrees;
}

TEST(Bearing, AllQuadrantsAndTheAxes)
{
    // The north offset comes first and the east offset second. In the last row the tangent is
    // sqrt(12) / 2 = 1.732, which gives 60 degrees; two zero offsets have no direction and yield
    // 0.
    const struct {
        double dy;
        double dx;
        double degrees;
    } cases[] = {
        {1, 0, 0},     {1, 1, 45},   {0, 1, 90},   {-1, 1, 135}, {-1, 0, 180},
        {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}, {0, 0, 0},    {2, std::sqrt(12.0), 60},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Bearing(c.dy, c.dx), c.degrees, 1e-9) << c.dy << ", " << c.dx;
}

TEST(Bearing, StaysBelow360ForAHairWestOfNorth)
{
    // The raw angle is about -5.7e-19 degrees. Adding 360 to it rounds to exactly 360 in a double,
    // so the half-open range 0 to 360 has to be enforced after that addition.
    const double degrees = Bearing(1, -1e-20);
    EXPECT_GE(degrees, 0);
    EXPECT_LT(degrees, 360);
}

TEST(WindVectors, ComponentsPointWhereTheWindBlows)
{
    // Here u is positive towards the east and v towards the north. A wind from 0 degrees therefore
    // blows south and has v = -10; from 45 degrees both parts are -10 * sin(45) = -7.0710678.
    const struct {
        double dir;
        double u;
        double v;
    } cases[] = {
        {0, 0, -10}, {90, -10, 0}, {180, 0, 10}, {270, 10, 0}, {45, -7.0710678, -7.0710678}};
    for (const auto& c : cases) {
        const WindComponents w = WindToComponents(10, c.dir);
        EXPECT_NEAR(w.u, c.u, 1e-5) << c.dir;
        EXPECT_NEAR(w.v, c.v, 1e-5) << c.dir;
    }
}

TEST(WindVectors, ComponentsTurnBackIntoTheSameWind)
{
    for (int dir = 0; dir < 360; dir += 15) {
        const WindComponents c = WindToComponents(12, dir);
        const WindVector w = ComponentsToWind(c.u, c.v);
        EXPECT_NEAR(w.speed, 12, 1e-9) << dir;
        // North may come back as a hair under 360, so the directions are compared by the angle
        // between them and not by their plain difference.
        EXPECT_NEAR(AngleBetween(w.dir, dir), 0, 1e-4) << dir << " came back as " << w.dir;
    }
}

TEST(WindVectors, CalmBecomesALightWestWind)
{
    // Two zero components hold no direction, so a fixed wind of 0.1 from 270 is expected in place
    // of a zero speed.
    const WindVector w = ComponentsToWind(0, 0);
    EXPECT_DOUBLE_EQ(w.speed, 0.1);
    EXPECT_DOUBLE_EQ(w.dir, 270);
}

TEST(WindVectors, MeanOfWindsEitherSideOfNorthIsNorth)
{
    // Averaging the numbers 350 and 10 would give 180, the opposite direction. With components the
    // two u parts cancel and v stays at -10 * cos(10), so the mean blows from north at about 9.85.
    const WindComponents a = WindToComponents(10, 350);
    const WindComponents b = WindToComponents(10, 10);
    const WindVector mean = ComponentsToWind((a.u + b.u) / 2, (a.v + b.v) / 2);
    EXPECT_NEAR(AngleBetween(mean.dir, 0), 0, 1e-6) << mean.dir;
    EXPECT_NEAR(mean.speed, 10 * std::cos(10 * std::numbers::pi / 180), 1e-6);
}

TEST(DistanceAndCourse, OneDegreeOfLongitudeAt54North)
{
    // Longitude comes before latitude in each pair of arguments. A degree of latitude is 111.137
    // km here, and times cos(54) = 0.5878 that makes 65.32 km.
    const DistanceCourse leg = DistanceAndCourse(0, 54, 1, 54);
    EXPECT_NEAR(leg.distance, 65.32, 0.01);
    EXPECT_NEAR(leg.dx, leg.distance, 1e-9);
    EXPECT_DOUBLE_EQ(leg.dy, 0);
    EXPECT_DOUBLE_EQ(leg.course, 90);
    EXPECT_NEAR(leg.distance * kNauticalMilesPerKm, 35.25, 0.01);
}

TEST(DistanceAndCourse, CourseFollowsTheDirectionOfTravel)
{
    // The last row goes nowhere: distance and course must both be 0, not NaN.
    const struct {
        double lon1, lat1, lon2, lat2;
        double distance;
        double course;
    } cases[] = {
        {1, 54, 0, 54, 65.3247, 270},
        {0, 54, 0, 55, 111.137, 0},
        {0, 55, 0, 54, 111.137, 180},
        {8, 54, 8, 54, 0, 0},
    };
    for (const auto& c : cases) {
        const DistanceCourse leg = DistanceAndCourse(c.lon1, c.lat1, c.lon2, c.lat2);
        EXPECT_NEAR(leg.distance, c.distance, 1e-3);
        EXPECT_NEAR(leg.course, c.course, 1e-9);
    }
    // North-east at 54 N: the east offset shrinks with the cosine of the latitude.
    const DistanceCourse ne = DistanceAndCourse(10, 54, 11, 54.5);
    // Half a degree north is 111.137 / 2 = 55.5685 km, while a degree east is only about 65 km
    // here, so the course lies a little east of north-east.
    EXPECT_GT(ne.course, 45);
    EXPECT_LT(ne.course, 90);
    EXPECT_NEAR(ne.dy, 55.5685, 1e-3);
}

TEST(PositionText, DecimalAndDegreeMinuteForms)
{
    // Axis 0 is latitude and axis 1 longitude. The decimal form is padded to seven characters
    // before the letter. In the other form the minutes always have two digits: 7.05 degrees leaves
    // 0.05 * 60 = 3 minutes, written 03.
    const struct {
        int axis;
        double value;
        bool degreesAndMinutes;
        const char* text;
    } cases[] = {
        {0, 54.5, false, "  54.50N"},
        {1, 10.25, false, "  10.25E"},
        {1, -4.5, false, "   4.50W"},
        {1, 0, false, "   0.00E"},
        {1, -123.456, false, " 123.46W"},
        {0, -10.5, false, " -10.50N"},
        {0, 54.5, true, "54° 30'N"},
        {0, 54.0, true, "54° 00'N"},
        {0, 54.999, true, "54° 60'N"},
        {0, 54.125, true, "54° 08'N"},  // 7.5 minutes round to the even 8
        {0, 54.375, true, "54° 22'N"},  // 22.5 minutes round to the even 22
        {1, 7.05, true, "7° 03'E"},
        {1, -4.5, true, "4° 30'W"},
        {0, -10.5, true, "-10° 30'N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PositionText(c.axis, c.value, c.degreesAndMinutes), QString::fromUtf8(c.text))
            << c.value;
}

TEST(PositionText, SurvivesValuesThatAreNoPosition)
{
    // Only a non-empty text is required, for both axes and both forms; what it says for such
    // values is left open.
    for (const double value : {kNaN, 1e300, -1e300}) {
        for (const bool dm : {false, true}) {
            EXPECT_FALSE(PositionText(0, value, dm).isEmpty());
            EXPECT_FALSE(PositionText(1, value, dm).isEmpty());
        }
    }
}

TEST(SailingSpeed, PolarAt12KnotsOverTheWindAngleBands)
{
    // Expected values worked out by hand from the polar, hull speed 7.7 kt.
    const struct {
        // The speed moves in steps, not smoothly: 45 and 49.4 share one value, 49.6 and 55 the
        // next. Folding is traced by the row with wind 10 and course 280: the difference of 270
        // becomes 360 - 270 = 90, the same as a beam wind.
        double windDir;
        double course;
        double knots;
    } cases[] = {
        {0, 0, 3.3458},
        {15, 0, 3.7394},
        {30, 0, 4.3790},
        {45, 0, 4.9203},
        {49.4, 0, 4.9203},
        {49.6, 0, 5.4422},
        {55, 0, 5.4422},
        {65, 0, 5.8360},
        {75, 0, 6.0413},
        {85, 0, 6.3571},
        {90, 0, 6.4944},
        {105, 0, 6.5534},
        {115, 0, 6.5833},
        {125, 0, 6.5041},
        {135, 0, 6.2637},
        {145, 0, 5.8762},
        {155, 0, 5.6233},
        {165, 0, 5.4697},
        {175, 0, 5.3177},
        {180, 0, 5.3177},
        // The angle is folded to 0..180 whichever side the wind comes from.
        {270, 0, 6.4944},
        {0, 270, 6.4944},
        {10, 280, 6.4944},
        {200, 20, 5.3177},
        {345, 0, 3.7394},
        {360, 0, 3.3458},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SailingSpeed(12, c.windDir, c.course, 7.7, true), c.knots, 1e-3)
            << c.windDir << " on course " << c.course;
}

TEST(SailingSpeed, WindLimitsAndResultLimits)
{
    // The course is 0 in all rows, so the wind direction is also the angle to the bow. An expected
    // 0.1 is the lowest speed returned for a sailing vessel, and 7.7 is the hull speed that caps
    // it.
    const struct {
        double windSpeed;
        double windDir;
        double knots;
    } cases[] = {
        {19, 90, 7.4958},                     // below the limit the wind counts as it is
        {19.5, 90, 7.6075},                   // above 19 kt it counts as 20
        {40, 90, 7.6075},   {0, 90, 1.0795},  // a calm counts as 1 kt
        {20, 100, 7.7},                       // faster than the hull speed is cut to it
        {0, 0, 0.1},                          // a negative polar value becomes steerage way
        {-5, 90, 0.1},      {kNaN, 90, 0.1}, {0.5, 90, 0.1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SailingSpeed(c.windSpeed, c.windDir, 0, 7.7, true), c.knots, 1e-3)
            << c.windSpeed << " kt at " << c.windDir;
}

TEST(SailingSpeed, MotorVesselKeepsItsHullSpeed)
{
    // With the last argument false the wind plays no part, so even a calm gives the full hull
    // speed.
    EXPECT_DOUBLE_EQ(SailingSpeed(12, 90, 0, 7.7, false), 7.7);
    EXPECT_DOUBLE_EQ(SailingSpeed(0, 0, 0, 12.5, false), 12.5);
}

TEST(SailingSpeed, DirectionsOutsideTheCircleStillGiveASpeed)
{
    // 450 degrees is one turn past 90 and must give the beam wind's speed.
    EXPECT_NEAR(SailingSpeed(12, 450, 0, 7.7, true), 6.4944, 1e-3);
    const double speed = SailingSpeed(12, 1e300, kNaN, 7.7, true);
    // A NaN result would fail both comparisons, so these bounds also prove that the result is a
    // number.
    EXPECT_GT(speed, 0);
    EXPECT_LE(speed, 7.7);
}

TEST(Power, IntegralFractionalNegativeAndZeroBases)
{
    // Several rows differ from std::pow. A negative base with a fractional exponent takes the
    // power of its magnitude and keeps its sign, so -9 to 0.5 is -3 and not NaN, and 0 to -1 is 0
    // and not infinity.
    const struct {
        double base;
        double exponent;
        double result;
    } cases[] = {
        {2, 10, 1024}, {2, -2, 0.25}, {-2, 3, -8}, {-2, 2, 4},        {-2, -3, -0.125},
        {5, 0, 1},     {-3, 0, 1},    {9, 0.5, 3}, {-8, 1.0 / 3, -2}, {-9, 0.5, -3},
        {0, 5, 0},     {0, -1, 0},    {0, 0.5, 0}, {1.1, 2, 1.21},    {10, 20, 1e20},
    };
    // The tolerance scales with the result, so a row expecting 0 must match exactly.
    for (const auto& c : cases)
        EXPECT_NEAR(Power(c.base, c.exponent), c.result, std::abs(c.result) * 1e-12)
            << c.base << " ^ " << c.exponent;
    // 1e19 is an even whole number beyond the signed 64-bit range, so its parity cannot be found
    // by converting it to such an integer.
    EXPECT_DOUBLE_EQ(Power(-1, 1e19), 1);
    EXPECT_TRUE(std::isnan(Power(2, kNaN)));
}

TEST(RunningMeanVariance, MatchesTheSampleStatistics)
{
    const double values[] = {2, 4, 4, 4, 5, 5, 7, 9};
    double mean = 123;  // left over from an earlier series; the first value resets it
    double variance = 456;
    int n = 0;
    for (const double x : values)
        RunningMeanVariance(mean, variance, ++n, x);
    // The sum is 40 over 8 values. The squared deviations add up to 32 and are divided by 7, one
    // less than the count.
    EXPECT_NEAR(mean, 5, 1e-12);
    EXPECT_NEAR(variance, 32.0 / 7, 1e-12);
}

TEST(RunningMeanVariance, FirstValueStartsAfreshAndSecondGivesHalfTheSquaredStep)
{
    double mean = 7;
    double variance = 3;
    RunningMeanVariance(mean, variance, 1, 10);
    EXPECT_EQ(mean, 10);
    EXPECT_EQ(variance, 0);
    // The count passed in includes the new value. From 10 to 14 the mean becomes 12 and the
    // variance 2 * 2 + 2 * 2 = 8, half of 4 squared.
    RunningMeanVariance(mean, variance, 2, 14);
    EXPECT_DOUBLE_EQ(mean, 12);
    EXPECT_DOUBLE_EQ(variance, 8);
}
