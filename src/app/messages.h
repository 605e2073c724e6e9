#pragma once

#include <QString>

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
};
