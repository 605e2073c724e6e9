/*
 * Checks storing, loading, listing and deleting routes in the Wegpkte table. A store takes two
 * steps: FindRouteForStore opens the table and looks for the name, then StoreRoute appends or
 * overwrites and closes the table again. The other functions open the table themselves; loading
 * and deleting close it, listing leaves it open. Names are compared without regard to case and the
 * earliest record wins, so many tests give each route its own point count to tell which one came
 * back.
 */
#include "ferry/route_table.h"

#include "route_db_fixture.h"

#include <gtest/gtest.h>

namespace {

CurrentRoute MakeRoute(const QString& name, int count)
{
    CurrentRoute route;
    route.RouteName = name;
    route.FromName = QStringLiteral("Puttgarden");
    route.ToName = QStringLiteral("Rødby");
    route.PointCount = count;
    for (int k = 0; k < count; ++k) {
        // No coordinate is 0, so each of these points counts as used. Point index 2, for example,
        // lies at 54.6 and 11.26.
        route.RouteLat[k] = 54.5 + 0.05 * k;
        route.RouteLon[k] = 11.2 + 0.03 * k;
    }
    return route;
}

class RouteTable : public RouteDbTest {
protected:
    // Stores as the chart does: a new name appends, a known one is overwritten.
    bool Store(const CurrentRoute& route)
    {
        // The search also makes the found record current, and that is the one Overwrite replaces.
        const bool exists = FindRouteForStore(module.TblStrecke, route.RouteName);
        return StoreRoute(module.TblStrecke, route,
                          exists ? StoreMode::Overwrite : StoreMode::Append);
    }

    // Stores as a new record whatever names the table holds.
    bool Append(const CurrentRoute& route)
    {
        // The answer does not matter here, but the call is needed to open the table.
        FindRouteForStore(module.TblStrecke, route.RouteName);
        return StoreRoute(module.TblStrecke, route, StoreMode::Append);
    }

    CurrentRoute Load(const QString& name)
    {
        CurrentRoute route;
        route.RouteName = name;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(LoadRoute(module.TblStrecke, route));
        return route;
    }

    TTable& table = module.TblStrecke;
};

}  // namespace

TEST_F(RouteTable, StoredRouteLoadsBackWithCoordinatesRoundedToTwoDecimals)
{
    CurrentRoute route = MakeRoute("Fehmarnbelt", 3);
    route.RouteLat[0] = 54.12345;
    route.RouteLon[0] = 10.98765;
    route.RouteLat[2] = -33.125;  // halves go to the even neighbour
    route.RouteLon[2] = -0.335;
    ASSERT_TRUE(Store(route));
    // StoreRoute closes the table itself.
    EXPECT_FALSE(table.IsOpen());

    const CurrentRoute loaded = Load("fehmarnbelt");
    EXPECT_EQ(loaded.RouteName, "fehmarnbelt");  // the name asked for stays as entered
    EXPECT_EQ(loaded.FromName, route.FromName);
    EXPECT_EQ(loaded.ToName, route.ToName);
    EXPECT_EQ(loaded.PointCount, 3);
    EXPECT_EQ(loaded.RouteLat[0], 54.12);
    EXPECT_EQ(loaded.RouteLon[0], 10.99);
    // 54.5 + 0.05 need not be the double nearest to 54.55, so the expected value is rounded the
    // same way.
    EXPECT_EQ(loaded.RouteLat[1], RoundToHundredths(route.RouteLat[1]));
    EXPECT_EQ(loaded.RouteLon[1], RoundToHundredths(route.RouteLon[1]));
    // -3312.5 hundredths become -3312, and -33.5 become -34: both the even neighbour.
    EXPECT_EQ(loaded.RouteLat[2], -33.12);
    EXPECT_EQ(loaded.RouteLon[2], -0.34);
    // Points past the count read as 0.
    EXPECT_EQ(loaded.RouteLat[3], 0.0);
    EXPECT_FALSE(table.IsOpen());
}

TEST_F(RouteTable, RoundingToHundredths)
{
    // In hundredths, 12.5 goes down to 12 but 37.5 up to 38. -700.5 becomes -700, while -700.51 is
    // past the half and becomes -701.
    const std::pair<double, double> cases[] = {
        {54.12345, 54.12}, {10.98765, 10.99}, {0.125, 0.12}, {0.375, 0.38},
        {-7.005, -7.0},    {-7.0051, -7.01},  {0.0, 0.0},    {179.999, 180.0},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_DOUBLE_EQ(RoundToHundredths(value), rounded) << value;
}

TEST_F(RouteTable, TheHighestUsedPointGivesThePointCount)
{
    struct Case {
        const char* name;
        int anzahl;
        std::vector<int> unusedPoints;  // 1-based: points set to 0 longitude
        int expected;
    };
    // The highest used point decides, whatever Anzahl says: with 5 in Anzahl but points 6 and 7
    // used, the count is 7. Anzahl stands only when no point is used, as in the third case.
    const Case cases[] = {
        {"gap", 5, {5}, 7},         // point 5 at 0° longitude, 6 and 7 used
        {"short count", 2, {}, 7},  // Anzahl too small
        {"none used", 4, {1, 2, 3, 4, 5, 6, 7}, 4},
        {"last unused", 7, {7}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All seven points are filled at first; the cases then clear some of them.
        CurrentRoute route = MakeRoute(c.name, 7);
        ASSERT_TRUE(Store(route));
        // Edit the record as the record editor may leave it.
        ASSERT_TRUE(FindRouteForStore(table, c.name));
        // Edit changes the record that the search has just made current.
        ASSERT_TRUE(table.Edit());
        ASSERT_TRUE(table.SetInteger("Anzahl", c.anzahl));
        // The latitude stays, so one zero coordinate is enough to make a point unused.
        for (int k : c.unusedPoints)
            ASSERT_TRUE(table.SetFloat(QStringLiteral("Lon_%1").arg(k), 0.0));
        ASSERT_TRUE(table.Post());
        table.Close();
        EXPECT_EQ(Load(c.name).PointCount, c.expected);
    }
}

TEST_F(RouteTable, APointAtZeroLatitudeIsUnusedToo)
{
    CurrentRoute route = MakeRoute("Aequator", 3);
    // The record is stored with a count of 3, but its third point no longer counts on loading.
    route.RouteLat[2] = 0.0;
    ASSERT_TRUE(Store(route));
    EXPECT_EQ(Load("Aequator").PointCount, 2);
}

TEST_F(RouteTable, OverwritingWithFewerPointsLeavesNoOldPointsBehind)
{
    ASSERT_TRUE(Store(MakeRoute("Kurz", 7)));
    // Points 4 to 7 must be cleared by the overwriting. If they stayed, the highest used point
    // would make the count 7 again.
    ASSERT_TRUE(Store(MakeRoute("Kurz", 3)));
    const CurrentRoute loaded = Load("Kurz");
    EXPECT_EQ(loaded.PointCount, 3);
    EXPECT_EQ(loaded.RouteLat[3], 0.0);
    EXPECT_EQ(ListRouteNames(table), QStringList({"Kurz"}));
}

TEST_F(RouteTable, NamesAreCutToFifteenCharactersAndOtherwiseKeptVerbatim)
{
    // Quotes, semicolons and wildcards must be kept as plain text, neither read as SQL nor matched
    // as patterns. The last name would match others if it were taken as a pattern.
    const QStringList names{
        "Helgoland-Cuxhaven-Bremerhaven",  // 30 characters
        "x'); DROP TABLE Wegpkte;--",
        "\"quoted\" name",
        "O'Neill's",
        "Göteborg–Frederikshavn",
        "%_*?",
    };
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(Store(MakeRoute(names[i], 2 + i))) << names[i].toStdString();

    // The second name is cut to "x'); DROP TABLE", which is exactly 15 characters.
    QStringList expected;
    for (const QString& name : names)
        expected << name.left(15);
    EXPECT_EQ(ListRouteNames(table), expected);
    // Each is found by its stored name, none by another's.
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(Load(expected[i]).PointCount, 2 + i) << names[i].toStdString();
}

TEST_F(RouteTable, NamesDifferingOnlyInCaseFindTheOneAddedFirst)
{
    CurrentRoute first = MakeRoute("Sylt", 2);
    CurrentRoute second = MakeRoute("SYLT", 3);
    second.FromName = QStringLiteral("List");
    ASSERT_FALSE(FindRouteForStore(table, "Sylt"));
    ASSERT_TRUE(StoreRoute(table, first, StoreMode::Append));
    // SYLT finds the stored Sylt, yet Append still adds a second record beside it.
    ASSERT_TRUE(FindRouteForStore(table, "SYLT"));  // the user stores it as a new record
    ASSERT_TRUE(StoreRoute(table, second, StoreMode::Append));

    // Even the exact spelling SYLT brings the first record, so the second cannot be reached by
    // name.
    for (const char* spelling : {"sylt", "SYLT", "Sylt"}) {
        SCOPED_TRACE(spelling);
        const CurrentRoute loaded = Load(spelling);
        EXPECT_EQ(loaded.FromName, first.FromName);
        EXPECT_EQ(loaded.PointCount, 2);
    }
    EXPECT_EQ(ListRouteNames(table), QStringList({"Sylt", "SYLT"}));
}

TEST_F(RouteTable, AnUnknownNameLoadsTheFirstRouteAndTakesItsName)
{
    ASSERT_TRUE(Store(MakeRoute("Erste", 2)));
    ASSERT_TRUE(Store(MakeRoute("Zweite", 4)));
    // A miss still counts as loaded. The route takes the stored name here, so the caller can see
    // that another route came back.
    const CurrentRoute loaded = Load("Gibt es nicht");
    EXPECT_EQ(loaded.RouteName, "Erste");
    EXPECT_EQ(loaded.PointCount, 2);
}

TEST_F(RouteTable, LoadingFromAnEmptyTableChangesNothing)
{
    const CurrentRoute before = MakeRoute("Ungespeichert", 4);
    CurrentRoute route = before;
    // With no first route to fall back on, loading fails and leaves all fields alone.
    EXPECT_FALSE(LoadRoute(table, route));
    EXPECT_EQ(route.RouteName, before.RouteName);
    EXPECT_EQ(route.FromName, before.FromName);
    EXPECT_EQ(route.ToName, before.ToName);
    EXPECT_EQ(route.PointCount, before.PointCount);
    EXPECT_EQ(route.RouteLat, before.RouteLat);
    EXPECT_EQ(route.RouteLon, before.RouteLon);
    EXPECT_FALSE(table.IsOpen());
}

TEST_F(RouteTable, TheDefaultNewNameOfAFullLengthNameStaysAnotherName)
{
    ASSERT_TRUE(Store(MakeRoute("Kiel nach Skage", 2)));
    ASSERT_TRUE(FindRouteForStore(table, "Kiel nach Skage"));
    const QString offered = DefaultNewRouteName("Kiel nach Skage");
    // A 1 added to 15 characters would be cut off again and give the old name. The last character
    // is therefore replaced.
    EXPECT_EQ(offered, "Kiel nach Skag1");
    ASSERT_TRUE(StoreRoute(table, MakeRoute(offered, 3), StoreMode::Append));
    EXPECT_EQ(ListRouteNames(table), (QStringList{"Kiel nach Skage", "Kiel nach Skag1"}));
}

TEST_F(RouteTable, AnExistingNameIsOverwrittenOrStoredUnderTheDefaultNewName)
{
    ASSERT_TRUE(Store(MakeRoute("Kiel", 2)));

    // Found: the user keeps the old route and takes the offered name.
    ASSERT_TRUE(FindRouteForStore(table, "KIEL"));
    // Four characters leave room, so the 1 is simply added.
    CurrentRoute copy = MakeRoute(DefaultNewRouteName("Kiel"), 5);
    EXPECT_EQ(copy.RouteName, "Kiel1");
    ASSERT_TRUE(StoreRoute(table, copy, StoreMode::Append));

    // Found again: the user overwrites it.
    ASSERT_TRUE(FindRouteForStore(table, "kiel"));
    CurrentRoute replacement = MakeRoute("Kiel", 3);
    replacement.ToName = QStringLiteral("Oslo");
    // Overwrite goes to the record of the latest search, here Kiel and not the copy stored in
    // between.
    ASSERT_TRUE(StoreRoute(table, replacement, StoreMode::Overwrite));

    // Found, then cancelled: the table is closed and nothing stored.
    ASSERT_TRUE(FindRouteForStore(table, "Kiel1"));
    table.Close();

    EXPECT_EQ(ListRouteNames(table), QStringList({"Kiel", "Kiel1"}));
    EXPECT_EQ(Load("Kiel").ToName, "Oslo");
    // The copy still has its 5 points, so the overwriting touched only Kiel.
    EXPECT_EQ(Load("Kiel1").PointCount, 5);
}

TEST_F(RouteTable, AFailedWriteIsReportedAndTheTableClosed)
{
    ASSERT_TRUE(Store(MakeRoute("Bleibt", 2)));
    // Opened read-only: the write cannot happen.
    table.Close();
    // Set while the table is closed, so that the next opening takes it up.
    table.SetReadOnly(true);
    ASSERT_TRUE(table.Open());
    EXPECT_FALSE(StoreRoute(table, MakeRoute("Neu", 2), StoreMode::Append));
    EXPECT_FALSE(table.IsOpen());
    // Listing opens the table again and needs no write access.
    EXPECT_EQ(ListRouteNames(table), QStringList({"Bleibt"}));
}

TEST_F(RouteTable, DeleteRemovesTheFirstRouteOfThatName)
{
    // Append is used because Store would overwrite "Eins" when it came to "eins".
    for (const char* name : {"Eins", "Zwei", "eins", "Drei"})
        ASSERT_TRUE(Append(MakeRoute(name, 2)));
    EXPECT_TRUE(DeleteRoute(table, "EINS"));
    EXPECT_FALSE(table.IsOpen());
    EXPECT_EQ(ListRouteNames(table), QStringList({"Zwei", "eins", "Drei"}));
    // Unlike loading, deleting does not fall back on the first route: an unknown name removes
    // nothing.
    EXPECT_FALSE(DeleteRoute(table, "Vier"));
    EXPECT_EQ(ListRouteNames(table), QStringList({"Zwei", "eins", "Drei"}));
}

TEST_F(RouteTable, ListingLeavesTheFirstRecordCurrent)
{
    EXPECT_TRUE(ListRouteNames(table).isEmpty());
    ASSERT_TRUE(Store(MakeRoute("A", 2)));
    ASSERT_TRUE(Store(MakeRoute("B", 2)));
    EXPECT_EQ(ListRouteNames(table), QStringList({"A", "B"}));
    EXPECT_TRUE(table.IsOpen());
    // The walk through the table ends back on the first record, not past the last one.
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_FALSE(table.Eof());
}
