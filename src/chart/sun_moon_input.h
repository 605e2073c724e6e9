#pragma once

#include "chart/time_navigation.h"
#include "data/station.h"

#include <QDateTime>

#include <optional>
#include <vector>

// The place and moment the sun and moon table is computed for.
struct SunMoonInput {
    double latitude = 0.0;
    double longitude = 0.0;
    QDateTime moment;
};

// The marked station at the valid time of the current step in its own record; without a mark,
// the station plotted last at the chart's shown time. Nothing when the chart shows no station.
std::optional<SunMoonInput> SunMoonInputOf(const TobsList& list, int marked,
                                           const std::vector<int>& shown, const ChartTime& time);
