/*
 * Writes a station's forecast or observations as lines of fixed-width text. PointTableOptionsOf
 * gathers mode, units and language from the program; PointTableLines then puts title and headers
 * from PointTableTexts above one StepLine per step, and for sea points adds a second table of
 * SeaStateLine rows. The rows are built from cells of set widths, so a missing value must still
 * fill its cell or the columns after it shift. Steps are counted from 1 throughout.
 */
#include "chart/point_table.h"

#include "chart/chart_texts.h"
#include "chart/value_panel.h"
#include "data/navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"

#include <QLocale>

namespace {

const QString kBlankLine = QString(60, u' ');

QLocale LocaleOf(Language language)
{
    return QLocale(language == Language::German ? QLocale::German : QLocale::English);
}

// Day and month names without the points German abbreviations carry ("Fr.", "Dez.").
QString TimeText(const QDateTime& time, const QString& format, Language language)
{
    // The conversion to UTC is needed because the formats print "UTC" as plain text. An invalid
    // time gives an empty string, which SeaStateLine uses as its sign of a step without a time.
    return LocaleOf(language).toString(time.toUTC(), format).remove(u'.');
}

QString StepTime(const QDateTime& time, Language language)
{
    return TimeText(time, QStringLiteral("ddd/dd hh 'UTC'"), language);
}

QString Rounded(double value)
{
    return QString::number(RoundHalfEven(value));
}

// A wind or gust speed in knots in the unit "FF Unit" chooses.
QString SpeedText(double knots, int ffUnit)
{
    if (ffUnit == 1)
        return Rounded(KnotsToMetresPerSecond(knots));
    if (ffUnit == 2)
        return KnotsToBeaufortText(knots);
    // Any other unit shows knots.
    return Rounded(knots);
}

// A value right-aligned in its field. A value as wide as the field or wider gets one space in
// front all the same: the table is read by people, and "1009Himmel verdeckt" is not readable.
QString Cell(const QString& text, int width)
{
    const QString padded = PadLeft(text, width);
    // The extra space makes the cell one wider: a text of 12 characters in a field of 12 takes 13
    // and moves the rest of its row by one.
    return padded.startsWith(u' ') ? padded : u' ' + padded;
}

QString UnitHeader(int ffUnit, const TextTable& texts, Language language)
{
    const char* key = ffUnit == 1 ? "STR12" : ffUnit == 2 ? "STR4" : "STR11";
    // The 14 blanks clear the time column, which takes 13 characters with a three-letter day name,
    // as in "Fri/05 12 UTC".
    return QString(14, u' ') + texts.Text(QString::fromLatin1(key), language);
}

QString StepLine(const TStation& s, int i, const PointTableOptions& options, bool seaPoint)
{
    const TextTable& chart = ChartTexts();
    QString line = StepTime(s.Time[i], options.language);
    line += Cell(options.windInDegrees ? Rounded(s.WindDir[i]) : CompassText(s.WindDir[i]), 5);
    line += Cell(SpeedText(s.WindSpeed[i], options.ffUnit), 5);
    // Temperatures of -90 or less stand for a missing value; the single space is padded to the
    // full five, so the column stays.
    line += Cell(s.AirTemp[i] <= -90 ? QStringLiteral(" ") : Rounded(s.AirTemp[i]), 5);
    // A land point gets four blanks in place of the water temperature, which keeps the pressure in
    // its column.
    line += seaPoint ? Cell(Rounded(s.SeaTemp[i]), 4) : QString(4, u' ');
    line += s.Pressure[i] > 0 ? Cell(Rounded(s.Pressure[i]), 10) : QString(10, u' ');
    line += Cell(CoverWords(s.CloudTotal[i], chart, options.language), 12);
    line += Cell(WeatherWords(s.Weather[i], chart, options.language), 12);
    // The limit is tested in knots before any conversion: 24 is left out, 25 is shown, whatever
    // the unit. Being the last cell, the gust can be dropped without moving another.
    if (s.Gust[i] > 24)
        line += Cell(SpeedText(s.Gust[i], options.ffUnit), 8);
    return line;
}

// Wind waves and swell of one step. A step without a time has its wind waves shown as missing.
QString SeaStateLine(const TStation& s, int j, Language language)
{
    QString line = StepTime(s.Time[j], language);
    const int windSea = s.WindSeaHeight[j];
    // Up to here the line holds just the time, so an empty line means the step has none. A
    // negative height means no data and dashes the whole group.
    if (line.isEmpty() || windSea < 0) {
        line += QStringLiteral(" ---- ---- -----");
    } else {
        // A height of 0 is a calm sea, not a gap: the direction is dashed, but height and period
        // are still written. The widths 5, 5 and 6 add up to the 16 characters of the dashed text
        // above.
        line += windSea == 0 ? QStringLiteral(" ----") : Cell(CompassText(s.WindSeaDir[j]), 5);
        line += Cell(WaveHeightText(windSea), 5);
        line += Cell(QString::number(s.WindSeaPeriod[j]), 6);
    }
    const int swell = s.SwellHeight[j];
    // Swell is judged apart from the wind waves, so either can be missing while the other is
    // shown. Its group is 18 characters wide in all cases where the cells fit.
    if (swell < 0) {
        line += QStringLiteral(" ------ ---- -----");
    } else {
        line += swell == 0 ? QStringLiteral(" ------") : Cell(CompassText(s.SwellDir[j]), 7);
        line += Cell(WaveHeightText(swell), 5);
        line += Cell(QString::number(s.SwellPeriod[j]), 6);
    }
    // The total height is the last cell, so it can be left out when it is not positive.
    if (s.WaveHeight[j] > 0)
        line += Cell(WaveHeightText(s.WaveHeight[j]), 10);
    return line;
}

}  // namespace

const TextTable& PointTableTexts()
{
    // Built once and shared with the window, which looks up its captions here. Keys must be
    // spelled as they stand: the window asks for "Str8" in just this form.
    static const TextTable table{
        {"Caption", "forecast as text for selected stations ",
         QString::fromUtf8("Textvorhersagen für ausgewählte Stationen")},
        {"STR1", "F o r e c a s t of", "V o r h e r s a g e  vom"},
        // The English word is spaced unevenly in the program's own text.
        {"STR2", "O b s e  r v a t i o n  of", "M e l d u n g  vom"},
        {"STR3", "date  time   wind    temperature  air  cloud coverage    weather & gusts ",
         QString::fromUtf8(
             "Datum   Zeit     Wind    Temperatur  Luft  Bedeckung   Wetterverlauf & Böen ")},
        {"STR11", "dir.  kt air/sea surf.   pressure         past 6 hours",
         "Richt. kn Luft/Wasser  druck            der letzten 6 Std."},
        {"STR12", "dir.  m/s air/sea surf.   pressure         past 6 hours",
         "Richt. m/s Luft/Wasser  druck            der letzten 6 Std."},
        {"STR4", "dir.  bft air/sea surf.   pressure         past 6 hours",
         "Richt. Bft Luft/Wasser  druck            der letzten 6 Std."},
        {"STR5", "                    W A V E S", "                     S E E G A N G"},
        {"STR6", "date  time    wind waves         swell         total",
         QString::fromUtf8("Datum   Zeit    Windsee          Dünung        Gesamt")},
        {"STR7", "          dir.  height  per.  dir.  height  per.  height",
         QString::fromUtf8("             Richt. Höhe  Per.  Richt. Höhe Per   höhe ")},
        {"Str8", "press ALT and select stations, to print more than one",
         "mehr Stationen drucken: Taste ALT und auswählen"},
        {"STR9", "Actuals for selected stations",
         QString::fromUtf8("Aktuelle Daten für ausgewählte Stationen")},
    };
    return table;
}

QStringList PointTableLines(const TStation& s, const PointTableOptions& options)
{
    const TextTable& texts = PointTableTexts();
    const Language language = options.language;
    const auto text = [&](const char* key) {
        return texts.Text(QString::fromLatin1(key), language);
    };
    // Decides both the water temperature column and whether the sea-state table follows.
    const bool seaPoint = s.IsMarinePoint();

    QStringList lines;
    lines << text(options.forecastMode ? "STR1" : "STR2") + QStringLiteral("  ") +
                 TimeText(options.dataTime, QStringLiteral("ddd dd MMM yyyy hh 'UTC'"), language);
    lines << kBlankLine;
    lines << PadLeft(s.Name, 10) + QStringLiteral("  ") +
                 PositionText(0, s.Lat, options.degreesAndMinutes) + QStringLiteral("  ") +
                 PositionText(1, s.Lon, options.degreesAndMinutes);
    lines << kBlankLine << kBlankLine;
    lines << text("STR3");
    lines << UnitHeader(options.ffUnit, texts, language);
    // The second limit guards the arrays: available has kSlotCount + 1 entries with index 0 unused
    // here, so a larger stepCount must not run past them.
    for (int i = 1; i <= options.stepCount && i <= kSlotCount; ++i) {
        // Only observations can lack a slot. The dashed row keeps one line per step, so row and
        // step number still match.
        if (!options.forecastMode && !options.available[std::size_t(i)])
            lines << QStringLiteral(" ---- ---- ---- --- -------- ----------- -----------");
        else
            lines << StepLine(s, i, options, seaPoint);
    }
    if (!seaPoint)
        return lines;
    lines << QStringLiteral("  ") << text("STR5") << text("STR6") << text("STR7");
    lines << QStringLiteral("                    [m]  [s]          [m]   [s]      [m] ");
    // This loop does not ask options.available; SeaStateLine judges each step by its time and
    // heights.
    for (int j = 1; j <= options.stepCount && j <= kSlotCount; ++j)
        lines << SeaStateLine(s, j, language);
    return lines;
}

PointTableOptions PointTableOptionsOf(const AppState& state, const Settings& settings)
{
    PointTableOptions options;
    options.forecastMode = state.ForecastMode;
    options.ffUnit = settings.FFUnit;
    options.degreesAndMinutes = settings.GradMin;
    options.windInDegrees = state.edition == Edition::VELIRA;
    // The point table window replaces this with its own current language before it builds the
    // lines.
    options.language = LanguageOf(settings.Language);
    options.dataTime = state.ForecastMode ? state.ForecastBaseTime : state.ObservationTime;
    options.stepCount = state.Steps.count;
    options.available = state.ObservationAvailable;
    return options;
}
