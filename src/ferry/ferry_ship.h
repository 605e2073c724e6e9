#pragma once

#include "base/text_table.h"
#include "ferry/ferry_table.h"

#include <QString>
#include <QStringList>

#include <array>

class TTable;

// A weekday's timetable has six departures from the route's From harbour (slots 1 to 6) and
// six from its To harbour (slots 7 to 12); the table keeps seven such days, Monday first.
constexpr int kSlotsPerDirection = 6;
constexpr int kSlotsPerWeekday = 2 * kSlotsPerDirection;
constexpr int kTimetableWeekdays = 7;

// The twelve slot texts of one weekday, slot 1 at index 0, as the table holds them ("hh:mm").
using WeekdaySlots = std::array<QString, kSlotsPerWeekday>;

// One record of the ship table Ferries. A new ship starts with the standard speed and limits.
struct FerryShip {
    QString Name;
    QString Call_sgn;
    QString FaxNr;
    QString RouteName;
    int Speed = kDefaultFerrySpeed;  // mean cruise speed, knots
    double Waves_h = 4.0;            // wave height that warns, metres; 0 warns never
    double Waves_dir = 270.0;        // kept for the editor
    double Wind_ff = 7.0;            // wind force whose gusts warn, Beaufort; 0 warns never
    double Wind_dir = 270.0;         // kept for the editor
    // Index 0 Monday … 6 Sunday, the order of the table's fields.
    std::array<WeekdaySlots, kTimetableWeekdays> Timetable;
};

// The slots of a weekday counted as the voyage forecast counts them: 1 = Sunday … 7 = Saturday.
const WeekdaySlots& SlotsOfWeekday(const FerryShip& ship, int weekday);

// A ship read from the current record, with what was wrong with the record in words that
// name it. The ship is usable whatever the problems: a missing or unusable speed becomes the
// standard speed, a slot that is no time of day stays as written but departs never.
struct FerryShipReading {
    FerryShip ship;
    QStringList problems;
};

// Reads the current record of the open ship table; `position` (from 1) names a record whose
// name is empty. The problems are worded in `language`.
FerryShipReading ReadFerryShip(const TTable& TblShip, int position, Language language);

// Writes every field of the ship into the record being edited (after Append, Insert or Edit);
// the caller posts. False when a field was refused.
bool WriteFerryShip(TTable& TblShip, const FerryShip& ship);
