/*
 * Starts the program's state for commands that open no window, and sends the messages of loading
 * to standard error.
 */
#include "cli/program_setup.h"

#include <QDir>

#include <cstdio>

void ErrorStreamMessages::Warning(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The question is still printed, so the user can see what was declined.
bool ErrorStreamMessages::Question(const QString& text)
{
    Warning(text);
    return false;
}

void StartProgram(StartedState& started, const QString& programDir, Edition edition, QSize screen)
{
    LaunchInfo launch;
    launch.programFile = QDir(programDir).absoluteFilePath(EditionName(edition));
    launch.startedWithArgument = true;
    InitGlobalState(started, edition, launch, nullptr);
    // Comes after InitGlobalState, which sets up the state this changes.
    ApplyScreenLayout(started.state, LayoutForScreen(screen));
}
