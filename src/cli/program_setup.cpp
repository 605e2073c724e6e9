#include "cli/program_setup.h"

#include <QDir>

#include <cstdio>

void ErrorStreamMessages::Warning(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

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
    ApplyScreenLayout(started.state, LayoutForScreen(screen));
}

CommandOptions ParseCommandOptions(const QStringList& args, const QStringList& names)
{
    CommandOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            options.help = true;
            return options;
        }
        if (i + 1 >= args.size()) {
            options.problem = "every option needs a value";
            return options;
        }
        if (!names.contains(option)) {
            options.problem = "unknown option";
            return options;
        }
        options.values[option] = args[++i];
    }
    return options;
}
