#include "chart_window_fixture.h"
#include "data/sea_mask.h"
#include "demo_grib.h"
#include "grib/grib_open_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

namespace {

// The chart of the points near Kiel, and the demo's northern forecast as a public model would
// send it, from a run a day after the forecast the chart shows unless a test writes another.
class GribOpenTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        const QString maskPath = QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm");
        ASSERT_TRUE(QFile::copy(maskPath, dir.filePath("seamask.pbm")));
        service = started.state.ForecastBaseTime;
        WriteRun(service.addDays(1));
    }

    // The GRIB file of a run of that time.
    void WriteRun(const QDateTime& time)
    {
        const std::optional<SeaMask> mask = SeaMask::Load(dir.filePath("seamask.pbm"));
        ASSERT_TRUE(mask);
        run = time;
        DemoProduct product;
        product.area = kNorthRegion;
        QString error;
        ASSERT_TRUE(WriteDemoGrib(product, Situation(run), *mask, grib, &error))
            << error.toStdString();
    }

    QStringList DataFiles() { return QDir(started.settings.DataDir).entryList(QDir::Files); }

    // The entries of the data menu's forecast runs as it opens.
    QList<QAction*> Runs()
    {
        QMenu* runs = chart->Button("TBAktVhs")->menu()->findChild<QMenu*>("Laeufe");
        EXPECT_NE(runs, nullptr);
        if (runs == nullptr)
            return {};
        Q_EMIT runs->aboutToShow();
        QList<QAction*> entries;
        for (QAction* action : runs->actions())
            if (!action->isSeparator())
                entries << action;
        return entries;
    }

    QDateTime service;  // the run of the service's forecast
    QDateTime run;      // the run of the GRIB file
    QString grib = dir.filePath("model.grib2");
};

}  // namespace

TEST_F(GribOpenTest, AnImportedRunBecomesTheForecastTheChartShows)
{
    const QStringList before = DataFiles();
    ASSERT_TRUE(ImportGribWithProgress(chart.get(), started, messages, {grib}));
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_TRUE(messages.information[0].contains("48")) << messages.information[0].toStdString();
    const QString written = run.toString("yyMMddhh") + ".vhn";
    EXPECT_TRUE(DataFiles().contains(written));
    EXPECT_EQ(DataFiles().size(), before.size() + 1);  // the service's file stays beside it

    chart->ChooseDataKind(DataKind::Forecasts);
    EXPECT_EQ(started.state.ForecastBaseTime, run);
    EXPECT_GT(started.state.ForecastList.Count(), 100);
    EXPECT_FALSE(chart->ShownStations().empty());

    // The same run again would replace the file now there: refused, nothing changed.
    EXPECT_FALSE(ImportGribWithProgress(chart.get(), started, messages, {grib}));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains(written)) << messages.warnings[0].toStdString();
    EXPECT_EQ(DataFiles().size(), before.size() + 1);
}

// An imported run older than the service's forecast is shown after the import and stays chosen
// until another run is chosen in the data menu, where both are listed.
TEST_F(GribOpenTest, AnOlderImportedRunIsShownAndStaysChosenUntilAnotherIs)
{
    WriteRun(service.addDays(-1));
    ASSERT_TRUE(ImportGribWithProgress(chart.get(), started, messages, {grib}));
    const QString imported = run.toString("yyMMddhh") + ".vhn";
    EXPECT_EQ(started.state.ChosenForecastRun, imported);
    chart->ChooseDataKind(DataKind::Forecasts);  // as the menu does after the import
    EXPECT_EQ(started.state.ForecastBaseTime, run);
    EXPECT_GT(started.state.ForecastList.Count(), 100);

    // The newest choice, then the service's run and the imported one, newest first.
    QList<QAction*> runs = Runs();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1]->text(), service.toString("dd.MM.yyyy hh") + " UTC");
    EXPECT_EQ(runs[2]->text(), run.toString("dd.MM.yyyy hh") + " UTC");
    EXPECT_FALSE(runs[0]->isChecked());
    EXPECT_FALSE(runs[1]->isChecked());
    EXPECT_TRUE(runs[2]->isChecked());

    // Opened again, as from the main menu, the chart shows the run chosen.
    ASSERT_TRUE(LoadChartDataSet(started, messages, true, false));
    EXPECT_EQ(started.state.ForecastBaseTime, run);

    runs[1]->trigger();
    EXPECT_EQ(started.state.ForecastBaseTime, service);
    EXPECT_EQ(chart->ShownStations().size(), 9u);
    runs = Runs();
    EXPECT_TRUE(runs[1]->isChecked());
    EXPECT_FALSE(runs[2]->isChecked());

    runs[2]->trigger();
    EXPECT_EQ(started.state.ForecastBaseTime, run);
    Runs()[0]->trigger();  // the newest again
    EXPECT_EQ(started.state.ForecastBaseTime, service);
    EXPECT_TRUE(started.state.ChosenForecastRun.isEmpty());
    EXPECT_TRUE(Runs()[0]->isChecked());
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('\n').toStdString();
}

// What the window says, in the language shown.
TEST_F(GribOpenTest, AFileThatIsNoGribLeavesTheDataAsItWasAndIsSaidInTheLanguageShown)
{
    const QString text = dir.filePath("notes.grb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("wind NW 5, later W 6\n");
    file.close();
    const QStringList before = DataFiles();
    const struct {
        Language language;
        const char* notGrib;
        const char* takenOver;
    } cases[] = {
        {Language::English, " is not a GRIB file.", "GRIB forecast taken over: "},
        {Language::German, " ist keine GRIB-Datei.", "GRIB-Vorhersage übernommen: "},
    };
    for (const auto& c : cases) {
        WindowTexts::SelectEverywhere(c.language);
        messages.warnings.clear();
        EXPECT_FALSE(ImportGribWithProgress(chart.get(), started, messages, {text}));
        EXPECT_EQ(messages.warnings, QStringList{text + QString::fromUtf8(c.notGrib)});
        EXPECT_EQ(DataFiles(), before);
    }
    // The summary of a file imported, in German as the language was left.
    ASSERT_TRUE(ImportGribWithProgress(chart.get(), started, messages, {grib}));
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_TRUE(messages.information[0].startsWith(QString::fromUtf8(cases[1].takenOver)))
        << messages.information[0].toStdString();
}
