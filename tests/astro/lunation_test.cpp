#include "astro/lunation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Meeus, Astronomical Algorithms, example 49.a: the new moon of February 1977 (k = -283) at
// JDE 2443192.65118, 1977 February 18, 3h37m42s TD.
TEST(PhaseEphemerisDay, MeeusExampleNewMoonOf1977)
{
    EXPECT_NEAR(PhaseEphemerisDay(-283.0), 2443192.65118, 0.00001);
}

// The new and full moons of 2026 as the almanacs publish them (USNO's phases of the moon, to
// the minute, UTC).
const std::vector<QDateTime> kNewMoons2026{
    Utc(2026, 1, 18, 19, 52),  Utc(2026, 2, 17, 12, 1),  Utc(2026, 3, 19, 1, 23),
    Utc(2026, 4, 17, 11, 52),  Utc(2026, 5, 16, 20, 1),  Utc(2026, 6, 15, 2, 54),
    Utc(2026, 7, 14, 9, 43),   Utc(2026, 8, 12, 17, 37), Utc(2026, 9, 11, 3, 27),
    Utc(2026, 10, 10, 15, 50), Utc(2026, 11, 9, 7, 2),   Utc(2026, 12, 9, 0, 52),
};
const std::vector<QDateTime> kFullMoons2026{
    Utc(2026, 2, 1, 22, 9),   Utc(2026, 3, 3, 11, 38),   Utc(2026, 4, 2, 2, 12),
    Utc(2026, 5, 1, 17, 23),  Utc(2026, 5, 31, 8, 45),   Utc(2026, 6, 29, 23, 57),
    Utc(2026, 7, 29, 14, 36), Utc(2026, 8, 28, 4, 18),   Utc(2026, 9, 26, 16, 49),
    Utc(2026, 10, 26, 4, 12), Utc(2026, 11, 24, 14, 53), Utc(2026, 12, 24, 1, 28),
};
// Published minutes are rounded; the computation is good to well under a minute.
constexpr qint64 kToleranceSeconds = 90;

void ExpectNear(const QDateTime& ours, const QDateTime& published)
{
    EXPECT_LE(std::abs(ours.secsTo(published)), kToleranceSeconds)
        << ours.toString(Qt::ISODate).toStdString() << " against "
        << published.toString(Qt::ISODate).toStdString();
}

TEST(Lunation, NewAndFullMoonsOf2026)
{
    for (std::size_t i = 0; i < kNewMoons2026.size(); ++i) {
        // A day into the lunation: its new moon lies behind, its full moon ahead.
        const QDateTime dayAfterNewMoon = kNewMoons2026[i].addDays(1);
        ExpectNear(LunationNewMoon(dayAfterNewMoon), kNewMoons2026[i]);
        ExpectNear(LunationFullMoon(dayAfterNewMoon), kFullMoons2026[i]);
        if (i + 1 < kNewMoons2026.size()) {
            ExpectNear(FollowingNewMoon(dayAfterNewMoon), kNewMoons2026[i + 1]);
            ExpectNear(FollowingFullMoon(dayAfterNewMoon), kFullMoons2026[i + 1]);
        }
    }
}

TEST(Lunation, BeginsAtTheNewMoonItself)
{
    const QDateTime newMoon = LunationNewMoon(Utc(2026, 6, 20, 0, 0));
    EXPECT_EQ(LunationNewMoon(newMoon), newMoon);
    EXPECT_EQ(FollowingNewMoon(newMoon.addSecs(-1)), newMoon);
    EXPECT_LT(LunationNewMoon(newMoon.addSecs(-1)), newMoon.addDays(-29));
}

TEST(Lunation, FullMoonOfTheLunationMayHavePassed)
{
    // 10 January 2026 lies after the full moon of 3 January, in the lunation begun on
    // 19 December 2025.
    const QDateTime moment = Utc(2026, 1, 10, 12, 0);
    ExpectNear(LunationFullMoon(moment), Utc(2026, 1, 3, 10, 3));
    ExpectNear(FollowingNewMoon(moment), kNewMoons2026[0]);
    ExpectNear(FollowingFullMoon(moment), kFullMoons2026[0]);
    EXPECT_LT(LunationNewMoon(moment), Utc(2025, 12, 21, 0, 0));
}

}  // namespace
