#pragma once

#include "base/edition.h"
#include "chart/chart_data_set.h"
#include "chart/route_weather.h"
#include "chart/station_choice.h"
#include "cli/command_line.h"
#include "data/current_route.h"
#include "state/startup.h"

#include <QDateTime>
#include <QSize>

#include <optional>
#include <vector>

// A route given by its positions, computed on the newest forecast of a program directory.
struct RouteRun {
    StartedState started;
    Edition edition = Edition::MAREVA;
    CurrentRoute route;  // with the departure (UTC)
    int lastIndex = 0;
    RouteWeather weather;
    AreaChoice area;       // the chart's map and full area
    StationChoice chosen;  // the forecast points along the legs, whose weather was used
};

// "YYYY-MM-DDTHH:MM" as a UTC time; none when it is not one.
std::optional<QDateTime> ParseUtcMinute(const QString& text);

// Starts the program of the directory as the edition and loads its newest forecast as the chart
// does. None, told on the error stream under the command's name, when there is no forecast.
std::optional<AreaChoice> StartWithForecast(StartedState& started, const QString& programDir,
                                            Edition edition, QSize screen, const char* command);

// The forecast points the chart collects along the route's legs on its full, unzoomed area.
StationChoice StationsAlongRoute(const CurrentRoute& route, const AreaChoice& choice, QSize screen,
                                 const TobsList& list, Edition edition);

// --program-dir, --points, --departure and --edition, which every command on a route takes.
std::vector<CommandOption> RouteOptions();

// Reads the route options, starts the program on a screen of the given size and computes the
// route's weather as the chart does on its full, unzoomed area. Returns the exit status when the
// command ends here (bad options 2, no forecast 1); none when `run` holds the route.
std::optional<int> ComputeRouteOfLine(const CommandLine& line, QSize screen, RouteRun& run);
