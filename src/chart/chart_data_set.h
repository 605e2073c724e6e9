#pragma once

#include "base/messages.h"
#include "chart/chart_area.h"
#include "state/startup.h"

#include <optional>

// Loads the data set of the given kind and chooses the map and the chart area for it, telling
// the user what is missing (the data set, or the map's files). None when the data set could not be
// loaded; the modes are then as they were before. A missing map's message offers Cancel, which
// asks for the end of the program (`endProgram`).
std::optional<AreaChoice> LoadChartDataSet(StartedState& started, MessageSink& messages,
                                           bool forecast, bool outlook);
