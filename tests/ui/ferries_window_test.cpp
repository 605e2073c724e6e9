/*
 * Runs the ferries window against a real route database in a temporary directory, with the clock,
 * forecast, chart link and message sink supplied by the fixture. A test usually stores routes and
 * ships, names the current route in the shared started state, and then calls Open(), which builds
 * a window, wires it and shows it. After that it clicks, types or computes a voyage, and checks
 * the widgets, the started state and the recorded messages. Edits are also checked by reading the
 * tables again through a second data module, so a value that lives just in the window's memory
 * does not pass. Record order, forecast times and the fixed clock fit together, and many expected
 * texts depend on all three.
 */
#include "voyage/ferries_window.h"

#include "ferry/route_schema.h"
#include "ferry/table_handle.h"
#include "ferry/timetable.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"
#include "voyage/record_editor_bar.h"
#include "voyage/route_editor.h"
#include "voyage/ship_editor.h"
#include "voyage/timetable_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace {

// The forecast counts from midnight UTC, whereas the clock below is in local time. Both fall on
// Monday 14 December, so timetable column 0 is "today" in these tests.
const QDateTime kBaseTime(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC);
// A Monday morning in the zone the program runs in.
const QDateTime kNow(QDate(2026, 12, 14), QTime(8, 15));

struct Point {
    double lat;
    double lon;
};
// Index 0 and index 4 are the harbours, 1 to 3 the waypoints between them. The table fields count
// from 1, so element 1 is stored as Lat_2 and Lon_2; the editor tests rely on its latitude reading
// back as "55.6".
const Point kKielOslo[] = {
    {54.50, 10.30}, {55.60, 10.90}, {57.00, 11.00}, {58.40, 10.60}, {59.80, 10.60}};
// Three points with one waypoint between the harbours. The count differs from the five of the
// other route, so PointCount tells which route is loaded.
const Point kPuttgardenRodby[] = {{54.50, 11.22}, {54.58, 11.30}, {54.65, 11.35}};

// Each test gets its own directory, database and state, so records stored or spoilt by one test
// are not seen by the next.
class FerriesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // directory or database that could not be opened.
        ASSERT_TRUE(dir.isValid());
        InitGlobalState(started, Edition::NAVIRO, {dir.filePath("naviro"), false}, nullptr);
        started.settings.Language = "44";
        // The data directory ends in a slash here, while the database is opened with the plain
        // path. Both lead to the same folder, which is also where the tests put navtex.txt.
        started.settings.DataDir = dir.path() + u'/';
        // The expected captions and messages are English; BothLanguages is the one test that
        // selects another language.
        WindowTexts::SelectEverywhere(Language::English);
        ASSERT_TRUE(started.DModulef.OpenRouteDatabase(dir.path()).Opened);
        started.state.ForecastBaseTime = kBaseTime;
        // These numbers have to agree with the loop below: 20 slots, 6 hours apart. Slot 1 is 14
        // December 06:00 UTC and slot 20 is 120 hours after the base, 19 December 00:00 UTC.
        // Departures in the tests are chosen to lie inside or outside this span.
        started.state.Steps = {6, 20};
        // A forecast point on each of the Kiel-Oslo route's waypoints between the harbours;
        // the middle one meets gusts of 35 knots.
        for (int k = 1; k <= 3; ++k) {
            // Stations are added in waypoint order, so station index 0 lies on route point 1,
            // index 1 on point 2 and index 2 on point 3. The voyage test checks exactly this
            // pairing.
            auto station = std::make_unique<TStation>();
            station->Id = QStringLiteral("D000%1").arg(k);
            station->Name = QStringLiteral("Point %1").arg(k);
            station->Lat = kKielOslo[k].lat;
            station->Lon = kKielOslo[k].lon;
            for (int slot = 1; slot <= 20; ++slot) {
                station->Time.Set(slot, kBaseTime.addSecs(qint64(slot) * 6 * 3600));
                station->WindDir.Set(slot, 270);
                station->WindSpeed.Set(slot, 15);
                // The 35 knots at the middle point are what produces the "Risk of gusts" warning;
                // the test about gusts on arrival overwrites these values.
                station->Gust.Set(slot, k == 2 ? 35 : 20);
                station->WindSeaHeight.Set(slot, 10);
            }
            started.state.ForecastList.Add(std::move(station));
        }
    }

    // Appends one route record. A failed ASSERT returns from this helper and not from the calling
    // test, which then carries on with the route missing, so look at the first failure reported.
    void AddRoute(const char* name, const char* from, const char* to, std::span<const Point> points)
    {
        TTable& routes = started.DModulef.TblStrecke;
        ASSERT_TRUE(OpenWritable(routes));
        ASSERT_TRUE(routes.Append());
        routes.SetString("RouteName", name);
        routes.SetString("From", from);
        routes.SetString("To", to);
        for (size_t k = 0; k < points.size(); ++k) {
            // Point k goes to the fields numbered k + 1: the first harbour is Lat_1 and Lon_1, and
            // the fifth point of Kiel-Oslo is Lat_5 and Lon_5.
            routes.SetFloat(QStringLiteral("Lat_%1").arg(k + 1), points[k].lat);
            routes.SetFloat(QStringLiteral("Lon_%1").arg(k + 1), points[k].lon);
        }
        routes.SetInteger("Anzahl", int(points.size()));
        ASSERT_TRUE(routes.Post());
        routes.Close();
    }

    // Departures by table field, Monday 0 … Sunday 6.
    struct Sailing {
        int day;
        // Counts from 1. Slots 1 and 2 appear as rows 0 and 1 of the outbound timetable, while
        // slot 7 appears as row 0 once the direction is switched.
        int slot;
        const char* time;
    };
    // Appends one ship. Neither the route name nor the times are checked here, which lets a test
    // store a record with an unknown route, speed 0 and the hour 25.
    void AddShip(const char* name, const char* route, int speed,
                 std::initializer_list<Sailing> departures)
    {
        TTable& ships = started.DModulef.TblShip;
        ASSERT_TRUE(OpenWritable(ships));
        ASSERT_TRUE(ships.Append());
        ships.SetString("Name", name);
        ships.SetString("RouteName", route);
        ships.SetInteger("Speed", speed);
        // Read back as text, this value is "4", which the test of refused values expects to find
        // unchanged.
        ships.SetFloat("Waves_h", 4.0);
        ships.SetFloat("Wind_ff", 7.0);
        for (const Sailing& d : departures)
            ships.SetString(TimetableField(d.day, d.slot), d.time);
        ASSERT_TRUE(ships.Post());
    }

    // The order of these calls matters: Color Magic becomes item 0 and record 1, Deutschland item
    // 1 and record 2, and the routes are numbered likewise. Kiel-Oslo has Monday departures at
    // 06:30 and 14:00 outbound and 10:00 on the return, which lie on both sides of the clock's
    // 08:15.
    void AddFixture()
    {
        AddRoute("Kiel-Oslo", "Kiel", "Oslo", kKielOslo);
        AddRoute("Fehmarnbelt", "Puttgarden", "Rodby", kPuttgardenRodby);
        AddShip("Color Magic", "Kiel-Oslo", 18,
                {{0, 1, "06:30"}, {0, 2, "14:00"}, {0, 7, "10:00"}, {2, 1, "07:45"}});
        AddShip("Deutschland", "Fehmarnbelt", 12, {{0, 1, "05:00"}});
    }

    void Open()
    {
        // A test may call Open() again. The new window is then built before the old one is
        // destroyed, because the assignment comes after the construction.
        window = std::make_unique<TFerries>(started, messages);
        // The clock is replaced before the window is shown, since the departure proposed on
        // opening depends on it. With the real clock the expected dates would hold on no other
        // day.
        window->SetClock([] { return kNow; });
        FerriesChartLink link;
        // The chart is represented by a counter, a fixed station selection and a flag. The link
        // has to be in place before Show(), because opening already asks for one reprojection and
        // switches the chart buttons off.
        link.reprojectRoute = [this] { ++reprojections; };
        link.selectedStations = [] { return std::vector<int>{0, 1, 2}; };
        link.enableChartButtons = [this](bool enabled) { chartButtonsEnabled = enabled; };
        window->SetChartLink(link);
        window->Show();
    }

    TimetablePanel& Timetable() { return *window->Timetable(); }
    QString Departure() { return Timetable().DepartureField()->text(); }
    RecordEditorBar& Bar() { return *window->EditorBar(); }
    QLineEdit* ShipField(const char* field)
    {
        return window->ShipEditor()->Fields().Field(QString::fromLatin1(field));
    }
    QLineEdit* RouteField(const char* field)
    {
        return window->RouteEditor()->Fields().Field(QString::fromLatin1(field));
    }
    // Enters text through key events, so the field's editing signals fire and its checks run;
    // setText() would not emit textEdited or returnPressed. Return ends the entry. A read-only
    // field ignores the keys, so write protection has to be taken off first.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The tables as a later start of the program reads them from the file.
    std::unique_ptr<TDModulef> Reread()
    {
        auto reader = std::make_unique<TDModulef>();
        // EXPECT is used because a GoogleTest ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(reader->OpenRouteDatabase(dir.path()).Opened);
        // The route table is opened explicitly; the tests read the ship table straight after
        // OpenRouteDatabase.
        reader->TblStrecke.Open();
        return reader;
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    // Declared after the directory, the state and the messages, so it is destroyed before them and
    // does not outlive what it was built from.
    std::unique_ptr<TFerries> window;
    int reprojections = 0;
    // Starts as true, so a false value after opening can come from the window alone.
    bool chartButtonsEnabled = true;
};

}  // namespace

TEST_F(FerriesWindowTest, OpensOnTheShipOfTheCurrentRouteWithItsNextDeparture)
{
    AddFixture();
    // The name differs in case from the stored "Kiel-Oslo", and the window is still expected to
    // open on that route's ship.
    started.state.Route.RouteName = "kiel-oslo";
    Open();

    EXPECT_EQ(window->windowTitle(), "Ferries");
    QListWidget* ships = window->FolderItems(TFerries::kTimetableFolder);
    ASSERT_EQ(ships->count(), 2);
    EXPECT_EQ(ships->item(1)->text(), "Deutschland");
    // The visible text is the ship's name alone; the user role carries the longer description with
    // the route.
    EXPECT_EQ(ships->item(1)->data(Qt::UserRole).toString(), "Deutschland in Fehmarnbelt");
    EXPECT_FALSE(chartButtonsEnabled);

    EXPECT_EQ(window->Panels()->currentWidget(), window->Timetable());
    EXPECT_EQ(Timetable().ShipName()->text(), "Color Magic");
    EXPECT_EQ(Timetable().FirstHarbour()->text(), "Kiel");
    EXPECT_EQ(Timetable().SecondHarbour()->text(), "Oslo");
    EXPECT_EQ(Timetable().Cell(0, 0)->text(), "06:30");
    EXPECT_EQ(Timetable().Cell(0, 1)->text(), "14:00");
    EXPECT_EQ(Timetable().Cell(2, 0)->text(), "07:45");
    // 06:30 has sailed at 08:15: the next one of Monday is proposed.
    EXPECT_EQ(Departure(), "14/12 14:00");
    // Monday is the departure's weekday.
    EXPECT_EQ(Timetable().Heading(0)->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Row 3 holds no time on Monday. The red colour belongs to the whole column of the departure's
    // weekday, empty cells included, while the other days stay blue.
    EXPECT_EQ(Timetable().Cell(0, 3)->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(Timetable().Heading(1)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(window->PreviewButton()->isEnabled());
    EXPECT_TRUE(window->PrintButton()->isEnabled());
    // The route spans 59.80 - 54.50 = 5.30 degrees of latitude, which is 318 nautical miles at 60
    // to the degree, so 250 is a loose lower bound and not an exact length.
    EXPECT_GT(window->Legs().TotalDistance, 250.0);
    // The chart collects the forecast points along the opened ship's route.
    EXPECT_EQ(reprojections, 1);

    window->close();
    EXPECT_TRUE(chartButtonsEnabled);
}

// No current route is named here, so what is loaded after the click has to come from the chosen
// ship: item 1 is Deutschland, whose route has three points.
TEST_F(FerriesWindowTest, ChoosingAShipLoadsItsRouteAndDrawsItOnTheChart)
{
    AddFixture();
    Open();
    window->ClickItem(TFerries::kTimetableFolder, 1);

    EXPECT_EQ(window->TopPanel()->text(), "Deutschland");
    EXPECT_EQ(started.state.Route.RouteName, "Fehmarnbelt");
    EXPECT_EQ(started.state.Route.PointCount, 3);
    EXPECT_EQ(reprojections, 2);  // once on opening, once for the chosen ship
    EXPECT_EQ(Timetable().ShipName()->text(), "Deutschland");
    EXPECT_EQ(Timetable().FirstHarbour()->text(), "Puttgarden");
    EXPECT_EQ(Timetable().Cell(0, 0)->text(), "05:00");
    EXPECT_EQ(Timetable().Cell(0, 1)->text(), "");
    // Nothing sails later on Monday: the field keeps the clock's time.
    EXPECT_EQ(Departure(), "14/12 08:15");
}

// Switching the direction works on three things together: the harbour labels, the route in the
// started state and the set of timetable slots shown. The proposed departure follows, from 14:00
// outbound to 10:00 on the return, the first one after 08:15.
TEST_F(FerriesWindowTest, TheDirectionSwapsHarboursAndShowsTheReturnDepartures)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    window->SwitchDirection();

    EXPECT_FALSE(window->Outbound());
    EXPECT_EQ(Timetable().FirstHarbour()->text(), "Oslo");
    EXPECT_EQ(Timetable().SecondHarbour()->text(), "Kiel");
    EXPECT_EQ(started.state.Route.FromName, "Oslo");
    EXPECT_EQ(Timetable().Cell(0, 0)->text(), "10:00");
    // Wednesday has an outbound departure and none for the return, so 07:45 must not remain in the
    // cell after the switch.
    EXPECT_EQ(Timetable().Cell(2, 0)->text(), "");
    EXPECT_EQ(Departure(), "14/12 10:00");

    // The button has to do the same as SwitchDirection(); a second switch brings back the outbound
    // harbours and times.
    QTest::mouseClick(Timetable().DirectionButton(), Qt::LeftButton);
    EXPECT_TRUE(window->Outbound());
    EXPECT_EQ(Timetable().FirstHarbour()->text(), "Kiel");
    EXPECT_EQ(Timetable().Cell(0, 0)->text(), "06:30");
}

TEST_F(FerriesWindowTest, AClickedCellBecomesTheDepartureOfItsDayInTheSameWeek)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    // The day comes from the column, counted from Monday of the clock's week: column 2 gives 14 +
    // 2 = 16 December. A clicked departure may lie before the clock, as 06:30 does. The empty
    // Sunday cell gives neither 20 December nor the 14:00 proposed on opening, but the clock's own
    // time.
    const struct {
        int column;
        int row;
        const char* field;
    } cases[] = {
        {2, 0, "16/12 07:45"},  // Wednesday
        {0, 0, "14/12 06:30"},  // Monday, earlier the same day
        {6, 0, "14/12 08:15"},  // an empty cell: the default departure
    };
    for (const auto& c : cases) {
        QTest::mouseClick(Timetable().Cell(c.column, c.row), Qt::LeftButton);
        EXPECT_EQ(Departure(), c.field) << c.column;
    }
}

TEST_F(FerriesWindowTest, TheVoyageHasRowsForThePointsBetweenTheHarboursInTravelOrder)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();

    const VoyageTimes outbound = window->ComputeVoyage();
    ASSERT_EQ(outbound.outcome, VoyageOutcome::Computed);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'|').toStdString();
    VoyageRows rows = window->VoyageRowsNow();
    // The harbours get no row, so five route points give three. This is an ASSERT because the loop
    // below indexes the rows.
    ASSERT_EQ(rows.rows.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows.rows[r].routePoint, r + 1);
        EXPECT_EQ(rows.rows[r].stationIndex, r);
    }
    // Route points keep their stored numbers in both directions. Travel order shows in the order
    // of the rows and in rising arrival steps.
    EXPECT_LT(rows.rows[0].etaSteps, rows.rows[2].etaSteps);
    ASSERT_FALSE(window->Warnings().isEmpty());
    EXPECT_TRUE(window->Warnings().join(u'|').contains("Risk of gusts"))
        << window->Warnings().join(u'|').toStdString();
    EXPECT_FALSE(window->Trend().isEmpty());

    window->SwitchDirection();
    ASSERT_EQ(window->ComputeVoyage().outcome, VoyageOutcome::Computed);
    rows = window->VoyageRowsNow();
    ASSERT_EQ(rows.rows.size(), 3u);
    // On the return the same three waypoints are met in reverse, so the first row is now point 3
    // and the last is point 1.
    EXPECT_EQ(rows.rows[0].routePoint, 3);
    EXPECT_EQ(rows.rows[2].routePoint, 1);
}

TEST_F(FerriesWindowTest, AnUnreadableDepartureStopsTheVoyage)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    // ComputeVoyage() reads the field's text itself, so setText() is enough here and no key events
    // are needed. The value has the right shape, but names neither a day of the calendar nor a
    // time of day.
    Timetable().DepartureField()->setText("31/02 25:00");
    EXPECT_EQ(window->ComputeVoyage().outcome, VoyageOutcome::DepartureUnreadable);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings.front(), "Incorrect time entry, please enter correct value");
    // No voyage was computed earlier in this test, so the empty rows show that the stopped attempt
    // left none behind.
    EXPECT_TRUE(window->VoyageRowsNow().rows.empty());
}

// Unlike an unreadable departure, one that is too early does not stop the voyage: the field is
// changed, the user is told, and the rows are still computed.
TEST_F(FerriesWindowTest, ADepartureBeforeTheForecastMovesToItsFirstStep)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    Timetable().DepartureField()->setText("13/12 20:00");
    EXPECT_EQ(window->ComputeVoyage().outcome, VoyageOutcome::DepartureMoved);
    EXPECT_EQ(messages.warnings, QStringList{"Date is before forecast time, value changed!"});
    // The first step is 06:00 UTC, but the field shows local time, so the expected text is worked
    // out in the system's zone. One hour ahead of UTC it reads "14/12 07:00".
    EXPECT_EQ(
        Departure(),
        DepartureFieldText(kBaseTime.addSecs(6 * 3600).toTimeZone(QTimeZone::systemTimeZone())));
    EXPECT_EQ(window->VoyageRowsNow().rows.size(), 3u);
}

TEST_F(FerriesWindowTest, InArrivalModeTheArrivalGivesTheSpeed)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(Timetable().ArrivalField()->isVisible());
    QTest::mouseClick(Timetable().ArrivalButton(), Qt::LeftButton);
    EXPECT_TRUE(Timetable().ArrivalField()->isVisible());

    // The departure proposed on opening is 14:00 on the same day, so an arrival at 12:00 lies two
    // hours before it.
    Timetable().ArrivalField()->setText("14/12 12:00");
    EXPECT_EQ(window->ComputeVoyage().outcome, VoyageOutcome::ArrivalBeforeDeparture);
    EXPECT_EQ(messages.warnings, QStringList{"Wrong arrival time!"});

    Timetable().ArrivalField()->setText("15/12 02:00");
    const VoyageTimes times = window->ComputeVoyage();
    ASSERT_EQ(times.outcome, VoyageOutcome::Computed);
    // From 14:00 to 02:00 the next day is 12 hours, and the speed is the distance divided by that.
    // The ship's stored 18 plays no part in arrival mode.
    EXPECT_NEAR(times.meanSpeed, times.legs.TotalDistance / 12.0, 0.01);

    // Closing leaves arrival mode, whatever closed the window.
    window->close();
    EXPECT_FALSE(Timetable().ArrivalButton()->isChecked());
    // A child of a closed window counts as invisible whatever its own setting, so the window is
    // shown again to make the next check meaningful.
    window->show();
    EXPECT_FALSE(Timetable().ArrivalField()->isVisible());
}

TEST_F(FerriesWindowTest, HintsShowWarningsAndNavigationTexts)
{
    AddFixture();
    QFile navtex(QDir(dir.path()).filePath("navtex.txt"));
    ASSERT_TRUE(navtex.open(QIODevice::WriteOnly));
    // The file has CRLF line ends and a final line break. The text box is expected to show plain
    // newlines and no trailing one.
    navtex.write("NAVAREA I 123/26\r\nWreck in position 57-10N 010-55E\r\n");
    navtex.close();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();

    // Resting on an item shows its description above the panels.
    QListWidget* hints = window->FolderItems(TFerries::kHintsFolder);
    // The signal is emitted directly, so the test does not depend on where the mouse pointer is.
    Q_EMIT hints->itemEntered(hints->item(TFerries::kTrendItem));
    EXPECT_EQ(window->InfoLabel()->text(), "Trend for the next days");
    EXPECT_EQ(window->InfoLabel()->width(),
              window->InfoLabel()->fontMetrics().horizontalAdvance("Trend for the next days") + 10);
    // isHidden() reports the label's own setting and does not depend on whether its parents are on
    // screen.
    EXPECT_FALSE(window->InfoLabel()->isHidden());
    window->OpenFolder(TFerries::kEditFolder);
    EXPECT_TRUE(window->InfoLabel()->isHidden());

    window->ClickItem(TFerries::kHintsFolder, TFerries::kWarningsItem);
    // No voyage has been computed: nothing to warn of yet.
    EXPECT_EQ(window->TextBox()->toPlainText(), "no information available");
    EXPECT_FALSE(window->PrintButton()->isEnabled());
    EXPECT_FALSE(window->PreviewButton()->isEnabled());

    window->ClickItem(TFerries::kHintsFolder, TFerries::kNavTextItem);
    EXPECT_EQ(window->TextBox()->toPlainText(),
              "NAVAREA I 123/26\nWreck in position 57-10N 010-55E");
    EXPECT_TRUE(window->PrintButton()->isEnabled());
    // Without "navmin.txt" the item describes itself.
    EXPECT_EQ(window->FolderItems(TFerries::kHintsFolder)
                  ->item(TFerries::kNavTextItem)
                  ->data(Qt::UserRole)
                  .toString(),
              "Nautical Information");

    // Going back to the timetable before computing completes the sequence: the same warnings item
    // that had nothing to say earlier must now show the gusts of the computed voyage.
    window->OpenFolder(TFerries::kTimetableFolder);
    ASSERT_EQ(window->ComputeVoyage().outcome, VoyageOutcome::Computed);
    window->ClickItem(TFerries::kHintsFolder, TFerries::kWarningsItem);
    EXPECT_TRUE(window->TextBox()->toPlainText().contains("Risk of gusts"));
}

TEST_F(FerriesWindowTest, AShipRecordSpoiltElsewhereIsNamedAndTheOthersStayUsable)
{
    AddFixture();
    // As another program may leave it: a route that is not stored, speed 0, an hour of 25.
    AddShip("Ghost", "Nowhere", 0, {{0, 1, "25:70"}});
    Open();
    // Messages from opening are dropped, so the count below covers just what choosing the spoilt
    // ship reports.
    messages.warnings.clear();

    window->ClickItem(TFerries::kTimetableFolder, 2);
    // The three faults of the record arrive in one message and not in three boxes, so the checks
    // look for each part inside the same text.
    ASSERT_EQ(messages.warnings.size(), 1);
    const QString told = messages.warnings.front();
    EXPECT_TRUE(told.contains("Ship \"Ghost\": speed \"0\" is no speed, 15 kn assumed"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("Monday departure 1 \"25:70\" is no time of day"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("no route \"Nowhere\" is stored")) << told.toStdString();

    // Cleared again to show that the next ship loads without repeating the complaints about Ghost.
    messages.warnings.clear();
    window->ClickItem(TFerries::kTimetableFolder, 1);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'|').toStdString();
    EXPECT_EQ(started.state.Route.RouteName, "Fehmarnbelt");
    EXPECT_EQ(Timetable().Cell(0, 0)->text(), "05:00");
}

TEST_F(FerriesWindowTest, TheShipMadeAtTheFirstOpeningIsNamedAfterTheLoginOrTheEdition)
{
    struct Case {
        const char* login;
        const char* name;
    };
    for (const Case& c : {Case{"nordfaehre", "nordfaehre"}, Case{"", "NAVIRO"}}) {
        // A new directory each time, because the ship made for the first name would otherwise
        // still be stored on the second pass. AddFixture() is not called, so the single ship
        // counted below was made by the opening itself.
        QTemporaryDir fresh;
        // The ship table still belongs to the previous directory and is closed before the module
        // is pointed at the new one.
        started.DModulef.TblShip.Close();
        ASSERT_TRUE(started.DModulef.OpenRouteDatabase(fresh.path()).Opened);
        started.state.edition = Edition::NAVIRO;
        started.settings.LoginName = QString::fromLatin1(c.login);
        messages.warnings.clear();
        Open();
        QListWidget* ships = window->FolderItems(TFerries::kTimetableFolder);
        ASSERT_EQ(ships->count(), 1);
        EXPECT_EQ(ships->item(0)->text(), c.name);
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'|').toStdString();
        window->close();
    }
}

TEST_F(FerriesWindowTest, TheHintsWarnOfGustsMetOnArrival)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    const VoyageTimes times = window->ComputeVoyage();
    ASSERT_EQ(times.outcome, VoyageOutcome::Computed);
    // Gusts of force 8 only at the forecast time nearest to the arrival in Oslo.
    const int arrivalSlot = SlotOfSteps(times.EtaSteps[size_t(times.pointCount - 1)]);
    for (int i = 0; i < started.state.ForecastList.Count(); ++i)
        for (int slot = 1; slot <= 20; ++slot)
            started.state.ForecastList.Get(i)->Gust.Set(slot, slot == arrivalSlot ? 35 : 20);
    // The gusts were changed after the voyage was computed and it is not computed again here, so
    // the warnings must be drawn from the forecast as it stands at the click.
    window->ClickItem(TFerries::kHintsFolder, TFerries::kWarningsItem);
    EXPECT_TRUE(window->TextBox()->toPlainText().contains("Risk of gusts"))
        << window->TextBox()->toPlainText().toStdString();
}

TEST_F(FerriesWindowTest, TheSheetGetsTheVoyageAsAskedForWhenItLiesInTheForecast)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    std::vector<VoyageRequest> previews;
    std::vector<VoyageRequest> printouts;
    QString shipShown;
    // The callbacks stand in for the preview and the printout and keep what they are given. They
    // refer to locals that end before the window does, so they may be called during the test body
    // and not later.
    window->SetSheet(
        {[&](const VoyageRequest& request, const FerryShip& ship) {
             previews.push_back(request);
             shipShown = ship.Name;
         },
         [&](const VoyageRequest& request, const FerryShip&) { printouts.push_back(request); }});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SwitchDirection();
    QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].departureField, "14/12 10:00");
    EXPECT_FALSE(previews[0].outbound);
    // The speed is the ship's own record value, since arrival mode is off.
    EXPECT_EQ(previews[0].shipSpeed, 18);
    // The route as stored; the direction says which way it is sailed.
    EXPECT_EQ(previews[0].route.FromName, "Kiel");
    EXPECT_EQ(shipShown, "Color Magic");

    // Five days of forecasts end before the last day of the year.
    Timetable().DepartureField()->setText("30/12 10:00");
    QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
    // The count stays at 1: a departure outside the forecast is refused before the sheet is
    // called.
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(messages.warnings,
              QStringList{"Data are outdated, download  new ones, or change date."});

    Timetable().DepartureField()->setText("15/12 09:00");
    // Printing takes the departure as it stands in the field, even though it matches no timetable
    // entry. The crossing at 18 knots stays well within the forecast, which ends on 19 December.
    QTest::mouseClick(window->PrintButton(), Qt::LeftButton);
    ASSERT_EQ(printouts.size(), 1u);
    EXPECT_EQ(printouts[0].departureField, "15/12 09:00");
    // Printed, the window has done its work.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FerriesWindowTest, TheNavigationTextsPrintOnPagesUnderTheirHeading)
{
    AddFixture();
    QFile navtex(QDir(dir.path()).filePath("navtex.txt"));
    ASSERT_TRUE(navtex.open(QIODevice::WriteOnly));
    // Seventy numbered lines are more than one page holds, and the numbers let the checks below
    // tell which page a line landed on.
    for (int i = 1; i <= 70; ++i)
        navtex.write(QStringLiteral("Navigational warning %1\n").arg(i).toLatin1());
    navtex.close();
    Open();
    window->ClickItem(TFerries::kHintsFolder, TFerries::kNavTextItem);
    ASSERT_TRUE(window->PrintButton()->isEnabled());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(dir.filePath("navtext.pdf"));
    // Dots per inch divided by 25.4 gives dots per millimetre; at 1200 dots per inch that is about
    // 47.2.
    window->PrintNavText(printer, printer.resolution() / 25.4);

    QPdfDocument document;
    // The printer object still exists at this point, so PrintNavText() must have finished painting
    // by itself for the file to be complete.
    ASSERT_EQ(document.load(dir.filePath("navtext.pdf")), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 2);
    // simplified() turns line breaks and runs of spaces into single spaces, so the checks do not
    // depend on how the PDF text is split up.
    const QString first = document.getAllText(0).text().simplified();
    const QString second = document.getAllText(1).text().simplified();
    EXPECT_TRUE(first.contains("KLD FX NV NAVIRO / NavText")) << first.toStdString();
    // The space after the 1 keeps this from matching warnings 10 to 19.
    EXPECT_TRUE(first.contains("Navigational warning 1 ")) << first.toStdString();
    EXPECT_TRUE(second.contains("KLD FX NV NAVIRO / Navtext")) << second.toStdString();
    EXPECT_TRUE(second.contains("Seite 2")) << second.toStdString();
    EXPECT_TRUE(second.contains("Navigational warning 70")) << second.toStdString();
}

// Follows the editor through one full round: protected, unprotected, adding, saving, protected
// again. Saving also has to refresh the timetable folder, where the new ship appears as the third
// item.
TEST_F(FerriesWindowTest, ANewShipIsStoredOnTheRouteChosenInTheBox)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    window->ClickItem(TFerries::kEditFolder, TFerries::kShipsItem);
    ASSERT_EQ(window->Panels()->currentWidget(), window->ShipEditor());
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(Bar().Counter()->text(), "Record: 1 / 2");
    EXPECT_EQ(ShipField("Name")->text(), "Color Magic");
    EXPECT_TRUE(ShipField("Name")->isReadOnly());
    EXPECT_TRUE(Bar().WriteProtection()->isChecked());
    // Write protection is on when the editor opens, and adding is possible once the box is
    // unticked.
    EXPECT_FALSE(Bar().Add()->isEnabled());

    Bar().WriteProtection()->setChecked(false);
    ASSERT_TRUE(Bar().Add()->isEnabled());
    QTest::mouseClick(Bar().Add(), Qt::LeftButton);
    EXPECT_TRUE(Bar().Save()->isEnabled());
    Type(ShipField("Name"), "Nils Holgersson");
    window->ChooseRouteInBox("Fehmarnbelt");
    QTest::mouseClick(Bar().Save(), Qt::LeftButton);

    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'|').toStdString();
    EXPECT_EQ(Bar().Counter()->text(), "Record: 3 / 3");
    EXPECT_TRUE(Bar().WriteProtection()->isChecked());
    EXPECT_EQ(window->Editor().State(), EditorState::BrowseProtected);
    QListWidget* ships = window->FolderItems(TFerries::kTimetableFolder);
    ASSERT_EQ(ships->count(), 3);
    EXPECT_EQ(ships->item(2)->data(Qt::UserRole).toString(), "Nils Holgersson in Fehmarnbelt");

    auto reader = Reread();
    TTable& stored = reader->TblShip;
    ASSERT_EQ(stored.RecordCount(), 3);
    stored.Last();
    EXPECT_EQ(stored.AsString("Name"), "Nils Holgersson");
    EXPECT_EQ(stored.AsString("RouteName"), "Fehmarnbelt");
    // No speed was typed, so a new ship is stored with 15, the same speed that is assumed for a
    // record with speed 0.
    EXPECT_EQ(stored.AsInteger("Speed"), 15);
}

TEST_F(FerriesWindowTest, TheEditorBrowsesAndShowsEachRecord)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    window->ClickItem(TFerries::kEditFolder, TFerries::kRoutesItem);
    ASSERT_EQ(window->Panels()->currentWidget(), window->RouteEditor());
    EXPECT_EQ(RouteField("RouteName")->text(), "Kiel-Oslo");
    EXPECT_EQ(RouteField("Lat_2")->text(), "55.6");
    QTest::mouseClick(Bar().Next(), Qt::LeftButton);
    EXPECT_EQ(RouteField("RouteName")->text(), "Fehmarnbelt");
    EXPECT_EQ(RouteField("From")->text(), "Puttgarden");
    EXPECT_EQ(Bar().Counter()->text(), "Record: 2 / 2");
    QTest::mouseClick(Bar().First(), Qt::LeftButton);
    EXPECT_EQ(RouteField("RouteName")->text(), "Kiel-Oslo");
    // On the first record the two buttons that lead backwards are disabled, while Last stays
    // available.
    EXPECT_FALSE(Bar().First()->isEnabled());
    EXPECT_FALSE(Bar().Back()->isEnabled());
    EXPECT_TRUE(Bar().Last()->isEnabled());

    // Leaving the route editor makes its route the current one.
    QTest::mouseClick(Bar().Last(), Qt::LeftButton);
    // Item 0 is Color Magic, so Kiel-Oslo is loaded again although the route editor was left on
    // Fehmarnbelt. The ship editor then opens on this ship and not on the last record viewed.
    window->ClickItem(TFerries::kTimetableFolder, 0);
    window->ClickItem(TFerries::kEditFolder, TFerries::kShipsItem);
    EXPECT_EQ(ShipField("Name")->text(), "Color Magic");
    EXPECT_EQ(window->ShipEditor()->RouteBox()->currentText(), "Kiel-Oslo");
    EXPECT_EQ(window->ShipEditor()->FromHarbour()->text(), "Kiel");
    QTest::mouseClick(Bar().Next(), Qt::LeftButton);
    EXPECT_EQ(ShipField("Name")->text(), "Deutschland");
    EXPECT_EQ(ShipField("Speed")->text(), "12");
    EXPECT_EQ(window->ShipEditor()->RouteBox()->currentText(), "Fehmarnbelt");
    // Browsing to another ship changes more than the fields: that ship's route also becomes the
    // current one in the started state.
    EXPECT_EQ(started.state.Route.RouteName, "Fehmarnbelt");
}

TEST_F(FerriesWindowTest, TheLastLongitudeEnteredMarksTheRoutesEnd)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    window->ClickItem(TFerries::kEditFolder, TFerries::kRoutesItem);
    Bar().WriteProtection()->setChecked(false);
    Type(RouteField("Lon_4"), "10.7");
    EXPECT_TRUE(Bar().Save()->isEnabled());
    QTest::mouseClick(Bar().Save(), Qt::LeftButton);
    EXPECT_TRUE(Bar().WriteProtection()->isChecked());

    auto reader = Reread();
    TTable& stored = reader->TblStrecke;
    stored.First();
    // Entering Lon_4 sets Anzahl to 4, the number of the field typed in. The test leaves Lat_5 and
    // Lon_5 alone, so the stored count and the points in use may differ, and Anzahl alone must not
    // be taken as the route's length.
    EXPECT_EQ(stored.AsInteger("Anzahl"), 4);
    EXPECT_DOUBLE_EQ(stored.AsFloat("Lon_4"), 10.7);
    // Loading still finds the five points in use.
    EXPECT_EQ(started.state.Route.PointCount, 5);
}

TEST_F(FerriesWindowTest, BadValuesAreRefusedAtTheFieldAndNeverStored)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    // Each row gives a refused entry, the text the field must return to and the message. The kept
    // texts are the stored numbers without trailing zeros, so 11.00 reads "11". "4 m" is refused
    // although it starts with a number.
    const struct {
        int editorItem;
        const char* field;
        const char* typed;
        const char* kept;
        const char* message;
    } cases[] = {
        {TFerries::kRoutesItem, "Lat_2", "100", "55.6",
         "A latitude lies between -90 and 90 degrees."},
        {TFerries::kRoutesItem, "Lon_3", "181", "11",
         "A longitude lies between -180 and 180 degrees."},
        {TFerries::kShipsItem, "Speed", "fast", "18", "Please enter a number."},
        {TFerries::kShipsItem, "Waves_h", "4 m", "4", "Please enter a number."},
    };
    Open();
    for (const auto& c : cases) {
        messages.warnings.clear();
        window->ClickItem(TFerries::kEditFolder, c.editorItem);
        // Needed in each round, because the editor's fields cannot be typed in while it is
        // protected.
        Bar().WriteProtection()->setChecked(false);
        QLineEdit* field =
            c.editorItem == TFerries::kRoutesItem ? RouteField(c.field) : ShipField(c.field);
        Type(field, c.typed);
        EXPECT_EQ(messages.warnings, QStringList{c.message}) << c.field;
        EXPECT_EQ(field->text(), c.kept) << c.field;
        // Save is clicked in spite of the refusal, to show that the bad entry does not reach the
        // file by this way either.
        QTest::mouseClick(Bar().Save(), Qt::LeftButton);

        auto reader = Reread();
        TTable& stored =
            c.editorItem == TFerries::kRoutesItem ? reader->TblStrecke : reader->TblShip;
        // Color Magic and Kiel-Oslo are the first records of their tables, and they are the ones
        // the editors open on here.
        stored.First();
        EXPECT_EQ(stored.AsString(c.field), c.kept) << c.field;
    }
}

// The timetable panel doubles as an editor, reached from the ship editor and left through its
// store button. Meanwhile the record editor is in the NoEditor state and the return button is
// disabled; storing brings back the ship editor with write protection on.
TEST_F(FerriesWindowTest, TheTimetableIsEditedOnlyWithoutWriteProtection)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    window->ClickItem(TFerries::kEditFolder, TFerries::kShipsItem);
    window->OpenTimetableEditor();
    EXPECT_EQ(messages.warnings, QStringList{"Database is write protected!"});
    EXPECT_EQ(window->Panels()->currentWidget(), window->ShipEditor());

    messages.warnings.clear();
    Bar().WriteProtection()->setChecked(false);
    QTest::mouseClick(window->ShipEditor()->TimetableButton(), Qt::LeftButton);
    ASSERT_EQ(window->Panels()->currentWidget(), window->Timetable());
    EXPECT_FALSE(window->ReturnButton()->isEnabled());
    EXPECT_TRUE(Timetable().StoreButton()->isEnabled());
    EXPECT_EQ(window->Editor().State(), EditorState::NoEditor);

    Type(Timetable().Cell(1, 0), "25:00");
    EXPECT_EQ(messages.warnings, QStringList{"Please enter a time as hh:mm."});
    // A refused time leaves the cell as it was, here empty. An accepted one is padded to two
    // digits, so "9:15" becomes "09:15" before it is stored.
    EXPECT_EQ(Timetable().Cell(1, 0)->text(), "");
    Type(Timetable().Cell(1, 0), "9:15");
    EXPECT_EQ(Timetable().Cell(1, 0)->text(), "09:15");
    QTest::mouseClick(Timetable().StoreButton(), Qt::LeftButton);

    EXPECT_TRUE(window->ReturnButton()->isEnabled());
    EXPECT_EQ(window->Panels()->currentWidget(), window->ShipEditor());
    EXPECT_TRUE(Bar().WriteProtection()->isChecked());
    auto reader = Reread();
    reader->TblShip.First();
    // Column 1, row 0 of the panel is day 1, slot 1 of the table. Monday's first departure is read
    // as well, to show that storing left the other times alone.
    EXPECT_EQ(reader->TblShip.AsString(TimetableField(1, 1)), "09:15");
    EXPECT_EQ(reader->TblShip.AsString(TimetableField(0, 1)), "06:30");
}

TEST_F(FerriesWindowTest, DeletingAShipRemovesItsItemButARouteWithShipsStays)
{
    AddFixture();
    started.state.Route.RouteName = "Kiel-Oslo";
    Open();
    // Makes the recorded messages answer yes to the delete question, so a refusal below comes from
    // the window and not from the user.
    messages.answer = true;

    window->ClickItem(TFerries::kEditFolder, TFerries::kRoutesItem);
    Bar().WriteProtection()->setChecked(false);
    QTest::mouseClick(Bar().Remove(), Qt::LeftButton);
    // The question is asked first and the ships on the route are looked up after it. Even with yes
    // as the answer the route stays, because Color Magic sails on it.
    EXPECT_EQ(messages.questions, QStringList{"Delete this data set?"});
    EXPECT_EQ(messages.warnings, QStringList{"No ship atrributed to this route!"});
    EXPECT_TRUE(Bar().WriteProtection()->isChecked());
    EXPECT_EQ(Reread()->TblStrecke.RecordCount(), 2);

    window->ClickItem(TFerries::kEditFolder, TFerries::kShipsItem);
    QTest::mouseClick(Bar().Last(), Qt::LeftButton);
    Bar().WriteProtection()->setChecked(false);
    QTest::mouseClick(Bar().Remove(), Qt::LeftButton);
    EXPECT_EQ(Bar().Counter()->text(), "Record: 1 / 1");
    EXPECT_TRUE(Bar().WriteProtection()->isChecked());
    EXPECT_FALSE(Bar().Remove()->isEnabled());
    QListWidget* ships = window->FolderItems(TFerries::kTimetableFolder);
    ASSERT_EQ(ships->count(), 1);
    // The ship removed was the last record, so Color Magic has to remain both in the folder and in
    // the file.
    EXPECT_EQ(ships->item(0)->text(), "Color Magic");
    auto reader = Reread();
    ASSERT_EQ(reader->TblShip.RecordCount(), 1);
    EXPECT_EQ(reader->TblShip.AsString("Name"), "Color Magic");
}

TEST_F(FerriesWindowTest, BothLanguages)
{
    const struct {
        Language language;
        const char* setting;
        const char* caption;
        const char* folders[3];
        const char* noRoute;
        const char* counter;
    } cases[] = {
        {Language::English,
         "44",
         "Ferries",
         {"time table", "hints", "edit/change"},
         "Create a route first.",
         "write protection"},
        {Language::German,
         "49",
         "Fähren",
         {"Fahrplan", "Hinweis", "Eingabe/Änderung"},
         "Legen Sie zunächst eine Strecke an.",
         "Schreibschutz"},
    };
    for (const auto& c : cases) {
        // The setting and the selected texts are two separate switches. They are changed together,
        // and before the window is built.
        started.settings.Language = c.setting;
        WindowTexts::SelectEverywhere(c.language);
        messages.warnings.clear();
        // No fixture is added, so the database holds no route. Resetting the current one keeps
        // anything the previous window left there out of this round.
        started.state.Route = CurrentRoute{};
        Open();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(window->Folders()->itemText(f), QString::fromUtf8(c.folders[f]));
        // The text compared here is that of the write protection box.
        EXPECT_EQ(Bar().WriteProtection()->text(), QString::fromUtf8(c.counter));
        // Without any route there is no ship to edit.
        window->ClickItem(TFerries::kEditFolder, TFerries::kShipsItem);
        EXPECT_EQ(messages.warnings, QStringList{QString::fromUtf8(c.noRoute)});
        EXPECT_NE(window->Panels()->currentWidget(), window->ShipEditor());
    }
    // Puts the selection back to English, the language the other tests expect.
    WindowTexts::SelectEverywhere(Language::English);
}
