/*
 * Holds the wording of the GRIB import in English and German and puts values into it. A GribText
 * carries a key and its values until it is shown; In then looks the key up in the table from
 * GribTexts and copies the text, putting values in place of the placeholders. Since the finished
 * sentence is not stored, one GribText can be worded again after a switch of language.
 * GribElementName takes a shorter path and looks a name up directly, with no placeholders. Both
 * read the one shared table, which is built on first use and is constant from then on.
 */
#include "grib/grib_texts.h"

// The first call builds the table and later ones return the same object, so a caller may keep the
// reference while the program runs. C++ lets one thread build a local static while others wait, so
// the first call may come from any thread. Keys are plain strings on both sides: the compiler does
// not notice when an entry is renamed here but not where it is asked for, such as "AreaSpan" in
// GribAreaText.
const TextTable& GribTexts()
{
    // An entry is the key, the English text and the German text. A placeholder must mean the same
    // in both, as one list of values fills them, but may stand elsewhere in the sentence. A value
    // that no placeholder names is dropped: "StepsOfAnHour" gets the same four values as "Steps"
    // and passes over %2. Mind the time zone: "StepsCut", "TwiceForStep" and "OlderRuns" write
    // "UTC" after the placeholder, so their times must come without it, while GribStepsText gives
    // "Steps" times that already end in it.
    static const TextTable table{
        // Faults of the files, worded where the file is named.
        {QStringLiteral("Unreadable"), QStringLiteral("Cannot read %1."),
         QStringLiteral("%1 kann nicht gelesen werden.")},
        {QStringLiteral("NotGrib"), QStringLiteral("%1 is not a GRIB file."),
         QStringLiteral("%1 ist keine GRIB-Datei.")},
        {QStringLiteral("Truncated"),
         QStringLiteral("%1 is cut short or damaged after %2 messages (%3)."),
         QStringLiteral("%1 ist nach %2 Nachrichten abgeschnitten oder beschädigt (%3).")},
        {QStringLiteral("CutShort"),
         QStringLiteral("%1 is cut short or damaged after %2 messages."),
         QStringLiteral("%1 ist nach %2 Nachrichten abgeschnitten oder beschädigt.")},
        {QStringLiteral("SectionsApart"),
         QStringLiteral("%1 is damaged after %2 messages: the sections of the next do not hold "
                        "together."),
         QStringLiteral("%1 ist nach %2 Nachrichten beschädigt: Die Abschnitte der nächsten "
                        "passen nicht zusammen.")},
        {QStringLiteral("MessageUnreadable"),
         QStringLiteral("%1 is damaged after %2 messages: the next cannot be read."),
         QStringLiteral("%1 ist nach %2 Nachrichten beschädigt: Die nächste kann nicht gelesen "
                        "werden.")},
        {QStringLiteral("NoTimeUnit"),
         QStringLiteral("%1: message %2 counts its steps in no known unit of time."),
         QStringLiteral("%1: Nachricht %2 zählt ihre Termine in keiner bekannten Zeiteinheit.")},
        {QStringLiteral("NoValues"), QStringLiteral("%1: message %2 holds no values."),
         QStringLiteral("%1: Nachricht %2 enthält keine Werte.")},
        {QStringLiteral("BadDate"),
         QStringLiteral("%1: message %2 has no possible date (date %3, time %4)."),
         QStringLiteral("%1: Nachricht %2 hat kein mögliches Datum (Datum %3, Zeit %4).")},
        {QStringLiteral("ValueCount"),
         QStringLiteral("%1: message %2 holds %3 values for a grid of %4."),
         QStringLiteral("%1: Nachricht %2 enthält %3 Werte für ein Gitter von %4 Punkten.")},
        {QStringLiteral("Undecodable"),
         QStringLiteral("%1: the values of message %2 cannot be decoded (%3)."),
         QStringLiteral("%1: Die Werte der Nachricht %2 können nicht entschlüsselt werden (%3).")},
        {QStringLiteral("TooLarge"),
         QStringLiteral("%1: field %2 declares %3 values, which would take the import past its "
                        "bound of %4 MB."),
         QStringLiteral("%1: Feld %2 gibt %3 Werte an; die Übernahme überschritte damit ihre "
                        "Grenze von %4 MB.")},

        // Faults of the import.
        {QStringLiteral("NoFile"), QStringLiteral("No GRIB file given."),
         QStringLiteral("Keine GRIB-Datei angegeben.")},
        {QStringLiteral("Cancelled"), QStringLiteral("Import cancelled."),
         QStringLiteral("Übernahme abgebrochen.")},
        {QStringLiteral("NoParameter"),
         QStringLiteral("%1 holds none of the parameters that can be shown (it has: %2)."),
         QStringLiteral("%1 enthält keinen der darstellbaren Parameter (enthalten: %2).")},
        {QStringLiteral("SeaMaskMissing"), QStringLiteral("The sea mask %1 is missing or damaged."),
         QStringLiteral("Die Seemaske %1 fehlt oder ist beschädigt.")},
        {QStringLiteral("NoNodeAtSea"),
         QStringLiteral("No grid node of the file lies at sea in the area."),
         QStringLiteral("Kein Gitterpunkt der Datei liegt im Gebiet auf See.")},
        {QStringLiteral("TooManyPoints"),
         QStringLiteral("The file gives %1 forecast points, more than the %2 a forecast holds; "
                        "choose a wider spacing or a smaller area."),
         QStringLiteral("Die Datei ergibt %1 Vorhersagepunkte, mehr als die %2 einer Vorhersage; "
                        "wählen Sie einen weiteren Abstand oder ein kleineres Gebiet.")},
        {QStringLiteral("NoValueAtSea"),
         QStringLiteral("The file holds no value at sea in the area."),
         QStringLiteral("Die Datei enthält im Gebiet keinen Wert auf See.")},
        {QStringLiteral("NameExists"),
         QStringLiteral("The data directory already holds %1; it is not replaced."),
         QStringLiteral("Im Datenverzeichnis liegt bereits %1; die Datei wird nicht ersetzt.")},
        {QStringLiteral("CannotWrite"), QStringLiteral("Cannot write %1: %2"),
         QStringLiteral("%1 kann nicht geschrieben werden: %2")},

        // Notes of the summary.
        {QStringLiteral("OffStepTimes"),
         QStringLiteral("%1 valid times between the steps of %2 hours are left out."),
         QStringLiteral("%1 Termine zwischen den Schritten von %2 Stunden werden ausgelassen.")},
        {QStringLiteral("StepsCut"),
         QStringLiteral("The file has %1 steps; a forecast holds %2, the steps from %3 UTC on "
                        "are left out."),
         QStringLiteral("Die Datei hat %1 Termine; eine Vorhersage fasst %2, die Termine ab %3 "
                        "UTC werden ausgelassen.")},

        {QStringLiteral("CutShortNote"),
         QStringLiteral("%1 is cut short or damaged after %2 messages; the fields before are "
                        "imported."),
         QStringLiteral("%1 ist nach %2 Nachrichten abgeschnitten oder beschädigt; die Felder "
                        "davor werden übernommen.")},
        {QStringLiteral("NoPositions"),
         QStringLiteral("Fields on a grid of type \"%1\", whose nodes have no positions, are "
                        "left out: %2."),
         QStringLiteral("Felder auf einem Gitter vom Typ „%1“, dessen Punkte keine Lage haben, "
                        "werden ausgelassen: %2.")},
        {QStringLiteral("TwiceForStep"),
         QStringLiteral("Fields met a second time for one step are left out (%1 in all), the "
                        "first: %2 on the %3, valid %4 UTC, in %5."),
         QStringLiteral("Felder, die für einen Termin ein zweites Mal vorkommen, werden "
                        "ausgelassen (%1 insgesamt), das erste: %2 auf der Fläche %3, gültig %4 "
                        "UTC, in %5.")},
        {QStringLiteral("OlderRuns"),
         QStringLiteral("The files hold older runs too (%1 UTC); only the newest run, %2 UTC, "
                        "is imported."),
         QStringLiteral("Die Dateien enthalten auch ältere Läufe (%1 UTC); nur der neueste Lauf, "
                        "%2 UTC, wird übernommen.")},

        // The window.
        {QStringLiteral("OpenTitle"), QStringLiteral("Open GRIB file"),
         QStringLiteral("GRIB-Datei öffnen")},
        {QStringLiteral("FileFilter"),
         QStringLiteral("GRIB files (*.grb *.grb2 *.grib *.grib1 *.grib2 *.gb2 and names without "
                        "extension);;All files (*)"),
         QStringLiteral("GRIB-Dateien (*.grb *.grb2 *.grib *.grib1 *.grib2 *.gb2 und Namen ohne "
                        "Endung);;Alle Dateien (*)")},
        {QStringLiteral("Reading"), QStringLiteral("Reading the GRIB file …"),
         QStringLiteral("GRIB-Datei wird gelesen …")},
        {QStringLiteral("Cancel"), QStringLiteral("Cancel"), QStringLiteral("Abbruch")},
        {QStringLiteral("TakenOver"),
         QStringLiteral("GRIB forecast taken over: %1, run %2, %3, %4 points."),
         QStringLiteral("GRIB-Vorhersage übernommen: %1, Lauf %2, %3, %4 Punkte.")},
        {QStringLiteral("NotInFile"), QStringLiteral("Not in the file: %1"),
         QStringLiteral("Nicht enthalten: %1")},
        {QStringLiteral("UnknownCentre"), QStringLiteral("unknown centre"),
         QStringLiteral("unbekanntes Zentrum")},

        // The elements of the summary, keyed by their English names.
        {QStringLiteral("wind"), QStringLiteral("wind"), QStringLiteral("Wind")},
        {QStringLiteral("gusts"), QStringLiteral("gusts"), QStringLiteral("Böen")},
        {QStringLiteral("pressure"), QStringLiteral("pressure"), QStringLiteral("Luftdruck")},
        {QStringLiteral("air temperature"), QStringLiteral("air temperature"),
         QStringLiteral("Lufttemperatur")},
        {QStringLiteral("dew point"), QStringLiteral("dew point"), QStringLiteral("Taupunkt")},
        {QStringLiteral("precipitation"), QStringLiteral("precipitation"),
         QStringLiteral("Niederschlag")},
        {QStringLiteral("total cloud"), QStringLiteral("total cloud"),
         QStringLiteral("Gesamtbewölkung")},
        {QStringLiteral("low cloud"), QStringLiteral("low cloud"), QStringLiteral("tiefe Wolken")},
        {QStringLiteral("medium cloud"), QStringLiteral("medium cloud"),
         QStringLiteral("mittelhohe Wolken")},
        {QStringLiteral("high cloud"), QStringLiteral("high cloud"), QStringLiteral("hohe Wolken")},
        {QStringLiteral("visibility"), QStringLiteral("visibility"), QStringLiteral("Sicht")},
        {QStringLiteral("sea temperature"), QStringLiteral("sea temperature"),
         QStringLiteral("Wassertemperatur")},
        {QStringLiteral("wave height"), QStringLiteral("wave height"),
         QStringLiteral("Wellenhöhe")},
        {QStringLiteral("wind sea"), QStringLiteral("wind sea"), QStringLiteral("Windsee")},
        {QStringLiteral("swell"), QStringLiteral("swell"), QStringLiteral("Dünung")},
        {QStringLiteral("current"), QStringLiteral("current"), QStringLiteral("Strömung")},

        // The steps and the area of the summary.
        {QStringLiteral("OneStep"), QStringLiteral("1 step, valid %1"),
         QStringLiteral("1 Termin, gültig %1")},
        {QStringLiteral("Steps"), QStringLiteral("%1 steps of %2 hours, valid %3 to %4"),
         QStringLiteral("%1 Termine im Abstand von %2 Stunden, gültig %3 bis %4")},
        {QStringLiteral("StepsOfAnHour"), QStringLiteral("%1 steps of 1 hour, valid %3 to %4"),
         QStringLiteral("%1 Termine im Abstand von 1 Stunde, gültig %3 bis %4")},
        {QStringLiteral("AreaSpan"), QStringLiteral("%1 to %2, %3 to %4"),
         QStringLiteral("%1 bis %2, %3 bis %4")},
        {QStringLiteral("North"), QStringLiteral("N"), QStringLiteral("N")},
        {QStringLiteral("South"), QStringLiteral("S"), QStringLiteral("S")},
        {QStringLiteral("East"), QStringLiteral("E"), QStringLiteral("O")},
        {QStringLiteral("West"), QStringLiteral("W"), QStringLiteral("W")},
        {QStringLiteral("EditionAreaTaken"),
         QStringLiteral("Taken over: the area of the edition's charts, %1."),
         QStringLiteral("Übernommen: das Gebiet der Karten dieser Ausgabe, %1.")},
        {QStringLiteral("ChartAreaTaken"), QStringLiteral("Taken over: the chart's area, %1."),
         QStringLiteral("Übernommen: der Kartenausschnitt, %1.")},

        // The choice before an import.
        {QStringLiteral("ChoiceTitle"), QStringLiteral("Import GRIB file"),
         QStringLiteral("GRIB-Datei übernehmen")},
        {QStringLiteral("AreaQuestion"), QStringLiteral("Area to take over"),
         QStringLiteral("Zu übernehmendes Gebiet")},
        {QStringLiteral("EditionAreaChoice"),
         QStringLiteral("The area of the edition's charts: %1"),
         QStringLiteral("Das Gebiet der Karten dieser Ausgabe: %1")},
        {QStringLiteral("WholeFileChoice"), QStringLiteral("The whole file"),
         QStringLiteral("Die ganze Datei")},
        {QStringLiteral("ChartAreaChoice"), QStringLiteral("The chart's area: %1"),
         QStringLiteral("Der Kartenausschnitt: %1")},
        {QStringLiteral("SpacingQuestion"), QStringLiteral("Spacing of the forecast points"),
         QStringLiteral("Abstand der Vorhersagepunkte")},
        {QStringLiteral("SpacingChoice"), QStringLiteral("%1° latitude × %2° longitude"),
         QStringLiteral("%1° Breite × %2° Länge")},
        {QStringLiteral("Import"), QStringLiteral("Import"), QStringLiteral("Übernehmen")},
    };
    // The static outlives the call, which is what makes returning a reference valid.
    return table;
}

// Walks the text once from left to right and builds the result in a second string, so key and args
// stay as they are and the call can be repeated for another language. "Steps" in English with the
// values "48", "3", "2026-12-16 00 UTC" and "2026-12-21 21 UTC" becomes "48 steps of 3 hours,
// valid 2026-12-16 00 UTC to 2026-12-21 21 UTC". The same value may be used by several
// placeholders, and their order in the text is free.
QString GribText::In(Language language) const
{
    // Only the sentence follows the language here; the values go in as they stand. A value worded
    // beforehand, such as the German time "16.12.2026 00 UTC" from GribTimeText, stays German
    // inside an English sentence, so such values have to be made anew for the other language.
    const QString text = GribTexts().Text(key, language);
    // One pass, so that a value holding "%1" (a file name) is not filled in again.
    QString filled;
    // The loop reads from text and writes to filled, so inserted characters are never looked at.
    // With a file named "%2.grb" and 7 messages, "CutShort" starts "%2.grb is cut short or damaged
    // after 7 messages"; filling in one value after the other in the same string would have put
    // the 7 into the file name too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The digit after the current character, or -1 if that is no digit or the text ends here;
        // the length test keeps the look ahead inside the text. Only one digit is read, so
        // placeholders go from %1 to %9: "%12" would be the first value followed by a "2".
        const int number = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        // The lower bound turns away "%0" and a percent sign before a letter or at the end, the
        // upper one a number beyond the values given. With two values "%3" therefore stays: this
        // round copies the percent sign and the next one the 3.
        if (text[i] == u'%' && number >= 1 && number <= args.size()) {
            // Placeholders count from 1, the list from 0.
            filled += args[number - 1];
            // Steps over the digit, with the loop's own step passing the percent sign; otherwise
            // "%1" with the value "48" would come out as "481".
            ++i;
        } else {
            // Ordinary characters and unfilled percent signs alike go through unchanged.
            filled += text[i];
        }
    }
    // An empty text never enters the loop and gives an empty string.
    return filled;
}

// The English name is itself the key, so it must match the table's spelling: "wind sea" gives
// "Windsee" in German and "wind sea" again in English. The element keys begin with a small letter
// and the other keys with a capital, which keeps the two kinds apart in the one table.
QString GribElementName(const QString& englishName, Language language)
{
    const QString name = GribTexts().Text(englishName, language);
    // An element without a wording is shown by its English name in either language rather than as
    // a blank, so a new element can appear in the summary before it has an entry.
    return name.isEmpty() ? englishName : name;
}
