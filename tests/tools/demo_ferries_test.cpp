/*
 * Holds the demo ferries against the land-sea mask and the limits of the route tables, then sends
 * them through a real database in a temporary directory and compares what comes back.
 * DemoFerries() is the expected side in both tests, so the data are judged first and their storage
 * second. Reading back follows the ship: its record names the route, and that name loads the
 * waypoints. The last test fixes the form of the two NAVTEX text files for one given time.
 */
#include "demo_ferries.h"
#include "data/sea_mask.h"
#include "ferry/ferry_ship.h"
#include "ferry/route_table.h"
#include "ferry/table_handle.h"
#include "ferry/td_modulef.h"
#include "ferry/timetable.h"
#include "support/qt_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The forecast area of NAVIRO's demo data.
bool InFerryArea(double lat, double lon)
{
    return lat >= 50.5 && lat <= 61.5 && lon >= -4.0 && lon <= 30.5;
}

}  // namespace

TEST(DemoFerries, RoutesRunAtSeaWithinTheForecastArea)
{
    const std::optional<SeaMask> mask =
        SeaMask::Load(QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm"));
    ASSERT_TRUE(mask);
    for (const DemoFerry& ferry : DemoFerries()) {
        const std::string name = ferry.routeName.toStdString();
        EXPECT_LE(ferry.routeName.size(), kRouteNameLength) << name;
        EXPECT_EQ(ferry.ship.RouteName, ferry.routeName) << name;
        ASSERT_GE(ferry.points.size(), 3u) << name;  // two harbours and a point to forecast for
        EXPECT_LE(ferry.points.size(), size_t(kMaxRouteWaypoints)) << name;
        for (size_t k = 0; k < ferry.points.size(); ++k) {
            const auto [lat, lon] = ferry.points[k];
            EXPECT_TRUE(InFerryArea(lat, lon)) << name << " " << k;
            // The harbours lie at the quay, which the mask may count as land.
            if (k > 0 && k + 1 < ferry.points.size()) {
                // With three points only k = 1 is looked up in the mask, as 0 and 2 are the
                // harbours.
                EXPECT_TRUE(mask->IsSea(lat, lon)) << name << " " << k;
            }
        }
    }
}

TEST(DemoFerries, StoredOnceHoweverOftenWrittenAndReadBackWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // A ship of the user's own stays.
        TDModulef module;
        // This module lives only to the end of the block, so it is gone before WriteDemoFerries()
        // works on the same directory.
        ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);
        ASSERT_TRUE(OpenWritable(module.TblShip));
        ASSERT_TRUE(module.TblShip.Append());
        ASSERT_TRUE(module.TblShip.SetString("Name", "Eigenes"));
        ASSERT_TRUE(module.TblShip.Post());
    }
    QString failed;
    ASSERT_TRUE(WriteDemoFerries(dir.path(), &failed)) << failed.toStdString();
    // The second run must add nothing: with n ferries the counts below stay at n routes and n + 1
    // ships, where appending again would give 2n + 1 ships.
    ASSERT_TRUE(WriteDemoFerries(dir.path(), &failed)) << failed.toStdString();

    TDModulef module;
    ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);
    const std::vector<DemoFerry> ferries = DemoFerries();
    EXPECT_EQ(ListRouteNames(module.TblStrecke).size(), qsizetype(ferries.size()));
    EXPECT_EQ(module.TblShip.RecordCount(), int(ferries.size()) + 1);
    EXPECT_TRUE(module.TblShip.Locate("Name", "Eigenes"));

    for (const DemoFerry& ferry : ferries) {
        const std::string name = ferry.routeName.toStdString();
        ASSERT_TRUE(module.TblShip.Locate("Name", ferry.ship.Name)) << name;
        // Locate() has moved the table to this ship's record, and both RecNo() and the read depend
        // on that position.
        const FerryShipReading reading =
            ReadFerryShip(module.TblShip, module.TblShip.RecNo() + 1, Language::English);
        EXPECT_TRUE(reading.problems.isEmpty()) << reading.problems.join("\n").toStdString();
        EXPECT_EQ(reading.ship.Timetable, ferry.ship.Timetable) << name;
        // Every ship leaves on a Wednesday morning in both directions.
        const WeekdaySlots& wednesday = SlotsOfWeekday(reading.ship, 4);
        EXPECT_TRUE(NextDeparture(wednesday, true, QTime(0, 1))) << name;
        EXPECT_TRUE(NextDeparture(wednesday, false, QTime(0, 1))) << name;

        CurrentRoute route;
        // The name comes from the stored ship, not from the demo data, so a ship pointing to a
        // wrong route is noticed.
        route.RouteName = reading.ship.RouteName;
        ASSERT_TRUE(LoadRoute(module.TblStrecke, route)) << name;
        EXPECT_EQ(route.RouteName, ferry.routeName);
        EXPECT_EQ(route.FromName, ferry.from);
        EXPECT_EQ(route.ToName, ferry.to);
        // Ends the test on a difference, since the loop indexes ferry.points up to PointCount.
        ASSERT_EQ(route.PointCount, int(ferry.points.size())) << name;
        for (int k = 0; k < route.PointCount; ++k) {
            EXPECT_DOUBLE_EQ(route.RouteLat[k], ferry.points[k].first) << name << k;
            EXPECT_DOUBLE_EQ(route.RouteLon[k], ferry.points[k].second) << name << k;
        }
    }
}

TEST(DemoFerries, NavtexMessagesAndTheirDescription)
{
    const std::vector<DemoPicture> texts =
        MakeDemoNavtex(Situation(QDateTime(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC)));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].fileName, "navtex.txt");
    EXPECT_EQ(texts[1].fileName, "navmin.txt");
    const QString navtex = QString::fromLatin1(texts[0].bytes);
    EXPECT_EQ(navtex.count("ZCZC "), 4);
    EXPECT_EQ(navtex.count("NNNN"), 4);
    EXPECT_TRUE(navtex.contains("180600 UTC DEC 26")) << navtex.toStdString();
    // A file with bare line feeds would stay in one piece here and fail the comparison of its
    // first line.
    const QStringList navmin = QString::fromLatin1(texts[1].bytes).split("\r\n");
    EXPECT_EQ(navmin.first(), "NAVTEX Ostsee und Skagerrak vom 18.12. 06 UTC");
}
