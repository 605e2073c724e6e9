// Files as the big centres write them: fields packed together, cloud by layer, every grid
// ecCodes can place, vectors along a grid's axes, several runs, hostile sizes.
#include "data/weather_file.h"
#include "grib/grib_import.h"
#include "grib/grib_units.h"
#include "grib_grid_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kKnotsPerMs = 3600.0 / 1852.0;

// Pressure that tells places apart by a few hectopascals per degree, smooth enough for 24-bit
// packing to keep it within a pascal.
double Pressure(double lat, double lon)
{
    return 100000.0 + 150.0 * lat + 60.0 * lon;
}

std::function<double(double, double)> Constant(double value)
{
    return [value](double, double) { return value; };
}

class GribModelFiles : public ::testing::Test {
protected:
    QString WriteMessages(const QByteArray& bytes, const QString& name = "model.grib2")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    struct Converted {
        GribImportResult result;
        TobsList records;
    };
    std::unique_ptr<Converted> Convert(const QStringList& files, const GribImportOptions& options,
                                       const GribProgress& progress = {})
    {
        auto c = std::make_unique<Converted>();
        c->result = ConvertGribFiles(files, options, c->records, progress);
        return c;
    }
    static QString Notes(const GribDataSet& d)
    {
        QStringList notes;
        for (const GribText& note : d.notes)
            notes << note.In(Language::English);
        return notes.join(u'\n');
    }
    QTemporaryDir dir;
};

GridKeys NorthSea()
{
    return {"regular_ll_sfc_grib2",
            {},
            {{"latitudeOfFirstGridPointInDegrees", 58.0},
             {"longitudeOfFirstGridPointInDegrees", 356.0},
             {"latitudeOfLastGridPointInDegrees", 54.0},
             {"longitudeOfLastGridPointInDegrees", 8.0},
             {"iDirectionIncrementInDegrees", 1.0},
             {"jDirectionIncrementInDegrees", 1.0}},
            {{"Ni", 13}, {"Nj", 5}}};
}

GribImportOptions EveryNode()
{
    GribImportOptions options;
    options.latSpacing = options.lonSpacing = 1.0;
    return options;
}

}  // namespace

// The 10 m wind of a model file comes as u and v in one message; both are read.
TEST_F(GribModelFiles, AWindWhoseComponentsShareAMessageIsRead)
{
    QByteArray bytes;
    for (long step : {0L, 3L})
        bytes += EncodeFieldsInOneMessage(NorthSea(), {{"10u", step, kRun, Constant(-5.0), {}},
                                                       {"10v", step, kRun, Constant(0.0), {}},
                                                       {"msl", step, kRun, Pressure, {}}});
    const auto c = Convert({WriteMessages(bytes)}, EveryNode());
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
    EXPECT_TRUE(c->result.dataSet.found.contains("wind (10u 10v)"))
        << c->result.dataSet.found.join(", ").toStdString();
    EXPECT_FALSE(c->result.dataSet.missing.contains("wind"));
    ASSERT_EQ(c->records.Count(), 65);
    const TStation& s = *c->records.Get(0);
    for (int k : {1, 2}) {
        EXPECT_NEAR(s.WindDir[k], 90.0, 0.01);
        EXPECT_NEAR(s.WindSpeed[k], 5.0 * kKnotsPerMs, 0.01);
        EXPECT_NEAR(s.Pressure[k], Pressure(s.Lat, s.Lon) / 100.0, 0.01);
    }
}

// NCEP sends cloud as "tcc" on several layers; the layer says which cloud it is. The boundary
// layer's comes last and must not be taken for the total. A field met twice for one step is
// named, and the first kept.
TEST_F(GribModelFiles, CloudIsTakenByItsLayerAndAFieldMetTwiceIsNamed)
{
    struct Layer {
        long surface;
        double percent;
    };
    const Layer layers[] = {{10, 75.0}, {214, 50.0}, {224, 25.0}, {234, 100.0}, {211, 0.0}};
    QByteArray bytes;
    for (const Layer& layer : layers) {
        GridKeys grid = NorthSea();
        grid.strings.emplace_back("centre", "kwbc");
        bytes += EncodeOnGrid(grid, {"tcc",
                                     0,
                                     kRun,
                                     Constant(layer.percent),
                                     {{"typeOfFirstFixedSurface", layer.surface},
                                      {"typeOfSecondFixedSurface", 255}}});
    }
    bytes += EncodeOnGrid(NorthSea(), {"msl", 0, kRun, Pressure, {}});
    bytes += EncodeOnGrid(NorthSea(), {"msl", 0, kRun, Constant(90000.0), {}});
    const auto c = Convert({WriteMessages(bytes)}, EveryNode());
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
    const TStation& s = *c->records.Get(7);
    EXPECT_EQ(s.CloudTotal[1], 6);
    EXPECT_EQ(s.CloudLow[1], 4);
    EXPECT_EQ(s.CloudMedium[1], 2);
    EXPECT_EQ(s.CloudHigh[1], 8);
    EXPECT_NEAR(s.Pressure[1], Pressure(s.Lat, s.Lon) / 100.0, 0.01);
    const QString notes = Notes(c->result.dataSet);
    EXPECT_TRUE(
        notes.contains("Fields met a second time for one step are left out (1 in all), "
                       "the first: msl on the mean sea level, valid 2026-12-16 00 UTC"))
        << notes.toStdString();
    for (const char* element : {"total cloud (tcc)", "low cloud (tcc)", "high cloud (tcc)"})
        EXPECT_TRUE(c->result.dataSet.found.contains(element)) << element;
}

struct GridCase {
    const char* what;
    GridKeys grid;
    GribArea area;
    double spacing;  // degrees between points asked for
};

class GribOnEveryGrid : public GribModelFiles, public ::testing::WithParamInterface<GridCase> {};

// Whatever the grid, each point's value is the one ecCodes gives the node at the point's place,
// the points lie in the area, and no two are much closer than the spacing asked for (at the
// area's edge a cell may take a node off its centre).
TEST_P(GribOnEveryGrid, PointsHoldTheValuesOfTheirNodes)
{
    const GridCase& c = GetParam();
    QByteArray bytes;
    for (long step : {0L, 6L})
        bytes += EncodeOnGrid(c.grid, {"msl", step, kRun, Pressure, {}});
    GribImportOptions options;
    options.latSpacing = options.lonSpacing = c.spacing;
    options.area = c.area;
    const auto converted = Convert({WriteMessages(bytes)}, options);
    ASSERT_TRUE(converted->result.Ok()) << English(converted->result.message);
    const TobsList& records = converted->records;
    ASSERT_GE(records.Count(), 6);
    EXPECT_EQ(converted->result.dataSet.stepCount, 2);
    for (int p = 0; p < records.Count(); ++p) {
        const TStation& s = *records.Get(p);
        SCOPED_TRACE(testing::Message() << s.Lat << " " << s.Lon);
        EXPECT_TRUE(c.area.Contains(s.Lat, s.Lon));
        EXPECT_NEAR(s.Pressure[1], Pressure(s.Lat, s.Lon) / 100.0, 0.02);
        EXPECT_NEAR(s.Pressure[2], s.Pressure[1], 1e-9);
        for (int q = 0; q < p; ++q) {
            const TStation& o = *records.Get(q);
            ASSERT_GT(std::hypot(s.Lat - o.Lat, s.Lon - o.Lon), 0.3 * c.spacing)
                << o.Lat << " " << o.Lon;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    CentresGrids, GribOnEveryGrid,
    ::testing::Values(
        GridCase{"RotatedLatLon", grids::Rotated(), {60.0, 48.0, 0.0, 20.0}, 1.0},
        GridCase{"RotatedLatLonGrib1", grids::Rotated(1), {60.0, 48.0, 0.0, 20.0}, 1.0},
        GridCase{"Lambert", grids::Lambert(), {60.0, 50.0, 0.0, 20.0}, 0.5},
        GridCase{"PolarStereographic", grids::PolarStereographic(), {70.0, 60.0, -10.0, 10.0}, 0.5},
        GridCase{"ReducedGaussian", grids::ReducedGaussian(), {60.0, 30.0, -40.0, 0.0}, 3.0},
        GridCase{"ReducedGaussianGrib1", grids::ReducedGaussian(1), {60.0, 30.0, -40.0, 0.0}, 3.0},
        GridCase{"RegularGaussian", grids::RegularGaussian(), {60.0, 30.0, -40.0, 0.0}, 3.0},
        GridCase{"ReducedLatLon", grids::ReducedLatLon(), {60.0, 40.0, -30.0, -10.0}, 1.0},
        GridCase{"Mercator", grids::Mercator(), {8.0, 1.0, -39.0, -32.0}, 1.0}),
    [](const ::testing::TestParamInfo<GridCase>& grid) { return std::string(grid.param.what); });

// Vectors along the axes of a Lambert or polar stereographic grid turn to true north: a west
// wind of 10 m/s given in grid components comes out from 270 degrees everywhere.
TEST_F(GribModelFiles, WindAlongTheGridsAxesIsTurnedToTrueNorth)
{
    struct Case {
        const char* what;
        GridKeys grid;
        double cone;  // how much of a longitude's difference from the grid's meridian the grid
                      // north turns by: the sine of the standard parallel, 1 at the pole
        double meridian;
    };
    const Case cases[] = {
        {"Lambert", grids::Lambert(), std::sin(56.0 * M_PI / 180.0), 10.0},
        {"polar stereographic", grids::PolarStereographic(), 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // u = 10 m/s to the east: its components along the grid's axes.
        auto turn = [&](double lon) { return c.cone * (lon - c.meridian) * M_PI / 180.0; };
        // The flag of vectors along the grid's axes, with the flags of the increments given.
        const std::vector<std::pair<std::string, long>> alongTheGrid{
            {"resolutionAndComponentFlags", 48 | 8}};
        QByteArray bytes = EncodeOnGrid(
            c.grid, {"10u", 0, kRun, [&](double, double lon) { return 10.0 * std::cos(turn(lon)); },
                     alongTheGrid});
        bytes += EncodeOnGrid(
            c.grid, {"10v", 0, kRun, [&](double, double lon) { return 10.0 * std::sin(turn(lon)); },
                     alongTheGrid});
        GribImportOptions options;
        options.latSpacing = options.lonSpacing = 1.0;
        const auto converted = Convert({WriteMessages(bytes)}, options);
        ASSERT_TRUE(converted->result.Ok()) << English(converted->result.message);
        ASSERT_GT(converted->records.Count(), 20);
        double largestTurn = 0.0;
        for (int p = 0; p < converted->records.Count(); ++p) {
            const TStation& s = *converted->records.Get(p);
            SCOPED_TRACE(testing::Message() << s.Lat << " " << s.Lon);
            EXPECT_NEAR(s.WindDir[1], 270.0, 0.5);
            EXPECT_NEAR(s.WindSpeed[1], 10.0 * kKnotsPerMs, 0.05);
            largestTurn = std::max(largestTurn, std::fabs(turn(s.Lon)) * 180.0 / M_PI);
        }
        EXPECT_GT(largestTurn, 5.0);  // the test means something only where the axes turn
    }
}

// A satellite's view or spherical harmonics have no nodes to place: those fields are left out
// and named, the rest of the file is imported.
TEST_F(GribModelFiles, FieldsWithoutNodePositionsAreLeftOutAndNamed)
{
    GridKeys satellite;
    satellite.strings = {{"gridType", "space_view"}};
    satellite.longs = {{"Nx", 20}, {"Ny", 20}};
    QByteArray bytes = EncodeOnGrid(NorthSea(), {"msl", 0, kRun, Pressure, {}});
    codes_handle* h = codes_grib_handle_new_from_samples(nullptr, "sh_sfc_grib2");
    ASSERT_NE(h, nullptr);
    size_t length = 2;
    codes_set_string(h, "shortName", "2t", &length);
    bytes += grid_fixtures::MessageOf(h);
    codes_handle_delete(h);
    h = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib2");
    length = 10;
    codes_set_string(h, "gridType", "space_view", &length);
    length = 3;
    codes_set_string(h, "shortName", "tcc", &length);
    bytes += grid_fixtures::MessageOf(h);
    codes_handle_delete(h);

    const auto c = Convert({WriteMessages(bytes)}, EveryNode());
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
    EXPECT_EQ(c->records.Count(), 65);
    const QString notes = Notes(c->result.dataSet);
    EXPECT_TRUE(
        notes.contains("grid of type \"sh\", whose nodes have no positions, are left "
                       "out: 2t."))
        << notes.toStdString();
    EXPECT_TRUE(notes.contains("grid of type \"space_view\"")) << notes.toStdString();
}

// Files of two runs given together: the newest is imported and the other named; the steps are
// the newest run's, not a forecast spanning both.
TEST_F(GribModelFiles, OfSeveralRunsTheNewestIsImported)
{
    const QDateTime later = kRun.addDays(-400);  // a file of last year
    QByteArray older, newer;
    for (long step : {0L, 6L, 12L}) {
        older += EncodeOnGrid(NorthSea(), {"msl", step, later, Constant(99000.0), {}});
        newer += EncodeOnGrid(NorthSea(), {"msl", step, kRun, Pressure, {}});
    }
    const auto c = Convert({WriteMessages(newer, "new.grib2"), WriteMessages(older, "old.grib2")},
                           EveryNode());
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
    EXPECT_EQ(c->result.dataSet.run, kRun);
    EXPECT_EQ(c->result.dataSet.stepCount, 3);
    EXPECT_EQ(c->result.dataSet.stepHours, 6);
    const TStation& s = *c->records.Get(0);
    EXPECT_NEAR(s.Pressure[1], Pressure(s.Lat, s.Lon) / 100.0, 0.01);
    EXPECT_TRUE(Notes(c->result.dataSet).contains("older runs too (2025-11-11 00 UTC)"))
        << Notes(c->result.dataSet).toStdString();
}

// A message of a few bytes may declare a field of 49 million nodes; it is refused by its size
// before anything is decoded, naming it. Progress is told for every field and can cancel.
TEST_F(GribModelFiles, AFieldTooLargeIsRefusedBeforeItIsDecoded)
{
    codes_handle* h = codes_grib_handle_new_from_samples(nullptr, "regular_ll_sfc_grib2");
    ASSERT_NE(h, nullptr);
    size_t length = 3;
    codes_set_string(h, "shortName", "msl", &length);
    codes_set_long(h, "bitsPerValue", 0);  // a constant field: no bits a value
    codes_set_long(h, "Ni", 7000);
    codes_set_long(h, "Nj", 7000);
    codes_set_long(h, "numberOfDataPoints", 49'000'000);
    QByteArray huge = grid_fixtures::MessageOf(h);
    codes_handle_delete(h);
    ASSERT_LT(huge.size(), 400);
    QByteArray bytes = EncodeOnGrid(NorthSea(), {"msl", 0, kRun, Pressure, {}});
    for (int k = 0; k < 10; ++k)
        bytes += huge;
    const QString path = WriteMessages(bytes);
    const auto c = Convert({path}, EveryNode());
    EXPECT_EQ(c->result.error, GribImportError::TooLarge);
    EXPECT_EQ(English(c->result.message),
              (path + ": field 2 declares 49000000 values, which would take the import past its "
                      "bound of 512 MB.")
                  .toStdString());
    EXPECT_EQ(c->records.Count(), 0);

    // Twenty fields: progress after each, rising; cancelled at the fifth.
    QByteArray many;
    for (long step = 0; step < 20; ++step)
        many += EncodeOnGrid(NorthSea(), {"msl", step, kRun, Pressure, {}});
    const QString manyPath = WriteMessages(many, "many.grib2");
    std::vector<double> told;
    const auto whole = Convert({manyPath}, EveryNode(), [&](double f) {
        told.push_back(f);
        return true;
    });
    ASSERT_TRUE(whole->result.Ok()) << English(whole->result.message);
    EXPECT_GE(told.size(), 20u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    int calls = 0;
    const auto cancelled = Convert({manyPath}, EveryNode(), [&](double) { return ++calls < 5; });
    EXPECT_EQ(cancelled->result.error, GribImportError::Cancelled);
    EXPECT_EQ(calls, 5);
}

// Inputs found by fuzzing that stopped the program inside ecCodes (an assertion, a length
// shorter than a header, a length of 4 GB, fields of one message freed twice) or asked for 5 GB
// (a field on a known grid declaring more values than its nodes): each ends with a message.
TEST_F(GribModelFiles, HostileFilesEndWithAMessage)
{
    const QDir hostile(QStringLiteral(MAREVA_SOURCE_DIR "/tests/grib/hostile"));
    const QStringList files = hostile.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 5);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = hostile.filePath(name);
        const auto c = Convert({path}, EveryNode());
        EXPECT_FALSE(c->result.Ok());
        EXPECT_FALSE(English(c->result.message).empty());
        EXPECT_EQ(c->records.Count(), 0);
    }
}
