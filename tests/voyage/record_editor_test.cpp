/*
 * Drives a RecordEditor over a ship table of three records and checks the state, the buttons and
 * the counter after each step. The editor and the tests share one table: the tests write fields
 * into it directly, while the editor decides when editing starts, is stored or is dropped. Changes
 * follow a fixed order: lift the write protection, begin editing or add a record, set the fields,
 * then store or restore. The last test needs no database and checks how typed text is accepted,
 * normalised or refused for its kind of field.
 */
#include "voyage/record_editor.h"

#include "ferry/route_db_fixture.h"
#include "voyage/record_editor_fields.h"

#include <gtest/gtest.h>

namespace {

// Fills the table before each test, so a test may delete or rename records without touching the
// next one. The table module and the database folder are inherited from RouteDbTest.
class RecordEditorTest : public RouteDbTest {
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already work on the inherited table.
        RouteDbTest::SetUp();
        ASSERT_TRUE(OpenWritable(ship));
        // The order of the names fixes the record numbers the tests count on: Nordlicht is 1,
        // Skagen 2 and Fehmarn 3.
        for (const char* name : {"Nordlicht", "Skagen", "Fehmarn"}) {
            ASSERT_TRUE(ship.Append());
            ASSERT_TRUE(ship.SetString("Name", name));
            ASSERT_TRUE(ship.SetString("RouteName", "Kiel-Oslo"));
            ASSERT_TRUE(ship.Post());
        }
        // The editor is opened after the last Post, so its counter starts with three records. It
        // has to move to record 1 itself, as the appending ended with Fehmarn.
        ASSERT_TRUE(editor.Open(ship, true));
    }

    QString Counter() const { return editor.CounterText("Record: "); }

    // A reference, not a copy: what the editor does to the table is seen here at once, and fields
    // set here belong to the editor's record.
    TTable& ship = module.TblShip;
    RecordEditor editor;
};

// Compares flag by flag. A button added to EditorButtons must be added here too, or a difference
// in it goes unnoticed.
bool SameButtons(const EditorButtons& a, const EditorButtons& b)
{
    return a.first == b.first && a.back == b.back && a.next == b.next && a.last == b.last &&
           a.writeProtection == b.writeProtection && a.add == b.add && a.save == b.save &&
           a.restore == b.restore && a.remove == b.remove;
}

}  // namespace

TEST_F(RecordEditorTest, OpensAtTheFirstRecordUnderWriteProtection)
{
    EXPECT_EQ(ship.AsString("Name"), "Nordlicht");
    EXPECT_TRUE(ship.ReadOnly());
    EXPECT_EQ(editor.State(), EditorState::BrowseProtected);
    EXPECT_EQ(Counter(), "Record: 1 / 3");
    EXPECT_FALSE(editor.BeginEditing());  // typing under protection edits nothing
    EXPECT_FALSE(editor.NewRecord());
}

TEST_F(RecordEditorTest, EachStateEnablesItsButtons)
{
    // first, back, next, last, protection, new, save, restore, delete
    const struct {
        EditorState state;
        EditorButtons buttons;
    } cases[] = {
        {EditorState::BrowseProtected, {true, true, true, true, true, false, false, false, false}},
        {EditorState::BrowseWritable, {true, true, true, true, true, true, false, false, true}},
        {EditorState::Editing, {true, true, true, true, true, false, true, true, false}},
        {EditorState::NoEditor, {}},
    };
    // The browse buttons are expected on although the editor stands on record 1. They go off once
    // a move has reached an end, as the browsing test shows.
    ASSERT_EQ(editor.State(), EditorState::BrowseProtected);
    EXPECT_TRUE(SameButtons(editor.Buttons(), cases[0].buttons));
    ASSERT_TRUE(editor.ApplyWriteProtection(false));
    ASSERT_EQ(editor.State(), EditorState::BrowseWritable);
    EXPECT_TRUE(SameButtons(editor.Buttons(), cases[1].buttons));
    ASSERT_TRUE(editor.BeginEditing());
    ASSERT_EQ(editor.State(), EditorState::Editing);
    EXPECT_TRUE(SameButtons(editor.Buttons(), cases[2].buttons));
    editor.Suspend();
    ASSERT_EQ(editor.State(), EditorState::NoEditor);
    EXPECT_TRUE(SameButtons(editor.Buttons(), cases[3].buttons));
    // Resume comes back to browsing, not to the Editing state that Suspend interrupted, and the
    // protection stays lifted.
    editor.Resume();
    EXPECT_EQ(editor.State(), EditorState::BrowseWritable);
}

TEST_F(RecordEditorTest, BrowsingKeepsTheCounterAndStopsAtTheEnds)
{
    editor.Next();
    EXPECT_EQ(ship.AsString("Name"), "Skagen");
    EXPECT_EQ(Counter(), "Record: 2 / 3");
    editor.Last();
    EXPECT_EQ(ship.AsString("Name"), "Fehmarn");
    EXPECT_EQ(Counter(), "Record: 3 / 3");
    EXPECT_FALSE(editor.Buttons().next);
    EXPECT_FALSE(editor.Buttons().last);
    EXPECT_TRUE(editor.Buttons().back);
    editor.Next();  // at the end "next" acts as "last"
    EXPECT_EQ(Counter(), "Record: 3 / 3");
    // Three steps back from record 3 go to 2, to 1 and then stay at 1, so the last call tests the
    // stop at the beginning.
    editor.Prior();
    editor.Prior();
    editor.Prior();  // at the beginning "back" acts as "first"
    EXPECT_EQ(ship.AsString("Name"), "Nordlicht");
    EXPECT_EQ(Counter(), "Record: 1 / 3");
    EXPECT_FALSE(editor.Buttons().first);
    EXPECT_FALSE(editor.Buttons().back);
    EXPECT_TRUE(editor.Buttons().next);
}

TEST_F(RecordEditorTest, WriteProtectionKeepsTheRecord)
{
    editor.Next();
    ASSERT_TRUE(editor.ApplyWriteProtection(false));
    EXPECT_FALSE(ship.ReadOnly());
    EXPECT_EQ(ship.AsString("Name"), "Skagen");
    ASSERT_TRUE(editor.ApplyWriteProtection(true));
    EXPECT_TRUE(ship.ReadOnly());
    EXPECT_EQ(ship.AsString("Name"), "Skagen");
}

TEST_F(RecordEditorTest, ANewRecordIsStoredLastAndProtectionComesBack)
{
    ASSERT_TRUE(editor.ApplyWriteProtection(false));
    // NewRecord enters Editing by itself; no BeginEditing is needed before the fields are set.
    ASSERT_TRUE(editor.NewRecord());
    EXPECT_EQ(editor.State(), EditorState::Editing);
    ASSERT_TRUE(ship.SetString("Name", "Gotland"));
    // Must run before Store, while the record can still be changed. The speed was left empty here,
    // so it becomes the 15 read back below.
    FillEmptySpeed(ship);
    ASSERT_TRUE(editor.Store());
    EXPECT_EQ(Counter(), "Record: 4 / 4");
    // Store puts the protection back, although it was lifted before the record was added. Restore,
    // in a later test, leaves it lifted.
    EXPECT_EQ(editor.State(), EditorState::BrowseProtected);
    EXPECT_TRUE(ship.ReadOnly());

    // A second module reads the same folder, so the check covers what reached the database and not
    // just what the editor's table holds.
    TDModulef reader;
    ASSERT_TRUE(reader.OpenRouteDatabase(dir.path()).Opened);
    reader.TblShip.Last();
    EXPECT_EQ(reader.TblShip.AsString("Name"), "Gotland");
    EXPECT_EQ(reader.TblShip.AsInteger("Speed"), 15);
}

TEST_F(RecordEditorTest, AGivenSpeedIsKept)
{
    ASSERT_TRUE(editor.ApplyWriteProtection(false));
    ASSERT_TRUE(editor.BeginEditing());
    ASSERT_TRUE(ship.SetString("Speed", "21"));
    // The counterpart to the filled speed: 21 is already there and must survive the call.
    FillEmptySpeed(ship);
    ASSERT_TRUE(editor.Store());
    // Returns to the edited record, which is the first, so the check does not depend on where
    // Store leaves the table.
    ship.First();
    EXPECT_EQ(ship.AsInteger("Speed"), 21);
}

TEST_F(RecordEditorTest, RestoreDropsTheEdits)
{
    ASSERT_TRUE(editor.ApplyWriteProtection(false));
    ASSERT_TRUE(editor.BeginEditing());
    ASSERT_TRUE(ship.SetString("Name", "Verschrieben"));
    editor.Restore();
    EXPECT_EQ(ship.AsString("Name"), "Nordlicht");
    EXPECT_EQ(editor.State(), EditorState::BrowseWritable);
}

TEST_F(RecordEditorTest, DeletingMovesTheCounterBackAndProtects)
{
    editor.Next();
    editor.Next();
    ASSERT_TRUE(editor.ApplyWriteProtection(false));
    // Record 3 of 3 is deleted, so the editor falls back to the new last one and the counter reads
    // 2 / 2.
    ASSERT_TRUE(editor.DeleteCurrent());
    EXPECT_EQ(Counter(), "Record: 2 / 2");
    EXPECT_EQ(editor.State(), EditorState::BrowseProtected);
    ship.First();
    EXPECT_EQ(ship.AsString("Name"), "Nordlicht");
    ship.Next();
    EXPECT_EQ(ship.AsString("Name"), "Skagen");
    EXPECT_EQ(ship.RecordCount(), 2);
}

TEST_F(RecordEditorTest, FindsTheShipsOfARouteWithoutMovingTheShipTable)
{
    editor.Last();
    // The stored name is "Kiel-Oslo", so the lower-case spelling shows that case does not matter.
    // The table must still stand on Fehmarn after both searches.
    EXPECT_TRUE(RouteSailedByShip(ship, "kiel-oslo"));
    EXPECT_FALSE(RouteSailedByShip(ship, "Rostock-Gedser"));
    EXPECT_EQ(ship.AsString("Name"), "Fehmarn");
}

TEST(RecordEditorFields, TypedTextIsCheckedForItsField)
{
    // The rows probe the limits: -90 is still a latitude, 180.01 is no longer a longitude, 24:00
    // is no time. Accepted text may be rewritten, as "4,5" to "4.5" and "6:30" to "06:30". Empty
    // or blank input is accepted as an empty value, not refused.
    const struct {
        FieldKind kind;
        const char* typed;
        const char* stored;  // nullptr: refused
        const char* refusal;
    } cases[] = {
        {FieldKind::Text, "Color Line", "Color Line", ""},
        {FieldKind::Integer, "18", "18", ""},
        {FieldKind::Integer, "fast", nullptr, "BadNumber"},
        {FieldKind::Integer, "", "", ""},
        {FieldKind::Float, "4,5", "4.5", ""},
        {FieldKind::Float, "4.5 m", nullptr, "BadNumber"},
        {FieldKind::Latitude, "54.32", "54.32", ""},
        {FieldKind::Latitude, "-90", "-90", ""},
        {FieldKind::Latitude, "100", nullptr, "BadLatitude"},
        {FieldKind::Latitude, "north", nullptr, "BadLatitude"},
        {FieldKind::Longitude, "-179.5", "-179.5", ""},
        {FieldKind::Longitude, "180.01", nullptr, "BadLongitude"},
        {FieldKind::TimeOfDay, "06:30", "06:30", ""},
        {FieldKind::TimeOfDay, "6:30", "06:30", ""},
        {FieldKind::TimeOfDay, "24:00", nullptr, "BadTime"},
        {FieldKind::TimeOfDay, "06:75", nullptr, "BadTime"},
        {FieldKind::TimeOfDay, "0630", nullptr, "BadTime"},
        {FieldKind::TimeOfDay, "  ", "", ""},
    };
    for (const auto& c : cases) {
        const FieldCheck check = CheckFieldText(c.kind, QString::fromUtf8(c.typed));
        if (c.stored) {
            // Ends the test when the value is missing, as the next line dereferences it.
            ASSERT_TRUE(check.value.has_value()) << c.typed;
            EXPECT_EQ(*check.value, QString::fromUtf8(c.stored)) << c.typed;
        } else {
            EXPECT_FALSE(check.value.has_value()) << c.typed;
            EXPECT_EQ(check.refusalKey, QString::fromLatin1(c.refusal)) << c.typed;
        }
    }
}
