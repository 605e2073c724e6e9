#pragma once

#include "voyage/record_editor.h"
#include "widgets/window_texts.h"

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The record buttons, the counter and the write-protection box that the ship and the route
// editor share. The window connects the buttons; the bar only shows the editor's state.
class RecordEditorBar : public QWidget {
    Q_OBJECT

public:
    RecordEditorBar(WindowTexts& texts, QWidget* parent = nullptr);

    // The buttons' enables, the counter and the box after the editor.
    void Show(const RecordEditor& editor);

    QPushButton* First() const { return first_; }
    QPushButton* Back() const { return back_; }
    QPushButton* Next() const { return next_; }
    QPushButton* Last() const { return last_; }
    QPushButton* Add() const { return add_; }
    QPushButton* Save() const { return save_; }
    QPushButton* Restore() const { return restore_; }
    QPushButton* Remove() const { return remove_; }
    QCheckBox* WriteProtection() const { return writeProtection_; }
    QLabel* Counter() const { return counter_; }

private:
    QPushButton* AddButton(const char* name, const char* english, const char* german);

    WindowTexts& texts_;
    QHBoxLayout* buttons_;
    QPushButton* first_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* last_;
    QPushButton* add_;
    QPushButton* save_;
    QPushButton* restore_;
    QPushButton* remove_;
    QCheckBox* writeProtection_;
    QLabel* counter_;
};
