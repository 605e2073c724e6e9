#pragma once

#include <QString>

class TTable;

// The record buttons' states, shared by the ship and the route editor.
enum class EditorState {
    BrowseProtected = 0,  // browsing under write protection
    BrowseWritable = 1,   // browsing, records may be added and deleted
    Editing = 2,          // a record is being edited: save or restore it
    NoEditor = 3,         // no editor open, or the timetable is being edited
};

// Which of the record buttons and the write-protection box can be used.
struct EditorButtons {
    bool first = false;
    bool back = false;
    bool next = false;
    bool last = false;
    bool writeProtection = false;
    bool add = false;
    bool save = false;
    bool restore = false;
    bool remove = false;
};

// The record editors' handling of the edited table, apart from any window: the current
// record, the counter shown as "Record: i / count", write protection and the button states.
// The counter is kept by the buttons, as the table itself numbers no records.
class RecordEditor {
public:
    // The table becomes the edited one, at its first record, with write protection applied.
    // False when the table cannot be opened; the editor is then closed.
    bool Open(TTable& table, bool writeProtected);
    // No table is edited any more: every button is off.
    void Close();
    TTable* Table() const { return table_; }

    EditorState State() const { return state_; }
    // While the timetable is edited the record buttons rest (NoEditor); afterwards the state
    // that follows from write protection is back.
    void Suspend();
    void Resume();
    EditorButtons Buttons() const;
    int Position() const { return position_; }
    // "Record: " + i + " / " + record count, after the label's language.
    QString CounterText(const QString& label) const;

    void First();
    void Next();   // on the last record: as Last
    void Prior();  // on the first record: as First
    void Last();

    // Closes and reopens the table with its read-only mode after the box, at the same record.
    bool ApplyWriteProtection(bool protect);
    bool WriteProtected() const { return protected_; }

    // "Neu": an empty record at the end, being edited.
    bool NewRecord();
    // A field was typed into: the current record goes into edit state (the new record stays
    // in its insert state). False under write protection.
    bool BeginEditing();
    // "Rückgängig": the edits are dropped and the record is put into edit state again.
    void Restore();
    // "Speichern", the table's part: the record is written; the counter points at the last
    // record. Write protection is then switched on.
    bool Store();
    // "Löschen" once the user agreed: the record goes, the counter moves back one; write
    // protection is then switched on.
    bool DeleteCurrent();

private:
    void ShowBrowsing();

    TTable* table_ = nullptr;
    EditorState state_ = EditorState::NoEditor;
    bool protected_ = true;
    int position_ = 0;
    // "Erster" and "Letzter" switch off the buttons that lead nowhere from there.
    bool atFirst_ = false;
    bool atLast_ = false;
};

// True when some ship of the table sails the route (names compared without regard to case);
// the ship table's current record stays where it was.
bool RouteSailedByShip(TTable& TblShip, const QString& routeName);

// A ship stored with an empty speed field sails at the standard cruise speed.
void FillEmptySpeed(TTable& TblShip);
