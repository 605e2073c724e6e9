#include "cli/commands.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

const char* const kUsage =
    "Usage: mareva-cli COMMAND [ARGS]\n"
    "  dump FILE [--observation]                   a data file's records as CSV\n"
    "  config --program-dir DIR [--edition NAME]   the effective settings\n"
    "  render map --map BASE --area N,S,W,E ...     a chart picture (see the README)\n";

}  // namespace

int main(int argc, char** argv)
{
    // Pictures are drawn off-screen; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("dump"))
        return RunDumpCommand(args);
    if (command == QLatin1String("config"))
        return RunConfigCommand(args);
    if (command == QLatin1String("render"))
        return RunRenderCommand(args);
    std::fputs(kUsage, stderr);
    return 2;
}
