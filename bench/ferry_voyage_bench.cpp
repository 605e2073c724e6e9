// NAVIRO's ferry window: from a click on today's first timetable cell to the voyage's rows drawn on
// the preview's page. The demo's Kiel–Oslo ferry on the demo forecast, the window open with the
// data set loaded as the chart loads it; timed: the departure taken from the cell, the voyage
// computed (legs, times, trend, warnings), the route pictures drawn and written, the sheet's
// rows found and the page drawn scaled into a 1000 × 700 preview area. The forecast points are
// all of the file's (more than the chart picks along the route: the rows' search is the
// longer for it). Cold: the first click of a fresh process; warm: clicks repeated.
#include "bench_support.h"
#include "chart/chart_data_set.h"
#include "state/startup.h"
#include "voyage/ferries_window.h"
#include "voyage/route_pictures.h"
#include "voyage/voyage_page_body.h"
#include "voyage/voyage_page_ferry.h"
#include "voyage/voyage_page_output.h"
#include "window_bench_support.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

namespace {

class QuietMessages : public MessageSink {
public:
    void Warning(const QString&) override {}
    bool Question(const QString&) override { return true; }
};

// A program directory with every edition's demo data and the demo's ferries, as
// `mareva-cli demo` writes it; empty when it could not be made.
const QString& NaviroProgramDir()
{
    static QTemporaryDir dir;
    static const QString made = [] {
        QProcess cli;
        cli.start(QStringLiteral(MAREVA_CLI), {"demo", "--program-dir", dir.path()});
        const bool done = dir.isValid() && cli.waitForFinished(120000) && cli.exitCode() == 0;
        return done ? dir.path() + u'/' : QString();
    }();
    return made;
}

class FerryWindow {
public:
    explicit FerryWindow(const QString& programDir)
    {
        InitGlobalState(started_, Edition::NAVIRO, {programDir + QStringLiteral("naviro"), false},
                        nullptr);
        started_.DModulef.OpenRouteDatabase(programDir);
        const std::optional<AreaChoice> area = LoadChartDataSet(started_, messages_, true, false);
        if (!area)
            return;
        map_.mapBaseName = programDir + area->baseName;
        map_.area = ChartAreaOf(started_.settings);
        map_.withReturn = true;
        selected_.resize(size_t(started_.state.ForecastList.Count()));
        std::iota(selected_.begin(), selected_.end(), 0);

        window_ = std::make_unique<TFerries>(started_, messages_);
        FerriesChartLink link;
        link.selectedStations = [this] { return selected_; };
        window_->SetChartLink(link);
        window_->SetSheet({[this](const VoyageRequest& request, const FerryShip& ship) {
                               DrawPreview(request, ship);
                           },
                           {}});
        window_->Show();
    }

    // Seconds from the click on Monday's first cell to the preview's page drawn; negative when
    // no page with rows was drawn.
    double ClickToRows()
    {
        rowsDrawn_ = 0;
        QElapsedTimer timer;
        timer.start();
        window_->ClickCell(QDate::currentDate().dayOfWeek() - 1, 0);
        window_->Preview();
        const double seconds = timer.nsecsElapsed() * 1e-9;
        return rowsDrawn_ > 0 ? seconds : -1.0;
    }

    bool Ready() const { return window_ != nullptr; }

private:
    void DrawPreview(const VoyageRequest& request, const FerryShip& ship)
    {
        const QString folder = started_.settings.ProgramDir;
        MakeRoutePictures(folder, request.route, map_);
        const VoyageSheet sheet = FerryVoyageSheet(
            {request, ship},
            SheetContextOf(started_, Language::English, selected_,
                           LoadRoutePicture(folder, request.route, map_, request.outbound)));
        if (!sheet.page)
            return;
        QImage preview(1000, 700, QImage::Format_RGB32);
        QPainter painter(&preview);
        const QSize pageUnits(29700, 21000);
        DrawVoyagePageScaled(painter, *sheet.page, pageUnits,
                             PreviewPageArea(preview.size(), pageUnits));
        rowsDrawn_ = int(sheet.page->rows.size());
    }

    StartedState started_;
    QuietMessages messages_;
    RoutePictureMap map_;
    std::vector<int> selected_;
    std::unique_ptr<TFerries> window_;
    int rowsDrawn_ = 0;
};

double TimeFirstClick(const std::vector<std::string>& args)
{
    std::unique_ptr<QApplication> app(StartBenchApplication("naviro"));
    FerryWindow window(QString::fromStdString(args.at(0)));
    return window.Ready() ? window.ClickToRows() : -1.0;
}

void CellToRowsCold(benchmark::State& state)
{
    const QString& dir = NaviroProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    for (auto _ : state) {
        const double seconds = MeasureInFreshProcess("click", {dir.toStdString()});
        if (seconds < 0) {
            state.SkipWithError("the measuring process drew no voyage rows");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void CellToRowsWarm(benchmark::State& state)
{
    const QString& dir = NaviroProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    // Kept to the end of the process: its window must not outlive the application object.
    static FerryWindow window(dir);
    if (!window.Ready()) {
        state.SkipWithError("the demo forecast could not be loaded");
        return;
    }
    for (auto _ : state) {
        const double seconds = window.ClickToRows();
        if (seconds < 0) {
            state.SkipWithError("no voyage rows were drawn");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(CellToRowsCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(CellToRowsWarm)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (RunFreshMeasurementIfAsked(argc, argv, {{"click", TimeFirstClick}}))
        return 0;
    std::unique_ptr<QApplication> app(StartBenchApplication("ferry_voyage_bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
