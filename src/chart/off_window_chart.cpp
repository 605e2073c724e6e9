/*
 * Fills a chart that has no window, in the order time steps, map background and plotted scene,
 * with one chart area serving both the background and the station choice.
 */
#include "chart/off_window_chart.h"

#include "chart/chart_area.h"
#include "data/local_time.h"

#include <QTime>

void SetUpOffWindowChart(OffWindowChart& chart, const StartedState& started,
                         const QString& mapBaseName, QSize size, const RandomIndex& random)
{
    const AppState& state = started.state;
    const Settings& settings = started.settings;
    chart.time = SetUpChartTime(state, 1, {QTime::currentTime(), LocalUtcOffset()});
    GeoArea area = ChartAreaOf(settings);
    chart.background.Update(size, MapSizeOf(size, 0), size.height(), area,
                            BackgroundStyleOf(settings, mapBaseName));
    chart.scene = ChartSceneOf(state, settings);
    // The choice reads chart.scene.stations, so the scene must be assigned first.
    chart.scene.shownStations = SelectStations(
        *chart.scene.stations, area, DensityAtStart(settings.Dichte, state.edition), random);
}
