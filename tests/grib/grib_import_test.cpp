#include "grib/grib_import.h"
#include "data/sea_mask.h"
#include "data/weather_file.h"
#include "grib/grib_units.h"
#include "grib_test_files.h"

#include <QDir>
#include <QTemporaryDir>

#include <eccodes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr double kKnotsPerMs = 3600.0 / 1852.0;

PositionValue Constant(double value)
{
    return [value](double, double) { return value; };
}

struct Converted {
    GribImportResult result;
    TobsList records;
};

class GribImport : public ::testing::Test {
protected:
    QString Write(const std::vector<GribFieldToWrite>& fields, const QString& name = "run.grib2")
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteGrib(path, fields));
        return path;
    }
    std::unique_ptr<Converted> Convert(const QStringList& files,
                                       const GribImportOptions& options = {})
    {
        auto c = std::make_unique<Converted>();
        c->result = ConvertGribFiles(files, options, c->records);
        return c;
    }
    // A small field over the open Atlantic (beyond the sea mask), 3 x 2 nodes of 1 degree.
    GribFieldToWrite Ocean(const char* name, const PositionValue& value, long step = 0,
                           int edition = 2)
    {
        return MakeField(QLatin1String(name), 46.0, -30.0, 1.0, 1.0, 3, 2, value, step, edition);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(GribWind, ComponentsGiveTheDirectionTheWindComesFromAndKnots)
{
    struct Case {
        double u, v, fromDeg, speedKt;
    };
    // Knots: 1 m/s = 3600 / 1852 kn; 5 m/s = 9.7192 kn.
    const Case cases[] = {
        {0.0, -5.0, 360.0, 9.71922},     // blowing southwards: a north wind
        {-5.0, 0.0, 90.0, 9.71922},      // blowing westwards: from the east
        {0.0, 5.0, 180.0, 9.71922},      // from the south
        {5.0, 0.0, 270.0, 9.71922},      // from the west
        {-3.0, -4.0, 36.8699, 9.71922},  // from the north-east, atan(3/4)
        {4.0, 4.0, 225.0, 10.99604},     // from the south-west, 5.657 m/s
        {0.0, 0.0, 0.0, 0.0},            // calm
    };
    for (const Case& c : cases) {
        const WindFromComponents w = WindFromUV(c.u, c.v);
        EXPECT_NEAR(w.fromDeg, c.fromDeg, 1e-3) << c.u << ' ' << c.v;
        EXPECT_NEAR(w.speedKt, c.speedKt, 1e-4) << c.u << ' ' << c.v;
    }
}

TEST(GribWind, CurrentsGoWhereTheyFlowInTenthsOfAKnot)
{
    struct Case {
        double u, v, towardsDeg, tenthsKt;
    };
    const Case cases[] = {
        {0.0, 1.0, 0.0, 19.4384},    // flowing north
        {0.5, 0.0, 90.0, 9.7192},    // flowing east
        {0.0, -0.2, 180.0, 3.8877},  // flowing south
        {-0.3, 0.3, 315.0, 8.2473},  // flowing north-west, 0.4243 m/s
        {0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const WindFromComponents w = CurrentFromUV(c.u, c.v);
        EXPECT_NEAR(w.fromDeg, c.towardsDeg, 1e-3) << c.u << ' ' << c.v;
        EXPECT_NEAR(w.speedKt, c.tenthsKt, 1e-3) << c.u << ' ' << c.v;
    }
}

// Every parameter in the units of the records, from a GRIB 1 and a GRIB 2 file of the same
// values (cloud cover as a fraction from ECMWF in the one, in percent from NCEP in the other).
TEST_F(GribImport, ValuesInTheUnitsOfTheRecordsFromBothEditions)
{
    for (int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        std::vector<GribFieldToWrite> fields;
        for (long step : {0L, 6L}) {
            auto add = [&](const char* name, double value) {
                fields.push_back(Ocean(name, Constant(value), step, edition));
            };
            // NCEP's cloud cover in percent, by layer: the entire atmosphere as one layer (10)
            // and the low cloud layer (214).
            auto addPercent = [&](const char* name, double value, long level) {
                fields.push_back(Ocean(name, Constant(value), step, edition));
                fields.back().centre = QStringLiteral("kwbc");
                fields.back().levelType = level;
            };
            add("10u", -5.0);
            add("10v", 0.0);
            add("i10fg", 10.0);
            add("msl", 101325.0);
            add("2t", 283.15);
            add("2d", 278.15);
            if (edition == 1) {
                add("sst", 280.15);
            } else {
                add("sst", 7.0);  // ECMWF's own sea temperature of GRIB 2 is in degrees Celsius
            }
            if (edition == 1) {
                add("tcc", 0.5);
                add("lcc", 0.25);
            } else {
                addPercent("tcc", 50.0, 10);
                addPercent("tcc", 25.0, 214);
            }
            add("vis", 12000.0);
            add("swh", 2.5);
            add("shww", 1.5);
            add("mdww", 270.0);
            add("mpww", 5.0);
            add("shts", 2.0);
            add("mdts", 300.0);
            add("mpts", 10.0);
            add("ucurr", 0.5);
            add("vcurr", 0.0);
        }
        const auto c = Convert({Write(fields, QStringLiteral("e%1.grb").arg(edition))});
        ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
        const GribDataSet& d = c->result.dataSet;
        EXPECT_EQ(d.run, kRun);
        EXPECT_EQ(d.baseTime, kRun);
        EXPECT_EQ(d.stepHours, 6);
        EXPECT_EQ(d.stepCount, 2);
        EXPECT_EQ(d.pointCount, 6);
        EXPECT_EQ(d.centre, "ecmf");
        EXPECT_TRUE(d.heading.contains("2026-12-16 00")) << d.heading.toStdString();
        EXPECT_TRUE(d.heading.contains("ecmf")) << d.heading.toStdString();
        EXPECT_EQ(d.missing, QStringList({"precipitation", "medium cloud", "high cloud"}));
        ASSERT_EQ(c->records.Count(), 6);
        const TStation& s = *c->records.Get(0);
        EXPECT_EQ(s.Lat, 45.0);  // south-west first
        EXPECT_EQ(s.Lon, -30.0);
        EXPECT_TRUE(s.IsMarinePoint());
        for (int k : {1, 2}) {
            SCOPED_TRACE(k);
            EXPECT_EQ(s.Time[k], kRun.addSecs((k - 1) * 6 * 3600));
            EXPECT_NEAR(s.WindDir[k], 90.0, 1e-3);
            EXPECT_NEAR(s.WindSpeed[k], 9.71922, 1e-3);
            EXPECT_EQ(s.Gust[k], 19);  // 19.44 kn
            EXPECT_NEAR(s.Pressure[k], 1013.25, 1e-3);
            EXPECT_NEAR(s.AirTemp[k], 10.0, 1e-3);
            EXPECT_NEAR(s.DewPoint[k], 5.0, 1e-3);
            EXPECT_NEAR(s.SeaTemp[k], 7.0, 1e-3);
            EXPECT_EQ(s.CloudTotal[k], 4);
            EXPECT_EQ(s.CloudLow[k], 2);
            EXPECT_EQ(s.CloudMedium[k], kMissingInt);
            EXPECT_EQ(s.Visibility[k], 12);
            EXPECT_EQ(s.WaveHeight[k], 25);
            EXPECT_EQ(s.WindSeaHeight[k], 15);
            EXPECT_EQ(s.WindSeaDir[k], 270);
            EXPECT_EQ(s.WindSeaPeriod[k], 5);
            EXPECT_EQ(s.WindSeaLength[k], 39);  // g T^2 / 2 pi = 39.02 m
            EXPECT_EQ(s.SwellHeight[k], 20);
            EXPECT_EQ(s.SwellDir[k], 300);
            EXPECT_EQ(s.SwellPeriod[k], 10);
            EXPECT_EQ(s.SwellLength[k], 156);  // 156.08 m
            EXPECT_NEAR(s.CurrentDir[k], 90.0, 1e-3);
            EXPECT_NEAR(s.CurrentSpeed[k], 9.7192, 1e-3);
            EXPECT_EQ(s.Precip[k], kMissingInt);
        }
        EXPECT_EQ(s.Time[3], QDateTime());
        EXPECT_EQ(s.Pressure[3], kMissingReal);
    }
}

// Accumulations from the run's start and accumulations begun again every six hours both give
// the amount of each step, in tenths of a millimetre whatever unit the centre's table gives;
// the run's first step has none.
TEST_F(GribImport, PrecipitationBecomesTheAmountOfEachStep)
{
    struct Accumulation {
        long start, end;
        double mm;
    };
    struct Case {
        const char* what;
        std::vector<Accumulation> tp;
        std::vector<int> expected;  // slots 1 to 4
    };
    const Case cases[] = {
        {"from the start", {{0, 3, 1.0}, {0, 6, 2.5}, {0, 9, 2.5}}, {kMissingInt, 10, 15, 0}},
        {"begun again", {{0, 3, 1.0}, {0, 6, 2.5}, {6, 9, 0.4}}, {kMissingInt, 10, 15, 4}},
        {"a gap", {{0, 3, 1.0}, {0, 9, 2.5}}, {kMissingInt, 10, kMissingInt, kMissingInt}},
    };
    // ECMWF's tables give the precipitation in metres of water, NCEP's in kg/m², which are mm.
    const struct {
        const char* centre;
        double perMillimetre;
    } centres[] = {{"ecmf", 0.001}, {"kwbc", 1.0}};
    for (const auto& centre : centres)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(centre.centre) + ", " + c.what);
            std::vector<GribFieldToWrite> fields;
            for (long step : {0L, 3L, 6L, 9L})
                fields.push_back(Ocean("msl", Constant(101000.0), step));
            for (const Accumulation& a : c.tp) {
                GribFieldToWrite f = Ocean("tp", Constant(a.mm * centre.perMillimetre), a.end);
                f.centre = QLatin1String(centre.centre);
                f.accumulated = true;
                f.startStepHours = a.start;
                fields.push_back(f);
            }
            const auto converted = Convert({Write(fields)});
            ASSERT_TRUE(converted->result.Ok()) << English(converted->result.message);
            ASSERT_EQ(converted->result.dataSet.stepCount, 4);
            const TStation& s = *converted->records.Get(3);
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(s.Precip[k], c.expected[size_t(k - 1)]) << "slot " << k;
        }
}

// A wind file and a wave file of one run on different grids: the points lie on the wind's
// grid, and each takes the wave of the nearest node of the wave grid, none where that grid has
// land (bitmap).
TEST_F(GribImport, ReadsSeveralFilesOfOneRun)
{
    const QString wind = Write({MakeField("10u", 56.0, -30.0, 0.5, 0.5, 9, 5, Constant(3.0)),
                                MakeField("10v", 56.0, -30.0, 0.5, 0.5, 9, 5, Constant(4.0))},
                               "wind.grb2");
    // Land from 28 W eastwards.
    auto waves = [](double lat, double lon) {
        return lon > -28.5 ? std::nan("") : (lat - 50.0) + (lon + 40.0) / 10.0;
    };
    const QString wave = Write({MakeField("swh", 56.0, -30.0, 1.0, 1.0, 5, 3, waves)}, "wave.grb");
    GribImportOptions options;
    options.latSpacing = 0.5;
    options.lonSpacing = 0.5;
    const auto c = Convert({wind, wave}, options);
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
    EXPECT_EQ(c->records.Count(), 45);
    int withWaves = 0;
    for (int p = 0; p < c->records.Count(); ++p) {
        const TStation& s = *c->records.Get(p);
        EXPECT_NEAR(s.WindSpeed[1], 5.0 * kKnotsPerMs, 1e-3);
        EXPECT_NEAR(s.WindDir[1], 216.8699, 1e-3);  // from the south-west, atan(3/4) off south
        // Nearest to 28.5 W and east of it are the wave grid's nodes on land.
        if (s.Lon > -28.75) {
            EXPECT_EQ(s.WaveHeight[1], kMissingInt) << s.Lat << ' ' << s.Lon;
            continue;
        }
        ++withWaves;
        if (std::fmod(s.Lat, 1.0) == 0.0 && std::fmod(s.Lon, 1.0) == 0.0) {
            EXPECT_EQ(s.WaveHeight[1], std::lround(10.0 * waves(s.Lat, s.Lon)))
                << s.Lat << ' ' << s.Lon;
        }
    }
    EXPECT_EQ(withWaves, 5 * 3);  // the columns at 30, 29.5 and 29 W
}

// The points: the lattice of the chosen spacing from the area's corner, each lattice point
// taking the nearest node at sea within its cell, so that a coast whose lattice point is on land
// still has a point off it.
TEST_F(GribImport, ThinsToTheSpacingAndCutsToTheAreaAndTheSea)
{
    // 0.25 degrees over the German Bight and Jutland.
    const QString path =
        Write({MakeField("msl", 57.0, 2.0, 0.25, 0.25, 33, 17, Constant(101000.0))});
    const QString maskPath = QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm");
    const std::optional<SeaMask> mask = SeaMask::Load(maskPath);
    ASSERT_TRUE(mask);
    GribImportOptions options;  // 0.5 x 0.75 degrees
    options.seaMaskPath = maskPath;
    options.area = GribArea{56.5, 53.5, 3.0, 9.5};
    const auto c = Convert({path}, options);
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);

    // Each point by its cell: rows every 0.5 from 53.5, columns every 0.75 from 3.0.
    std::map<std::pair<int, int>, std::pair<double, double>> byCell;
    for (int p = 0; p < c->records.Count(); ++p) {
        const double lat = c->records.Get(p)->Lat, lon = c->records.Get(p)->Lon;
        SCOPED_TRACE(testing::Message() << lat << " " << lon);
        EXPECT_TRUE(mask->IsSea(lat, lon));
        EXPECT_NEAR(std::fmod(lat * 4.0, 1.0), 0.0, 1e-9);  // on a node of the grid
        EXPECT_NEAR(std::fmod(lon * 4.0, 1.0), 0.0, 1e-9);
        const std::pair cell(int(std::lround((lat - 53.5) / 0.5)),
                             int(std::lround((lon - 3.0) / 0.75)));
        EXPECT_TRUE(cell.first >= 0 && cell.first <= 6 && cell.second >= 0 && cell.second <= 8);
        EXPECT_TRUE(byCell.emplace(cell, std::pair(lat, lon)).second) << "two in one cell";
    }
    int seaLattice = 0, coastal = 0;
    for (int row = 0; row <= 6; ++row)
        for (int column = 0; column <= 8; ++column) {
            const double lat = 53.5 + 0.5 * row, lon = 3.0 + 0.75 * column;
            const auto found = byCell.find({row, column});
            if (mask->IsSea(lat, lon)) {
                ++seaLattice;
                ASSERT_NE(found, byCell.end()) << lat << " " << lon;
                EXPECT_EQ(found->second, std::pair(lat, lon));
            } else if (found != byCell.end()) {
                ++coastal;
            }
        }
    EXPECT_GT(seaLattice, 20);
    EXPECT_GT(coastal, 0);  // lattice points on land with sea in their cell
    EXPECT_EQ(c->records.Count(), seaLattice + coastal);
    EXPECT_FALSE(byCell.contains({5, 8}));  // Jutland's middle, 56.0 N 9.0 E: no sea near
}

// A node where every field is missing (land by bitmap beyond the sea mask) gives no point; a
// wave direction alone or one wind component is no value. The points kept are numbered on
// without gaps and keep their own values.
TEST_F(GribImport, NodesWithoutAnyValueAreLeftOut)
{
    const double nan = std::nan("");
    auto pressure = [=](double, double lon) { return lon < -29.5 ? 100000.0 + lon : nan; };
    auto u = [=](double lat, double lon) { return lon < -28.5 ? lat - 40.0 : 5.0; };
    auto v = [=](double, double lon) { return lon < -28.5 ? 0.0 : nan; };
    std::vector<GribFieldToWrite> fields;
    for (long step : {0L, 6L}) {
        fields.push_back(Ocean("msl", pressure, step));
        fields.push_back(Ocean("10u", u, step));
        fields.push_back(Ocean("10v", v, step));
        fields.push_back(Ocean("mdww", Constant(270.0), step));
    }
    const auto c = Convert({Write(fields)});
    ASSERT_TRUE(c->result.Ok()) << English(c->result.message);
    EXPECT_EQ(c->result.dataSet.pointCount, 4);
    const struct {
        const char* id;
        double lat, lon;
        bool pressure;
    } expected[] = {{"D00001", 45, -30, true},
                    {"D00002", 45, -29, false},
                    {"D00003", 46, -30, true},
                    {"D00004", 46, -29, false}};
    ASSERT_EQ(c->records.Count(), 4);
    for (int p = 0; p < 4; ++p) {
        const TStation& s = *c->records.Get(p);
        const auto& e = expected[p];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(s.Id, e.id);
        EXPECT_EQ(s.Lat, e.lat);
        EXPECT_EQ(s.Lon, e.lon);
        for (int k : {1, 2}) {
            EXPECT_NEAR(s.Pressure[k], e.pressure ? 1000.0 + e.lon / 100.0 : kMissingReal, 1e-3);
            EXPECT_NEAR(s.WindSpeed[k], (e.lat - 40.0) * kKnotsPerMs, 1e-3);
            EXPECT_EQ(s.WindSeaDir[k], 270);
        }
    }
}

TEST_F(GribImport, KeepsAtMost48StepsAndSaysSo)
{
    std::vector<GribFieldToWrite> fields;
    for (long step = 0; step < 50; ++step)
        fields.push_back(Ocean("msl", Constant(100000.0 + step * 10.0), step));
    const auto c = Convert({Write(fields)});
    ASSERT_TRUE(c->result.Ok());
    EXPECT_EQ(c->result.dataSet.stepHours, 1);
    EXPECT_EQ(c->result.dataSet.stepCount, kSlotCount);
    ASSERT_EQ(c->result.dataSet.notes.size(), 1);
    EXPECT_TRUE(c->result.dataSet.notes[0].In(Language::English).contains("50 steps"))
        << English(c->result.dataSet.notes[0]);
    EXPECT_NEAR(c->records.Get(0)->Pressure[48], 1004.7, 1e-3);
}

// The file written is read by our reader as it was converted, and a second import of the same
// run finds its name taken.
TEST_F(GribImport, WritesTheForecastFileOnceAndOurReaderReadsIt)
{
    std::vector<GribFieldToWrite> fields;
    for (long step : {0L, 3L, 6L}) {
        fields.push_back(Ocean(
            "10u", [](double lat, double lon) { return lat - lon; }, step));
        fields.push_back(Ocean("10v", Constant(-2.0), step));
        fields.push_back(Ocean(
            "2t", [&](double lat, double) { return 280.0 + lat / 10 + step; }, step));
        fields.push_back(Ocean("swh", Constant(3.2), step));
    }
    const QString grib = Write(fields);
    const QString dataDir = dir.filePath("Daten");
    ASSERT_TRUE(QDir().mkpath(dataDir));
    std::vector<double> seen;
    const GribImportResult result =
        ImportGribFiles({grib}, dataDir, "vhn", {}, [&](double fraction) {
            seen.push_back(fraction);
            return true;
        });
    ASSERT_TRUE(result.Ok()) << English(result.message);
    EXPECT_EQ(result.writtenPath, QDir(dataDir).filePath("26121600.vhn"));
    EXPECT_EQ(QDir(dataDir).entryList(QDir::Files), QStringList{"26121600.vhn"});
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);

    TobsList converted;
    ASSERT_TRUE(ConvertGribFiles({grib}, {}, converted).Ok());
    TobsList read;
    TimeSteps steps;
    const WeatherFileRead r = ReadWeatherFile(read, result.writtenPath, 1, true, steps);
    EXPECT_EQ(r.status, ReadStatus::Complete);
    EXPECT_EQ(steps.hours, 3);
    EXPECT_EQ(steps.count, 3);
    ASSERT_EQ(read.Count(), converted.Count());
    for (int p = 0; p < read.Count(); ++p) {
        const TStation& a = *read.Get(p);
        const TStation& b = *converted.Get(p);
        EXPECT_EQ(a.Id, b.Id);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_DOUBLE_EQ(a.Lat, b.Lat);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(a.Time[k], b.Time[k]);
            EXPECT_NEAR(a.WindDir[k], b.WindDir[k], 1e-9);
            EXPECT_NEAR(a.WindSpeed[k], b.WindSpeed[k], 1e-9);
            EXPECT_NEAR(a.AirTemp[k], b.AirTemp[k], 1e-9);
            EXPECT_EQ(a.WaveHeight[k], 32);
            EXPECT_EQ(a.Gust[k], kMissingInt);
        }
    }

    const GribImportResult again = ImportGribFiles({grib}, dataDir, "vhn", {});
    EXPECT_EQ(again.error, GribImportError::NameExists);
    EXPECT_TRUE(again.message.In(Language::English).contains("26121600.vhn"))
        << English(again.message);
}

// Every failure leaves the data directory as it was and says what went wrong in the language
// shown.
TEST_F(GribImport, FailuresLeaveTheDataDirectoryAsItWas)
{
    const QString dataDir = dir.filePath("Daten");
    ASSERT_TRUE(QDir().mkpath(dataDir));
    ASSERT_TRUE(WriteBytes(QDir(dataDir).filePath("26121500.vhn"), "older"));

    std::vector<GribFieldToWrite> many;
    for (long step = 0; step < 12; ++step)
        many.push_back(Ocean("msl", Constant(100000.0), step));
    const QString good = Write(many, "good.grib2");
    const QByteArray goodBytes = [&] {
        QFile f(good);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Pressure as spherical harmonics: a field without nodes.
    codes_handle* h = codes_grib_handle_new_from_samples(nullptr, "sh_sfc_grib2");
    ASSERT_NE(h, nullptr);
    size_t length = 3;
    codes_set_string(h, "shortName", "msl", &length);
    const void* message = nullptr;
    size_t size = 0;
    codes_get_message(h, &message, &size);
    const QString spectral = dir.filePath("spectral.grib2");
    WriteBytes(spectral, QByteArray(static_cast<const char*>(message), qsizetype(size)));
    codes_handle_delete(h);
    const QString text = dir.filePath("forecast.grb");
    WriteBytes(text, "North Sea: west 5, later 6.\n");
    const QString cut = dir.filePath("cut.grib2");
    WriteBytes(cut, goodBytes.left(100));  // inside its first message
    const QString unknown = Write({Ocean("t", Constant(280.0))}, "unknown.grib2");

    // What the user is told, in both languages; %1 is the file.
    struct Case {
        const char* what;
        QString file;
        GribImportError error;
        const char* english;
        const char* german;
        GribProgress progress;
    };
    const Case cases[] = {
        {"text",
         text,
         GribImportError::NotGrib,
         "%1 is not a GRIB file.",
         "%1 ist keine GRIB-Datei.",
         {}},
        {"cut",
         cut,
         GribImportError::Truncated,
         "%1 is cut short or damaged after 0 messages.",
         "%1 ist nach 0 Nachrichten abgeschnitten oder beschädigt.",
         {}},
        {"spherical harmonics",
         spectral,
         GribImportError::UnsupportedGrid,
         "Fields on a grid of type \"sh\", whose nodes have no positions, are left out: msl.",
         "Felder auf einem Gitter vom Typ „sh“, dessen Punkte keine Lage haben, werden "
         "ausgelassen: msl.",
         {}},
        {"no parameter",
         unknown,
         GribImportError::NoUsableParameter,
         "%1 holds none of the parameters that can be shown (it has: t).",
         "%1 enthält keinen der darstellbaren Parameter (enthalten: t).",
         {}},
        {"missing",
         dir.filePath("none.grib2"),
         GribImportError::Unreadable,
         "Cannot read %1.",
         "%1 kann nicht gelesen werden.",
         {}},
        {"cancelled while reading", good, GribImportError::Cancelled, "Import cancelled.",
         "Übernahme abgebrochen.", [](double f) { return f < 0.5; }},
        {"cancelled while writing", good, GribImportError::Cancelled, "Import cancelled.",
         "Übernahme abgebrochen.", [](double f) { return f <= 0.9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GribImportResult result = ImportGribFiles({c.file}, dataDir, "vhn", {}, c.progress);
        EXPECT_EQ(result.error, c.error);
        for (const auto& [language, wording] :
             {std::pair(Language::English, c.english), std::pair(Language::German, c.german)}) {
            const QString said = result.message.In(language);
            const QString expected =
                QString::fromUtf8(wording).replace(QStringLiteral("%1"), c.file);
            EXPECT_TRUE(said.startsWith(expected)) << said.toStdString();
        }
        EXPECT_EQ(QDir(dataDir).entryList(QDir::Files | QDir::Hidden), QStringList{"26121500.vhn"});
    }
}

// A download broken off in its last message leaves the steps before whole: they are imported,
// and the summary says where the file was cut.
TEST_F(GribImport, AFileCutShortImportsTheMessagesBeforeTheCut)
{
    std::vector<GribFieldToWrite> steps;
    for (long step = 0; step < 12; ++step)
        steps.push_back(Ocean("msl", Constant(100000.0), step));
    const QString path = Write(steps, "cut.grib2");
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() - 100));
    TobsList records;
    const GribImportResult result = ConvertGribFiles({path}, {}, records);
    ASSERT_TRUE(result.Ok()) << English(result.message);
    EXPECT_EQ(result.dataSet.stepCount, 11);
    QStringList notes;
    for (const GribText& note : result.dataSet.notes)
        notes << note.In(Language::English) << note.In(Language::German);
    EXPECT_TRUE(notes.contains(path + " is cut short or damaged after 11 messages; the fields "
                                      "before are imported."))
        << notes.join('\n').toStdString();
    EXPECT_TRUE(notes.contains(path + " ist nach 11 Nachrichten abgeschnitten oder beschädigt; "
                                      "die Felder davor werden übernommen."))
        << notes.join('\n').toStdString();
}
