#include "viewers/sequence_pictures.h"

#include "chart/chart_data_set.h"
#include "chart/chart_printout.h"
#include "chart/off_window_chart.h"
#include "chart/station_selection.h"
#include "forecast/meteogram_export.h"
#include "viewers/weather_sequence.h"

#include <memory>

namespace {

// Pixels between the stations of a field picture: a doubled barb's shaft is 50 pixels long.
constexpr int kDoubledBarbSpacing = 50;

// Field pictures and meteograms appended from picture number n; n advanced.
void WritePictures(StartedState& started, const QString& mapBaseName, const QString& folder,
                   SequencePictureRun& run)
{
    const AppState& state = started.state;
    const Settings& settings = started.settings;
    const QSize screen(state.ScreenWidth, state.ScreenHeight);
    if (settings.Felddarstellung) {
        auto chart = std::make_unique<OffWindowChart>();
        SetUpOffWindowChart(*chart, started, mapBaseName, screen, ClockSeededRandomIndex());
        // The sequence is watched from afar: its wind barbs are drawn twice the size, and only
        // as many as stand a doubled barb's length apart, or they would cover one another.
        chart->scene.symbols.fieldDisplayDoubling = true;
        chart->scene.shownStations = KeepApart(chart->scene.shownStations, *chart->scene.stations,
                                               chart->background.Projection(), kDoubledBarbSpacing);
        run.pictureCount +=
            WriteChartPictures(folder, run.pictureCount, chart->background.Picture(),
                               chart->background.Projection(), chart->scene, chart->time,
                               settings.Legende)
                .written;
    }
    run.fieldCount = run.pictureCount;
    if (settings.Meteogramme && state.ForecastList.Count() > 0) {
        const MeteogramScene scene = MeteogramSceneOf(state, settings, *state.ForecastList.Get(0),
                                                      true, LanguageOf(settings.Language));
        const MeteogramExport done = ExportMeteograms(run.pictureCount, folder, state.ForecastList,
                                                      scene, screen, screen - QSize(0, 10));
        run.pictureCount = done.pictureNumber;
        run.stations = done.stations;
    }
}

}  // namespace

std::optional<SequencePictureRun> MakeSequencePictures(StartedState& started, MessageSink& messages,
                                                       const QString& folder)
{
    std::optional<SequencePictureRun> run;
    if (const std::optional<AreaChoice> choice = LoadChartDataSet(started, messages, true, false)) {
        DeleteGeneratedPictures(folder);
        run.emplace();
        WritePictures(started, choice->baseName, folder, *run);
    }
    DeleteNewDataMarker(folder);
    return run;
}
