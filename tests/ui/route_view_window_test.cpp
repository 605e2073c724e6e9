/*
 * Drives a route window over a forecast of seven stations and checks which stations it keeps, what
 * it paints and what its print button produces. The fixture fills the shared state first and
 * builds the window last; a test then calls Show with slot entries and ticks. Results are read
 * from the station list, from single pixels of the picture, or from a PDF in the temporary
 * directory. The slot array works both ways: Show hands it to the window, and the compacted list
 * is read back from it.
 */
#include "chart/route_view_window.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDateTime kFirstTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A forecast of seven sea points, 12 steps of 6 hours, in a window of 800 x 600.
class RouteViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::NAVIRO, {dir.filePath("mareva"), false}, nullptr);
        started.settings.Language = "44";
        WindowTexts::SelectEverywhere(Language::English);
        started.state.Steps = {6, 12};
        started.state.ForecastMode = true;
        started.state.ForecastBaseTime = kFirstTime;
        started.state.ForecastTimeText = QStringLiteral("15.12.2026 06:00");
        started.state.ScreenWidth = 800;
        started.state.ScreenHeight = 600;
        for (int n = 0; n < 7; ++n) {
            auto s = std::make_unique<TStation>();
            s->Id = QStringLiteral("D000%1").arg(n);
            s->Name = QStringLiteral("Point %1").arg(n);
            for (int i = 1; i <= 12; ++i) {
                // Steps count from 1, so step 1 falls on the base time and step 12 lies (12 - 1) *
                // 6 = 66 hours after it.
                s->Time.Set(i, kFirstTime.addSecs(qint64(i - 1) * 6 * 3600));
                s->WindDir.Set(i, 270);
                s->WindSpeed.Set(i, 15);
                s->AirTemp.Set(i, 4);
            }
            started.state.ForecastList.Add(std::move(s));
        }
        window = std::make_unique<TRoutenform>(started, messages);
        // -1 marks an empty slot. Show overwrites just the front of the array, so the slots behind
        // a short entry list stay empty.
        slots.fill(-1);
    }

    void Show(std::initializer_list<int> entries, std::vector<bool> ticked)
    {
        // std::copy does not check the target's size, so a test must not pass more entries than
        // there are slots.
        std::copy(entries.begin(), entries.end(), slots.begin());
        PointTableSources sources;
        sources.forecastList = &started.state.ForecastList;
        window->Show(slots, ticked, sources);
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    RouteStationSlots slots;
    // Declared last and so destroyed first, while the state and messages it was built with still
    // exist.
    std::unique_ptr<TRoutenform> window;
};

TEST_F(RouteViewWindowTest, ShowsTheTickedStationsOnceAndCompactsTheList)
{
    // The empty slot and the second 2 drop out, which leaves 2, 5, 0, 1, 3, 4, 6 in the slots and
    // -1 from index 7 on. The window shows the first six of these seven, so station 6 stays in its
    // slot without a strip.
    Show({2, -1, 2, 5, 0, 1, 3, 4, 6}, std::vector<bool>(kRouteStationSlots, true));
    EXPECT_EQ(window->Stations(), (std::vector<int>{2, 5, 0, 1, 3, 4}));
    EXPECT_EQ(slots[6], 6);
    EXPECT_EQ(slots[7], -1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Stations near the route"));
    EXPECT_EQ(window->Picture().size(), QSize(800, 600));
    // The sixth strip's frame is drawn, and nothing of a seventh.
    const RouteStripLayout layout = ComputeRouteStripLayout(QSize(800, 600), 0.88);
    EXPECT_EQ(window->Picture().pixelColor(2, layout.Top(5) + 10), QColor(Qt::black));
    for (const char* name : {"HilfeButton", "DruckButton", "ZurueckButton", "TextButton"})
        EXPECT_NE(window->Button(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(RouteViewWindowTest, UntickedStationsLeaveNoGap)
{
    // Ticks pair up with the entries: 0 and 2 are off, 1 and 3 are on. Two stations then fill
    // strips 0 and 1, and strip 2 must be blank paper.
    Show({0, 1, 2, 3}, {false, true, false, true});
    EXPECT_EQ(window->Stations(), (std::vector<int>{1, 3}));
    const RouteStripLayout layout = ComputeRouteStripLayout(QSize(800, 600), 0.88);
    EXPECT_EQ(window->Picture().pixelColor(2, layout.Top(1) + 10), QColor(Qt::black));
    EXPECT_EQ(window->Picture().pixelColor(2, layout.Top(2) + 10), QColor(Qt::white));
}

TEST_F(RouteViewWindowTest, PrintsThePictureUnderTheForecastHeading)
{
    Show({0, 1}, std::vector<bool>(kRouteStationSlots, true));
    const QString heading = window->PrintHeading();
    EXPECT_EQ(heading, QStringLiteral("KLD marine weather information system NAVIRO: forecast at: "
                                      "15.12.2026 UTC: "));
    const QString pdf = dir.filePath("route.pdf");
    // Takes the place of the printer dialog. Sending the output to a PDF file lets the test run
    // without a printer, and returning true lets the printing go ahead.
    window->SetPrinterChoice([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    window->Button(QStringLiteral("DruckButton"))->click();
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(window->isEnabled());
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    // Both sides are simplified because text extracted from a PDF may differ in its blanks and
    // line breaks, and the heading itself ends in a blank.
    EXPECT_TRUE(document.getAllText(0).text().simplified().contains(heading.simplified()));
}

TEST_F(RouteViewWindowTest, ACancelledPrinterChoicePrintsNothing)
{
    Show({0}, std::vector<bool>(kRouteStationSlots, true));
    const QString pdf = dir.filePath("none.pdf");
    // The printer is set up just as for a real print, so a missing file can be put down to the
    // returned false.
    window->SetPrinterChoice([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    window->Button(QStringLiteral("DruckButton"))->click();
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
