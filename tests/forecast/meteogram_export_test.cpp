/*
 * Runs ExportMeteograms from end to end: a station list is written into a temporary directory, the
 * export reads it and saves a bitmap for each station it finds, and the tests compare the returned
 * record with the files left behind. The fixture gives each test a new directory and three new
 * points, so no picture or number carries over. A table test at the end covers ExportTitle, which
 * needs no directory.
 */
#include "forecast/meteogram_export.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDateTime kFirstTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);
const QSize kWindow(800, 600);
const QSize kPicture(780, 560);

// The slots of a series count from 1: step 1 falls on kFirstTime and step 12 stands 66 hours
// later. Points made here differ only in name and position, so pictures of two of them can differ
// only through these.
std::unique_ptr<TStation> PointNamed(const QString& name, double lat, double lon)
{
    auto point = std::make_unique<TStation>();
    point->Id = QStringLiteral("10000");
    point->Name = name;
    point->Lat = lat;
    point->Lon = lon;
    for (int i = 1; i <= 12; ++i) {
        point->Time.Set(i, kFirstTime.addSecs(qint64(i - 1) * 6 * 3600));
        point->WindDir.Set(i, 200);
        point->WindSpeed.Set(i, 15);
        point->AirTemp.Set(i, 4);
        point->Pressure.Set(i, 1010);
    }
    return point;
}

// A forecast of three points and a directory for the pictures.
class ExportMeteogramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        list.Add(PointNamed("Helgoland", 54.18, 7.88));
        list.Add(PointNamed("Kiel Leuchtturm", 54.5, 10.27));
        list.Add(PointNamed("Fehmarnbelt", 54.6, 11.15));
        scene.steps = {6, 12};
    }

    // The text is flushed when file goes out of scope, so an export called afterwards reads the
    // whole list. A failed ASSERT_TRUE leaves only this helper, not the test.
    void WriteList(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QStringList Pictures() const
    {
        // QDir::Files keeps out a directory that is named like a picture. The names sort as text:
        // Pic10.bmp would come before Pic5.bmp.
        return QDir(dir.path()).entryList({"Pic*.bmp"}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    TobsList list;
    MeteogramScene scene;
};

}  // namespace

TEST_F(ExportMeteogramsTest, DrawsTheStationsFoundAndCountsOn)
{
    WriteList("Aktselect.txt", "Helgoland\r\nNowhere\r\nKiel Leuchtturm Nord\r\n\r\n");
    const MeteogramExport done = ExportMeteograms(5, dir.path(), list, scene, kWindow, kPicture);
    EXPECT_TRUE(done.listFound);
    // Two of the three names are drawn: 5 + 2 = 7, the number for the next picture. An unknown
    // name takes no number but stays in stations, while the blank line is dropped.
    EXPECT_EQ(done.pictureNumber, 7);
    EXPECT_EQ(done.stations, (QStringList{"Helgoland", "Nowhere", "Kiel Leuchtturm Nord"}));
    ASSERT_EQ(Pictures(), (QStringList{"Pic5.bmp", "Pic6.bmp"}));
    for (const QString& name : Pictures()) {
        const QImage picture(dir.filePath(name));
        ASSERT_EQ(picture.size(), kPicture) << name.toStdString();
        // The title, centred from y = 15, and the red temperature and speed curves.
        const QRect title(250, 15, picture.width() - 500, 20);
        const int titleInk = title.width() * title.height() - CountOf(picture, Qt::white, title);
        EXPECT_GT(titleInk, 30) << name.toStdString();
        EXPECT_GT(CountOf(picture, QColor(255, 0, 0)), 300) << name.toStdString();
    }
    // The first twelve characters of the line find "Kiel Leuchtturm" though the line goes on.
    EXPECT_NE(QImage(dir.filePath("Pic5.bmp")), QImage(dir.filePath("Pic6.bmp")));
}

TEST_F(ExportMeteogramsTest, TheListIsFoundWhateverTheCaseOfItsName)
{
    WriteList("aktselect.txt", "Fehmarnbelt\n");
    const MeteogramExport done = ExportMeteograms(0, dir.path(), list, scene, kWindow, kPicture);
    EXPECT_EQ(done.pictureNumber, 1);
    EXPECT_EQ(Pictures(), QStringList{"Pic0.bmp"});
}

TEST_F(ExportMeteogramsTest, WithoutAListTheNumberStays)
{
    const MeteogramExport done = ExportMeteograms(12, dir.path(), list, scene, kWindow, kPicture);
    EXPECT_FALSE(done.listFound);
    EXPECT_EQ(done.pictureNumber, 12);
    EXPECT_TRUE(done.stations.isEmpty());
    EXPECT_TRUE(Pictures().isEmpty());
}

TEST_F(ExportMeteogramsTest, APictureThatCannotBeSavedIsNotCounted)
{
    WriteList("Aktselect.txt", "Helgoland\nFehmarnbelt\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Pic3.bmp"));  // in the way of the first picture
    const MeteogramExport done = ExportMeteograms(3, dir.path(), list, scene, kWindow, kPicture);
    // The number moves on only after a picture is saved, so it is still 3 after the directory
    // blocked Pic3.bmp.
    EXPECT_EQ(done.pictureNumber, 3);
}

// "RE" counts in either case but only near the start: "Bremerhaven" has it at its second letter
// and gets a position, "Ostsee RE" keeps its name.
TEST(ExportTitle, NameInCapitalsOrThePositionOfGridPoints)
{
    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Helgoland", "HELGOLAND"},
        {"  Kiel", "KIEL"},
        {"NV 0815", "  54.50N    10.25E"},
        {"xre5", "  54.50N    10.25E"},  // "RE" within the first three letters
        {"Bremerhaven", "  54.50N    10.25E"},
        {"Ostsee RE", "OSTSEE RE"},
    };
    for (const auto& c : cases) {
        auto point = PointNamed(QString::fromUtf8(c.name), 54.5, 10.25);
        EXPECT_EQ(ExportTitle(*point, false), QString::fromUtf8(c.title)) << c.name;
    }
    auto grid = PointNamed("NV1", 54.5, 10.25);
    EXPECT_EQ(ExportTitle(*grid, true), QString::fromUtf8("54° 30'N  10° 15'E"));
}
