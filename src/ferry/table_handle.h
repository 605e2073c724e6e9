#pragma once

#include "ferry/table_def.h"

#include <QString>
#include <QVariant>

#include <map>
#include <vector>

class TRouteDatabase;

// A handle on one table of the route database, with one current record that all its users
// share. Records are visited in the order in which they were added; "insert" places a new
// record before the current one and that place is kept in the file too.
//
// Editing: Append, Insert and Edit put the handle into an edit state in which field writes
// go to a buffer; Post writes the buffer to the file, Cancel drops it. Moving to another
// record posts pending edits first (as bound editor fields expect); when that post fails the
// handle stays where it is, still editing. Closing drops pending edits.
//
// Field names are those of the table's definition, matched without regard to case; any other
// name is refused. Values are always bound as parameters.
class TTable {
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Bookmark = int;  // 0 is no bookmark

    TTable(TRouteDatabase& database, const TableDef& definition);

    const TableDef& Definition() const { return def_; }

    // Reads the table; false when the database or the table cannot be read. Opening an open
    // handle does nothing. The first record becomes current.
    bool Open();
    void Close();
    bool IsOpen() const { return state_ != State::Inactive; }
    State CurrentState() const { return state_; }

    // Read-only mode can be switched only while the handle is closed.
    bool SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }

    int RecordCount() const { return static_cast<int>(rows_.size()); }
    // Position of the current record from 0; -1 when there is none.
    int RecNo() const { return IsOpen() && !rows_.empty() ? current_ : -1; }

    void First();
    void Next();   // on the last record: stays there and sets at-end
    void Prior();  // on the first record: stays there and sets at-beginning
    void Last();
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }

    // Makes the first record (in table order) whose field equals value, without regard to
    // case, the current one. Nothing found: the current record stays and false is returned.
    bool Locate(const QString& field, const QString& value);

    bool Append();  // an empty record at the end
    bool Insert();  // an empty record before the current one
    bool Edit();    // the current record
    bool Post();
    void Cancel();
    // Removes the current record; the following one (or the new last one) becomes current.
    bool Delete();
    // Reads the table again, keeping the current record when it is still there.
    bool Refresh();

    // A position that survives moving, closing and reopening, until the record is deleted.
    Bookmark GetBookmark();
    bool GotoBookmark(Bookmark bookmark);
    void FreeBookmark(Bookmark bookmark);

    bool HasField(const QString& field) const { return def_.FieldIndex(field) >= 0; }
    // Reads a field of the current record (of the edit buffer while editing). An empty or
    // unknown field, or no current record, reads as "" or 0.
    QString AsString(const QString& field) const;
    int AsInteger(const QString& field) const;
    double AsFloat(const QString& field) const;
    // Writes a field of the record being edited. A string is cut to the field's size; text
    // for a number field must read as that number (empty text empties it). False for an
    // unknown field, a value that does not fit the field, or outside the edit state.
    bool SetString(const QString& field, const QString& value);
    bool SetInteger(const QString& field, int value);
    bool SetFloat(const QString& field, double value);

private:
    struct Row {
        qint64 RowId = 0;
        qint64 Order = 0;
        std::vector<QVariant> Values;
    };

    bool Load();
    bool LeaveEditState();
    void MoveTo(int index);
    const std::vector<QVariant>* CurrentValues() const;
    QVariant ValueOf(const QString& field) const;
    bool SetValue(const QString& field, const QVariant& value);
    bool WriteInsert();
    bool WriteUpdate();

    TRouteDatabase& db_;
    TableDef def_;
    State state_ = State::Inactive;
    bool readOnly_ = false;
    std::vector<Row> rows_;
    int current_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<QVariant> buffer_;  // the record being edited
    bool appending_ = false;        // the insert goes to the end rather than before current_
    std::map<Bookmark, qint64> bookmarks_;  // bookmark → row id
    Bookmark nextBookmark_ = 1;
};

// Switches the handle to writing: close, read-only off, open. The current record is the first.
bool OpenWritable(TTable& table);
