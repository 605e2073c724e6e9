/*
 * Connects the ferry window to the chart through two sets of callbacks: one redraws the route,
 * reads the chosen stations and switches chart buttons, the other previews or prints the voyage
 * sheet. Preview and print share one lambda that makes the route pictures, builds the sheet,
 * passes on its messages and then shows or prints the page. The callbacks keep references to the
 * chart, the started state and the message sink, so these must outlive the ferry window's use of
 * them.
 */
#include "voyage/ferries_window_chart.h"

#include "chart/chart_window.h"
#include "voyage/route_pictures.h"
#include "voyage/voyage_page_ferry.h"
#include "voyage/voyage_preview.h"
#include "voyage/voyage_print.h"
#include "widgets/window_texts.h"

#include <QPrinter>

namespace {

std::vector<int> SelectedStationsOf(const TFKarte& chart)
{
    std::vector<int> indexes;
    for (const ChosenStation& chosen : chart.Choice().Entries())
        indexes.push_back(chosen.index);
    return indexes;
}

}  // namespace

FerriesChartLink ChartLinkOf(TFKarte& chart)
{
    FerriesChartLink link;
    link.reprojectRoute = [&chart] { chart.Route().ShowLoadedRoute(); };
    link.selectedStations = [&chart] { return SelectedStationsOf(chart); };
    link.enableChartButtons = [&chart](bool enabled) {
        for (const char* name : {"Returnbutton", "DruckButton"}) {
            // A name the chart has no button for is skipped.
            if (QToolButton* button = chart.Button(QString::fromLatin1(name)))
                button->setEnabled(enabled);
        }
    };
    return link;
}

FerriesSheet FerriesSheetOf(StartedState& started, MessageSink& messages, TFKarte& chart,
                            QWidget* mainWindow, VoyagePrinterSetup setUpPrinter)
{
    // The map, scale, language and stations are read at each call, so a sheet follows the settings
    // of that moment and not those at connection time.
    const auto show = [&started, &messages, &chart, mainWindow, setUpPrinter](
                          const VoyageRequest& request, const FerryShip& ship, bool printAtOnce) {
        RoutePictureMap map;
        map.mapBaseName = chart.MapBase();
        map.area = ChartAreaOf(started.settings);
        map.scaleFactor = started.state.ScaleFactor;
        map.withReturn = true;
        const QString folder = started.settings.ProgramDir;
        // The pictures are made before LoadRoutePicture below asks for one with the same folder,
        // route and map.
        MakeRoutePictures(folder, request.route, map);
        const Language language = WindowTexts::Selected();
        const VoyageSheet sheet = FerryVoyageSheet(
            {request, ship},
            SheetContextOf(started, language, SelectedStationsOf(chart),
                           LoadRoutePicture(folder, request.route, map, request.outbound)));
        // Messages go out before the page is tested, so the user also sees them when no sheet
        // comes about.
        for (const QString& message : sheet.messages)
            messages.Warning(message);
        if (!sheet.page)
            return;
        if (!printAtOnce) {
            PreviewVoyagePage(*sheet.page, messages, language, mainWindow, setUpPrinter);
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        if (setUpPrinter)
            setUpPrinter(printer);
        PrintVoyagePage(*sheet.page, printer, messages, language);
    };
    FerriesSheet sheet;
    sheet.preview = [show](const VoyageRequest& request, const FerryShip& ship) {
        show(request, ship, false);
    };
    sheet.print = [show](const VoyageRequest& request, const FerryShip& ship) {
        show(request, ship, true);
    };
    return sheet;
}

void SetFerriesAsEnroute(TFKarte& chart, TFerries& ferries, StartedState& started,
                         MessageSink& messages, QWidget* mainWindow)
{
    ferries.SetChartLink(ChartLinkOf(chart));
    ferries.SetSheet(FerriesSheetOf(started, messages, chart, mainWindow));
    // The reload stands after Open so that it picks up what was edited while the window was shown.
    chart.SetFerriesView([&chart, &ferries] {
        ferries.Open();
        chart.Route().ReloadCurrentRoute();
    });
}
