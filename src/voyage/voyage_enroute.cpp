#include "voyage/voyage_enroute.h"

#include "voyage/route_pictures.h"
#include "voyage/voyage_page_route.h"
#include "voyage/voyage_preview.h"
#include "voyage/voyage_print.h"
#include "widgets/window_texts.h"

SheetContext ProgramSheetContext(const StartedState& started, std::vector<int> selected,
                                 QImage routePicture)
{
    const AppState& state = started.state;
    const Settings& settings = started.settings;
    SheetContext context;
    context.edition = state.edition;
    context.language = WindowTexts::Selected();
    context.forecastList = &state.ForecastList;
    context.selected = std::move(selected);
    context.forecastBaseTime = state.ForecastBaseTime;
    context.steps = state.Steps;
    context.degreesAndMinutes = settings.GradMin;
    context.printerFontPoints = settings.FontSize;
    const NavigationTexts navigation = ReadNavigationTexts(settings.DataDir);
    context.navigationTexts = navigation.lines;
    context.navminFirstLine = navigation.navminFirstLine;
    context.routePicture = std::move(routePicture);
    context.compiledAt = QDateTime::currentDateTimeUtc();
    return context;
}

void ShowVoyageSheet(const VoyageSheet& sheet, MessageSink& messages, QWidget* mainWindow,
                     const VoyagePrinterSetup& setUpPrinter, bool printAtOnce)
{
    for (const QString& message : sheet.messages)
        messages.Warning(message);
    if (!sheet.page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (setUpPrinter)
        setUpPrinter(printer);
    if (!printAtOnce) {
        Tpreview preview(*sheet.page, VoyagePrinterPageUnits(printer), mainWindow);
        preview.exec();
        if (!preview.PrintChosen())
            return;
    }
    PrintVoyagePage(*sheet.page, printer, messages, sheet.page->language);
}

void ShowEnrouteSheet(StartedState& started, MessageSink& messages, const EnrouteVoyage& voyage,
                      QWidget* mainWindow, const VoyagePrinterSetup& setUpPrinter)
{
    const AppState& state = started.state;
    const Settings& settings = started.settings;

    RoutePictureMap map;
    map.mapBaseName = voyage.mapBase;
    map.area = voyage.area;
    map.scaleFactor = state.ScaleFactor;
    MakeRoutePictures(settings.ProgramDir, voyage.route, map);

    std::vector<int> selected;
    for (const ChosenStation& chosen : voyage.stations.Entries())
        selected.push_back(chosen.index);
    const SheetContext context = ProgramSheetContext(
        started, selected, LoadRoutePicture(settings.ProgramDir, voyage.route, map, true));

    RouteSheetVoyage route;
    route.route = voyage.route;
    route.weather = voyage.weather;
    route.lastIndex = voyage.lastIndex;
    route.shipName = settings.ShipName;
    route.thresholds = SettingsThresholds(settings);
    ShowVoyageSheet(RouteVoyageSheet(route, context), messages, mainWindow, setUpPrinter);
}
