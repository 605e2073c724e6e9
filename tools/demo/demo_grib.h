#pragma once

#include "demo_products.h"
#include "situation.h"

#include <QString>

class SeaMask;

// The demo forecast as a public model would send it: GRIB messages of a regular
// latitude/longitude grid over the product's area at its spacing, one message per parameter and
// step, the nodes on land missing (bitmap). Parameters by ecCodes' short names: 10u, 10v, i10fg,
// msl, 2t, 2d, tp (accumulated from the run's start), tcc, lcc, mcc, hcc, vis, sst, swh, and the
// wave systems under the WMO's names (shww, wvdir, mpww; swell, swdir, swper), ucurr, vcurr; the
// run is the situation's base time, the centre "missing" (255).

// Writes the product's forecast as GRIB 2 into `path`. False when it cannot be written or
// encoded (`error` says why).
bool WriteDemoGrib(const DemoProduct& product, const Situation& situation, const SeaMask& mask,
                   const QString& path, QString* error);
