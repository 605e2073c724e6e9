/*
 * Puts the current route into the settings, saves them and then clears out expired data files; a
 * failed save only raises a warning, so the deletion still runs.
 */
#include "app/shutdown.h"

#include "base/main_menu_texts.h"
#include "transfer/housekeeping.h"

void Shutdown(StartedState& started, MessageSink& messages)
{
    // A reference, so SaveSettings(started) sees the route set below.
    Settings& settings = started.settings;
    settings.Strecke = started.state.Route.RouteName;  // the route comes back at the next start
    if (!SaveSettings(started)) {
        messages.Warning(MainMenuTexts().Text(QStringLiteral("SettingsNotWritten"),
                                              LanguageOf(settings.Language)) +
                         u' ' + started.settingsContext.filePath);
    }
    if (settings.LoeschAutom)
        DeleteExpiredDataFiles(settings.DataDir, settings.LoeschTag);
}
