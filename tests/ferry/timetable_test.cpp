/*
 * Checks how a ship's weekly timetable becomes a proposed departure. A date gives a weekday
 * number, the weekday selects a row of slots, and the first later slot of the chosen direction
 * supplies the time for a "dd/MM hh:mm" field. The tests follow that path from its parts to the
 * whole, then read the field back and turn a clicked timetable cell into such a field. Dates and
 * clock times are fixed, so results don't depend on the day of the run.
 */
#include "ferry/timetable.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Outbound times fill the row from index 0 and return times from kSlotsPerDirection on; places not
// given stay empty. More outbound times than one direction holds would run into the return half.
WeekdaySlots Slots(std::initializer_list<const char*> outbound,
                   std::initializer_list<const char*> back = {})
{
    WeekdaySlots slots;
    int i = 0;
    for (const char* t : outbound)
        slots[i++] = QString::fromLatin1(t);
    i = kSlotsPerDirection;
    for (const char* t : back)
        slots[i++] = QString::fromLatin1(t);
    return slots;
}

// 16 December 2026 is a Wednesday.
const QDate kWednesday(2026, 12, 16);

}  // namespace

TEST(Timetable, WeekdaysCountFromSunday)
{
    EXPECT_EQ(TimetableWeekday(QDate(2026, 12, 20)), 1);  // Sunday
    EXPECT_EQ(TimetableWeekday(QDate(2026, 12, 14)), 2);  // Monday
    EXPECT_EQ(TimetableWeekday(kWednesday), 4);
    EXPECT_EQ(TimetableWeekday(QDate(2026, 12, 19)), 7);  // Saturday

    FerryShip ship;
    // Weekday numbers start at Sunday = 1 but table rows start at Monday = 0, so weekday 2 reads
    // row 0 and weekday 1 reads row 6.
    ship.Timetable[0][0] = "05:00";  // Monday, the table's first day
    ship.Timetable[6][0] = "07:00";  // Sunday, its last
    EXPECT_EQ(SlotsOfWeekday(ship, 2)[0], "05:00");
    EXPECT_EQ(SlotsOfWeekday(ship, 1)[0], "07:00");
}

TEST(Timetable, SlotTimesMustBeTimesOfDay)
{
    struct Case {
        const char* text;
        int hour;  // -1: no time
        int minute;
    };
    // Blanks around the time and a one-digit hour are accepted; a missing colon or a value past
    // 23:59 is not.
    const Case cases[] = {
        {"06:30", 6, 30}, {"6:05", 6, 5},   {" 23:59", 23, 59}, {"00:00", 0, 0},
        {"25:70", -1, 0}, {"24:00", -1, 0}, {"12:60", -1, 0},   {"", -1, 0},
        {"  :  ", -1, 0}, {"0630", -1, 0},  {"ab:cd", -1, 0},
    };
    for (const Case& c : cases) {
        const std::optional<QTime> time = ParseSlotTime(c.text);
        if (c.hour < 0) {
            EXPECT_FALSE(time) << c.text;
        } else {
            ASSERT_TRUE(time) << c.text;
            EXPECT_EQ(*time, QTime(c.hour, c.minute)) << c.text;
        }
    }
}

TEST(Timetable, NextDepartureIsTheNearestLaterSlotOfTheDirection)
{
    struct Case {
        const char* name;
        WeekdaySlots slots;
        bool outbound;
        QTime clock;
        std::optional<int> slot;
    };
    // Slot numbers count from 1 across both directions. With six slots each way, the return times
    // 07:45 and 16:10 are slots 7 and 8, so at 08:15 the answer is 8.
    const WeekdaySlots day = Slots({"06:30", "09:00", "14:00"}, {"07:45", "16:10"});
    // Only a slot strictly later than the clock counts: at 09:00 the ferry of 09:00 has gone and
    // slot 3 follows. Slots need not be sorted, but reading stops at the first empty or unreadable
    // one, so the 14:00 behind a gap is never seen.
    const Case cases[] = {
        {"morning", day, true, QTime(8, 15), 2},
        {"after the last", day, true, QTime(15, 0), std::nullopt},
        {"before the first", day, true, QTime(5, 0), 1},
        {"at a departure it has left", day, true, QTime(9, 0), 3},
        {"return slots", day, false, QTime(8, 15), 8},
        {"slots in any order", Slots({"14:00", "09:00", "06:30"}), true, QTime(8, 15), 2},
        {"a gap ends the day", Slots({"06:30", "", "14:00"}), true, QTime(8, 15), std::nullopt},
        {"a bad time ends the day", Slots({"06:30", "25:70", "14:00"}), true, QTime(8, 15),
         std::nullopt},
        {"the later of equal slots", Slots({"09:00", "09:00"}), true, QTime(8, 15), 2},
        {"no departures", WeekdaySlots{}, true, QTime(8, 15), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextDeparture(c.slots, c.outbound, c.clock), c.slot) << c.name;
}

TEST(Timetable, ProposedDepartureTakesTheNextSlotOrTheDefault)
{
    FerryShip ship;
    ship.Timetable[2] = Slots({"06:30", "09:00", "14:00"});  // Wednesday
    EXPECT_EQ(ProposedDepartureField(ship, true, QDateTime(kWednesday, QTime(8, 15))),
              "16/12 09:00");
    // With no later slot the given time itself is proposed. The same happens on the way back, for
    // which this ship has no slots.
    EXPECT_EQ(ProposedDepartureField(ship, true, QDateTime(kWednesday, QTime(15, 0))),
              "16/12 15:00");
    EXPECT_EQ(ProposedDepartureField(ship, false, QDateTime(kWednesday, QTime(8, 15))),
              "16/12 08:15");
}

TEST(Timetable, DepartureFieldReadsBackInTheGivenYear)
{
    struct Case {
        const char* text;
        QDateTime expected;  // invalid: unreadable
    };
    // The day comes before the month, and slash, dot or hyphen may part them. The field holds no
    // year, so the caller's year decides whether 29/02 exists.
    const Case cases[] = {
        {"16/12 09:00", QDateTime(QDate(2026, 12, 16), QTime(9, 0))},
        {"01.03 23:59", QDateTime(QDate(2026, 3, 1), QTime(23, 59))},
        {" 5-7  6:05 ", QDateTime(QDate(2026, 7, 5), QTime(6, 5))},
        {"29/02 10:00", QDateTime()},  // 2026 is no leap year
        {"16/13 09:00", QDateTime()},
        {"16/12 25:70", QDateTime()},
        {"16/12", QDateTime()},
        {"  /   :  ", QDateTime()},
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> read = ParseDepartureField(c.text, 2026);
        if (!c.expected.isValid()) {
            EXPECT_FALSE(read) << c.text;
        } else {
            ASSERT_TRUE(read) << c.text;
            EXPECT_EQ(read->date(), c.expected.date()) << c.text;
            EXPECT_EQ(read->time(), c.expected.time()) << c.text;
            // Writing gives one fixed form whatever was typed: " 5-7  6:05 " comes back as "05/07
            // 06:05".
            EXPECT_EQ(DepartureFieldText(*read),
                      c.expected.toString(QStringLiteral("dd/MM hh:mm")));
        }
    }
}

TEST(Timetable, AClickedCellGivesItsDayOfTheDefaultWeek)
{
    const QDateTime defaultDeparture(kWednesday, QTime(8, 15));
    // The column is a weekday number, and the default day, Wednesday the 16th, is column 4. The
    // date is 16 plus the column less 4: column 6 gives the 18th, column 1 the 13th. The week thus
    // runs from Sunday to Saturday.
    EXPECT_EQ(ClickedCellField(4, "14:00", defaultDeparture), "16/12 14:00");
    EXPECT_EQ(ClickedCellField(6, "06:30", defaultDeparture), "18/12 06:30");  // Friday
    EXPECT_EQ(ClickedCellField(2, "06:30", defaultDeparture), "14/12 06:30");  // Monday before
    EXPECT_EQ(ClickedCellField(1, "10:00", defaultDeparture), "13/12 10:00");  // Sunday before
    // A cell without a usable time gives the whole default departure, so the column's day is
    // ignored as well.
    EXPECT_EQ(ClickedCellField(6, "", defaultDeparture), "16/12 08:15");
    EXPECT_EQ(ClickedCellField(6, "25:70", defaultDeparture), "16/12 08:15");
}
