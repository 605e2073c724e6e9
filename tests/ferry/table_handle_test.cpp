/*
 * Exercises a table handle that walks through the records of a route database table, changes them
 * in an edit buffer and writes them on Post. The tests share one pattern: the fixture opens an
 * empty table, the test adds named records, moves the current record, then starts an Edit, Insert
 * or Append that ends in Post, Cancel, a move or a Close. What the handle shows is checked first,
 * and what was really stored is checked after closing and opening again. Other tests cover
 * bookmarks, field conversion, read-only mode, searching and a second module working on the same
 * files.
 */
#include "ferry/table_handle.h"

#include "ferry/route_schema.h"
#include "route_db_fixture.h"

#include <QSqlQuery>
#include <QStringList>

#include <limits>

#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("RouteName");

// A failed ASSERT_TRUE leaves only this helper, not the calling test, and it compiles only in a
// function returning void. The name is set between Append and Post because a field can't be
// written outside the edit state.
void Add(TTable& table, const QString& name)
{
    ASSERT_TRUE(table.Append());
    ASSERT_TRUE(table.SetString(kName, name));
    ASSERT_TRUE(table.Post());
}

// The names of all records in table order, read through a fresh open of the file.
QStringList NamesInFile(TTable& table)
{
    // Close drops an edit that was not posted, so the list holds only what was written; it may
    // also be called on a table already closed. The caller's position is lost, so tests check the
    // current record before they call this.
    table.Close();
    // EXPECT rather than ASSERT, since this function returns a value.
    EXPECT_TRUE(table.Open());
    QStringList names;
    for (table.First(); !table.Eof(); table.Next())
        names << table.AsString(kName);
    return names;
}

class TableHandle : public RouteDbTest {
protected:
    void SetUp() override
    {
        RouteDbTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so tests can rely
        // on an open table.
        ASSERT_TRUE(table.Open());
    }

    void AddAbc()
    {
        for (const char* name : {"A", "B", "C"})
            Add(table, name);
        // Callers count their moves from A: one Next gives B, two give C.
        table.First();
    }

    // The same object as module.TblStrecke, so position, edit state and open state are shared
    // between the two names.
    TTable& table = module.TblStrecke;
};

}  // namespace

TEST_F(TableHandle, NavigationSetsBeginningAndEndAsRecordsAreVisited)
{
    AddAbc();
    enum Move { First, Next, Prior, Last };
    struct Step {
        Move move;
        const char* current;
        bool bof;
        bool eof;
    };
    // The end flags tell of a move that ran out of records, not of standing on the first or last
    // one. Two Next calls from A reach C with Eof still false; the third stays on C and sets it.
    // Prior then goes to B and clears it. First and Last set their flag at once.
    const Step steps[] = {
        {First, "A", true, false}, {Next, "B", false, false},  {Next, "C", false, false},
        {Next, "C", false, true},  {Prior, "B", false, false}, {Prior, "A", false, false},
        {Prior, "A", true, false}, {Last, "C", false, true},   {First, "A", true, false},
    };
    for (const Step& step : steps) {
        switch (step.move) {
            case First:
                table.First();
                break;
            case Next:
                table.Next();
                break;
            case Prior:
                table.Prior();
                break;
            case Last:
                table.Last();
                break;
        }
        // The move prints as its enum number, so a failure may read "move 1 to C".
        SCOPED_TRACE(testing::Message() << "move " << step.move << " to " << step.current);
        EXPECT_EQ(table.AsString(kName), step.current);
        EXPECT_EQ(table.Bof(), step.bof);
        EXPECT_EQ(table.Eof(), step.eof);
    }
}

TEST_F(TableHandle, AnEmptyTableIsAtBothEndsAndHasNothingToEditOrDelete)
{
    table.Last();
    EXPECT_TRUE(table.Bof());
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), -1);
    EXPECT_EQ(table.AsString(kName), "");
    EXPECT_FALSE(table.Edit());
    EXPECT_FALSE(table.Delete());
    // Even an empty search text finds nothing, as there is no record to compare it with.
    EXPECT_FALSE(table.Locate(kName, ""));
}

TEST_F(TableHandle, InsertPlacesTheNewRecordBeforeTheCurrentOneAndTheFileKeepsThatOrder)
{
    AddAbc();
    // X goes before B, giving A X B C, and is itself current after Post. Y then goes before A, and
    // Z is appended at the end, which makes six records.
    table.Next();  // B
    ASSERT_TRUE(table.Insert());
    ASSERT_TRUE(table.SetString(kName, "X"));
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(table.AsString(kName), "X");
    table.First();
    ASSERT_TRUE(table.Insert());
    ASSERT_TRUE(table.SetString(kName, "Y"));
    ASSERT_TRUE(table.Post());
    table.Last();
    Add(table, "Z");
    EXPECT_EQ(table.RecordCount(), 6);
    // The order must survive reopening, so an inserted record's place has to be stored with it and
    // not just kept in memory.
    EXPECT_EQ(NamesInFile(table), QStringList({"Y", "A", "X", "B", "C", "Z"}));
}

TEST_F(TableHandle, DeleteMakesTheFollowingRecordCurrent)
{
    struct Case {
        int position;
        const char* currentAfter;
        QStringList remaining;
    };
    const Case cases[] = {
        {0, "B", {"B", "C"}},
        {1, "C", {"A", "C"}},
        {2, "B", {"A", "B"}},  // the last one deleted: the new last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        table.Close();
        // Each case starts from an empty table. The rows are removed by SQL while the handle is
        // closed, so the Open that follows reads the table afresh.
        QSqlQuery(module.Database.Connection()).exec("DELETE FROM Wegpkte");
        ASSERT_TRUE(table.Open());
        AddAbc();
        for (int i = 0; i < c.position; ++i)
            table.Next();
        ASSERT_TRUE(table.Delete());
        // Checked before NamesInFile, which reopens the table and so loses the position Delete
        // left.
        EXPECT_EQ(table.AsString(kName), c.currentAfter);
        EXPECT_EQ(NamesInFile(table), c.remaining);
    }
    // The last case left A and B; deleting both shows that an emptied table has no current record,
    // the same -1 as one never filled.
    table.First();
    ASSERT_TRUE(table.Delete());
    ASSERT_TRUE(table.Delete());
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_EQ(table.RecNo(), -1);
}

TEST_F(TableHandle, BookmarksReturnToTheirRecordUntilFreedOrDeleted)
{
    AddAbc();
    table.Next();
    // A bookmark stands for a record, not a position: C moves from position 2 to 3 once N is
    // inserted before A, and atC still leads to it.
    const TTable::Bookmark atB = table.GetBookmark();
    table.Last();
    const TTable::Bookmark atC = table.GetBookmark();
    table.First();
    ASSERT_TRUE(table.GotoBookmark(atB));
    EXPECT_EQ(table.AsString(kName), "B");

    // Closing and reopening forgets the current record but not the bookmark.
    table.Close();
    ASSERT_TRUE(table.Open());
    EXPECT_EQ(table.AsString(kName), "A");
    ASSERT_TRUE(table.GotoBookmark(atB));
    EXPECT_EQ(table.AsString(kName), "B");

    // Records inserted before it do not move a bookmark off its record.
    table.First();
    ASSERT_TRUE(table.Insert());
    ASSERT_TRUE(table.SetString(kName, "N"));
    ASSERT_TRUE(table.Post());
    ASSERT_TRUE(table.GotoBookmark(atC));
    EXPECT_EQ(table.AsString(kName), "C");

    table.FreeBookmark(atB);
    table.First();
    // A refused bookmark leaves the current record alone, so N is still current.
    EXPECT_FALSE(table.GotoBookmark(atB));
    EXPECT_EQ(table.AsString(kName), "N");

    ASSERT_TRUE(table.GotoBookmark(atC));
    ASSERT_TRUE(table.Delete());
    // Deleting the record ends its bookmark too, although atC was never freed.
    EXPECT_FALSE(table.GotoBookmark(atC));
}

TEST_F(TableHandle, CancelDropsEditsAndNewRecords)
{
    AddAbc();
    table.Next();
    ASSERT_TRUE(table.Edit());
    ASSERT_TRUE(table.SetString(kName, "Q"));
    EXPECT_EQ(table.AsString(kName), "Q");  // the edit buffer is what users see meanwhile
    table.Cancel();
    EXPECT_EQ(table.AsString(kName), "B");

    ASSERT_TRUE(table.Append());
    ASSERT_TRUE(table.SetString(kName, "D"));
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 3);
    // Cancelling an appended record goes back to the one that was current before Append, here B.
    EXPECT_EQ(table.AsString(kName), "B");

    ASSERT_TRUE(table.Insert());
    EXPECT_TRUE(table.Delete());  // a record not yet written is just dropped
    EXPECT_EQ(NamesInFile(table), QStringList({"A", "B", "C"}));
}

TEST_F(TableHandle, MovingPostsPendingEditsAndClosingDropsThem)
{
    AddAbc();
    ASSERT_TRUE(table.Edit());
    ASSERT_TRUE(table.SetString(kName, "A2"));
    // Next posts the pending edit before it moves, so A2 reaches the file without a call to Post.
    table.Next();
    EXPECT_EQ(table.CurrentState(), TTable::State::Browse);
    EXPECT_EQ(table.AsString(kName), "B");

    ASSERT_TRUE(table.Edit());
    ASSERT_TRUE(table.SetString(kName, "B2"));
    // Close, unlike a move, throws the pending edit away: B2 is lost and the file keeps B.
    table.Close();
    EXPECT_EQ(NamesInFile(table), QStringList({"A2", "B", "C"}));
}

TEST_F(TableHandle, FieldNamesMatchWithoutCaseAndUnknownNamesAreRefused)
{
    ASSERT_TRUE(table.Append());
    EXPECT_TRUE(table.SetString("routename", "Kiel"));
    EXPECT_TRUE(table.SetFloat("lon_3", 10.5));
    EXPECT_TRUE(table.SetInteger("ANZAHL", 3));
    // A name that is no field must be turned down by each call that takes one, including names
    // that contain quotes and SQL text. The table must still hold its record afterwards, which the
    // last line of the test checks.
    for (const char* unknown :
         {"Bogus", "Lon_13", "RecordOrder", "rowid", "RouteName\" = 'x'; DROP TABLE Wegpkte; --"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(table.HasField(unknown));
        EXPECT_FALSE(table.SetString(unknown, "1"));
        EXPECT_FALSE(table.Locate(unknown, "1"));
    }
    ASSERT_TRUE(table.Post());
    EXPECT_EQ(table.AsString("ROUTENAME"), "Kiel");
    EXPECT_EQ(table.AsFloat("Lon_3"), 10.5);
    EXPECT_EQ(table.AsInteger("anzahl"), 3);
    // Reading an unknown field gives an empty string and no error.
    EXPECT_EQ(table.AsString("Bogus"), "");
    EXPECT_EQ(NamesInFile(table), QStringList({"Kiel"}));
}

TEST_F(TableHandle, StringFieldsAreCutToTheirSize)
{
    // At 36 characters it is longer than any size below, so each field has to cut it. Call_sgn,
    // with size 6, keeps "abcdef". SetString still returns true when it cuts.
    const QString longText = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    struct Case {
        TTable* handle;
        const char* field;
        int size;
    };
    const Case cases[] = {
        {&module.TblStrecke, "RouteName", 15}, {&module.TblStrecke, "From", 15},
        {&module.TblStrecke, "To", 15},        {&module.TblShip, "Name", 22},
        {&module.TblShip, "Call_sgn", 6},      {&module.TblShip, "FaxNr", 15},
        {&module.TblShip, "RouteName", 15},    {&module.TblShip, "Mon1", 5},
        {&module.TblShip, "Son12", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // TblStrecke is already open here, and later cases find TblShip open too, so Open must
        // also succeed on an open table.
        ASSERT_TRUE(c.handle->Open());
        ASSERT_TRUE(c.handle->Append());
        ASSERT_TRUE(c.handle->SetString(c.field, longText));
        ASSERT_TRUE(c.handle->Post());
        c.handle->Close();
        ASSERT_TRUE(c.handle->Open());
        // Opening puts the first record in front, while the one just appended is the last.
        c.handle->Last();
        EXPECT_EQ(c.handle->AsString(c.field), longText.left(c.size));
    }
}

TEST_F(TableHandle, ValuesConvertBetweenTextAndNumbers)
{
    ASSERT_TRUE(table.Append());
    // Integer field: text must read as a whole number; floats round to the nearest.
    EXPECT_TRUE(table.SetString("Anzahl", " 7 "));
    EXPECT_EQ(table.AsInteger("Anzahl"), 7);
    EXPECT_FALSE(table.SetString("Anzahl", "abc"));
    EXPECT_FALSE(table.SetString("Anzahl", "3.5"));
    // Too large for a 32-bit integer. Like the two refusals before it, it leaves the 7 in place.
    EXPECT_FALSE(table.SetString("Anzahl", "99999999999"));
    EXPECT_EQ(table.AsInteger("Anzahl"), 7);
    EXPECT_TRUE(table.SetFloat("Anzahl", 6.6));
    EXPECT_EQ(table.AsString("Anzahl"), "7");
    // An empty text clears the number, and the field then reads back as empty text, not as "0".
    EXPECT_TRUE(table.SetString("Anzahl", ""));
    EXPECT_EQ(table.AsString("Anzahl"), "");
    // Float field: a decimal comma reads as a point; not-a-number is refused.
    EXPECT_TRUE(table.SetString("Lat_1", "54,5"));
    EXPECT_EQ(table.AsFloat("Lat_1"), 54.5);
    EXPECT_FALSE(table.SetFloat("Lat_1", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(table.SetInteger("Lon_1", 3));
    EXPECT_EQ(table.AsFloat("Lon_1"), 3.0);
    EXPECT_TRUE(table.SetFloat("Lat_2", 54.12));
    ASSERT_TRUE(table.Post());
    // The text form must be the short decimal that was entered, without the digits of its binary
    // approximation.
    EXPECT_EQ(table.AsString("Lat_2"), "54.12");
    EXPECT_EQ(table.AsFloat("Lat_1"), 54.5);
    // Writing is refused outside the edit state.
    EXPECT_FALSE(table.SetString(kName, "Nope"));
    EXPECT_EQ(table.AsString(kName), "");
}

TEST_F(TableHandle, ReadOnlySwitchesOnlyWhileClosedAndRefusesEveryWrite)
{
    AddAbc();
    // Refused because the table is open; the mode can change only after Close.
    EXPECT_FALSE(table.SetReadOnly(true));
    table.Close();
    ASSERT_TRUE(table.SetReadOnly(true));
    ASSERT_TRUE(table.Open());
    EXPECT_TRUE(table.ReadOnly());
    EXPECT_FALSE(table.Append());
    EXPECT_FALSE(table.Insert());
    EXPECT_FALSE(table.Edit());
    EXPECT_FALSE(table.Delete());
    EXPECT_EQ(table.RecordCount(), 3);
    // The table is still open read-only at this point, so this call has to bring it back to a
    // writable state by itself.
    EXPECT_TRUE(OpenWritable(table));
    EXPECT_FALSE(table.ReadOnly());
    EXPECT_TRUE(table.Edit());
}

TEST_F(TableHandle, LocateFindsTheFirstMatchWithoutRegardToCase)
{
    // Positions 0 to 4. Two pairs differ only in case, so a search for "NORD" must stop at 0
    // although the exact spelling stands at 4. The letter Å checks that case is also ignored
    // outside ASCII.
    for (const char* name : {"Nord", "Århus", "x';DROP TABLE--", "ÅRHUS", "NORD"})
        Add(table, name);
    table.Last();
    struct Case {
        const char* value;
        int position;
    };
    const Case cases[] = {
        {"nord", 0}, {"NORD", 0}, {"århus", 1}, {"ÅRHUS", 1}, {"X';drop table--", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starting from the last record shows that the search covers the table from its beginning,
        // not from the current record.
        table.Last();
        ASSERT_TRUE(table.Locate(kName, c.value));
        EXPECT_EQ(table.RecNo(), c.position);
    }
    table.Next();  // position 3
    EXPECT_FALSE(table.Locate(kName, "Süd"));
    // A part of a name is no match: the whole value must agree. A failed search leaves the current
    // record where it was.
    EXPECT_FALSE(table.Locate(kName, "Nor"));
    EXPECT_EQ(table.RecNo(), 3);
}

TEST_F(TableHandle, RefreshShowsRecordsWrittenByAnotherProgramAndKeepsTheCurrentOne)
{
    AddAbc();
    table.Next();
    // A second module on the same directory plays the other program.
    TDModulef other;
    ASSERT_TRUE(other.OpenRouteDatabase(dir.path()).Opened);
    ASSERT_TRUE(other.TblStrecke.Open());
    other.TblStrecke.First();
    ASSERT_TRUE(other.TblStrecke.Delete());  // A
    Add(other.TblStrecke, "D");

    // The file now holds B, C and D. B has moved from position 1 to 0 and must stay current, so
    // Refresh has to find the record again and not the position.
    ASSERT_TRUE(table.Refresh());
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.AsString(kName), "B");
    table.Last();
    EXPECT_EQ(table.AsString(kName), "D");

    // A record deleted elsewhere is not written back by an edit.
    other.TblStrecke.Last();
    // Both handles stand on D. The open edit does not keep the other module from deleting it, so
    // Post finds no record to update and returns false.
    ASSERT_TRUE(table.Edit());
    ASSERT_TRUE(other.TblStrecke.Delete());
    ASSERT_TRUE(table.SetString(kName, "D2"));
    EXPECT_FALSE(table.Post());
    table.Cancel();
    EXPECT_EQ(NamesInFile(table), QStringList({"B", "C"}));
}
