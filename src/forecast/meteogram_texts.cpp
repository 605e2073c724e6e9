/*
 * Holds the wording of the meteogram as one table that is built on the first call and handed out
 * by reference from then on. A row gives the key first, then the English and the German text. A
 * text is found by its key, so a key changed here needs the same change wherever it is looked up.
 */
#include "forecast/meteogram_texts.h"

const TextTable& MeteogramTexts()
{
    // A function-local static is set up once, even if two threads make the first call together,
    // and lives until the program ends. Texts with umlauts or a degree sign go through fromUtf8,
    // so their literals must reach it as UTF-8 bytes.
    static const TextTable table{
        {"Weather", "weather", "Wetter"},
        // The English caption of the speed is the program's own text, slip included.
        {"Speed", "speed[kt]", "Geschwind.[kt]"},
        {"Direction", "direction", "Richtung"},
        {"GustsKt", "gusts[kt]", QString::fromUtf8("Böen[kt]")},
        {"GustsMs", "gusts[m/s]", QString::fromUtf8("Böen[m/s]")},
        {"GustsBft", "gusts[Bft]", QString::fromUtf8("Böen[Bft]")},
        {"CloudCover", "cloud cov.", QString::fromUtf8("Bewölkung")},
        {"CloudHigh", "high[1/8]", "hohe[1/8]"},
        {"CloudMedium", "medium[1/8]", "mittlere[1/8]"},
        {"CloudLow", "low[1/8]", "niedrige[1/8]"},
        {"Temperature", QString::fromUtf8("temperature[°C]"), QString::fromUtf8("Temperatur[°C]")},
        {"DewPoint", QString::fromUtf8("dewpoint[°C]"), QString::fromUtf8("Taupunkt[°C]")},
        {"SeaSurface", "sea surf.", "Wasser"},
        {"Pressure", "air pressure [hPa]", "Luftdruck [hPa]"},
        {"Precipitation", "precip.[mm]", "Niederschlag[mm]"},
        {"NoPrecipitationExpected", "no precipitation expected",
         "Kein Niederschlag im Vorhersagezeitraum erwartet"},
        {"NoPrecipitationAmount", "no information on precipitation amount",
         "Keine Angaben zur Niederschlagsmenge"},
        {"WindWaves", "waves", "Windsee"},
        {"WaveUnits", "m(red)/sec", "m(rot)/Sek"},
        {"Swell", "swell", QString::fromUtf8("Dünung")},
        // Only the German wording of this message exists; English users see it too.
        {"NoSeaData", "No data found for this point",
         QString::fromUtf8("Keine Daten für diesen Punkt gefunden")},
        {"Service", "KLD marine weather information system", "KLD Marevadienst"},
        {"ForecastAt", "forecast at:", "Vorhersage vom: "},
        {"CurrentReports", " Current reports : ", " Aktuelle Meldungen : "},
    };
    return table;
}
