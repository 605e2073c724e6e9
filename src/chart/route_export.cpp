/*
 * Exports a route and the weather along it as a CSV file. ExportRouteCsv builds all the bytes in
 * memory, a header and one line per waypoint, and WriteRouteCsv stores them under a file name
 * derived from the route name and returns a message for the user. Each value is quoted, so a
 * decimal comma does not split a field, and an unknown value becomes an empty field to keep the
 * columns in place.
 */
#include "chart/route_export.h"

#include "data/text_helpers.h"
#include "data/units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Counted in QString characters before the conversion to UTF-8, so a field can take more bytes
// than this.
constexpr int kMaxFieldLength = 1022;

// Sixteen columns, whose order must match the order in which ExportRouteCsv appends its fields.
const char* const kHeader =
    "\"lat\",\"lon\",\"ETA waypoint\",\"speed[kt]\",\"distance[nm]\",\"course\",\"wind dir\","
    "\"wind spd[kt]\",\"waves dir\",\"waves hght[m]\",\"swell dir\",\"swell hght[m]\","
    "\"current dir\",\"current[kt]\",\"air temp.[°C]\",\"water temp.[°C]\"\r\n";

// A position with up to two decimals and no digits that say nothing: 54.5, 7, .25. Zero is
// written as 0, so that a position is never an empty field.
QString PositionField(double value, QChar separator)
{
    // Two decimals guarantee a point, which stops the removal of zeros: 10.00 becomes "10." and
    // then "10", never "1".
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    // Small negative values end up here: -0.001 is printed as -0.00, shortened to "-0" and written
    // as 0.
    if (text.isEmpty() || text == QStringLiteral("-0") || text == QStringLiteral("-"))
        text = QStringLiteral("0");
    // The separator comes last because the steps above look for a point.
    return text.replace(u'.', separator);
}

QString Rounded(double value)
{
    return QString::number(RoundHalfEven(value));
}

// A number already written with a point, in the separator of the file.
QString WithSeparator(QString text, QChar separator)
{
    return text.replace(u'.', separator);
}

// A comma follows every field, the last one included.
QByteArray Line(const QStringList& fields)
{
    QByteArray line;
    for (const QString& field : fields)
        line += '"' + field.left(kMaxFieldLength).toUtf8() + "\",";
    return line + "\r\n";
}

}  // namespace

QChar DecimalSeparatorOf(Language language)
{
    return language == Language::German ? u',' : u'.';
}

QByteArray ExportRouteCsv(const CurrentRoute& route, int lastIndex, const RouteWeather& weather,
                          QChar separator)
{
    QByteArray csv(kHeader);
    // For a route without points this is -1, the loop does not run and the header alone is
    // returned.
    const int last = std::min({lastIndex, kMaxRouteWaypoints - 1, route.PointCount - 1});
    for (int k = 0; k <= last; ++k) {
        const TStrecke& r = weather.legs[k];
        QStringList fields{PositionField(route.RouteLat[k], separator),
                           PositionField(route.RouteLon[k], separator)};
        if (r.Eta.isEmpty()) {
            // Nothing but the position is known of a waypoint the forecast does not reach.
            while (fields.size() < 16)
                fields << QString();
            csv += Line(fields);
            continue;
        }
        // Picks between the text and an empty field. The text is formatted in either case, so for
        // a missing value it is simply discarded.
        const auto when = [](bool written, const QString& text) {
            return written ? text : QString();
        };
        // Negative marks a missing value, so a course of 0 is written. Distance differs: 0 is left
        // empty too. The current is divided by ten, so 15 reads 1.5, or 1,5 with a comma.
        fields << r.Eta.left(12) << when(r.Speed >= 0, Rounded(r.Speed))
               << when(r.Distance > 0, Rounded(r.Distance))
               << when(r.Course >= 0, Rounded(r.Course)) << when(r.WindDir >= 0, Rounded(r.WindDir))
               << when(r.WindSpeed >= 0, Rounded(r.WindSpeed))
               << when(r.WindSeaDir >= 0, Rounded(r.WindSeaDir))
               << when(r.WindSeaHeight >= 0,
                       WithSeparator(WaveHeightText(r.WindSeaHeight), separator))
               << when(r.SwellDir >= 0, Rounded(r.SwellDir))
               << when(r.SwellHeight >= 0, WithSeparator(WaveHeightText(r.SwellHeight), separator))
               << when(r.CurrentDir >= 0, Rounded(r.CurrentDir))
               << when(r.CurrentSpeed >= 0,
                       WithSeparator(FormatFixed(r.CurrentSpeed / 10.0, 3, 1), separator))
               // Air below freezing is a real value; only a missing reading stays empty.
               << when(r.AirTemp > kMissingReal, Rounded(r.AirTemp))
               << when(r.SeaTemp >= 0, Rounded(r.SeaTemp));
        csv += Line(fields);
    }
    return csv;
}

// Reduces the route name to a single path component: separators, control characters, neighbouring
// dots and a leading dot become underscores, while a lone dot inside stays. "a..b" gives "a__b",
// "a.b" is kept.
QString RouteFileName(const QString& routeName)
{
    QString name = routeName;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Neighbours are read from routeName, not from the copy being changed. In "a..b" the first
        // dot is already an underscore when the second is tested, which would then look single and
        // survive.
        const bool dotPair = c == u'.' && ((i > 0 && routeName[i - 1] == u'.') ||
                                           (i + 1 < name.size() && routeName[i + 1] == u'.'));
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || dotPair)
            name[i] = u'_';
    }
    for (qsizetype i = 0; i < name.size() && name[i] == u'.'; ++i)
        name[i] = u'_';
    return name.isEmpty() ? QStringLiteral("_") : name;
}

// Built on the first call and kept, so the returned reference stays valid. WriteRouteCsv looks the
// texts up by these keys.
const TextTable& RouteExportTexts()
{
    static const TextTable texts{
        {"Str39", "Waypoints saved: ", "Wegpunkte gesichert unter:"},
        {"CsvNotWritten",
         "Waypoints could not be saved: ", "Wegpunkte konnten nicht gesichert werden: "},
    };
    return texts;
}

// Replaces an existing file of that name. Failure is reported through written and the message,
// which names the path in both cases.
RouteCsvFile WriteRouteCsv(const QString& dataDir, const QString& routeName,
                           const QByteArray& bytes, Language language)
{
    RouteCsvFile result;
    result.path = QDir(dataDir).absoluteFilePath(RouteFileName(routeName) + QStringLiteral(".csv"));
    QFile file(result.path);
    // A link planted under the name would carry the bytes out of the data directory.
    result.written = !QFileInfo(result.path).isSymLink() &&
                     file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                     file.write(bytes) == bytes.size() && file.flush();
    file.close();
    result.message =
        RouteExportTexts().Text(
            result.written ? QStringLiteral("Str39") : QStringLiteral("CsvNotWritten"), language) +
        result.path;
    return result;
}
