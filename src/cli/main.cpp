#include "cli/commands.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

const char* const kUsage =
    "Usage: mareva-cli COMMAND [ARGS]\n"
    "  dump FILE [--observation]                   a data file's records as CSV\n"
    "  config --program-dir DIR [--edition NAME]   the effective settings\n";

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    std::fputs(kUsage, stderr);
    return 2;
}
