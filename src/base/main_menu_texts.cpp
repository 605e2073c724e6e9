/*
 * Supplies the main menu's wording in English and German from one table that is built once and
 * then only read. A caller takes the table by reference and asks it for a key and a Language. The
 * lookup stops at the first row that fits, so a repeated key would hide the later row, while the
 * order of rows with different keys means nothing. A key without a row, such as "STR7", gives an
 * empty string rather than an error.
 */
#include "base/main_menu_texts.h"

// The table is made during the first call and lives until the program ends, so callers may keep
// the reference. It holds both languages and the choice is made at each lookup, so a change of
// language needs no new table.
const TextTable& MainMenuTexts()
{
    // Each row gives key, English, German in the field order of KeyedText; swapped texts would
    // compile and show the wrong language. Long texts are split into adjacent literals that are
    // joined without a separator, so a piece needs its own space at the seam: "wählt " and "das"
    // would otherwise read "wähltdas". Spaces at the ends of a text are kept as written, as at the
    // start of STR17.
    static const TextTable table{
        {"STR1", "KLD   EXPLORA forecast of:", " KLD  EXPLORA  Vorhersage vom:"},
        {"STR2", "KLD  L I T O R A  Forecast of:", "KLD  L I T O R A  Vorhersage vom:"},
        {"STR3", "KLD  M A R E V A  forecast of:", "KLD  M A R E V A  Vorhersage vom:"},
        {"STR4", "KLD  M  A R E V A  observations: ", "KLD  M A R E V A  Aktuelle Meldungen:"},
        {"STR5", "KLD observations:", "KLD  Aktuelle Meldungen vom:"},
        {"STR6", "KLD  L I T O R A  observations:", "KLD  L I T O R A  Aktuelle Meldungen vom:"},
        {"STR8", "KLD  L I T O R A  outlook:", "KLD   L I T O R A  Ausblick vom:"},
        {"STR9", "Last observations not found, start update.",
         "AKtuelle Meldungen nicht gefunden, Datendownload starten. "},
        {"STR11", "Map files not found", "Kartendateien nicht gefunden"},
        {"STR10", "KLD MAREVA Velira forecast of:", "KLD MAREVA Velira Vorhersage vom:"},
        {"STR12", "KLD MAREVA Zonaris forecast of:", "KLD MAREVA Zonaris Vorhersage vom:"},
        {"STR13",
         "Forecasts for a west part not available! Check <Selection of data region> and  start "
         "update!",
         QString::fromUtf8("Vorhersagen für einen Westteil nicht gefunden! <Wahl des "
                           "Datengebietes> kontrollieren (Klick auf die Mitte des Sterns wählt "
                           "das Gesamtgebiet); Datendownload starten")},
        {"STR14",
         "Forecasts for a east part not available! Check <Selection of data region> and  start "
         "update!",
         QString::fromUtf8("Vorhersagen für einen Ostteil nicht gefunden! <Wahl des "
                           "Datengebietes> kontrollieren (Klick auf die Mitte des Sterns wählt "
                           "das Gesamtgebiet); Datendownload starten")},
        {"STR16", "Surface Analysis/Ice chart", "Bodenanalyse/Eiskarte"},
        {"STR18", "Mediumrange forecast", "Mittelfrist"},
        {"STR19", "Surface Analysis", "Bodenkarte"},
        {"STR22", "Surface analysis/ ice or hurrican chart", "Bodenanalyse/Eis-Hurrikankarte"},
        {"STR23", "Reports", "Berichte"},
        {"STR15", "Forecasts not available! Check <Selection of data region> and  start update!",
         QString::fromUtf8("Vorhersagen  nicht gefunden!  <Wahl des Datengebietes> kontrollieren "
                           "(Klick auf die Mitte des Sterns wählt das Gesamtgebiet); "
                           "Datendownload starten")},
        {"STR17", " not available! Check <Selection of data region> and  start update!",
         QString::fromUtf8(" nicht gefunden! <Wahl des Datengebietes> kontrollieren (Klick auf "
                           "die Mitte des Sterns wählt das Gesamtgebiet); Datendownload starten")},
        {"STR20", "KLD observations:", "KLD Aktuelle Meldungen vom:"},
        {"STR24", "KLD MAREVA Velira outlook of:", "KLD MAREVA Velira Ausblick vom:"},
        {"STR25", "KLD MAREVA Zonaris outlook of:", "KLD MAREVA Zonaris Ausblick vom:"},
        {"STR26", "KLD EXPLORA outlook of:", "KLD EXPLORA Ausblick vom:"},
        {"STR27", "KLD Suppla forecast of", "KLD Suppla Vorhersage vom:"},
        {"STR28", "KLD Suppla outlook of:", "KLD Suppla Ausblick vom:"},
        {"SettingsNotWritten", "The settings could not be saved to",
         "Die Einstellungen konnten nicht gespeichert werden in"},
        {"OlderFileShown", "Shown instead: the older file",
         QString::fromUtf8("Stattdessen gezeigt: die ältere Datei")},
        {"NotAvailable", "This part of the program is not available yet.",
         "Dieser Programmteil ist noch nicht verfügbar."},
        {"About", "About", QString::fromUtf8("Über")},
        {"MemoryTotal", "Physical memory:", "Physikalischer Speicher:"},
        {"MemoryLoad", "Memory load:", "Speicherauslastung:"},
        {"MainCaption", "Kalandmet  - Marine Weather Informationsystem", "Kalandmet  Marevadienst"},
    };
    return table;
}
