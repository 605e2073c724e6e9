#pragma once

#include "voyage/record_editor_binding.h"
#include "widgets/window_texts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The ship editor: the fields of the current ship record, the route it sails chosen from the
// stored routes, the route's harbours and the button that opens its timetable.
class ShipEditorPanel : public QWidget {
    Q_OBJECT

public:
    ShipEditorPanel(RecordEditor& editor, MessageSink& messages, WindowTexts& texts,
                    std::function<void()> changed, QWidget* parent = nullptr);

    FieldBindings& Fields() { return fields_; }
    QComboBox* RouteBox() const { return routeBox_; }
    QPushButton* TimetableButton() const { return timetable_; }
    // Shows the route's harbours (read only).
    void ShowHarbours(const QString& from, const QString& to);
    QLabel* FromHarbour() const { return from_; }
    QLabel* ToHarbour() const { return to_; }

private:
    QLineEdit* AddField(const char* field, FieldKind kind);

    FieldBindings fields_;
    QComboBox* routeBox_;
    QLabel* from_;
    QLabel* to_;
    QPushButton* timetable_;
};
