#pragma once

#include "voyage/record_editor_binding.h"
#include "widgets/window_texts.h"

#include <QWidget>

class QLineEdit;

// The route editor: the route's name, its two harbours and the latitude and longitude of its
// twelve points in decimal degrees.
class RouteEditorPanel : public QWidget {
    Q_OBJECT

public:
    RouteEditorPanel(RecordEditor& editor, MessageSink& messages, WindowTexts& texts,
                     std::function<void()> changed, QWidget* parent = nullptr);

    FieldBindings& Fields() { return fields_; }

private:
    QLineEdit* AddField(const QString& field, FieldKind kind);

    FieldBindings fields_;
};
