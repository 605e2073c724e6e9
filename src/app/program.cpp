/*
 * Starts one edition of the program and serves it until its event loop ends. State and settings
 * come first, then the lock that admits a single copy, then the main menu, and after it the
 * dialogs and the chart, which the menu receives by pointer. All of these belong to this function
 * and share one StartedState, so nothing may use them after the return.
 */
#include "app/program.h"

#include "app/main_menu_window.h"
#include "app/single_instance.h"
#include "chart/chart_window.h"
#include "settings_dialog/settings_dialog.h"
#include "state/route_database_start.h"
#include "transfer/data_access_window.h"
#include "transfer/nm_dialer.h"
#include "voyage/ferries_window.h"
#include "voyage/ferries_window_chart.h"
#include "voyage/voyage_enroute.h"

#include <QApplication>

#include <memory>

int RunProgram(const LaunchInfo& launch, Edition edition, PasswordStore* passwords,
               MessageSink& messages, const QString& lockDirectory)
{
    // The settings are read before the single-instance check, so a second copy reads them too.
    StartedState started;
    InitGlobalState(started, edition, launch, passwords);

    const Language language = LanguageOf(started.settings.Language);
    SingleInstanceLock lock(lockDirectory);
    if (!lock.Acquire()) {
        messages.Warning(language == Language::English
                             ? QStringLiteral("MAREVA already running!")
                             : QStringLiteral("MAREVA bereits gestartet!"));
        return 255;
    }

    QApplication::setApplicationDisplayName(QStringLiteral("MAREVA 2000"));
    OpenRouteDatabaseAtStart(started, messages);

    MainMenuWindow window(started, messages);
    ApplyEditionToMainWindow(window);
    // Dial-up is offered where NetworkManager answers.
    std::unique_ptr<NmDialer> dialer;
    if (DialUpAvailable())
        dialer = std::make_unique<NmDialer>();
    // Declared after the dialer and after the window that is its parent. Locals are destroyed in
    // reverse order, so the child windows detach themselves before the main window could delete
    // them, and the dialer outlives both of its users.
    TFEinstel settingsDialog(started, messages, dialer.get(), &window);
    window.SetSettingsDialog(&settingsDialog);
    TFmailer dataAccess(started, messages, &settingsDialog, dialer.get(), &window);
    window.SetDataAccessWindow(&dataAccess);
    TFKarte chart(started, messages, &window);
    chart.SetEnrouteView(
        [&](const EnrouteVoyage& voyage) { ShowEnrouteSheet(started, messages, voyage, &window); });
    chart.SetGpsLogSwitch([&settingsDialog] { return settingsDialog.GpsLogOn(); });
    window.SetChartWindow(&chart);
    // NAVIRO's en-route action opens the ferry window; the other editions show the voyage
    // sheet of the chart's route.
    std::unique_ptr<TFerries> ferries;
    if (edition == Edition::NAVIRO) {
        // Stays null in the other editions; destroyed before the chart it was built with.
        ferries = std::make_unique<TFerries>(started, messages, &chart);
        SetFerriesAsEnroute(chart, *ferries, started, messages, &window);
    }
    settingsDialog.LoadSettingsIntoDialog();
    window.show();
    QApplication::exec();
    return 0;
}
