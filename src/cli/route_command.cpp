/*
 * Prints the weather along a route of given points as CSV on standard output. RunRouteCommand
 * parses the options, lets ComputeRouteOfLine fill a RouteRun with route, stations and weather,
 * and passes the result to the export of the chart.
 */
#include "cli/commands.h"

#include "base/text_table.h"
#include "chart/route_export.h"
#include "cli/command_line.h"
#include "cli/route_from_points.h"

#include <cstdio>
#include <optional>

namespace {

const char* const kRouteUsage =
    "Usage: mareva-cli route --program-dir DIR --points LAT,LON;LAT,LON;...\n"
    "                        --departure YYYY-MM-DDTHH:MM [--edition NAME]\n";
const char* const kRouteAbout =
    "Prints the arrival times and the weather met at each waypoint of the route as the route\n"
    "export of the chart writes them (CSV). The ship (type, speed, engine) and the language\n"
    "come from the settings of DIR, the forecast from the newest data set of its data\n"
    "directory. The route has 2 to 12 waypoints in decimal degrees, north and east positive;\n"
    "the departure is UTC.\n"
    "Exit status: 0 printed, 1 the forecast cannot be loaded or was read only in part (the\n"
    "rows are still printed), 2 bad options.\n";

// The chart the stations along the legs are found on: the full area at this size.
const QSize kChartSize(1024, 768);

}  // namespace

// The route weather of the chart for a route given by its positions, as CSV on standard
// output.
int RunRouteCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("route"),
        .usage = QString::fromUtf8(kRouteUsage),
        .about = QString::fromUtf8(kRouteAbout),
        .options = RouteOptions(),
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    RouteRun run;
    // A returned value is the exit status of a run that ended early, its message already printed;
    // only an empty optional leaves run ready for the export.
    if (const std::optional<int> ended = ComputeRouteOfLine(line, kChartSize, run))
        return *ended;
    const Language language = LanguageOf(run.started.settings.Language);
    // The decimal separator follows the language in the settings, so the same route can give
    // different text for another program directory.
    const QByteArray csv =
        ExportRouteCsv(run.route, run.lastIndex, run.weather, DecimalSeparatorOf(language));
    std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
    std::fflush(stdout);
    // The rows are already out at this point; the 1 merely tells the caller that they rest on an
    // incomplete forecast.
    return run.started.state.DataSetInterrupted ? 1 : 0;
}
