/*
 * Collects the areas to offer for a GRIB import from the edition and from the chart area in the
 * settings, converting both to GribArea and leaving out the edition's when it has none.
 */
#include "chart/grib_areas.h"

#include "chart/chart_area.h"

namespace {

GribArea ToGribArea(const GeoArea& area)
{
    return {area.north, area.south, area.west, area.east};
}

}  // namespace

GribImportAreas OfferedGribAreas(const StartedState& started)
{
    const Settings& settings = started.settings;
    GribImportAreas areas;
    if (const std::optional<GeoArea> edition =
            EditionArea(started.state.edition, settings, settings.ProgramDir))
        areas.edition = ToGribArea(*edition);
    const GeoArea chart = ChartAreaOf(settings);
    if (chart.north + chart.south != 0.0 && chart.north > chart.south)
        areas.chart = ToGribArea(chart);
    return areas;
}
