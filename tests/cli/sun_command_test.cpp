/*
 * Runs the program's sun command and compares the "name: value" lines it prints with results the
 * test computes itself from the astronomy functions. Each test passes its arguments to RunCli,
 * looks at the exit code first and then picks single lines out of the output with ValueOf, while
 * Clock and DateAndClock bring the expected moments into the printed form. Some fixed expectations
 * stand beside the computed ones, since an error shared by the command and those functions would
 * otherwise go unnoticed.
 */
#include "astro/lunation.h"
#include "astro/sun_moon.h"
#include "chart/sun_moon_texts.h"
#include "support/program_run.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The value of "name: value" in the output; empty when the line is missing.
QString ValueOf(const QString& out, const QString& name)
{
    // The name has to start the line and be followed by ": ", so "full moon" does not pick up the
    // line "next full moon: ...".
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(name + QStringLiteral(": ")))
            return line.mid(name.size() + 2);
    return {};
}

QString Clock(const std::optional<QDateTime>& moment)
{
    // The moment goes through ToNearestMinute first because the format "hh:mm" alone drops the
    // seconds: 08:39:40 would read 08:39.
    return moment ? ToNearestMinute(*moment).toString(QStringLiteral("hh:mm"))
                  : QStringLiteral("none");
}

QString DateAndClock(const QDateTime& moment)
{
    return ToNearestMinute(moment).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

}  // namespace

TEST(SunCommand, PrintsEveryValueInItsOrder)
{
    const ProgramRun run = RunCli(
        {"sun", "--lat", "54.32", "--lon", "10.13", "--date", "2026-01-09", "--time", "06:00"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QStringList names;
    for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << line.section(QStringLiteral(": "), 0, 0);
    EXPECT_EQ(names, QStringList({"sunrise", "sunset", "twilight begin", "twilight end", "daylight",
                                  "moonrise", "moonset", "moon phase", "full moon", "new moon",
                                  "next full moon", "next new moon"}));

    // The functions take the longitude before the latitude, the reverse of the command line above.
    const QDate date(2026, 1, 9);
    const HorizonTimes sun = SunTimes(date, 10.13, 54.32);
    const HorizonTimes twilight = CivilTwilightTimes(date, 10.13, 54.32);
    const HorizonTimes moon = MoonTimes(date, 10.13, 54.32);
    EXPECT_EQ(ValueOf(run.out, "sunrise"), Clock(sun.rise));
    EXPECT_EQ(ValueOf(run.out, "sunset"), Clock(sun.set));
    EXPECT_EQ(ValueOf(run.out, "twilight begin"), Clock(twilight.rise));
    EXPECT_EQ(ValueOf(run.out, "twilight end"), Clock(twilight.set));
    EXPECT_EQ(ValueOf(run.out, "daylight"), DurationText(DaylightLength(date, 10.13, 54.32)));
    // Kiel has no moonrise that day.
    EXPECT_EQ(ValueOf(run.out, "moonrise"), "none");
    EXPECT_EQ(ValueOf(run.out, "moonset"), Clock(moon.set));

    // Six days after the full moon of 3 January: waning, between a half and full.
    const QString phase = ValueOf(run.out, "moon phase");
    // The group leaves out the sign, so a printed -60% is compared as 60.
    const QRegularExpressionMatch waning =
        QRegularExpression(QStringLiteral("^-(\\d+)%$")).match(phase);
    ASSERT_TRUE(waning.hasMatch()) << phase.toStdString();
    EXPECT_GT(waning.captured(1).toInt(), 50);
    EXPECT_LT(waning.captured(1).toInt(), 75);

    // The time given to the command is UTC, so the expected lunation is worked out for 06:00 UTC
    // as well.
    const QDateTime moment(date, QTime(6, 0), Qt::UTC);
    EXPECT_EQ(ValueOf(run.out, "full moon"), DateAndClock(LunationFullMoon(moment)));
    EXPECT_EQ(ValueOf(run.out, "new moon"), DateAndClock(LunationNewMoon(moment)));
    EXPECT_EQ(ValueOf(run.out, "next full moon"), DateAndClock(FollowingFullMoon(moment)));
    EXPECT_EQ(ValueOf(run.out, "next new moon"), DateAndClock(FollowingNewMoon(moment)));
    // The prefix leaves the last digit of the minute open: 10:00 to 10:09 pass.
    EXPECT_TRUE(ValueOf(run.out, "full moon").startsWith("2026-01-03 10:0"));
    EXPECT_TRUE(ValueOf(run.out, "next new moon").startsWith("2026-01-18 19:5"));
}

// On 21 December the sun stands about 23.4 degrees south, so its noon height here is 90 - 69.65 -
// 23.4, or about -3 degrees. That is below the horizon but above the -6 degrees of civil twilight,
// hence a twilight without a sunrise.
TEST(SunCommand, PolarNightHasNoSunriseAndNoDaylight)
{
    const ProgramRun run =
        RunCli({"sun", "--lat", "69.65", "--lon", "18.96", "--date", "2026-12-21"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(ValueOf(run.out, "sunrise"), "none");
    EXPECT_EQ(ValueOf(run.out, "sunset"), "none");
    EXPECT_EQ(ValueOf(run.out, "daylight"), "00:00");
    EXPECT_NE(ValueOf(run.out, "twilight begin"), "none");
}

TEST(SunCommand, RefusesValuesItCannotUse)
{
    // Each row has one flaw: a latitude beyond 90, a longitude in letters, a month of one digit,
    // hour 25, no latitude.
    const std::vector<QStringList> bad{
        {"--lat", "91", "--lon", "10", "--date", "2026-01-09"},
        {"--lat", "54", "--lon", "east", "--date", "2026-01-09"},
        {"--lat", "54", "--lon", "10", "--date", "2026-1-9"},
        {"--lat", "54", "--lon", "10", "--date", "2026-01-09", "--time", "25:00"},
        {"--lon", "10", "--date", "2026-01-09"},
    };
    for (const QStringList& args : bad) {
        const ProgramRun run = RunCli(QStringList{"sun"} + args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
    }
}
