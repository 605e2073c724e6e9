#include "grib/grib_file_kind.h"
#include "grib/grib_import_choice.h"
#include "grib/grib_summary.h"
#include "grib_test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Wind at the analysis and three hours on, on a grid of 1 degree from (latFirst, lonFirst)
// south- and eastwards.
std::vector<GribFieldToWrite> Wind(double latFirst, double lonFirst, int ni, int nj)
{
    std::vector<GribFieldToWrite> fields;
    for (long step : {0L, 3L})
        for (const char* name : {"10u", "10v"})
            fields.push_back(MakeField(
                QLatin1String(name), latFirst, lonFirst, 1.0, 1.0, ni, nj,
                [](double, double) { return 5.0; }, step));
    return fields;
}

class GribRunNames : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(dataDir)); }
    QStringList DataFiles() const { return QDir(dataDir).entryList(QDir::Files); }

    QTemporaryDir dir;
    QString dataDir = dir.filePath("Daten");
};

}  // namespace

// The name follows the points, not the region or part shown; the run, once there under any of
// the edition's names, is not written again, whichever region is shown.
TEST_F(GribRunNames, TheNameFollowsThePointsAndARunIsWrittenOnce)
{
    const QString north = dir.filePath("north.grib2");
    const QString both = dir.filePath("both.grib2");
    ASSERT_TRUE(WriteGrib(north, Wind(58.0, 2.0, 4, 4)));     // 55 to 58 N
    ASSERT_TRUE(WriteGrib(both, Wind(60.0, -10.0, 20, 31)));  // 30 to 60 N
    Settings shownSouthWest;
    shownSouthWest.RegionLetter = "s";
    shownSouthWest.EastWestPart = "w";
    Settings shownNorth;
    shownNorth.RegionLetter = "n";

    GribImportResult result =
        ImportGribFiles({north}, dataDir, EditionRunNaming(Edition::MAREVA, shownSouthWest), {});
    ASSERT_TRUE(result.Ok()) << English(result.message);
    EXPECT_EQ(DataFiles(), QStringList{"26121600.vhn"});

    // The same run again, over both regions now, shown in the north or the south.
    for (const Settings& shown : {shownNorth, shownSouthWest}) {
        result = ImportGribFiles({both}, dataDir, EditionRunNaming(Edition::MAREVA, shown), {});
        EXPECT_EQ(result.error, GribImportError::NameExists);
        EXPECT_TRUE(English(result.message).find("26121600.vhn") != std::string::npos)
            << English(result.message);
        EXPECT_EQ(DataFiles(), QStringList{"26121600.vhn"});
    }

    // Without it, the run over both regions is named by its southern points.
    ASSERT_TRUE(QFile::remove(QDir(dataDir).filePath("26121600.vhn")));
    result = ImportGribFiles({both}, dataDir, EditionRunNaming(Edition::MAREVA, shownNorth), {});
    ASSERT_TRUE(result.Ok()) << English(result.message);
    EXPECT_EQ(DataFiles(), QStringList{"26121600.vhs"});
    EXPECT_EQ(
        ImportGribFiles({north}, dataDir, EditionRunNaming(Edition::MAREVA, shownNorth), {}).error,
        GribImportError::NameExists);

    // Another edition's files are not its runs.
    result = ImportGribFiles({north}, dataDir, EditionRunNaming(Edition::LITORA, shownNorth), {});
    ASSERT_TRUE(result.Ok()) << English(result.message);
    EXPECT_EQ(DataFiles(), (QStringList{"26121600.vhk", "26121600.vhs"}));
}

TEST(GribSummary, StepsAndAreaInPlainWords)
{
    GribDataSet data;
    data.baseTime = QDateTime(QDate(2011, 1, 15), QTime(12, 0), Qt::UTC);
    const struct {
        int count;
        int hours;
        Language language;
        const char* text;
    } cases[] = {
        {1, 0, Language::English, "1 step, valid 2011-01-15 12 UTC"},
        {1, 3, Language::German, "1 Termin, gültig 15.01.2011 12 UTC"},
        {48, 3, Language::English,
         "48 steps of 3 hours, valid 2011-01-15 12 UTC to 2011-01-21 09 UTC"},
        {48, 3, Language::German,
         "48 Termine im Abstand von 3 Stunden, gültig 15.01.2011 12 UTC bis 21.01.2011 09 UTC"},
        {13, 1, Language::English,
         "13 steps of 1 hour, valid 2011-01-15 12 UTC to 2011-01-16 00 UTC"},
        {2, 1, Language::German,
         "2 Termine im Abstand von 1 Stunde, gültig 15.01.2011 12 UTC bis 15.01.2011 13 UTC"},
    };
    for (const auto& c : cases) {
        data.stepCount = c.count;
        data.stepHours = c.hours;
        EXPECT_EQ(GribStepsText(data, c.language), QString::fromUtf8(c.text));
    }

    const GribArea area{66.0, 27.0, -22.5, 42.0};
    EXPECT_EQ(GribAreaText(area, Language::English),
              QString::fromUtf8("27.0° N to 66.0° N, 22.5° W to 42.0° E"));
    EXPECT_EQ(GribAreaText(area, Language::German),
              QString::fromUtf8("27,0° N bis 66,0° N, 22,5° W bis 42,0° O"));
    EXPECT_EQ(GribAreaText({-10.0, -40.5, 170.0, -170.0}, Language::English),
              QString::fromUtf8("40.5° S to 10.0° S, 170.0° E to 170.0° W"));
}

// The centres' own names carry no extension of ours: the content tells a GRIB file.
TEST(GribFileKind, AFileIsListedByItsExtensionOrByItsContent)
{
    QTemporaryDir dir;
    const QByteArray grib = Encode(Wind(55.0, 3.0, 2, 2).front());
    const QByteArray text = "Deutsche Bucht: West 5\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool listed;
    } cases[] = {
        {"gfs.t00z.pgrb2.0p25.f000", grib, true},
        {"ICON_EU_single-level_2026121600_000_U_10M", grib, true},
        {"run.GRIB2", grib, true},
        {"model.gb2", text, true},  // the extension lists it; the import says what it is
        {"run.grib1", text, true},
        {"report.txt", text, false},
        {"gfs.t00z.pgrb2.0p25.f003", text, false},
        {"empty", QByteArray(), false},
        {"gri", "GRI", false},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(ListedAsGrib(QFileInfo(path)), c.listed) << c.name;
    }
    EXPECT_TRUE(ListedAsGrib(QFileInfo(dir.path())));
    // A named pipe is never opened: it would hold the dialog.
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ListedAsGrib(QFileInfo(fifo)));
}
