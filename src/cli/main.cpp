#include "cli/commands.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const char* const kUsage =
    "Usage: mareva-cli COMMAND [ARGS]\n"
    "  dump FILE [--observation]                   a data file's records as CSV\n"
    "  config --program-dir DIR [--edition NAME]   the effective settings\n"
    "  render map --map BASE --area N,S,W,E ...     a chart picture (see the README)\n"
    "  render chart --program-dir DIR ...          the chart as the program shows it\n"
    "  render meteogram --program-dir DIR ...      a point's meteogram as the program shows it\n"
    "  demo --program-dir DIR [--time YYMMDDHH]    a demo data set in DIR's data directory\n";

}  // namespace

int main(int argc, char** argv)
{
    // Only pictures need the GUI part of Qt (fonts); they are drawn off-screen. The demo data
    // set holds charts and satellite pictures.
    const bool drawing =
        argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "demo") == 0);
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments().mid(1);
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
    if (command == QLatin1String("demo"))
        return RunDemoCommand(args);
    std::fputs(kUsage, stderr);
    return 2;
}
