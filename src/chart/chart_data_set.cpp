#include "chart/chart_data_set.h"

#include "app/load_data_set.h"
#include "app/main_menu_texts.h"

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
    const AreaChoice area = ChooseArea(state, started.settings);
    if (area.extentMissing || area.pointsMissing)
        messages.Warning(
            MainMenuTexts().Text(QStringLiteral("STR11"), LanguageOf(started.settings.Language)) +
            QStringLiteral(" (") + area.baseName + u')');
    return area;
}
