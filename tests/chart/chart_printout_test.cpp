/*
 * Renders chart series into bitmap files and checks them from outside: which files exist, how they
 * are numbered and what colour single pixels have. The fixture gives each test a plain background,
 * an empty scene, a projection and a folder of its own, while Forecast() supplies the time axis.
 * The tests of the legend's and the plots' texts skip the files and count red and dark pixels of a
 * picture in memory.
 */
#include "chart/chart_printout.h"

#include "support/qt_printers.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The pixel counts below must not mistake the background for text: its red of 170 is not above
// 180, and its lightness of 200 is not below 60.
const QColor kSea(170, 200, 230);

// A background of plain sea and a forecast of `steps` three-hourly steps; no station layers.
class ChartPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        background = QImage(640, 480, QImage::Format_RGB32);
        background.fill(kSea);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder.
        ASSERT_TRUE(folder.isValid());
    }

    ChartTime Forecast(int steps) const
    {
        ChartTime time;
        time.kind = DataKind::Forecasts;
        time.StepCount = steps;
        const QDateTime first(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC);
        for (int i = 0; i < steps; ++i) {
            // Step i lies i * 10800 seconds after midnight: for 48 steps the last one, i = 47, is
            // 141 hours later, on 23 December at 21:00 UTC.
            time.stepTimes.push_back(first.addSecs(i * 3 * 3600));
            time.stepAvailable.push_back(true);
        }
        return time;
    }

    // The order is by text, so pic10.bmp comes before pic2.bmp; the tests therefore ask for the
    // number of files and for single names, not for positions.
    QStringList Written() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QImage background;
    MapProjection projection;
    ChartScene scene;
    QTemporaryDir folder;
};

TEST_F(ChartPictures, FortyEightStepsGiveTwentyFourNumberedBitmaps)
{
    const ChartPicturesResult result =
        WriteChartPictures(folder.path(), 0, background, projection, scene, Forecast(48), 0);
    // Half as many pictures as steps are expected here, while the 30 steps of the next test give
    // one picture each, so the number of pictures cannot be taken from the step count alone.
    EXPECT_EQ(result.written, 24);
    EXPECT_TRUE(result.failedFile.isEmpty());
    const QStringList files = Written();
    ASSERT_EQ(files.size(), 24);
    EXPECT_TRUE(files.contains(QStringLiteral("pic0.bmp")));
    EXPECT_TRUE(files.contains(QStringLiteral("pic23.bmp")));
    QImageReader reader(QDir(folder.path()).filePath(QStringLiteral("pic5.bmp")));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), background.size());
}

TEST_F(ChartPictures, ThirtyStepsGiveThirtyCountedOnFromTheFirstNumber)
{
    const ChartPicturesResult result =
        WriteChartPictures(folder.path(), 7, background, projection, scene, Forecast(30), 0);
    EXPECT_EQ(result.written, 30);
    const QStringList files = Written();
    ASSERT_EQ(files.size(), 30);
    EXPECT_TRUE(files.contains(QStringLiteral("pic7.bmp")));
    // Numbers run on without a gap: the last of 30 pictures starting at 7 is 7 + 30 - 1 = 36.
    EXPECT_TRUE(files.contains(QStringLiteral("pic36.bmp")));
    EXPECT_FALSE(files.contains(QStringLiteral("pic0.bmp")));
}

TEST_F(ChartPictures, TheLegendBoxCoversTheChosenCornerOnly)
{
    // Just inside each corner of the picture, where only a legend box in that corner reaches.
    const QPoint topRight(640 - 21, 11), topLeft(21, 11), bottomRight(640 - 21, 480 - 21),
        bottomLeft(21, 480 - 21);
    // The index into this array is the number passed as the legend's corner, so the order of the
    // points fixes what 0 to 3 mean.
    const QPoint corners[] = {topRight, topLeft, bottomRight, bottomLeft};
    for (int chosen = 0; chosen < 4; ++chosen) {
        // Each round writes a pic0.bmp, so a folder of its own keeps a picture of the previous
        // corner from being read by mistake.
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        ASSERT_EQ(
            WriteChartPictures(out.path(), 0, background, projection, scene, Forecast(1), chosen)
                .written,
            1);
        const QImage picture(QDir(out.path()).filePath(QStringLiteral("pic0.bmp")));
        ASSERT_FALSE(picture.isNull());
        for (int corner = 0; corner < 4; ++corner) {
            // Exact colours can be compared because the bitmap is stored without loss; the three
            // other corners must still show the untouched sea.
            const QColor expected = corner == chosen ? QColor(Qt::white) : kSea;
            EXPECT_EQ(picture.pixelColor(corners[corner]), expected)
                << "legend " << chosen << ", corner " << corner;
        }
    }
}

// The legend is written in the pictures' font: bold and red, on white.
TEST_F(ChartPictures, TheLegendWritesRedTextInsideItsBox)
{
    QImage picture = background.copy();
    QPainter painter(&picture);
    DrawSeriesLegend(painter, picture.size(), Forecast(1).StepTime(1), 1);
    painter.end();
    int red = 0;
    int dark = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Only the core of a letter counts: an edge pixel halfway between pure red and white
            // has green near 128 and is left out. Pure red has a lightness of 127, so it does not
            // add to the dark count either.
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            dark += c.lightness() < 60;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(dark, 0);
}

// The plots' texts without a colour of their own (the visibility) take the scene's: red in
// the series, black in the window.
TEST_F(ChartPictures, ThePlotsTextsFollowTheScenesTextColour)
{
    TobsList stations;
    auto station = std::make_unique<TStation>();
    station->Name = QStringLiteral("Helgoland");
    station->Lat = 54.2;
    station->Lon = 7.9;
    station->Time.Set(1, Forecast(1).StepTime(1));
    station->Visibility.Set(1, 20);
    stations.Add(std::move(station));
    projection.FitProjection(480, 620, 480, 60.0, 50.0, 15.0, 0.0);
    // The scene holds just the address of this local list, so the pictures must be drawn before
    // the test returns.
    scene.stations = &stations;
    scene.shownStations = {0};
    scene.plotCode = QStringLiteral("V");
    // Sets the text colour in the shared scene, draws the picture anew and returns how many pixels
    // match, so the two calls differ in nothing but the colour.
    const auto count = [&](const QColor& colour) {
        scene.textColour = colour;
        const QImage picture = ChartPrintPicture(background, projection, scene);
        int matching = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The comparison with pure red picks the measure: red pixels for that colour, dark
                // pixels for another one.
                matching += colour == Qt::red ? c.red() > 180 && c.green() < 80 && c.blue() < 80
                                              : c.lightness() < 60;
            }
        return matching;
    };
    EXPECT_GT(count(kSeriesTextColour), 20);
    EXPECT_GT(count(Qt::black), 20);
}

TEST_F(ChartPictures, AFolderThatCannotTakeTheFilesIsReported)
{
    // The folder is named but not created, so the very first file fails; the result must then name
    // that file with its full path and count nothing as written.
    const QString missing = folder.filePath(QStringLiteral("not-there"));
    const ChartPicturesResult result =
        WriteChartPictures(missing, 0, background, projection, scene, Forecast(4), 0);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(result.failedFile, QDir(missing).filePath(QStringLiteral("pic0.bmp")));
}

}  // namespace
