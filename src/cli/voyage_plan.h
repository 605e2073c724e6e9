#pragma once

#include "base/text_table.h"
#include "data/current_route.h"
#include "ferry/ferry_ship.h"
#include "ferry/voyage.h"
#include "state/startup.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// A ferry of the route database and its route, as the commands on a ferry's voyage load them.
struct VoyagePlan {
    CurrentRoute route;
    FerryShip ship;
};

// The ship of that name and its route, from the route database; none, told, when either is
// missing. What is wrong with the ship's record is told and the ship sails as read.
std::optional<VoyagePlan> FindPlan(StartedState& started, const QString& shipName,
                                   Language language);

// The voyage the ferry window would compute for the plan leaving at `departureUtc`: the
// departure field as typed in local time of the zone, against the loaded forecast.
VoyageRequest RequestOfPlan(const VoyagePlan& plan, const QDateTime& departureUtc, bool outbound,
                            const QTimeZone& zone, const AppState& state);
