/*
 * Keeps the chart's and the route planner's texts in two tables, each row holding a key, the
 * English text and the German one. Each table is built at the first call of its function and
 * shared from then on; RouteText looks up a single text in the language given.
 */
#include "chart/chart_texts.h"

const TextTable& ChartTexts()
{
    // A function-local static: built once, at the first call, and kept to the program's end, so
    // the returned reference may be stored, as the chart window does when it sets up its texts.
    // Entries with umlauts go through fromUtf8, which fixes how their bytes are read.
    static const TextTable table{
        {"STR1", "Observations", "Meldungen"},
        // The count of the status bar while forecasts are shown: they are points, not reports.
        {"ForecastPoints", "forecast points", "Vorhersagepunkte"},
        // The status bar's time of a forecast and of observations, and of a time that is none.
        {"ForecastTime", "Forecast", "Vhs"},
        {"ObservationTime", "Observed", "Akt"},
        {"NoData", "No data", "Keine Daten"},
        {"STR3", "Air:", "Luft"},
        {"STR4", "Sea surf.", "Wasser"},
        {"STR5", "Pressure", "Luftdruck"},
        {"STR6", "Waves", "Seegang"},
        {"STR7", "Gusts", QString::fromUtf8("Böen")},
        {"STR17", "Fog", "Nebel"},
        {"STR18", "Drizzle", QString::fromUtf8("Sprühregen")},
        {"STR19", "Rain", "Regen"},
        {"STR20", "Snow", "Schnee"},
        {"STR21", "Shower", "Schauer"},
        {"STR22", "Thunderstorm", "Gewitter"},
        {"STR23", "Sky clear", "wolkenlos"},
        {"STR24", "Fair", "leicht bew."},
        {"STR25", "Scattered", "wolkig"},
        {"STR26", "Broken", "stark bew."},
        {"STR27", "Overcast", "bedeckt"},
        {"STR28", "Sky obscured", "Himmel verdeckt"},
        {"STR41", "after", "nach"},
        {"STR42", "Haze", "Dunst"},
        {"STR43", "Swell", QString::fromUtf8("Dünung")},
        {"STR44", "Current", "Strom"},
        {"STR45", "Wrong or unknown port for GPS",
         QString::fromUtf8("Falscher bzw. unbekannter Port für GPS")},
        // The GPS receiver's state in status panel 2.
        {"GpsWaiting", "waiting for GPS signal", "warte auf GPS-Signal"},
        {"GpsOk", "GPS: signal ok", "GPS: Signal ok"},
        {"GpsNone", "No GPS signal", "Kein GPS-Signal"},
        {"GpsBad", "bad GPS signal", "schlechtes GPS-Signal"},
        {"STR46", "Warning, old data!", "Achtung, die Daten sind nicht aktuell."},
        {"STR47", "Outlook", "Ausblick"},
        {"SelectionNotWritten", "The station selection could not be saved to",
         "Die Stationsauswahl konnte nicht gespeichert werden in"},
        {"NewestRun", "Newest", "Neuester"},
        // What a forecast run of another area than the one shown covers.
        {"RunNorth", "North Europe", "Nordeuropa"},
        {"RunSouth", "South Europe", QString::fromUtf8("Südeuropa")},
        {"RunWest", "west part", "Westteil"},
        {"RunEast", "east part", "Ostteil"},
        {"RunPackage", "region", "Gebiet"},
    };
    return table;
}

const TextTable& RouteTexts()
{
    // The keys are not spelled alike: STR10 and STR32 stand beside Str2 and Str33. New callers
    // should copy the spelling given here. The blank at the start of STR37 belongs to the text, so
    // it can follow another word directly.
    static const TextTable table{
        {"STR10", "KLD  M A R E V A  route planning", "KLD  M A R E V A  Streckenplanung "},
        {"STR30", "KLD MAREVA Velira route planning", "KLD MAREVA-Velira Streckenplanung"},
        {"STR40", "KLD MAREVA Zonaris route planning", "KLD MAREVA Zonaris Streckenplanung"},
        {"Str31", "KLD Naviro route planning", "KLD Naviro Streckenplanung"},
        {"Str2", "KLD Suppla route planning", "KLD Suppla Streckenplanung"},
        {"STR32", "Route exists, replace it?", "Strecke bereits vorhanden, ersetzten?"},
        {"Str33", "Route Info", "Strecken Info"},
        {"Str34", "Start point", "Startpunkt"},
        {"Str35", "End point", "Endpunkt"},
        {"STR36", "Name of route", "Name der Strecke"},
        {"STR37", " You want delete?", QString::fromUtf8(" wirklich löschen?")},
        {"Str38", "Route outside data area!", "Strecke ausserhalb des Datengebietes!"},
    };
    return table;
}

QString RouteText(const char* key, Language language)
{
    // The keys are plain ASCII, which reads the same as Latin-1; a key with other characters would
    // need another conversion.
    return RouteTexts().Text(QString::fromLatin1(key), language);
}
