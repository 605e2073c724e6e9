#pragma once

#include "base/edition.h"
#include "chart/route_weather.h"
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
    CurrentRoute route;
    int lastIndex = 0;
    RouteWeather weather;
};

// --program-dir, --points, --departure and --edition, which every command on a route takes.
std::vector<CommandOption> RouteOptions();

// Reads the route options, starts the program on a screen of the given size and computes the
// route's weather as the chart does on its full, unzoomed area. Returns the exit status when the
// command ends here (bad options 2, no forecast 1); none when `run` holds the route.
std::optional<int> ComputeRouteOfLine(const CommandLine& line, QSize screen, RouteRun& run);
