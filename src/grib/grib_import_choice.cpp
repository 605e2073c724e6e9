/*
 * Turns the user's choice of area and spacing into import options, and supplies the edition's rule
 * for naming the imported run.
 */
#include "grib/grib_import_choice.h"

#include "state/data_file_names.h"

const std::vector<GribSpacing>& GribSpacings()
{
    static const std::vector<GribSpacing> spacings{{0.5, 0.75}, {1.0, 1.5}, {2.0, 3.0}};
    return spacings;
}

GribImportOptions OptionsOf(const GribImportAreas& areas, const GribImportChoice& choice)
{
    GribImportOptions options;
    // The index is not checked, so it must be 0 to 2.
    const GribSpacing& spacing = GribSpacings()[size_t(choice.spacing)];
    options.latSpacing = spacing.lat;
    options.lonSpacing = spacing.lon;
    // Without a chart area the edition's is used; if that is none as well, no area limits the
    // import.
    options.area =
        choice.area == GribImportChoice::Area::Chart && areas.chart ? areas.chart : areas.edition;
    return options;
}

GribRunNaming EditionRunNaming(Edition edition, const Settings& settings)
{
    // Captured by value, since the function is called after this one has returned.
    return {[edition, settings](const GribArea& points) {
                return ForeignForecastExtension(
                    edition, settings,
                    GeoExtent{points.south, points.north, points.west, points.east});
            },
            EditionForecastPatterns(edition, settings)};
}
