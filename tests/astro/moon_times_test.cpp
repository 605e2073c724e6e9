#include "astro/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// A second method for the moon: the low-precision lunar formulae of the Astronomical Almanac
// (six terms in longitude, four in latitude and parallax; good to 0.3°), the altitude met at
// 0.7275 × parallax − 0.5667° within the same local mean day. Its places are a few tenths of a
// degree off, which moves a moonrise by up to three minutes at these latitudes: the tolerance
// below is that of the reference, not of the computation under test.
constexpr double kToleranceMinutes = 4.0;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double SinDeg(double degrees)
{
    return std::sin(Radians(degrees));
}

double CosDeg(double degrees)
{
    return std::cos(Radians(degrees));
}

double HeightAboveStandard(double jd, double lat, double lon)
{
    const double t = (jd - 2451545.0) / 36525.0;
    const double lambda =
        218.32 + 481267.881 * t + 6.29 * SinDeg(135.0 + 477198.87 * t) -
        1.27 * SinDeg(259.3 - 413335.36 * t) + 0.66 * SinDeg(235.7 + 890534.22 * t) +
        0.21 * SinDeg(269.9 + 954397.74 * t) - 0.19 * SinDeg(357.5 + 35999.05 * t) -
        0.11 * SinDeg(186.5 + 966404.03 * t);
    const double beta = 5.13 * SinDeg(93.3 + 483202.02 * t) + 0.28 * SinDeg(228.2 + 960400.89 * t) -
                        0.28 * SinDeg(318.3 + 6003.15 * t) - 0.17 * SinDeg(217.6 - 407332.21 * t);
    const double parallax =
        0.9508 + 0.0518 * CosDeg(135.0 + 477198.87 * t) + 0.0095 * CosDeg(259.3 - 413335.36 * t) +
        0.0078 * CosDeg(235.7 + 890534.22 * t) + 0.0028 * CosDeg(269.9 + 954397.74 * t);
    const double obliquity = 23.439 - 0.0000004 * (jd - 2451545.0);
    const double ra = Degrees(
        std::atan2(SinDeg(lambda) * CosDeg(obliquity) - std::tan(Radians(beta)) * SinDeg(obliquity),
                   CosDeg(lambda)));
    const double dec = Degrees(std::asin(SinDeg(beta) * CosDeg(obliquity) +
                                         CosDeg(beta) * SinDeg(obliquity) * SinDeg(lambda)));
    const double siderealTime = 280.46061837 + 360.98564736629 * (jd - 2451545.0);
    const double hourAngle = siderealTime + lon - ra;
    const double altitude = Degrees(
        std::asin(SinDeg(lat) * SinDeg(dec) + CosDeg(lat) * CosDeg(dec) * CosDeg(hourAngle)));
    return altitude - (0.7275 * parallax - 0.5667);
}

struct ReferenceMoon {
    std::optional<double> rise;  // minutes after 00:00 UTC of the date
    std::optional<double> set;
};

ReferenceMoon ReferenceMoonDay(const QDate& date, double lat, double lon)
{
    const double midnight = double(date.toJulianDay()) - 0.5;
    const double start = midnight - lon / 360.0;
    const double step = 2.0 / 1440.0;
    ReferenceMoon day;
    double before = HeightAboveStandard(start, lat, lon);
    for (double jd = start + step; jd <= start + 1.0 + 1e-9; jd += step) {
        const double after = HeightAboveStandard(jd, lat, lon);
        if ((before > 0.0) != (after > 0.0)) {
            // Linear between two samples two minutes apart.
            const double at = jd - step + step * before / (before - after);
            std::optional<double>& event = after > 0.0 ? day.rise : day.set;
            if (!event)
                event = (at - midnight) * 1440.0;
        }
        before = after;
    }
    return day;
}

double MinutesAfterMidnight(const QDateTime& moment, const QDate& date)
{
    return double(QDateTime(date, QTime(0, 0), Qt::UTC).secsTo(moment)) / 60.0;
}

struct MoonCase {
    const char* name;
    double lat;
    double lon;
    QDate date;
    bool rises;
    bool sets;
};

class MoonAgainstReference : public testing::TestWithParam<MoonCase> {};

TEST_P(MoonAgainstReference, RiseAndSetOfTheDay)
{
    const MoonCase& c = GetParam();
    const HorizonTimes moon = MoonTimes(c.date, c.lon, c.lat);
    const ReferenceMoon reference = ReferenceMoonDay(c.date, c.lat, c.lon);
    ASSERT_EQ(reference.rise.has_value(), c.rises);
    ASSERT_EQ(reference.set.has_value(), c.sets);
    ASSERT_EQ(moon.rise.has_value(), c.rises);
    ASSERT_EQ(moon.set.has_value(), c.sets);
    if (moon.rise) {
        EXPECT_NEAR(MinutesAfterMidnight(*moon.rise, c.date), *reference.rise, kToleranceMinutes);
    }
    if (moon.set) {
        EXPECT_NEAR(MinutesAfterMidnight(*moon.set, c.date), *reference.set, kToleranceMinutes);
    }
    EXPECT_EQ(moon.day == HorizonDay::Crosses, c.rises || c.sets);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MoonAgainstReference,
    testing::Values(
        // The waning moon rises about 50 minutes later each day: at Kiel it rises late on
        // 8 January 2026 and next just after the local midnight ending the 9th, which so has
        // no moonrise at all.
        MoonCase{"Kiel20260108", 54.32, 10.13, QDate(2026, 1, 8), true, true},
        MoonCase{"Kiel20260109NoMoonrise", 54.32, 10.13, QDate(2026, 1, 9), false, true},
        MoonCase{"Kiel20260110", 54.32, 10.13, QDate(2026, 1, 10), true, true},
        MoonCase{"Kiel20260621", 54.32, 10.13, QDate(2026, 6, 21), true, true},
        MoonCase{"Lisbon20260320", 38.72, -9.14, QDate(2026, 3, 20), true, true},
        // The moon three days before a winter full moon stays above Tromsø's horizon.
        MoonCase{"Tromso20261221", 69.65, 18.96, QDate(2026, 12, 21), false, false}),
    [](const testing::TestParamInfo<MoonCase>& param) { return std::string(param.param.name); });

TEST(MoonPhaseFraction, SignFollowsWaxingAndWaning)
{
    // First quarter 2026-01-26 about 04:47 UTC and last quarter 2026-01-10 about 15:48 UTC: half
    // lit, waxing and waning (the lit part changes by 0.02 in four hours there). Full moon
    // 2026-01-03 10:03 UTC: fully lit but for the few degrees the moon passes beside the point
    // opposite the sun.
    EXPECT_NEAR(MoonPhaseFraction(QDateTime(QDate(2026, 1, 26), QTime(4, 47), Qt::UTC)), 0.5, 0.02);
    EXPECT_NEAR(MoonPhaseFraction(QDateTime(QDate(2026, 1, 10), QTime(15, 48), Qt::UTC)), -0.5,
                0.02);
    EXPECT_NEAR(std::abs(MoonPhaseFraction(QDateTime(QDate(2026, 1, 3), QTime(10, 3), Qt::UTC))),
                1.0, 0.005);
    EXPECT_GT(MoonPhaseFraction(QDateTime(QDate(2026, 1, 20), QTime(0, 0), Qt::UTC)), 0.0);
    EXPECT_LT(MoonPhaseFraction(QDateTime(QDate(2026, 1, 15), QTime(0, 0), Qt::UTC)), 0.0);
}

}  // namespace
