/*
 * Carries one ship between the current record of the ship table and a FerryShip in memory. Reading
 * doesn't fail: it fills the struct field by field and collects what is wrong with the record as
 * sentences, so a damaged record still gives a ship. Writing puts the same fields back and stops
 * at the first one refused. Neither opens the table, moves to a record or posts; both work on the
 * record the caller has made current.
 */
#include "ferry/ferry_ship.h"

#include "ferry/route_schema.h"
#include "ferry/table_handle.h"
#include "ferry/timetable.h"

namespace {

QString Say(Language language, const QString& english, const QString& german)
{
    return language == Language::German ? german : english;
}

// The speed field as another program may have left it: empty, no number, or no speed at all.
int ReadSpeed(const TTable& table, const QString& shipName, Language language,
              QStringList& problems)
{
    // Trimmed so that a field holding nothing but blanks is reported as missing, not as unusable.
    const QString text = table.AsString(QStringLiteral("Speed")).trimmed();
    bool isNumber = false;
    const int speed = text.toInt(&isNumber);
    // Zero and negative numbers fall through with the texts: "0", "-3" and "15 kn" each give a
    // problem and the standard speed.
    if (isNumber && speed > 0)
        return speed;
    const QString standard = QString::number(kDefaultFerrySpeed);
    // The texts go into one arg call together, so a "%3" inside a ship name or speed is not taken
    // for a placeholder.
    if (text.isEmpty())
        problems << Say(language,
                        QStringLiteral("%1: no speed given, %2 kn assumed").arg(shipName, standard),
                        QString::fromUtf8("%1: keine Geschwindigkeit angegeben, %2 kn angenommen")
                            .arg(shipName, standard));
    else
        problems << Say(
            language,
            QStringLiteral("%1: speed \"%2\" is no speed, %3 kn assumed")
                .arg(shipName, text, standard),
            QString::fromUtf8("%1: Geschwindigkeit \"%2\" ist unbrauchbar, %3 kn angenommen")
                .arg(shipName, text, standard));
    return kDefaultFerrySpeed;
}

// Indexed by the table's day, Monday = 0, so the order must match that of TimetableField.
const char* const kEnglishDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};
const char* const kGermanDays[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                   "Freitag", "Samstag",  "Sonntag"};

}  // namespace

// Works by rotation: Sunday gives (1 + 5) % 7 = 6, Monday (2 + 5) % 7 = 0, Saturday (7 + 5) % 7 =
// 5. The reference points into `ship` and is valid only as long as that is.
const WeekdaySlots& SlotsOfWeekday(const FerryShip& ship, int weekday)
{
    // Sunday (1) is the table's last day, Monday (2) its first.
    return ship.Timetable[(weekday + 5) % kTimetableWeekdays];
}

FerryShipReading ReadFerryShip(const TTable& TblShip, int position, Language language)
{
    FerryShipReading reading;
    FerryShip& ship = reading.ship;
    ship.Name = TblShip.AsString(QStringLiteral("Name"));
    ship.Call_sgn = TblShip.AsString(QStringLiteral("Call_sgn"));
    ship.FaxNr = TblShip.AsString(QStringLiteral("FaxNr"));
    ship.RouteName = TblShip.AsString(QStringLiteral("RouteName"));
    // Thresholds are taken as the table returns them; they add no entry to the problems.
    ship.Waves_h = TblShip.AsFloat(QStringLiteral("Waves_h"));
    ship.Waves_dir = TblShip.AsFloat(QStringLiteral("Waves_dir"));
    ship.Wind_ff = TblShip.AsFloat(QStringLiteral("Wind_ff"));
    ship.Wind_dir = TblShip.AsFloat(QStringLiteral("Wind_dir"));

    // Worked out before the first check, because every problem below starts with it.
    const QString shipName = ship.Name.trimmed().isEmpty()
                                 ? Say(language, QStringLiteral("Ship record %1").arg(position),
                                       QStringLiteral("Schiffsdatensatz %1").arg(position))
                                 : Say(language, QStringLiteral("Ship \"%1\"").arg(ship.Name),
                                       QStringLiteral("Schiff \"%1\"").arg(ship.Name));
    if (ship.Name.trimmed().isEmpty())
        reading.problems << Say(language, QStringLiteral("%1: no name").arg(shipName),
                                QStringLiteral("%1: kein Name").arg(shipName));
    if (ship.RouteName.trimmed().isEmpty())
        reading.problems << Say(language, QStringLiteral("%1: no route").arg(shipName),
                                QStringLiteral("%1: keine Strecke").arg(shipName));
    ship.Speed = ReadSpeed(TblShip, shipName, language, reading.problems);

    // Slots count from 1 in the field names and from 0 in the array: Monday's slot 7, the first
    // from the To harbour, lands in Timetable[0][6].
    for (int day = 0; day < kTimetableWeekdays; ++day)
        for (int slot = 1; slot <= kSlotsPerWeekday; ++slot) {
            const QString text = TblShip.AsString(TimetableField(day, slot));
            ship.Timetable[day][slot - 1] = text;
            // A blank slot means no departure and is no problem. An unusable text was stored above
            // all the same, so writing the ship back does not lose it.
            if (!text.trimmed().isEmpty() && !ParseSlotTime(text))
                reading.problems << Say(
                    language,
                    QStringLiteral("%1: %2 departure %3 \"%4\" is no time of day")
                        .arg(shipName, QLatin1String(kEnglishDays[day]))
                        .arg(slot)
                        .arg(text),
                    QString::fromUtf8("%1: %2 Abfahrt %3 \"%4\" ist keine Uhrzeit")
                        .arg(shipName, QLatin1String(kGermanDays[day]))
                        .arg(slot)
                        .arg(text));
        }
    return reading;
}

bool WriteFerryShip(TTable& TblShip, const FerryShip& ship)
{
    // The first refused field ends the chain, with those before it already set in the edited
    // record.
    bool written = TblShip.SetString(QStringLiteral("Name"), ship.Name) &&
                   TblShip.SetString(QStringLiteral("Call_sgn"), ship.Call_sgn) &&
                   TblShip.SetString(QStringLiteral("FaxNr"), ship.FaxNr) &&
                   TblShip.SetString(QStringLiteral("RouteName"), ship.RouteName) &&
                   TblShip.SetInteger(QStringLiteral("Speed"), ship.Speed) &&
                   TblShip.SetFloat(QStringLiteral("Waves_h"), ship.Waves_h) &&
                   TblShip.SetFloat(QStringLiteral("Waves_dir"), ship.Waves_dir) &&
                   TblShip.SetFloat(QStringLiteral("Wind_ff"), ship.Wind_ff) &&
                   TblShip.SetFloat(QStringLiteral("Wind_dir"), ship.Wind_dir);
    // `written` stands in both loop conditions, so a refusal above or in a slot skips all
    // remaining slots.
    for (int day = 0; day < kTimetableWeekdays && written; ++day)
        for (int slot = 1; slot <= kSlotsPerWeekday && written; ++slot)
            written = TblShip.SetString(TimetableField(day, slot), ship.Timetable[day][slot - 1]);
    return written;
}
