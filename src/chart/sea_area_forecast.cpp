/*
 * Turns the sea-area forecast text into per-area texts and shows them on the chart.
 * ReadSeaAreaForecast empties the texts and passes the decoded file to ParseSeaAreaForecast, which
 * appends line by line, so parsing without that emptying adds to what is already there. The chart
 * side then works on the same TRegion4: SeaAreaAt finds the area under a pixel and SeaAreaHintText
 * builds its hint from the stored texts and ValidFrom. The menu functions choose the map section,
 * the boundary lines and the forecast period.
 */
#include "chart/sea_area_forecast.h"

#include "data/regular_file.h"

#include "data/text_codec.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdlib>

namespace {

// The forecast is a page of text; anything larger is not read.
constexpr qint64 kMaxForecastBytes = 1024 * 1024;

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

bool IsAreaText(ForecastLineKind kind)
{
    return kind == ForecastLineKind::Area || kind == ForecastLineKind::Continuation;
}

// The caller must pass the line already in lower case. The lowest index wins, not the name that
// stands first in the line, so the order of AreaName matters when one name is part of another.
int AreaNamedIn(const TRegion4& areas, const QString& lowerLine)
{
    for (int i = 0; i < kSeaAreaCount; ++i) {
        // Every string contains the empty string, so an unnamed area would otherwise match each
        // line.
        if (!areas.AreaName[i].isEmpty() && lowerLine.contains(areas.AreaName[i].toLower()))
            return i;
    }
    return -1;
}

void Append(QString& text, const QString& line)
{
    if (line.isEmpty())
        return;
    if (!text.isEmpty())
        text += u' ';
    text += line;
}

struct Ellipse {
    QPoint centre;
    int rx = 0;
    int ry = 0;
};

// The box of an area is stored in hundredths of a degree: its corner (Left, Top) and its
// centre (Right, Bottom).
Ellipse EllipseOf(const TRegion4& areas, int area, const MapProjection& projection)
{
    const QPoint corner(projection.LonToX(areas.Left[area] / 100),
                        projection.LatToY(areas.Top[area] / 100));
    const QPoint centre(projection.LonToX(areas.Right[area] / 100),
                        projection.LatToY(areas.Bottom[area] / 100));
    // The corner may lie on either side of the centre in pixels, hence the absolute values.
    return {centre, std::abs(centre.x() - corner.x()), std::abs(centre.y() - corner.y())};
}

}  // namespace

// Off shares the second result with the North Sea entries.
GeoArea SeaAreaChartArea(SeaAreaMenu entry)
{
    if (entry == SeaAreaMenu::BalticMidnight || entry == SeaAreaMenu::BalticNoon)
        return {62.0, 53.0, 7.0, 23.56};
    return {62.0, 48.0, -6.0, 11.0};
}

SeaAreaLines SeaAreaLinesOf(SeaAreaMenu entry)
{
    switch (entry) {
        case SeaAreaMenu::NorthSeaMidnight:
        case SeaAreaMenu::NorthSeaNoon:
            return SeaAreaLines::NorthSea;
        case SeaAreaMenu::BalticMidnight:
        case SeaAreaMenu::BalticNoon:
            return SeaAreaLines::Baltic;
        case SeaAreaMenu::Off:
            break;
    }
    return SeaAreaLines::None;
}

bool UntilTomorrowNoon(SeaAreaMenu entry)
{
    return entry == SeaAreaMenu::NorthSeaNoon || entry == SeaAreaMenu::BalticNoon;
}

std::vector<ForecastLineKind> ParseSeaAreaForecast(TRegion4& areas, const QString& text)
{
    std::vector<ForecastLineKind> kinds;
    ForecastLineKind previous = ForecastLineKind::Other;
    int current = -1;
    // Once set, this stays set to the end of the text, so area texts after the outlook line all go
    // to TextB.
    bool outlook = false;
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the break that ends the last line
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const QString lower = line.toLower();
        ForecastLineKind kind = ForecastLineKind::Other;
        // Text without a colon belongs to an area only while the lines directly before it do;
        // after a heading or an unknown name it is dropped. An empty line within an area's text
        // counts as a continuation and adds nothing, so it does not end that text.
        if (!line.contains(u':')) {
            if (IsAreaText(previous) && current >= 0) {
                kind = ForecastLineKind::Continuation;
                Append(outlook ? areas.TextB[current] : areas.TextA[current], line);
            }
        } else if (lower.contains(u"utc")) {
            // The tests run in order and the first match wins: a line with both "utc" and
            // "outlook" is a date line and does not switch to TextB. With fewer than five words,
            // value(4) is empty, the date is invalid and ValidFrom keeps its value.
            kind = ForecastLineKind::Date;
            const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
            const QDate date = QDate::fromString(words.value(4), kDateFormat);
            if (date.isValid())
                areas.ValidFrom = QDateTime(date, QTime(0, 0), Qt::UTC);
        } else if (lower.contains(u"areas") || lower.contains(u"situation") ||
                   lower.contains(u"forecasts")) {
            kind = ForecastLineKind::Heading;
        } else if (lower.contains(u"outlook")) {
            kind = ForecastLineKind::Outlook;
            outlook = true;
        } else {
            // The area line only selects where the following lines go; its own text is not stored.
            // An unknown name sets current to -1.
            current = AreaNamedIn(areas, lower);
            kind = current >= 0 ? ForecastLineKind::Area : ForecastLineKind::Other;
        }
        kinds.push_back(kind);
        previous = kind;
    }
    return kinds;
}

// Only the texts are emptied; ValidFrom stays until a date line replaces it. True means that the
// file was read, even if no line in it was recognised.
bool ReadSeaAreaForecast(TRegion4& areas, const QString& dataDir)
{
    for (int i = 0; i < kSeaAreaCount; ++i) {
        areas.TextA[i].clear();
        areas.TextB[i].clear();
    }
    QFile file(QDir(dataDir).filePath(QStringLiteral("lagee.xxn")));
    if (!OpenRegularFile(file) || file.size() > kMaxForecastBytes)
        return false;
    ParseSeaAreaForecast(areas, DecodeTextBytes(file.read(kMaxForecastBytes)));
    return true;
}

QRect SeaAreaEllipse(const TRegion4& areas, int area, const MapProjection& projection)
{
    const Ellipse e = EllipseOf(areas, area, projection);
    // QRect includes both corner points: centre (100, 50) with radii 20 and 10 gives (80, 40) to
    // (120, 60), which is 41 by 21 pixels.
    return QRect(e.centre - QPoint(e.rx, e.ry), e.centre + QPoint(e.rx, e.ry));
}

int SeaAreaAt(const TRegion4& areas, const MapProjection& projection, QPoint pixel)
{
    for (int i = 0; i < kSeaAreaCount; ++i) {
        const Ellipse e = EllipseOf(areas, i, projection);
        // A radius can round to zero pixels on a small chart, and the divisions below need both to
        // be nonzero.
        if (e.rx == 0 || e.ry == 0)
            continue;
        const double dx = double(pixel.x() - e.centre.x()) / e.rx;
        const double dy = double(pixel.y() - e.centre.y()) / e.ry;
        // The offsets are in units of the radii, so the ellipse becomes a unit circle with its
        // edge included. With centre (100, 50) and radii 20 and 10, pixel (110, 55) gives 0.25 +
        // 0.25 and is inside; (118, 58) gives 0.81 + 0.64 and is outside.
        if (dx * dx + dy * dy <= 1.0)
            return i;
    }
    return -1;
}

// The area indexes the arrays directly, so the -1 of SeaAreaAt must be sorted out before the call.
// With an issue date on the 5th, the noon hint runs to the 6th at 12 and the other to the 5th at
// 00.
QString SeaAreaHintText(const TRegion4& areas, int area, bool untilTomorrowNoon)
{
    const QDate from = areas.ValidFrom.date();
    const QString until = untilTomorrowNoon
                              ? from.addDays(1).toString(kDateFormat) + QStringLiteral(" 12")
                              : from.toString(kDateFormat) + QStringLiteral(" 00");
    QStringList lines{areas.AreaName[area].toUpper() + QStringLiteral(": til ") + until};
    const QString& forecast = untilTomorrowNoon ? areas.TextB[area] : areas.TextA[area];
    for (const QString& part : forecast.split(u',')) {
        // Drops empty and one-character parts, so an area without a forecast shows only its title
        // line.
        if (part.trimmed().size() >= 2)
            lines << part.trimmed();
    }
    return lines.join(u'\n');
}
