/*
 * Checks the logic behind the data access window on plain values, with no window open and nothing
 * downloaded. A DownloadSelection carries the state: SelectionOnActivation fills it from Settings,
 * ChoosePackage and ClickStar change it, FinishStarClick completes a star click, and
 * StoreSelectionOnClose saves it. BuildPackageName derives the archive name from it and may also
 * write its Paketname. PlanDownload combines the selection with a StartRequest into a
 * DownloadPlan, from which TransferList and FetchedArchives take the file names. Many tests are
 * tables of cases, so a new rule often needs just a new row.
 */
#include "transfer/download_plan.h"
#include "transfer/download_texts.h"
#include "transfer/package_names.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

constexpr Language kEn = Language::English;
constexpr Language kDe = Language::German;

// Sets the package number and the checked button to the same tag, the state after a button was
// pressed. RegionName and Paketname stay empty; a test that depends on them sets them itself.
DownloadSelection Selection(Edition edition, const char* letter, const char* eastWest, int tag,
                            int region = 0, const char* login = "", bool south = false)
{
    DownloadSelection s;
    s.edition = edition;
    s.RegionLetter = QString::fromLatin1(letter);
    s.EastWestPart = QString::fromLatin1(eastWest);
    s.PackageNumber = tag;
    s.checkedPackage = tag;
    s.RegionNumber = region;
    s.LoginName = QString::fromLatin1(login);
    s.southernCharts = south;
    return s;
}

// One row of the naming table: a selection and language going in, the archive name and the
// Paketname expected out. The rows are filled by position, so the order of the fields must not
// change.
struct NameCase {
    const char* what;
    DownloadSelection selection;
    Language language;
    const char* fileName;
    const char* paketname;  // nullptr: left as it was ("kept")
};

}  // namespace

// Editions that name archives after the login use it in several ways. For "abc12" the whole
// package is the login plus the part for NAVIRO (abc12e.zip) and gets "nvf" in front for SUPPLA
// (nvfabc12e.zip). For forecasts the first character is replaced by v, which gives vbc12.zip.
TEST(BuildPackageName, NamesEveryKindOfArchive)
{
    // For MAREVA the region letter is appended in upper case and the part in lower case:
    // forecasts, "s" and "w" give NVVhsSw.zip. An empty letter counts as N, and LITORA puts K
    // whatever the letter. Charts, satellite film and update carry no region letter. For a whole
    // package the region editions use the region number in two digits, so 7 gives nvreg07.zip, and
    // drop letter and part. The language changes the Paketname, not the archive name.
    const NameCase cases[] = {
        {"MAREVA south forecasts west", Selection(Edition::MAREVA, "s", "w", kForecasts), kEn,
         "NVVhsSw.zip", "Forecasts/S"},
        {"MAREVA charts", Selection(Edition::MAREVA, "n", "", kCharts), kEn, "NVMap.zip",
         "Charts/N"},
        {"MAREVA forecasts, German name", Selection(Edition::MAREVA, "n", "", kForecasts), kDe,
         "NVVhsN.zip", "Vorhersagen/N"},
        {"MAREVA whole package", Selection(Edition::MAREVA, "n", "", kTotalPackage), kEn,
         "NVMainN.zip", "total package/N"},
        {"MAREVA main package south", Selection(Edition::MAREVA, "s", "", kMainPackage), kDe,
         "NVHauptS.zip", "Hauptpaket/S"},
        {"MAREVA actual data", Selection(Edition::MAREVA, "n", "", kActualData), kEn,
         "NVsmallN.zip", "Actuall data/N"},
        {"MAREVA satellite film", Selection(Edition::MAREVA, "s", "", kSatelliteFilm), kEn,
         "NVSatFi.zip", "Satellitefilm/S"},
        {"MAREVA update", Selection(Edition::MAREVA, "n", "", kUpdate), kEn, "NVupdat.zip",
         "Update"},
        {"empty letter counts as north", Selection(Edition::MAREVA, "", "e", kForecasts), kEn,
         "NVVhsNe.zip", "Forecasts/N"},
        {"ZONARIS region 7", Selection(Edition::ZONARIS, "n", "e", kTotalPackage, 7), kEn,
         "nvreg07.zip", "Regionname"},
        {"VELIRA region 71, no west/east letter",
         Selection(Edition::VELIRA, "s", "w", kTotalPackage, 71), kEn, "nvreg71.zip", "Regionname"},
        {"LITORA whole package", Selection(Edition::LITORA, "n", "", kTotalPackage), kEn,
         "NVMainK.zip", "total package/K"},
        {"LITORA south still K", Selection(Edition::LITORA, "s", "", kActualData), kDe,
         "NVsmallK.zip", "Aktuelle Daten/K"},
        {"NAVIRO update west", Selection(Edition::NAVIRO, "n", "w", kUpdate, 0, "abc12"), kEn,
         "NVFupdatw.zip", "Update"},
        {"NAVIRO whole package east",
         Selection(Edition::NAVIRO, "s", "e", kTotalPackage, 0, "abc12"), kEn, "abc12e.zip",
         "abc12"},
        {"NAVIRO charts west", Selection(Edition::NAVIRO, "n", "w", kCharts, 0, "abc12"), kEn,
         "NVMapw.zip", nullptr},
        {"SUPPLA whole package", Selection(Edition::SUPPLA, "n", "", kTotalPackage, 0, "abc12"),
         kEn, "nvfabc12.zip", "abc12"},
        {"SUPPLA whole package east",
         Selection(Edition::SUPPLA, "n", "e", kTotalPackage, 0, "abc12"), kEn, "nvfabc12e.zip",
         "abc12"},
        {"SUPPLA main package keeps the letter",
         Selection(Edition::SUPPLA, "s", "w", kMainPackage, 0, "abc12"), kEn, "NVHauptSw.zip",
         nullptr},
        {"SUPPLA forecasts", Selection(Edition::SUPPLA, "n", "", kForecasts, 0, "abc12"), kEn,
         "vbc12.zip", "abc12"},
        {"NAVIRO forecasts", Selection(Edition::NAVIRO, "n", "", kForecasts, 0, "abc12"), kEn,
         "vbc12.zip", "abc12"},
        {"EXPLORA forecasts", Selection(Edition::EXPLORA, "n", "", kForecasts, 0, "abc12"), kEn,
         "vbc12.zip", "abc12"},
        {"EXPLORA update", Selection(Edition::EXPLORA, "n", "", kUpdate, 0, "abc12"), kDe,
         "NVPupdat.zip", "Update"},
        {"VELIRA southern charts", Selection(Edition::VELIRA, "n", "", kCharts, 3, "", true), kEn,
         "NVAMap.zip", "Charts"},
        {"VELIRA northern charts", Selection(Edition::VELIRA, "n", "", kCharts, 3, "", false), kDe,
         "nvrmap.zip", "Karten"},
        {"ZONARIS charts", Selection(Edition::ZONARIS, "s", "", kCharts, 61), kEn, "nvbmap.zip",
         "Charts"},
        {"ZONARIS update", Selection(Edition::ZONARIS, "n", "w", kUpdate, 11), kEn, "NVLupdat.zip",
         "Update"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because BuildPackageName writes into the selection it is given.
        DownloadSelection s = c.selection;
        // The region editions take this as the Paketname of a whole package, so the table can
        // expect it.
        s.RegionName = QStringLiteral("Regionname");
        // A marker that must survive in the rows whose expected Paketname is nullptr.
        s.Paketname = QStringLiteral("kept");
        EXPECT_EQ(BuildPackageName(s, c.language), QString::fromLatin1(c.fileName));
        EXPECT_EQ(s.Paketname, c.paketname ? QString::fromLatin1(c.paketname) : "kept");
    }
}

TEST(BuildPackageName, UpdateStemsPerEditionAreUpdates)
{
    const std::pair<Edition, const char*> cases[] = {
        {Edition::MAREVA, "NVupdat.zip"},   {Edition::NAVIRO, "NVFupdat.zip"},
        {Edition::SUPPLA, "NVMupdat.zip"},  {Edition::LITORA, "NVKupdat.zip"},
        {Edition::VELIRA, "NVRupdat.zip"},  {Edition::ZONARIS, "NVLupdat.zip"},
        {Edition::EXPLORA, "NVPupdat.zip"},
    };
    for (const auto& [edition, name] : cases) {
        SCOPED_TRACE(name);
        // A region and a login are set for every edition, though no expected name contains them:
        // an update is the same for all regions and users.
        DownloadSelection s = Selection(edition, "n", "", kUpdate, 5, "abc12");
        const QString built = BuildPackageName(s, kEn);
        EXPECT_EQ(built, QString::fromLatin1(name));
        EXPECT_TRUE(IsUpdateArchive(built));
    }
    // The check goes by the name and ignores case, so an update is also recognised when its name
    // is in capitals.
    EXPECT_FALSE(IsUpdateArchive(QStringLiteral("NVMainN.zip")));
    EXPECT_TRUE(IsUpdateArchive(QStringLiteral("NVUPDAT.ZIP")));
}

TEST(TransferList, AnUpdateIsFetchedWithItsSignatureAndKeptUnderLowerCasedNames)
{
    DownloadPlan update;
    update.PackageList = {QStringLiteral("NVFupdatw.zip")};
    // The signature's name is the requested name with ".sig" added, in the same case, as the
    // capitals below show. FetchedArchives lists the archive alone, under the lower-cased name.
    EXPECT_EQ(TransferList(update), (QStringList{"NVFupdatw.zip", "NVFupdatw.zip.sig"}));
    EXPECT_EQ(FetchedArchives(update), QStringList{"nvfupdatw.zip"});
    update.PackageList = {QStringLiteral("NVUPDAT.ZIP")};
    EXPECT_EQ(TransferList(update), (QStringList{"NVUPDAT.ZIP", "NVUPDAT.ZIP.sig"}));

    // Ordinary packages are fetched without a signature and keep their order in both lists.
    DownloadPlan packages;
    packages.PackageList = {QStringLiteral("NVVhsSw.zip"), QStringLiteral("NVMap.zip")};
    EXPECT_EQ(TransferList(packages), packages.PackageList);
    EXPECT_EQ(FetchedArchives(packages), (QStringList{"nvvhssw.zip", "nvmap.zip"}));
}

TEST(PackageButtons, OfferedCaptionsAndContentTextsFollowTheEdition)
{
    // The numbers are the package tags, among them 1 for the whole package, 2 for the main
    // package, 3 for actual data, 4 for forecasts and 7 for the update. Activation depends on
    // these lists too: a stored package without a button in the edition is not restored.
    EXPECT_EQ(PackagesOffered(Edition::MAREVA), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(PackagesOffered(Edition::SUPPLA), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(PackagesOffered(Edition::LITORA), (std::vector<int>{1, 3, 7}));
    EXPECT_EQ(PackagesOffered(Edition::NAVIRO), (std::vector<int>{1, 4, 5, 7}));
    EXPECT_EQ(PackagesOffered(Edition::EXPLORA), (std::vector<int>{1, 4, 5, 7}));
    EXPECT_EQ(PackagesOffered(Edition::VELIRA), (std::vector<int>{1, 5, 7}));
    EXPECT_EQ(PackagesOffered(Edition::ZONARIS), (std::vector<int>{1, 5, 7}));

    // The same tag has another caption in LITORA than in MAREVA.
    EXPECT_EQ(PackageCaption(kActualData, Edition::LITORA, kDe), "Letzte 24 Obse");
    EXPECT_EQ(PackageCaption(kActualData, Edition::MAREVA, kDe), "Aktuelle Daten");
    EXPECT_EQ(PackageCaption(kCharts, Edition::VELIRA, kDe, true), QString::fromUtf8("Karten Süd"));
    // Whether the southern charts are meant is read back from the button's caption. The captions
    // PackageCaption makes and the words looked for here must therefore change together, in both
    // languages.
    EXPECT_TRUE(CaptionChoosesSouthernCharts(PackageCaption(kCharts, Edition::VELIRA, kEn, true)));
    EXPECT_FALSE(CaptionChoosesSouthernCharts(QStringLiteral("Charts Nord")));
    EXPECT_FALSE(CaptionChoosesSouthernCharts(QStringLiteral("Karten")));

    // What a package contains depends on tag and edition together: charts are "Analysis" for
    // VELIRA but also include forecast charts for ZONARIS. The texts are compared in full, so a
    // new wording has to be entered here as well.
    const struct {
        int tag;
        Edition edition;
        const char* english;
    } texts[] = {
        {kTotalPackage, Edition::MAREVA,
         "All data: reports, observations, warnings, forecasts, satellite pic"},
        {kTotalPackage, Edition::NAVIRO, "Point forecasts and maps"},
        {kTotalPackage, Edition::EXPLORA, "Point forecasts and maps"},
        {kTotalPackage, Edition::ZONARIS, "Point forecasts, maps and reports"},
        {kTotalPackage, Edition::VELIRA, "Point forecast, 24h map and reports"},
        {kCharts, Edition::VELIRA, "Analysis"},
        {kCharts, Edition::ZONARIS, "Analysis and forecast charts"},
        {kUpdate, Edition::SUPPLA, "Last version of programm"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(ContentText(t.tag, t.edition, kEn), QString::fromLatin1(t.english)) << t.tag;
}

TEST(ChoosePackage, MarevaKeepsTheWestEastSplitOnlyForForecasts)
{
    const struct {
        Edition edition;
        int tag;
        const char* eastWest;
        const char* fileName;
    } cases[] = {
        {Edition::MAREVA, kCharts, "", "NVMap.zip"},
        {Edition::MAREVA, kTotalPackage, "", "NVMainN.zip"},
        {Edition::MAREVA, kForecasts, "w", "NVVhsNw.zip"},
        {Edition::SUPPLA, kCharts, "w", "NVMapw.zip"},
        {Edition::SUPPLA, kActualData, "w", "NVsmallNw.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // Each case starts from the western forecasts. Choosing another package for MAREVA must
        // clear the part, giving NVMap.zip and not NVMapw.zip, while SUPPLA keeps it for each
        // package.
        DownloadSelection s = Selection(c.edition, "n", "w", kForecasts);
        ChoosePackage(s, c.tag, kEn);
        EXPECT_EQ(s.PackageNumber, c.tag);
        EXPECT_EQ(s.EastWestPart, QString::fromLatin1(c.eastWest));
        EXPECT_EQ(BuildPackageName(s, kEn), QString::fromLatin1(c.fileName));
    }
}

TEST(Activation, RestoresTheStoredSelection)
{
    // A stored package returns only if the edition has a button for it: LITORA has none for 2 and
    // falls back to 1, as does NAVIRO for 3. A stored update, 7, also becomes 1. A stored part
    // counts for more in MAREVA: with "w" a stored 2 turns into 4, since forecasts are what it
    // splits. For the region editions the stored number is the region, so ZONARIS with 21 gets
    // package 1, region 21 and nvreg21.zip.
    const struct {
        const char* what;
        Edition edition;
        const char* letter;
        const char* eastWest;
        int storedPackage;
        const char* storedName;
        int checked;
        int packageNumber;
        int regionNumber;
        const char* fileName;
    } cases[] = {
        {"fresh MAREVA", Edition::MAREVA, "", "", 0, "", 1, 1, 0, "NVMainN.zip"},
        {"stored update is not restored", Edition::MAREVA, "s", "", 7, "", 1, 1, 0, "NVMainS.zip"},
        {"stored actual data", Edition::MAREVA, "n", "", 3, "", 3, 3, 0, "NVsmallN.zip"},
        {"stored satellite film", Edition::MAREVA, "n", "", 6, "", 6, 6, 0, "NVSatFi.zip"},
        {"MAREVA west part checks forecasts", Edition::MAREVA, "n", "w", 2, "", 4, 4, 0,
         "NVVhsNw.zip"},
        {"SUPPLA keeps main package and part", Edition::SUPPLA, "s", "e", 2, "", 2, 2, 0,
         "NVHauptSe.zip"},
        {"LITORA has no main package button", Edition::LITORA, "n", "", 2, "", 1, 1, 0,
         "NVMainK.zip"},
        {"NAVIRO forecasts", Edition::NAVIRO, "n", "", 4, "", 4, 4, 0, "vemox3.zip"},
        {"NAVIRO has no actual-data button", Edition::NAVIRO, "n", "w", 3, "", 1, 1, 0,
         "demox3w.zip"},
        {"ZONARIS stored region", Edition::ZONARIS, "n", "w", 21, "Ireland", 1, 1, 21,
         "nvreg21.zip"},
        {"VELIRA without region", Edition::VELIRA, "n", "", 0, "", 1, 1, 0, "nvreg00.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        settings.RegionLetter = QString::fromLatin1(c.letter);
        settings.EastWestPart = QString::fromLatin1(c.eastWest);
        settings.PackageNumber = c.storedPackage;
        settings.Paketname = QString::fromLatin1(c.storedName);
        // Used by the editions that name archives after the login: "demox3" gives vemox3.zip for
        // forecasts and demox3w.zip for the western whole package.
        settings.LoginName = QStringLiteral("demox3");
        DownloadSelection s = SelectionOnActivation(c.edition, settings, kEn);
        // An empty stored letter is already turned into "n" on activation, not just when the name
        // is built.
        EXPECT_EQ(s.RegionLetter, c.letter[0] ? QString::fromLatin1(c.letter) : "n");
        EXPECT_EQ(s.checkedPackage, c.checked);
        EXPECT_EQ(s.PackageNumber, c.packageNumber);
        EXPECT_EQ(s.RegionNumber, c.regionNumber);
        EXPECT_EQ(BuildPackageName(s, kEn), QString::fromLatin1(c.fileName));

        // Closing keeps what was restored; the region editions keep the region in "Paket".
        Settings stored;
        // Written into new Settings, so the values compared below come from this call and not from
        // what was loaded.
        StoreSelectionOnClose(s, stored);
        // For the region editions the number saved is the region. Activation reads it back the
        // same way, so both sides must agree on this double use.
        EXPECT_EQ(stored.PackageNumber,
                  c.edition == Edition::ZONARIS || c.edition == Edition::VELIRA ? c.regionNumber
                                                                                : c.packageNumber);
        // Compared only where a name was stored; in the other rows BuildPackageName may have put
        // in a name of its own.
        if (c.storedName[0]) {
            EXPECT_EQ(stored.Paketname, QString::fromLatin1(c.storedName));
        }
    }
}

TEST(DirectionStar, EachPartSetsTheAreaAndRebuildsTheName)
{
    // A click on left or right sets the part, up or down the letter. MAREVA splits only forecasts,
    // so left on its charts also switches to forecasts and gives NVVhsNw.zip. Its centre clears
    // the part, while VELIRA's keeps it. eastWestChanged tells whether the part differs from
    // before: VELIRA left with "w" already set reports false and still opens its window. Each
    // window has its base number, for VELIRA in the north 21 in the west and 1 in the east. The
    // name stays nvreg03.zip, since no region has been picked yet.
    const struct {
        const char* what;
        DownloadSelection start;
        StarPart part;
        const char* letter;
        const char* eastWest;
        const char* fileName;
        const char* statusKey;
        bool eastWestChanged;
        int regionWindowBase;  // 0: none opens
    } cases[] = {
        {"MAREVA left checks forecasts", Selection(Edition::MAREVA, "n", "", kCharts),
         StarPart::Left, "n", "w", "NVVhsNw.zip", "", true, 0},
        {"MAREVA right", Selection(Edition::MAREVA, "s", "w", kForecasts), StarPart::Right, "s",
         "e", "NVVhsSe.zip", "", true, 0},
        {"MAREVA centre keeps forecasts", Selection(Edition::MAREVA, "n", "e", kForecasts),
         StarPart::Centre, "n", "", "NVVhsN.zip", "", true, 0},
        {"MAREVA down", Selection(Edition::MAREVA, "n", "", kMainPackage), StarPart::Down, "s", "",
         "NVHauptS.zip", "STR25", false, 0},
        {"SUPPLA up keeps the part", Selection(Edition::SUPPLA, "s", "w", kActualData),
         StarPart::Up, "n", "w", "NVsmallNw.zip", "STR24", false, 0},
        {"NAVIRO left", Selection(Edition::NAVIRO, "n", "", kCharts, 0, "abc12"), StarPart::Left,
         "n", "w", "NVMapw.zip", "", true, 0},
        {"VELIRA left in the north", Selection(Edition::VELIRA, "n", "", kTotalPackage, 3),
         StarPart::Left, "n", "w", "nvreg03.zip", "", true, 21},
        {"VELIRA right in the north", Selection(Edition::VELIRA, "n", "w", kTotalPackage, 3),
         StarPart::Right, "n", "e", "nvreg03.zip", "", true, 1},
        {"VELIRA left in the south", Selection(Edition::VELIRA, "s", "w", kTotalPackage, 3),
         StarPart::Left, "s", "w", "nvreg03.zip", "", false, 71},
        {"ZONARIS right in the south", Selection(Edition::ZONARIS, "s", "", kTotalPackage, 3),
         StarPart::Right, "s", "e", "nvreg03.zip", "", true, 61},
        {"ZONARIS left in the north", Selection(Edition::ZONARIS, "n", "", kTotalPackage, 3),
         StarPart::Left, "n", "w", "nvreg03.zip", "", true, 31},
        {"ZONARIS east north", Selection(Edition::ZONARIS, "n", "", kTotalPackage, 3),
         StarPart::Right, "n", "e", "nvreg03.zip", "", true, 11},
        {"VELIRA centre keeps the part", Selection(Edition::VELIRA, "n", "e", kTotalPackage, 3),
         StarPart::Centre, "n", "e", "nvreg03.zip", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadSelection s = c.start;
        // ClickStar opens no window itself: it changes the selection and returns what the caller
        // has to show. FinishStarClick comes last, once a region window has been dealt with.
        const StarEffect effect = ClickStar(s, c.part);
        FinishStarClick(s, kEn);
        EXPECT_EQ(s.RegionLetter, QString::fromLatin1(c.letter));
        EXPECT_EQ(s.EastWestPart, QString::fromLatin1(c.eastWest));
        EXPECT_EQ(BuildPackageName(s, kEn), QString::fromLatin1(c.fileName));
        EXPECT_EQ(effect.statusKey, QString::fromLatin1(c.statusKey));
        EXPECT_EQ(effect.eastWestChanged, c.eastWestChanged);
        // No window has base number 0 in this table, so 0 can stand for an effect without one.
        EXPECT_EQ(effect.regionWindow ? effect.regionWindow->baseNumber : 0, c.regionWindowBase);
        // The region editions' region name follows the package name shown.
        if (s.edition == Edition::VELIRA || s.edition == Edition::ZONARIS) {
            EXPECT_EQ(s.RegionName, s.Paketname);
        }
    }
}

TEST(DirectionStar, PartsAndQuestionsByEdition)
{
    EXPECT_FALSE(StarEnabled(Edition::LITORA));
    EXPECT_FALSE(StarEnabled(Edition::EXPLORA));
    EXPECT_TRUE(StarPartsOffered(Edition::EXPLORA).empty());
    // The region editions offer one part fewer than MAREVA.
    EXPECT_EQ(StarPartsOffered(Edition::MAREVA).size(), 5u);
    EXPECT_EQ(StarPartsOffered(Edition::ZONARIS).size(), 4u);
    // Before the part changes NAVIRO has a question for the user, with one text for west and one
    // for east. An empty result means that nothing is asked, as for its centre and for SUPPLA.
    EXPECT_EQ(StarQuestionKey(Edition::NAVIRO, StarPart::Left), QStringLiteral("STR28"));
    EXPECT_EQ(StarQuestionKey(Edition::NAVIRO, StarPart::Right), QStringLiteral("STR29"));
    EXPECT_FALSE(StarQuestionKey(Edition::NAVIRO, StarPart::Centre));
    EXPECT_FALSE(StarQuestionKey(Edition::SUPPLA, StarPart::Left));
    EXPECT_TRUE(DataAccessTexts().Text("STR29", kDe).contains("Ostteil"));

    // These two checks fix the ends of VELIRA's list, not that each number between them occurs. An
    // edition without regions gets an empty list, on which front() and back() must not be called.
    EXPECT_EQ(RegionNumbersOf(Edition::VELIRA).front(), 1);
    EXPECT_EQ(RegionNumbersOf(Edition::VELIRA).back(), 79);
    EXPECT_EQ(RegionNumbersOf(Edition::ZONARIS).size(), 36u);
    EXPECT_EQ(RegionNumbersOf(Edition::MAREVA).size(), 0u);
}

TEST(DirectionStar, ForecastExtentIsClearedWhenTheAreaLeavesIt)
{
    // Up clears the extent when its largest value is too small for the north, down when its
    // smallest value is too large for the south. With up, 30 to 45 is cleared and 30 to 47 kept;
    // with down, 47 to 66 is cleared and 45 to 66 kept. Left never matters here. Clearing means
    // that the smallest value becomes 0.
    const struct {
        StarPart part;
        double smallest, largest, expectedSmallest;
    } cases[] = {
        {StarPart::Up, 30.0, 45.0, 0.0},    {StarPart::Up, 30.0, 47.0, 30.0},
        {StarPart::Down, 47.0, 66.0, 0.0},  {StarPart::Down, 45.0, 66.0, 45.0},
        {StarPart::Left, 47.0, 66.0, 47.0},
    };
    for (const auto& c : cases) {
        // A copy, since the function changes the smallest value in place; the largest is only
        // read.
        double smallest = c.smallest;
        AdjustForecastExtent(c.part, smallest, c.largest);
        EXPECT_EQ(smallest, c.expectedSmallest) << c.smallest << " " << c.largest;
    }
}

TEST(RegionWindows, ChoiceBecomesTheRegionPackage)
{
    // VELIRA, first time: no region yet, the west window hands back its first entry.
    DownloadSelection s = SelectionOnActivation(Edition::VELIRA, Settings{}, kEn);
    // Charts are checked first so that the change to the whole package further down can be seen.
    ChoosePackage(s, kCharts, kEn);
    StarEffect effect = ClickStar(s, StarPart::Left);
    ASSERT_TRUE(effect.regionWindow);
    // Before a region has been chosen the window is opened with -1, so no entry is preselected.
    EXPECT_EQ(OpenRegionWindow(s), -1);
    // True means that the choice changed the selection. Number and name are taken over together,
    // and FinishStarClick then settles the checked package.
    EXPECT_TRUE(RegionWindowClosed(s, 21, QStringLiteral("Velira 3"), kEn));
    FinishStarClick(s, kEn);
    EXPECT_EQ(s.RegionNumber, 21);
    EXPECT_EQ(s.RegionName, QStringLiteral("Velira 3"));
    EXPECT_EQ(s.checkedPackage, kTotalPackage);  // VELIRA checks the whole package afterwards
    EXPECT_EQ(BuildPackageName(s, kEn), QStringLiteral("nvreg21.zip"));

    // The same region again changes nothing.
    effect = ClickStar(s, StarPart::Left);
    // The window now opens on the region chosen before, and closing it with that region reports no
    // change.
    EXPECT_EQ(OpenRegionWindow(s), 21);
    EXPECT_FALSE(RegionWindowClosed(s, 21, QStringLiteral("Velira 3"), kEn));

    // ZONARIS, window closed with nothing chosen: no region, the caption says so and Start
    // refuses before anything else.
    DownloadSelection z = SelectionOnActivation(Edition::ZONARIS, Settings{}, kDe);
    ClickStar(z, StarPart::Right);
    // Handing the opening number back with an empty name is how a window closed without a choice
    // looks to the logic.
    const int handed = OpenRegionWindow(z);
    EXPECT_FALSE(RegionWindowClosed(z, handed, QString(), kDe));
    FinishStarClick(z, kDe);
    EXPECT_EQ(WindowCaption(z, kDe),
              QString::fromUtf8("KLD Datenzugang Kein Gebiet/Region gewählt"));
    // The request is empty, so device and login are missing as well. That the refusal is NoRegion
    // and no device warning appears proves that the region is checked first.
    StartRequest request;
    const DownloadPlan plan = PlanDownload(z, request, kDe);
    EXPECT_EQ(plan.refusal, DownloadPlan::Refusal::NoRegion);
    EXPECT_EQ(MessageText(plan.refusalKeys, kDe), QString::fromUtf8("Kein Gebiet/Region gewählt"));
    EXPECT_TRUE(plan.deviceWarningKeys.isEmpty());
    Settings closed;
    StoreSelectionOnClose(z, closed);
    // The missing region is stored as -1 in the field that otherwise holds the region number.
    EXPECT_EQ(closed.PackageNumber, -1);
}

TEST(SelectionDisplay, MarksAreaTextAndCaption)
{
    // Red marks the area in use and navy the other one. The letters k and f count as north, and
    // without a letter both labels are grey.
    const struct {
        const char* letter;
        LabelMark north, south;
    } northSouth[] = {
        {"n", LabelMark::Red, LabelMark::Navy}, {"k", LabelMark::Red, LabelMark::Navy},
        {"f", LabelMark::Red, LabelMark::Navy}, {"s", LabelMark::Navy, LabelMark::Red},
        {"", LabelMark::Grey, LabelMark::Grey},
    };
    for (const auto& c : northSouth) {
        const LabelMarks marks = NorthSouthMarks(QString::fromLatin1(c.letter));
        EXPECT_EQ(marks.first, c.north) << c.letter;
        EXPECT_EQ(marks.second, c.south) << c.letter;
    }
    // An empty part means the whole area for MAREVA, so west and east are both red. For ZONARIS it
    // leaves west navy, like a side that is not chosen.
    EXPECT_EQ(WestEastMarks(Edition::MAREVA, "").first, LabelMark::Red);
    EXPECT_EQ(WestEastMarks(Edition::MAREVA, "").second, LabelMark::Red);
    EXPECT_EQ(WestEastMarks(Edition::ZONARIS, "").first, LabelMark::Navy);
    EXPECT_EQ(WestEastMarks(Edition::NAVIRO, "e").first, LabelMark::Navy);
    EXPECT_EQ(WestEastMarks(Edition::NAVIRO, "e").second, LabelMark::Red);

    // Captions are compared in full, and the space at the end of the German text for the eastern
    // part belongs to it.
    const struct {
        const char* letter;
        const char* eastWest;
        Language language;
        const char* caption;
    } captions[] = {
        {"n", "w", kEn, "KLD data access Northern Europe/West"},
        {"s", "e", kDe, "KLD Datenzugang Südeuropa/Ostteil "},
        {"n", "", kDe, "KLD Datenzugang Nordeuropa/Ost & West"},
    };
    for (const auto& c : captions) {
        const DownloadSelection s = Selection(Edition::SUPPLA, c.letter, c.eastWest, kCharts);
        EXPECT_EQ(WindowCaption(s, c.language), QString::fromUtf8(c.caption));
    }
    // A missing device shows as a question mark with spaces around it. The flag chooses between
    // automatic and manual.
    EXPECT_EQ(DeviceText("", true, kDe), " ?  automatisch");
    EXPECT_EQ(DeviceText("ttyS0", false, kEn), "ttyS0 manual download");
    EXPECT_EQ(DeviceText("ttyS0", true, kEn), "ttyS0 automatic");
    EXPECT_EQ(DeviceText("ttyS0", false, kDe), "ttyS0 manuell herunterladen");
    EXPECT_EQ(ConnectionKindText(0, kEn), "WWW");
    // Kind 1 is the dial-up connection, the one for which a plan can report a line left open.
    EXPECT_EQ(ConnectionKindText(1, kEn), "DUN");
    EXPECT_EQ(ConnectionKindText(1, kDe), QString::fromUtf8("WINDOWS DFÜ "));
    EXPECT_EQ(ConnectionKindText(2, kDe), "LAN/DSL");

    DownloadSelection region = Selection(Edition::VELIRA, "n", "e", kTotalPackage, 7);
    // For a region edition the area shown is the Paketname, not a text made from letter and part.
    region.Paketname = QStringLiteral("Kattegatt");
    EXPECT_EQ(AreaText(region, kEn), QStringLiteral("Kattegatt"));
}

TEST(PlanDownload, StartChecksAndActions)
{
    // A request with nothing missing. The rows below alter copies of it, so each differs from the
    // working case in what its name says.
    StartRequest complete;
    complete.device = QStringLiteral("eth0");
    complete.groupName = complete.groupPassword = QStringLiteral("g");
    complete.ftpName = complete.ftpPassword = QStringLiteral("f");

    // The lambdas are called on the spot and each returns a changed copy, so complete stays as it
    // is for the rows after them. Action, refusal and warning are separate results: a missing
    // device gives a warning and still fetches, while a missing login is a refusal although the
    // action remains Fetch. A caller must therefore look at the refusal before acting.
    const struct {
        const char* what;
        StartRequest request;
        StartAction action;
        DownloadPlan::Refusal refusal;
        bool deviceWarning;
        bool backupFirst;
        bool dialUpOpen;
    } cases[] = {
        {"fetch", complete, StartAction::Fetch, DownloadPlan::Refusal::None, false, false, false},
        {"restore wins over unpack",
         [&] {
             StartRequest r = complete;
             // Both are asked for at once, and restoring the backup takes precedence.
             r.restoreBackup = r.unpackArchive = true;
             return r;
         }(),
         StartAction::RestoreBackup, DownloadPlan::Refusal::None, false, false, false},
        {"unpack only, no login needed",
         [&] {
             StartRequest r = complete;
             r.unpackArchive = true;
             // Unpacking an archive already on disk contacts no server, so the missing password
             // must not lead to a refusal.
             r.ftpPassword.clear();
             return r;
         }(),
         StartAction::UnpackOnly, DownloadPlan::Refusal::None, false, false, false},
        {"missing device warns and goes on",
         [&] {
             StartRequest r = complete;
             r.device.clear();
             return r;
         }(),
         StartAction::Fetch, DownloadPlan::Refusal::None, true, false, false},
        {"missing login refuses after the backup",
         [&] {
             StartRequest r = complete;
             r.groupPassword.clear();
             // The backup is still due although the download is refused, so a caller that stops at
             // the refusal would lose it.
             r.anyBackupFlag = true;
             return r;
         }(),
         StartAction::Fetch, DownloadPlan::Refusal::NoLogin, false, true, false},
        {"dial-up left open",
         [&] {
             StartRequest r = complete;
             r.connectionKind = 1;
             // Only a dial-up line that is not to be closed counts as still open; the next row
             // leaves this flag at its default and expects no open line.
             r.closeConnection = false;
             return r;
         }(),
         StartAction::Fetch, DownloadPlan::Refusal::None, false, false, true},
        {"dial-up closed",
         [&] {
             StartRequest r = complete;
             r.connectionKind = 1;
             return r;
         }(),
         StartAction::Fetch, DownloadPlan::Refusal::None, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DownloadPlan plan =
            PlanDownload(Selection(Edition::MAREVA, "s", "w", kForecasts), c.request, kEn);
        // The request has no influence on which archive is named: letter "s", part "w" and
        // forecasts give NVVhsSw.zip in each row, even when Start refuses.
        EXPECT_EQ(plan.PackageList, QStringList{"NVVhsSw.zip"});
        EXPECT_EQ(plan.PackageFileName, "NVVhsSw.zip");
        EXPECT_EQ(plan.Paketname, "Forecasts/S");
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.refusal, c.refusal);
        EXPECT_EQ(!plan.deviceWarningKeys.isEmpty(), c.deviceWarning);
        EXPECT_EQ(plan.backupFirst, c.backupFirst);
        EXPECT_EQ(plan.dialUpStillOpen, c.dialUpOpen);
        EXPECT_FALSE(plan.update);
    }

    // MessageText joins the texts of several keys into one message, so the whole sentence is
    // compared, with the spaces between its pieces.
    StartRequest noDevice = complete;
    noDevice.device.clear();
    EXPECT_EQ(
        MessageText(
            PlanDownload(Selection(Edition::MAREVA, "n", "", 1), noDevice, kEn).deviceWarningKeys,
            kEn),
        "a device must be selected! Select a device (modem etc) at: config|server|device "
        "select");
    // One missing login field is enough for the refusal.
    StartRequest noLogin = complete;
    noLogin.ftpName.clear();
    EXPECT_EQ(
        MessageText(PlanDownload(Selection(Edition::MAREVA, "n", "", 1), noLogin, kDe).refusalKeys,
                    kDe),
        QString::fromUtf8("Passwort und Benutzerkennung müssen angegeben werden. Prüfen Sie die "
                          "Einstellungen unter: Konfig|Server|Zugangsdaten/FTP-Server KLD"));
}

TEST(PlanDownload, UpdatesPicturesAndOperatorInformationByEdition)
{
    // No login is given: the fields checked below are filled in whether or not the download could
    // start.
    StartRequest request;
    request.device = QStringLiteral("eth0");
    // The picture stems are given for the region editions and for EXPLORA and are empty in the
    // other rows. The information file is named after the first five letters of the edition, so
    // VELIRA gives velir.asc.
    const struct {
        DownloadSelection selection;
        bool update;
        QStringList stems;
        const char* infoFile;
    } cases[] = {
        {Selection(Edition::MAREVA, "n", "", kUpdate), true, {}, "marev.asc"},
        {Selection(Edition::NAVIRO, "n", "w", kUpdate, 0, "abc12"), true, {}, "navir.asc"},
        {Selection(Edition::VELIRA, "n", "", kTotalPackage, 5),
         false,
         {"nk08", "nk12"},
         "velir.asc"},
        {Selection(Edition::ZONARIS, "s", "", kCharts, 61), false, {"nk08", "nk12"}, "zonar.asc"},
        {Selection(Edition::EXPLORA, "n", "", kForecasts, 0, "abc12"),
         false,
         {"icechart", "hurrikan"},
         "explo.asc"},
        {Selection(Edition::LITORA, "n", "", kActualData), false, {}, "litor.asc"},
    };
    for (const auto& c : cases) {
        const DownloadPlan plan = PlanDownload(c.selection, request, kEn);
        SCOPED_TRACE(plan.PackageFileName.toStdString());
        EXPECT_EQ(plan.update, c.update);
        EXPECT_EQ(plan.expiredPictureStems, c.stems);
        EXPECT_EQ(plan.operatorInfoFile, QString::fromLatin1(c.infoFile));
        // An update also lists a single archive here; its signature is added later by
        // TransferList.
        EXPECT_EQ(plan.PackageList.size(), 1);
    }
}

TEST(DataAccessTexts, EveryKeyTheLogicNamesHasBothLanguages)
{
    // The keys are spelled here as they are used, in mixed case. The list is kept by hand, so a
    // key newly used by the logic is covered only once it has been added.
    for (const char* key :
         {"Caption", "STR9",  "STR10", "STR11", "STR12", "STR13", "STR14", "STR15", "STR17",
          "STR24",   "STR25", "STR26", "STR28", "STR29", "STR39", "Str40", "STR42", "str46",
          "str47",   "str48", "STR50", "Str3",  "Str5",  "Str6",  "str44"}) {
        EXPECT_FALSE(DataAccessTexts().Text(key, kEn).isEmpty()) << key;
        EXPECT_FALSE(DataAccessTexts().Text(key, kDe).isEmpty()) << key;
    }
}
