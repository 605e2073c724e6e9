/*
 * Works the chart window as a user would, with clicks, keys, drags and menu actions, and reads the
 * outcome from its panels, its projection and the shared settings. The tests start from the
 * fixture's open window at the first step; some change the state or add files and then show the
 * same window again. Display mode is reached by setting StartedWithArgument, and its station
 * choice passes through aktselect.txt in the program directory. Modal dialogs are answered by a
 * callback queued before the click that opens them.
 */
#include "chart/sun_moon_dialog.h"
#include "chart/sun_moon_texts.h"
#include "chart_window_fixture.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTimer>

// The state the other tests build on. Panel 1 names the element, panel 2 the number of points or
// the marked station, and panel 3 the time.
TEST_F(ChartWindowTest, OpensWithWindBarbsOfEveryPointAtTheFirstStep)
{
    EXPECT_EQ(chart->PlotCode(), "F");
    EXPECT_EQ(chart->ShownStations().size(), 9u);
    EXPECT_EQ(chart->Time().CurrentStep, 1);
    EXPECT_TRUE(chart->StatusPanel(3)->text().startsWith("Forecast: "));
    EXPECT_EQ(chart->StatusPanel(1)->text(), "Wind [kt]");
    EXPECT_EQ(chart->StatusPanel(2)->text(), "  9 forecast points");
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(ChartWindowTest, TakesTheKeyboardFocusWhenItOpens)
{
    // No widget has the focus while no window of the application is active, so activation comes
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
    EXPECT_EQ(QApplication::focusWidget(), chart->Canvas());

    // In display mode the station list beside the chart takes the focus when clicked; the
    // next opening still gives the keys to the chart, where Up changes the element.
    QFile file(started.settings.ProgramDir + "aktselect.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds one name per line, and a part of a name is enough: "Kiel" finds Kiel Bight.
    file.write("Kiel\n");
    file.close();
    started.state.StartedWithArgument = true;
    chart->Button("TBStrecke")->click();
    ASSERT_TRUE(chart->ChoiceList()->isVisible());
    QTest::mouseClick(chart->ChoiceList()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Without the focus on the list here, finding it on the canvas later would prove nothing about
    // the reopening.
    ASSERT_EQ(QApplication::focusWidget(), chart->ChoiceList());
    // Closes the dialog without destroying it; Show opens the same object again.
    chart->done(0);
    chart->Show(*area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, chart->Canvas());
    const QString element = chart->PlotCode();
    // Sent to the widget that has the focus, not to the chart, so that the key takes the way a
    // typed one would.
    QTest::keyClick(focus, Qt::Key_Up);
    EXPECT_NE(chart->PlotCode(), element);
}

TEST_F(ChartWindowTest, ClickingAStationMarksItAndShowsItsValues)
{
    // The click lies two pixels right of and one below the point, as a station is also found from
    // close by.
    QTest::mouseClick(chart->Canvas(), Qt::LeftButton, {}, PixelOf(4) + QPoint(2, 1));
    EXPECT_EQ(chart->MarkedStation(), 4);
    EXPECT_EQ(chart->StatusPanel(2)->text(), "Kiel Bight");
    EXPECT_TRUE(chart->ValuePanel()->isVisible());
    EXPECT_TRUE(chart->ValuePanel()->text().startsWith("Wind: "))
        << chart->ValuePanel()->text().toStdString();
    EXPECT_TRUE(chart->ValuePanel()->text().contains(" kt: "));

    // A click where no station is removes the marking.
    QTest::mouseClick(chart->Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(chart->MarkedStation(), -1);
    EXPECT_FALSE(chart->ValuePanel()->isVisible());
}

TEST_F(ChartWindowTest, KeysStepThroughTimeAndElements)
{
    const QString first = chart->StatusPanel(3)->text();
    QTest::keyClick(chart.get(), Qt::Key_Right);
    EXPECT_EQ(chart->Time().CurrentStep, 2);
    EXPECT_NE(chart->StatusPanel(3)->text(), first);
    QTest::keyClick(chart.get(), Qt::Key_End);
    EXPECT_EQ(chart->Time().CurrentStep, 12);
    // At the last step a further Right does nothing; the steps do not wrap round to the first.
    QTest::keyClick(chart.get(), Qt::Key_Right);
    EXPECT_EQ(chart->Time().CurrentStep, 12);
    QTest::keyClick(chart.get(), Qt::Key_Home);
    EXPECT_EQ(chart->StatusPanel(3)->text(), first);

    // PageUp moves from one group of elements to the next, while Up moves on within the group.
    QTest::keyClick(chart.get(), Qt::Key_PageUp);  // wind -> further elements
    EXPECT_EQ(chart->PlotCode(), "NFTPw");
    QTest::keyClick(chart.get(), Qt::Key_PageUp);  // -> state of the sea
    EXPECT_EQ(chart->PlotCode(), "H");
    QTest::keyClick(chart.get(), Qt::Key_Up);
    EXPECT_EQ(chart->PlotCode(), "D");
}

TEST_F(ChartWindowTest, TheAutomaticRunStepsAndStopsOnASecondClick)
{
    const char* steppers[] = {"Firstbtn", "Bckbtn", "FwdBtn", "Lastbtn"};
    chart->ToggleAutomaticRun();
    EXPECT_TRUE(chart->Running());
    EXPECT_EQ(chart->Density(), 10);
    for (const char* name : steppers)
        EXPECT_FALSE(chart->Button(QString::fromLatin1(name))->isEnabled()) << name;
    QTest::qWait(1200);  // two or three steps of 500 ms, the window staying responsive
    // The run starts from step 1, so a single step is enough here; a slow machine may manage fewer
    // than the time allows.
    EXPECT_GE(chart->Time().CurrentStep, 2);
    chart->ToggleAutomaticRun();
    EXPECT_FALSE(chart->Running());
    for (const char* name : steppers)
        EXPECT_TRUE(chart->Button(QString::fromLatin1(name))->isEnabled()) << name;
    const int stopped = chart->Time().CurrentStep;
    // Longer than the 500 ms between two steps, so a step still pending after the stop would show.
    QTest::qWait(700);
    EXPECT_EQ(chart->Time().CurrentStep, stopped);
}

TEST_F(ChartWindowTest, DraggingZoomsInAndTheButtonZoomsOut)
{
    const double fullWidth = started.settings.Ost - started.settings.West;
    chart->ArmZoom();
    // Pixel rows grow downwards. The drag runs from 10 pixels left of and below point 0 to 10
    // pixels right of and above point 4, a frame round the points 0, 1, 3 and 4. Both corners are
    // taken before the drag, since zooming changes the projection.
    const QPoint from = PixelOf(0) - QPoint(10, -10);
    const QPoint to = PixelOf(4) + QPoint(10, -10);
    QTest::mousePress(chart->Canvas(), Qt::LeftButton, {}, from);
    // The button goes down, the mouse moves and the button comes up: the zoom needs the whole
    // drag. One drag uses up the arming.
    QTest::mouseMove(chart->Canvas(), to);
    QTest::mouseRelease(chart->Canvas(), Qt::LeftButton, {}, to);
    EXPECT_LT(started.settings.Ost - started.settings.West, fullWidth / 2);
    EXPECT_FALSE(chart->ZoomArmed());
    EXPECT_LT(chart->ShownStations().size(), 9u);

    // One call goes back to the full extent, not to something in between.
    chart->ZoomOut();
    EXPECT_DOUBLE_EQ(started.settings.Ost - started.settings.West, fullWidth);
    EXPECT_EQ(chart->ShownStations().size(), 9u);
}

TEST_F(ChartWindowTest, SearchMarksTheFirstStationWhoseNameHoldsTheKey)
{
    QTest::keyClicks(chart->SearchField(), "Kie");
    EXPECT_EQ(chart->MarkedStation(), -1);  // three characters find nothing
    // The field now holds "Kiel B". None of the names "Point 1" to "Point 9" contains it, so index
    // 4 is the first hit.
    QTest::keyClicks(chart->SearchField(), "l B");
    EXPECT_EQ(chart->MarkedStation(), 4);
    EXPECT_TRUE(chart->ValuePanel()->isVisible());
}

TEST_F(ChartWindowTest, DensityButtonsJumpWithTheRightButton)
{
    chart->ChangeDensity(false, true);  // the right button jumps to density 1
    EXPECT_EQ(chart->Density(), 1);
    // Each point has a cell of its own, and a cell of one station keeps it.
    EXPECT_EQ(chart->ShownStations().size(), 9u);
    // The first argument chooses the direction, true being up; the second jumps to the end of the
    // range. The density thus goes to 1, then one up to 2, then to 10.
    chart->ChangeDensity(true, false);
    EXPECT_EQ(chart->Density(), 2);
    chart->ChangeDensity(true, true);
    EXPECT_EQ(chart->Density(), 10);
    EXPECT_EQ(chart->ShownStations().size(), 9u);
}

TEST_F(ChartWindowTest, DisplayModeChoosesStationsAndWritesThemBack)
{
    QFile file(started.settings.ProgramDir + "aktselect.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Kiel\n");
    file.close();
    // Turns on display mode, in which TBStrecke opens the choice of stations and fills it from the
    // file just written.
    started.state.StartedWithArgument = true;
    chart->Show(*area);
    chart->Button("TBStrecke")->click();
    ASSERT_TRUE(chart->SelectionMode());
    ASSERT_EQ(chart->Choice().Entries().size(), 1u);
    EXPECT_EQ(chart->Choice().Entries()[0].index, 4);
    EXPECT_TRUE(chart->ChoiceList()->isVisible());

    // A right click toggles a station. Point 0 joins the one from the file, and the click on point
    // 4 then takes that one out, which leaves Point 1.
    QTest::mouseClick(chart->Canvas(), Qt::RightButton, {}, PixelOf(0));
    EXPECT_EQ(chart->Choice().Entries().size(), 2u);
    QTest::mouseClick(chart->Canvas(), Qt::RightButton, {}, PixelOf(4));
    ASSERT_EQ(chart->Choice().Entries().size(), 1u);
    EXPECT_EQ(chart->ChoiceList()->item(0)->text(), "Point 1");

    // The second click ends the selection and writes the file. Full names go out, one per line,
    // even where the file read had held only a part of one.
    chart->Button("TBStrecke")->click();
    EXPECT_FALSE(chart->SelectionMode());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Point 1\n");
}

// The point table opened from the chart (through a meteogram) lists the chosen stations: the
// first one, or in LITORA's selection all of them as stations along a route.
TEST_F(ChartWindowTest, ThePointTableListsTheStationsChosenOnTheChart)
{
    const struct {
        Edition edition;
        QStringList listed;
    } cases[] = {
        {Edition::MAREVA, {"Kiel Bight"}},
        {Edition::LITORA, {"Kiel Bight", "Point 1", "Point 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // Ending the selection writes the chosen names to this file. Without removing it, the
        // second case would begin with the stations of the first already chosen.
        QFile::remove(started.settings.ProgramDir + "aktselect.txt");
        started.state.edition = c.edition;
        started.state.StartedWithArgument = true;
        chart->Show(*area);
        chart->SetSelectionMode(true);
        // The order is not ascending on purpose: the selection has to keep the order of the
        // clicks, and the table begins with the station clicked first.
        for (int index : {4, 0, 8})
            QTest::mouseClick(chart->Canvas(), Qt::RightButton, {}, PixelOf(index));
        EXPECT_EQ(started.state.SelectedStations.Indexes(), (std::vector<int>{4, 0, 8}));

        const PointTableStations table = ChoosePointTableStations(chart->TableSources(), nullptr);
        QStringList names;
        for (const TStation* s : table.items)
            names << s->Name;
        EXPECT_EQ(names, c.listed);
        // Ends the selection, so that the next edition begins a new one.
        chart->SetSelectionMode(false);
    }
}

TEST_F(ChartWindowTest, SupplaShowsTheSeaAreaForecastOverTheNorthSea)
{
    started.state.edition = Edition::SUPPLA;
    FillSeaAreas(started.state.SeaAreas);
    ASSERT_TRUE(
        ReadRegionIV(started.state.RegionLines, MAREVA_SOURCE_DIR "/resources/RegionIV.txt"));
    // The forecast has to lie in the data directory before Show. It has a line with the time of
    // issue, then an area's name with a colon, then its text.
    QFile forecast(started.settings.DataDir + "lagee.xxn");
    ASSERT_TRUE(forecast.open(QIODevice::WriteOnly));
    forecast.write("Issued: 12:00 UTC on 15.12.2026\nGerman Bight:\nsouth-west 5 to 6, rain\n");
    forecast.close();
    chart->Show(*area);
    QToolButton* seaAreas = chart->Button("TBRegion4");
    ASSERT_TRUE(seaAreas->isEnabled());
    seaAreas->menu()->actions().at(1)->trigger();  // North Sea, until midnight
    // The view jumps to a fixed frame for the North Sea, whatever the extent of the forecast
    // points.
    EXPECT_EQ(started.settings.Nord, 62.0);
    EXPECT_EQ(started.settings.West, -6.0);

    // The German Bight's ellipse is centred on 54.9 N, 5.9 E.
    QApplication::processEvents();
    const QPoint centre(chart->Projection().LonToX(5.9), chart->Projection().LatToY(54.9));
    QTest::mouseMove(chart->Canvas(), centre);
    bool shown = false;
    // The hint is a label on the canvas. A hidden label may still hold a text, so visibility
    // counts as well.
    for (const QLabel* label : chart->Canvas()->findChildren<QLabel*>())
        shown = shown || (label->isVisible() && label->text().startsWith("GERMAN BIGHT: til "));
    EXPECT_TRUE(shown);
}

TEST_F(ChartWindowTest, TheNameUnderTheMouseGoesWithTheMouseAndWithARedraw)
{
    // Searches the canvas anew at each call, because the label may be hidden or shown between two
    // checks.
    const auto nameShown = [this] {
        for (const QLabel* label : chart->Canvas()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == "Kiel Bight")
                return true;
        return false;
    };
    QTest::mouseMove(chart->Canvas(), PixelOf(4) + QPoint(2, 1));
    ASSERT_TRUE(nameShown());
    // Sent by hand and handled before sendEvent returns, so the check below needs no wait.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart->Canvas(), &leave);
    EXPECT_FALSE(nameShown());

    // Another pixel than before, so that this is a real movement, yet still close to the station.
    QTest::mouseMove(chart->Canvas(), PixelOf(4) + QPoint(1, 2));
    ASSERT_TRUE(nameShown());
    QTest::keyClick(chart.get(), Qt::Key_Right);  // the next step is drawn
    EXPECT_FALSE(nameShown());
}

TEST_F(ChartWindowTest, TheOtherRegionOpensWhole)
{
    ASSERT_NO_FATAL_FAILURE(WriteSouthernRegion());
    // Picks the menu entry by its visible text. If no entry matches, nothing is triggered and the
    // checks after the call fail.
    const auto choose = [this](const char* region) {
        for (QAction* action : chart->findChildren<QAction*>())
            if (action->text() == QString::fromUtf8(region))
                action->trigger();
    };

    choose("South Europe");
    EXPECT_EQ(started.settings.RegionLetter, "s");
    EXPECT_EQ(chart->ShownStations().size(), 4u);
    // The southern coast ends near 44.1 N and the northern one begins at 53.9 N, so 44.5 tells the
    // two frames apart. The southern edge has to lie below 38.0, the lowest point, for the four
    // points to be seen.
    EXPECT_LT(started.settings.Nord, 44.5);  // not the northern frame
    EXPECT_LT(started.settings.Sued, 38.0);
    EXPECT_EQ(chart->StatusPanel(2)->text(), "  4 forecast points");

    choose("North Europe");
    EXPECT_EQ(started.settings.RegionLetter, "n");
    EXPECT_EQ(chart->ShownStations().size(), 9u);
    EXPECT_GT(started.settings.Sued, 53.0);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
}

TEST_F(ChartWindowTest, AMissingMapOffersToEndTheProgram)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("seemap.blk")));
    // OK: the chart goes on without coastline.
    chart->ChooseDataKind(DataKind::Forecasts);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings[0], "Map files not found (mapono)");  // neither map is there
    EXPECT_TRUE(chart->isVisible());

    // Cancel: the window closes asking for the end of the program.
    messages.cancelWarnings = true;
    // The start value shows whether the window finished at all.
    int result = -1;
    QObject::connect(chart.get(), &QDialog::finished, [&](int r) { result = r; });
    chart->ChooseDataKind(DataKind::Forecasts);
    EXPECT_EQ(result, TFKarte::kEndProgram);
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(ChartWindowTest, StatusPanelsAreWideEnoughForTheirTexts)
{
    QLabel* panel = chart->StatusPanel(3);
    panel->setText("Ausblick: Mi 16/Dez 00 UTC");
    // The panel gets its new width when the layout events run, not within setText.
    QTest::qWait(20);
    // The width inside the frame has to hold the text; the label's outer width would count the
    // frame too.
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
    EXPECT_GE(chart->StatusPanel(0)->width(), 150);
}

TEST_F(ChartWindowTest, GustsAndWeatherSayTheyCoverTheLastSixHours)
{
    // Actions are found by their object name, which is the plot code. A missing one gives an empty
    // text, so the comparison fails without using a null pointer.
    const auto hint = [&](const char* plotCode) {
        QAction* action = chart->findChild<QAction*>(plotCode);
        return action == nullptr ? QString() : action->toolTip();
    };
    EXPECT_EQ(hint("B"), "Gusts within last 6 hours");
    EXPECT_EQ(hint("w"), "Weather within last 6 hours");
    // Switches the window that is already open; its hints have to follow without a new window.
    WindowTexts::SelectEverywhere(Language::German);
    EXPECT_EQ(hint("B"), "der letzten 6 Stunden");
    EXPECT_EQ(hint("w"), "der letzten 6 Stunden");
    // A QMenu does not show the hints of its actions unless told to, so setting the texts alone
    // would leave them unseen.
    auto* menu = qobject_cast<QMenu*>(chart->findChild<QAction*>("B")->parent());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->toolTipsVisible());
}

TEST_F(ChartWindowTest, TheMakersLinksAreOfferedOnlyWhenAnInstallationNamesThem)
{
    // An action that is missing counts as not enabled.
    const auto enabled = [](const TFKarte& window, const char* name) {
        QAction* action = window.findChild<QAction*>(name);
        return action != nullptr && action->isEnabled();
    };
    EXPECT_FALSE(enabled(*chart, "homepage"));
    EXPECT_FALSE(enabled(*chart, "mail to"));

    started.settings.Homepage = "https://www.example.org";
    started.settings.MailTo = "service@example.org";
    // A second window, built once the addresses are set; the fixture's own window was built
    // without them.
    TFKarte named(started, messages);
    EXPECT_TRUE(enabled(named, "homepage"));
    EXPECT_TRUE(enabled(named, "mail to"));
}

TEST_F(ChartWindowTest, SunButtonShowsTheTableOfTheMarkedStationAtItsStep)
{
    // Moves to step 2, so that a table which took the first step's time would be found out.
    chart->GoTo(StepMove::Next);
    QTest::mouseClick(chart->Canvas(), Qt::LeftButton, {}, PixelOf(4) + QPoint(2, 1));
    ASSERT_EQ(chart->MarkedStation(), 4);
    const TStation& marked = *started.state.ForecastList.Get(4);
    const QString expected = PositionLineText(marked.Time[chart->Time().CurrentStep], marked.Lat,
                                              marked.Lon, Language::English);

    QString shown;
    // The dialog is modal and click does not return before it closes. The callback is therefore
    // queued first and runs in the dialog's own event loop.
    QTimer::singleShot(0, chart.get(), [&] {
        auto* table = qobject_cast<TFSrSSMoon*>(QApplication::activeModalWidget());
        ASSERT_NE(table, nullptr);
        shown = table->Value("LbDatPos")->text();
        // Closes the dialog, which lets the click below return.
        table->accept();
    });
    chart->Button("TBSun")->click();
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Lat:  54.5°  Lon:  10.4°")))
        << shown.toStdString();

    // Without a mark: the station plotted last, at the chart's shown time.
    QTest::mouseClick(chart->Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(chart->MarkedStation(), -1);
    // The station plotted last is the last of the shown list. The time expected is the chart's,
    // not one from the station's own table.
    const TStation& last = *started.state.ForecastList.Get(chart->ShownStations().back());
    QTimer::singleShot(0, chart.get(), [&] {
        auto* table = qobject_cast<TFSrSSMoon*>(QApplication::activeModalWidget());
        ASSERT_NE(table, nullptr);
        shown = table->Value("LbDatPos")->text();
        table->accept();
    });
    chart->Button("TBSun")->click();
    EXPECT_EQ(shown,
              PositionLineText(chart->Time().ShownTime, last.Lat, last.Lon, Language::English));
}
