#pragma once

#include "base/edition.h"
#include "base/messages.h"
#include "state/startup.h"

#include <QByteArray>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

// Warnings of loading a data set go to the error stream; questions are answered with No.
class ErrorStreamMessages : public MessageSink {
public:
    void Warning(const QString& text) override;
    bool Question(const QString& text) override;
};

// The program of the directory started as the edition on a screen of the given size. The
// settings file lies in the directory whatever the edition: as if started with an argument.
void StartProgram(StartedState& started, const QString& programDir, Edition edition, QSize screen);

// The "--name value" options after a command's name. `help` is set by --help or -h; `problem`
// says what is wrong with the rest (a missing value, an option not among `names`).
struct CommandOptions {
    QMap<QString, QString> values;  // by option name, "--program-dir"
    bool help = false;
    QByteArray problem;
};
CommandOptions ParseCommandOptions(const QStringList& args, const QStringList& names);
