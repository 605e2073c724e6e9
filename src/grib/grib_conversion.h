#pragma once

#include "grib/grib_forecast.h"
#include "grib/grib_import.h"

// Reads GRIB files into a compact forecast: a first pass over the messages' keys learns the
// parameters, the valid times and the grid; the points are chosen; a second pass decodes the
// messages of the steps kept, one at a time. The progress runs from 0 to `share`. On failure
// `forecast` holds nothing to use.
GribImportResult ConvertToForecast(const QStringList& files, const GribImportOptions& options,
                                   const GribProgress& progress, double share,
                                   GribForecast& forecast);
