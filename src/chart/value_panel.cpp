/*
 * Builds the text lines of a station's value panel and works out where the panel is placed.
 * ValuePanelLines tests each value of the slot against the limit below which it counts as absent,
 * and adds a line only when it passes. CoverWords and WeatherWords turn codes into words through
 * the caller's text table and return an empty string for codes they do not know. The number of
 * lines and the longest length are what ValuePanelRect needs for its size.
 */
#include "chart/value_panel.h"

#include "data/navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"

#include <algorithm>

namespace {

QString Word(const char* key, const TextTable& texts, Language language)
{
    return texts.Text(QLatin1String(key), language);
}

QString WindLine(const TStation& s, int t, int ffUnit)
{
    const double speed = s.WindSpeed[t];
    const QString line = QStringLiteral("Wind: ") + CompassText(s.WindDir[t]);
    switch (ffUnit) {
        case 1:
            return line + QStringLiteral(" m/s: ") +
                   QString::number(RoundHalfEven(KnotsToMetresPerSecond(speed)));
        case 2:
            return line + QStringLiteral(" Bft: ") + KnotsToBeaufortText(speed);
        // A unit code other than 1 or 2 falls back to knots, the unit in which the speeds are
        // held.
        default:
            return line + QStringLiteral(" kt: ") + QString::number(RoundHalfEven(speed));
    }
}

}  // namespace

QString CoverWords(int octas, const TextTable& texts, Language language)
{
    const char* key = nullptr;
    if (octas == 0)
        key = "STR23";
    else if (octas >= 1 && octas <= 3)
        key = "STR24";
    else if (octas == 4 || octas == 5)
        key = "STR25";
    else if (octas == 6 || octas == 7)
        key = "STR26";
    else if (octas == 8)
        key = "STR27";
    else if (octas == 9)
        key = "STR28";
    return key != nullptr ? Word(key, texts, language) : QString();
}

// Codes 20 to 23 and 25 to 29 put STR41 in front of a word that other codes use alone: 20 gives
// STR41 and STR18, while 50 to 59 give STR18. The ranges do not overlap, so the order of the tests
// is free. Codes in no branch, such as 30 to 39, give an empty string.
QString WeatherWords(int ww, const TextTable& texts, Language language)
{
    const QString after = Word("STR41", texts, language) + u' ';
    const auto word = [&](const char* key) { return Word(key, texts, language); };
    if (ww == 5 || (ww >= 10 && ww <= 12))
        return word("STR42");
    if (ww == 17)
        return word("STR22");
    if (ww == 20)
        return after + word("STR18");
    if (ww == 21 || ww == 23)
        return after + word("STR19");
    if (ww == 22)
        return after + word("STR20");
    if (ww >= 25 && ww <= 27)
        return after + word("STR21");
    if (ww == 28)
        return after + word("STR17");
    if (ww == 29)
        return after + word("STR22");
    if (ww >= 40 && ww <= 49)
        return word("STR17");
    if (ww >= 50 && ww <= 59)
        return word("STR18");
    if (ww >= 60 && ww <= 69)
        return word("STR19");
    if (ww >= 70 && ww <= 75)
        return word("STR20");
    if (ww >= 80 && ww <= 85)
        return word("STR21");
    if (ww >= 90 && ww <= 99)
        return word("STR22");
    return {};
}

QStringList ValuePanelLines(const TStation& s, int t, int ffUnit, const TextTable& texts,
                            Language language)
{
    QStringList lines;
    // A speed of 0 still gets a line; only negative values are left out.
    if (s.WindSpeed[t] >= 0)
        lines << WindLine(s, t, ffUnit);
    // The gusts are given in Beaufort whatever the wind's unit, so the unit is always written:
    // "Gusts: 7" would read as 7 knots.
    if (s.Gust[t] >= 1)
        lines << Word("STR7", texts, language) + QStringLiteral(": ") +
                     KnotsToBeaufortText(s.Gust[t]) + QStringLiteral(" Bft");

    const int cover = s.CloudTotal[t];
    const int ww = s.Weather[t];
    // Cover 9 is written only together with a weather code: with code 45 it gives STR28 and STR17,
    // with code 0 the line is dropped. Cover 0 to 8 needs no weather code.
    if (!(ww < 1 && cover > 8)) {
        QStringList words;
        for (const QString& w :
             {CoverWords(cover, texts, language), WeatherWords(ww, texts, language)}) {
            if (!w.isEmpty())
                words << w;
        }
        if (!words.isEmpty())
            lines << words.join(QStringLiteral("  "));
    }

    const bool marine = s.IsMarinePoint();
    if (s.AirTemp[t] > -90)
        lines << Word("STR3", texts, language) + u' ' +
                     QString::number(RoundHalfEven(s.AirTemp[t])) + QStringLiteral(" °C");
    // The water temperature is not rounded to whole degrees as the air temperature is.
    if (marine && s.SeaTemp[t] > -90)
        lines << Word("STR4", texts, language) + u' ' + QString::number(s.SeaTemp[t]) +
                     QStringLiteral(" °C");
    if (s.Pressure[t] > 0)
        lines << Word("STR5", texts, language) + u' ' +
                     QString::number(RoundHalfEven(s.Pressure[t])) + QStringLiteral(" hPa");
    if (marine && s.WaveHeight[t] >= 1)
        lines << Word("STR6", texts, language) + u' ' + WaveHeightText(s.WaveHeight[t]) +
                     QStringLiteral(" m");
    return lines;
}

QRect ValuePanelRect(QPoint station, int lineCount, int longestLineLength, int fontHeight,
                     int fontSize, int windowHeight)
{
    // One line at font height 16 is sized as two: 1.5 * 16 * 2 = 48 pixels.
    const int height = RoundHalfEven(1.5 * fontHeight * std::max(lineCount, 2));
    const int width = RoundHalfEven(0.75 * fontSize * 3 * longestLineLength);
    int top = station.y() + height / 2;
    // With height 48 and a window of 600, a station at y 570 would put the top at 594 and the
    // bottom at 642. The top then moves to 546, which centres the panel on the station.
    if (top + height > windowHeight)
        top = station.y() - height / 2;
    return QRect(station.x() + 12, top, width, height);
}
