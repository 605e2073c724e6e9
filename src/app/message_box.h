#pragma once

#include "app/messages.h"

class QWidget;

// Shows warnings in a modal message box with an OK button (and Cancel where offered),
// questions with Yes and No.
class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}
    void Warning(const QString& text) override;
    bool Question(const QString& text) override;
    bool WarningOrCancel(const QString& text) override;

private:
    QWidget* parent_;
};
