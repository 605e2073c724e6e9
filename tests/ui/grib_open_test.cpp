#include "chart_window_fixture.h"
#include "data/sea_mask.h"
#include "demo_grib.h"
#include "grib/grib_open_window.h"

#include <QDir>
#include <QFile>

namespace {

// The chart of the points near Kiel, and the demo's northern forecast as a public model would
// send it, from a run a day after the forecast the chart shows.
class GribOpenTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        const QString maskPath = QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm");
        ASSERT_TRUE(QFile::copy(maskPath, dir.filePath("seamask.pbm")));
        const std::optional<SeaMask> mask = SeaMask::Load(maskPath);
        ASSERT_TRUE(mask);
        run = started.state.ForecastBaseTime.addDays(1);
        DemoProduct product;
        product.area = kNorthRegion;
        QString error;
        ASSERT_TRUE(WriteDemoGrib(product, Situation(run), *mask, grib, &error))
            << error.toStdString();
    }

    QStringList DataFiles() { return QDir(started.settings.DataDir).entryList(QDir::Files); }

    QDateTime run;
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

TEST_F(GribOpenTest, AFileThatIsNoGribLeavesTheDataAsItWas)
{
    const QString text = dir.filePath("notes.grb");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("wind NW 5, later W 6\n");
    file.close();
    const QStringList before = DataFiles();
    EXPECT_FALSE(ImportGribWithProgress(chart.get(), started, messages, {text}));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains("notes.grb")) << messages.warnings[0].toStdString();
    EXPECT_EQ(DataFiles(), before);
}
