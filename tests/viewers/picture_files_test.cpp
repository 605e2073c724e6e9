/*
 * Checks the rules that pick and place weather pictures. Files of a chosen age are written into a
 * temporary directory, and ChooseTabFile, FilmFramesIn and PictureTabsFor are asked what they make
 * of it. The tabs carry the masks that ChooseTabFile searches with, so the tab tests lead back to
 * the file rules. Scaling, placement and scroll bars are plain arithmetic, checked with tables of
 * sizes and no window at all.
 */
#include "viewers/picture_files.h"

#include "support/qt_printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A file in the data directory, last written at the given hour of one day.
struct DatedFile {
    const char* name;
    int hour;
    // Lets two files differ within one second, which the choice of the newest file must ignore.
    int milliseconds = 0;
};

// The ASSERTs leave only this helper: the failure is recorded, but the calling test carries on.
void Write(const QTemporaryDir& dir, const DatedFile& file)
{
    QFile f(dir.filePath(QString::fromLatin1(file.name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();  // a later flush would set the time anew
    // The file has to be open for setFileTime, so the time is set before f goes out of scope and
    // closes it.
    ASSERT_TRUE(
        f.setFileTime(QDateTime(QDate(2024, 12, 15), QTime(file.hour, 0, 0, file.milliseconds)),
                      QFileDevice::FileModificationTime));
}

void WriteAll(const QTemporaryDir& dir, const std::vector<DatedFile>& files)
{
    for (const DatedFile& file : files)
        Write(dir, file);
}

// The order matters: among files of equal date the one matching the earlier mask wins.
QStringList AnalysisMasks()
{
    return {"nk00.*", "nk01.*", "nk02.*", "nk03.*"};
}

// One digit for each tab in tab order, so "1101000" means that the first, second and fourth tabs
// are shown. A failing comparison then shows the whole row at once.
std::string ShownPattern(const std::array<PictureTab, kPictureTabCount>& tabs)
{
    std::string pattern;
    for (const PictureTab& tab : tabs)
        pattern += tab.shown ? '1' : '0';
    return pattern;
}

}  // namespace

TEST(PictureFiles, TheNewestFileOfAllMasksWinsAndTiesGoToTheEarlierOne)
{
    const struct {
        const char* what;
        std::vector<DatedFile> files;
        // No value means that no file fits the masks, which is different from an empty name.
        std::optional<QString> chosen;
    } cases[] = {
        {"a later PNG beats an earlier bitmap", {{"nk00.bmp", 6}, {"nk02.png", 7}}, "nk02.png"},
        {"equal dates keep the earlier mask", {{"nk02.png", 6}, {"nk00.bmp", 6}}, "nk00.bmp"},
        {"within the same second dates count as equal",
         {{"nk00.bmp", 6}, {"nk02.png", 6, 400}},
         "nk00.bmp"},
        {"a later mask with an older file loses", {{"nk00.bmp", 6}, {"nk03.pdf", 5}}, "nk00.bmp"},
        {"within one mask the date decides", {{"nk01.bmp", 5}, {"nk01.png", 8}}, "nk01.png"},
        {"within one mask equal dates keep name order",
         {{"nk01.png", 8}, {"nk01.jpg", 8}},
         "nk01.jpg"},
        {"files of other tabs do not count", {{"nk04.png", 9}, {"nk00.jpg", 1}}, "nk00.jpg"},
        {"nothing matches", {{"nk04.png", 9}, {"nk0.png", 9}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case gets a directory of its own, so files of an earlier case cannot win.
        QTemporaryDir dir;
        WriteAll(dir, c.files);
        EXPECT_EQ(ChooseTabFile(dir.path(), AnalysisMasks()), c.chosen) << c.what;
    }
}

TEST(PictureFiles, ADirectoryNamedLikeAChartIsNoChart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("nk00.png"));
    EXPECT_EQ(ChooseTabFile(dir.path(), AnalysisMasks()), std::nullopt);
    // A directory that does not exist gives the same answer as one without charts.
    EXPECT_EQ(ChooseTabFile(dir.filePath("missing"), AnalysisMasks()), std::nullopt);
}

// What follows the last dot of the file name decides, so "nk08.tar.png" is a PNG. A dot in a
// folder's name does not count: "/data.png/nk00" has no kind. Capitals are not accepted either.
TEST(PictureFiles, KindFollowsTheExactLowerCaseExtension)
{
    const struct {
        const char* name;
        PictureKind kind;
    } cases[] = {
        {"nk00.bmp", PictureKind::Bitmap},
        {"nk02.png", PictureKind::Png},
        {"nk12.pdf", PictureKind::Pdf},
        {"akt.jpg", PictureKind::Jpeg},
        {"/data/nk_Seegang.pdf", PictureKind::Pdf},
        {"nk08.tar.png", PictureKind::Png},
        {"nk00.BMP", PictureKind::None},
        {"nk00.Png", PictureKind::None},
        {"nk00.jpeg", PictureKind::None},
        {"nk00.gif", PictureKind::None},
        {"nk00", PictureKind::None},
        {"/data.png/nk00", PictureKind::None},
        {"", PictureKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOfPicture(QString::fromLatin1(c.name)), c.kind) << c.name;
}

// Three characters go at the front, "nk_", and the extension at the end. A name without an
// extension, such as "nk_x", gives an empty caption and not "x".
TEST(PictureFiles, NkCaptionDropsPrefixAndExtension)
{
    EXPECT_EQ(NkCaption("nk_Seegang.pdf"), "Seegang");
    EXPECT_EQ(NkCaption("nk_Wind.png"), "Wind");
    EXPECT_EQ(NkCaption("nk_.pdf"), "");
    EXPECT_EQ(NkCaption("nk_x"), "");
}

TEST(PictureFiles, FilmFramesAreTakenInDirectoryOrderAndSortedByNumber)
{
    // Listed otherwise than in time order; odd names are passed over.
    EXPECT_EQ(FilmFrames({"24121506.jpg", "24121418.jpg", "2412150x.jpg", "24121500.jpg",
                          "abcdefgh.jpg", "24121412.jpg"}),
              QStringList({"24121412.jpg", "24121418.jpg", "24121500.jpg", "24121506.jpg"}));
    // A leading zero stays part of the number: 2000 sorts before 1999.
    EXPECT_EQ(FilmFrames({"99123118.jpg", "00010100.jpg"}),
              QStringList({"00010100.jpg", "99123118.jpg"}));
    EXPECT_TRUE(FilmFrames({}).isEmpty());
}

// Twelve frames, hours 00 to 11, are listed and the film keeps 02 to 11. The odd name may not use
// up one of the ten places: counted in, the last ten entries would be that name and only the nine
// frames 03 to 11.
TEST(PictureFiles, TheFilmTakesTheLatestTen)
{
    QStringList listed;
    // Pads the hour to two digits, so 7 gives "24121507.jpg"; the film accepts names of eight
    // digits.
    for (int hour = 0; hour <= 11; ++hour)
        listed << QStringLiteral("241215%1.jpg").arg(hour, 2, 10, QLatin1Char('0'));
    listed.insert(3, "x2412150.jpg");  // skipped
    QStringList expected;
    for (int hour = 2; hour <= 11; ++hour)
        expected << QStringLiteral("241215%1.jpg").arg(hour, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(FilmFrames(listed), expected);
}

// The digits in the name set the order, not the time of writing: 24121500 was written at 9 and
// still comes before 24121506, written at 6. The PNG is left out although its name has eight
// digits.
TEST(PictureFiles, FilmFramesOfADirectory)
{
    QTemporaryDir dir;
    WriteAll(dir, {{"24121506.jpg", 6},
                   {"24121500.jpg", 9},
                   {"akt.jpg", 9},
                   {"2412150x.jpg", 9},
                   {"24121503.png", 9},
                   {"24121418.jpg", 1}});
    EXPECT_EQ(FilmFramesIn(dir.path()),
              QStringList({"24121418.jpg", "24121500.jpg", "24121506.jpg"}));
}

// The smaller of the two scales counts. For 200 x 100 in a room of 400 x 300 these are 2 and 3, so
// the result is 400 x 200, moved down by 40 + (300 - 200) / 2 = 90. An exact half goes to the even
// number, which a plain qRound would not do for 150.5.
TEST(PictureFiles, FittedRectKeepsTheAspectInsideTheMarginAndCentres)
{
    const struct {
        QSize picture;
        QSize area;
        int margin;
        // An empty rectangle stands for nothing to draw, be it for lack of room or because a side
        // of the picture is 0.
        QRect fitted;
    } cases[] = {
        // Room 400 x 300 inside the 40-pixel margin.
        {{200, 100}, {480, 380}, 40, {40, 90, 400, 200}},   // wider: bound by the width
        {{100, 200}, {480, 380}, 40, {165, 40, 150, 300}},  // taller: bound by the height
        {{800, 600}, {480, 380}, 40, {40, 40, 400, 300}},   // same shape
        {{40, 30}, {480, 380}, 40, {40, 40, 400, 300}},     // small pictures grow
        {{1000, 2000}, {1004, 700}, 40, {347, 40, 310, 620}},
        {{800, 301}, {480, 380}, 40, {40, 115, 400, 150}},  // 150.5 rounds to even
        {{800, 303}, {480, 380}, 40, {40, 114, 400, 152}},  // 151.5 rounds to even
        {{800, 600}, {1000, 600}, 0, {100, 0, 800, 600}},
        {{800, 600}, {80, 300}, 40, {}},  // no room left
        {{0, 600}, {480, 380}, 40, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedRect(c.picture, c.area, c.margin), c.fitted)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.area.width() << "x"
            << c.area.height();
}

// The margin is 40 on each side, so 300 x 2000 needs 380 x 2080. If the box does not take the
// picture's size, the content is at least as large as the area, and a smaller picture is centred:
// (1000 - 300) / 2 = 350. Width and height are decided separately, as 1200 x 200 shows.
TEST(PictureFiles, ActualSizeScrollsThePictureWithItsMargin)
{
    const struct {
        QSize picture;
        QSize area;
        bool boxTakesSize;
        QSize content;
        QPoint topLeft;
    } cases[] = {
        {{300, 2000}, {1000, 700}, true, {380, 2080}, {40, 40}},
        {{300, 200}, {1000, 700}, true, {380, 280}, {40, 40}},
        {{300, 200}, {1000, 700}, false, {1000, 700}, {350, 250}},
        {{1200, 900}, {1000, 700}, false, {1280, 980}, {40, 40}},
        {{1200, 200}, {1000, 700}, false, {1280, 700}, {40, 250}},
    };
    for (const auto& c : cases) {
        const ActualSizePlacement placed = PlaceAtActualSize(c.picture, c.area, c.boxTakesSize);
        EXPECT_EQ(placed.content, c.content) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(placed.topLeft, c.topLeft) << c.picture.width() << "x" << c.picture.height();
    }
}

// One bar can make the other necessary. Content of 1001 x 700 needs the horizontal bar, which
// leaves 685 rows, so the vertical one is needed too; 1001 x 685 just fits. The same holds
// sideways, where 985 columns remain: 990 needs both bars, 985 only the vertical one.
TEST(PictureFiles, ScrollBarsAsTheContentNeedsThem)
{
    const struct {
        QSize content;
        bool horizontal;
        bool vertical;
    } cases[] = {
        // A room of 1000 x 700; bars 15 wide.
        {{1000, 700}, false, false}, {{1001, 700}, true, true},  // the bar hides the last rows
        {{1001, 685}, true, false},  {{380, 2080}, false, true}, {{990, 2080}, true, true},
        {{985, 2080}, false, true},  {{1280, 980}, true, true},
    };
    for (const auto& c : cases) {
        const ScrollBarsNeeded bars = ScrollBarsFor(c.content, {1000, 700}, 15, 15);
        EXPECT_EQ(bars.horizontal, c.horizontal) << c.content.width() << "x" << c.content.height();
        EXPECT_EQ(bars.vertical, c.vertical) << c.content.width() << "x" << c.content.height();
    }
}

// For the first three editions the second argument makes no difference; for the other four it
// alone decides. A new edition has to be added to one of the two lists.
TEST(PictureFiles, WhichPictureBoxesTakeThePictureSize)
{
    for (Edition edition : {Edition::VELIRA, Edition::NAVIRO, Edition::EXPLORA}) {
        EXPECT_TRUE(PictureBoxTakesPictureSize(edition, false));
        EXPECT_TRUE(PictureBoxTakesPictureSize(edition, true));
    }
    for (Edition edition : {Edition::MAREVA, Edition::SUPPLA, Edition::LITORA, Edition::ZONARIS}) {
        EXPECT_FALSE(PictureBoxTakesPictureSize(edition, false));
        EXPECT_TRUE(PictureBoxTakesPictureSize(edition, true));
    }
}

// Gives the starting point without files. The tests below show which of these digits change once
// charts or documents arrive.
TEST(PictureFiles, TabsShownByEditionInAnEmptyDirectory)
{
    const struct {
        Edition edition;
        const char* shown;
    } cases[] = {
        {Edition::MAREVA, "1111011"},  {Edition::NAVIRO, "1111100"}, {Edition::SUPPLA, "1111110"},
        {Edition::LITORA, "1111000"},  {Edition::VELIRA, "1100000"}, {Edition::ZONARIS, "1100000"},
        {Edition::EXPLORA, "1111100"},
    };
    // One directory serves all cases, because nothing is written into it.
    QTemporaryDir dir;
    for (const auto& c : cases)
        EXPECT_EQ(ShownPattern(PictureTabsFor(c.edition, dir.path())), c.shown)
            << EditionName(c.edition).toStdString();
}

// LITORA shows its third tab without a matching file, whereas ZONARIS and VELIRA wait for one.
TEST(PictureFiles, SecondAndThirdDayOfVeliraAndZonarisFollowTheirFiles)
{
    QTemporaryDir dir;
    WriteAll(dir, {{"nk00.png", 6}, {"nk04.png", 6}, {"nk07.jpg", 6}, {"nk13.pdf", 6}});
    EXPECT_EQ(ShownPattern(PictureTabsFor(Edition::ZONARIS, dir.path())), "1101000");
    EXPECT_EQ(ShownPattern(PictureTabsFor(Edition::VELIRA, dir.path())), "1101000");
    EXPECT_EQ(ShownPattern(PictureTabsFor(Edition::LITORA, dir.path())), "1111000");
    // nk10 brings in the third tab. The directory has to be read anew on each call, as the answer
    // changes without any other step.
    Write(dir, {"nk10.bmp", 6});
    EXPECT_EQ(ShownPattern(PictureTabsFor(Edition::ZONARIS, dir.path())), "1111000");
}

TEST(PictureFiles, TheNewestNkDocumentBecomesTheLastTab)
{
    QTemporaryDir dir;
    // The PDF is two hours newer than the PNG, so it must supply the caption and the file.
    WriteAll(dir, {{"nk_Seegang.pdf", 7}, {"nk_Wind.png", 5}});
    for (Edition edition : {Edition::EXPLORA, Edition::NAVIRO, Edition::SUPPLA}) {
        const PictureTab tab = PictureTabsFor(edition, dir.path())[kFilmTab];
        EXPECT_TRUE(tab.shown);
        EXPECT_EQ(tab.caption, "Seegang");
        // The caption comes from the file name here, so there is no key to look up in the table of
        // texts.
        EXPECT_TRUE(tab.captionKey.isEmpty());
        EXPECT_EQ(ChooseTabFile(dir.path(), tab.masks), QString("nk_Seegang.pdf"));
    }
    // MAREVA keeps its film, and the others have no such tab.
    const PictureTab film = PictureTabsFor(Edition::MAREVA, dir.path())[kFilmTab];
    EXPECT_TRUE(film.shown);
    EXPECT_EQ(film.captionKey, "STR6");
    EXPECT_FALSE(PictureTabsFor(Edition::LITORA, dir.path())[kFilmTab].shown);
    EXPECT_FALSE(PictureTabsFor(Edition::VELIRA, dir.path())[kFilmTab].shown);
}

TEST(PictureFiles, EveryCaptionHasItsTextInBothLanguages)
{
    // Stays empty on purpose of the keys: a document of the nk_ kind would replace a tab's key
    // with a caption of its own.
    QTemporaryDir dir;
    const TextTable& texts = PictureTexts();
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        // Besides the tabs' keys this takes in the window's caption and STR7, the ending used when
        // a picture is not there.
        QStringList keys{PicturesCaptionKey(edition), "STR7"};
        for (const PictureTab& tab : PictureTabsFor(edition, dir.path()))
            keys << tab.captionKey;
        for (const QString& key : keys) {
            EXPECT_FALSE(texts.Text(key, Language::English).isEmpty()) << key.toStdString();
            EXPECT_FALSE(texts.Text(key, Language::German).isEmpty()) << key.toStdString();
        }
    }
    EXPECT_EQ(PicturesCaptionKey(Edition::ZONARIS), "STR9");
    EXPECT_EQ(PicturesCaptionKey(Edition::NAVIRO), "STR10");
    // The two parts are joined without anything between them, so one of them has to bring the
    // space along.
    EXPECT_EQ(texts.Text("str1", Language::English) + texts.Text("Str7", Language::English),
              "surface analysis not available at the moment");
    EXPECT_EQ(texts.Text("STR4", Language::German) + texts.Text("STR7", Language::German),
              "Vorhersage 3ter Tag zur Zeit nicht vorhanden");
}
