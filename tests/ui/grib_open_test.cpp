#include "chart_window_fixture.h"
#include "data/sea_mask.h"
#include "demo_grib.h"
#include "grib/grib_import_dialog.h"
#include "grib/grib_open_window.h"
#include "grib/grib_writer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTimer>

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

    // The GRIB file of a run of that time over the area.
    void WriteRun(const QDateTime& time, const GeoBox& over = kNorthRegion, int steps = 48)
    {
        const std::optional<SeaMask> mask = SeaMask::Load(dir.filePath("seamask.pbm"));
        ASSERT_TRUE(mask);
        run = time;
        DemoProduct product;
        product.area = over;
        product.steps = steps;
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

    // The southern region's map, a coast across the western Mediterranean.
    void WriteSouthernMap()
    {
        ASSERT_TRUE(WriteMapFiles(dir.filePath("seemed"),
                                  EncodeMapFiles({{30, 0, {{0.1, 36.0}, {9.9, 36.0}}},
                                                  {46, 20, {{12.1, 44.5}, {19.5, 40.0}}}})));
    }

    bool Import() { return ImportGribWithProgress(chart.get(), started, messages, {grib}, areas); }

    QDateTime service;  // the run of the service's forecast
    QDateTime run;      // the run of the GRIB file
    QString grib = dir.filePath("model.grib2");
    // The northern region stands for the edition's area; the chart shows the points near Kiel.
    GribImportAreas areas{GribArea{66.0, 47.0, -15.0, 32.0}, GribArea{55.0, 54.0, 9.0, 12.0}};
};

}  // namespace

TEST_F(GribOpenTest, AnImportedRunBecomesTheForecastTheChartShows)
{
    const QStringList before = DataFiles();
    ASSERT_TRUE(Import());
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
    EXPECT_FALSE(Import());
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains(written)) << messages.warnings[0].toStdString();
    EXPECT_EQ(DataFiles().size(), before.size() + 1);
}

// An imported run older than the service's forecast is shown after the import and stays chosen
// until another run is chosen in the data menu, where both are listed.
TEST_F(GribOpenTest, AnOlderImportedRunIsShownAndStaysChosenUntilAnotherIs)
{
    WriteRun(service.addDays(-1));
    ASSERT_TRUE(Import());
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
        EXPECT_FALSE(ImportGribWithProgress(chart.get(), started, messages, {text}, areas));
        EXPECT_EQ(messages.warnings, QStringList{text + QString::fromUtf8(c.notGrib)});
        EXPECT_EQ(DataFiles(), before);
    }
    // The summary of a file imported, in German as the language was left.
    ASSERT_TRUE(Import());
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_TRUE(messages.information[0].startsWith(QString::fromUtf8(cases[1].takenOver)))
        << messages.information[0].toStdString();
}

// A run over both regions, the edition's whole area, is named by its southern points; shown, it
// leaves the chart in the region and area it was, and is among the runs, checked. Shown in the
// other region, the same run is not written again.
TEST_F(GribOpenTest, ARunOverBothRegionsLeavesTheUserWhereHeWas)
{
    WriteSouthernMap();
    WriteRun(service.addDays(1), GeoBox{30.0, 60.0, -10.0, 20.0}, 4);
    areas.edition = GribArea{60.0, 30.0, -10.0, 20.0};
    const Settings before = started.settings;
    ASSERT_TRUE(Import());
    const QString imported = run.toString("yyMMddhh") + ".vhs";
    EXPECT_EQ(started.state.ChosenForecastRun, imported);
    chart->ChooseDataKind(DataKind::Forecasts);  // as the menu does after the import
    EXPECT_EQ(started.state.ForecastFileName, imported);
    EXPECT_EQ(started.state.ForecastBaseTime, run);
    EXPECT_EQ(started.settings.RegionLetter, "n");
    EXPECT_EQ(ChartAreaOf(started.settings).north, ChartAreaOf(before).north);
    EXPECT_EQ(ChartAreaOf(started.settings).west, ChartAreaOf(before).west);
    EXPECT_FALSE(chart->ShownStations().empty());

    // A run fetched meanwhile for the south is listed too.
    const QString fetched = service.addDays(2).toString("yyMMddhh") + ".vhs";
    ASSERT_TRUE(QFile::copy(started.settings.DataDir + started.state.ForecastFileName,
                            started.settings.DataDir + fetched));
    QList<QAction*> runs = Runs();
    ASSERT_EQ(runs.size(), 4);
    EXPECT_EQ(runs[1]->text(), service.addDays(2).toString("dd.MM.yyyy hh") + " UTC, South Europe");
    EXPECT_EQ(runs[2]->text(), run.toString("dd.MM.yyyy hh") + " UTC, South Europe");
    EXPECT_EQ(runs[3]->text(), service.toString("dd.MM.yyyy hh") + " UTC");
    EXPECT_FALSE(runs[1]->isChecked());
    EXPECT_TRUE(runs[2]->isChecked());

    // In the south the run is still the one shown; imported again, it is refused.
    chart->ChooseRegion("s");
    EXPECT_EQ(started.settings.RegionLetter, "s");
    EXPECT_EQ(started.state.ForecastFileName, imported);
    const QStringList files = DataFiles();
    EXPECT_FALSE(Import());
    ASSERT_FALSE(messages.warnings.isEmpty());
    EXPECT_TRUE(messages.warnings.back().contains(imported))
        << messages.warnings.back().toStdString();
    EXPECT_EQ(DataFiles(), files);
    EXPECT_EQ(started.settings.RegionLetter, "s");
}

// A run of the north alone, chosen from the menu, would take the chart back north: choosing the
// south shows the south's newest run instead.
TEST_F(GribOpenTest, ARunOfTheRegionLeftGivesWayToTheNewRegionsNewest)
{
    WriteSouthernMap();
    std::vector<std::unique_ptr<TStation>> points;
    std::vector<const TStation*> pointers;
    for (int i = 0; i < 4; ++i) {
        points.push_back(MakeSampleStation(i + 1, 12, service, 3));
        points.back()->Lat = 38.0 + i;
        points.back()->Lon = 5.0 + i;
        pointers.push_back(points.back().get());
    }
    const QString south = service.toString("yyMMddhh") + ".vhs";
    ASSERT_TRUE(
        WriteFileBytes(started.settings.DataDir + south, EncodeWeatherFile(pointers, 2, 3, 12)));
    QList<QAction*> runs = Runs();
    ASSERT_EQ(runs.size(), 3);
    ASSERT_EQ(runs[1]->text(), service.toString("dd.MM.yyyy hh") + " UTC");
    EXPECT_EQ(runs[2]->text(), service.toString("dd.MM.yyyy hh") + " UTC, South Europe");
    runs[1]->trigger();  // the north's run, chosen
    EXPECT_EQ(started.state.ChosenForecastRun, service.toString("yyMMddhh") + ".vhn");

    chart->ChooseRegion("s");
    EXPECT_EQ(started.settings.RegionLetter, "s");
    EXPECT_EQ(started.state.ForecastFileName, south);
    EXPECT_TRUE(started.state.ChosenForecastRun.isEmpty());
    EXPECT_EQ(chart->ShownStations().size(), 4u);
}

// The summary says which area was taken over, and the steps in plain words.
TEST_F(GribOpenTest, TheSummaryNamesTheAreaAndTheSteps)
{
    WriteRun(run, kNorthRegion, 1);
    const struct {
        GribImportChoice::Area area;
        const char* said;
    } cases[] = {
        {GribImportChoice::Area::Edition,
         "Taken over: the area of the edition's charts, 47.0° N to 66.0° N, 15.0° W to 32.0° E."},
        {GribImportChoice::Area::Chart,
         "Taken over: the chart's area, 54.0° N to 55.0° N, 9.0° E to 12.0° E."},
    };
    for (const auto& c : cases) {
        for (const QString& name : DataFiles())
            if (name.startsWith(run.toString("yyMMddhh"))) {
                ASSERT_TRUE(QFile::remove(started.settings.DataDir + name));
            }
        messages.information.clear();
        ASSERT_TRUE(
            ImportGribWithProgress(chart.get(), started, messages, {grib}, areas, {c.area, 0}));
        ASSERT_EQ(messages.information.size(), 1);
        const QString summary = messages.information[0];
        EXPECT_TRUE(summary.contains(QString::fromUtf8(c.said))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(", run " + run.toString("yyyy-MM-dd hh") +
                                     " UTC, 1 step, valid " + run.toString("yyyy-MM-dd hh") +
                                     " UTC, "))
            << summary.toStdString();
        EXPECT_FALSE(summary.contains(" of 1 ")) << summary.toStdString();
    }
}

// Before the import: the edition's area, the chart's and coarser spacings.
TEST(GribImportDialog, OffersTheAreasAndCoarserSpacings)
{
    const GribImportAreas areas{GribArea{66.0, 27.0, -22.5, 42.0}, GribArea{58.0, 53.0, 3.0, 9.5}};
    GribImportDialog dialog(nullptr, areas, Language::German, {});
    auto* edition = dialog.findChild<QRadioButton*>("EditionArea");
    auto* chartArea = dialog.findChild<QRadioButton*>("ChartArea");
    auto* coarser = dialog.findChild<QRadioButton*>("Spacing1");
    ASSERT_TRUE(edition && chartArea && coarser);
    EXPECT_EQ(edition->text(),
              QString::fromUtf8("Das Gebiet der Karten dieser Ausgabe: 27,0° N bis 66,0° N, "
                                "22,5° W bis 42,0° O"));
    EXPECT_TRUE(edition->isChecked());
    EXPECT_EQ(coarser->text(), QString::fromUtf8("1° Breite × 1,5° Länge"));

    GribImportOptions options = OptionsOf(areas, dialog.Choice());
    ASSERT_TRUE(options.area);
    EXPECT_EQ(options.area->south, 27.0);
    EXPECT_EQ(options.latSpacing, 0.5);
    EXPECT_EQ(options.lonSpacing, 0.75);

    chartArea->click();
    coarser->click();
    options = OptionsOf(areas, dialog.Choice());
    ASSERT_TRUE(options.area);
    EXPECT_EQ(options.area->south, 53.0);
    EXPECT_EQ(options.latSpacing, 1.0);
    EXPECT_EQ(options.lonSpacing, 1.5);

    // Offered again after too many points, the dialog shows the coarser spacing chosen; a chart
    // that has shown no area offers none.
    GribImportDialog again(nullptr, {areas.edition, std::nullopt}, Language::English,
                           {GribImportChoice::Area::Chart, 2});
    EXPECT_FALSE(again.findChild<QRadioButton*>("ChartArea")->isEnabled());
    EXPECT_TRUE(again.findChild<QRadioButton*>("EditionArea")->isChecked());
    EXPECT_TRUE(again.findChild<QRadioButton*>("Spacing2")->isChecked());
    EXPECT_EQ(OptionsOf({areas.edition, std::nullopt}, again.Choice()).latSpacing, 2.0);
}

// The centres' own names carry none of the usual extensions: the open dialog lists a file by its
// content too, and a file of a GRIB extension whatever it holds.
TEST_F(GribOpenTest, TheOpenDialogListsGribFilesByTheirContent)
{
    const QString downloads = dir.filePath("downloads");
    ASSERT_TRUE(QDir().mkpath(downloads));
    ASSERT_TRUE(QFile::copy(grib, downloads + "/gfs.t00z.pgrb2.0p25.f000"));
    for (const char* name : {"notes.txt", "run.grb2", "ICON_EU_readme"}) {
        QFile text(downloads + '/' + name);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("wind NW 5\n");
    }
    QStringList filters;
    QStringList listed;
    QTimer::singleShot(0, chart.get(), [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        dialog->setDirectory(downloads);
        auto* proxy = qobject_cast<QSortFilterProxyModel*>(dialog->proxyModel());
        auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
        if (files != nullptr) {
            const QModelIndex root = files->index(downloads);
            EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(root) == 4; }, 5000));
            const QModelIndex shown = proxy->mapFromSource(root);
            for (int row = 0; row < proxy->rowCount(shown); ++row)
                listed << proxy->index(row, 0, shown).data().toString();
        }
        dialog->reject();
    });
    EXPECT_FALSE(OpenGribFiles(chart.get(), started, messages, areas));
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.front(),
              "GRIB files (*.grb *.grb2 *.grib *.grib1 *.grib2 *.gb2 and names without extension)");
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"gfs.t00z.pgrb2.0p25.f000", "run.grb2"}));
}

// A global file at a degree gives more points than a forecast holds even over the whole globe:
// the advice to choose a coarser spacing is followed in the window, which offers the choice
// again with the next coarser spacing until the points fit.
TEST_F(GribOpenTest, TooManyPointsBringTheChoiceBackWithACoarserSpacing)
{
    const QString global = dir.filePath("gfs.t00z.pgrb2.1p00.f000");
    QByteArray bytes;
    for (const char* name : {"10u", "10v"}) {
        GribFieldToWrite f;
        f.shortName = QLatin1String(name);
        f.reference = run;
        f.latFirst = 90.0;
        f.dLat = f.dLon = 1.0;
        f.ni = 360;
        f.nj = 181;
        f.values.assign(size_t(f.ni * f.nj), 4.0);
        bytes += EncodeGribMessage(f);
    }
    QFile file(global);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    areas.edition = GribArea{90.0, -90.0, -180.0, 180.0};

    // The user takes the file and whatever spacing each choice offers.
    std::vector<int> offered;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // Typed into the name field, as the Open button then takes it.
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText(global);
            static_cast<QDialog*>(files)->accept();
        } else if (auto* choice = dynamic_cast<GribImportDialog*>(modal)) {
            offered.push_back(choice->Choice().spacing);
            choice->accept();
        }
    });
    user.start(20);
    EXPECT_TRUE(OpenGribFiles(chart.get(), started, messages, areas));
    user.stop();
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(messages.warnings.size(), 2);
    for (const QString& warning : messages.warnings)
        EXPECT_TRUE(warning.contains("more than the 30000 a forecast holds"))
            << warning.toStdString();
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_TRUE(messages.information[0].contains(QString::fromUtf8(
        "Taken over: the area of the edition's charts, 90.0° S to 90.0° N, 180.0° W to 180.0° E.")))
        << messages.information[0].toStdString();
}
