/*
 * These tests look up region windows, draw their maps into a room of fixed size and check the
 * result by pixels and by area index. A drawn map carries its picture, its projection and one
 * shape per window entry, so a test can go from an entry to its label point and back through
 * AreaAt, or from a latitude and longitude to a coloured pixel. The highlight tests check the dot
 * pattern alone first, then its effect on a test picture, and last on a real map. The entry index
 * k ties window, areas and shapes together.
 */
#include "viewers/region_map.h"

#include "support/highlight_dots.h"
#include "support/region_window_lookup.h"
#include "viewers/region_areas.h"
#include "viewers/region_choice.h"
#include "viewers/region_highlight.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString kResources = QStringLiteral(MAREVA_SOURCE_DIR "/resources");
const QSize kRoom(520, 420);

// A picture whose every pixel differs from its neighbours, so that any misplaced dot shows.
QImage Gradient(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * y) % 256));
    return picture;
}

// Where a pixel lies against the shape; the fill and the test of a point may differ on the
// outline itself, so pixels within two of it are neither inside nor outside.
enum class Side { Inside, Outside, Outline };
Side SideOf(const QPolygon& shape, int x, int y)
{
    // Five probes are counted, the point itself and four at a distance of two pixels. All five
    // inside means Inside and none means Outside; a count of 3, for instance, means that the
    // outline passes close by.
    int inside = 0;
    const QPoint around[] = {{x, y}, {x - 2, y}, {x + 2, y}, {x, y - 2}, {x, y + 2}};
    for (const QPoint& p : around)
        inside += shape.containsPoint(p, Qt::OddEvenFill);
    return inside == 5 ? Side::Inside : inside == 0 ? Side::Outside : Side::Outline;
}

}  // namespace

TEST(RegionAreas, AnAreaForEveryEntryThatIsNoEditionProduct)
{
    for (const RegionWindow& window : RegionWindows()) {
        const std::vector<GeoPolyline>& areas = RegionAreas(window);
        // The loop below indexes areas by entry, so a wrong count has to end the test here.
        ASSERT_EQ(static_cast<int>(areas.size()), window.entries) << window.baseNumber;
        for (int k = 0; k < window.entries; ++k) {
            // Three corners are the least that make an area. Comparing the two truth values fails
            // in both directions: for an entry that lacks its area, and for an edition product
            // that has one.
            EXPECT_EQ(areas[k].size() >= 3, EntryHasArea(window, k))
                << window.baseNumber << " entry " << k;
        }
    }
}

TEST(RegionMap, EveryAreaIsFoundAtItsLabelAndLiesWithinThePicture)
{
    for (const RegionWindow& window : RegionWindows()) {
        SCOPED_TRACE(window.baseNumber);
        const RegionMap map = DrawRegionMap(window, Language::German, kResources, kRoom);
        ASSERT_FALSE(map.picture.isNull());
        // One pixel beyond the room is tolerated in each direction, so a picture may measure up to
        // 521 by 421.
        EXPECT_LE(map.picture.width(), kRoom.width() + 1);
        EXPECT_LE(map.picture.height(), kRoom.height() + 1);
        // The picture fills the room in one direction at least.
        EXPECT_TRUE(map.picture.width() >= kRoom.width() - 2 ||
                    map.picture.height() >= kRoom.height() - 2);
        ASSERT_EQ(static_cast<int>(map.shapes.size()), window.entries);
        for (int k = 0; k < window.entries; ++k) {
            const QPolygon& shape = map.shapes[k];
            // An entry without an area keeps its place as an empty shape, so that the indices
            // still match the window's entries. It has no label point to test.
            if (shape.isEmpty())
                continue;
            for (const QPoint& corner : shape)
                EXPECT_TRUE(map.picture.rect().contains(corner)) << "area " << k;
            // This is the round trip a click depends on: the label point, rounded to a whole
            // pixel, must lead back to the same index. It also fails if another area covers the
            // label.
            EXPECT_EQ(map.AreaAt(LabelPoint(shape).toPoint()), k) << "area " << k;
        }
        EXPECT_EQ(map.AreaAt({1, 1}), -1) << "the corner lies beside every area";
    }
}

TEST(RegionMap, LandSeaAndAreasWhereTheyAre)
{
    const QColor& areaWater = kRegionMapAreaSea;
    const QColor& openWater = kRegionMapSea;
    const QColor& land = kRegionMapLand;
    // The base number picks the window, and the place is then expected in one of three colours:
    // land, water inside a selectable area, or open water outside the areas.
    const struct {
        const char* what;
        int base;
        double lat;
        double lon;
        QColor colour;
    } cases[] = {
        {"Bornholm", 1, 55.12, 14.90, land},
        {"the Kattegat", 1, 56.80, 11.60, areaWater},
        {"the Baltic off Gdansk", 11, 55.00, 19.50, openWater},
        {"Gotland", 11, 57.45, 18.50, land},
        {"the Gulf of Bothnia", 11, 62.50, 19.70, areaWater},
        {"the German Bight", 21, 54.75, 7.50, areaWater},
        {"the middle of Italy", 61, 42.50, 12.50, land},
        {"the Balearic Sea", 71, 39.60, 2.20, areaWater},
    };
    for (const auto& c : cases) {
        const RegionMap map =
            DrawRegionMap(WindowFrom(c.base), Language::English, kResources, kRoom);
        // The map's own projection gives the pixel, so the probe follows the scale and position
        // chosen for this window.
        const QPoint pixel(map.projection.LonToX(c.lon), map.projection.LatToY(c.lat));
        ASSERT_TRUE(map.picture.valid(pixel)) << c.what;
        EXPECT_EQ(map.picture.pixelColor(pixel), c.colour) << c.what;
    }
}

TEST(RegionMap, CoastlinesAreDrawnFromTheMapFiles)
{
    const RegionMap map = DrawRegionMap(WindowFrom(1), Language::English, kResources, kRoom);
    // Only pixels of exactly the coast colour count; blended ones do not.
    int coast = 0;
    for (int y = 0; y < map.picture.height(); ++y)
        for (int x = 0; x < map.picture.width(); ++x)
            coast += map.picture.pixelColor(x, y) == kRegionMapCoast;
    EXPECT_GT(coast, 1000);
    // Without map files and sea mask the areas are still there to choose.
    const RegionMap bare = DrawRegionMap(WindowFrom(1), Language::English, "/nonexistent", kRoom);
    ASSERT_FALSE(bare.picture.isNull());
    EXPECT_EQ(bare.AreaAt(LabelPoint(bare.shapes[6]).toPoint()), 6);
}

TEST(RegionHighlight, ThePatternHasRedDotsOnWhite)
{
    const QImage pattern = HighlightPattern();
    ASSERT_EQ(pattern.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pattern.pixelColor(x, y),
                      IsHighlightDot(x, y) ? QColor(255, 0, 0) : QColor(Qt::white))
                << x << "," << y;
}

TEST(RegionHighlight, DotsInvertGreenAndBlueInsideTheShapeAndASecondFillRemovesThem)
{
    const QImage plain = Gradient({64, 48});
    const QPolygon shape({QPoint(5, 3), QPoint(58, 9), QPoint(40, 44), QPoint(9, 30)});
    // QImage shares its data until one copy is written to, so plain keeps the original pixels for
    // comparison.
    QImage picture = plain;
    ToggleHighlight(picture, shape);
    int dots = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb before = plain.pixel(x, y);
            const QRgb after = picture.pixel(x, y);
            const Side side = SideOf(shape, x, y);
            // The dot test takes picture coordinates, not coordinates relative to the shape, so
            // the pattern must stay anchored to the picture's corner wherever the shape lies.
            if (side == Side::Inside && IsHighlightDot(x, y)) {
                ++dots;
                // Red stays as it is. A dot on a pixel of (140, 110, 200) must become (140, 145,
                // 55).
                EXPECT_EQ(after, qRgb(qRed(before), 255 - qGreen(before), 255 - qBlue(before)))
                    << x << "," << y;
            } else if (side != Side::Outline) {
                EXPECT_EQ(after, before) << x << "," << y;
            }
        }
    // Without this count the loop would also pass if the shape held no dots.
    EXPECT_GT(dots, 200);
    ToggleHighlight(picture, shape);
    // Inverting twice gives 255 - (255 - v) = v. The whole picture is compared, including the
    // outline pixels left out above.
    EXPECT_EQ(picture, plain);
}

TEST(RegionHighlight, TheMapShowsTheHighlightOfOneAreaOnly)
{
    const RegionMap map = DrawRegionMap(WindowFrom(21), Language::English, kResources, kRoom);
    EXPECT_EQ(map.Highlighted(-1), map.picture);
    EXPECT_EQ(map.Highlighted(0), map.picture) << "Velira 3 has no area";
    const QImage shown = map.Highlighted(6);
    // The bounding rectangle is a coarse limit: it catches dots on distant areas, not ones just
    // outside the shape. The last check makes sure that something changed at all.
    const QRect around = map.shapes[6].boundingRect();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != map.picture.pixel(x, y)) {
                ASSERT_TRUE(around.contains(x, y)) << x << "," << y;
            }
    EXPECT_NE(shown, map.picture);
}
