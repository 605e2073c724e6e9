/*
 * Starts Qt, then hands the command line to the function of the command named first, whose result
 * becomes the exit status. The kind of application object is decided from the raw arguments,
 * because the object has to exist before a command uses Qt's event loop, fonts or program path.
 * The arguments stay undecoded bytes on their way through, and each command parses its own share.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "data/drawing_font.h"

#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Lists no options of its own: what follows the command word is parsed again by that command,
// against its own syntax.
CommandSyntax ProgramSyntax()
{
    CommandSyntax syntax;
    syntax.usage = QStringLiteral(
        "Usage: mareva-cli COMMAND [ARGS]     (mareva-cli COMMAND --help tells its options)\n"
        "  dump FILE [--observation]                   a data file's records as CSV\n"
        "  config --program-dir DIR [--edition NAME]   the effective settings\n"
        "  config --program-dir DIR --set SECTION/KEY=VALUE...\n"
        "                                              settings written without a window\n"
        "  render map --map BASE --area N,S,W,E ...     a chart picture (see the README)\n"
        "  render chart --program-dir DIR ...          the chart as the program shows it, or "
        "printed\n"
        "  render series --program-dir DIR --out OUT   the weather sequence's wind pictures\n"
        "  render meteogram --program-dir DIR ...      a point's meteogram as the program shows "
        "it\n"
        "  render route-view --program-dir DIR ...     the strips of the points along a route\n"
        "  demo --program-dir DIR [--time YYMMDDHH]    a demo data set in DIR's data directory\n"
        "  demo --packages DIR [--time YYMMDDHH]       the demo data as the server's packages\n"
        "  demo --grib OUT.grib2 [--time YYMMDDHH]     the demo forecast as a GRIB 2 file\n"
        "  import-grib FILE... --program-dir DIR [--edition NAME] [--spacing LAT,LON]\n"
        "              [--area N,S,W,E]                GRIB forecasts as the edition's forecast "
        "file\n"
        "  route --program-dir DIR --points ... --departure ...\n"
        "                                              arrival times and weather along a route\n"
        "  voyage --program-dir DIR --ship NAME --departure ...\n"
        "                                              a ferry's voyage: times, weather, warnings\n"
        "  fetch --program-dir DIR [--edition NAME] [--server HOST:PORT]\n"
        "                                              new data from the data server, unpacked\n"
        "  text --program-dir DIR [FOLDER ITEM]        the text products, or one of them\n"
        "  sun --lat LAT --lon LON --date YYYY-MM-DD   sun and moon times of a place and day\n"
        "  gps (--device PATH | --gpsd HOST:PORT)      the receiver's valid fixes as they come\n");
    syntax.subcommand = true;
    return syntax;
}

}  // namespace

int main(int argc, char** argv)
{
    // Only pictures need the GUI part of Qt (fonts); they are drawn off-screen. The demo data
    // set holds charts and satellite pictures.
    const bool drawing =
        argc > 1 && (std::strcmp(argv[1], "render") == 0 || std::strcmp(argv[1], "demo") == 0);
    // Held here until main returns, so the application outlives everything the commands create.
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        // Set only when the user has not chosen a platform, and before the QGuiApplication is
        // made, since its constructor reads the variable. Without it a machine that has no display
        // could not draw.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        // Comes after the application object, which Qt's font handling needs.
        UseDrawingFontByDefault();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The arguments as the system gave them: those naming files are decoded by each command,
    // which knows them.
    QByteArrayList args;
    // Runs after the application object was made, whose constructor takes the options meant for Qt
    // out of argc and argv. Index 0, the program's name, is left out.
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);

    CommandLine program(ProgramSyntax());
    if (!program.Parse(args))
        return program.ExitStatus();
    if (args.isEmpty())
        return program.Refuse(QStringLiteral("a command is needed"));
    // Takes the command word off the list, so the command sees only what follows it. The list
    // cannot be empty here, as the test above has returned in that case.
    const QByteArray command = args.takeFirst();
    // The names are compared byte for byte, so case matters: "Dump" is an unknown command.
    if (command == "dump")
        return RunDumpCommand(args);
    if (command == "config")
        return RunConfigCommand(args);
    if (command == "render")
        return RunRenderCommand(args);
    if (command == "demo")
        return RunDemoCommand(args);
    if (command == "import-grib")
        return RunImportGribCommand(args);
    if (command == "route")
        return RunRouteCommand(args);
    if (command == "voyage")
        return RunVoyageCommand(args);
    if (command == "fetch")
        return RunFetchCommand(args);
    if (command == "text")
        return RunTextCommand(args);
    if (command == "sun")
        return RunSunCommand(args);
    if (command == "gps")
        return RunGpsCommand(args);
    return program.Refuse(QStringLiteral("unknown command ") + QString::fromLocal8Bit(command));
}
