#include "data/local_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Sets the process time zone for one test and puts the previous one back afterwards.
class LocalTimeZone : public ::testing::Test {
protected:
    void SetUp() override
    {
        hadZone_ = qEnvironmentVariableIsSet("TZ");
        previousZone_ = qgetenv("TZ");
    }
    void TearDown() override
    {
        if (hadZone_)
            qputenv("TZ", previousZone_);
        else
            qunsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    static QDateTime Utc(int year, int month, int day, int hour, int minute)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
    }

private:
    bool hadZone_ = false;
    QByteArray previousZone_;
};

constexpr double kHour = 1.0 / 24;

}  // namespace

TEST_F(LocalTimeZone, BerlinIsOneHourAheadInWinterAndTwoInSummer)
{
    UseZone("Europe/Berlin");
    EXPECT_NEAR(LocalUtcOffset(Utc(2024, 1, 15, 12, 0)), -1 * kHour, 1e-12);
    EXPECT_NEAR(LocalUtcOffset(Utc(2024, 7, 1, 12, 0)), -2 * kHour, 1e-12);
}

TEST_F(LocalTimeZone, OffsetChangesAtTheMomentDaylightSavingStarts)
{
    // Central European summer time begins at 01:00 UTC on the last Sunday of March.
    UseZone("Europe/Berlin");
    EXPECT_NEAR(LocalUtcOffset(Utc(2024, 3, 31, 0, 59)), -1 * kHour, 1e-12);
    EXPECT_NEAR(LocalUtcOffset(Utc(2024, 3, 31, 1, 0)), -2 * kHour, 1e-12);
}

TEST_F(LocalTimeZone, ZonesWestOfGreenwichGivePositiveOffsets)
{
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_NEAR(LocalUtcOffset(Utc(2024, 1, 15, 12, 0)), 5 * kHour, 1e-12);
    EXPECT_NEAR(LocalUtcOffset(Utc(2024, 7, 1, 12, 0)), 4 * kHour, 1e-12);
}

TEST_F(LocalTimeZone, CurrentOffsetFollowsTheSystemZone)
{
    // Zones without daylight saving, so the answer does not depend on today's date.
    UseZone("UTC0");
    EXPECT_EQ(LocalUtcOffset(), 0);
    UseZone("XYZ-3");
    EXPECT_NEAR(LocalUtcOffset(), -3 * kHour, 1e-12);
    UseZone("XYZ+5:30");
    EXPECT_NEAR(LocalUtcOffset(), 5.5 * kHour, 1e-12);
}

TEST_F(LocalTimeZone, UnknownMomentGivesNoOffset)
{
    UseZone("Europe/Berlin");
    EXPECT_EQ(LocalUtcOffset(QDateTime()), 0);
}
