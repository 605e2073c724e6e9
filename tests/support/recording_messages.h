#pragma once

#include "app/messages.h"

#include <QStringList>

// Keeps the warnings that would have been shown, for tests to read.
class RecordingMessages : public MessageSink {
public:
    void Warning(const QString& text) override { warnings << text; }
    QStringList warnings;
};
