/*
 * Gives record-by-record access to one SQLite table by holding all its rows in memory. Open checks
 * the columns and Load fills rows_; moving, searching and reading then work on rows_ and current_,
 * and SQL runs again for posts, deletes and reloads. Field writes need an edit state and go to
 * buffer_, which Post hands to WriteInsert or WriteUpdate. Rows are found again by row id, since
 * positions shift when records come and go. Moves, Locate, Refresh and the start of an insert post
 * pending edits first, so they can write to the file.
 */
#include "ferry/table_handle.h"

#include "ferry/route_database.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsEditing(TTable::State state)
{
    return state == TTable::State::Edit || state == TTable::State::Insert;
}

// Numbers are entered with a decimal point or, as German users write them, a comma.
bool ParseFloat(const QString& text, double* value)
{
    QString t = text.trimmed();
    // "1,5" reads as 1.5, but "1.234,5" turns into "1.234.5" and is refused, so thousands
    // separators are not accepted.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// Callers test the rounded number here before casting, because casting a double outside the range
// of int is undefined in C++.
bool FitsInteger(double value)
{
    return std::isfinite(value) && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

}  // namespace

TTable::TTable(TRouteDatabase& database, const TableDef& definition)
    : db_(database), def_(definition)
{
}

bool TTable::Open()
{
    // An open handle keeps its rows, position and pending edits; Refresh is the way to read the
    // table again.
    if (IsOpen())
        return true;
    if (!db_.IsOpen())
        return false;
    // A table that lacks a field of the definition is not the program's table.
    QSqlQuery info(db_.Connection());
    // For a table that does not exist SQLite reports no error here but gives no rows, so that case
    // is caught below by the missing order column. Column 1 of the result is the column name.
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(def_.Name))))
        return false;
    QStringList columns;
    while (info.next())
        columns << info.value(1).toString().toLower();
    if (!columns.contains(kRecordOrderColumn.toLower()))
        return false;
    for (const FieldDef& field : def_.Fields) {
        if (!columns.contains(field.Name.toLower()))
            return false;
    }
    // The state changes only after a successful load, so a failed Open leaves the handle inactive.
    if (!Load())
        return false;
    state_ = State::Browse;
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
    return true;
}

// Builds the new rows aside and swaps them in at the end, so a query that fails to start leaves
// rows_ as it was. It does not touch current_, bof_ or eof_: the caller must set a valid position
// afterwards, because the number of rows may have changed.
bool TTable::Load()
{
    QStringList columns;
    for (const FieldDef& field : def_.Fields)
        columns << QuoteIdentifier(field.Name);
    QSqlQuery query(db_.Connection());
    query.setForwardOnly(true);
    const QString order = QuoteIdentifier(kRecordOrderColumn);
    // The row id breaks ties between equal order values, which keeps the sequence stable. The
    // three-argument arg replaces all markers in one pass, so a percent sign inside a name is not
    // taken for a marker.
    if (!query.exec(
            QStringLiteral("SELECT rowid, %1, %2 FROM %3 ORDER BY %1, rowid")
                .arg(order, columns.join(QStringLiteral(", ")), QuoteIdentifier(def_.Name))))
        return false;
    std::vector<Row> rows;
    while (query.next()) {
        Row row;
        row.RowId = query.value(0).toLongLong();
        row.Order = query.value(1).toLongLong();
        row.Values.reserve(def_.Fields.size());
        for (size_t i = 0; i < def_.Fields.size(); ++i) {
            // Result columns 0 and 1 are the row id and the order value, so field i is in column i
            // + 2.
            const QVariant v = query.value(static_cast<int>(i) + 2);
            if (v.isNull()) {
                row.Values.emplace_back();
                continue;
            }
            // SQLite can hold any kind of value in a column, so each one is brought to the kind
            // the definition gives; the text "abc" in an Integer field becomes 0.
            switch (def_.Fields[i].Type) {
                case FieldType::String:
                    row.Values.emplace_back(v.toString());
                    break;
                case FieldType::Integer:
                    row.Values.emplace_back(v.toLongLong());
                    break;
                case FieldType::Float:
                    row.Values.emplace_back(v.toDouble());
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    rows_ = std::move(rows);
    return true;
}

void TTable::Close()
{
    // The read-only setting and the bookmarks are kept: bookmarks hold row ids, which still fit
    // after the table is opened again.
    buffer_.clear();
    rows_.clear();
    state_ = State::Inactive;
    current_ = 0;
    bof_ = eof_ = true;
}

bool TTable::SetReadOnly(bool readOnly)
{
    if (IsOpen())
        return false;
    readOnly_ = readOnly;
    return true;
}

bool TTable::LeaveEditState()
{
    // True means that nothing is pending any more. Callers give up on false, which leaves the
    // handle in its edit state with the buffer intact.
    return IsEditing(state_) ? Post() : true;
}

void TTable::MoveTo(int index)
{
    // This does not post, so callers must have left the edit state already. An index past the end
    // goes to the last record.
    current_ = rows_.empty() ? 0 : std::clamp(index, 0, RecordCount() - 1);
    bof_ = eof_ = rows_.empty();
}

void TTable::First()
{
    if (!IsOpen() || !LeaveEditState())
        return;
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void TTable::Last()
{
    if (!IsOpen() || !LeaveEditState())
        return;
    current_ = rows_.empty() ? 0 : RecordCount() - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

void TTable::Next()
{
    // A pending insert is posted first and becomes the current record, so the step counts from the
    // new record.
    if (!IsOpen() || !LeaveEditState())
        return;
    // With three records and current_ at 2 the position stays and only eof_ is set, so a loop that
    // runs until Eof visits the last record once before it stops.
    if (current_ + 1 >= RecordCount()) {
        eof_ = true;
        return;
    }
    ++current_;
    bof_ = eof_ = false;
}

void TTable::Prior()
{
    if (!IsOpen() || !LeaveEditState())
        return;
    if (current_ <= 0 || rows_.empty()) {
        bof_ = true;
        return;
    }
    --current_;
    bof_ = eof_ = false;
}

bool TTable::Locate(const QString& field, const QString& value)
{
    const int index = def_.FieldIndex(field);
    // Pending edits are posted before the search, so the values just entered take part in it.
    if (!IsOpen() || index < 0 || !LeaveEditState())
        return false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QVariant& v = rows_[i].Values[index];
        // A null field compares as empty text, so searching for an empty value finds the first
        // record where the field is empty. Floats are written as AsString writes them: 0.5 is
        // found by "0.5" but not by "0.50".
        QString text;
        if (!v.isNull() && v.isValid())
            text = def_.Fields[index].Type == FieldType::Float
                       ? QString::number(v.toDouble(), 'g', 15)
                       : v.toString();
        if (text.compare(value, Qt::CaseInsensitive) == 0) {
            MoveTo(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool TTable::Append()
{
    if (!IsOpen() || readOnly_ || !LeaveEditState())
        return false;
    // Fields that are not set before Post stay null and are stored as NULL. current_ does not move
    // until then, so Cancel returns to the record that was current.
    buffer_.assign(def_.Fields.size(), QVariant());
    appending_ = true;
    state_ = State::Insert;
    return true;
}

bool TTable::Insert()
{
    if (!IsOpen() || readOnly_ || !LeaveEditState())
        return false;
    buffer_.assign(def_.Fields.size(), QVariant());
    // An empty table has no record to insert before, so the new one is appended.
    appending_ = rows_.empty();
    state_ = State::Insert;
    return true;
}

bool TTable::Edit()
{
    if (!IsOpen() || readOnly_)
        return false;
    // A second Edit keeps the buffer, so changes already made are not lost; during an insert it
    // simply continues that insert.
    if (IsEditing(state_))
        return true;
    if (rows_.empty())
        return false;
    // The edit works on a copy, and the loaded row stays unchanged until the file has accepted the
    // update.
    buffer_ = rows_[current_].Values;
    state_ = State::Edit;
    return true;
}

bool TTable::Post()
{
    if (!IsOpen())
        return false;
    // Having nothing to post counts as success.
    if (!IsEditing(state_))
        return true;
    return state_ == State::Insert ? WriteInsert() : WriteUpdate();
}

bool TTable::WriteInsert()
{
    QSqlDatabase connection = db_.Connection();
    const QString table = QuoteIdentifier(def_.Name);
    const QString orderColumn = QuoteIdentifier(kRecordOrderColumn);
    // Moving the order values and inserting the record belong together; the transaction keeps a
    // failed insert from leaving a gap behind.
    if (!connection.transaction())
        return false;
    QSqlQuery query(connection);
    qint64 order = 0;
    bool ok = true;
    // Appending takes the highest order value plus one, or 1 in an empty table. Inserting before
    // the record with order 2 among 1, 2, 3 turns these into 1, 3, 4 and gives the new record 2.
    if (appending_ || rows_.empty()) {
        ok = query.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                            .arg(orderColumn, table)) &&
             query.next();
        if (ok)
            order = query.value(0).toLongLong();
    } else {
        // Make room before the current record: it and all after it move one place on.
        order = rows_[current_].Order;
        ok = query.prepare(
            QStringLiteral("UPDATE %2 SET %1 = %1 + 1 WHERE %1 >= ?").arg(orderColumn, table));
        query.addBindValue(order);
        ok = ok && query.exec();
    }
    QStringList columns{orderColumn};
    QStringList marks{QStringLiteral("?")};
    for (const FieldDef& field : def_.Fields) {
        columns << QuoteIdentifier(field.Name);
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(connection);
    ok = ok && insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, columns.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", "))));
    if (ok) {
        // Values are bound by position: the order value first, then the buffer in the sequence of
        // def_.Fields, as the column list was built.
        insert.addBindValue(order);
        for (const QVariant& value : buffer_)
            insert.addBindValue(value);
        ok = insert.exec();
    }
    // On failure the state and the buffer stay as they are, so the same record can be posted again
    // or cancelled.
    if (!ok || !connection.commit()) {
        connection.rollback();
        return false;
    }
    const qint64 rowId = insert.lastInsertId().toLongLong();
    state_ = State::Browse;
    buffer_.clear();
    // The reload picks up the shifted order values. The new record is then looked up by its row
    // id, because its position is not known beforehand.
    Load();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].RowId == rowId)
            current_ = static_cast<int>(i);
    }
    bof_ = eof_ = false;
    return true;
}

bool TTable::WriteUpdate()
{
    // All fields are written, changed or not.
    QStringList assignments;
    for (const FieldDef& field : def_.Fields)
        assignments << QuoteIdentifier(field.Name) + QStringLiteral(" = ?");
    QSqlQuery query(db_.Connection());
    if (!query.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(QuoteIdentifier(def_.Name), assignments.join(QStringLiteral(", ")))))
        return false;
    for (const QVariant& value : buffer_)
        query.addBindValue(value);
    // The row id is bound last because its marker stands in the WHERE clause. SQLite counts a
    // matched row even when its values stay the same, so posting an unchanged record also reports
    // one row.
    const qint64 rowId = rows_[current_].RowId;
    query.addBindValue(rowId);
    // A record that another program deleted meanwhile is not written back.
    if (!query.exec() || query.numRowsAffected() != 1)
        return false;
    // The order value is not touched, so the loaded row can be updated in place without a reload.
    rows_[current_].Values = buffer_;
    buffer_.clear();
    state_ = State::Browse;
    return true;
}

void TTable::Cancel()
{
    if (!IsEditing(state_))
        return;
    buffer_.clear();
    state_ = State::Browse;
}

bool TTable::Delete()
{
    if (!IsOpen() || readOnly_)
        return false;
    if (state_ == State::Insert) {  // the new record was never written: dropping it deletes it
        Cancel();
        return true;
    }
    // Pending edits are dropped rather than posted, since their record is about to go.
    Cancel();
    if (rows_.empty())
        return false;
    QSqlQuery query(db_.Connection());
    if (!query.prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteIdentifier(def_.Name))))
        return false;
    query.addBindValue(rows_[current_].RowId);
    if (!query.exec())
        return false;
    // The same index now points at the following record. Deleting index 4 of five records leaves
    // four, and MoveTo goes to index 3.
    const int index = current_;
    Load();
    MoveTo(index);
    return true;
}

bool TTable::Refresh()
{
    if (!IsOpen() || !LeaveEditState())
        return false;
    // The row id is read after the posting above, because posting an insert changes the current
    // record.
    const qint64 rowId = rows_.empty() ? 0 : rows_[current_].RowId;
    const int index = current_;
    if (!Load())
        return false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].RowId == rowId) {
            current_ = static_cast<int>(i);
            return true;
        }
    }
    MoveTo(index);
    return true;
}

TTable::Bookmark TTable::GetBookmark()
{
    if (RecNo() < 0)
        return 0;
    // Each call gives a new number, even for the same record, and its entry stays until
    // FreeBookmark. During an insert it marks the record that was current before, not the new one.
    const Bookmark bookmark = nextBookmark_++;
    bookmarks_[bookmark] = rows_[current_].RowId;
    return bookmark;
}

bool TTable::GotoBookmark(Bookmark bookmark)
{
    const auto it = bookmarks_.find(bookmark);
    if (it == bookmarks_.end() || !IsOpen() || !LeaveEditState())
        return false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].RowId == it->second) {
            current_ = static_cast<int>(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

void TTable::FreeBookmark(Bookmark bookmark)
{
    bookmarks_.erase(bookmark);
}

// The pointer leads into buffer_ or rows_, so it must not be kept across a post, a move or a
// reload.
const std::vector<QVariant>* TTable::CurrentValues() const
{
    if (IsEditing(state_))
        return &buffer_;
    if (state_ == State::Browse && !rows_.empty())
        return &rows_[current_].Values;
    return nullptr;
}

QVariant TTable::ValueOf(const QString& field) const
{
    // An invalid value stands for an unknown field, a null field and a missing record alike; the
    // typed readers turn it into "" or 0. A valid value therefore proves that the field exists,
    // and they can use its index unchecked.
    const int index = def_.FieldIndex(field);
    const std::vector<QVariant>* values = CurrentValues();
    if (index < 0 || values == nullptr)
        return {};
    return (*values)[index];
}

QString TTable::AsString(const QString& field) const
{
    const QVariant v = ValueOf(field);
    if (!v.isValid() || v.isNull())
        return {};
    if (def_.Fields[def_.FieldIndex(field)].Type == FieldType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

int TTable::AsInteger(const QString& field) const
{
    const QVariant v = ValueOf(field);
    if (!v.isValid() || v.isNull())
        return 0;
    switch (def_.Fields[def_.FieldIndex(field)].Type) {
        case FieldType::String:
            return v.toString().trimmed().toInt();
        case FieldType::Integer:
            return static_cast<int>(v.toLongLong());
        case FieldType::Float: {
            // Halves go to the even neighbour in the default rounding mode, so 2.5 reads as 2 and
            // 3.5 as 4; a number outside the range of int reads as 0.
            const double d = std::nearbyint(v.toDouble());
            return FitsInteger(d) ? static_cast<int>(d) : 0;
        }
    }
    return 0;
}

double TTable::AsFloat(const QString& field) const
{
    const QVariant v = ValueOf(field);
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (def_.Fields[def_.FieldIndex(field)].Type == FieldType::String) {
        double d = 0.0;
        return ParseFloat(v.toString(), &d) ? d : 0.0;
    }
    return v.toDouble();
}

bool TTable::SetValue(const QString& field, const QVariant& value)
{
    const int index = def_.FieldIndex(field);
    // The setters all write through here, so this test is what keeps writes out of the buffer
    // outside an edit state.
    if (index < 0 || !IsEditing(state_))
        return false;
    buffer_[index] = value;
    return true;
}

bool TTable::SetString(const QString& field, const QString& value)
{
    const int index = def_.FieldIndex(field);
    if (index < 0)
        return false;
    const FieldDef& def = def_.Fields[index];
    if (def.Type == FieldType::String)
        return SetValue(field, value.left(def.Size));
    if (value.trimmed().isEmpty())
        return SetValue(field, QVariant());
    double number = 0.0;
    if (!ParseFloat(value, &number))
        return false;
    if (def.Type == FieldType::Float)
        return SetValue(field, number);
    // The whole text must be an integer: "1,5" passes the number test above but is refused here,
    // whereas SetFloat rounds.
    bool ok = false;
    const int whole = value.trimmed().toInt(&ok);
    return ok && SetValue(field, qint64(whole));
}

bool TTable::SetInteger(const QString& field, int value)
{
    const int index = def_.FieldIndex(field);
    if (index < 0)
        return false;
    const FieldDef& def = def_.Fields[index];
    switch (def.Type) {
        case FieldType::String:
            return SetValue(field, QString::number(value).left(def.Size));
        case FieldType::Integer:
            // Whole numbers are held as qint64, the type Load produces.
            return SetValue(field, qint64(value));
        case FieldType::Float:
            return SetValue(field, double(value));
    }
    return false;
}

bool TTable::SetFloat(const QString& field, double value)
{
    const int index = def_.FieldIndex(field);
    if (index < 0 || !std::isfinite(value))
        return false;
    const FieldDef& def = def_.Fields[index];
    switch (def.Type) {
        case FieldType::String:
            return SetValue(field, QString::number(value, 'g', 15).left(def.Size));
        case FieldType::Integer: {
            const double whole = std::nearbyint(value);
            return FitsInteger(whole) && SetValue(field, qint64(whole));
        }
        case FieldType::Float:
            return SetValue(field, value);
    }
    return false;
}

bool OpenWritable(TTable& table)
{
    // Close must come first: SetReadOnly refuses an open handle, and Open would return without
    // reading again. Pending edits are lost.
    table.Close();
    table.SetReadOnly(false);
    return table.Open();
}
