/*
 * Gathers the running voyage, the settings and the route picture, has the voyage sheet built from
 * them and opens its preview. The picture goes through a file in the program directory: it is
 * written first and then loaded into the sheet's context. withReturn keeps its default, so only
 * the outbound picture is made.
 */
#include "voyage/voyage_enroute.h"

#include "voyage/route_pictures.h"
#include "voyage/voyage_page_route.h"
#include "voyage/voyage_preview.h"
#include "widgets/window_texts.h"

void ShowEnrouteSheet(StartedState& started, MessageSink& messages, const EnrouteVoyage& voyage,
                      QWidget* mainWindow, const VoyagePrinterSetup& setUpPrinter)
{
    const AppState& state = started.state;
    const Settings& settings = started.settings;
    const Language language = WindowTexts::Selected();

    RoutePictureMap map;
    map.mapBaseName = voyage.mapBase;
    map.area = voyage.area;
    map.scaleFactor = state.ScaleFactor;
    // Drawn anew each time, because LoadRoutePicture would otherwise take an existing file with an
    // earlier route.
    MakeRoutePictures(settings.ProgramDir, voyage.route, map);

    std::vector<int> selected;
    for (const ChosenStation& chosen : voyage.stations.Entries())
        selected.push_back(chosen.index);
    const SheetContext context =
        SheetContextOf(started, language, std::move(selected),
                       LoadRoutePicture(settings.ProgramDir, voyage.route, map, true));

    RouteSheetVoyage route;
    route.route = voyage.route;
    route.weather = voyage.weather;
    route.lastIndex = voyage.lastIndex;
    route.shipName = settings.ShipName;
    route.thresholds = SettingsThresholds(settings);
    const VoyageSheet sheet = RouteVoyageSheet(route, context);
    // The messages come before the page test, so they also appear when there is no sheet to
    // preview.
    for (const QString& message : sheet.messages)
        messages.Warning(message);
    if (!sheet.page)
        return;

    PreviewVoyagePage(*sheet.page, messages, language, mainWindow, setUpPrinter);
}
