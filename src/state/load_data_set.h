#pragma once

#include "base/messages.h"
#include "settings/settings.h"
#include "state/app_state.h"

// Loads the data set that ForecastMode and OutlookMode choose for the running edition from
// the newest file of the product in the data directory, or from the forecast run chosen in the
// data menu (ChosenForecastRun) while it can be read: fills the list, the data times, the step
// values and the heading. On failure the user is told why and the previous state of the views
// stays as it was.
bool LoadDataSet(AppState& state, const Settings& settings, MessageSink& messages);

// LITORA: fills observation slots 47 down to 1 from the files of the earlier observation
// times, where they exist.
void LoadEarlierObservations(AppState& state, const Settings& settings, MessageSink& messages);

// Smallest and largest latitude and longitude of the records, each pair widened on both
// sides by 15 % of its range.
GeoExtent ComputeForecastExtent(const TobsList& list);
