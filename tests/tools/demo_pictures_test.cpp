/*
 * Tests the demo pictures from the inside out: first contour tracing, extrema, line smoothing and
 * ice cover on small inputs with known answers, then the finished charts and the satellite film.
 * The picture tests share one set, drawn once for kBase and written to a temporary directory. They
 * look at it in memory, through Bytes() and Image(), or on disk, through file names and masks.
 * Pixel checks turn positions into image points with the projections that belong to the drawings,
 * so the situation and the map data tell what to expect at a pixel.
 */
#include "demo_pictures.h"
#include "chart/map_file.h"
#include "data/sea_mask.h"
#include "ice_chart.h"
#include "isobars.h"
#include "satellite.h"
#include "situation.h"
#include "state/data_file_names.h"
#include "weather_chart.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Film frames are dated relative to this time, and hour 0 of the situation is this moment.
const QDateTime kBase(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
const QSize kFilmSize(800, 600);

// Brings the points into one order, by x and then y, so that a line compares equal whichever end
// it was traced from.
std::vector<QPointF> SortedPoints(const QPolygonF& line)
{
    std::vector<QPointF> points(line.begin(), line.end());
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    return points;
}

bool Near(QPointF a, QPointF b)
{
    return std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9;
}

const SeaMask& ShippedMask()
{
    static const std::optional<SeaMask> mask =
        SeaMask::Load(QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm"));
    EXPECT_TRUE(mask.has_value());
    return *mask;
}

}  // namespace

TEST(ContourLines, CrossEveryCellEdgeWhoseEndsStraddleTheLevelAndNoOther)
{
    // Grids are given as columns, rows and then the values row by row, and a crossing is
    // interpolated between two nodes: from 0 to 8 the level 2 lies a quarter of the way, so
    // between columns 1 and 2 at x = 1.25. A node counts as high only when it is above the level,
    // which is why a level equal to the highest value gives no line. In the saddle the mean is 5
    // and the level 6.
    const struct {
        const char* what;
        FieldGrid grid;
        double level;
        std::vector<std::vector<QPointF>> lines;  // each line's points, sorted
    } cases[] = {
        {"rising to the east", {2, 2, {0, 10, 0, 10}}, 4, {{{0.4, 0}, {0.4, 1}}}},
        {"only between the last two columns",
         {3, 2, {0, 0, 8, 0, 0, 8}},
         2,
         {{{1.25, 0}, {1.25, 1}}}},
        {"rising to the south", {3, 2, {1, 1, 1, 3, 3, 3}}, 2, {{{0, 0.5}, {1, 0.5}, {2, 0.5}}}},
        {"level above every value", {2, 2, {0, 10, 0, 10}}, 12, {}},
        {"level below every value", {2, 2, {0, 10, 0, 10}}, -1, {}},
        {"level equal to the highest value", {2, 2, {0, 10, 0, 10}}, 10, {}},
        // Both diagonal corners are high, the cell's mean is not above the level: the line
        // cuts the high corners off.
        {"saddle", {2, 2, {10, 0, 0, 10}}, 6, {{{0, 0.4}, {0.4, 0}}, {{0.6, 1}, {1, 0.6}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QPolygonF> found = ContourLines(c.grid, c.level);
        ASSERT_EQ(found.size(), c.lines.size());
        // The order of the lines is left open, so they are sorted by their leftmost point, as the
        // table lists them; the saddle's two lines start at x = 0 and x = 0.6.
        std::sort(found.begin(), found.end(), [](const QPolygonF& a, const QPolygonF& b) {
            return SortedPoints(a).front().x() < SortedPoints(b).front().x();
        });
        for (size_t i = 0; i < found.size(); ++i) {
            const std::vector<QPointF> points = SortedPoints(found[i]);
            ASSERT_EQ(points.size(), c.lines[i].size());
            for (size_t k = 0; k < points.size(); ++k)
                EXPECT_TRUE(Near(points[k], c.lines[i][k]))
                    << points[k].x() << "," << points[k].y();
        }
    }
}

TEST(ContourLines, CloseAroundAPeakAndJoinCellsIntoOneLine)
{
    // A peak in the middle of 3 x 3 nodes: one closed line through the four edge midpoints.
    const FieldGrid peak{3, 3, {0, 0, 0, 0, 10, 0, 0, 0, 0}};
    const std::vector<QPolygonF> lines = ContourLines(peak, 5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].isClosed());
    // Four midpoints plus the first one repeated, since isClosed() asks for equal first and last
    // points.
    EXPECT_EQ(lines[0].size(), 5);
    for (const QPointF& p : lines[0])
        EXPECT_DOUBLE_EQ(std::fabs(p.x() - 1) + std::fabs(p.y() - 1), 0.5);

    // A slope across many cells gives one open line, not one piece per cell.
    FieldGrid slope{20, 5, {}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 20; ++c)
            slope.values.push_back(c + 0.3 * r);
    // In row r the level is reached at x = 7.5 - 0.3 r, from 7.5 in the top row to 6.3 in the
    // bottom one, so the line has to run through every row and end at y = 0 and y = 4.
    const std::vector<QPolygonF> across = ContourLines(slope, 7.5);
    ASSERT_EQ(across.size(), 1u);
    EXPECT_FALSE(across[0].isClosed());
    const auto [top, bottom] = std::minmax_element(
        across[0].begin(), across[0].end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    EXPECT_EQ(top->y(), 0.0);
    EXPECT_EQ(bottom->y(), 4.0);
}

TEST(FieldExtrema, FindTheHighAndTheLowButNothingOnTheBorder)
{
    FieldGrid grid{9, 7, std::vector<double>(63, 1010.0)};
    // Values lie row by row, so column 2 of row 3 is element 3 * 9 + 2 = 29.
    auto set = [&](int c, int r, double v) { grid.values[size_t(r * 9 + c)] = v; };
    set(2, 3, 995.0);   // a low
    set(6, 2, 1030.0);  // a high
    set(0, 0, 1040.0);  // higher, but on the border
    const std::vector<FieldExtremum> found = FieldExtrema(grid, 3);
    // The flat 1010 around them must not count either: a point that merely equals its neighbours
    // is no extremum.
    ASSERT_EQ(found.size(), 2u);
    const auto low = std::find_if(found.begin(), found.end(), [](auto e) { return !e.maximum; });
    const auto high = std::find_if(found.begin(), found.end(), [](auto e) { return e.maximum; });
    ASSERT_NE(low, found.end());
    ASSERT_NE(high, found.end());
    EXPECT_EQ(std::make_pair(low->column, low->row), std::make_pair(2, 3));
    EXPECT_EQ(low->value, 995.0);
    EXPECT_EQ(std::make_pair(high->column, high->row), std::make_pair(6, 2));
}

TEST(SmoothedLine, KeepsTheEndsOfOpenLinesAndClosesClosedOnes)
{
    const QPolygonF open{{0, 0}, {10, 0}, {10, 10}};
    const QPolygonF smooth = SmoothedLine(open, 2);
    EXPECT_EQ(smooth.front(), open.front());
    EXPECT_EQ(smooth.back(), open.back());
    EXPECT_GT(smooth.size(), open.size());
    EXPECT_FALSE(smooth.contains(QPointF(10, 0)));  // the corner is cut

    const QPolygonF square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_TRUE(SmoothedLine(square, 3).isClosed());
}

TEST(IceConcentration, TheBothnianBayAndTheEasternGulfOfFinlandFreezeFirst)
{
    const Situation december(kBase);
    const Situation july(QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC));
    // Bounds of 0.0 and 0.0 demand exactly no ice, while the head of the Bothnian Bay may have
    // anything from 0.9 to 1.0.
    const struct {
        const char* where;
        double lat, lon;
        double decemberAtLeast, decemberAtMost;
    } cases[] = {
        {"head of the Bothnian Bay", 65.3, 23.8, 0.9, 1.0},
        {"eastern Gulf of Finland", 60.0, 28.75, 0.5, 1.0},
        {"southern Bothnian Sea", 61.0, 19.5, 0.0, 0.0},
        {"Gotland Basin", 57.5, 19.5, 0.0, 0.0},
        {"Bornholm", 55.2, 15.5, 0.0, 0.0},
        {"Skagerrak", 58.0, 9.0, 0.0, 0.0},
        {"land (Finland)", 62.5, 26.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const double ice = IceConcentration(december, ShippedMask(), c.lat, c.lon);
        EXPECT_GE(ice, c.decemberAtLeast);
        EXPECT_LE(ice, c.decemberAtMost);
        EXPECT_EQ(IceConcentration(july, ShippedMask(), c.lat, c.lon), 0.0);
    }
}

// The pictures of one base time, drawn once and written into a directory.
class DemoPicturesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The results are held in static pointers
    // because each test gets a fixture object of its own, and the order matters: the pictures are
    // made from the situation, and the files from the pictures.
    static void SetUpTestSuite()
    {
        situation = new Situation(kBase);
        pictures = new std::vector<DemoPicture>(MakeDemoPictures(
            *situation, ShippedMask(), QStringLiteral(MAREVA_SOURCE_DIR "/resources")));
        dir = new QTemporaryDir;
        QString failed;
        written = new std::vector<WrittenFile>(WriteDemoPictures(*pictures, dir->path(), &failed));
        EXPECT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete written;
        delete dir;
        delete pictures;
        delete situation;
    }

    // An unknown name is recorded as a failure of the running test and gives empty bytes;
    // ADD_FAILURE() does not end the function, so a value still has to be returned.
    static QByteArray Bytes(const QString& name)
    {
        for (const DemoPicture& p : *pictures)
            if (p.fileName == name)
                return p.bytes;
        ADD_FAILURE() << "no picture " << name.toStdString();
        return {};
    }

    static QImage Image(const QString& name, const char* format)
    {
        return QImage::fromData(Bytes(name), format);
    }

    // The film's names in time order, by the order the picture window sorts them in.
    static QStringList FilmNames()
    {
        // Eight question marks match names of exactly eight characters before the suffix, which
        // keeps akt.jpg and nk08.jpg out of the film.
        QStringList names = QDir(dir->path()).entryList({QStringLiteral("????????.jpg")});
        std::sort(names.begin(), names.end());
        return names;
    }

    static Situation* situation;
    static std::vector<DemoPicture>* pictures;
    static QTemporaryDir* dir;
    static std::vector<WrittenFile>* written;
};

Situation* DemoPicturesTest::situation = nullptr;
std::vector<DemoPicture>* DemoPicturesTest::pictures = nullptr;
QTemporaryDir* DemoPicturesTest::dir = nullptr;
std::vector<WrittenFile>* DemoPicturesTest::written = nullptr;

TEST_F(DemoPicturesTest, EveryPictureIsWrittenAndReadableAsItsFormat)
{
    ASSERT_EQ(written->size(), pictures->size());
    qint64 total = 0;
    for (const WrittenFile& file : *written) {
        QFile f(file.path);
        EXPECT_EQ(f.size(), file.bytes) << file.path.toStdString();
        total += file.bytes;
    }
    EXPECT_LT(total, 4 * 1024 * 1024);

    const struct {
        const char* name;
        const char* format;
        QSize size;
    } images[] = {
        {"nk00.png", "PNG", kDemoChartSize}, {"nk04.png", "PNG", kDemoChartSize},
        {"nk08.jpg", "JPG", kDemoChartSize}, {"Eiskarte.png", "PNG", QSize(940, 1100)},
        {"akt.jpg", "JPG", kFilmSize},
    };
    for (const auto& i : images) {
        SCOPED_TRACE(i.name);
        // A file that cannot be decoded gives a null image of size 0 x 0, so this one comparison
        // covers both decoding and size.
        EXPECT_EQ(QImage(dir->filePath(i.name), i.format).size(), i.size);
    }

    for (const char* name : {"nk12.pdf", "nk_Seegang.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Bytes(name).startsWith("%PDF-"));
        QPdfDocument document;
        EXPECT_EQ(document.load(dir->filePath(name)), QPdfDocument::Error::None);
        EXPECT_EQ(document.pageCount(), 1);
    }
}

TEST_F(DemoPicturesTest, TheViewerFindsEachChartUnderItsMask)
{
    // Each mask must find exactly one file. The underscore in nk_*.* keeps nk12.pdf and the other
    // numbered charts apart from nk_Seegang.pdf.
    const struct {
        const char* mask;
        const char* expected;
    } tabs[] = {
        {"nk00.*", "nk00.png"}, {"nk04.*", "nk04.png"},         {"nk08.*", "nk08.jpg"},
        {"nk12.*", "nk12.pdf"}, {"Eiskarte.*", "Eiskarte.png"}, {"nk_*.*", "nk_Seegang.pdf"},
        {"akt.jpg", "akt.jpg"},
    };
    for (const auto& t : tabs)
        EXPECT_EQ(QDir(dir->path()).entryList({t.mask}), QStringList{t.expected}) << t.mask;
}

TEST_F(DemoPicturesTest, TheFilmRunsInTimeOrderUpToTheBaseTime)
{
    const QStringList names = FilmNames();
    ASSERT_GE(names.size(), 12);
    std::vector<QDateTime> times;
    for (const QString& name : names) {
        const QDateTime time = DataFileTime(name.left(8));
        ASSERT_TRUE(time.isValid()) << name.toStdString();
        times.push_back(time);
    }
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    // In a sorted list equal times stand side by side, so this finds every duplicate.
    EXPECT_EQ(std::adjacent_find(times.begin(), times.end()), times.end());
    EXPECT_EQ(times.back(), kBase);
    EXPECT_GE(times.front().secsTo(times.back()), 12 * 3600);
    EXPECT_EQ(Bytes(QStringLiteral("akt.jpg")), Bytes(names.back()));
}

TEST_F(DemoPicturesTest, TheCloudsFollowTheLowFromFrameToFrame)
{
    const QStringList names = FilmNames();
    ASSERT_GE(names.size(), 2);
    const MapProjection p = SatelliteProjection(kFilmSize);
    auto grey = [](const QImage& image, QPoint at) {
        // The mean of a small square, so that single grains of the picture do not count.
        int sum = 0, n = 0;
        for (int y = at.y() - 4; y <= at.y() + 4; ++y)
            for (int x = at.x() - 4; x <= at.x() + 4; ++x)
                if (image.rect().contains(x, y)) {
                    sum += qGray(image.pixel(x, y));
                    ++n;
                }
        // The full square has 9 x 9 = 81 pixels; at the border only those inside the image are
        // averaged, hence the division by n.
        return n > 0 ? double(sum) / n : -1.0;
    };
    QImage previous;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage frame = QImage::fromData(Bytes(name), "JPG");
        ASSERT_EQ(frame.size(), kFilmSize);
        // Zero for the newest frame and negative for earlier ones: a frame from 06 UTC on the base
        // day gives -6.
        const double hours = kBase.secsTo(DataFileTime(name.left(8))) / 3600.0;
        // Thick cloud at the low's centre, wherever it has moved.
        const GeoPoint centre = situation->MainLowCentre(hours);
        EXPECT_GT(grey(frame, {p.LonToX(centre.Lon), p.LatToY(centre.Lat)}), 170.0);
        if (!previous.isNull()) {
            double difference = 0.0;
            for (int y = 0; y < frame.height(); y += 4)
                for (int x = 0; x < frame.width(); x += 4)
                    difference += std::abs(qGray(frame.pixel(x, y)) - qGray(previous.pixel(x, y)));
            // Every fourth pixel in both directions is compared, 200 x 150 = 30000 samples for a
            // frame of 800 x 600, and their mean change must exceed 3 grey levels. A film of
            // identical frames would give 0.
            EXPECT_GT(difference / ((frame.width() / 4) * (frame.height() / 4)), 3.0);
        }
        previous = frame;
    }

    // Where the sky is clear the dark sea shows.
    const QImage latest = Image(QStringLiteral("akt.jpg"), "JPG");
    int clearSpots = 0;
    for (double lat = 46.0; lat <= 64.0; lat += 1.0) {
        for (double lon = -18.0; lon <= 28.0; lon += 1.5) {
            const Sky sky = situation->SkyAt(lat, lon, 0.0, Surface::Sea);
            if (!ShippedMask().IsSea(lat, lon) || sky.cloudTotal != 0)
                continue;
            // Clear all round, so that the softened cloud edges do not reach it.
            bool clearAround = true;
            for (double d : {-0.6, 0.6})
                clearAround = clearAround &&
                              situation->SkyAt(lat + d, lon, 0.0, Surface::Sea).cloudTotal == 0 &&
                              situation->SkyAt(lat, lon + d, 0.0, Surface::Sea).cloudTotal == 0;
            if (!clearAround)
                continue;
            ++clearSpots;
            EXPECT_LT(grey(latest, {p.LonToX(lon), p.LatToY(lat)}), 90.0) << lat << " " << lon;
        }
    }
    // Without this the loop could pass without having looked at a single pixel.
    EXPECT_GT(clearSpots, 0);
}

TEST_F(DemoPicturesTest, TheAnalysisShowsTheCoastWhereTheMapHasCoast)
{
    // PNG keeps colours exactly, so the coast can be found by comparing with kChartCoastColour; in
    // RGB32 pixel() returns full alpha whatever the decoder delivered.
    const QImage chart =
        Image(QStringLiteral("nk00.png"), "PNG").convertToFormat(QImage::Format_RGB32);
    const SurfaceChartLayout layout = SurfaceChartLayoutOf(kDemoChartSize);
    const std::optional<MapData> map =
        ReadMapFiles(QStringLiteral(MAREVA_SOURCE_DIR "/resources/seeall"));
    ASSERT_TRUE(map.has_value());
    // Searches the 3 x 3 pixels around the point, which allows for one pixel of rounding in the
    // drawing.
    auto coastNear = [&](QPoint at) {
        for (int y = at.y() - 1; y <= at.y() + 1; ++y)
            for (int x = at.x() - 1; x <= at.x() + 1; ++x)
                if (chart.rect().contains(x, y) && chart.pixel(x, y) == kChartCoastColour)
                    return true;
        return false;
    };
    const MapProjection& p = layout.projection;
    int tried = 0, found = 0;
    for (size_t i = 0; i < map->points.size(); i += 23) {
        const MapPoint& m = map->points[i];
        const QPoint at(p.LonToX(m.lon), p.PartsToY(m.meridionalParts));
        // Points within 4 pixels of the frame or on the limits of the projection are left out, so
        // that the frame does not disturb the search for the coast.
        if (!layout.frame.adjusted(4, 4, -4, -4).contains(at) || !(m.lat > p.LatMin) ||
            !(m.lat < p.LatMax) || !(m.lon > p.LonMin) || !(m.lon < p.LonMax))
            continue;
        ++tried;
        found += coastNear(at) ? 1 : 0;
    }
    // The share below needs a fair number of points to mean something; with 200 tried, more than
    // 160 must be found.
    ASSERT_GT(tried, 100);
    // Isobars, fronts and labels are drawn over the coast here and there.
    EXPECT_GT(found, tried * 8 / 10);

    // The open Atlantic has none.
    for (const GeoPoint open :
         {GeoPoint{50.0, -30.0}, GeoPoint{45.0, -25.0}, GeoPoint{58.0, -20.0}})
        EXPECT_FALSE(coastNear({p.LonToX(open.Lon), p.LatToY(open.Lat)})) << open.Lat;
}
