/*
 * Turns the results of the sun and moon calculation into the table's strings, in the language
 * asked for. RiseText and SetText share one path: a moment that exists is written as a time, and a
 * missing one goes through a key to words in the text table. Clock times pass through
 * ToNearestMinute, so they are in UTC and rounded before they are formatted.
 */
#include "chart/sun_moon_texts.h"

#include "chart/time_navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"

#include <cmath>

namespace {

// The words for a row's day without a rise or a set: when the body stays above the horizon all
// day, below it all day, or crosses it only the other way.
struct MissingWords {
    const char* above;
    const char* below;
    const char* noRise;
    const char* noSet;
};

// A day spent wholly above or below gives the same word for rise and set; `rise` matters only on a
// day that crosses the horizon. The Moon row with Crosses and `rise` true gives NOMOONRISE.
const char* MissingKey(const HorizonTimes& times, HorizonRow row, bool rise)
{
    static const MissingWords sun{"POLARDAY", "POLARNIGHT", "NOSUNRISE", "NOSUNSET"};
    static const MissingWords twilight{"NODARKNESS", "NOTWILIGHT", "NOSUNRISE", "NOSUNSET"};
    static const MissingWords moon{"MOONUP", "MOONDOWN", "NOMOONRISE", "NOMOONSET"};
    const MissingWords& words = row == HorizonRow::Sun        ? sun
                                : row == HorizonRow::Twilight ? twilight
                                                              : moon;
    switch (times.day) {
        case HorizonDay::AboveAllDay:
            return words.above;
        case HorizonDay::BelowAllDay:
            return words.below;
        case HorizonDay::Crosses:
            break;
    }
    return rise ? words.noRise : words.noSet;
}

QString TimeText(const QDateTime& moment)
{
    return ToNearestMinute(moment).toString(QStringLiteral("hh:mm"));
}

QString EventText(const std::optional<QDateTime>& moment, const HorizonTimes& times, HorizonRow row,
                  bool rise, Language language)
{
    // The moment is tested first, so times.day is consulted only when the rise or set is missing.
    if (moment)
        return TimeText(*moment);
    return SunMoonTexts().Text(QString::fromLatin1(MissingKey(times, row, rise)), language);
}

}  // namespace

const TextTable& SunMoonTexts()
{
    // Built once, on the first call, so the returned reference stays valid for later callers. The
    // keys must match those used by MissingKey and MoonPhaseText.
    static const TextTable texts{
        {"CAPTION", "Sunrise Sunset Moon", "Sonne Mond"},
        {"SUNRISE", "Sunrise", "Sonnenaufgang"},
        {"SUNSET", "Sunset", "Sonnenuntergang"},
        {"AMOUNT", "Amount of Sunlight", "Tageslänge"},
        {"TWILIGHT", "Twilight (civil)", "Dämmerung (bürgerliche)"},
        {"TWILIGHTEND", "End of twilight", "Ende der Dämmerung"},
        {"MOONRISE", "Moonrise", "Mondaufgang"},
        {"MOONSET", "Moonset", "Monduntergang"},
        {"FULLMOON", "Fullmoon", "Vollmond"},
        {"NEWMOON", "Newmoon", "Neumond"},
        {"NEXT", "next", "nächster"},
        {"UTC", "All times Greenwich Time (UTC)", "Alle Zeiten in UTC"},
        {"STR1", "moon is waxing:  ", "Mondphase: zunehmend   "},
        {"STR2", "moon is waning:  ", "Mondphase: abnehmend  "},
        {"POLARDAY", "polar day", "Polartag"},
        {"POLARNIGHT", "polar night", "Polarnacht"},
        {"NOSUNRISE", "none this day", "keiner an diesem Tag"},
        {"NOSUNSET", "none this day", "keiner an diesem Tag"},
        {"NODARKNESS", "light all night", "die ganze Nacht hell"},
        {"NOTWILIGHT", "dark all day", "den ganzen Tag dunkel"},
        {"MOONUP", "up all day", "den ganzen Tag am Himmel"},
        {"MOONDOWN", "down all day", "den ganzen Tag unter dem Horizont"},
        {"NOMOONRISE", "no moonrise", "kein Mondaufgang"},
        {"NOMOONSET", "no moonset", "kein Monduntergang"},
    };
    return texts;
}

QString RiseText(const HorizonTimes& times, HorizonRow row, Language language)
{
    return EventText(times.rise, times, row, true, language);
}

QString SetText(const HorizonTimes& times, HorizonRow row, Language language)
{
    return EventText(times.set, times, row, false, language);
}

QDateTime ToNearestMinute(const QDateTime& moment)
{
    // Half a minute is added before the seconds are cut off: 11:37:30 becomes 11:38:00, while
    // 11:37:29 becomes 11:37:59 and then 11:37. At 23:59:40 the sum lies in the next day, and the
    // date moves with it.
    const QDateTime utc = moment.toUTC().addSecs(30);
    return QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute()), Qt::UTC);
}

QString DurationText(int minutes)
{
    // The hours do not wrap at 24 as a QTime's would; 125 minutes split into 2 and 5, written
    // 02:05.
    return TwoDigits(minutes / 60) + QLatin1Char(':') + TwoDigits(minutes % 60);
}

QString MoonPhaseText(double fraction, Language language)
{
    const double percent = fraction * 100.0;
    // The sign chooses the words and is then dropped: -0.45 reads STR2 with 45 %. Zero counts as
    // waxing.
    const QString key = percent >= 0.0 ? QStringLiteral("STR1") : QStringLiteral("STR2");
    return SunMoonTexts().Text(key, language) + QString::number(RoundHalfEven(std::abs(percent))) +
           QStringLiteral(" %");
}

QString DayAndTimeText(const QDateTime& moment, Language language)
{
    // The day is taken after rounding, so 23:59:40 on 3 March reads 04/Mar 00:00. TimeText rounds
    // again, which leaves a whole minute as it is.
    const QDateTime utc = ToNearestMinute(moment);
    return TwoDigits(utc.date().day()) + QLatin1Char('/') +
           MonthAbbreviation(utc.date(), language) + QLatin1Char(' ') + TimeText(utc);
}

QString PositionLineText(const QDateTime& moment, double latitude, double longitude,
                         Language language)
{
    return DayAndTimeText(moment, language) + QStringLiteral(" Lat: ") +
           FormatFixed(latitude, 5, 1) + QStringLiteral("°  Lon: ") + FormatFixed(longitude, 5, 1) +
           QStringLiteral("°");
}
