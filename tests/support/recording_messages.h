#pragma once

#include "base/messages.h"

#include <QStringList>

#include <optional>
#include <vector>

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
    void Information(const QString& text) override { information << text; }
    Answer QuestionOrCancel(const QString& text) override
    {
        questions << text;
        return threeWayAnswer;
    }
    // Takes the next scripted input, else the offered value, whatever its length; a scripted
    // nullopt cancels.
    std::optional<QString> TextInput(const QString& caption, const QString& prompt,
                                     const QString& value, int maxLength) override
    {
        inputs << caption + u'|' + prompt + u'|' + value;
        inputLimits.push_back(maxLength);
        if (scriptedInputs.empty())
            return value;
        const bool cancelled = !scriptedInputs.front().has_value();
        const QString text = scriptedInputs.front().value_or(QString());
        scriptedInputs.erase(scriptedInputs.begin());
        if (cancelled)
            return std::nullopt;
        return text;
    }
    QStringList warnings;
    QStringList questions;
    QStringList information;
    QStringList inputs;            // "caption|prompt|offered value" of every input asked for
    std::vector<int> inputLimits;  // the longest text each input allowed
    std::vector<std::optional<QString>> scriptedInputs;
    bool answer = true;
    Answer threeWayAnswer = Answer::Yes;
    bool cancelWarnings = false;  // the answer to warnings that offer Cancel
};
