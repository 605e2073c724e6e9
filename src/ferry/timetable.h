#pragma once

#include "ferry/ferry_ship.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// The weekday as the timetable counts it: 1 = Sunday … 7 = Saturday.
int TimetableWeekday(QDate date);

// A slot's "hh:mm" as a time of day; none for an empty slot or an impossible time ("25:70").
std::optional<QTime> ParseSlotTime(const QString& text);

// The slot (1 … 12) of the next departure after the clock time among the weekday's slots of
// one direction (1 … 6 outbound, 7 … 12 return), read in slot order up to the first slot
// without a valid time: the one whose time lies after the clock time by the least, the later
// slot on a tie. None when no departure of the day is left.
std::optional<int> NextDeparture(const WeekdaySlots& slots, bool outbound, QTime clock);

// The departure field "dd/mm hh:mm" (local time).
QString DepartureFieldText(QDate date, QTime time);
QString DepartureFieldText(const QDateTime& local);

// Reads a departure field in the given year; the date may be separated by "/", "." or "-".
// None when the text is no real date and time.
std::optional<QDateTime> ParseDepartureField(const QString& text, int year);

// The departure proposed for a ship: the next departure of the default departure's weekday
// and direction on its date; without one, the default departure itself.
QString ProposedDepartureField(const FerryShip& ship, bool outbound,
                               const QDateTime& defaultDeparture);

// The field after a click on a cell of weekday `cellWeekday` (1 = Sunday … 7 = Saturday) that
// shows `cellText`: the date of that weekday in the week of the default departure (earlier
// days of the week lie before it) with the cell's time; the default departure when the cell
// holds no time.
QString ClickedCellField(int cellWeekday, const QString& cellText,
                         const QDateTime& defaultDeparture);
