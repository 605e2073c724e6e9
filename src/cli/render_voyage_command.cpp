/*
 * Draws the forecast page of one voyage to a PDF or picture file, either for a ferry looked up in
 * the route database or for a route given by its points. RenderVoyage checks the options and hands
 * over to FerrySheet or RouteSheet. Both start the program with its forecast, choose the stations
 * along the route and build a sheet with the help of ContextOf. The sheet carries messages and
 * possibly a page, which WritePage stores. The exit status travels beside the sheet in an int
 * reference, and a failed write overrides it.
 */
#include "cli/commands.h"

#include "chart/chart_area.h"
#include "cli/command_line.h"
#include "cli/program_setup.h"
#include "cli/route_from_points.h"
#include "cli/voyage_plan.h"
#include "state/route_database_start.h"
#include "voyage/route_pictures.h"
#include "voyage/voyage_page_ferry.h"
#include "voyage/voyage_page_output.h"
#include "voyage/voyage_page_route.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>

namespace {

const QString kUsage = QStringLiteral(
    "Usage: mareva-cli render voyage --program-dir DIR --ship NAME --departure YYYY-MM-DDTHH:MM\n"
    "                             [--back] [--zone ZONE] [--edition NAME] --out FILE.pdf|.png\n"
    "       mareva-cli render voyage --program-dir DIR --points LAT,LON;LAT,LON;...\n"
    "                             --departure YYYY-MM-DDTHH:MM [--edition NAME]\n"
    "                             --out FILE.pdf|.png\n");

// The chart the forecast points along the legs are found on: the full area at this size.
const QSize kChartSize(1024, 768);

// Hands back the exit status along with printing the problem, so that a caller can report and
// leave in one return statement.
int Failure(const QString& problem)
{
    std::fprintf(stderr, "render: %s\n", problem.toLocal8Bit().constData());
    return 1;
}

std::vector<int> IndexesOf(const StationChoice& choice)
{
    // The order of the entries is kept, and an empty choice gives an empty list.
    std::vector<int> indexes;
    for (const ChosenStation& chosen : choice.Entries())
        indexes.push_back(chosen.index);
    return indexes;
}

// The page's context as the started program gives it; the route picture is made in a folder
// of its own, so that nothing is left behind in the program directory.
SheetContext ContextOf(const StartedState& started, Edition edition, const AreaChoice& area,
                       const CurrentRoute& route, bool outbound, const QString& pictureFolder,
                       const StationChoice& chosen)
{
    RoutePictureMap map;
    // The area's base name is resolved against the program directory, so the map is found whatever
    // the working directory is.
    map.mapBaseName = QDir(started.settings.ProgramDir).filePath(area.baseName);
    map.area = area.fullArea;
    map.scaleFactor = started.state.ScaleFactor;
    // Set for ferry pages alone: a route from points cannot get here as NAVIRO, because
    // ComputeRouteOfLine refuses that edition.
    map.withReturn = edition == Edition::NAVIRO;
    return SheetContextOf(started, LanguageOf(started.settings.Language), IndexesOf(chosen),
                          LoadRoutePicture(pictureFolder, route, map, outbound));
}

// The ferry's voyage from the route database.
std::optional<VoyageSheet> FerrySheet(const CommandLine& line, const QDateTime& departure,
                                      const QString& pictureFolder, int& status)
{
    // Failure is preset, so the early returns below touch status only where Refuse supplies
    // another value. It becomes 0 just before the sheet is built.
    status = 1;
    // Without --edition the ferry page takes naviro, whereas ComputeRouteOfLine falls back to
    // mareva for a route from points.
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("naviro")));
    if (!edition) {
        status = line.Refuse(QStringLiteral("unknown edition"));
        return std::nullopt;
    }
    QTimeZone zone = QTimeZone::systemTimeZone();
    if (line.IsSet(QStringLiteral("zone"))) {
        // An unknown zone id yields an invalid QTimeZone instead of an error, hence the check. The
        // departure is not affected, as it has already been parsed as UTC.
        zone = QTimeZone(line.Value(QStringLiteral("zone")).toUtf8());
        if (!zone.isValid()) {
            status = line.Refuse(QStringLiteral("unknown time zone"));
            return std::nullopt;
        }
    }
    // Filled in by StartWithForecast and used by every later step. The options are checked first,
    // so a mistyped edition or zone is refused before any forecast is loaded.
    StartedState started;
    const std::optional<AreaChoice> area = StartWithForecast(
        started, line.Value(QStringLiteral("program-dir")), *edition, kChartSize, "render");
    if (!area)
        return std::nullopt;
    ErrorStreamMessages messages;
    // FindPlan searches through started, so the database has to be opened before it is called.
    OpenRouteDatabaseAtStart(started, messages);
    const std::optional<VoyagePlan> plan = FindPlan(started, line.Value(QStringLiteral("ship")),
                                                    LanguageOf(started.settings.Language));
    if (!plan)
        return std::nullopt;
    // The presence of --back alone turns the voyage round. The same flag goes into both the
    // request and the route picture, which must agree on the direction.
    const bool outbound = !line.IsSet(QStringLiteral("back"));
    FerrySheetVoyage voyage{RequestOfPlan(*plan, departure, outbound, zone, started.state),
                            plan->ship};
    const SheetContext context = ContextOf(
        started, *edition, *area, plan->route, outbound, pictureFolder,
        StationsAlongRoute(plan->route, *area, kChartSize, started.state.ForecastList, *edition));
    status = 0;
    return FerryVoyageSheet(voyage, context);
}

// The route through the points as the chart computes it.
std::optional<VoyageSheet> RouteSheet(const CommandLine& line, const QString& pictureFolder,
                                      int& status)
{
    RouteRun run;
    // The optional works the other way round from usual: a value means the run has ended and is
    // the exit status to pass on, an empty one means run is filled in.
    if (const std::optional<int> ended = ComputeRouteOfLine(line, kChartSize, run)) {
        status = *ended;
        return std::nullopt;
    }
    const Settings& settings = run.started.settings;
    RouteSheetVoyage voyage;
    voyage.route = run.route;
    voyage.weather = run.weather;
    voyage.lastIndex = run.lastIndex;
    voyage.shipName = settings.ShipName;
    voyage.thresholds = SettingsThresholds(settings);
    // The points are sailed in the order given, so the direction is fixed to outbound.
    const SheetContext context =
        ContextOf(run.started, run.edition, run.area, run.route, true, pictureFolder, run.chosen);
    // A forecast read only in part still gives a sheet. The 1 is passed on beside it, so the page
    // is written and the caller can nevertheless tell.
    status = run.started.state.DataSetInterrupted ? 1 : 0;
    return RouteVoyageSheet(voyage, context);
}

int WritePage(const VoyagePage& page, const QString& out)
{
    // The ending of the name decides, whatever its case: page.PDF becomes a PDF, while every other
    // name goes to the picture's own save.
    const bool written = out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                             ? WriteVoyagePdf(page, out)
                             : VoyagePagePicture(page).save(out);
    if (!written) {
        std::fprintf(stderr, "render: cannot write %s\n", out.toLocal8Bit().constData());
        return 2;
    }
    return 0;
}

}  // namespace

int RenderVoyage(const QByteArrayList& args)
{
    // Starts from the options shared with the route command, so that ComputeRouteOfLine can read
    // the same parsed line; those added here are specific to this command.
    std::vector<CommandOption> options = RouteOptions();
    options.push_back({QStringLiteral("ship"), QStringLiteral("NAME"),
                       QStringLiteral("a ferry of the route database (case does not matter)")});
    options.push_back({QStringLiteral("back"), QString(),
                       QStringLiteral("the ferry sails from its route's second harbour")});
    options.push_back({QStringLiteral("zone"), QStringLiteral("ZONE"),
                       QStringLiteral("the zone of the ferry's local times (default the "
                                      "computer's)")});
    options.push_back({QStringLiteral("out"), QStringLiteral("FILE.pdf|FILE.png"),
                       QStringLiteral("the page: PDF or picture"), true});
    CommandLine line({
        .name = QStringLiteral("render voyage"),
        .usage = kUsage,
        .about = QStringLiteral(
            "Draws the voyage forecast page: of a ferry of the route database as the ferry\n"
            "window prints it (local times, NAVIRO by default), or of the route through the\n"
            "points as the chart's en-route sheet prints it (UTC, MAREVA by default). The\n"
            "departure is UTC. Messages of the voyage's checks go to the error stream; a page\n"
            "they stop is not written (exit status 1).\n"),
        .options = options,
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QString out = line.Value(QStringLiteral("out"));
    const bool ferry = line.IsSet(QStringLiteral("ship"));
    if (out.isEmpty() || line.Value(QStringLiteral("program-dir")).isEmpty() ||
        line.Value(QStringLiteral("departure")).isEmpty())
        return line.Refuse(QStringLiteral("--program-dir, --departure and --out are needed"));
    // Equal answers mean both options or neither, and both cases are refused: with --ship and
    // --points given, true == true; with none, false == false.
    if (ferry == line.IsSet(QStringLiteral("points")))
        return line.Refuse(QStringLiteral("either --ship or --points is needed"));
    const std::optional<QDateTime> departure =
        ParseUtcMinute(line.Value(QStringLiteral("departure")));
    if (!departure)
        return line.Refuse(QStringLiteral("the departure is not a time YYYY-MM-DDTHH:MM"));

    // The folder is deleted with this object at the end of the function, so it is declared here
    // rather than in the helpers: the picture file stays available until the page is written.
    QTemporaryDir pictureFolder;
    if (!pictureFolder.isValid())
        return Failure(QStringLiteral("no temporary folder for the route picture"));
    int status = 0;
    const std::optional<VoyageSheet> sheet =
        ferry ? FerrySheet(line, *departure, pictureFolder.path(), status)
              : RouteSheet(line, pictureFolder.path(), status);
    if (!sheet)
        return status;
    // Messages are printed before the page is looked at, so the reason is visible even when they
    // stopped the page.
    for (const QString& message : sheet->messages)
        std::fprintf(stderr, "render: %s\n", message.toLocal8Bit().constData());
    if (!sheet->page)
        return 1;
    const int written = WritePage(*sheet->page, out);
    // A write failure (2) outranks the status of the sheet. With a partly read forecast, a page
    // that is written ends with 1 and one that cannot be written ends with 2.
    return written != 0 ? written : status;
}
