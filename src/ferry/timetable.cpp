/*
 * Turns timetable slots and typed departure fields into dates and times, and back into field text.
 * ParseSlotTime decides what counts as a departure; NextDeparture uses it to pick a slot, and
 * ProposedDepartureField and ClickedCellField combine the slot's time with a date. Both fall back
 * to the default departure when there is no usable time. The functions keep no state apart from
 * their compiled patterns.
 */
#include "ferry/timetable.h"

#include <QRegularExpression>

namespace {

constexpr int kLatestBoundSeconds = 23 * 3600 + 59 * 60 + 59;

}  // namespace

// Sunday, 7 in Qt, gives 7 % 7 + 1 = 1, and Saturday, 6, gives 7.
int TimetableWeekday(QDate date)
{
    // Qt counts Monday 1 … Sunday 7; the timetable starts its week on Sunday.
    return date.dayOfWeek() % 7 + 1;
}

std::optional<QTime> ParseSlotTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks only the digits, so "25:70" gets this far and is refused as an invalid
    // time.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<int> NextDeparture(const WeekdaySlots& slots, bool outbound, QTime clock)
{
    const int first = outbound ? 1 : kSlotsPerDirection + 1;
    int bestSeconds = kLatestBoundSeconds;
    std::optional<int> next;
    for (int slot = first; slot < first + kSlotsPerDirection; ++slot) {
        const std::optional<QTime> departure = ParseSlotTime(slots[slot - 1]);
        if (!departure)
            break;  // a day's departures are entered without gaps
        // At 10:00, slots of 08:00, 10:00 and 12:30 give -7200, 0 and 9000, so the third is
        // chosen; a departure at this very minute no longer counts.
        const int ahead = clock.secsTo(*departure);
        if (ahead > 0 && ahead <= bestSeconds) {
            bestSeconds = ahead;
            next = slot;
        }
    }
    return next;
}

QString DepartureFieldText(QDate date, QTime time)
{
    return date.toString(QStringLiteral("dd/MM")) + QLatin1Char(' ') +
           time.toString(QStringLiteral("hh:mm"));
}

QString DepartureFieldText(const QDateTime& local)
{
    return DepartureFieldText(local.date(), local.time());
}

std::optional<QDateTime> ParseDepartureField(const QString& text, int year)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})\\s+(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The day comes first in the text. Whether 29/02 is accepted depends on the given year.
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    const QTime time(match.captured(3).toInt(), match.captured(4).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString ProposedDepartureField(const FerryShip& ship, bool outbound,
                               const QDateTime& defaultDeparture)
{
    const QDate date = defaultDeparture.date();
    const WeekdaySlots& slots = SlotsOfWeekday(ship, TimetableWeekday(date));
    // NextDeparture returns only slots that parsed, so the second parse has a value.
    if (const std::optional<int> slot = NextDeparture(slots, outbound, defaultDeparture.time()))
        return DepartureFieldText(date, *ParseSlotTime(slots[*slot - 1]));
    return DepartureFieldText(defaultDeparture);
}

QString ClickedCellField(int cellWeekday, const QString& cellText,
                         const QDateTime& defaultDeparture)
{
    const QDate defaultDate = defaultDeparture.date();
    const std::optional<QTime> time = ParseSlotTime(cellText);
    if (!time)
        return DepartureFieldText(defaultDeparture);
    // From a default departure on a Wednesday (4), a click on Sunday (1) goes back three days and
    // one on Saturday (7) goes three days on.
    return DepartureFieldText(defaultDate.addDays(cellWeekday - TimetableWeekday(defaultDate)),
                              *time);
}
