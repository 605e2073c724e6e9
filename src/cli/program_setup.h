#pragma once

#include "base/edition.h"
#include "base/messages.h"
#include "state/startup.h"

#include <QSize>
#include <QString>

// Warnings of loading a data set go to the error stream; questions are answered with No.
class ErrorStreamMessages : public MessageSink {
public:
    void Warning(const QString& text) override;
    bool Question(const QString& text) override;
};

// The program of the directory started as the edition on a screen of the given size. The
// settings file lies in the directory whatever the edition: as if started with an argument.
void StartProgram(StartedState& started, const QString& programDir, Edition edition, QSize screen);
