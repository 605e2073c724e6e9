/*
 * Starts the real command-line program as a separate process and checks the table the voyage
 * command prints for a ferry's route. SetUp fills a temporary program directory through the
 * program's own writers: an encoded forecast file, a route and a ship in the database, and a
 * settings file. The ship names its route, the route gives the waypoints, and speed and departure
 * decide which forecast step each waypoint gets. The expected rows can therefore be worked out by
 * hand from the formulas in WriteForecast.
 */
#include "data/weather_file_writer.h"
#include "ferry/ferry_ship.h"
#include "ferry/route_table.h"
#include "ferry/table_handle.h"
#include "ferry/td_modulef.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Time of step 1; step t lies 3 * (t - 1) hours later, so step 12 is 16 December 15:00 UTC. The
// forecast's file name 26121506 holds the same date and hour and has to change with it.
const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A program directory with a forecast of 12 three-hourly steps and a route due north along
// 7.25 E from Sued (54 N) over 54.5 N and 55 N to Nord (56 N): legs of 30, 30 and 60 nm. A
// forecast point lies on each waypoint, two far off give the chart its area. The ship "Hallig"
// makes 15 kn; the settings warn above 5 m and 34 kn.
class VoyageCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // WriteForecast puts its file into this folder, so it must exist first.
        ASSERT_TRUE(QDir(dir.path()).mkpath("Daten"));
        WriteForecast();
        WriteRouteAndShip();
        QFile settings(dir.filePath("mareva.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(
            "[Allgemeines]\r\nLanguage=44\r\n[Schiffsdaten]\r\nLimitsea=5\r\n"
            "Limitff=34\r\n");
    }

    void WriteForecast()
    {
        // Owns the points. The vector of plain pointers further down only borrows them, so this
        // one has to live until the file is encoded.
        std::vector<std::unique_ptr<TStation>> points;
        const std::pair<double, double> positions[] = {{54.0, 7.25}, {54.5, 7.25}, {55.0, 7.25},
                                                       {56.0, 7.25}, {50.0, 0.0},  {60.0, 20.0}};
        for (const auto& [lat, lon] : positions) {
            auto s = std::make_unique<TStation>();
            // The size is taken before the point is added, which names the points D0 to D5.
            s->Id = s->Name = QStringLiteral("D%1").arg(points.size());
            s->Lat = lat;
            s->Lon = lon;
            // The series count from 1, not from 0. Wave heights are tenths of a metre: step 1
            // holds 6 and is printed as 0.6.
            for (int t = 1; t <= 12; ++t) {
                s->Time.Set(t, kBase.addSecs(qint64(t - 1) * 3 * 3600));
                s->WindDir.Set(t, 200 + 10 * t);
                s->WindSpeed.Set(t, 10 + 2 * t);
                s->Gust.Set(t, 15 + 3 * t);
                s->WaveHeight.Set(t, 5 + t);
                s->WindSeaHeight.Set(t, 5);
            }
            points.push_back(std::move(s));
        }
        // Two values are raised above the limits in the settings, at the steps when the outbound
        // ship is there: gusts of 40 kn instead of 21 at 55 N, and waves of 5.5 m instead of 0.9
        // at Nord. The other values it meets stay below the limits, so exactly two rows carry a
        // warning.
        points[2]->Gust.Set(2, 40);
        points[3]->WaveHeight.Set(4, 55);
        std::vector<const TStation*> forecast;
        for (const auto& p : points)
            forecast.push_back(p.get());
        ASSERT_TRUE(WriteFileBytes(dir.filePath("Daten/26121506.vhn"),
                                   EncodeWeatherFile(forecast, 2, 3, 12)));
    }

    void WriteRouteAndShip()
    {
        TDModulef module;
        ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);
        CurrentRoute route;
        route.RouteName = "Nordkurs";
        route.FromName = "Sued";
        route.ToName = "Nord";
        // Must agree with the length of both coordinate lists below.
        route.PointCount = 4;
        route.RouteLat = {54.0, 54.5, 55.0, 56.0};
        route.RouteLon = {7.25, 7.25, 7.25, 7.25};
        // The new database must not hold the name yet, as the route is stored in Append mode.
        ASSERT_FALSE(FindRouteForStore(module.TblStrecke, route.RouteName));
        ASSERT_TRUE(StoreRoute(module.TblStrecke, route, StoreMode::Append));
        FerryShip ship;
        ship.Name = "Hallig";
        // Links the ship to its route by name; that is why the command needs only --ship.
        ship.RouteName = "Nordkurs";
        ship.Speed = 15;
        ASSERT_TRUE(OpenWritable(module.TblShip));
        // Append starts the record, WriteFerryShip fills it and Post stores it; without Post the
        // ship would not be kept.
        ASSERT_TRUE(module.TblShip.Append());
        ASSERT_TRUE(WriteFerryShip(module.TblShip, ship));
        ASSERT_TRUE(module.TblShip.Post());
    }

    struct Run {
        int status;
        QString out;
        QString errors;
    };

    // The arguments of the test come after the standard ones, so a test can give an option a
    // second time, as the row with the zone "Mars" does.
    Run Voyage(const QStringList& args)
    {
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      QStringList{"voyage", "--program-dir", dir.path(), "--edition", "mareva",
                                  "--zone", "Europe/Berlin"} +
                          args);
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir dir;
};

const QString kHeader =
    QStringLiteral("waypoint,local time,UTC,wind dir,wind kt,gust kt,wave m,warning,trend\n");
// Steps 1 to 8 of all four points: waves up to 5.5 m, gusts up to 40 kn.
const QString kTrend = QStringLiteral("15.12/07   6 m      8-9 Bft (21 m/s)");

}  // namespace

TEST_F(VoyageCommand, PrintsEveryWaypointWithItsTimesWeatherAndWarnings)
{
    // Leaving at step 1, two hours a 30 nm leg: the points fall on steps 1, 2 (1 2/3), 2
    // (2 1/3) and 4 (3 2/3).
    const Run run = Voyage({"--ship", "hallig", "--departure", "2026-12-15T09:00"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(run.out, kHeader + "Sued,2026-12-15T10:00,2026-12-15T09:00,210,12,18,0.6,," + kTrend +
                           "\n" + "point 2,2026-12-15T12:00,2026-12-15T11:00,220,14,21,0.7,," +
                           kTrend + "\n" +
                           "point 3,2026-12-15T14:00,2026-12-15T13:00,220,14,40,0.7,"
                           "Risk of gusts up to 8-9 Bft (21 m/s)," +
                           kTrend + "\n" +
                           "Nord,2026-12-15T18:00,2026-12-15T17:00,240,18,27,5.5,"
                           "Risk of waves up to 5.5 m," +
                           kTrend + "\n");
}

TEST_F(VoyageCommand, SailsBackFromTheSecondHarbour)
{
    // The long leg now comes first, so the times are 09:00, then 13:00, 15:00 and 17:00 UTC. The
    // middle points keep the numbers of the outward order, so point 3 comes before point 2.
    const Run run = Voyage({"--ship", "Hallig", "--departure", "2026-12-15T09:00", "--back"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    QStringList firstColumns;
    // Skips the header line and keeps name, local time and UTC; weather and warnings are left to
    // the test above.
    for (const QString& row : run.out.split(u'\n', Qt::SkipEmptyParts).mid(1))
        firstColumns << row.section(u',', 0, 2);
    EXPECT_EQ(firstColumns, QStringList({"Nord,2026-12-15T10:00,2026-12-15T09:00",
                                         "point 3,2026-12-15T14:00,2026-12-15T13:00",
                                         "point 2,2026-12-15T16:00,2026-12-15T15:00",
                                         "Sued,2026-12-15T18:00,2026-12-15T17:00"}));
}

TEST_F(VoyageCommand, RefusesWhatItCannotSail)
{
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    // Status 1 means the arguments are well formed but the voyage cannot be worked out, 2 that the
    // arguments themselves are unusable. The late departure lies three hours after the last step,
    // the early one an hour before the first.
    const Case cases[] = {
        {"unknown ship",
         {"--ship", "Amrum", "--departure", "2026-12-15T09:00"},
         1,
         "voyage: no ship named \"Amrum\""},
        {"at the end of the forecast",
         {"--ship", "Hallig", "--departure", "2026-12-16T18:00"},
         1,
         "voyage: the departure lies outside the forecast from 2026-12-15T06:00"},
        {"before the forecast",
         {"--ship", "Hallig", "--departure", "2026-12-15T05:00"},
         1,
         "voyage: the departure lies outside the forecast"},
        {"no departure", {"--ship", "Hallig"}, 2, "--departure are needed"},
        {"no time",
         {"--ship", "Hallig", "--departure", "15.12. 09:00"},
         2,
         "not a time YYYY-MM-DDTHH:MM"},
        {"unknown zone",
         {"--ship", "Hallig", "--departure", "2026-12-15T09:00", "--zone", "Mars"},
         2,
         "unknown time zone"},
    };
    for (const Case& c : cases) {
        const Run run = Voyage(c.args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
}
