#pragma once

#include <QString>

#include <optional>

// Where warnings and questions for the user go. Windows show them in a message box; tests and
// the command-line companion record or print them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Warning(const QString& text) = 0;
    // A question answered with Yes (true) or No.
    virtual bool Question(const QString& text) = 0;
    // A warning the user may answer with Cancel instead of OK: false then.
    virtual bool WarningOrCancel(const QString& text)
    {
        Warning(text);
        return true;
    }
    // A message that reports what was done rather than warning of something.
    virtual void Information(const QString& text) { Warning(text); }
    // A question answered with Yes, No or Cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer QuestionOrCancel(const QString& text)
    {
        return Question(text) ? Answer::Yes : Answer::No;
    }
    // A line of text of at most maxLength characters the user enters under the caption,
    // offered with the value; nothing when the user cancels. Without anyone to ask, the value
    // is taken as it is.
    virtual std::optional<QString> TextInput(const QString& caption, const QString& prompt,
                                             const QString& value, int maxLength)
    {
        (void)caption;
        (void)prompt;
        return value.left(maxLength);
    }
};
