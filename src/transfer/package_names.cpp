#include "transfer/package_names.h"

#include "transfer/download_texts.h"

namespace {

// The editions whose whole and forecast packages are made for one customer and named after
// the customer's login.
bool IsCustomerEdition(Edition edition)
{
    return edition == Edition::NAVIRO || edition == Edition::SUPPLA || edition == Edition::EXPLORA;
}

// The package names are the keys STR9 to STR15, the tag plus 8. The number is the
// PackageNumber, which in VELIRA and ZONARIS may be a region number: its key then names
// whatever text the window has under it, or nothing.
QString PackageNameText(int packageNumber, Language language)
{
    return DataAccessTexts().Text(QStringLiteral("STR%1").arg(packageNumber + 8), language);
}

QString Letter(const DownloadSelection& s)
{
    if (s.edition == Edition::LITORA)
        return QStringLiteral("K");
    return s.RegionLetter.isEmpty() ? QStringLiteral("N") : s.RegionLetter.toUpper();
}

}  // namespace
QString UpdateStem(Edition edition)
{
    switch (edition) {
        case Edition::MAREVA:
            return QStringLiteral("NVupdat");
        case Edition::NAVIRO:
            return QStringLiteral("NVFupdat");
        case Edition::SUPPLA:
            return QStringLiteral("NVMupdat");
        case Edition::LITORA:
            return QStringLiteral("NVKupdat");
        case Edition::VELIRA:
            return QStringLiteral("NVRupdat");
        case Edition::ZONARIS:
            return QStringLiteral("NVLupdat");
        case Edition::EXPLORA:
            return QStringLiteral("NVPupdat");
    }
    return {};
}

bool IsUpdateArchive(const QString& archiveName)
{
    // Names reach the server and the disk lower-cased but are built in mixed case: a name that
    // were no update in one spelling would be fetched without its signature.
    return archiveName.contains(QLatin1String("updat"), Qt::CaseInsensitive);
}

bool IsSatelliteFilmArchive(const QString& archiveName)
{
    return archiveName.compare(QLatin1String("NVSatFi.zip"), Qt::CaseInsensitive) == 0;
}

std::vector<int> PackagesOffered(Edition edition)
{
    switch (edition) {
        case Edition::LITORA:
            return {kTotalPackage, kActualData, kUpdate};
        case Edition::NAVIRO:
        case Edition::EXPLORA:
            return {kTotalPackage, kForecasts, kCharts, kUpdate};
        case Edition::VELIRA:
        case Edition::ZONARIS:
            return {kTotalPackage, kCharts, kUpdate};
        case Edition::MAREVA:
        case Edition::SUPPLA:
            break;
    }
    return {kTotalPackage, kMainPackage, kActualData, kForecasts, kCharts, kSatelliteFilm, kUpdate};
}

QString BuildPackageName(DownloadSelection& s, Language language)
{
    const QString letter = Letter(s);
    const int tag = s.checkedPackage;
    QString stem;
    switch (tag) {
        case kTotalPackage:
            stem = QStringLiteral("NVMain") + letter;
            break;
        case kMainPackage:
            stem = QStringLiteral("NVHaupt") + letter;
            break;
        case kActualData:
            stem = QStringLiteral("NVsmall") + letter;
            break;
        case kForecasts:
            stem = QStringLiteral("NVVhs") + letter;
            break;
        case kCharts:
            if (s.edition == Edition::VELIRA)
                stem = s.southernCharts ? QStringLiteral("NVAMap") : QStringLiteral("nvrmap");
            else if (s.edition == Edition::ZONARIS)
                stem = QStringLiteral("nvbmap");
            else
                stem = QStringLiteral("NVMap");
            break;
        case kSatelliteFilm:
            stem = QStringLiteral("NVSatFi");
            break;
        case kUpdate:
            stem = UpdateStem(s.edition);
            s.Paketname = PackageNameText(kUpdate, language);
            break;
        default:
            break;
    }

    if ((s.edition == Edition::MAREVA || s.edition == Edition::LITORA) && tag != kUpdate)
        s.Paketname = PackageNameText(s.PackageNumber, language) + u'/' + letter;

    if (IsCustomerEdition(s.edition)) {
        if (tag == kTotalPackage) {
            stem = s.LoginName;
            if (s.edition == Edition::SUPPLA)
                stem.prepend(QLatin1String("nvf"));
            s.Paketname = s.LoginName;
        } else if (tag == kForecasts) {
            stem = u'v' + s.LoginName.mid(1);
            s.Paketname = s.LoginName;
        }
    }

    if (IsRegionEdition(s.edition)) {
        if (tag == kTotalPackage) {
            stem = QStringLiteral("nvreg%1").arg(s.RegionNumber, 2, 10, QLatin1Char('0'));
            s.Paketname = s.RegionName;
        } else if (tag == kCharts) {
            s.Paketname = PackageNameText(s.PackageNumber, language);
        }
    } else {
        stem += s.EastWestPart;
    }
    return stem + QStringLiteral(".zip");
}

QString OperatorInfoFileName(Edition edition)
{
    return QString::fromLatin1(InfoOf(edition).title).toLower().left(5) + QStringLiteral(".asc");
}
