/*
 * Turns a place and a UTC day from the command line into a table of sun and moon times on standard
 * output. RunSunCommand checks the options one after the other and ends at the first bad one, so
 * the report is computed from values that parsed. The astronomy lies in ComputeSunMoonReport; the
 * helpers here read numbers and turn the report's fields into text. A missing event arrives as an
 * empty optional and leaves as the word "none".
 */
#include "astro/sun_moon_report.h"
#include "chart/sun_moon_texts.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "data/units.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Takes the rises and sets, which a day may lack; the full and new moons go through DateAndTime
// instead, as they can fall on another day and so need their date.
QString TimeOrNone(const std::optional<QDateTime>& moment)
{
    return moment ? ToNearestMinute(*moment).toString(QStringLiteral("hh:mm"))
                  : QStringLiteral("none");
}

QString DateAndTime(const QDateTime& moment)
{
    return ToNearestMinute(moment).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// "+45%" while waxing, "-45%" while waning.
QString PhasePercent(double fraction)
{
    // The sign is dropped for rounding and put back from the unrounded fraction, so -0.452 gives
    // "-45%" and a waning moon of -0.004 still shows as "-0%".
    const int percent = RoundHalfEven(std::abs(fraction) * 100.0);
    return (fraction < 0.0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(percent) +
           QStringLiteral("%");
}

// Reads a number from -limit to limit, both ends included; none when the text is empty or not a
// number. With a limit of 90, "90" passes and "90.5" does not.
std::optional<double> Degrees(const QString& text, double limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < -limit || value > limit)
        return std::nullopt;
    return value;
}

}  // namespace

// The sun and moon table for a place and a day, one "name: value" line per value, in UTC.
int RunSunCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("sun"),
        .usage = QStringLiteral("Usage: mareva-cli sun --lat LAT --lon LON --date YYYY-MM-DD "
                                "[--time HH:MM]\n"),
        .about = QStringLiteral(
            "Prints sunrise, sunset, civil twilight, the length of daylight, moonrise, moonset,\n"
            "the moon's phase (lit part in per cent, negative while waning) and the full and new\n"
            "moons of the lunation and the next ones, all in UTC. A rise or set the day does\n"
            "not have (polar day or night, a day without moonrise) is \"none\".\n"
            "Latitude north and longitude east positive, in decimal degrees. The time (default\n"
            "12:00) is that of the moon's phase and of the lunation.\n"),
        .options = {{QStringLiteral("lat"), QStringLiteral("LAT"), QStringLiteral("latitude")},
                    {QStringLiteral("lon"), QStringLiteral("LON"), QStringLiteral("longitude")},
                    {QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"),
                     QStringLiteral("the day, UTC")},
                    {QStringLiteral("time"), QStringLiteral("HH:MM"),
                     QStringLiteral("the time of day, UTC (default 12:00)")}},
    });
    // When Parse returns false the command ends here with the status the command line holds.
    if (!line.Parse(args))
        return line.ExitStatus();
    const std::optional<double> latitude = Degrees(line.Value(QStringLiteral("lat")), 90.0);
    if (!latitude)
        return line.Refuse(QStringLiteral("--lat needs a latitude from -90 to 90"));
    const std::optional<double> longitude = Degrees(line.Value(QStringLiteral("lon")), 180.0);
    if (!longitude)
        return line.Refuse(QStringLiteral("--lon needs a longitude from -180 to 180"));
    const QDate date =
        QDate::fromString(line.Value(QStringLiteral("date")), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return line.Refuse(QStringLiteral("--date needs a date YYYY-MM-DD"));
    // Without --time the default text "12:00" goes through the same parsing as a typed time.
    const QTime time = QTime::fromString(
        line.Value(QStringLiteral("time"), QStringLiteral("12:00")), QStringLiteral("hh:mm"));
    if (!time.isValid())
        return line.Refuse(QStringLiteral("--time needs a time HH:MM"));

    // One UTC moment carries both inputs: its date is the day of the rises and sets, its time that
    // of the phase and the lunation.
    const SunMoonReport report =
        ComputeSunMoonReport(*latitude, *longitude, QDateTime(date, time, Qt::UTC));
    // Two templates are filled separately and then joined: each arg call binds to its own literal
    // before the +, so the numbering starts again at %1 in the second. The order of the values
    // must follow the order of the labels.
    const QString out =
        QStringLiteral(
            "sunrise: %1\nsunset: %2\ntwilight begin: %3\ntwilight end: %4\n"
            "daylight: %5\nmoonrise: %6\nmoonset: %7\nmoon phase: %8\n")
            .arg(TimeOrNone(report.sun.rise), TimeOrNone(report.sun.set),
                 TimeOrNone(report.twilight.rise), TimeOrNone(report.twilight.set),
                 DurationText(report.daylightMinutes), TimeOrNone(report.moon.rise),
                 TimeOrNone(report.moon.set), PhasePercent(report.moonPhase)) +
        QStringLiteral("full moon: %1\nnew moon: %2\nnext full moon: %3\nnext new moon: %4\n")
            .arg(DateAndTime(report.fullMoon), DateAndTime(report.newMoon),
                 DateAndTime(report.nextFullMoon), DateAndTime(report.nextNewMoon));
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
