#pragma once

#include "app/messages.h"

#include <QStringList>

// Keeps the warnings and questions that would have been shown, for tests to read; questions
// get the answer the test sets.
class RecordingMessages : public MessageSink {
public:
    void Warning(const QString& text) override { warnings << text; }
    bool Question(const QString& text) override
    {
        questions << text;
        return answer;
    }
    bool WarningOrCancel(const QString& text) override
    {
        warnings << text;
        return !cancelWarnings;
    }
    QStringList warnings;
    QStringList questions;
    bool answer = true;
    bool cancelWarnings = false;  // the answer to warnings that offer Cancel
};
