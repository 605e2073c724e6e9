/*
 * Tests how the chart picks its map file and the area it shows, and how a zoom rectangle becomes
 * an area. The fixture writes small map files into a temporary program directory; ChooseArea then
 * combines their extent, the extent of the forecast points and the saved settings. It returns its
 * choice and also writes the region letter and area back into the settings, so a second call in
 * the same test starts from the result of the first. The zoom tests need no files and work on a
 * projection alone.
 */
#include "chart/chart_area.h"
#include "map_file_writer.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so files, settings and state do not carry over
// from one test to the next.
class ChartAreaTest : public ::testing::Test {
protected:
    // ProgramDir is stored with a trailing slash, while ChooseMapFile and EditionArea are handed
    // the plain path.
    void SetUp() override { settings.ProgramDir = dir.path() + "/"; }

    // A map whose blocks are labelled with the given corners.
    void WriteMap(const QString& name, int south, int north, int west, int east)
    {
        // One block sits at the south-west corner and one at the north-east. The labels are
        // latitude first, the points longitude first. The points lie half a degree beyond the
        // labels, yet the tests expect the labels as the extent: 65, not 65.5, for a north of 65.
        ASSERT_TRUE(WriteMapFiles(
            dir.filePath(name),
            EncodeMapFiles(
                {{south, west, {{west + 0.5, south + 0.5}, {west + 0.6, south + 0.5}}},
                 {north, east, {{east + 0.5, north + 0.5}, {east + 0.6, north + 0.5}}}})));
    }

    QTemporaryDir dir;
    Settings settings;
    AppState state;
};

}  // namespace

TEST_F(ChartAreaTest, MapFileFollowsRegionSettingAndPresence)
{
    // The setting picks the plain or the detailed map, but the other one of the region stands in
    // when the preferred file is absent. An empty or unknown letter counts as north. With no file
    // at all the last row still gets a name, so a result does not prove that the file exists.
    const struct {
        const char* region;
        bool detailed;
        const char* present;  // which points files exist
        const char* chosen;
    } cases[] = {
        {"n", false, "seemap mapono", "seemap"}, {"n", true, "seemap mapono", "mapono"},
        {"n", true, "seemap", "seemap"},         {"n", false, "mapono", "mapono"},
        {"", false, "seemap", "seemap"},         {"k", false, "seemap", "seemap"},
        {"s", false, "seemed mapmed", "seemed"}, {"s", true, "seemed mapmed", "mapmed"},
        {"s", true, "seemed", "seemed"},         {"s", false, "", "mapmed"},
    };
    for (const auto& c : cases) {
        // Each case gets its own directory, or the files of earlier cases would count as present.
        QTemporaryDir program;
        // Opening for writing creates an empty file, which is enough because the choice depends on
        // presence and not on content.
        for (const QString& name : QString(c.present).split(' ', Qt::SkipEmptyParts))
            QFile(program.filePath(name + ".blk")).open(QIODevice::WriteOnly);
        settings.Map = c.detailed;
        EXPECT_EQ(ChooseMapFile(Edition::MAREVA, c.region, settings, program.path()), c.chosen)
            << c.region << " " << c.present;
    }
}

TEST_F(ChartAreaTest, ExploraChoosesByLoginOrItsExtraMap)
{
    // The region passed is "s", yet this login gets the northern map: for these logins the name
    // decides, not the region.
    settings.LoginName = "kundn1";
    EXPECT_EQ(ChooseMapFile(Edition::EXPLORA, "s", settings, dir.path()), "mapnord");
    settings.LoginName = "kundm1";
    EXPECT_EQ(ChooseMapFile(Edition::EXPLORA, "s", settings, dir.path()), "mapmean");
    settings.LoginName = "x";
    EXPECT_EQ(ChooseMapFile(Edition::EXPLORA, "n", settings, dir.path()), "seeall");
    // The extra map named in Karte counts once its points file exists; until then the choice falls
    // back to seeall.
    settings.Karte = "arctic";
    EXPECT_EQ(ChooseMapFile(Edition::EXPLORA, "n", settings, dir.path()), "seeall");
    QFile(dir.filePath("arctic.blk")).open(QIODevice::WriteOnly);
    EXPECT_EQ(ChooseMapFile(Edition::EXPLORA, "n", settings, dir.path()), "arctic");
}

TEST_F(ChartAreaTest, WithoutDataTheMapExtentIsTheArea)
{
    WriteMap("seemap", 47, 65, -15, 30);
    settings.RegionLetter = "";
    const AreaChoice choice = ChooseArea(state, settings);
    EXPECT_EQ(choice.baseName, "seemap");
    EXPECT_FALSE(choice.extentMissing);
    EXPECT_FALSE(choice.pointsMissing);
    EXPECT_EQ(choice.fullArea.south, 47);
    EXPECT_EQ(choice.fullArea.north, 65);
    EXPECT_EQ(choice.fullArea.west, -15);
    EXPECT_EQ(choice.fullArea.east, 30);
    // The empty letter is filled in and the chosen area stored, so the settings describe what the
    // chart shows.
    EXPECT_EQ(settings.RegionLetter, "n");
    EXPECT_EQ(settings.Nord, 65);
    EXPECT_EQ(settings.West, -15);
}

TEST_F(ChartAreaTest, ASavedAreaOfTheSameRegionIsKept)
{
    WriteMap("seemap", 47, 65, -15, 30);
    settings.RegionLetter = "n";
    settings.Nord = 56;
    settings.Sued = 53;
    settings.West = 5;
    settings.Ost = 12;
    // The returned choice is ignored, since the test is about what the call leaves in the
    // settings.
    ChooseArea(state, settings);
    EXPECT_EQ(settings.Nord, 56);
    EXPECT_EQ(settings.West, 5);

    // Forecast points of the southern region: the area saved for the north does not apply.
    WriteMap("seemed", 27, 47, -20, 41);
    // A GeoExtent lists latMin, latMax, lonMin, lonMax, whereas a GeoArea lists north, south,
    // west, east; mixing them up compiles without complaint.
    state.ForecastExtent = {36.0, 44.0, 2.0, 14.0};
    ChooseArea(state, settings);
    EXPECT_EQ(settings.Nord, 44);
    EXPECT_EQ(settings.RegionLetter, "s");
}

TEST_F(ChartAreaTest, ForecastPointsNarrowTheAreaAndPickTheRegion)
{
    WriteMap("seemap", 47, 65, -15, 30);
    WriteMap("seemed", 27, 47, -20, 41);
    state.ForecastExtent = {52.0, 58.0, 2.0, 14.0};
    // The saved letter contradicts the points on purpose: the points win and the letter is
    // corrected to "n".
    settings.RegionLetter = "s";
    settings.PackageNumber = 1;
    AreaChoice choice = ChooseArea(state, settings);
    EXPECT_EQ(choice.baseName, "seemap");
    EXPECT_EQ(settings.RegionLetter, "n");
    EXPECT_EQ(choice.fullArea.south, 52.0);
    EXPECT_EQ(choice.fullArea.north, 58.0);
    EXPECT_EQ(choice.fullArea.west, 2.0);
    EXPECT_EQ(choice.fullArea.east, 14.0);

    // A package number above 50, or points south of 44 N, belong to the southern region.
    settings.PackageNumber = 51;
    EXPECT_EQ(ChooseArea(state, settings).baseName, "seemed");
    settings.PackageNumber = 1;
    state.ForecastExtent = {36.0, 44.0, 2.0, 14.0};
    EXPECT_EQ(ChooseArea(state, settings).baseName, "seemed");
}

// A public model's run over both regions (the edition's whole area) leaves the region shown and
// its saved area as they were; points of the other region alone still take the chart there.
TEST_F(ChartAreaTest, PointsOverBothRegionsKeepTheRegionShown)
{
    WriteMap("seemap", 47, 65, -15, 30);
    WriteMap("seemed", 27, 47, -20, 41);
    const GeoArea saved{60, 50, 0, 10};
    // In the last row the points start at 47 N, exactly where the southern map ends; touching that
    // edge does not count as covering both regions.
    const struct {
        const char* shown;
        GeoExtent points;
        const char* region;
        bool areaKept;
    } cases[] = {
        {"n", {20.0, 70.0, -25.0, 45.0}, "n", true},
        {"s", {20.0, 70.0, -25.0, 45.0}, "s", true},
        {"n", {30.0, 46.0, -20.0, 41.0}, "s", false},  // the south alone
        {"s", {47.0, 66.0, -15.0, 30.0}, "n", false},  // the north alone
    };
    for (const auto& c : cases) {
        // ChooseArea rewrites the letter and the area, so both are set again for every case.
        settings.RegionLetter = c.shown;
        SetChartArea(settings, saved);
        state.ForecastExtent = c.points;
        const AreaChoice choice = ChooseArea(state, settings);
        EXPECT_EQ(settings.RegionLetter, c.region) << c.shown << " " << c.points.latMin;
        EXPECT_EQ(choice.baseName, c.region == QString("n") ? "seemap" : "seemed");
        EXPECT_EQ(settings.Nord == saved.north && settings.Ost == saved.east, c.areaKept)
            << c.shown << " " << c.points.latMin;
    }
}

TEST_F(ChartAreaTest, TheEditionAreaJoinsTheMapsOfItsRegions)
{
    // With no map file there is no extent to join, and the result is empty instead of a zero area.
    EXPECT_FALSE(EditionArea(Edition::MAREVA, settings, dir.path()).has_value());
    WriteMap("seemap", 47, 65, -15, 30);
    std::optional<GeoArea> area = EditionArea(Edition::MAREVA, settings, dir.path());
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->north, 65);
    EXPECT_EQ(area->south, 47);
    WriteMap("seemed", 27, 47, -20, 41);
    WriteMap("seeall", -78, 83, -180, 180);
    // The outermost edges of the maps count: north 65 comes from seemap, south 27, west -20 and
    // east 41 from seemed. In the detailed case seemed also stands in for the absent mapmed.
    const struct {
        Edition edition;
        bool detailed;
        GeoArea area;
    } cases[] = {
        {Edition::MAREVA, false, {65, 27, -20, 41}},
        {Edition::VELIRA, false, {65, 27, -20, 41}},
        // The detailed northern map reaches further west, as the chart shows it.
        {Edition::MAREVA, true, {66, 27, -22.5, 41}},
        {Edition::EXPLORA, false, {83, -78, -180, 180}},
    };
    // Its north of 66 differs from seemap's 65, so the results show which of the two maps was
    // read.
    WriteMap("mapono", 47, 66, -15, 32);
    for (const auto& c : cases) {
        settings.Map = c.detailed;
        area = EditionArea(c.edition, settings, dir.path());
        ASSERT_TRUE(area.has_value());
        EXPECT_EQ(area->north, c.area.north) << int(c.edition) << c.detailed;
        EXPECT_EQ(area->south, c.area.south) << int(c.edition) << c.detailed;
        EXPECT_EQ(area->west, c.area.west) << int(c.edition) << c.detailed;
        EXPECT_EQ(area->east, c.area.east) << int(c.edition) << c.detailed;
    }
}

TEST_F(ChartAreaTest, PointsThatSpanNoAreaGetADegreeAroundThem)
{
    WriteMap("seemap", 47, 65, -15, 30);
    // A span of zero is widened by half a degree to each side, each axis on its own: the row along
    // 54 N keeps its longitudes 2 to 9. In the corner the centred 46.5 to 47.5 shifts by a quarter
    // degree to 46.75 to 47.75, and the longitudes shift likewise.
    const struct {
        GeoExtent points;
        GeoArea area;
    } cases[] = {
        {{54.0, 54.0, 7.0, 7.0}, {54.5, 53.5, 6.5, 7.5}},  // one point
        {{54.0, 54.0, 2.0, 9.0}, {54.5, 53.5, 2.0, 9.0}},  // a row along a parallel
        // In the map's corner: the degree is kept inside the map, the point still in it.
        {{47.0, 47.0, -15.0, -15.0}, {47.75, 46.75, -15.25, -14.25}},
    };
    for (const auto& c : cases) {
        state.ForecastExtent = c.points;
        // With the letter of the previous round left in place, that round's saved area would be
        // kept and the last check would fail.
        settings.RegionLetter.clear();
        const AreaChoice choice = ChooseArea(state, settings);
        // The expected values are multiples of a quarter degree, which a double holds exactly, so
        // no tolerance is needed.
        EXPECT_EQ(choice.fullArea.north, c.area.north) << c.points.latMin;
        EXPECT_EQ(choice.fullArea.south, c.area.south) << c.points.latMin;
        EXPECT_EQ(choice.fullArea.west, c.area.west) << c.points.lonMin;
        EXPECT_EQ(choice.fullArea.east, c.area.east) << c.points.lonMin;
        EXPECT_EQ(settings.Nord, c.area.north);
    }
}

TEST_F(ChartAreaTest, TheWestOfTheDetailedNorthernMapReachesFurther)
{
    WriteMap("mapono", 47, 65, -10, 30);
    settings.Map = true;
    const AreaChoice choice = ChooseArea(state, settings);
    EXPECT_EQ(choice.baseName, "mapono");
    // The west edge is one and a half times the map's own, -10 giving -15 here and -15 giving
    // -22.5 in the edition area test.
    EXPECT_EQ(choice.fullArea.west, -15);
}

TEST_F(ChartAreaTest, MissingMapFilesAreReported)
{
    const AreaChoice choice = ChooseArea(state, settings);
    EXPECT_TRUE(choice.extentMissing);
    EXPECT_TRUE(choice.pointsMissing);
}

TEST(ZoomRectangle, CornersInAnyOrderAndEmptyRectangles)
{
    MapProjection p;
    // The projection takes north, south, east, west, with east before west, unlike GeoArea.
    const double scale = p.FitProjection(600, 600, 600, 56, 54, 12, 9);
    p.SetProjection(1, scale, 56, 54, 12, 9);
    // Corners are whole pixels, so the area read back is slightly off the degrees put in; hence
    // the tolerance of 0.01.
    const QPoint a(p.LonToX(10), p.LatToY(55.5));
    const QPoint b(p.LonToX(11), p.LatToY(54.5));
    // Both directions of one diagonal and then the other diagonal must give the same area, with
    // north above south and west before east.
    for (const auto& [c1, c2] : {std::pair{a, b}, std::pair{b, a},
                                 std::pair{QPoint(a.x(), b.y()), QPoint(b.x(), a.y())}}) {
        const std::optional<GeoArea> area = ZoomRectangleArea(c1, c2, p);
        ASSERT_TRUE(area.has_value());
        EXPECT_NEAR(area->west, 10, 0.01);
        EXPECT_NEAR(area->east, 11, 0.01);
        EXPECT_NEAR(area->north, 55.5, 0.01);
        EXPECT_NEAR(area->south, 54.5, 0.01);
    }
    // First a rectangle without width, then one without height: neither gives an area to zoom to.
    EXPECT_FALSE(ZoomRectangleArea(a, QPoint(a.x(), b.y()), p).has_value());
    EXPECT_FALSE(ZoomRectangleArea(a, QPoint(b.x(), a.y()), p).has_value());

    // A start to the left of and above the map moves to its north-west corner, 56 N 9 E.
    const QPoint clamped = ClampZoomStart(QPoint(-20, -30), p, 48);
    EXPECT_EQ(clamped.x(), p.LonToX(9));
    EXPECT_EQ(clamped.y(), p.LatToY(56));
}

TEST(ZoomRectangle, CollapsedAreasWidenBy005Degrees)
{
    const GeoArea widened = WidenCollapsedArea({55, 55, 10, 10});
    EXPECT_NEAR(widened.north - widened.south, 0.05, 1e-12);
    EXPECT_NEAR(widened.east - widened.west, 0.05, 1e-12);
    // An area with a real extent passes through unchanged.
    const GeoArea kept = WidenCollapsedArea({56, 54, 9, 12});
    EXPECT_EQ(kept.north, 56);
    EXPECT_EQ(kept.west, 9);
}
