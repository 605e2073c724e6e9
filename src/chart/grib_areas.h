#pragma once

#include "grib/grib_import_choice.h"
#include "state/startup.h"

// The areas the GRIB import offers: what the edition's charts cover and the chart's area as
// the settings keep it (none while the chart has shown none).
GribImportAreas OfferedGribAreas(const StartedState& started);
