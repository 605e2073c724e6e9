/*
 * Words the times, the steps and the area of a GRIB import for display. GribStepsText and
 * GribAreaText turn their values into strings and hand them with a key to Text, where GribText
 * fills the placeholders; GribTimeText formats by a pattern and needs no table.
 */
#include "grib/grib_summary.h"

#include <QLocale>

#include <cmath>

namespace {

QString Text(const char* key, Language language, const QStringList& args = {})
{
    return GribText{QLatin1String(key), args}.In(language);
}

// Degrees with one decimal in the language's form and the hemisphere's letter.
QString Degrees(double value, const char* positive, const char* negative, Language language)
{
    const QLocale locale(language == Language::German ? QLocale::German : QLocale::English);
    // The letter carries the sign: -22.5 with "West" as negative gives "22.5° W", and 0 takes the
    // positive letter.
    return locale.toString(std::abs(value), 'f', 1) + QStringLiteral("° ") +
           Text(value < 0 ? negative : positive, language);
}

}  // namespace

QString GribTimeText(const QDateTime& time, Language language)
{
    const QString format = language == Language::German ? QStringLiteral("dd.MM.yyyy hh")
                                                        : QStringLiteral("yyyy-MM-dd hh");
    return time.toUTC().toString(format) + QStringLiteral(" UTC");
}

QString GribStepsText(const GribDataSet& data, Language language)
{
    const QString first = GribTimeText(data.baseTime, language);
    if (data.stepCount <= 1)
        return Text("OneStep", language, {first});
    // The base time is itself the first step, so the last lies stepCount - 1 intervals later: 48
    // steps of 3 hours end after 141 hours. The cast makes the whole product 64-bit.
    const QDateTime last =
        data.baseTime.addSecs(qint64(data.stepHours) * 3600 * (data.stepCount - 1));
    return Text(data.stepHours == 1 ? "StepsOfAnHour" : "Steps", language,
                {QString::number(data.stepCount), QString::number(data.stepHours), first,
                 GribTimeText(last, language)});
}

QString GribAreaText(const GribArea& area, Language language)
{
    return Text("AreaSpan", language,
                {Degrees(area.south, "North", "South", language),
                 Degrees(area.north, "North", "South", language),
                 Degrees(area.west, "East", "West", language),
                 Degrees(area.east, "East", "West", language)});
}
