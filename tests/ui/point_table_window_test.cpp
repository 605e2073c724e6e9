/*
 * Drives a station table window through its own methods and compares its list, marks, caption and
 * table text with expected values. The fixture fills a shared program state with three stations
 * and builds the window on that state. Sources then hands the window pointers into the same state,
 * so a test can change steps, edition or station data and see the effect at the next Show or
 * ClickItem. Show comes first in each test, as it fills the list that ClickItem addresses by row,
 * and PrintTo works from the marks and the shown station.
 */
#include "chart/point_table_window.h"
#include "support/qt_printers.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Time of step 1. Step i lies (i - 1) * 6 hours later, so step 12 is 66 hours on, at 00:00 UTC on
// 18 December.
const QDateTime kFirstTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A forecast of three sea points along a route, 12 steps of 6 hours.
class PointTableWindowTest : public ::testing::Test {
protected:
    // Selects the language before the window is built, and builds the window last, once the state
    // holds its stations and steps.
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.settings.Language = "44";
        WindowTexts::SelectEverywhere(Language::English);
        started.state.Steps = {6, 12};
        started.state.ForecastMode = true;
        started.state.ForecastBaseTime = kFirstTime;
        for (const char* name : {"German Bight", "Fehmarn Belt", "Skagerrak"}) {
            auto s = std::make_unique<TStation>();
            // All three stations share this Id, so a test can tell them apart by name alone.
            s->Id = QStringLiteral("D0001");
            s->Name = QString::fromLatin1(name);
            for (int i = 1; i <= 12; ++i) {
                // Steps count from 1, hence the i - 1 in the time offset.
                s->Time.Set(i, kFirstTime.addSecs(qint64(i - 1) * 6 * 3600));
                s->WindDir.Set(i, 270);
                s->WindSpeed.Set(i, 15);
                s->WindSeaHeight.Set(i, 10);
            }
            started.state.ForecastList.Add(std::move(s));
        }
        opened.Name = QStringLiteral("Opened");
        window = std::make_unique<Tfrmpkttxt>(started);
    }

    // Builds the input for Show. The whole route array is passed on, including its closing -1. The
    // list pointers refer to the fixture's own state, not to copies, so later changes to a station
    // reach the window.
    PointTableSources Sources(bool routeMode)
    {
        PointTableSources sources;
        sources.routeMode = routeMode;
        sources.routeStations.assign(route.begin(), route.end());
        sources.forecastList = &started.state.ForecastList;
        sources.observationList = &started.state.ObservationList;
        return sources;
    }

    // Reads the station name from the third line of the table: the first two words, split at
    // single spaces. That suits "German Bight" and "Fehmarn Belt"; for a one-word name the result
    // would also take in whatever follows the first space.
    QString ShownName() const
    {
        return window->TableBox()->toPlainText().split(u'\n').value(2).trimmed().section(u' ', 0,
                                                                                         1);
    }

    QTemporaryDir dir;
    StartedState started;
    // Forecast list positions in route order: German Bight, Skagerrak, Fehmarn Belt. The -1 ends
    // the route and must not become a row, so three rows are expected.
    std::array<int, 4> route{0, 2, 1, -1};
    TStation opened;
    // Declared last, so it is destroyed first, while the state and the opened station it was given
    // still exist.
    std::unique_ptr<Tfrmpkttxt> window;
};

}  // namespace

TEST_F(PointTableWindowTest, RouteStationsAreListedAndClickedThrough)
{
    window->Show(Sources(true), opened);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Stops the test here on a wrong count, as item(1) would otherwise be null and the next line
    // would dereference it.
    ASSERT_EQ(window->Stations()->count(), 3);
    EXPECT_EQ(window->Stations()->item(1)->text(), QStringLiteral("Skagerrak"));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("KLD MAREVA forecast as text for selected stations "));
    EXPECT_EQ(ShownName(), QStringLiteral("German Bight"));
    EXPECT_TRUE(window->TableBox()->toPlainText().contains(QStringLiteral("W A V E S")));

    // Row 2 holds list position 1 by way of the route. Without the Alt flag a click changes the
    // shown station and leaves the marks alone.
    window->ClickItem(2, false);
    EXPECT_EQ(ShownName(), QStringLiteral("Fehmarn Belt"));
    EXPECT_EQ(window->Marks(), (std::array<bool, 6>{}));
    // Out of range: nothing changes.
    window->ClickItem(7, false);
    EXPECT_EQ(ShownName(), QStringLiteral("Fehmarn Belt"));
    window->close();
    // Closing empties the list, so the next Show starts from no rows.
    EXPECT_EQ(window->Stations()->count(), 0);
}

TEST_F(PointTableWindowTest, AltClicksToggleThePrintMarks)
{
    window->Show(Sources(true), opened);
    window->ClickItem(1, true);
    // Row 2 is clicked twice, so its mark is set and taken away again, while row 1 keeps its
    // single one. The icons must follow the marks, and an Alt click also shows the station, which
    // is why Fehmarn Belt ends up in the table.
    window->ClickItem(2, true);
    window->ClickItem(2, true);
    EXPECT_EQ(window->Marks(), (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_FALSE(window->Stations()->item(1)->icon().isNull());
    EXPECT_TRUE(window->Stations()->item(2)->icon().isNull());
    EXPECT_EQ(ShownName(), QStringLiteral("Fehmarn Belt"));

    // Opening again clears the marks.
    window->Show(Sources(true), opened);
    EXPECT_EQ(window->Marks(), (std::array<bool, 6>{}));
    window->close();
}

TEST_F(PointTableWindowTest, WithoutStationsTheOpenedPointIsShownInGerman)
{
    // The language is shared by the whole program, so the test sets it back to English at the end.
    WindowTexts::SelectEverywhere(Language::German);
    window->Show(Sources(false), opened);
    EXPECT_EQ(window->Stations()->count(), 0);
    // Compares addresses: the window must show the caller's own station object, not a copy.
    EXPECT_EQ(window->Current(), &opened);
    EXPECT_EQ(window->windowTitle(),
              QString::fromUtf8("KLD MAREVA Textvorhersagen für ausgewählte Stationen"));
    EXPECT_EQ(window->Button("DruckButton")->text(), QStringLiteral("Drucker"));
    EXPECT_TRUE(
        window->TableBox()->toPlainText().startsWith(QStringLiteral("V o r h e r s a g e")));
    window->close();
    WindowTexts::SelectEverywhere(Language::English);
}

TEST_F(PointTableWindowTest, AlongARoutePrintingGoesThroughTheMarkedStations)
{
    window->Show(Sources(true), opened);
    window->ClickItem(0, true);
    window->ClickItem(2, true);
    // Shows the unmarked Skagerrak before printing. Fehmarn Belt in the table afterwards can
    // therefore come from PrintTo alone.
    window->ClickItem(1, false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("table.pdf"));
    window->PrintTo(printer);
    // Each marked station was shown in turn and its mark cleared; the last one stays shown.
    EXPECT_EQ(window->Marks(), (std::array<bool, 6>{}));
    EXPECT_TRUE(window->Stations()->item(2)->icon().isNull());
    EXPECT_EQ(ShownName(), QStringLiteral("Fehmarn Belt"));
    EXPECT_GT(QFileInfo(dir.filePath("table.pdf")).size(), 0);
    window->close();
}

TEST_F(PointTableWindowTest, OutsideARouteOnlyTheShownTableIsPrinted)
{
    PointTableSources sources = Sources(false);
    // Position 1 in the forecast list, the same station whose Id is changed further down.
    sources.selectedStations = {1};
    window->Show(sources, opened);
    ASSERT_EQ(window->Stations()->count(), 1);
    window->ClickItem(0, true);
    // Prints to a new PDF and reports whether the file came into being, which is how a refused
    // print is recognised.
    const auto print = [&](const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        window->PrintTo(printer);
        return QFileInfo::exists(dir.filePath(name));
    };
    EXPECT_TRUE(print("table.pdf"));
    // The mark is kept: it was not printed through.
    EXPECT_EQ(window->Marks(), (std::array<bool, 6>{true}));

    // Seven heading lines and three steps of a land station make a table too short to print.
    started.state.Steps = {6, 3};
    started.state.ForecastList.Get(1)->Id = QStringLiteral("10147");
    // Shows the station again after the changes, so that the table has three steps when it is
    // printed: 7 + 3 = 10 lines.
    window->ClickItem(0, false);
    EXPECT_FALSE(print("short.pdf"));
    window->close();
}

TEST_F(PointTableWindowTest, CaptionNamesTheEdition)
{
    // The captions are compared exactly, including the trailing space of the forecast ones. With
    // ForecastMode off, LITORA changes to the "Actuals" wording, while ZONARIS keeps the forecast
    // caption under the MAREVA name.
    const struct {
        Edition edition;
        bool forecastMode;
        const char* caption;
    } cases[] = {
        {Edition::NAVIRO, true, "KLD NAVIRO forecast as text for selected stations "},
        {Edition::VELIRA, true, "KLD MAREVA VELIRA forecast as text for selected stations "},
        {Edition::LITORA, true, "KLD LITORA forecast as text for selected stations "},
        {Edition::LITORA, false, "KLD LITORA Actuals for selected stations"},
        {Edition::ZONARIS, false, "KLD MAREVA forecast as text for selected stations "},
    };
    for (const auto& c : cases) {
        started.state.edition = c.edition;
        started.state.ForecastMode = c.forecastMode;
        window->Show(Sources(false), opened);
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.caption));
        window->close();
    }
}
