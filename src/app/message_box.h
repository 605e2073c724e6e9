#pragma once

#include "base/messages.h"

class QWidget;

// Shows warnings and information in a modal message box with an OK button (and Cancel where
// offered), questions with Yes and No (and Cancel where offered), text inputs in an input box.
class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}
    void Warning(const QString& text) override;
    bool Question(const QString& text) override;
    bool WarningOrCancel(const QString& text) override;
    void Information(const QString& text) override;
    Answer QuestionOrCancel(const QString& text) override;
    std::optional<QString> TextInput(const QString& caption, const QString& prompt,
                                     const QString& value, int maxLength) override;

private:
    QWidget* parent_;
};
