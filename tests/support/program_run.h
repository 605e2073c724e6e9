#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a program a test started wrote and how it ended.
struct ProgramRun {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString out;
    QString errors;
};

// Runs the program with the arguments and waits for its end, at most `waitMs`.
inline ProgramRun RunProgram(const QString& program, const QStringList& args, int waitMs = 60000)
{
    QProcess process;
    process.start(program, args);
    const bool ended = process.waitForFinished(waitMs);
    return {ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

#ifdef MAREVA_PROGRAM_DIR
// The program directory's mareva-cli.
inline ProgramRun RunCli(const QStringList& args, int waitMs = 60000)
{
    return RunProgram(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"), args, waitMs);
}
#endif
