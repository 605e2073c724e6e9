/*
 * Switches the modes, loads the data set and then chooses the area from what was loaded.
 * LoadDataSet gets no kind as an argument, so the modes must be set in the state before the call
 * and put back if it fails.
 */
#include "chart/chart_data_set.h"

#include "base/main_menu_texts.h"
#include "state/load_data_set.h"

std::optional<AreaChoice> LoadChartDataSet(StartedState& started, MessageSink& messages,
                                           bool forecast, bool outlook)
{
    AppState& state = started.state;
    const bool previousForecast = state.ForecastMode;
    const bool previousOutlook = state.OutlookMode;
    state.ForecastMode = forecast;
    state.OutlookMode = outlook;
    if (!LoadDataSet(state, started.settings, messages)) {
        state.ForecastMode = previousForecast;
        state.OutlookMode = previousOutlook;
        return std::nullopt;
    }
    AreaChoice area = ChooseArea(state, started.settings);
    const QString missing =
        MainMenuTexts().Text(QStringLiteral("STR11"), LanguageOf(started.settings.Language)) +
        QStringLiteral(" (") + area.baseName + u')';
    // Without the points there is no coastline at all: the user may end the program here.
    if (area.pointsMissing)
        area.endProgram = !messages.WarningOrCancel(missing);
    else if (area.extentMissing)
        messages.Warning(missing);
    // Missing points take precedence: if the extent is missing too, one message is shown.
    return area;
}
