/*
 * Checks how an empty ship table gets its first record and how ships are listed and looked up.
 * EnsureFerry adds a default ship only when there is none, and makes a read-only handle writable
 * to do so. ListFerries and FindFerry walk the same handle, so the record they leave current is
 * checked along with their results.
 */
#include "ferry/ferry_table.h"

#include "ferry/route_schema.h"
#include "route_db_fixture.h"

#include <gtest/gtest.h>

namespace {

class FerryTable : public RouteDbTest {
protected:
    // Fills just the two fields that listing and finding use.
    void AddShip(const QString& name, const QString& routeName)
    {
        ASSERT_TRUE(OpenWritable(ship));
        ASSERT_TRUE(ship.Append());
        ASSERT_TRUE(ship.SetString("Name", name));
        ASSERT_TRUE(ship.SetString("RouteName", routeName));
        ASSERT_TRUE(ship.Post());
    }

    TTable& ship = module.TblShip;
};

}  // namespace

TEST_F(FerryTable, AnEmptyTableGetsOneShipNamedAfterTheLogin)
{
    ASSERT_TRUE(OpenWritable(ship));  // left read-only by the editor: ensuring still writes
    // Closed first, so that the handle is opened again with the read-only flag set.
    ship.Close();
    ship.SetReadOnly(true);
    ASSERT_TRUE(ship.Open());

    EXPECT_TRUE(EnsureFerry(ship, "nordfaehre", "Kiel-Oslo"));
    ASSERT_EQ(ship.RecordCount(), 1);
    EXPECT_FALSE(ship.ReadOnly());

    // Read back from the file, not from the handle's memory.
    TDModulef reader;
    // The first module still has the file open, so the new ship must already be posted to be seen
    // here.
    ASSERT_TRUE(reader.OpenRouteDatabase(dir.path()).Opened);
    const TTable& stored = reader.TblShip;
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_EQ(stored.AsString("Name"), "nordfaehre");
    // The call sign is the first three characters of the login.
    EXPECT_EQ(stored.AsString("Call_sgn"), "nor");
    EXPECT_EQ(stored.AsString("FaxNr"), "12345");
    EXPECT_EQ(stored.AsString("RouteName"), "Kiel-Oslo");
    EXPECT_EQ(stored.AsInteger("Speed"), 15);
    EXPECT_EQ(stored.AsFloat("Waves_h"), 4.0);
    EXPECT_EQ(stored.AsFloat("Waves_dir"), 270.0);
    EXPECT_EQ(stored.AsFloat("Wind_ff"), 7.0);
    EXPECT_EQ(stored.AsFloat("Wind_dir"), 270.0);
    // Slots count from 1 in the field names, unlike the second index of Timetable.
    for (int day = 0; day < 7; ++day) {
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_EQ(stored.AsString(TimetableField(day, slot)), "") << day << "/" << slot;
    }
}

TEST_F(FerryTable, AShipIsAddedOnlyToAnEmptyTable)
{
    AddShip("Color Fantasy", "Kiel-Oslo");
    EXPECT_FALSE(EnsureFerry(ship, "nordfaehre", "Kiel-Oslo"));
    EXPECT_EQ(ship.RecordCount(), 1);

    // A login name longer than the field is cut like any other name.
    ASSERT_TRUE(OpenWritable(ship));
    // Delete removes the current record, so the only ship is made current first.
    ship.First();
    ASSERT_TRUE(ship.Delete());
    EXPECT_TRUE(EnsureFerry(ship, "a-very-long-customer-login", ""));
    // The login has 26 characters and the field 22, which leaves "a-very-long-customer-l". An
    // empty route name does not prevent the adding.
    EXPECT_EQ(ship.AsString("Name"), QString("a-very-long-customer-login").left(22));
    EXPECT_EQ(ship.AsString("Call_sgn"), "a-v");
}

TEST_F(FerryTable, ListAndFindShipsInTableOrder)
{
    AddShip("Stena Germanica", "Kiel-Goeteborg");
    AddShip("Prins Richard", "Puttg-Rodby");
    AddShip("PRINS RICHARD", "Rodby-Puttg");

    const std::vector<FerryEntry> ferries = ListFerries(ship);
    ASSERT_EQ(ferries.size(), 3u);
    EXPECT_EQ(ferries[0].Name, "Stena Germanica");
    EXPECT_EQ(ferries[0].Description, "Stena Germanica in Kiel-Goeteborg");
    EXPECT_EQ(ferries[2].Description, "PRINS RICHARD in Rodby-Puttg");
    // Listing ends with the first record current again.
    EXPECT_EQ(ship.RecNo(), 0);

    CurrentRoute route;
    route.RouteName = "vorher";
    // Records 1 and 2 both match when case is ignored; the earlier one wins and becomes current.
    ASSERT_TRUE(FindFerry(ship, "prins richard", route));
    EXPECT_EQ(route.RouteName, "Puttg-Rodby");
    EXPECT_EQ(ship.RecNo(), 1);

    // A miss changes neither the route nor the current record.
    EXPECT_FALSE(FindFerry(ship, "Berlin", route));
    EXPECT_EQ(route.RouteName, "Puttg-Rodby");
    EXPECT_EQ(ship.RecNo(), 1);
}

TEST_F(FerryTable, AnEmptyTableListsNothing)
{
    EXPECT_TRUE(ListFerries(ship).empty());
    CurrentRoute route;
    route.RouteName = "bleibt";
    EXPECT_FALSE(FindFerry(ship, "", route));
    EXPECT_EQ(route.RouteName, "bleibt");
}
