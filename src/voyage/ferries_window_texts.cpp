/*
 * Holds the ferry window's texts in English and German, looked up by key. The editors, the record
 * bar and the field checks name these keys as string literals, so a renamed key must be changed
 * there as well.
 */
#include "voyage/ferries_window_texts.h"

// Each row gives the key, the English text and the German text, in that order. Texts with %1, %2
// or %3 are filled in by position, so both languages must keep the same placeholders with the same
// meaning. "Record: " ends in a blank because the counter is appended directly to it, as in
// "Record: 3 / 12".
const TextTable& FerriesTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const TextTable table{
        {"Caption", "Ferries", QString::fromUtf8("Fähren")},
        // The look-out bar's folders and items with their descriptions.
        {"STR1", "time table", "Fahrplan"},
        {"STR2", "hints", "Hinweis"},
        {"STR3", "edit/change", QString::fromUtf8("Eingabe/Änderung")},
        {"STR4", "warnings", "Warnungen"},
        {"STR5", "trend", "Trend"},
        {"STR6", "navtext", "NavText"},
        {"STR7", "ships", "Schiffe"},
        {"STR8", "routes", "Strecken"},
        {"STR10", "Warnings for the ship", QString::fromUtf8("Warnhinweise für das Schiff")},
        {"STR11", "Trend for the next days", QString::fromUtf8("Trend für die nächsten Tage")},
        {"STR12", "Nautical Information", "Nautische Warnhinweise"},
        {"STR13", "Enter/edit of ship data", "Eingabe/editieren eines Schiffes"},
        {"STR14", "Enter/edit of a route", "Eingabe/editieren einer Strecke"},
        // The record editors' question and refusals.
        {"STR18", "Delete this data set?",
         QString::fromUtf8("Wollen Sie den Datensatz wirklich löschen?")},
        {"STR19", "No ship atrributed to this route!",
         QString::fromUtf8("Achtung, der Strecke sind Schiffe zugeordnet!")},
        {"STR20", "Create a route first.",
         QString::fromUtf8("Legen Sie zunächst eine Strecke an.")},
        {"STR21", "Database is write protected!",
         QString::fromUtf8("Die Datenbank ist schreibgeschütz!")},
        {"NoInformation", "no information available", "keine Informationen vorhanden"},
        // A ship's record that another program left without a usable route.
        {"RouteNotFound", "Ship \"%1\": no route \"%2\" is stored; route \"%3\" is shown.",
         QString::fromUtf8("Schiff \"%1\": keine Strecke \"%2\" gespeichert; Strecke \"%3\" "
                           "wird gezeigt.")},
        {"RouteWithoutPoints", "Ship \"%1\": route \"%2\" has no waypoints.",
         QString::fromUtf8("Schiff \"%1\": Strecke \"%2\" hat keine Wegpunkte.")},
        {"Record", "Record: ", "Datensatz: "},
        // A value typed into a field that the field cannot hold.
        {"BadNumber", "Please enter a number.", "Bitte eine Zahl eingeben."},
        {"BadLatitude", "A latitude lies between -90 and 90 degrees.",
         "Eine Breite liegt zwischen -90 und 90 Grad."},
        {"BadLongitude", "A longitude lies between -180 and 180 degrees.",
         QString::fromUtf8("Eine Länge liegt zwischen -180 und 180 Grad.")},
        {"BadTime", "Please enter a time as hh:mm.", "Bitte eine Zeit als hh:mm eingeben."},
    };
    // Callers share this one table and cannot change it through the const reference.
    return table;
}
