/*
 * Builds the row of record buttons with the write-protection box and counter beneath, and sets
 * them from a RecordEditor. The bar changes no records itself: the window reacts to the clicks,
 * works on the editor and then calls Show to bring the bar up to date.
 */
#include "voyage/record_editor_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

RecordEditorBar::RecordEditorBar(WindowTexts& texts, QWidget* parent)
    : QWidget(parent), texts_(texts)
{
    setObjectName(QStringLiteral("RecordEditorBar"));
    // The record buttons in one row, the write protection and the counter under them.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    // This row must exist before the first AddButton call, which appends to it.
    buttons_ = new QHBoxLayout;
    rows->addLayout(buttons_);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    // The order of these calls is the order of the buttons from left to right.
    first_ = AddButton("FirstButton", "first", "Erster");
    back_ = AddButton("BackButton", "back", "Zurück");
    next_ = AddButton("NextButton", "next", "Vorwärts");
    last_ = AddButton("LastButton", "last", "Letzter");
    add_ = AddButton("NewButton", "new", "Neu");
    save_ = AddButton("SaveButton", "save", "Speichern");
    restore_ = AddButton("RestoreButton", "restore", "Rückgängig");
    remove_ = AddButton("DeleteButton", "delete", "Löschen");
    writeProtection_ = new QCheckBox(this);
    writeProtection_->setObjectName(QStringLiteral("WriteProtection"));
    texts_.Caption(writeProtection_, QStringLiteral("write protection"),
                   QString::fromUtf8("Schreibschutz"));
    row->addWidget(writeProtection_);
    counter_ = new QLabel(this);
    counter_->setObjectName(QStringLiteral("RecordCounter"));
    row->addWidget(counter_);
    row->addStretch(1);
    // Added after the last button, so the spare width gathers at the right end.
    buttons_->addStretch(1);
}

// The bar becomes the button's parent and deletes it. The German caption is read as UTF-8 because
// of its umlauts.
QPushButton* RecordEditorBar::AddButton(const char* name, const char* english, const char* german)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    texts_.Caption(button, QString::fromLatin1(english), QString::fromUtf8(german));
    buttons_->addWidget(button);
    return button;
}

void RecordEditorBar::Show(const RecordEditor& editor)
{
    const EditorButtons buttons = editor.Buttons();
    first_->setEnabled(buttons.first);
    back_->setEnabled(buttons.back);
    next_->setEnabled(buttons.next);
    last_->setEnabled(buttons.last);
    add_->setEnabled(buttons.add);
    save_->setEnabled(buttons.save);
    restore_->setEnabled(buttons.restore);
    remove_->setEnabled(buttons.remove);
    writeProtection_->setEnabled(buttons.writeProtection);
    // The window answers the box's toggled signal by reopening the table. Without the blocker, a
    // box set here after a store would set off that reopening as if the user had clicked it.
    const QSignalBlocker quiet(writeProtection_);
    writeProtection_->setChecked(editor.WriteProtected());
    // The label comes in the current language: position 2 of 5 reads "Record: 2 / 5" in English.
    counter_->setText(editor.CounterText(texts_(QStringLiteral("Record"))));
}
