/*
 * Writes ship records into a real Ferries table and checks what ReadFerryShip makes of them.
 * Records go in through WriteFerryShip between Append and Post, and some are then altered by plain
 * SQL. The reader hands back the ship with usable values together with a list of problem texts. It
 * works on the handle's current record, so Locate or Last has to place the handle first.
 */
#include "ferry/ferry_ship.h"

#include "ferry/table_handle.h"
#include "route_db_fixture.h"
#include "support/qt_printers.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class FerryShipRecords : public RouteDbTest {
protected:
    // A failed ASSERT returns from this helper only; the calling test runs on.
    void Store(const FerryShip& record)
    {
        ASSERT_TRUE(OpenWritable(ship));
        ASSERT_TRUE(ship.Append());
        ASSERT_TRUE(WriteFerryShip(ship, record));
        ASSERT_TRUE(ship.Post());
    }

    // Changes a stored record as another program might, past the table's own checks.
    void Tamper(const QString& name, const QString& assignments)
    {
        QSqlQuery query(module.Database.Connection());
        ASSERT_TRUE(query.exec(
            QStringLiteral("UPDATE Ferries SET %1 WHERE Name = '%2'").arg(assignments, name)));
        // The SQL went past the handle, which would otherwise still hold the old values.
        ASSERT_TRUE(ship.Refresh());
    }

    // The position does not select the record, the name does. It serves the problem texts of a
    // ship without a name.
    FerryShipReading ReadShip(const QString& name, int position)
    {
        EXPECT_TRUE(ship.Locate("Name", name));
        return ReadFerryShip(ship, position, Language::English);
    }

    static FerryShip Sample(const QString& name)
    {
        FerryShip s;
        s.Name = name;
        s.Call_sgn = "LAJV";
        s.FaxNr = "4723300";
        s.RouteName = "Kiel-Oslo";
        s.Speed = 19;
        s.Waves_h = 4.5;
        s.Waves_dir = 240;
        s.Wind_ff = 8;
        s.Wind_dir = 250;
        // Rows count from Monday = 0. Slots 0 to 5 are departures from one end, the return trips
        // start at 6.
        s.Timetable[4][0] = "14:00";  // Friday from Kiel
        s.Timetable[6][6] = "14:00";  // Sunday from Oslo
        return s;
    }

    TTable& ship = module.TblShip;
};

}  // namespace

TEST_F(FerryShipRecords, AShipReadsBackAsWritten)
{
    Store(Sample("Color Fantasy"));
    // The lower-case spelling still finds the ship, and the stored spelling comes back.
    const FerryShipReading reading = ReadShip("color fantasy", 1);
    EXPECT_TRUE(reading.problems.isEmpty()) << reading.problems.join("\n").toStdString();
    const FerryShip& s = reading.ship;
    EXPECT_EQ(s.Name, "Color Fantasy");
    EXPECT_EQ(s.Call_sgn, "LAJV");
    EXPECT_EQ(s.FaxNr, "4723300");
    EXPECT_EQ(s.RouteName, "Kiel-Oslo");
    EXPECT_EQ(s.Speed, 19);
    EXPECT_EQ(s.Waves_h, 4.5);
    EXPECT_EQ(s.Waves_dir, 240);
    EXPECT_EQ(s.Wind_ff, 8);
    EXPECT_EQ(s.Wind_dir, 250);
    // SlotsOfWeekday counts from Sunday = 1, so Friday 6 is row 4, Sunday 1 is row 6 and Monday 2
    // is row 0.
    EXPECT_EQ(SlotsOfWeekday(s, 6)[0], "14:00");  // Friday
    EXPECT_EQ(SlotsOfWeekday(s, 1)[6], "14:00");  // Sunday, return
    EXPECT_EQ(SlotsOfWeekday(s, 2)[0], "");
}

TEST_F(FerryShipRecords, ARecordSpoiltElsewhereIsNamedAndStillUsable)
{
    Store(Sample("Color Fantasy"));
    Store(Sample("Color Magic"));
    Store(Sample("Nameless"));
    Tamper("Color Magic", "Speed = 'fast', Mon2 = '25:70', Fre1 = NULL");
    Tamper("Nameless", "Name = NULL, Speed = NULL, RouteName = ''");

    const FerryShipReading magic = ReadShip("Color Magic", 2);
    // A word in the number column reads as a speed of 0.
    EXPECT_EQ(
        magic.problems,
        QStringList({"Ship \"Color Magic\": speed \"0\" is no speed, 15 kn assumed",
                     "Ship \"Color Magic\": Monday departure 2 \"25:70\" is no time of day"}));
    EXPECT_EQ(magic.ship.Speed, 15);
    EXPECT_EQ(magic.ship.Timetable[0][1], "25:70");  // shown as written, for mending
    // A NULL departure reads as an empty slot and adds no problem.
    EXPECT_EQ(magic.ship.Timetable[4][0], "");

    // Without a name the ship cannot be located, but it was stored last.
    ship.Last();
    const FerryShipReading nameless = ReadFerryShip(ship, 3, Language::German);
    EXPECT_EQ(
        nameless.problems,
        QStringList({"Schiffsdatensatz 3: kein Name", "Schiffsdatensatz 3: keine Strecke",
                     QString::fromUtf8("Schiffsdatensatz 3: keine Geschwindigkeit angegeben, 15 kn "
                                       "angenommen")}));
    EXPECT_EQ(nameless.ship.Speed, 15);

    // The damage to the other two records leaves this one as it was.
    const FerryShipReading fantasy = ReadShip("Color Fantasy", 1);
    EXPECT_TRUE(fantasy.problems.isEmpty());
    EXPECT_EQ(fantasy.ship.Speed, 19);
}

TEST_F(FerryShipRecords, AShipWithoutWayIsNoShipToSail)
{
    FerryShip stopped = Sample("Stopped");
    // A stored 0 gets the same 15 kn as a missing speed, but a different text.
    stopped.Speed = 0;
    Store(stopped);
    const FerryShipReading reading = ReadShip("Stopped", 1);
    EXPECT_EQ(reading.ship.Speed, 15);
    EXPECT_EQ(reading.problems,
              QStringList({"Ship \"Stopped\": speed \"0\" is no speed, 15 kn assumed"}));
}
