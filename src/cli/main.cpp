#include "cli/commands.h"
#include "data/drawing_font.h"
#include "data/file_system_path.h"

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
    "  demo --program-dir DIR [--time YYMMDDHH]    a demo data set in DIR's data directory\n"
    "  demo --grib OUT.grib2 [--time YYMMDDHH]     the demo forecast as a GRIB 2 file\n"
    "  import-grib FILE... --program-dir DIR [--edition NAME] [--spacing LAT,LON]\n"
    "              [--area N,S,W,E]                GRIB forecasts as the edition's forecast file\n"
    "  route --program-dir DIR --points ... --departure ...\n"
    "                                              arrival times and weather along a route\n"
    "  fetch --program-dir DIR [--edition NAME] [--server HOST:PORT]\n"
    "                                              new data from the data server, unpacked\n";

// The arguments, those that name files as the file system has them (see PathFromFileSystem).
QStringList PathArguments(int argc, char** argv)
{
    static const QStringList pathOptions = {QStringLiteral("--program-dir"),
                                            QStringLiteral("--out"), QStringLiteral("--data"),
                                            QStringLiteral("--map"), QStringLiteral("--grib")};
    QStringList args;
    // Their arguments that are no options name files.
    const bool dump =
        argc > 1 && (std::strcmp(argv[1], "dump") == 0 || std::strcmp(argv[1], "import-grib") == 0);
    for (int i = 1; i < argc; ++i) {
        const bool path = (i > 1 && pathOptions.contains(QString::fromLocal8Bit(argv[i - 1]))) ||
                          (dump && i > 1 && argv[i][0] != '-');
        args << (path ? PathFromFileSystem(argv[i]) : QString::fromLocal8Bit(argv[i]));
    }
    return args;
}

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
        UseDrawingFontByDefault();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = PathArguments(argc, argv);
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
        return args.contains(QLatin1String("--grib")) ? RunDemoGribCommand(args)
                                                      : RunDemoCommand(args);
    if (command == QLatin1String("import-grib"))
        return RunImportGribCommand(args);
    if (command == QLatin1String("route"))
        return RunRouteCommand(args);
    if (command == QLatin1String("fetch"))
        return RunFetchCommand(args);
    std::fputs(kUsage, stderr);
    return 2;
}
