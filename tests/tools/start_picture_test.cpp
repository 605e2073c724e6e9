/*
 * Draws the start pictures from the shipped sea mask and map files and judges them by the colours
 * found at known places and by counts of coloured pixels. Area, projection and picture belong
 * together: StartPictureAreaOf picks the region of an edition, StartPictureProjection maps its
 * positions to pixels, and DrawStartPicture paints it. The last test draws nothing and opens the
 * finished pictures in the program directory. The mask is loaded once and shared by the tests that
 * draw.
 */
#include "start_picture.h"

#include "data/sea_mask.h"
#include "support/image_probes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr Edition kEditions[] = {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA,
                                 Edition::LITORA, Edition::VELIRA, Edition::ZONARIS,
                                 Edition::EXPLORA};

// The macro is a string literal that the compiler joins to the folder name. The closing slash lets
// file names be appended directly.
const QString kResources = QStringLiteral(MAREVA_SOURCE_DIR "/resources/");

// The static local loads the mask on the first call and keeps it until the program ends, so the
// returned reference stays valid across tests.
const SeaMask& ShippedMask()
{
    static const std::optional<SeaMask> mask = SeaMask::Load(kResources + "seamask.pbm");
    EXPECT_TRUE(mask.has_value());
    return *mask;
}

// The part of the picture above the title band, inside the frame.
QRect MapPart(QSize size)
{
    // A quarter of the height, in whole pixels, goes to the title band, and a one-pixel border is
    // left out. For a picture of 400 by 400 the band takes 100 rows and the result covers columns
    // 1 to 398 and rows 1 to 298.
    return QRect(1, 1, size.width() - 2, size.height() - size.height() / 4 - 2);
}

}  // namespace

TEST(StartPicture, ShowsLandAndSeaWhereTheyAreAndTheCoastBetween)
{
    const StartPictureArea area = StartPictureAreaOf(Edition::MAREVA);
    const QImage picture = DrawStartPicture(area, kResources + area.mapBase, ShippedMask(),
                                            "MAREVA", kStartPictureSize);
    ASSERT_EQ(picture.size(), kStartPictureSize);
    // Must be asked for with the area and size the picture was drawn with, or the positions below
    // would land on other pixels.
    const MapProjection projection = StartPictureProjection(area, kStartPictureSize);
    const struct {
        const char* place;
        double lat;
        double lon;
        QColor colour;
    } cases[] = {
        {"central North Sea", 56.5, 3.0, kStartPictureSea},
        {"Skagerrak", 58.0, 9.0, kStartPictureSea},
        {"Baltic between Bornholm and Gotland", 56.0, 17.0, kStartPictureSea},
        {"Norwegian mountains", 61.5, 9.0, kStartPictureLand},
        {"Jutland", 56.2, 9.2, kStartPictureLand},
        {"Sweden", 59.5, 15.0, kStartPictureLand},
        {"Scottish Highlands", 57.2, -4.5, kStartPictureLand},
    };
    for (const auto& c : cases) {
        const int x = projection.LonToX(c.lon);
        const int y = projection.LatToY(c.lat);
        // Checked before the pixel is read, so that a place outside the area, or one under the
        // title, fails with its name.
        ASSERT_TRUE(MapPart(picture.size()).contains(x, y)) << c.place;
        EXPECT_EQ(picture.pixelColor(x, y), c.colour) << c.place;
    }
    // The coastline of the map files is drawn; without them land and sea stay, the line goes.
    EXPECT_GT(CountOf(picture, kStartPictureCoast, MapPart(picture.size())), 800);
    // The mask is passed as before and only the map name leads nowhere, so this shows which parts
    // of the picture come from which source.
    const QImage withoutMap = DrawStartPicture(area, kResources + "nosuchmap", ShippedMask(),
                                               "MAREVA", kStartPictureSize);
    EXPECT_EQ(CountOf(withoutMap, kStartPictureCoast, MapPart(withoutMap.size())), 0);
    EXPECT_GT(CountOf(withoutMap, kStartPictureLand, MapPart(withoutMap.size())), 5000);
    EXPECT_GT(CountOf(withoutMap, kStartPictureSea, MapPart(withoutMap.size())), 5000);
}

TEST(StartPicture, EveryEditionsAreaLiesInsideTheMaskAndNamesItsEdition)
{
    for (Edition edition : kEditions) {
        const EditionInfo& info = InfoOf(edition);
        const StartPictureArea area = StartPictureAreaOf(edition);
        // The limits of this projection, combined two by two below, are the corners of the drawn
        // area.
        const MapProjection p = StartPictureProjection(area, kStartPictureSize);
        // Outside the mask everything would be land.
        for (double lat : {p.LatMin, p.LatMax})
            for (double lon : {p.LonMin, p.LonMax})
                EXPECT_TRUE(ShippedMask().Covers(lat, lon))
                    << info.title << " " << lat << " " << lon;
        EXPECT_TRUE(QFile::exists(kResources + area.mapBase + ".blk")) << info.title;

        const QImage picture = DrawStartPicture(area, kResources + area.mapBase, ShippedMask(),
                                                info.title, kStartPictureSize);
        const QRect map = MapPart(picture.size());
        // The limits grow with the map: a tenth of its pixels must be sea and, below, a twentieth
        // land. A map of 398 by 298 has 118604 pixels, so more than 11860 of them must be sea.
        EXPECT_GT(CountOf(picture, kStartPictureSea, map), map.width() * map.height() / 10)
            << info.title;
        EXPECT_GT(CountOf(picture, kStartPictureLand, map), map.width() * map.height() / 20)
            << info.title;
        EXPECT_GT(CountOf(picture, kStartPictureCoast, map), 300) << info.title;
        // The name in large letters in the band, and nowhere above it.
        const QRect band(0, map.bottom() + 2, picture.width(), picture.height() - map.bottom() - 2);
        EXPECT_GT(CountOf(picture, kStartPictureTitle, band), 600) << info.title;
        EXPECT_EQ(CountOf(picture, kStartPictureTitle, map), 0) << info.title;
    }
}

TEST(StartPicture, EveryEditionsPictureIsInTheBuiltProgramDirectory)
{
    for (Edition edition : kEditions) {
        const QString file = QStringLiteral(MAREVA_PROGRAM_DIR "/") +
                             QString::fromLatin1(InfoOf(edition).startPicture);
        // A missing or unreadable file gives a null image. The picture must also have the size the
        // drawing code uses, so a change of kStartPictureSize needs the files made again.
        const QImage picture(file);
        ASSERT_FALSE(picture.isNull()) << file.toStdString();
        EXPECT_EQ(picture.size(), kStartPictureSize) << file.toStdString();
        EXPECT_GT(CountOf(picture, kStartPictureSea), 10000) << file.toStdString();
    }
}
