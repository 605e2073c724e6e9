#include "voyage/ferries_window_chart.h"

#include "chart/chart_window.h"

FerriesChartLink ChartLinkOf(TFKarte& chart)
{
    FerriesChartLink link;
    link.reprojectRoute = [&chart] { chart.Route().ShowLoadedRoute(); };
    link.selectedStations = [&chart] {
        std::vector<int> indexes;
        for (const ChosenStation& chosen : chart.Choice().Entries())
            indexes.push_back(chosen.index);
        return indexes;
    };
    link.enableChartButtons = [&chart](bool enabled) {
        for (const char* name : {"Returnbutton", "DruckButton"}) {
            if (QToolButton* button = chart.Button(QString::fromLatin1(name)))
                button->setEnabled(enabled);
        }
    };
    return link;
}

void SetFerriesAsEnroute(TFKarte& chart, TFerries& ferries)
{
    ferries.SetChartLink(ChartLinkOf(chart));
    chart.SetFerriesView([&chart, &ferries] {
        ferries.Open();
        chart.Route().ReloadCurrentRoute();
    });
}
