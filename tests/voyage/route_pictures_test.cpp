/*
 * Checks the pair of monochrome pictures drawn for a route: their file names, their format, what
 * is drawn on them and how a damaged file is replaced. One sample route and one map description
 * feed the drawing tests. These look at pixels of the picture in memory or at files in a temporary
 * folder.
 */
#include "voyage/route_pictures.h"

#include "chart/chart_background.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// The first character is dropped, up to seven more are kept, and 1 (outbound) or 2 (return) is
// added. "Nordlinie" gives "ordlini" and so "ordlini1.bmp"; "A" leaves nothing but the digit.
TEST(RoutePictureNames, TakeCharactersTwoToEightOfTheRouteName)
{
    const struct {
        const char* route;
        const char* outbound;
        const char* back;
    } cases[] = {
        {"Nordlinie", "ordlini1.bmp", "ordlini2.bmp"},
        {"Kiel-Oslo", "iel-Osl1.bmp", "iel-Osl2.bmp"},
        {"Sylt", "ylt1.bmp", "ylt2.bmp"},
        {"A", "1.bmp", "2.bmp"},
    };
    for (const auto& c : cases) {
        const RoutePictureFiles files = RoutePictureFileNames(QString::fromUtf8(c.route));
        EXPECT_EQ(files.outbound, QString::fromUtf8(c.outbound)) << c.route;
        EXPECT_EQ(files.back, QString::fromUtf8(c.back)) << c.route;
    }
}

// Kiel to Oslo through the Great Belt and the Kattegat on the North Sea map.
CurrentRoute Nordlinie()
{
    CurrentRoute route;
    route.RouteName = QStringLiteral("Nordlinie");
    route.FromName = QStringLiteral("Kiel");
    route.ToName = QStringLiteral("Oslo");
    // Latitude first, then longitude; PointCount below must match the number of pairs.
    const double points[][2] = {
        {54.50, 10.27}, {55.60, 10.90}, {57.40, 11.20}, {59.10, 10.60}, {59.90, 10.70}};
    route.PointCount = 5;
    for (int k = 0; k < 5; ++k) {
        route.RouteLat[size_t(k)] = points[k][0];
        route.RouteLon[size_t(k)] = points[k][1];
    }
    return route;
}

RoutePictureMap NorthSeaMap(bool withReturn)
{
    RoutePictureMap map;
    map.mapBaseName = QStringLiteral(MAREVA_SOURCE_DIR "/resources/mapnord");
    // Latitudes 61 to 53 and longitudes 0 to 14, which enclose all five points of the sample
    // route.
    map.area = {61.0, 53.0, 0.0, 14.0};
    map.scaleFactor = 1.0;
    map.withReturn = withReturn;
    return map;
}

// Searches a square of 2 * radius + 1 pixels a side, so radius 1 looks at nine pixels. Pixels
// outside the picture are skipped before they are read, and a square wholly outside counts as not
// dark.
bool DarkNear(const QImage& picture, QPoint at, int radius)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(RoutePictures, AreMonochromeSquaresWrittenIntoTheNamedFolder)
{
    QTemporaryDir folder;
    const struct {
        bool withReturn;
        bool backWritten;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        // Empties the folder between the cases, so a file left by one case cannot pass for the
        // output of the next. The folder itself goes too and has to be made again.
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        ASSERT_TRUE(MakeRoutePictures(folder.path(), Nordlinie(), NorthSeaMap(c.withReturn)));
        const QImage outbound(folder.filePath(QStringLiteral("ordlini1.bmp")));
        ASSERT_FALSE(outbound.isNull());
        EXPECT_EQ(outbound.size(), QSize(500, 500));
        EXPECT_EQ(outbound.depth(), 1);
        EXPECT_EQ(QFile::exists(folder.filePath(QStringLiteral("ordlini2.bmp"))), c.backWritten);
    }
}

TEST(RoutePictures, MarkEveryPointAndDrawTheCoast)
{
    const CurrentRoute route = Nordlinie();
    const RoutePictureMap map = NorthSeaMap(false);
    const QImage picture = DrawRoutePicture(route, map, true);
    GeoArea area = map.area;
    // The expected pixels come from a projection fitted here to 480 by 500 pixels. The drawing has
    // to use the same fit, or the points are looked for in the wrong place.
    const MapProjection projection = FitChartProjection(QSize(480, 500), 500, area).projection;
    for (int k = 0; k < route.PointCount; ++k) {
        const QPoint at(projection.LonToX(route.RouteLon[size_t(k)]),
                        projection.LatToY(route.RouteLat[size_t(k)]));
        EXPECT_TRUE(DarkNear(picture, at, 1)) << k;
    }
    // The open North Sea west of Jutland is white; the coast of Jutland is drawn.
    const QPoint sea(projection.LonToX(4.0), projection.LatToY(56.0));
    EXPECT_FALSE(DarkNear(picture, sea, 5));
    int coastPixels = 0;
    // Counts dark pixels on the single pixel row at 56° N between 7° and 9.5° E, where the west
    // coast of Jutland must cross it.
    for (int x = projection.LonToX(7.0); x < projection.LonToX(9.5); ++x)
        coastPixels += qGray(picture.pixel(x, projection.LatToY(56.0))) < 128;
    EXPECT_GT(coastPixels, 0);
}

// The return picture numbers the points in the order they are reached coming back.
TEST(RoutePictures, ReturnPictureDiffersOnlyInItsNumbers)
{
    const QImage outbound = DrawRoutePicture(Nordlinie(), NorthSeaMap(true), true);
    const QImage back = DrawRoutePicture(Nordlinie(), NorthSeaMap(true), false);
    EXPECT_NE(outbound, back);
    CurrentRoute symmetric = Nordlinie();
    // With five points, the second one is number 1 going out and 3 coming back, so the pictures
    // differ. With three, the one between the ends is 1 both ways and the pictures must be
    // identical.
    symmetric.PointCount = 3;  // numbers 0 1 2 both ways round the middle point 1
    EXPECT_EQ(DrawRoutePicture(symmetric, NorthSeaMap(true), true),
              DrawRoutePicture(symmetric, NorthSeaMap(true), false));
}

TEST(RoutePictures, APictureThatCannotBeLoadedIsMadeAgain)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ordlini1.bmp"));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM not a picture");
    // Closed before loading, so that the bytes are in the file when it is read.
    damaged.close();
    const QImage loaded = LoadRoutePicture(folder.path(), Nordlinie(), NorthSeaMap(false), true);
    EXPECT_EQ(loaded.size(), QSize(500, 500));
    // Reads the file again: the damaged picture must be replaced on disk, not just in the returned
    // image.
    EXPECT_FALSE(QImage(path).isNull());
    // The return picture is made when it is asked for, even where it is not made with the other.
    EXPECT_FALSE(LoadRoutePicture(folder.path(), Nordlinie(), NorthSeaMap(false), false).isNull());
}

}  // namespace
