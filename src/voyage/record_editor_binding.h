#pragma once

#include "base/messages.h"
#include "voyage/record_editor.h"
#include "voyage/record_editor_fields.h"
#include "widgets/window_texts.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;

// Line edits bound to fields of the edited table's current record: typing puts the record
// into edit state, leaving the field writes the typed value into the record. A value the field
// cannot hold is refused with a message and the field shows the record's value again, so it
// never reaches the table.
class FieldBindings : public QObject {
    Q_OBJECT

public:
    // `changed` is told whenever the editor's state may have changed (to show the buttons).
    FieldBindings(RecordEditor& editor, MessageSink& messages, const WindowTexts& texts,
                  std::function<void()> changed, QObject* parent = nullptr);

    void Bind(QLineEdit* edit, const QString& field, FieldKind kind);
    // Every field shows the current record.
    void Load();
    // Writes the field's typed value into the record being edited; false (after the message)
    // when the field refused it.
    bool Commit(QLineEdit* edit);
    // All fields in turn; false at the first refusal.
    bool CommitAll();
    // The fields take typing only while the table may be written.
    void SetWritable(bool writable);
    // The field bound to a table field.
    QLineEdit* Field(const QString& field) const;

Q_SIGNALS:
    // A field's value went into the record.
    void Committed(const QString& field);

private:
    struct Binding {
        QLineEdit* edit;
        QString field;
        FieldKind kind;
    };
    const Binding* Find(const QLineEdit* edit) const;
    void Typed(QLineEdit* edit);

    RecordEditor& editor_;
    MessageSink& messages_;
    const WindowTexts& texts_;
    std::function<void()> changed_;
    std::vector<Binding> bindings_;
    bool loading_ = false;
};
