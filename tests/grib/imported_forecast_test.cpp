// The views of an imported forecast: the chart, the meteogram and the route weather read the
// file the import wrote through the program's loader and must draw it exactly as they draw a
// forecast file of the service holding the weather the GRIB file stands for.
#include "chart/chart_layers.h"
#include "chart/route_weather.h"
#include "data/weather_file_writer.h"
#include "forecast/meteogram.h"
#include "grib/grib_import.h"
#include "grib_test_files.h"
#include "state/load_data_set.h"
#include "support/image_probes.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kSteps = 12;
constexpr int kStepHours = 6;
constexpr double kKelvinAtZeroCelsius = 273.15;

// The weather of the GRIB file at every node: a wind of u = 3, v = 4 m/s blows towards the
// north-east, so it comes from 216.87 degrees (south-west, atan(3/4) west of south) at 5 m/s,
// 9.7192 knots. The air warms by half a degree a step from 4.1 degrees Celsius (in Kelvin that
// the file's single precision holds exactly), the pressure falls by 1 hPa a step.
constexpr double kU = 3.0, kV = 4.0;
constexpr double kFromDeg = 216.8699;
constexpr double kKnots = 9.71922;
double KelvinAt(int slot)
{
    return 277.25 + 0.5 * (slot - 1);
}
double CelsiusAt(int slot)
{
    return KelvinAt(slot) - kKelvinAtZeroCelsius;
}
double HectopascalsAt(int slot)
{
    return 1013.0 - (slot - 1);
}

// The service's file of the same weather in the units of the records; `change` puts a mistake
// into it.
using Mistake = std::function<void(TStation&, int slot)>;

struct LoadedSet {
    QTemporaryDir dir;
    Settings settings;
    AppState state;
    RecordingMessages messages;

    LoadedSet()
    {
        settings.DataDir = dir.path() + u'/';
        settings.Language = QStringLiteral("44");
        settings.RegionLetter = QStringLiteral("n");
        state.ForecastMode = true;
    }
    bool Load() { return LoadDataSet(state, settings, messages); }
};

class ImportedForecast : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 54 to 56 N, 3 to 5 E every half degree: the open North Sea.
        std::vector<GribFieldToWrite> fields;
        for (int slot = 1; slot <= kSteps; ++slot) {
            const long hours = long(slot - 1) * kStepHours;
            auto add = [&](const char* name, double value) {
                fields.push_back(MakeField(
                    QLatin1String(name), 56.0, 3.0, 0.5, 0.5, 5, 5,
                    [value](double, double) { return value; }, hours));
            };
            add("10u", kU);
            add("10v", kV);
            add("2t", KelvinAt(slot));
            add("2d", KelvinAt(slot) - 3.0);
            add("msl", HectopascalsAt(slot) * 100.0);
        }
        const QString grib = gribDir.filePath("run.grib2");
        ASSERT_TRUE(WriteGrib(grib, fields));
        GribImportOptions everyNode;
        everyNode.lonSpacing = 0.5;
        const GribImportResult result =
            ImportGribFiles({grib}, imported.settings.DataDir, QStringLiteral("vhn"), everyNode);
        ASSERT_TRUE(result.Ok()) << English(result.message);
        ASSERT_TRUE(imported.Load()) << imported.messages.warnings.join(u'\n').toStdString();
        ASSERT_EQ(imported.state.ForecastList.Count(), 25);
    }

    // The service's forecast of the same points, loaded as the program loads it.
    std::unique_ptr<LoadedSet> ServiceForecast(const Mistake& mistake = {})
    {
        std::vector<std::unique_ptr<TStation>> points;
        std::vector<const TStation*> pointers;
        const TobsList& list = imported.state.ForecastList;
        for (int i = 0; i < list.Count(); ++i) {
            const TStation& node = *list.Get(i);
            auto s = std::make_unique<TStation>();
            s->Id = node.Id;
            s->Name = node.Name;
            s->Lat = node.Lat;
            s->Lon = node.Lon;
            for (int slot = 1; slot <= kSteps; ++slot) {
                s->Time.Set(slot, kRun.addSecs(qint64(slot - 1) * kStepHours * 3600));
                s->WindDir.Set(slot, kFromDeg);
                s->WindSpeed.Set(slot, kKnots);
                s->AirTemp.Set(slot, CelsiusAt(slot));
                s->DewPoint.Set(slot, CelsiusAt(slot) - 3.0);
                s->Pressure.Set(slot, HectopascalsAt(slot));
                if (mistake)
                    mistake(*s, slot);
            }
            pointers.push_back(s.get());
            points.push_back(std::move(s));
        }
        auto service = std::make_unique<LoadedSet>();
        EXPECT_TRUE(WriteFileBytes(service->settings.DataDir + QStringLiteral("26121600.vhn"),
                                   EncodeWeatherFile(pointers, 2, kStepHours, kSteps)));
        EXPECT_TRUE(service->Load());
        return service;
    }

    QTemporaryDir gribDir;
    LoadedSet imported;
};

MapProjection NorthSeaProjection()
{
    MapProjection projection;
    projection.FitProjection(450, 580, 450, 56.5, 53.5, 5.5, 2.5);
    return projection;
}

// The chart of the set at the step with the plot code: every point, or only the one given.
QImage Chart(const LoadedSet& set, int step, const QString& plotCode, int only = -1)
{
    ChartScene scene = ChartSceneOf(set.state, set.settings);
    scene.step = step;
    scene.plotCode = plotCode;
    for (int i = 0; i < set.state.ForecastList.Count(); ++i)
        if (only < 0 || i == only)
            scene.shownStations.push_back(i);
    QImage image(600, 450, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawChartLayers(painter, NorthSeaProjection(), scene);
    return image;
}

QImage Meteogram(const LoadedSet& set, int point)
{
    const MeteogramScene scene = MeteogramSceneOf(
        set.state, set.settings, *set.state.ForecastList.Get(point), true, Language::English);
    QImage image(1024, 758, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMeteogram(painter, QSize(1024, 768), scene);
    return image;
}

int NotWhite(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    return inside.width() * inside.height() - CountOf(image, kWhite, inside);
}

}  // namespace

TEST_F(ImportedForecast, ChartAndMeteogramAreDrawnAsTheServicesFileOfTheSameWeather)
{
    const std::unique_ptr<LoadedSet> service = ServiceForecast();
    EXPECT_EQ(imported.state.Steps.hours, kStepHours);
    EXPECT_EQ(imported.state.Steps.count, kSteps);
    EXPECT_EQ(imported.state.ForecastBaseTime, service->state.ForecastBaseTime);
    for (const char* code : {"F", "NFTPw"})
        for (int step : {1, 7}) {
            const QImage chart = Chart(imported, step, QLatin1String(code));
            EXPECT_GT(NotWhite(chart, chart.rect()), 25 * 20) << code;
            EXPECT_TRUE(chart == Chart(*service, step, QLatin1String(code)))
                << code << " at step " << step;
        }
    const QImage meteogram = Meteogram(imported, 12);
    EXPECT_GT(CountOf(meteogram, kRed), 500);  // wind speed and temperature curves
    EXPECT_TRUE(meteogram == Meteogram(*service, 12));
}

// The comparison sees the mistakes an import could make: each draws another chart or meteogram.
TEST_F(ImportedForecast, TheServicesFileWithAnImportMistakeIsDrawnOtherwise)
{
    const struct {
        const char* what;
        Mistake mistake;
    } cases[] = {
        {"wind direction where it blows to",
         [](TStation& s, int k) { s.WindDir.Set(k, std::fmod(kFromDeg + 180.0, 360.0)); }},
        {"wind speed in m/s", [](TStation& s, int k) { s.WindSpeed.Set(k, kKnots * 1852 / 3600); }},
        {"temperature in Kelvin", [](TStation& s, int k) { s.AirTemp.Set(k, KelvinAt(k)); }},
        {"pressure in pascals",
         [](TStation& s, int k) { s.Pressure.Set(k, 100 * HectopascalsAt(k)); }},
    };
    const QImage chart = Chart(imported, 1, QStringLiteral("NFTPw"));
    const QImage meteogram = Meteogram(imported, 12);
    for (const auto& c : cases) {
        const std::unique_ptr<LoadedSet> service = ServiceForecast(c.mistake);
        EXPECT_FALSE(chart == Chart(*service, 1, QStringLiteral("NFTPw")) &&
                     meteogram == Meteogram(*service, 12))
            << c.what;
    }
}

// A wind from the south-west: the barb's shaft runs from the point towards the south-west, down
// and to the left on the chart.
TEST_F(ImportedForecast, TheBarbPointsWhereTheWindComesFrom)
{
    const int centre = 12;  // 55 N, 4 E
    const TStation& point = *imported.state.ForecastList.Get(centre);
    ASSERT_DOUBLE_EQ(point.Lat, 55.0);
    ASSERT_DOUBLE_EQ(point.Lon, 4.0);
    const MapProjection projection = NorthSeaProjection();
    const QPoint at(projection.LonToX(point.Lon), projection.LatToY(point.Lat));
    const QImage chart = Chart(imported, 1, QStringLiteral("F"), centre);
    const int southWest = NotWhite(chart, QRect(at.x() - 40, at.y() + 2, 38, 38));
    const int northEast = NotWhite(chart, QRect(at.x() + 2, at.y() - 40, 38, 38));
    EXPECT_GT(southWest, 15);
    EXPECT_EQ(northEast, 0);
}

// The weather met at a waypoint: the wind from where it comes, in knots, as the panel over the
// waypoint shows it.
TEST_F(ImportedForecast, RouteWeatherAtAWaypointHasTheWindFromWhereItComesInKnots)
{
    const TobsList& list = imported.state.ForecastList;
    StationChoice choice;
    for (int i = 0; i < list.Count(); ++i)
        choice.Add(i, 0);
    RouteWeatherInputs inputs;
    inputs.forecastList = &list;
    inputs.selectedStations = &choice;
    inputs.ForecastBaseTime = imported.state.ForecastBaseTime;
    inputs.steps = imported.state.Steps;
    inputs.language = Language::English;
    inputs.ship = {10.0, 3.0, true, false};
    CurrentRoute route;
    route.PointCount = 2;
    route.RouteLat[0] = 54.5;
    route.RouteLon[0] = 3.5;
    route.RouteLat[1] = 55.5;
    route.RouteLon[1] = 4.5;
    const RouteWeather weather =
        ComputeRouteWeather(route, 1, imported.state.ForecastBaseTime, inputs);
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const TStrecke& leg = weather.legs[size_t(k)];
        ASSERT_FALSE(leg.Eta.isEmpty());
        EXPECT_NEAR(leg.WindDir, kFromDeg, 1e-3);
        EXPECT_NEAR(leg.WindSpeed, kKnots, 1e-3);
    }
    // A temperature of the forecast, in degrees Celsius.
    EXPECT_GE(weather.legs[1].AirTemp, CelsiusAt(1) - 1e-3);
    EXPECT_LE(weather.legs[1].AirTemp, CelsiusAt(kSteps) + 1e-3);
    const QStringList panel = LegPanelLines(weather.legs[1], 0, Language::English);
    ASSERT_GE(panel.size(), 2);
    EXPECT_EQ(panel[1], QString::fromUtf8("Wind: 217°  10 kt"));
}
