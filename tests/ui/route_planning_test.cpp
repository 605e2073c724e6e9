/*
 * Exercises route planning on the chart window, from drawing waypoints with the mouse to storing,
 * exporting and printing the voyage. The fixture opens the route database, starts a new route and
 * switches planning on. A test then draws a route and compares the places that hold it: the shared
 * program state, the sketch and weather in the chart's route part, and the stored table.
 * Questions, inputs and warnings go to a recording sink whose answers are set beforehand, and work
 * inside a modal window is queued with a zero timer before the call that blocks.
 */
#include "app/message_box.h"
#include "base/main_menu_texts.h"
#include "chart_window_fixture.h"
#include "ferry/route_table.h"
#include "support/image_probes.h"
#include "support/pdf_words.h"
#include "voyage/ferries_window.h"
#include "voyage/ferries_window_chart.h"
#include "voyage/route_pictures.h"
#include "voyage/voyage_enroute.h"
#include "voyage/voyage_preview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The chart of the 3 x 3 points near Kiel in route planning, with the route database of the
// program directory.
class RoutePlanningTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, as the chart used below comes from it.
        ChartWindowTest::SetUp();
        ASSERT_TRUE(started.DModulef.OpenRouteDatabase(dir.path()).Opened);
        chart->Route().NewRoute();
        ASSERT_TRUE(chart->Route().RoutePlanning());
        ASSERT_EQ(chart->Route().Sketch().state, RouteState::New);
    }

    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseMove(chart->Canvas(), at);
        QTest::mousePress(chart->Canvas(), button, modifiers, at);
        QTest::mouseRelease(chart->Canvas(), button, modifiers, at);
    }

    // From point 1 over the middle point to point 9, finished with the right button.
    void DrawThreePointRoute()
    {
        // With 3 x 3 points counted from 0, index 4 is the middle and index 8 the last. The right
        // click both sets the third waypoint and ends the drawing.
        Click(PixelOf(0));
        Click(PixelOf(4));
        Click(PixelOf(8), Qt::RightButton);
        ASSERT_EQ(chart->Route().Sketch().state, RouteState::Complete);
    }

    bool Enabled(const char* item)
    {
        chart->Route().RouteMenu()->popup(QPoint(0, 0));  // the menu enables its items as it opens
        // item is the object name of an action, not its text, and has to exist, as the result is
        // used at once. popup() returns immediately, unlike exec(), so the state can be read while
        // the menu is open.
        const bool enabled = chart->Route().RouteMenu()->findChild<QAction*>(item)->isEnabled();
        chart->Route().RouteMenu()->hide();
        return enabled;
    }

    // A reference into the shared program state, not a copy: a test that writes the departure here
    // changes what the chart works with.
    CurrentRoute& route() { return started.state.Route; }

    // The lime squares of the waypoints on the chart as it is drawn now.
    int WaypointMarkers() { return CountOf(chart->Canvas()->grab().toImage(), QColor(0, 255, 0)); }

    // True when the route, its results and its drawing are all gone.
    bool RouteForgotten()
    {
        // The route lives in the program state, the drawing and the weather in the chart, so
        // clearing one of them does not prove the others cleared.
        return route().PointCount == 0 && route().RouteName.isEmpty() &&
               chart->Route().Sketch().pixels.empty() && !chart->Route().Weather().has_value();
    }
};

}  // namespace

TEST_F(RoutePlanningTest, ARouteDrawnWithTheMouseIsNamedAfterItsEnds)
{
    DrawThreePointRoute();
    EXPECT_EQ(route().PointCount, 3);
    // A click lands on a whole pixel, so the position read back is a little off the point; 0.02
    // degrees are allowed.
    EXPECT_NEAR(route().RouteLat[0], started.state.ForecastList.Get(0)->Lat, 0.02);
    EXPECT_NEAR(route().RouteLon[2], started.state.ForecastList.Get(8)->Lon, 0.02);
    EXPECT_EQ(route().FromName, "Point 1");
    EXPECT_EQ(route().ToName, "Point 9");
    // The first four letters of each end: "Poin" from "Point 1" and "Poin" from "Point 9".
    EXPECT_EQ(route().RouteName, "PoinPoin");
    EXPECT_EQ(chart->StatusPanel(1)->text(), "PoinPoin");
    // The points along the legs were chosen for the weather on the way.
    EXPECT_FALSE(chart->Choice().Entries().empty());
    EXPECT_TRUE(route().Departure.isValid());
    EXPECT_TRUE(chart->Route().DepartureField()->isVisible());
}

TEST_F(RoutePlanningTest, CtrlClickFinishesAndAClickNearTheLastWaypointAddsNone)
{
    Click(PixelOf(0));
    Click(PixelOf(2));
    // Five pixels away counts as the same waypoint: Ctrl ends the drawing here but the count stays
    // at two.
    Click(PixelOf(2) + QPoint(5, 5), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(chart->Route().Sketch().state, RouteState::Complete);
    EXPECT_EQ(route().PointCount, 2);
}

TEST_F(RoutePlanningTest, MoreThanTwelveClicksAreDrawnButTwelveWaypointsKept)
{
    const QPoint start = PixelOf(0);
    Click(start);
    // Steps of 20 pixels, alternately 20 down and back, keep each click far enough from the one
    // before to count as a waypoint of its own.
    for (int i = 1; i <= 14; ++i)
        Click(start + QPoint(20 * i, (i % 2) * 20));
    Click(start + QPoint(20 * 15, 0), Qt::RightButton);
    // 1 first click + 14 in the loop + 1 right click = 16 drawn corners; the route itself stops at
    // 12.
    EXPECT_EQ(chart->Route().Sketch().drawn, 16);
    EXPECT_EQ(route().PointCount, 12);
}

TEST_F(RoutePlanningTest, TheMenuOffersWhatTheRouteAllows)
{
    EXPECT_TRUE(Enabled("neu1"));
    EXPECT_TRUE(Enabled("Streckeladenloeschen"));
    EXPECT_FALSE(Enabled("Streckesichern1"));
    EXPECT_FALSE(Enabled("Export1"));
    DrawThreePointRoute();
    EXPECT_TRUE(Enabled("Streckesichern1"));
    EXPECT_TRUE(Enabled("Export1"));
}

TEST_F(RoutePlanningTest, AGrabbedWaypointFollowsTheMouse)
{
    DrawThreePointRoute();
    const QPoint middle = chart->Route().Sketch().pixels[1];
    const QPoint to = middle + QPoint(30, 25);
    // Pressed beside the waypoint and not on it: a grab needs no exact hit.
    QTest::mousePress(chart->Canvas(), Qt::LeftButton, {}, middle + QPoint(2, -3));
    EXPECT_EQ(chart->Route().Sketch().state, RouteState::Moving);
    QTest::mouseMove(chart->Canvas(), to);
    QTest::mouseRelease(chart->Canvas(), Qt::LeftButton, {}, to);
    EXPECT_EQ(chart->Route().Sketch().state, RouteState::Complete);
    EXPECT_EQ(route().PointCount, 3);
    // Expected at the release point itself, without the 2 and 3 pixels by which the grab missed.
    EXPECT_NEAR(route().RouteLon[1], chart->Projection().XToLon(to.x()), 0.01);
    EXPECT_NEAR(route().RouteLat[1], chart->Projection().YToLat(to.y()), 0.01);
}

TEST_F(RoutePlanningTest, SavingUnderAnExistingNameAsksAndKeepsBothOnNo)
{
    DrawThreePointRoute();
    // No input is scripted, and the three offered texts are taken as they stand.
    chart->Route().SaveRoute();
    EXPECT_EQ(messages.inputs.size(), 3);  // start point, end point, name
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke), QStringList{"PoinPoin"});

    // No keeps the stored route and asks for another name: a digit is appended, which gives
    // PoinPoin1.
    messages.threeWayAnswer = MessageSink::Answer::No;
    chart->Route().SaveRoute();
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(messages.questions[0], "Route exists, replace it?");
    EXPECT_TRUE(messages.inputs.last().endsWith("|PoinPoin1"));  // the name offered
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke), (QStringList{"PoinPoin", "PoinPoin1"}));

    // Cancel stores nothing and Yes writes over an existing entry, so two routes remain after
    // both.
    messages.threeWayAnswer = MessageSink::Answer::Cancel;
    chart->Route().SaveRoute();
    messages.threeWayAnswer = MessageSink::Answer::Yes;
    chart->Route().SaveRoute();
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke).size(), 2);

    // A cancelled input stores nothing.
    messages.scriptedInputs = {std::nullopt};
    chart->Route().SaveRoute();
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke).size(), 2);
}

TEST_F(RoutePlanningTest, AStoredRouteLoadsBackAndCanBeDeleted)
{
    DrawThreePointRoute();
    // A copy, since NewRoute empties the route in the program state that route() refers to.
    const CurrentRoute drawn = route();
    chart->Route().SaveRoute();
    chart->Route().NewRoute();
    EXPECT_EQ(route().PointCount, 0);

    // false opens the list for loading, true, further down, for deleting; the same
    // ChooseListedRoute then does the one or the other.
    chart->Route().ListRoutes(false);
    ASSERT_EQ(chart->Route().RouteList()->count(), 1);
    chart->Route().ChooseListedRoute(chart->Route().RouteList()->item(0)->text());
    EXPECT_EQ(chart->Route().Sketch().state, RouteState::Complete);
    EXPECT_EQ(route().PointCount, 3);
    EXPECT_EQ(route().RouteName, "PoinPoin");
    EXPECT_EQ(chart->Route().Sketch().pixels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // A coordinate rounded to two decimals is off by at most 0.005 degrees and passes; one
        // rounded to a single decimal can be off by 0.05 and need not.
        EXPECT_NEAR(route().RouteLat[i], drawn.RouteLat[i], 0.006) << i;
        EXPECT_NEAR(route().RouteLon[i], drawn.RouteLon[i], 0.006) << i;
    }
    EXPECT_EQ(chart->Time().CurrentStep, 1);

    // Deleting asks first: a declined question leaves the route in the table, an accepted one
    // removes it.
    messages.answer = false;
    chart->Route().ListRoutes(true);
    chart->Route().ChooseListedRoute("PoinPoin");
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke).size(), 1);
    messages.answer = true;
    chart->Route().ListRoutes(true);
    chart->Route().ChooseListedRoute("PoinPoin");
    EXPECT_TRUE(messages.questions.last().startsWith("PoinPoin"));
    EXPECT_TRUE(ListRouteNames(started.DModulef.TblStrecke).isEmpty());
}

TEST_F(RoutePlanningTest, TheEnrouteActionOpensTheFerryWindowAndTheStoredRouteComesBack)
{
    DrawThreePointRoute();
    // Stored first, as the chart reads the route back from the table at the end; from is kept to
    // compare with after the direction has been switched.
    chart->Route().SaveRoute();
    const QString from = route().FromName;
    started.state.edition = Edition::NAVIRO;
    // Without an opener there is nothing to show yet.
    chart->Route().ShowEnroute();
    EXPECT_EQ(messages.warnings, QStringList{"This part of the program is not available yet."});
    messages.warnings.clear();

    TFerries ferries(started, messages);
    SetFerriesAsEnroute(*chart, ferries, started, messages, chart.get());
    bool shown = false;
    // Queued before ShowEnroute, which does not return until the ferry window closes, so this runs
    // while the window is open. Without the close at its end the test would hang.
    QTimer::singleShot(0, &ferries, [&] {
        shown = ferries.isVisible();
        EXPECT_FALSE(chart->Button("Returnbutton")->isEnabled());
        // The return voyage swaps the harbours of the current route.
        ferries.SwitchDirection();
        EXPECT_NE(route().FromName, from);
        ferries.close();
    });
    chart->Route().ShowEnroute();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'|').toStdString();
    EXPECT_TRUE(chart->Button("Returnbutton")->isEnabled());
    // The chart read the route again as the table holds it.
    EXPECT_EQ(route().RouteName, "PoinPoin");
    // SwitchDirection changed the route in the shared state; reading the stored one again undoes
    // it.
    EXPECT_EQ(route().FromName, from);
    EXPECT_EQ(route().PointCount, 3);
    EXPECT_EQ(chart->Route().Sketch().pixels.size(), 3u);
}

TEST_F(RoutePlanningTest, TheFerryWindowPrintsTheVoyageSheetOfItsShip)
{
    DrawThreePointRoute();
    chart->Route().SaveRoute();
    started.state.edition = Edition::NAVIRO;
    started.settings.LoginName = "Nordfaehre";
    const QString pdf = dir.filePath("voyage.pdf");
    TFerries ferries(started, messages);
    ferries.SetChartLink(ChartLinkOf(*chart));
    // The callback prepares the printer to write a file, so the sheet can be read back; pdf is
    // captured by reference and has to outlive ferries.
    ferries.SetSheet(FerriesSheetOf(started, messages, *chart, chart.get(), [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }));
    ferries.Show();
    // Departing now, the voyage lies within the forecast of the chart's data set.
    ASSERT_TRUE(ferries.PrintButton()->isEnabled());
    ferries.PrintButton()->click();

    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'|').toStdString();
    EXPECT_FALSE(ferries.isVisible());
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    // simplified() turns line breaks and runs of spaces into single spaces, so the searches do not
    // hang on how the PDF splits its text.
    const QString text = document.getAllText(0).text().simplified();
    EXPECT_TRUE(text.contains("Voyage Forecast")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nordfaehre")) << text.toStdString();
    EXPECT_TRUE(text.contains("LT Departure from: " + route().FromName)) << text.toStdString();
    // The route's pictures lie in the program directory, one for each direction.
    const RoutePictureFiles pictures = RoutePictureFileNames(route().RouteName);
    EXPECT_TRUE(QFile::exists(QDir(started.settings.ProgramDir).filePath(pictures.outbound)));
    EXPECT_TRUE(QFile::exists(QDir(started.settings.ProgramDir).filePath(pictures.back)));
}

TEST_F(RoutePlanningTest, ARouteFarFromEveryPointCannotBeSaved)
{
    // The upper right corner lies away from the nine points. The clicks are 20 pixels apart,
    // enough for two waypoints, yet the route stays empty because no point is near.
    const QPoint corner(chart->Canvas()->width() - 30, 20);
    Click(corner);
    Click(corner + QPoint(-20, 0), Qt::RightButton);
    EXPECT_EQ(route().PointCount, 0);
    chart->Route().SaveRoute();
    EXPECT_EQ(messages.warnings.last(), "Route outside data area!");
    EXPECT_TRUE(ListRouteNames(started.DModulef.TblStrecke).isEmpty());
}

TEST_F(RoutePlanningTest, TheSpinnerMovesTheDepartureWithinTheForecast)
{
    DrawThreePointRoute();
    const QDateTime first = chart->Time().StepTime(1);
    // Put on the first step so that the hours counted from here are known, whatever departure the
    // drawing chose.
    route().Departure = first;
    chart->Route().SpinDepartureBy(1);
    EXPECT_EQ(route().Departure, first.addSecs(3600));
    chart->Route().SpinDepartureBy(-1);
    chart->Route().SpinDepartureBy(-1);
    EXPECT_EQ(route().Departure, first);  // before the first step: back to it
    for (int i = 0; i < 7; ++i)
        chart->Route().SpinDepartureBy(1);
    // Step 1 plus 2.33 steps is 3.33, and a remainder below 0.4 is dropped, which leaves step 3.
    EXPECT_EQ(chart->Time().CurrentStep,
              3);  // 7 hours in 3-hour steps: 2.33 steps, rounded up past 0.4
}

// The printout has no field for the departure: it is written where the field stands, and
// nothing else of the picture changes.
TEST_F(RoutePlanningTest, ThePrintoutWritesTheDepartureWhereItsFieldStands)
{
    DrawThreePointRoute();
    QLineEdit* field = chart->Route().DepartureField();
    ASSERT_TRUE(field->isVisible());
    ASSERT_FALSE(field->text().isEmpty());
    const QImage shown = chart->ChartPicture(false);
    const QImage printed = chart->ChartPicture(true);
    ASSERT_EQ(shown.size(), printed.size());
    const QRect place = field->geometry();
    int changedInside = 0;
    int darkInside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool changed = shown.pixel(x, y) != printed.pixel(x, y);
            // Outside the field's rectangle a single differing pixel ends the test; inside,
            // differences are counted.
            if (!place.contains(x, y)) {
                ASSERT_FALSE(changed) << x << "," << y;
                continue;
            }
            changedInside += changed;
            darkInside += qGray(printed.pixel(x, y)) < 100;
        }
    EXPECT_GT(changedInside, 0);
    // The frame and the text's letters.
    EXPECT_GT(darkInside, 2 * (place.width() + place.height()));
}

TEST_F(RoutePlanningTest, TheWeatherAlongTheRouteIsShownAndExported)
{
    DrawThreePointRoute();
    ASSERT_TRUE(chart->Route().Weather().has_value());
    const RouteWeather& weather = *chart->Route().Weather();
    EXPECT_FALSE(weather.legs[0].Eta.isEmpty());
    EXPECT_GT(weather.legs[1].Distance, 0);
    EXPECT_TRUE(chart->StatusPanel(2)->text().contains(" nm ("));

    // Resting on a waypoint shows its panel, beginning with the arrival.
    QTest::mouseMove(chart->Canvas(), chart->Route().Sketch().pixels[1] + QPoint(1, 1));
    EXPECT_TRUE(chart->Route().LegPanel()->isVisible());
    EXPECT_TRUE(chart->Route().LegPanel()->text().startsWith(weather.legs[1].Eta));

    chart->Route().ExportRoute();
    ASSERT_EQ(messages.information.size(), 1);
    QFile csv(started.settings.DataDir + "PoinPoin.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);  // header, three waypoints, nothing after the last CR LF
    EXPECT_TRUE(lines[0].startsWith("\"lat\",\"lon\",\"ETA waypoint\""));
    EXPECT_TRUE(lines[1].endsWith("\r"));
    EXPECT_TRUE(messages.information[0].endsWith(csv.fileName()));
}

// Built on the plain chart fixture, as RoutePlanningTest would already be in planning. The same
// button switches planning on and, pressed again, off.
TEST_F(ChartWindowTest, RoutePlanningStartsReadyToDrawAndEndsBackOnTheWind)
{
    ASSERT_TRUE(started.DModulef.OpenRouteDatabase(dir.path()).Opened);
    chart->Button("TBStrecke")->click();
    ASSERT_TRUE(chart->Route().RoutePlanning());
    EXPECT_EQ(chart->windowTitle(), "KLD  M A R E V A  route planning");
    EXPECT_FALSE(chart->Button("TBWind")->isEnabled());
    EXPECT_EQ(chart->Route().Sketch().state, RouteState::New);
    QTest::mouseClick(chart->Canvas(), Qt::LeftButton, {}, PixelOf(0));
    EXPECT_EQ(chart->Route().Sketch().state, RouteState::Drawing);

    chart->Button("TBStrecke")->click();
    EXPECT_FALSE(chart->Route().RoutePlanning());
    EXPECT_EQ(chart->PlotCode(), "F");
    EXPECT_EQ(chart->StatusPanel(1)->text(), "Wind [kt]");
    EXPECT_TRUE(chart->Button("TBWind")->isEnabled());
}

TEST_F(RoutePlanningTest, TheExportAndTheCommandLineAgreeByteForByte)
{
    DrawThreePointRoute();
    chart->Route().ExportRoute();
    QFile csv(started.settings.DataDir + "PoinPoin.csv");
    // Opened without QIODevice::Text, so the line ends are compared as written.
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray exported = csv.readAll();

    // The companion reads the settings from the file and finds its own points along the legs.
    ASSERT_TRUE(WriteSettings(started.settings, started.settingsContext));
    QStringList points;
    // Twelve significant digits instead of the six QString::number takes by default, which would
    // round 54.123456 to 54.1235 and could change the figures worked out from it.
    for (int k = 0; k < route().PointCount; ++k)
        points << QString::number(route().RouteLat[k], 'g', 12) + u',' +
                      QString::number(route().RouteLon[k], 'g', 12);
    QProcess process;
    process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                  {"route", "--program-dir", dir.path(), "--points", points.join(u';'),
                   "--departure", route().Departure.toUTC().toString("yyyy-MM-ddTHH:mm")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), exported.toStdString());
}

TEST_F(RoutePlanningTest, ARouteOfOneWaypointTakesBothHarbourNamesFromThePointThere)
{
    // Finished a few pixels from where it started: no second waypoint, but the short leg to
    // the release finds the point under the first.
    Click(PixelOf(4));
    Click(PixelOf(4) + QPoint(6, 6), Qt::RightButton);
    ASSERT_EQ(chart->Route().Sketch().state, RouteState::Complete);
    EXPECT_EQ(route().PointCount, 1);
    EXPECT_TRUE(chart->Choice().Contains(4));
    EXPECT_EQ(route().FromName, "Kiel Bight");
    EXPECT_EQ(route().ToName, "Kiel Bight");
    EXPECT_EQ(route().RouteName, "KielKiel");
    ASSERT_TRUE(chart->Route().Weather().has_value());
    EXPECT_FALSE(chart->Route().Weather()->legs[0].Eta.isEmpty());
}

TEST_F(RoutePlanningTest, TheRouteGoesWithTheWindowExceptTheFerryEditionsRoute)
{
    const struct {
        Edition edition;
        bool kept;
    } cases[] = {{Edition::MAREVA, false}, {Edition::SUPPLA, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.edition));
        started.state.edition = c.edition;
        // Planning stays on from pass to pass, so each one needs a new route before drawing.
        chart->Route().NewRoute();
        DrawThreePointRoute();
        ASSERT_GT(WaypointMarkers(), 0);
        chart->close();
        EXPECT_TRUE(chart->Route().RoutePlanning());  // route planning outlives the window
        EXPECT_TRUE(chart->Route().Sketch().pixels.empty());
        EXPECT_FALSE(chart->Route().Weather().has_value());
        // Drawing and weather go in both editions; the difference is in the program state, where
        // SUPPLA keeps its three waypoints and the name.
        EXPECT_EQ(route().PointCount, c.kept ? 3 : 0);
        EXPECT_EQ(route().RouteName.isEmpty(), !c.kept);
        chart->Show(*area);
        // Even the kept route is not drawn when the window opens again.
        EXPECT_EQ(WaypointMarkers(), 0);
    }
}

TEST_F(RoutePlanningTest, AnotherRegionShowsNoRouteOfTheRegionLeft)
{
    // An assertion failing in a helper ends just the helper; the wrapper makes it end the test.
    ASSERT_NO_FATAL_FAILURE(WriteSouthernRegion());
    DrawThreePointRoute();
    // Markers have to be there first, or the zero below would prove nothing.
    ASSERT_GT(WaypointMarkers(), 0);
    chart->ChooseRegion("s");
    ASSERT_EQ(started.settings.RegionLetter, "s");
    EXPECT_TRUE(RouteForgotten());
    EXPECT_EQ(WaypointMarkers(), 0);
}

TEST_F(RoutePlanningTest, NamesAreKeptAsTheTableKeepsThemEverywhere)
{
    DrawThreePointRoute();
    // Taken in the order start, end, name. Cut to 15 characters they become "Kiel Holtenau S",
    // "Skagen" and "Kiel nach Skage".
    messages.scriptedInputs = {QString("Kiel Holtenau Schleuse"), QString("Skagen"),
                               QString("Kiel nach Skagen ueber Anholt")};
    chart->Route().SaveRoute();
    EXPECT_EQ(messages.inputLimits, (std::vector<int>{15, 15, 15}));
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke), QStringList{"Kiel nach Skage"});
    EXPECT_EQ(route().RouteName, "Kiel nach Skage");
    EXPECT_EQ(route().FromName, "Kiel Holtenau S");
    EXPECT_EQ(chart->StatusPanel(1)->text(), "Kiel nach Skage");

    // The name in memory, which the settings keep for the next start, finds the route stored.
    CurrentRoute loaded;
    loaded.RouteName = route().RouteName;
    ASSERT_TRUE(LoadRoute(started.DModulef.TblStrecke, loaded));
    EXPECT_EQ(loaded.RouteName, route().RouteName);
    EXPECT_EQ(loaded.FromName, route().FromName);

    chart->Route().ExportRoute();
    EXPECT_EQ(QDir(started.settings.DataDir).entryList({"*.csv"}),
              QStringList{"Kiel nach Skage.csv"});

    // Kept under another name, the offered one still differs from it once stored.
    messages.threeWayAnswer = MessageSink::Answer::No;
    messages.scriptedInputs = {QString("Kiel"), QString("Skagen"), QString("Kiel nach Skage")};
    chart->Route().SaveRoute();
    // The name already fills its 15 characters, so a digit appended would be cut off again and
    // give the same name; the last letter makes room for it.
    EXPECT_TRUE(messages.inputs.last().endsWith("|Kiel nach Skag1"));
    EXPECT_EQ(ListRouteNames(started.DModulef.TblStrecke),
              (QStringList{"Kiel nach Skage", "Kiel nach Skag1"}));
}

TEST(RouteNameInput, TheInputBoxTakesNoMoreThanIsKept)
{
    MessageBoxSink sink;
    int maxLength = 0;
    // Runs inside the event loop of the box that TextInput opens below, and closes it with
    // accept().
    QTimer::singleShot(0, [&] {
        QInputDialog* box = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QInputDialog*>(window); dialog && dialog->isVisible())
                box = dialog;
        ASSERT_NE(box, nullptr);
        auto* field = box->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        maxLength = field->maxLength();
        field->clear();
        // The field takes the first 15 of the 29 characters typed and drops the rest; it was
        // cleared because the offered "PoinPoin" would have used up 8 of them.
        QTest::keyClicks(field, "Kiel nach Skagen ueber Anholt");
        box->accept();
    });
    const std::optional<QString> name =
        sink.TextInput("Route Info", "Name of route", "PoinPoin", 15);
    EXPECT_EQ(maxLength, 15);
    EXPECT_EQ(name, QString("Kiel nach Skage"));
}

TEST_F(RoutePlanningTest, TheLegPanelFollowsTheResultsAndTheMouse)
{
    DrawThreePointRoute();
    QLabel* panel = chart->Route().LegPanel();
    const QPoint middle = chart->Route().Sketch().pixels[1];
    QTest::mouseMove(chart->Canvas(), middle + QPoint(1, 1));
    ASSERT_TRUE(panel->isVisible());

    // Moved, the waypoint has other results: the old panel goes.
    const QPoint to = middle + QPoint(30, 25);
    QTest::mousePress(chart->Canvas(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(chart->Canvas(), to);
    QTest::mouseRelease(chart->Canvas(), Qt::LeftButton, {}, to);
    EXPECT_FALSE(panel->isVisible());
    // One pixel further on makes the mouse move again; the panel returns with the new arrival.
    QTest::mouseMove(chart->Canvas(), to + QPoint(1, 0));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->text().startsWith(chart->Route().Weather()->legs[1].Eta));

    // Leaving at the time of the last step but one, the ship reaches no waypoint after the
    // first within the forecast. Such a waypoint shows no panel, nor keeps the one shown before.
    route().Departure = chart->Time().StepTime(11).addSecs(-3600);
    chart->Route().SpinDepartureBy(1);
    ASSERT_TRUE(chart->Route().Weather().has_value());
    ASSERT_TRUE(chart->Route().Weather()->legs[1].Eta.isEmpty());
    // The first waypoint shows its panel, so that the next move has one to take away.
    QTest::mouseMove(chart->Canvas(), chart->Route().Sketch().pixels[0]);
    ASSERT_TRUE(panel->isVisible());
    QTest::mouseMove(chart->Canvas(), chart->Route().Sketch().pixels[1]);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ChartWindowTest, LeavingRoutePlanningNamesTheWindInItsUnit)
{
    ASSERT_TRUE(started.DModulef.OpenRouteDatabase(dir.path()).Opened);
    const struct {
        int unit;
        const char* status;
    } cases[] = {{0, "Wind [kt]"}, {1, "Wind [m/s]"}, {2, "Wind [Bft]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Set before planning is entered; on leaving, the status panel is written with the unit in
        // force: 0 gives kt, 1 m/s and 2 Bft.
        started.settings.FFUnit = c.unit;
        chart->Button("TBStrecke")->click();
        ASSERT_TRUE(chart->Route().RoutePlanning());
        chart->Button("TBStrecke")->click();
        ASSERT_FALSE(chart->Route().RoutePlanning());
        EXPECT_EQ(chart->StatusPanel(1)->text(), c.status);
    }
}

// "Enroute" hands the computed route to the sheet's opener; the preview's "drucken" prints it.
TEST_F(RoutePlanningTest, EnrouteOpensTheSheetOfTheRouteAndPrintsIt)
{
    DrawThreePointRoute();
    QTemporaryDir printed;
    const QString pdf = printed.filePath("voyage.pdf");
    int opened = 0;
    // Kept by the chart and called from ShowEnroute below; the locals captured by reference live
    // until then.
    chart->SetEnrouteView([&](const EnrouteVoyage& voyage) {
        ++opened;
        EXPECT_EQ(voyage.lastIndex, 2);
        EXPECT_EQ(voyage.route.PointCount, 3);
        EXPECT_FALSE(voyage.stations.Entries().empty());
        // Queued before ShowEnrouteSheet, which blocks while the preview is open; the click on
        // "drucken" is what lets it end.
        QTimer::singleShot(0, chart.get(), [] {
            auto* preview = qobject_cast<Tpreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            QTest::mouseClick(preview->findChild<QPushButton*>("drucken"), Qt::LeftButton);
        });
        ShowEnrouteSheet(started, messages, voyage, chart.get(), [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        });
    });
    chart->Route().ShowEnroute();
    // Without the count, an opener never called would leave the expectations inside it unchecked.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('\n').toStdString();
    // The words between 101 and 111 mm from the left form the column of waypoint labels; the
    // limits in height keep out what stands higher or lower on the sheet.
    QStringList labels;
    for (const PdfWord& word : ReadPdfWords(pdf))
        // The printer's margin moves the page a few millimetres.
        if (word.xMm >= 101 && word.xMm < 111 && word.yMm > 35 && word.yMm < 170)
            labels << word.text;
    // The ends are named and the waypoints between them numbered, so three waypoints give one
    // number.
    EXPECT_EQ(labels, QStringList({"Start", "1", "End"}));
    // The route's picture was written into the program directory.
    EXPECT_EQ(QDir(started.settings.ProgramDir).entryList({"*1.bmp"}).size(), 1);
}

TEST_F(RoutePlanningTest, EnrouteWithoutASheetSaysItIsNotAvailable)
{
    DrawThreePointRoute();
    chart->Route().ShowEnroute();
    EXPECT_EQ(messages.warnings,
              QStringList{MainMenuTexts().Text("NotAvailable", WindowTexts::Selected())});
}
