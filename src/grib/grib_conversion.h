#pragma once

#include "grib/grib_forecast.h"
#include "grib/grib_import.h"

// Reads GRIB files into a compact forecast in one pass: each field is decoded once and only its
// values at the nodes kept as points are held (the nodes of each grid are chosen when the grid
// is first met); the steps, the run and the grid the points are taken from are settled at the
// end. The progress runs from 0 to `share`. On failure `forecast` holds nothing to use.
GribImportResult ConvertToForecast(const QStringList& files, const GribImportOptions& options,
                                   const GribProgress& progress, double share,
                                   GribForecast& forecast);
