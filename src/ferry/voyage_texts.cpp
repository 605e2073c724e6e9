/*
 * Keeps the voyage messages in a table under their STR keys, English before German, for callers to
 * look up by key and language.
 */
#include "ferry/voyage_texts.h"

const TextTable& VoyageTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TextTable table{
        {"STR17", "Incorrect time entry, please enter correct value",
         "Abfahrtzeit verkehrt, bitte korrigieren!"},
        {"STR22", "Data are outdated, download  new ones, or change date.",
         "Termin ausserhalb Vorhersagezeitraums. Daten aktualisieren oder Termin korrigieren!"},
        {"STR23", "Not enough dates left, download new ones.",
         "Zu wenig Termine, evtl. Daten aktualisieren!"},
        {"STR24", "Wrong arrival time!", "Ankunftzeit vor Abfahrt!"},
        {"STR25", "Date is before forecast time, value changed!",
         QString::fromUtf8("Termin liegt vo dem Begin der Vorhersagen, Termin wurde geändert !")},
    };
    return table;
}
