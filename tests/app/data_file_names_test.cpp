/*
 * Checks how data file names are formed and read: the extension from edition, region, part, login
 * or package, and the stem as the time of the run. The table tests run pairs of edition and
 * settings against extensions written out in full. The directory tests fill a temporary directory
 * with empty files, so only the names can decide which are found and in what order.
 */
#include "state/data_file_names.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Shorthand for the settings that shape an extension, in the order region, part, login, package.
// The other fields keep their defaults.
Settings With(const char* region, const char* eastWest, const char* login, int package = 0)
{
    Settings s;
    s.RegionLetter = QString::fromLatin1(region);
    s.EastWestPart = QString::fromLatin1(eastWest);
    s.LoginName = QString::fromLatin1(login);
    s.PackageNumber = package;
    return s;
}

// Creates an empty file. A failed ASSERT leaves only this helper; the calling test records the
// failure and goes on.
void Touch(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(DataFileNames, ObservationExtensions)
{
    // For MAREVA an empty region gives the same as "n", and the part "w" does not show in the
    // extension. The EXPLORA rows keep region "n" throughout while the login changes the result:
    // "kundes1" gives aos, "kundem1" aon and "kunde11" aop, differing in the last character but
    // one. The single letter "s" has no such character and gives aop as well.
    const struct {
        Edition edition;
        Settings settings;
        const char* extension;
    } cases[] = {
        {Edition::MAREVA, With("n", "", ""), "aon"},
        {Edition::MAREVA, With("s", "w", ""), "aos"},
        {Edition::MAREVA, With("", "", ""), "aon"},
        {Edition::NAVIRO, With("s", "", "ab"), "aos"},
        {Edition::LITORA, With("n", "", ""), "aok"},
        {Edition::EXPLORA, With("n", "", "kundes1"), "aos"},
        {Edition::EXPLORA, With("n", "", "kundem1"), "aon"},
        {Edition::EXPLORA, With("n", "", "kunde11"), "aop"},
        {Edition::EXPLORA, With("n", "", "s"), "aop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObservationExtension(c.edition, c.settings), c.extension)
            << EditionName(c.edition).toStdString() << " " << c.extension;
}

TEST(DataFileNames, ForecastAndOutlookExtensions)
{
    // MAREVA joins v, the part (h when empty) and the region: "s" with "e" gives ves. LITORA ends
    // in k instead of the region, and its outlook is vha with or without a part. VELIRA and
    // ZONARIS pad the package to two digits, so 7 gives r07 and z07. NAVIRO, SUPPLA and EXPLORA
    // end in the login's last two characters: "kundex3" with part "e" gives ex3, and bx3 for the
    // outlook.
    const struct {
        Edition edition;
        Settings settings;
        const char* forecast;
        const char* outlook;
    } cases[] = {
        {Edition::MAREVA, With("n", "", ""), "vhn", "vhn"},
        {Edition::MAREVA, With("s", "e", ""), "ves", "ves"},
        {Edition::MAREVA, With("n", "w", ""), "vwn", "vwn"},
        {Edition::LITORA, With("n", "", ""), "vhk", "vha"},
        {Edition::LITORA, With("n", "w", ""), "vwk", "vha"},
        {Edition::VELIRA, With("n", "", "", 7), "r07", "z07"},
        {Edition::ZONARIS, With("n", "", "", 12), "r12", "z12"},
        {Edition::NAVIRO, With("n", "e", "kundex3"), "ex3", "bx3"},
        {Edition::NAVIRO, With("n", "", "kundex3"), "fx3", "ax3"},
        {Edition::SUPPLA, With("n", "w", "ab"), "wab", "cab"},
        {Edition::EXPLORA, With("s", "", "zz9"), "fz9", "az9"},
    };
    for (const auto& c : cases) {
        // The last argument selects between forecast and outlook; the MAREVA rows expect the same
        // extension for both.
        EXPECT_EQ(ForecastExtension(c.edition, c.settings, false), c.forecast) << c.forecast;
        EXPECT_EQ(ForecastExtension(c.edition, c.settings, true), c.outlook) << c.outlook;
    }
}

// The runs an edition can show, whichever region, part or package is chosen now.
TEST(DataFileNames, EveryForecastFileOfTheEditionIsOneOfItsRuns)
{
    // The names are six hours apart, so the expected order is unambiguous. The observation file
    // (aon) and the LITORA outlook (vha) belong to no expected list.
    QTemporaryDir dir;
    for (const char* name : {"24120300.vhn", "24120306.vhs", "24120312.vwn", "24120318.ves",
                             "24120400.aon", "24120406.r07", "24120412.r53", "24120418.fx3",
                             "24120500.ex3", "24120506.vhk", "24120512.vwk", "24120518.vha"})
        Touch(dir, name);
    const struct {
        Edition edition;
        Settings settings;
        const char* runs;
    } cases[] = {
        {Edition::MAREVA, With("n", "w", ""),
         "24120318.ves 24120312.vwn 24120306.vhs 24120300.vhn"},
        {Edition::VELIRA, With("n", "", "", 7), "24120412.r53 24120406.r07"},
        {Edition::NAVIRO, With("n", "", "kundex3"), "24120500.ex3 24120418.fx3"},
        {Edition::LITORA, With("n", "", ""), "24120512.vwk 24120506.vhk"},
    };
    // The settings choose one area, yet the others must appear too: MAREVA set to "n" and "w"
    // still lists ves and vhs, and VELIRA with package 7 also lists r53. The names are joined with
    // spaces, so one comparison covers both content and order.
    for (const auto& c : cases)
        EXPECT_EQ(DataFilesNewestFirst(dir.path(), EditionForecastPatterns(c.edition, c.settings))
                      .join(' '),
                  c.runs)
            << EditionName(c.edition).toStdString();
}

// The runs menu says which area a run of another name covers.
TEST(DataFileNames, AForecastExtensionNamesItsArea)
{
    // The letter h stands for no part, so vhn gives region "n" and an empty part. What an
    // extension does not tell stays empty or 0: vek has a part but no region, r53 only a package.
    // An extension that does not fit the edition gives no area, as vhk for MAREVA or rx3 for
    // ZONARIS.
    const struct {
        Edition edition;
        const char* extension;
        std::optional<ForecastFileArea> area;
    } cases[] = {
        {Edition::MAREVA, "vhn", ForecastFileArea{"n", "", 0}},
        {Edition::MAREVA, "ves", ForecastFileArea{"s", "e", 0}},
        {Edition::MAREVA, "vwn", ForecastFileArea{"n", "w", 0}},
        {Edition::MAREVA, "vhk", std::nullopt},
        {Edition::LITORA, "vek", ForecastFileArea{"", "e", 0}},
        {Edition::NAVIRO, "wx3", ForecastFileArea{"", "w", 0}},
        {Edition::NAVIRO, "wx4", std::nullopt},  // another customer's
        {Edition::VELIRA, "r53", ForecastFileArea{"", "", 53}},
        {Edition::ZONARIS, "rx3", std::nullopt},
    };
    for (const auto& c : cases) {
        // The settings are the same in each row, with region "n", so the "s" expected for ves can
        // only come from the extension. The login matters for NAVIRO: its ending x3 admits wx3 and
        // rejects wx4.
        const std::optional<ForecastFileArea> area =
            ForecastFileAreaOf(c.edition, With("n", "", "kundex3"), c.extension);
        // Ends the test on a mismatch, so past the check below both optionals hold a value and can
        // be dereferenced.
        ASSERT_EQ(area.has_value(), c.area.has_value()) << c.extension;
        if (!area)
            continue;
        EXPECT_EQ(area->region, c.area->region) << c.extension;
        EXPECT_EQ(area->part, c.area->part) << c.extension;
        EXPECT_EQ(area->package, c.area->package) << c.extension;
    }
}

// A run from elsewhere is named by the region its points lie in, whole area, never by the region
// or part shown.
TEST(DataFileNames, AForeignRunIsNamedByItsPoints)
{
    // Extents are south, north, west, east. From 46 to 66 the span is 20 and 15 % of it is 3, so
    // the south edge becomes 43, below 44, and the run is vhs. From 48 to 66 the margin is 2.7 and
    // the edge 45.3, which stays vhn. The part in the settings is dropped, so NAVIRO with "e"
    // gives fx3, while VELIRA keeps its package 7.
    const struct {
        Edition edition;
        Settings settings;
        GeoExtent points;
        const char* extension;
    } cases[] = {
        {Edition::MAREVA, With("s", "w", ""), {50.0, 60.0, 0.0, 10.0}, "vhn"},
        {Edition::MAREVA, With("n", "", ""), {50.0, 60.0, 0.0, 10.0}, "vhn"},
        // 46 N widened by 15 % of the span reaches south of 44 N, as the chart takes it.
        {Edition::MAREVA, With("n", "e", ""), {46.0, 66.0, -20.0, 40.0}, "vhs"},
        {Edition::MAREVA, With("s", "", ""), {48.0, 66.0, -20.0, 40.0}, "vhn"},
        {Edition::MAREVA, With("n", "", ""), {27.0, 66.0, -20.0, 40.0}, "vhs"},
        {Edition::LITORA, With("n", "w", ""), {54.0, 56.0, 3.0, 5.0}, "vhk"},
        {Edition::NAVIRO, With("n", "e", "kundex3"), {54.0, 56.0, 3.0, 5.0}, "fx3"},
        {Edition::VELIRA, With("n", "", "", 7), {54.0, 56.0, 3.0, 5.0}, "r07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ForeignForecastExtension(c.edition, c.settings, c.points), c.extension)
            << c.extension << " " << c.points.latMin;
}

TEST(DataFileNames, NewestFileFollowsTheCenturyRule)
{
    QTemporaryDir dir;
    Touch(dir, "99123118.vhn");
    Touch(dir, "00010100.vhn");
    // Year 99 is read as 1999 and 00 as 2000, so the file of 1 January 2000 wins, although
    // "99123118" is greater as text.
    EXPECT_EQ(FindNewestDataFile(dir.path(), "vhn"), QString("00010100.vhn"));
}

TEST(DataFileNames, NewestFileSkipsOtherNames)
{
    QTemporaryDir dir;
    Touch(dir, "24120306.vhn");
    Touch(dir, "24120300.vhn");
    Touch(dir, "2412030x.vhn");   // not a data file name
    Touch(dir, "241203061.vhn");  // a stem of nine characters does not match
    Touch(dir, "24120400.vhs");   // another product
    Touch(dir, "24120406.vh");
    // The later stem wins although it was created first, and 24120406.vh is passed over despite
    // its later time, as the extension must match in full.
    EXPECT_EQ(FindNewestDataFile(dir.path(), "vhn"), QString("24120306.vhn"));
    EXPECT_EQ(FindNewestDataFile(dir.path(), "vhs"), QString("24120400.vhs"));
    // No matching file and a missing directory give the same empty result.
    EXPECT_EQ(FindNewestDataFile(dir.path(), "aon"), std::nullopt);
    EXPECT_EQ(FindNewestDataFile(dir.filePath("missing"), "vhn"), std::nullopt);
}

TEST(DataFileNames, TimeAndTextFromTheStem)
{
    // The stem reads as year, month, day and hour, two digits each and in UTC: 03122406 is 24
    // December 2003, 06:00. The directory in front does not matter.
    EXPECT_EQ(DataFileTime("/d/03122406.aon"),
              QDateTime(QDate(2003, 12, 24), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(DataFileTimeText("03122406.aon"), "24/12/03 06");
    // A letter among the digits, or a month 13 in the next line, gives an invalid time instead of
    // a corrected one.
    EXPECT_FALSE(DataFileTime("0312x406.aon").isValid());
    EXPECT_FALSE(DataFileTime("03133106.aon").isValid());
}
