/*
 * Links line edits to the fields of the table being edited. Load fills the edits from the record,
 * typing puts the record into edit state, and leaving an edit checks its text and writes it.
 * CommitAll does the same for all bound edits before a record is stored. A refused text is
 * replaced by the record's value and reported.
 */
#include "voyage/record_editor_binding.h"

#include "ferry/table_handle.h"

#include <QLineEdit>

FieldBindings::FieldBindings(RecordEditor& editor, MessageSink& messages, const WindowTexts& texts,
                             std::function<void()> changed, QObject* parent)
    : QObject(parent),
      editor_(editor),
      messages_(messages),
      texts_(texts),
      changed_(std::move(changed))
{
}

void FieldBindings::Bind(QLineEdit* edit, const QString& field, FieldKind kind)
{
    bindings_.push_back({edit, field, kind});
    // Room for a name of the table's longest field, not the whole panel.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(24, u'M')));
    // textEdited comes from the user's typing and not from setText, whereas editingFinished comes
    // on Enter or when the focus leaves.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Typed(edit); });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Commit(edit); });
}

const FieldBindings::Binding* FieldBindings::Find(const QLineEdit* edit) const
{
    for (const Binding& binding : bindings_) {
        if (binding.edit == edit)
            return &binding;
    }
    return nullptr;
}

QLineEdit* FieldBindings::Field(const QString& field) const
{
    for (const Binding& binding : bindings_) {
        // Field names match without regard to case; an unbound name gives null.
        if (binding.field.compare(field, Qt::CaseInsensitive) == 0)
            return binding.edit;
    }
    return nullptr;
}

void FieldBindings::Load()
{
    loading_ = true;
    TTable* table = editor_.Table();
    // Without an edited table the edits are emptied.
    for (const Binding& binding : bindings_)
        binding.edit->setText(table ? table->AsString(binding.field) : QString());
    loading_ = false;
}

void FieldBindings::Typed(QLineEdit* edit)
{
    if (loading_)
        return;
    TTable* table = editor_.Table();
    const bool editing = table && (table->CurrentState() == TTable::State::Edit ||
                                   table->CurrentState() == TTable::State::Insert);
    // BeginEditing is asked for on the first keystroke; later ones find the record already in edit
    // or insert state.
    if (!editing && !editor_.BeginEditing()) {
        // Under write protection nothing can be typed into the record.
        const Binding* binding = Find(edit);
        edit->setText(table && binding ? table->AsString(binding->field) : QString());
    }
    changed_();
}

bool FieldBindings::Commit(QLineEdit* edit)
{
    const Binding* binding = Find(edit);
    TTable* table = editor_.Table();
    if (!binding || !table)
        return true;
    const TTable::State state = table->CurrentState();
    // Outside these states there is nothing to write, which counts as success, so merely passing
    // through a field reports no error.
    if (state != TTable::State::Edit && state != TTable::State::Insert)
        return true;
    const FieldCheck check = CheckFieldText(binding->kind, edit->text());
    if (!check.value) {
        edit->setText(table->AsString(binding->field));
        messages_.Warning(texts_(check.refusalKey));
        return false;
    }
    // An unchanged value is not announced. CommitAll therefore does not make untouched longitudes
    // alter the route's number of points.
    if (table->AsString(binding->field) == *check.value)
        return true;
    if (!table->SetString(binding->field, *check.value)) {
        edit->setText(table->AsString(binding->field));
        messages_.Warning(texts_(QStringLiteral("BadNumber")));
        return false;
    }
    Q_EMIT Committed(binding->field);
    return true;
}

bool FieldBindings::CommitAll()
{
    for (const Binding& binding : bindings_) {
        // Stops at the first refused field, so one warning appears at a time; fields before it
        // stay written in the pending record.
        if (!Commit(binding.edit))
            return false;
    }
    return true;
}

void FieldBindings::SetWritable(bool writable)
{
    // Read-only instead of disabled, so the text can still be selected and copied.
    for (const Binding& binding : bindings_)
        binding.edit->setReadOnly(!writable);
}
