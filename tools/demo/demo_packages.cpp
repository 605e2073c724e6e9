/*
 * Plans and writes the zip archives that a demo server hands out, one per archive name. Planning
 * walks through the editions, turns each selection into an archive name and merges what its askers
 * read under that name, so selections that lead to the same name share one archive. Writing then
 * encodes the planned products, reusing the bytes of equal ones within a call, picks the matching
 * pictures and zips them with the information texts. A plan holds only product descriptions,
 * picture keywords and file names; the picture bytes must be made beforehand and handed to the
 * writer with it.
 */
#include "demo_packages.h"

#include "demo_writer.h"
#include "state/data_file_names.h"
#include "transfer/package_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

// The order matters where editions share an archive: AddProduct keeps the product of the edition
// that comes first here, while the text of a shared update names the one that comes last.
constexpr Edition kEditions[] = {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA,
                                 Edition::LITORA, Edition::VELIRA, Edition::ZONARIS,
                                 Edition::EXPLORA};

// What a package button's archive carries, after the content texts of the buttons: the whole
// package everything but the satellite film (its latest picture only), the main package the
// data, actual data the observations, forecasts the forecasts and outlooks, and the charts and
// the film their pictures.
struct Content {
    // ContentOf fills these flags by position, so their order is part of its table: {true, true,
    // false, false, false} means observations and forecasts. Swapping two flags changes what the
    // packages hold without a compile error.
    bool observations = false;
    bool forecasts = false;
    bool charts = false;
    bool latestSatellite = false;
    bool film = false;
};

Content ContentOf(int tag)
{
    switch (tag) {
        case kTotalPackage:
            return {true, true, true, true, false};
        case kMainPackage:
            return {true, true, false, false, false};
        case kActualData:
            return {true, false, false, false, false};
        case kForecasts:
            return {false, true, false, false, false};
        case kCharts:
            return {false, false, true, false, false};
        case kSatelliteFilm:
            return {false, false, false, false, true};
        default:
            // Any other tag adds no data and no pictures. Unless its name is an update archive,
            // the package still gets the edition's information file.
            return {};
    }
}

bool IsFilmPicture(const QString& name)
{
    // The dated film frames have exactly eight digits before the extension. Counting akt.jpg as
    // film as well keeps it out of a package that asks for the charts alone.
    static const QRegularExpression film(QStringLiteral("^\\d{8}\\.jpg$"));
    return film.match(name).hasMatch() || name == u"akt.jpg";
}

// The bytes of a product do not depend on its name: the regions of VELIRA and ZONARIS that
// share an area share their files under their own names.
QString ProductKey(const DemoProduct& p)
{
    // Kind 1 over 50 to 60 N and 0 to 10 E, spaced 0.5 by 1 with two earlier files, gives
    // "1|50,60,0,10|0.5,1|2". The separators keep neighbouring numbers from running together.
    return QStringLiteral("%1|%2,%3,%4,%5|%6,%7|%8")
        .arg(int(p.kind))
        .arg(p.area.south)
        .arg(p.area.north)
        .arg(p.area.west)
        .arg(p.area.east)
        .arg(p.latSpacing)
        .arg(p.lonSpacing)
        .arg(p.earlierFiles);
}

void AddProduct(DemoPackage& package, const DemoProduct& product)
{
    // Within a package the extension identifies a product: member names are made of a time and the
    // extension, so a second product with the same one would put two members of one name into the
    // zip. The first stays, even if the later one differs in area or kind.
    for (const DemoProduct& held : package.products)
        if (held.extension == product.extension)
            return;
    package.products.push_back(product);
}

void AddUnique(QStringList& list, const QString& item)
{
    if (!list.contains(item))
        list.append(item);
}

// The demo product the edition writes under an extension, of the wanted kind.
const DemoProduct* FindProduct(const std::vector<DemoProduct>& products, const QString& extension,
                               DemoProductKind kind)
{
    // Both tests are needed: where the forecast and outlook extensions are the same, the kind
    // keeps a search for the outlook from returning the forecast. The callers take the null result
    // to mean that there is nothing to add.
    for (const DemoProduct& product : products)
        if (product.extension == extension && product.kind == kind)
            return &product;
    return nullptr;
}

}  // namespace

QString DemoLoginName()
{
    return QStringLiteral("demo") + QString::fromLatin1(kDemoLoginSuffix);
}

std::vector<DownloadSelection> DemoPackageSelections(Edition edition, const QString& loginName)
{
    std::vector<DownloadSelection> selections;
    // The single 0 gives an edition without regions its one turn of the region loop. With five
    // packages on offer it gets 2 areas x 3 parts x 5 = 30 selections.
    std::vector<int> regions{0};
    if (IsRegionEdition(edition))
        regions = RegionNumbersOf(edition);
    for (const char* letter : {"n", "s"})
        for (const char* part : {"", "w", "e"})
            for (int tag : PackagesOffered(edition))
                for (int region : regions)
                    for (bool southernCharts : {false, true}) {
                        // Only the charts button of VELIRA is tried with both values of
                        // southernCharts; for everything else the second turn is dropped.
                        if (southernCharts && (edition != Edition::VELIRA || tag != kCharts))
                            continue;
                        DownloadSelection s;
                        s.edition = edition;
                        s.RegionLetter = QString::fromLatin1(letter);
                        s.EastWestPart = QString::fromLatin1(part);
                        s.RegionNumber = region;
                        s.LoginName = loginName;
                        s.southernCharts = southernCharts;
                        // Clicking the button applies the edition's rules (MAREVA splits
                        // only its forecasts).
                        ChoosePackage(s, tag, Language::English);
                        selections.push_back(s);
                    }
    return selections;
}

Settings ReadingSettings(const DownloadSelection& selection)
{
    Settings settings;
    settings.RegionLetter = selection.RegionLetter;
    settings.EastWestPart = selection.EastWestPart;
    settings.LoginName = selection.LoginName;
    // For a region edition this field carries the region instead of the button's package, and the
    // product and extension lookups of PlanDemoPackages work from it.
    settings.PackageNumber =
        IsRegionEdition(selection.edition) ? selection.RegionNumber : selection.PackageNumber;
    return settings;
}

std::vector<DemoPackage> PlanDemoPackages(const QString& loginName)
{
    std::map<QString, DemoPackage> byName;
    for (Edition edition : kEditions) {
        for (DownloadSelection selection : DemoPackageSelections(edition, loginName)) {
            const QString name = BuildPackageName(selection, Language::English);
            // The first selection with this name creates an empty package and later ones add to
            // the same one; nothing is taken out again.
            DemoPackage& package = byName[name];
            package.archiveName = name;
            if (IsUpdateArchive(name)) {
                package.update = true;
                package.updateEdition = EditionName(edition);
                continue;
            }
            AddUnique(package.infoFiles, OperatorInfoFileName(edition));

            const Content content = ContentOf(selection.checkedPackage);
            const Settings settings = ReadingSettings(selection);
            const std::vector<DemoProduct> products = DemoProductsFor(edition, settings);
            if (content.observations) {
                if (const DemoProduct* p =
                        FindProduct(products, ObservationExtension(edition, settings),
                                    DemoProductKind::Observation))
                    AddProduct(package, *p);
            }
            if (content.forecasts) {
                if (const DemoProduct* p =
                        FindProduct(products, ForecastExtension(edition, settings, false),
                                    DemoProductKind::Forecast))
                    AddProduct(package, *p);
                // MAREVA has no outlook; its outlook name is the forecast's.
                if (const DemoProduct* p =
                        FindProduct(products, ForecastExtension(edition, settings, true),
                                    DemoProductKind::Outlook))
                    AddProduct(package, *p);
            }
            if (content.charts)
                AddUnique(package.pictures, QStringLiteral("charts"));
            if (content.latestSatellite)
                AddUnique(package.pictures, QStringLiteral("akt.jpg"));
            if (content.film)
                AddUnique(package.pictures, QStringLiteral("film"));
        }
    }
    // The map yields the packages sorted by name. They can be moved out because the map ends with
    // this function, and the name is not lost since archiveName repeats the key.
    std::vector<DemoPackage> packages;
    for (auto& [name, package] : byName)
        packages.push_back(std::move(package));
    return packages;
}

std::vector<WrittenPackage> WriteDemoPackages(const std::vector<DemoPackage>& packages,
                                              const QString& directory, const Situation& situation,
                                              const SeaMask& mask,
                                              const std::vector<DemoPicture>& pictures,
                                              QString* failed)
{
    std::vector<WrittenPackage> written;
    if (!QDir().mkpath(directory)) {
        // The directory alone in `failed` means that no archive was tried. On success `failed` is
        // left untouched, so the caller should clear it beforehand.
        if (failed != nullptr)
            *failed = directory;
        return written;
    }
    // Products shared by many packages (the same forecast in every package of its area) are
    // encoded once.
    std::map<QString, std::vector<QByteArray>> encoded;
    auto membersOf = [&](const DemoProduct& product) {
        const QString key = ProductKey(product);
        auto found = encoded.find(key);
        if (found == encoded.end()) {
            std::vector<QByteArray> files;
            // Index 0 is the file of the base time and each further one lies a step earlier, so
            // there is one file more than earlierFiles: with 2 and a step of 6 hours they are for
            // 0, -6 and -12 hours. The second loop must count the same way, as it pairs bytes and
            // times by index.
            for (int i = 0; i <= product.earlierFiles; ++i)
                files.push_back(
                    EncodeDemoProduct(product, situation, mask, -double(i) * product.stepHours));
            found = encoded.emplace(key, std::move(files)).first;
        }
        std::vector<ZipMember> members;
        for (int i = 0; i <= product.earlierFiles; ++i) {
            ZipMember member;
            member.name =
                DemoFileName(situation.TimeAt(-double(i) * product.stepHours), product.extension);
            member.bytes = found->second[size_t(i)];
            members.push_back(std::move(member));
        }
        return members;
    };

    const QByteArray stamp =
        situation.TimeAt(0).toString(QStringLiteral("dd.MM.yyyy HH:mm")).toUtf8();
    for (const DemoPackage& package : packages) {
        std::vector<ZipMember> members;
        if (package.update) {
            ZipMember text;
            text.name = QStringLiteral("update.txt");
            text.bytes = "Demo update for " + package.updateEdition.toUtf8() + ", made " + stamp +
                         " UTC.\r\n";
            members.push_back(text);
        } else {
            for (const DemoProduct& product : package.products) {
                const std::vector<ZipMember> files = membersOf(product);
                members.insert(members.end(), files.begin(), files.end());
            }
            for (const DemoPicture& picture : pictures) {
                const bool film = IsFilmPicture(picture.fileName);
                // The total package lists "charts" and "akt.jpg": it takes every picture that is
                // not film and, by the last test, akt.jpg under its own name, but no dated frame.
                // The film package takes the dated frames and akt.jpg.
                const bool wanted = (film && package.pictures.contains(u"film")) ||
                                    (!film && package.pictures.contains(u"charts")) ||
                                    package.pictures.contains(picture.fileName);
                if (!wanted)
                    continue;
                ZipMember member;
                member.name = picture.fileName;
                member.bytes = picture.bytes;
                members.push_back(member);
            }
            for (const QString& info : package.infoFiles) {
                ZipMember text;
                text.name = info;
                text.bytes = "Demo data of " + stamp + " UTC from the MAREVA demo server.\r\n";
                members.push_back(text);
            }
        }
        // The program asks the server for the lower-cased name, as the data server keeps them.
        const QString path = QDir(directory).filePath(package.archiveName.toLower());
        QString error;
        if (!WriteZip(path, members, ZipCompression::Fastest, &error)) {
            if (failed != nullptr)
                *failed = path + QStringLiteral(": ") + error;
            break;
        }
        // The size is read back from the finished file, so it is that of the archive and not the
        // sum of its members.
        written.push_back({path, int(members.size()), QFileInfo(path).size()});
    }
    return written;
}
