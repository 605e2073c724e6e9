/*
 * Has the demo command write its packages once into a temporary directory and compares them with
 * what the editions ask for. The first case explores the selections breadth-first, turns them into
 * download plans and looks up the planned names among the written archives, whose members must
 * include the files worked out from the selection. The second case signs the updates in that same
 * directory with a key made for the run. Both rest on the captured exit code, so they check it
 * before anything else.
 */
#include "state/data_file_names.h"
#include "transfer/download_plan.h"
#include "transfer/package_names.h"
#include "transfer/program_update.h"
#include "update_signing.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>

// The demo packages must serve every archive the data-access window can ask for: every
// selection reachable from each edition's first-run selection through the package buttons, the
// direction star, the region windows and VELIRA's chart hemisphere. Each archive must be a zip
// holding the files the asking edition reads for that selection.

namespace {

constexpr Language kEn = Language::English;
const QString kLogin = QStringLiteral("demox3");
const QString kTime = QStringLiteral("26121512");

// The member names of a zip archive, or none when it cannot be read as one.
std::optional<QStringList> ZipMembers(const QString& path)
{
    archive* reader = archive_read_new();
    // Only the zip reader is enabled, so a file in another archive format counts as unreadable.
    archive_read_support_format_zip(reader);
    std::optional<QStringList> names;
    if (archive_read_open_filename(reader, QFile::encodeName(path).constData(), 65536) ==
        ARCHIVE_OK) {
        // From here on an empty list means a zip without members, as opposed to no list for a file
        // that did not open.
        names = QStringList();
        archive_entry* entry = nullptr;
        int status = ARCHIVE_OK;
        while ((status = archive_read_next_header(reader, &entry)) == ARCHIVE_OK) {
            *names << QString::fromUtf8(archive_entry_pathname(entry));
            archive_read_data_skip(reader);
        }
        // The loop ends on anything but ARCHIVE_OK, and only ARCHIVE_EOF means the listing is
        // complete. A damaged archive loses the names read so far instead of passing as a shorter
        // one.
        if (status != ARCHIVE_EOF)
            names.reset();
    }
    archive_read_free(reader);
    return names;
}

// The identity of a selection in the search below: of two with equal keys only the first is
// followed. The edition is left out because a search starts from a single one. A new field that
// tells selections apart has to be added here, or some would go unvisited.
QString Key(const DownloadSelection& s)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(s.RegionLetter, s.EastWestPart)
        .arg(s.checkedPackage)
        .arg(s.RegionNumber)
        .arg(s.southernCharts);
}

// Every selection the window can reach in the edition from its first-run selection.
std::vector<DownloadSelection> ReachableSelections(Edition edition)
{
    Settings firstRun;
    firstRun.LoginName = kLogin;
    std::vector<DownloadSelection> reached;
    QSet<QString> seen;
    std::deque<DownloadSelection> queue{SelectionOnActivation(edition, firstRun, kEn)};
    // Marks a selection when it is queued, not when it is taken out, so one reached twice before
    // its turn is queued once. The marks also end the search where clicks lead back to earlier
    // selections.
    auto visit = [&](const DownloadSelection& s) {
        if (!seen.contains(Key(s))) {
            seen.insert(Key(s));
            queue.push_back(s);
        }
    };
    // The start does not pass through visit, so it is marked by hand.
    seen.insert(Key(queue.front()));
    while (!queue.empty()) {
        const DownloadSelection s = queue.front();
        queue.pop_front();
        reached.push_back(s);
        for (int tag : PackagesOffered(edition)) {
            // Each action works on its own copy of s; otherwise one button's effect would carry
            // over into the next.
            DownloadSelection next = s;
            ChoosePackage(next, tag, kEn);
            visit(next);
        }
        for (StarPart part : StarPartsOffered(edition)) {
            DownloadSelection clicked = s;
            const StarEffect effect = ClickStar(clicked, part);
            if (!effect.regionWindow) {
                FinishStarClick(clicked, kEn);
                visit(clicked);
                continue;
            }
            // The window hands back one of its entries, or nothing.
            DownloadSelection opened = clicked;
            const int handed = OpenRegionWindow(opened);
            // The first result is the window closed without a choice: the number it was handed and
            // an empty name. The others count up from baseNumber, so a base of 20 with 3 entries
            // would give 20, 21 and 22.
            std::vector<std::pair<int, QString>> results{{handed, QString()}};
            for (int k = 0; k < effect.regionWindow->entries; ++k)
                results.emplace_back(effect.regionWindow->baseNumber + k,
                                     QStringLiteral("Region %1").arg(k));
            for (const auto& [number, name] : results) {
                DownloadSelection closed = opened;
                RegionWindowClosed(closed, number, name, kEn);
                FinishStarClick(closed, kEn);
                visit(closed);
            }
        }
        if (edition == Edition::VELIRA && s.checkedPackage == kCharts) {
            DownloadSelection other = s;
            other.southernCharts = !s.southernCharts;
            // The flag is set directly, so the package name has to be rebuilt to match it.
            // Flipping it back later meets a known key and goes no further.
            BuildPackageName(other, kEn);
            visit(other);
        }
    }
    return reached;
}

// The members the archive must hold for the edition reading it after fetching the selection.
QStringList ExpectedMembers(const DownloadSelection& s)
{
    // Translates the selection into the settings the edition would read with, so that the
    // extension functions can name the files.
    Settings read;
    read.RegionLetter = s.RegionLetter;
    read.EastWestPart = s.EastWestPart;
    read.LoginName = s.LoginName;
    const bool regionEdition = s.edition == Edition::VELIRA || s.edition == Edition::ZONARIS;
    // VELIRA and ZONARIS read by region number, which takes the place of the package number in the
    // settings.
    read.PackageNumber = regionEdition ? s.RegionNumber : s.PackageNumber;
    const QString observation = kTime + u'.' + ObservationExtension(s.edition, read);
    const QString forecast = kTime + u'.' + ForecastExtension(s.edition, read, false);
    const QString outlook = kTime + u'.' + ForecastExtension(s.edition, read, true);
    const QString info = OperatorInfoFileName(s.edition);
    const QStringList charts = regionEdition ? QStringList{"nk00.png", "nk08.jpg", "nk12.pdf"}
                                             : QStringList{"nk00.png", "nk04.png"};
    switch (s.checkedPackage) {
        case kTotalPackage:
            return QStringList{observation, forecast, outlook, info, "akt.jpg"} + charts;
        case kMainPackage:
            return {observation, forecast, outlook, info};
        case kActualData:
            return {observation, info};
        case kForecasts:
            return {forecast, outlook, info};
        case kCharts:
            return charts + QStringList{info};
        case kSatelliteFilm:
            return {kTime + ".jpg", "akt.jpg", info};
        case kUpdate:
            return {"update.txt"};
    }
    // For a package without a case above, nothing is demanded beyond a readable zip.
    return {};
}

class DemoPackagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      {"demo", "--packages", dir->path(), "--time", kTime});
        process.waitForFinished(600000);
        // The results are copied into statics because the process object ends with this function.
        exitCode = process.exitCode();
        errors = QString::fromUtf8(process.readAllStandardError());
        output = QString::fromUtf8(process.readAllStandardOutput());
    }
    static void TearDownTestSuite() { delete dir; }

    static QTemporaryDir* dir;
    static int exitCode;
    static QString errors;
    static QString output;
};

QTemporaryDir* DemoPackagesTest::dir = nullptr;
int DemoPackagesTest::exitCode = -1;
QString DemoPackagesTest::errors;
QString DemoPackagesTest::output;

}  // namespace

TEST_F(DemoPackagesTest, EveryArchiveTheWindowCanAskForIsServedWithTheFilesItsEditionReads)
{
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    // Different selections can ask for the same archive, so its listing is kept after the first
    // reading, even when there is none.
    std::map<QString, std::optional<QStringList>> listings;
    QSet<QString> asked;
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        for (const DownloadSelection& selection : ReachableSelections(edition)) {
            StartRequest request;
            request.device = QStringLiteral("eth0");
            const DownloadPlan plan = PlanDownload(selection, request, kEn);
            if (plan.refusal == DownloadPlan::Refusal::NoRegion)
                continue;  // nothing is fetched without a region
            for (const QString& name : plan.PackageList) {
                asked.insert(name);
                SCOPED_TRACE(
                    (EditionName(edition) + u' ' + Key(selection) + u' ' + name).toStdString());
                auto listing = listings.find(name);
                // Plans use mixed case and the written files lower case: NVVhsSw.zip is looked up
                // as nvvhssw.zip.
                if (listing == listings.end())
                    listing =
                        listings.emplace(name, ZipMembers(dir->filePath(name.toLower()))).first;
                ASSERT_TRUE(listing->second) << "missing or not a zip";
                // Further members are allowed; only the lack of an expected one fails.
                for (const QString& member : ExpectedMembers(selection))
                    EXPECT_TRUE(listing->second->contains(member)) << member.toStdString();
            }
        }
    }
    // The examples of each kind are among what was asked for, so the exploration reached them.
    for (const char* name : {"NVVhsSw.zip", "NVMap.zip", "nvreg07.zip", "NVMainK.zip",
                             "NVFupdatw.zip", "nvfdemox3e.zip", "vemox3.zip", "NVAMap.zip",
                             "nvrmap.zip", "nvbmap.zip", "nvreg89.zip", "NVPupdat.zip"})
        EXPECT_TRUE(asked.contains(QString::fromLatin1(name))) << name;

    // LITORA's actual data carry the observations of the 47 hours before, one file an hour.
    const std::optional<QStringList> litora = listings["NVsmallK.zip"];
    // The lookup by operator[] adds an empty entry if the archive was never asked for; this stops
    // before that is dereferenced.
    ASSERT_TRUE(litora);
    // The data hour plus the 47 before it make 48. The oldest is 15 December 12:00 less 47 hours,
    // 13 December 13:00, hence 26121313 below.
    EXPECT_EQ(litora->filter(QRegularExpression("^\\d{8}\\.aok$")).size(), 48);
    EXPECT_TRUE(litora->contains("26121511.aok"));
    EXPECT_TRUE(litora->contains("26121313.aok"));
}

// The program that writes the packages ships to users; signing stays with the maker, so the
// updates come unsigned (refused by the program) until the maker's key signs them.
TEST_F(DemoPackagesTest, UpdatesComeUnsignedAndVerifyOnceTheMakerSignsThem)
{
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    EXPECT_FALSE(output.contains("update key")) << output.toStdString();
    const UpdateSigningKey maker = NewSigningKey();
    QSet<QString> updates;
    // The names are gathered before the loop starts, so files that signing might add do not enter
    // it.
    for (const QString& name : QDir(dir->path()).entryList({"*.zip"}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QString archive = dir->filePath(name);
        // Must come before the signing further down. It covers the packages that are not updates
        // as well.
        EXPECT_FALSE(QFile::exists(SignatureFileOf(archive)));
        if (!IsUpdateArchive(name))
            continue;
        updates.insert(name);
        // The same public key is used before and after signing, so only the signing can account
        // for the different answer.
        EXPECT_EQ(VerifyUpdateSignature(archive, maker.publicKeyBase64),
                  SignatureCheck::NoSignature);
        ASSERT_TRUE(SignUpdateArchive(archive, maker));
        EXPECT_EQ(VerifyUpdateSignature(archive, maker.publicKeyBase64), SignatureCheck::Valid);
    }
    // Guards against a loop that met too few updates: the archive named after each edition's stem
    // must have been among them.
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA})
        EXPECT_TRUE(updates.contains(UpdateStem(edition).toLower() + ".zip"))
            << EditionName(edition).toStdString();
}
