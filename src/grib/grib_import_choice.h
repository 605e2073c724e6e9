#pragma once

#include "base/edition.h"
#include "grib/grib_import.h"
#include "settings/settings.h"

#include <optional>
#include <vector>

// The areas an import offers before it reads a file: a global file at a degree or finer holds
// far more points than a forecast, the area of the edition's charts far fewer.
struct GribImportAreas {
    std::optional<GribArea> edition;  // what the edition's charts cover; none without a map
    std::optional<GribArea> chart;    // the area the chart shows; none before it has one
};

// What the user chose: one of the areas (the edition's when the chart's is none) and the
// spacing of the forecast points.
struct GribImportChoice {
    enum class Area { Edition, Chart };
    Area area = Area::Edition;
    int spacing = 0;  // index into GribSpacings(), the finest first
};

struct GribSpacing {
    double lat;
    double lon;
};
// The spacings offered, the import's default first, each coarser than the one before.
const std::vector<GribSpacing>& GribSpacings();

// The options of the choice: area and spacing, without the sea mask.
GribImportOptions OptionsOf(const GribImportAreas& areas, const GribImportChoice& choice);

// How the edition names an imported run: by the whole area of the region its points lie in,
// never by the region or part shown, and not again when the data directory holds the run
// under any of the edition's forecast names.
GribRunNaming EditionRunNaming(Edition edition, const Settings& settings);
