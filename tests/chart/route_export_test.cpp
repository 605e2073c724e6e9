/*
 * Checks the CSV text of a route and the file it is saved in. ComputeRouteWeather turns the
 * fixture's route, stations and choice into leg records, and ExportRouteCsv writes these with the
 * waypoints as bytes. RouteFileName makes a file name of a route name, and WriteRouteCsv saves
 * given bytes in a data directory and reports the path, the success and a message. The RouteFile
 * tests need no forecast, and those that write files work in temporary directories.
 */
#include "chart/route_export.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The time of step 1; step t lies 3 * (t - 1) hours later, so the last one, step 4, is at 15:00.
const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// reference data first has to assert that something was read.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Four waypoints due north along 7.25 E with a forecast point on each; a motor yacht of 10 kt
// leaves at 09:00, the time of step 2 of a forecast of four 3-hour steps, while the chart
// shows step 1. The legs of about 30 nm take a step each, arriving at steps 3 and 4; the last
// one of 60 nm would arrive at step 6, beyond the forecast.
class RouteExport : public ::testing::Test {
protected:
    RouteExport()
    {
        const double lats[] = {54.0, 54.5, 55.0, 56.0};
        route.RouteName = QStringLiteral("KielSkag");
        route.PointCount = 4;
        for (int k = 0; k < 4; ++k) {
            route.RouteLat[k] = lats[k];
            route.RouteLon[k] = 7.25;
            auto s = std::make_unique<TStation>();
            s->Lat = lats[k];
            s->Lon = 7.25;
            // Wind, air temperature, wave height and current speed change with the step, so the
            // output reveals which step a waypoint was read at: a wind from 270 at 15 belongs to
            // step 2, one from 280 at 17.5 to step 3.
            for (int t = 1; t <= 4; ++t) {
                s->WindDir.Set(t, 250 + 10 * t);
                s->WindSpeed.Set(t, 10 + 2.5 * t);
                s->AirTemp.Set(t, -3.5 + t);
                // Step 3 is the arrival at waypoint 1, which therefore has no sea temperature.
                s->SeaTemp.Set(t, t == 3 ? kMissingReal : 6.4);
                s->WindSeaHeight.Set(t, 10 * t + 4);
                s->WindSeaDir.Set(t, 300);
                s->CurrentSpeed.Set(t, 4 * t);
                s->CurrentDir.Set(t, 90);
            }
            // Swell exists at step 2 only, the departure, and its direction of 0 is a real value.
            s->SwellHeight.Set(2, 5);
            s->SwellDir.Set(2, 0);
            list.Add(std::move(s));
            // The choice refers to stations by their index in the list, which equals k because
            // both are filled in the same order.
            choice.Add(k, 0);
        }
        // The inputs hold pointers to the fixture's members, so a test may change a station
        // afterwards and the next Compute sees it.
        inputs.forecastList = &list;
        inputs.selectedStations = &choice;
        inputs.ForecastBaseTime = kBase;
        inputs.steps = {3, 4};
        inputs.CurrentStep = 1;
        // The last false makes it a motor yacht, here running at its 10 kt: 30 nm take 3 hours,
        // one step.
        inputs.ship = {10.0, 3.0, true, false};
    }

    RouteWeather Compute(Language language)
    {
        // The language stays in the shared inputs until the next call sets it again.
        inputs.language = language;
        return ComputeRouteWeather(route, 3, kBase.addSecs(3 * 3600), inputs);
    }

    TobsList list;
    StationChoice choice;
    CurrentRoute route;
    RouteWeatherInputs inputs;
};

TEST_F(RouteExport, BytesAsWrittenByHand)
{
    const struct {
        Language language;
        const char* file;
    } cases[] = {{Language::English, "route_export_en.csv"},
                 {Language::German, "route_export_de.csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray expected =
            ReadAll(QStringLiteral(MAREVA_SOURCE_DIR "/tests/data/") + QString::fromLatin1(c.file));
        ASSERT_FALSE(expected.isEmpty());
        const QByteArray csv =
            ExportRouteCsv(route, 3, Compute(c.language), DecimalSeparatorOf(c.language));
        // The whole text is compared byte by byte, so quotes and line ends count as well.
        EXPECT_EQ(csv.toStdString(), expected.toStdString());
    }
}

TEST_F(RouteExport, TotalsOfTheLegsReached)
{
    const RouteWeather weather = Compute(Language::English);
    // Two legs of about 30 nm at 10 kt. The third leg is within the range asked for but arrives
    // after the forecast, so it adds nothing.
    EXPECT_EQ(TotalsText(TotalsOf(weather, 3)), "60 nm (6h)");
}

TEST_F(RouteExport, PositionsWithUpToTwoDecimals)
{
    // Values are rounded to two decimals, then trailing zeros and a lone zero before the separator
    // are dropped: 60.1 stays "60,1" and 0.25 becomes ",25". A value that rounds to zero loses its
    // sign, as -0.004 does.
    const struct {
        double lat;
        double lon;
        const char* line;
    } cases[] = {
        {54.0, 0.25, "\"54\",\",25\","},     {57.126, -3.456, "\"57,13\",\"-3,46\","},
        {60.1, 0.0, "\"60,1\",\"0\","},      {54.999, -0.004, "\"55\",\"0\","},
        {-0.5, 179.999, "\"-,5\",\"180\","},
    };
    for (const auto& c : cases) {
        CurrentRoute one;
        one.PointCount = 1;
        one.RouteLat[0] = c.lat;
        one.RouteLon[0] = c.lon;
        const QByteArray csv = ExportRouteCsv(one, 0, RouteWeather(), u',');
        const QByteArray line = csv.split('\n').value(1);
        EXPECT_TRUE(line.startsWith(c.line)) << line.toStdString();
    }
}

TEST_F(RouteExport, LinesUpToTheLastWaypointOfTheRoute)
{
    const RouteWeather weather = Compute(Language::English);
    // The header and each waypoint end in CR LF: waypoints 0 and 1 make 3 lines. An index beyond
    // the route stops at its 4 points, and an empty route leaves the header alone.
    EXPECT_EQ(ExportRouteCsv(route, 1, weather, u'.').count("\r\n"), 3);
    EXPECT_EQ(ExportRouteCsv(route, 11, weather, u'.').count("\r\n"), 5);
    EXPECT_EQ(ExportRouteCsv(CurrentRoute(), 11, weather, u'.').count("\r\n"), 1);
}

TEST(RouteFile, NamesCannotLeaveTheDataDirectory)
{
    // Separators, control characters and dots that lead or stand together each become one
    // underscore, so ../../etc/x gets six of them before etc_x. A single dot inside a name stays,
    // and an empty name still yields a usable one.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"../../etc/x", "______etc_x"},
        {"a/b", "a_b"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a\\b", "a_b"},
        {"Kiel.Skagen", "Kiel.Skagen"},
        {"Kiel...Skagen", "Kiel___Skagen"},
        {"x\ny\tz", "x_y_z"},
        {"", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RouteFileName(QString::fromLatin1(c.name)), QString::fromLatin1(c.file))
            << c.name;
    // A null character would end the C strings of the table, so it is put in as a QChar.
    EXPECT_EQ(RouteFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), "a_b");
}

TEST(RouteFile, WrittenIntoTheDataDirectoryWhateverTheName)
{
    QTemporaryDir root;
    // The data directory lies two levels down, so a file escaping through ../ or ../../ would
    // still land under root, where the listings below would show it.
    ASSERT_TRUE(QDir(root.path()).mkpath("prog/Daten"));
    const QString data = root.filePath("prog/Daten");
    const QByteArray bytes("\"lat\"\r\n");
    for (const char* name : {"../../etc/x", "a/b", "..", "../prog", "KielSkag"}) {
        SCOPED_TRACE(name);
        const RouteCsvFile file =
            WriteRouteCsv(data, QString::fromLatin1(name), bytes, Language::English);
        ASSERT_TRUE(file.written);
        EXPECT_EQ(QFileInfo(file.path).absolutePath(), QDir(data).absolutePath());
        EXPECT_EQ(ReadAll(file.path), bytes);
        EXPECT_EQ(file.message, "Waypoints saved: " + file.path);
    }
    // Nothing was written beside or above the data directory.
    EXPECT_EQ(QDir(root.filePath("prog")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"Daten"}));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"prog"}));

    // Written again, the file is replaced; German words the message.
    const RouteCsvFile again = WriteRouteCsv(data, "KielSkag", "x", Language::German);
    // The new content is shorter than the old, so equality also proves that no earlier bytes
    // remain at the end.
    EXPECT_EQ(ReadAll(again.path), "x");
    EXPECT_EQ(again.message, "Wegpunkte gesichert unter:" + again.path);
}

TEST(RouteFile, ALinkOfTheNameIsNotFollowed)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Daten"));
    const QString outside = root.filePath("outside.txt");
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    // The link has the very name that the route "evil" is saved under, so writing through it would
    // replace the content of outside.txt.
    ASSERT_TRUE(QFile::link(outside, root.filePath("Daten/evil.csv")));

    const RouteCsvFile file =
        WriteRouteCsv(root.filePath("Daten"), "evil", "overwritten", Language::English);
    EXPECT_FALSE(file.written);
    EXPECT_TRUE(file.message.startsWith("Waypoints could not be saved: "));
    EXPECT_EQ(ReadAll(outside), "keep");
}

}  // namespace

TEST_F(RouteExport, AMissingAirTemperatureIsLeftEmpty)
{
    // Cleared at every step, so the result does not depend on the step at which waypoint 1 is
    // reached.
    for (int t = 1; t <= 4; ++t)
        list.Get(1)->AirTemp.Set(t, kMissingReal);
    const QList<QByteArray> lines =
        ExportRouteCsv(route, 3, Compute(Language::English), u'.').split('\n');
    ASSERT_GE(lines.size(), 3);
    const QList<QByteArray> waypoint1 = lines[2].split(',');
    const QList<QByteArray> waypoint0 = lines[1].split(',');
    ASSERT_GE(waypoint1.size(), 16);
    EXPECT_EQ(waypoint1[14], "\"\"");
    EXPECT_NE(waypoint0[14], "\"\"");  // the others keep theirs, below freezing too
}
