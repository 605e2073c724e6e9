/*
 * Shows a TFMeteogr window for an invented sea station and checks its picture, captions and
 * buttons. The drawing is judged by counting pixels of one colour in a rectangle, which is why the
 * fixture switches the other panels off. Settings and language are chosen first and Show is called
 * after them. The last test takes the longer path: it writes map and weather files, loads them,
 * and opens the meteogram from a station marked in the chart.
 */
#include "forecast/meteogram_window.h"
#include "chart/chart_data_set.h"
#include "chart/chart_window.h"
#include "data/weather_file_writer.h"
#include "forecast/meteogram_layout.h"
#include "map_file_writer.h"
#include "support/fresh_data.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

const QDateTime kFirstTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A sea point as the demo data set has them: a low passing with the wind veering and
// freshening, showers behind it, sea and swell.
std::unique_ptr<TStation> SeaPoint(int steps, int hours)
{
    auto point = std::make_unique<TStation>();
    point->Id = QStringLiteral("D00417");
    point->Name = QStringLiteral("German Bight");
    point->Lat = 54.25;
    point->Lon = 7.5;
    // Steps count from 1. With 12 steps of 6 hours, step 1 lies at kFirstTime and step 12 lies 66
    // hours later.
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1. For 12 steps the direction goes from 190 to 300, so it does not
        // cross north, and the speed peaks near 32 in step 6.
        const double phase = double(i) / steps;
        point->Time.Set(i, kFirstTime.addSecs(qint64(i - 1) * hours * 3600));
        point->WindDir.Set(i, 180 + 120 * phase);
        point->WindSpeed.Set(i, 12 + 20 * std::sin(phase * 3.14));
        // Reads the speed back, so WindSpeed has to be set for the step before this line.
        point->Gust.Set(i, int(point->WindSpeed[i] * 1.4));
        point->AirTemp.Set(i, 9 - 4 * phase);
        point->DewPoint.Set(i, 7 - 5 * phase);
        point->SeaTemp.Set(i, 8);
        point->Pressure.Set(i, 1002 + 10 * std::cos(phase * 3.14));
        // For 12 steps, code 80 and the precipitation below both begin at step 7.
        point->Weather.Set(i, i > steps / 2 ? 80 : 2);
        point->CloudTotal.Set(i, i % 9);
        point->CloudLow.Set(i, 3);
        point->CloudMedium.Set(i, 2);
        point->CloudHigh.Set(i, 1);
        point->Precip.Set(i, i > steps / 2 ? 12 : 0);
        point->WindSeaHeight.Set(i, 10 + i);
        point->WindSeaDir.Set(i, int(point->WindDir[i]));
        point->WindSeaPeriod.Set(i, 5);
        point->SwellHeight.Set(i, 8);
        point->SwellDir.Set(i, 290);
        point->SwellPeriod.Set(i, 9);
    }
    return point;
}

class MeteogramWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.settings.Language = "44";
        // The language of the texts is held globally besides the setting, so both are chosen here.
        WindowTexts::SelectEverywhere(Language::English);
        // Must match point: 6 hours between steps and 12 steps.
        started.state.Steps = {6, 12};
        started.state.ForecastTimeText = QStringLiteral("15/12/26 06:00:00");
        // The wind panel alone, so that its colours are not mixed with the other panels'.
        Settings& s = started.settings;
        s.Wind = true;
        s.Temperatur = s.Druck = s.Rain = false;
        window = std::make_unique<TFMeteogr>(started, messages);
    }

    void ChooseWindMode(WindMode mode)
    {
        Settings& s = started.settings;
        // One flag becomes true and the rest false, so a mode chosen earlier leaves nothing
        // behind. Call this before Show.
        s.Plot1 = mode == WindMode::OnePanel;
        s.Plot2 = mode == WindMode::TwoPanels;
        s.NurWindPfeil = mode == WindMode::Arrows;
        s.WindPfeiletc = mode == WindMode::ArrowsAndCover;
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    std::unique_ptr<TStation> point = SeaPoint(12, 6);
    std::unique_ptr<TFMeteogr> window;
};

}  // namespace

TEST_F(MeteogramWindowTest, ShowsThePointInEachWindMode)
{
    struct Seen {
        int red, green, black;
    };
    std::map<WindMode, Seen> seen;
    for (const WindMode mode :
         {WindMode::OnePanel, WindMode::TwoPanels, WindMode::Arrows, WindMode::ArrowsAndCover}) {
        ChooseWindMode(mode);
        window->Show(*point, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QImage& picture = window->Picture();
        EXPECT_EQ(picture.size(), window->size() - QSize(0, 10));
        // Below the weather row, whose shower symbols are green.
        const QRect panels(0, 50, picture.width(), picture.height() - 50);
        seen[mode] = {CountOf(picture, kRed, panels), CountOf(picture, kGreen, panels),
                      CountOf(picture, kBlack, panels)};
        window->close();
    }
    // Curves: the speed in red, the direction in green.
    for (const WindMode mode : {WindMode::OnePanel, WindMode::TwoPanels}) {
        EXPECT_GT(seen[mode].red, 500) << int(mode);
        EXPECT_GT(seen[mode].green, 500) << int(mode);
    }
    // The second panel of the direction has its own frame and time axis.
    EXPECT_GT(seen[WindMode::TwoPanels].black, seen[WindMode::OnePanel].black + 300);
    // Arrows are black; the cover symbols add black.
    for (const WindMode mode : {WindMode::Arrows, WindMode::ArrowsAndCover}) {
        // A few stray pixels are allowed; a curve would give more than 500, as checked above.
        EXPECT_LT(seen[mode].red, 50) << int(mode);
        EXPECT_LT(seen[mode].green, 50) << int(mode);
    }
    EXPECT_GT(seen[WindMode::ArrowsAndCover].black, seen[WindMode::Arrows].black + 300);
}

// Here div is whole-number division: 800 div 15 is 53, so R is 747, and the strip from 600 with a
// width of 147 ends there. Red in it shows that the curve was redrawn for the new width.
TEST_F(MeteogramWindowTest, AResizedWindowIsDrawnAnewInItsSize)
{
    window->Show(*point, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->resize(800, 600);
    EXPECT_EQ(window->Picture().size(), QSize(800, 590));
    // The curves reach the new right edge R = 800 - 800 div 15.
    EXPECT_GT(CountOf(window->Picture(), kRed, QRect(600, 0, 147, 590)), 20);
}

TEST_F(MeteogramWindowTest, HeadingNamesThePointAndEscCloses)
{
    window->Show(*point, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->windowTitle(), "time series");
    EXPECT_EQ(window->Heading()->text().trimmed(), "German Bight (  54.25N      7.50E)");
    // The time agrees with the ForecastTimeText set in SetUp, cut to the hour.
    EXPECT_EQ(window->PrintHeading(),
              "KLD marine weather information system MAREVA: forecast at: 15/12/26 06UTC: "
              "German Bight");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MeteogramWindowTest, ButtonsReturnAndSayTheTextIsNotThereYet)
{
    window->Show(*point, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->Button("TextButton")->text(), "information as text");
    QTest::mouseClick(window->Button("TextButton"), Qt::LeftButton);
    // No text view has been set on this window, so the button falls back to a message; the next
    // test sets one.
    EXPECT_EQ(messages.warnings, QStringList{"This part of the program is not available yet."});
    QTest::mouseClick(window->Button("Returnbutton"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    WindowTexts::SelectEverywhere(Language::German);
    window->Show(*point, true);
    EXPECT_EQ(window->windowTitle(), "Wetterablauf");
    EXPECT_EQ(window->Button("Returnbutton")->text(), QString::fromUtf8("zurück"));
    window->close();
    // The selection is global and would otherwise reach tests that run after this one.
    WindowTexts::SelectEverywhere(Language::English);
}

TEST_F(MeteogramWindowTest, TheTextButtonOpensTheTextViewOfThePoint)
{
    const TStation* shown = nullptr;
    window->SetTextView([&](const TStation& p) { shown = &p; });
    window->Show(*point, true);
    QTest::mouseClick(window->Button("TextButton"), Qt::LeftButton);
    // Compares addresses: the view receives the very station given to Show, not a copy.
    EXPECT_EQ(shown, point.get());
    EXPECT_TRUE(messages.warnings.isEmpty());
    window->close();
}

TEST_F(MeteogramWindowTest, TheChartOpensTheMarkedStationsMeteogramAndTurnsItsButtonOff)
{
    ASSERT_TRUE(WriteMapFiles(dir.filePath("seemap"),
                              EncodeMapFiles({{52, 8, {{9.1, 53.9}, {11.9, 53.9}}},
                                              {57, 13, {{13.1, 57.5}, {13.5, 57.5}}}})));
    auto other = SeaPoint(12, 6);
    other->Name = QStringLiteral("Fehmarn Belt");
    other->Lat = 54.6;
    other->Lon = 11.2;
    point->Lat = 54.4;
    point->Lon = 10.2;
    // Replaces the fixed dates of SeaPoint by recent ones. The file name below is built from the
    // same time, so both must change together.
    const QDateTime first = RecentFirstStep();
    for (TStation* s : {point.get(), other.get()}) {
        for (int i = 1; i <= 12; ++i)
            s->Time.Set(i, first.addSecs(qint64(i - 1) * 6 * 3600));
    }
    ASSERT_TRUE(WriteFileBytes(started.settings.DataDir + first.toString("yyMMddhh") + ".vhn",
                               EncodeWeatherFile({point.get(), other.get()}, 2, 6, 12)));
    const std::optional<AreaChoice> area = LoadChartDataSet(started, messages, true, false);
    ASSERT_TRUE(area.has_value());
    TFKarte chart(started, messages);
    chart.resize(800, 600);
    chart.Show(*area);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));

    const TStation& s = *started.state.ForecastList.Get(1);
    // The chart's own projection gives the click position, so the test does not depend on the map
    // section or window size.
    const QPoint at(chart.Projection().LonToX(s.Lon), chart.Projection().LatToY(s.Lat));
    QTest::mouseClick(chart.Canvas(), Qt::LeftButton, {}, at);
    ASSERT_EQ(chart.MarkedStation(), 1);
    QToolButton* graph = chart.Button("Bildbutton");
    ASSERT_TRUE(graph->isEnabled());

    QString shown;
    // Queued before the click, since the modal meteogram keeps mouseClick from returning until Esc
    // closes it. A failed ASSERT here leaves the lambda, not the test.
    QTimer::singleShot(0, &chart, [&] {
        auto* meteogram = qobject_cast<TFMeteogr*>(QApplication::activeModalWidget());
        ASSERT_NE(meteogram, nullptr);
        shown = meteogram->Heading()->text().trimmed();
        QTest::keyClick(meteogram, Qt::Key_Escape);
    });
    QTest::mouseClick(graph, Qt::LeftButton);
    // List entry 1 is Fehmarn Belt although German Bight was written first, so the name shows that
    // the meteogram follows the marked station, not the order in the file.
    EXPECT_TRUE(shown.startsWith("Fehmarn Belt (")) << shown.toStdString();
    EXPECT_FALSE(graph->isEnabled());
    chart.close();
}
