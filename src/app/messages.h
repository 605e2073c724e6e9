#pragma once

#include <QString>

// Where warnings for the user go. Windows show them in a message box; tests and the
// command-line companion record or print them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Warning(const QString& text) = 0;
};
