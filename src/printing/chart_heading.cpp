/*
 * Composes the one-line heading of a printed chart. PrintHeading joins the service's name, the
 * edition's label, the times and, if there is one, the element text; fixed words come from
 * HeadingTexts in the chosen language and the shown time from PrintedTime.
 */
#include "printing/chart_heading.h"

namespace {

const TextTable& HeadingTexts()
{
    static const TextTable table{
        {"Str29", "KLD marine weather information system", "KLD Marevadienst"},
        {"STR13", "Forecast of:", "Vorhersagen vom:"},
        {"STR14", "Present-day observations:", "Aktuelle Meldungen vom:"},
        {"STR15", "For:", QString::fromUtf8("für:")},
    };
    return table;
}

// The labels bring their own blanks and colon, as PrintHeading joins them without any.
QString EditionLabel(Edition edition)
{
    switch (edition) {
        case Edition::LITORA:
            return QStringLiteral(" LITORA: ");
        case Edition::NAVIRO:
            return QStringLiteral(" NAVIRO: ");
        case Edition::VELIRA:
            return QStringLiteral(" VELIRA: ");
        default:
            return QStringLiteral(" MAREVA: ");
    }
}

}  // namespace

QString PrintedTime(const QDateTime& time, Language language, int hourGap)
{
    // Day names of our own rather than the locale's, whose abbreviations differ between
    // versions of the locale data ("Fr" or "Fr.").
    static const char* const english[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const german[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const QDateTime utc = time.toUTC();
    // An invalid date has weekday 0, which would index before the start of the name arrays.
    if (!utc.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7, the arrays from 0.
    const int day = utc.date().dayOfWeek() - 1;
    const char* name = language == Language::German ? german[day] : english[day];
    return QLatin1String(name) + u' ' + utc.toString(QStringLiteral("dd/MM/yyyy")) +
           QString(hourGap, u' ') + utc.toString(QStringLiteral("hh"));
}

QString PrintHeading(const ChartHeadingInput& input)
{
    const auto text = [&](const char* key) {
        return HeadingTexts().Text(QLatin1String(key), input.language);
    };
    const QString shown = PrintedTime(input.shownTime, input.language) + QStringLiteral(" UTC");
    // A forecast names its base time and, after "STR15", the time shown; observations name only
    // the latter.
    QString times;
    if (input.forecast)
        times = text("STR13") + u' ' + input.forecastTimeText.left(11) + u' ' + text("STR15") +
                u' ' + shown;
    else
        times = u' ' + text("STR14") + u' ' + shown + u' ';
    QString heading = text("Str29") + EditionLabel(input.edition) + times;
    if (!input.elementText.isEmpty())
        heading += QStringLiteral(" (") + input.elementText + u')';
    return heading;
}
