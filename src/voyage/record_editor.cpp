/*
 * Keeps the editing state of one table at a time: its position counter, write protection and which
 * buttons apply. Open must succeed before the other steps have an effect; without a table they do
 * nothing or return false. Storing and deleting both end in ApplyWriteProtection, which reopens
 * the table read-only and returns to browsing.
 */
#include "voyage/record_editor.h"

#include "ferry/ferry_table.h"
#include "ferry/table_handle.h"

#include <algorithm>

bool RecordEditor::Open(TTable& table, bool writeProtected)
{
    table_ = &table;
    if (!table.Open()) {
        Close();
        return false;
    }
    if (!ApplyWriteProtection(writeProtected)) {
        Close();
        return false;
    }
    table.First();
    position_ = table.RecordCount() > 0 ? 1 : 0;
    // Both flags start off, so all four movement buttons are usable right after opening.
    atFirst_ = atLast_ = false;
    return true;
}

void RecordEditor::Close()
{
    // The table is merely let go, not closed; it belongs to the caller.
    table_ = nullptr;
    state_ = EditorState::NoEditor;
    position_ = 0;
}

void RecordEditor::Suspend()
{
    // The table and position are kept, which lets Resume carry on at the same record.
    state_ = EditorState::NoEditor;
}

void RecordEditor::Resume()
{
    if (table_)
        ShowBrowsing();
}

EditorButtons RecordEditor::Buttons() const
{
    EditorButtons buttons;
    if (state_ == EditorState::NoEditor)
        return buttons;
    buttons.first = buttons.back = !atFirst_;
    buttons.next = buttons.last = !atLast_;
    buttons.writeProtection = true;
    buttons.add = state_ == EditorState::BrowseWritable;
    buttons.remove = state_ == EditorState::BrowseWritable;
    buttons.save = buttons.restore = state_ == EditorState::Editing;
    return buttons;
}

QString RecordEditor::CounterText(const QString& label) const
{
    const int count = table_ ? table_->RecordCount() : 0;
    return label + QString::number(position_) + QStringLiteral(" / ") + QString::number(count);
}

void RecordEditor::First()
{
    if (!table_)
        return;
    table_->First();
    // An empty table gives position 0, otherwise 1.
    position_ = std::min(1, table_->RecordCount());
    atFirst_ = true;
    atLast_ = false;
}

void RecordEditor::Next()
{
    if (!table_)
        return;
    // The end is noticed by the step beyond it: with 3 records, Next from 2 leads to 3 with the
    // button still on, and the next press goes to Last, which switches it off.
    if (position_ >= table_->RecordCount()) {
        Last();
        return;
    }
    table_->Next();
    ++position_;
    atFirst_ = false;
}

void RecordEditor::Prior()
{
    if (!table_)
        return;
    if (position_ <= 1) {
        First();
        return;
    }
    table_->Prior();
    --position_;
    atLast_ = false;
}

void RecordEditor::Last()
{
    if (!table_)
        return;
    table_->Last();
    position_ = table_->RecordCount();
    atLast_ = true;
    atFirst_ = false;
}

bool RecordEditor::ApplyWriteProtection(bool protect)
{
    if (!table_)
        return false;
    // The read-only mode is set while the table is closed, and closing loses the current record,
    // so a bookmark carries it across.
    const TTable::Bookmark mark = table_->GetBookmark();
    table_->Close();
    table_->SetReadOnly(protect);
    const bool opened = table_->Open();
    if (opened && mark != 0)
        table_->GotoBookmark(mark);
    table_->FreeBookmark(mark);
    protected_ = protect;
    ShowBrowsing();
    return opened;
}

void RecordEditor::ShowBrowsing()
{
    state_ = protected_ ? EditorState::BrowseProtected : EditorState::BrowseWritable;
}

bool RecordEditor::NewRecord()
{
    if (!table_ || !table_->Append())
        return false;
    state_ = EditorState::Editing;
    return true;
}

bool RecordEditor::BeginEditing()
{
    if (!table_ || protected_ || !table_->Edit())
        return false;
    state_ = EditorState::Editing;
    return true;
}

void RecordEditor::Restore()
{
    if (!table_)
        return;
    table_->Cancel();
    table_->Edit();
    ShowBrowsing();
}

bool RecordEditor::Store()
{
    if (!table_)
        return false;
    const bool posted = table_->Post();
    // A record the table refuses is dropped, so the reopening below starts with no edit pending.
    if (!posted)
        table_->Cancel();
    position_ = table_->RecordCount();
    table_->Refresh();
    ApplyWriteProtection(true);
    return posted;
}

bool RecordEditor::DeleteCurrent()
{
    if (!table_)
        return false;
    const bool deleted = table_->Delete();
    // Of 5 records, deleting the third leaves position 2 of 4. Deleting the first stays at 1, and
    // deleting the sole record gives 0. The inner min keeps the lower bound from exceeding the
    // upper one, which std::clamp requires.
    if (deleted)
        position_ =
            std::clamp(position_ - 1, std::min(1, table_->RecordCount()), table_->RecordCount());
    ApplyWriteProtection(true);
    return deleted;
}

bool RouteSailedByShip(TTable& TblShip, const QString& routeName)
{
    if (!TblShip.Open())
        return false;
    // Locate moves the current record, so the bookmark brings it back whether a ship was found or
    // not.
    const TTable::Bookmark mark = TblShip.GetBookmark();
    const bool sailed = TblShip.Locate(QStringLiteral("RouteName"), routeName);
    if (mark != 0)
        TblShip.GotoBookmark(mark);
    TblShip.FreeBookmark(mark);
    return sailed;
}

void FillEmptySpeed(TTable& TblShip)
{
    const QString speed = QStringLiteral("Speed");
    // Blanks alone count as empty too.
    if (TblShip.AsString(speed).trimmed().isEmpty())
        TblShip.SetInteger(speed, kDefaultFerrySpeed);
}
