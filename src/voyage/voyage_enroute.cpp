#include "voyage/voyage_enroute.h"

#include "voyage/route_pictures.h"
#include "voyage/voyage_page_route.h"
#include "voyage/voyage_preview.h"
#include "voyage/voyage_print.h"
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
    MakeRoutePictures(settings.ProgramDir, voyage.route, map);

    SheetContext context;
    context.edition = state.edition;
    context.language = language;
    context.forecastList = &state.ForecastList;
    for (const ChosenStation& chosen : voyage.stations.Entries())
        context.selected.push_back(chosen.index);
    context.forecastBaseTime = state.ForecastBaseTime;
    context.steps = state.Steps;
    context.degreesAndMinutes = settings.GradMin;
    context.printerFontPoints = settings.FontSize;
    const NavigationTexts navigation = ReadNavigationTexts(settings.DataDir);
    context.navigationTexts = navigation.lines;
    context.navminFirstLine = navigation.navminFirstLine;
    context.routePicture = LoadRoutePicture(settings.ProgramDir, voyage.route, map, true);
    context.compiledAt = QDateTime::currentDateTimeUtc();

    RouteSheetVoyage route;
    route.route = voyage.route;
    route.weather = voyage.weather;
    route.lastIndex = voyage.lastIndex;
    route.shipName = settings.ShipName;
    route.thresholds = SettingsThresholds(settings);
    const VoyageSheet sheet = RouteVoyageSheet(route, context);
    for (const QString& message : sheet.messages)
        messages.Warning(message);
    if (!sheet.page)
        return;

    QPrinter printer(QPrinter::HighResolution);
    if (setUpPrinter)
        setUpPrinter(printer);
    Tpreview preview(*sheet.page, VoyagePrinterPageUnits(printer), mainWindow);
    preview.exec();
    if (preview.PrintChosen())
        PrintVoyagePage(*sheet.page, printer, messages, language);
}
