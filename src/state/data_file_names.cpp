/*
 * Translates between an edition's settings and the names of its data files, and ranks and dates
 * the files found. ForecastExtension holds the naming rule; the functions that list or decode
 * forecast names call it with altered copies of the settings, so a change there reaches them too.
 * The loader asks for an extension, passes it to DataFilesNewestFirst and takes time and heading
 * text from the stem of the file it read.
 */
#include "state/data_file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString RegionLetterOf(const Settings& settings)
{
    // An empty letter counts as "n"; of a longer text only the first character reaches the name.
    return settings.RegionLetter.isEmpty() ? QStringLiteral("n") : settings.RegionLetter.left(1);
}

// NAVIRO, SUPPLA and EXPLORA files carry the last two characters of the customer's login.
QString LoginSuffix(const Settings& settings)
{
    return settings.LoginName.right(2);
}

QString TwoDigitPackage(int packageNumber)
{
    // Pads but never cuts: 7 gives "07", while 123 stays "123".
    return QStringLiteral("%1").arg(packageNumber, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ObservationExtension(Edition edition, const Settings& settings)
{
    switch (edition) {
        case Edition::LITORA:
            return QStringLiteral("aok");
        case Edition::EXPLORA: {
            const QString login = settings.LoginName;
            // The last character but one of the login decides: "xxs1" gives "aos", "xxm1" gives
            // "aon". A login shorter than two characters yields a null character, which matches
            // neither and ends at "aop".
            const QChar marker = login.size() >= 2 ? login.at(login.size() - 2) : QChar();
            if (marker == u's')
                return QStringLiteral("aos");
            if (marker == u'm')
                return QStringLiteral("aon");
            return QStringLiteral("aop");
        }
        default:
            return QStringLiteral("ao") + RegionLetterOf(settings);
    }
}

QString ForecastExtension(Edition edition, const Settings& settings, bool outlook)
{
    const QString eastWest = settings.EastWestPart.left(1);
    switch (edition) {
        case Edition::LITORA:
            if (outlook)
                return QStringLiteral("vha");
            return eastWest.isEmpty() ? QStringLiteral("vhk")
                                      : QStringLiteral("v") + eastWest + "k";
        case Edition::VELIRA:
        case Edition::ZONARIS:
            return (outlook ? QStringLiteral("z") : QStringLiteral("r")) +
                   TwoDigitPackage(settings.PackageNumber);
        case Edition::NAVIRO:
        case Edition::SUPPLA:
        case Edition::EXPLORA:
            // With a login ending in "12", the east part is "b12" as outlook and "e12" as
            // forecast; without a part they are "a12" and "f12".
            if (outlook) {
                const QString letter = eastWest == u"e"   ? QStringLiteral("b")
                                       : eastWest == u"w" ? QStringLiteral("c")
                                                          : QStringLiteral("a");
                return letter + LoginSuffix(settings);
            }
            return (eastWest.isEmpty() ? QStringLiteral("f") : eastWest) + LoginSuffix(settings);
        case Edition::MAREVA:
            break;
    }
    // MAREVA offers no outlook: its forecast name serves either way.
    return (eastWest.isEmpty() ? QStringLiteral("vh") : QStringLiteral("v") + eastWest) +
           RegionLetterOf(settings);
}

QStringList EditionForecastPatterns(Edition edition, const Settings& settings)
{
    if (edition == Edition::VELIRA || edition == Edition::ZONARIS)
        return {QStringLiteral("r[0-9][0-9]")};
    // Tries the six pairs of region and part on a copy, which keeps the login. Only MAREVA names
    // carry the region, so it yields six extensions; the others repeat in the "s" round, and
    // LITORA ends with vhk, vwk and vek.
    Settings each = settings;
    QStringList extensions;
    for (const char* region : {"n", "s"})
        for (const char* part : {"", "w", "e"}) {
            each.RegionLetter = QLatin1String(region);
            each.EastWestPart = QLatin1String(part);
            const QString extension = ForecastExtension(edition, each, false);
            if (!extensions.contains(extension))
                extensions << extension;
        }
    return extensions;
}

std::optional<ForecastFileArea> ForecastFileAreaOf(Edition edition, const Settings& settings,
                                                   const QString& extension)
{
    if (edition == Edition::VELIRA || edition == Edition::ZONARIS) {
        bool number = false;
        const int package = extension.mid(1).toInt(&number);
        // The size test stands first, so front() is not reached with an empty extension. "r07"
        // gives package 7; an outlook name such as "z07" is refused.
        if (extension.size() != 3 || extension.front() != u'r' || !number)
            return std::nullopt;
        return ForecastFileArea{QString(), QString(), package};
    }
    // Decodes by building each candidate name and comparing. Where the name has no region, the
    // match already falls in the "n" round, and the region is returned empty rather than as a
    // misleading "n".
    Settings each = settings;
    for (const char* region : {"n", "s"})
        for (const char* part : {"", "w", "e"}) {
            each.RegionLetter = QLatin1String(region);
            each.EastWestPart = QLatin1String(part);
            if (ForecastExtension(edition, each, false) == extension)
                return ForecastFileArea{edition == Edition::MAREVA ? each.RegionLetter : QString(),
                                        each.EastWestPart, 0};
        }
    return std::nullopt;
}

GeoExtent WidenedExtent(const GeoExtent& points)
{
    // Latitudes 50 to 60 give a margin of 1.5 and thus 48.5 to 61.5; a single point has no span
    // and stays unwidened.
    const double latMargin = (points.latMax - points.latMin) * 0.15;
    const double lonMargin = (points.lonMax - points.lonMin) * 0.15;
    return {points.latMin - latMargin, points.latMax + latMargin, points.lonMin - lonMargin,
            points.lonMax + lonMargin};
}

QString RegionOfExtent(const GeoExtent& extent, int packageNumber)
{
    // The southern edge decides, and exactly 44.0 still counts as "n".
    return extent.latMin >= 44.0 && packageNumber <= 50 ? QStringLiteral("n") : QStringLiteral("s");
}

QString ForeignForecastExtension(Edition edition, const Settings& settings, const GeoExtent& points)
{
    Settings whole = settings;
    whole.EastWestPart.clear();
    // The points are widened here, so callers must pass them unwidened or the margin applies
    // twice. It can change the region: latitudes 45 to 55 widen to 43.5 at the south and give "s".
    whole.RegionLetter = RegionOfExtent(WidenedExtent(points), settings.PackageNumber);
    return ForecastExtension(edition, whole, false);
}

QStringList DataFilesNewestFirst(const QString& directory, const QString& extension)
{
    return DataFilesNewestFirst(directory, QStringList{extension});
}

QStringList DataFilesNewestFirst(const QString& directory, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("????????.") + extension;
    const QStringList names =
        QDir(directory).entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name);
    std::vector<std::pair<qint64, QString>> files;
    for (const QString& name : names) {
        // Cuts the dot and an extension of three characters.
        QString stem = name.left(name.size() - 4);
        // "03122406" is compared as 103122406 and so ranks above "99123118".
        if (name.startsWith(u'0'))
            stem.prepend(u'1');
        bool numeric = false;
        const qint64 value = stem.toLongLong(&numeric);
        // The wildcards accept any eight characters, so letters must be dropped here; "-1234567"
        // would parse as a number, hence the test for negatives.
        if (!numeric || value < 0)
            continue;  // not a data file name
        files.emplace_back(value, name);
    }
    // Equal stems (names differing in case only) keep the order of the listing.
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList newestFirst;
    for (const auto& file : files)
        newestFirst << file.second;
    return newestFirst;
}

std::optional<QString> FindNewestDataFile(const QString& directory, const QString& extension)
{
    const QStringList files = DataFilesNewestFirst(directory, extension);
    if (files.isEmpty())
        return std::nullopt;
    return files.front();
}

QDateTime DataFileTime(const QString& fileName)
{
    const QString stem = QFileInfo(fileName).fileName().left(8);
    // Short stems fail at once, and each character must be a digit. "03122406" becomes 24 December
    // 2003, 06:00 UTC; month 13 passes this test but gives an invalid date.
    bool ok = stem.size() == 8;
    for (QChar c : stem)
        ok = ok && c.isDigit();
    if (!ok)
        return {};
    const QDate date(2000 + stem.mid(0, 2).toInt(), stem.mid(2, 2).toInt(), stem.mid(4, 2).toInt());
    return QDateTime(date, QTime(stem.mid(6, 2).toInt(), 0), Qt::UTC);
}

QString DataFileTimeText(const QString& fileName)
{
    const QString stem = QFileInfo(fileName).fileName().left(8);
    // Moves characters by position without checking them, so a stem that DataFileTime rejects
    // still yields a text.
    return stem.mid(4, 2) + u'/' + stem.mid(2, 2) + u'/' + stem.mid(0, 2) + u' ' + stem.mid(6, 2);
}
