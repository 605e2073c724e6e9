// The text window showing the demo's largest text item: from the window opened on the reports
// folder to the item's text painted (the file read and decoded, the text laid out), at
// 1024 x 768, on the demo data of MAREVA. Cold: the first showing in a fresh process, with the
// files in the page cache. Warm: the window opened again and again in one process.
#include "bench_support.h"
#include "state/startup.h"
#include "viewers/text_products.h"
#include "viewers/texts_window.h"
#include "window_bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct ItemPlace {
    int folder = -1;
    int index = -1;
    qint64 bytes = 0;
};

// The item of MAREVA's northern text window whose file is largest.
ItemPlace LargestItem(const QString& dataDir)
{
    const TextProductContext context{Edition::MAREVA, QStringLiteral("n"), 1, false, dataDir};
    const std::vector<TextFolder> folders = TextFolders(Edition::MAREVA, context.regionLetter);
    ItemPlace largest;
    for (int f = 0; f < int(folders.size()); ++f)
        for (int i = 0; i < int(folders[f].items.size()); ++i) {
            const std::optional<QString> product = TextProductName(context, f, i);
            if (!product)
                continue;
            const qint64 bytes =
                QFileInfo(QDir(dataDir).filePath(TextFileName(context, *product))).size();
            if (bytes > largest.bytes)
                largest = {f, i, bytes};
        }
    return largest;
}

class TextWindow {
public:
    explicit TextWindow(const QString& programDir)
    {
        InitGlobalState(started_, Edition::MAREVA, {programDir + QStringLiteral("mareva"), false},
                        nullptr);
        item_ = LargestItem(started_.settings.DataDir);
        window_ = std::make_unique<TFtexte>(started_);
        window_->resize(1024, 768);
        window_->TextBox()->viewport()->installEventFilter(&paints_);
    }

    // Seconds from opening the window to the item's text painted; negative when it showed
    // nothing.
    double OpenAndShowLargest()
    {
        if (item_.folder < 0)
            return -1.0;
        paints_.count = 0;
        QElapsedTimer timer;
        timer.start();
        window_->Show(true);
        window_->OpenFolder(item_.folder);
        window_->ClickItem(item_.folder, item_.index);
        ProcessEventsUntil([this] { return paints_.count > 0; }, timer);
        const double seconds = timer.nsecsElapsed() * 1e-9;
        const bool shown = window_->TextBox()->document()->characterCount() > item_.bytes / 2;
        return paints_.count > 0 && shown ? seconds : -1.0;
    }

    void Close()
    {
        window_->close();
        QCoreApplication::processEvents();
    }

private:
    StartedState started_;
    ItemPlace item_;
    PaintCounter paints_;
    std::unique_ptr<TFtexte> window_;
};

double TimeFirstShowing(const std::vector<std::string>& args)
{
    std::unique_ptr<QApplication> app(StartBenchApplication("text_window_bench"));
    TextWindow window(QString::fromStdString(args.at(0)));
    return window.OpenAndShowLargest();
}

void LargestTextCold(benchmark::State& state)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    for (auto _ : state) {
        const double seconds = MeasureInFreshProcess("show", {dir.toStdString()});
        if (seconds < 0) {
            state.SkipWithError("the measuring process showed no text");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void LargestTextWarm(benchmark::State& state)
{
    const QString& dir = DemoProgramDir();
    if (dir.isEmpty()) {
        state.SkipWithError("the demo data could not be written");
        return;
    }
    // Kept to the end of the process: its windows must not outlive the application object.
    static TextWindow* window = new TextWindow(dir);
    window->OpenAndShowLargest();  // the first showing is the cold one
    window->Close();
    for (auto _ : state) {
        const double seconds = window->OpenAndShowLargest();
        window->Close();
        if (seconds < 0) {
            state.SkipWithError("no text was shown");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(LargestTextCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly();
BENCHMARK(LargestTextWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly();

int main(int argc, char** argv)
{
    if (RunFreshMeasurementIfAsked(argc, argv, {{"show", TimeFirstShowing}}))
        return 0;
    std::unique_ptr<QApplication> app(StartBenchApplication("text_window_bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
