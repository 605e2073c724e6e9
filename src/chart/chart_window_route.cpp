// The chart window and route planning: switching it on and off, its menu, drawing a route with
// the mouse, moving its waypoints, naming it and placing it again on a changed chart.
#include "chart/chart_window.h"

#include "chart/chart_texts.h"
#include "chart/route_stations.h"
#include "chart/station_hit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

// The caption key of route planning in each edition.
const char* RouteCaptionKey(Edition edition)
{
    // Editions without a case of their own share the default key.
    switch (edition) {
        case Edition::VELIRA:
            return "STR30";
        case Edition::ZONARIS:
            return "STR40";
        case Edition::NAVIRO:
            return "Str31";
        case Edition::SUPPLA:
            return "Str2";
        default:
            return "STR10";
    }
}

}  // namespace

// Builds the route menu, the route list, the departure field with its arrows, the hint and the leg
// panel, and leaves them out of sight. It has to run before SetRoutePlanning, which hangs
// routeMenu_ on the toolbar button.
void TFKarte::BuildRouteControls()
{
    routeMenu_ = new QMenu(this);
    routeMenu_->setObjectName(QStringLiteral("PopStrecke"));
    // The order of the rows matters: EnableRouteMenu enables by position and keeps only the first
    // two for a route not yet drawn. It also finds some entries by object name, so a renamed row
    // must be changed there too. Rows with a null action are connected after the loop, because
    // their slot needs an argument.
    const struct {
        const char* name;
        const char* english;
        const char* german;
        void (TFKarte::*action)();
    } items[] = {
        {"neu1", "new", "neu", &TFKarte::NewRoute},
        {"Streckeladenloeschen", "Load", "Laden", nullptr},
        {"Streckesichern1", "Save", "Sichern", &TFKarte::SaveRoute},
        {"Loeschen", "Delete", "Löschen", nullptr},
        {"StreckenWetter", "En route", "Enroute", &TFKarte::ShowEnroute},
        {"StationenanderStrecke1", "Stations", "Stationen ", &TFKarte::NotAvailableYet},
        {"Export1", "Export", "Export", &TFKarte::ExportRoute},
    };
    for (const auto& item : items) {
        QAction* action = routeMenu_->addAction(QString());
        action->setObjectName(QString::fromLatin1(item.name));
        texts_.Caption(action, QString::fromUtf8(item.english), QString::fromUtf8(item.german));
        if (item.action != nullptr)
            connect(action, &QAction::triggered, this, item.action);
    }
    // Loading and deleting share one list; the flag passed to ListRoutes tells them apart, true
    // for deleting.
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("Streckeladenloeschen")),
            &QAction::triggered, this, [this] { ListRoutes(false); });
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("Loeschen")), &QAction::triggered, this,
            [this] { ListRoutes(true); });
    // The entries are set afresh at each opening, so changes of the route state need not touch the
    // menu.
    connect(routeMenu_, &QMenu::aboutToShow, this, &TFKarte::EnableRouteMenu);

    routeList_->setObjectName(QStringLiteral("LBStrecke"));
    routeList_->hide();
    connect(routeList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ChooseListedRoute(item->text()); });

    departureField_->setObjectName(QStringLiteral("ATDEdit"));
    departureField_->setReadOnly(true);
    departureField_->setFixedWidth(110);
    texts_.Hint(departureField_, QStringLiteral("Time of departure"),
                QStringLiteral("Abfahrtszeit"));
    // The field has no click signal of its own, so its mouse press is caught in eventFilter.
    departureField_->installEventFilter(this);
    departureSpinner_->setObjectName(QStringLiteral("Updown"));
    texts_.Hint(departureSpinner_, QStringLiteral("Select date"),
                QStringLiteral("Zeitwahl in Stunden"));
    auto* arrows = new QVBoxLayout(departureSpinner_);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (const auto& [name, text, hours] :
         {std::tuple{"DepartureLater", "▲", 1}, std::tuple{"DepartureEarlier", "▼", -1}}) {
        auto* arrow = new QToolButton(departureSpinner_);
        arrow->setObjectName(QString::fromLatin1(name));
        arrow->setText(QString::fromUtf8(text));
        arrow->setFixedSize(16, 11);
        arrows->addWidget(arrow);
        // A plain copy for the lambda to capture in place of the structured binding; each arrow
        // keeps its own 1 or -1.
        const int step = hours;
        connect(arrow, &QToolButton::clicked, this, [this, step] { SpinDepartureBy(step); });
    }
    HideDeparture();

    routeHint_->setObjectName(QStringLiteral("Memo2"));
    routeHint_->setStyleSheet(QStringLiteral("color: black; background: #ffffe1; padding: 4px;"));
    texts_.Caption(routeHint_,
                   QStringLiteral("Start: Left mousebutton. Click for more waypoints /max. 12 "
                                  "End: \nRight mousebutton or CTRL and mouseclick.\nClick with "
                                  "right mousebutton opens menu.\nClick with right mousebutton "
                                  "opens menu."),
                   QString::fromUtf8("Start: Linke Maustaste.Weitere Wegpunkte mit Mausklick, "
                                     "max \n12Pkt\nEnde: Rechte Maustaste oder STRG und "
                                     "Mausklick.\nRechte Maustaste öffnet  Menü."));
    routeHint_->hide();
    legPanel_->setObjectName(QStringLiteral("LegPanel"));
    legPanel_->setStyleSheet(QStringLiteral("color: black; background: yellow; padding: 2px;"));
    legPanel_->hide();
    QToolButton* tip = Button(QStringLiteral("TipButton"));
    connect(tip, &QToolButton::clicked, this, [this] {
        // Sized before it is shown, so that the box fits the caption it holds at that moment.
        routeHint_->adjustSize();
        routeHint_->move(10, 10);
        routeHint_->setVisible(!routeHint_->isVisible());
    });
}

bool TFKarte::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the departure field puts it and its spinner away.
    if (watched == departureField_ && event->type() == QEvent::MouseButtonPress) {
        HideDeparture();
        // Returning true keeps the press from reaching the field itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Switches planning on or off and keeps RouteMode, the button's check mark and its menu in step.
// Switching on takes up a named route again if a sketch exists; switching off drops the sketch and
// the chosen stations but leaves state.Route alone.
void TFKarte::SetRoutePlanning(bool on)
{
    AppState& state = started_.state;
    QToolButton* button = Button(QStringLiteral("TBStrecke"));
    {
        // Setting the check mark in code would otherwise send the button's signals as if the user
        // had clicked. The braces end the blocking right after it.
        const QSignalBlocker quiet(button);
        button->setChecked(on);
    }
    // Both signs must agree before the work is skipped. If RouteMode is already true but the
    // button has no menu yet, the second test fails and the controls are still set up.
    if (on == state.RouteMode && (button->menu() != nullptr) == on)
        return;
    state.RouteMode = on;
    if (on) {
        if (time_.kind == DataKind::Outlook)
            state.OutlookMode = false;
        button->setMenu(routeMenu_);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // Taken before SetUpDataSet, so the decision below rests on the state in which planning
        // was entered.
        const RouteState before = sketch_.state;
        background_.MarkStale();
        SetUpDataSet();
        Button(QStringLiteral("TipButton"))->setEnabled(true);
        if (before == RouteState::None) {
            // Nothing planned yet: the first left click starts a route, as the hint says.
            state.Route.RouteName.clear();
            sketch_.state = RouteState::New;
        } else if (!state.Route.RouteName.isEmpty()) {
            ChooseListedRoute(state.Route.RouteName);
        }
        return;
    }
    HideDeparture();
    routeHint_->hide();
    routeList_->hide();
    button->setMenu(nullptr);
    button->setPopupMode(QToolButton::DelayedPopup);
    Button(QStringLiteral("TipButton"))->setEnabled(false);
    // A fresh sketch also gives up the waypoints and the route state, so nothing half drawn
    // survives the switch.
    sketch_ = RouteSketch{};
    choice_.Clear();
    SetUpDataSet();  // back to the wind, its unit in status panel 1
}

// Brings the toolbar in line with the planning state in both directions; title, film button and
// plot code are touched only while planning is on.
void TFKarte::ApplyRoutePlanningControls()
{
    const bool planning = RoutePlanning();
    // Route planning shows the points by name; the elements and the density wait till it ends.
    for (const char* name :
         {"TBWind", "TBSee", "TBWetter", "TBAktVhs", "TBStrom", "PlusButton", "MinusButton"})
        Button(QString::fromLatin1(name))->setEnabled(!planning);
    if (!planning)
        return;
    Button(QStringLiteral("TBFilm"))->setEnabled(false);
    setWindowTitle(RouteText(RouteCaptionKey(started_.state.edition), CurrentLanguage()));
    SetPlotCode(StationNamesElement().plotCode, QString());
}

// Sets the entries by route state, then applies the edition's limits. In states other than None,
// New and Complete, such as Drawing, the first step leaves the entries as they were.
void TFKarte::EnableRouteMenu()
{
    const RouteState state = sketch_.state;
    const bool complete = state == RouteState::Complete;
    const bool fresh = state == RouteState::None || state == RouteState::New;
    const bool naviro = started_.state.edition == Edition::NAVIRO;
    const QList<QAction*> actions = routeMenu_->actions();
    for (int i = 0; i < actions.size(); ++i) {
        // Without a route only "new" and "Load" make sense: positions 0 and 1 are enabled, 2 to 6
        // disabled.
        if (fresh)
            actions[i]->setEnabled(i < 2);
        else if (complete)
            actions[i]->setEnabled(true);
        const QString name = actions[i]->objectName();
        // Comes after the general rule so that it wins: in NAVIRO these three stay disabled even
        // for a complete route.
        if (naviro &&
            (name == u"StationenanderStrecke1" || name == u"Export1" || name == u"StreckenWetter"))
            actions[i]->setEnabled(false);
    }
}

// Planning is switched on first because that step may load a named route again; the clearing after
// it then removes whatever was loaded. In the other order the old route could come back.
void TFKarte::NewRoute()
{
    SetRoutePlanning(true);
    sketch_.Clear();
    sketch_.state = RouteState::New;
    started_.state.Route = CurrentRoute{};
    choice_.Clear();
    routeWeather_.reset();
    legPanel_->hide();
    HideDeparture();
    Redraw();
}

// --- The mouse ---

bool TFKarte::RouteMousePressed(QPoint at, Qt::MouseButton button)
{
    // In the three mouse methods true means the event is used up, false leaves it to the chart.
    // While planning is on every press is used up, whichever button it was.
    if (!RoutePlanning())
        return false;
    const RouteState state = sketch_.state;
    if (button == Qt::RightButton) {
        // While drawing or moving, a right press opens no menu, because its release finishes the
        // route in RouteMouseReleased.
        if (state == RouteState::Complete || state == RouteState::None ||
            state == RouteState::Delete)
            routeMenu_->popup(canvas_->mapToGlobal(at));
        return true;
    }
    if (button != Qt::LeftButton)
        return true;
    // A left press starts a route only in state New. On a complete route it takes hold of a
    // waypoint if Grab finds one, and otherwise does nothing.
    if (state == RouteState::New) {
        StartDrawing(at);
    } else if (state == RouteState::Complete && sketch_.Grab(at)) {
        sketch_.state = RouteState::Moving;
        canvas_->setCursor(Qt::BusyCursor);
        Redraw();
    }
    return true;
}

// Drawing and Moving use up the movement. A complete route only shows its leg panel and returns
// false, so the chart can still name what lies under the cursor.
bool TFKarte::RouteMouseMoved(QPoint at)
{
    if (!RoutePlanning())
        return false;
    switch (sketch_.state) {
        case RouteState::Drawing: {
            // Remembered for the leg still open at the cursor; StartDrawing and FinishRoute reset
            // it.
            routeMouse_ = at;
            const DrawnLeg leg = MeasureLeg(sketch_.last, at, Projection());
            status_[1]->setText(LegStatusText(leg));
            // The open leg is counted before it is fixed: with 2 legs drawn the text gets 3. The
            // miles passed are still those of the fixed legs.
            status_[2]->setText(RouteSoFarText(sketch_.totalMiles, sketch_.drawn + 1));
            canvas_->update();
            return true;
        }
        case RouteState::Moving:
            sketch_.MoveGrabbed(at);
            canvas_->update();
            return true;
        case RouteState::Complete:
            ShowLegPanel(at);
            return false;
        default:
            return false;
    }
}

// A left release sets a waypoint while drawing or drops a moved one; a right release finishes the
// route from either state.
bool TFKarte::RouteMouseReleased(QPoint at, Qt::MouseButton button)
{
    if (!RoutePlanning())
        return false;
    const RouteState state = sketch_.state;
    if (button == Qt::LeftButton && state == RouteState::Drawing) {
        AddWaypoint(at);
        return true;
    }
    if (button == Qt::LeftButton && state == RouteState::Moving) {
        canvas_->unsetCursor();
        // The stations were found along the old legs, so they are dropped before ReprojectRoute
        // searches all legs again. The state must still be Moving at that call, since
        // ReprojectRoute decides by it.
        choice_.Clear();
        ReprojectRoute();
        return true;
    }
    if (button == Qt::RightButton &&
        (state == RouteState::Drawing || state == RouteState::Moving)) {
        FinishRoute(at);
        return true;
    }
    return false;
}

// Discards the previous route with its stations and weather, then begins at the clicked point. The
// departure is set after the route is emptied, or it would be lost again.
void TFKarte::StartDrawing(QPoint at)
{
    AppState& state = started_.state;
    state.Route = CurrentRoute{};
    state.Route.Departure = time_.ShownTime;
    choice_.Clear();
    routeWeather_.reset();
    sketch_.Start(at);
    routeMouse_.reset();
    Redraw();
}

// Adds the stretch from the last waypoint to this point and searches the stations along it. If Add
// returns no leg, status texts and chosen stations stay unchanged.
void TFKarte::AddWaypoint(QPoint at)
{
    const std::optional<DrawnLeg> leg = sketch_.Add(at, Projection());
    if (!leg)
        return;
    status_[1]->setText(LegStatusText(*leg));
    FindStationsAlongLeg(*leg);
    status_[2]->setText(RouteSoFarText(sketch_.totalMiles, sketch_.drawn));
    Redraw();
}

// Ends drawing or moving. Without a single station along the way the route still becomes Complete,
// but gets no positions, name or weather.
void TFKarte::FinishRoute(QPoint at)
{
    Button(QStringLiteral("Bildbutton"))->setEnabled(true);
    routeMouse_.reset();
    // Only a route being drawn gains a last point here; a moved route keeps the points it has. The
    // test has to come before the state turns Complete.
    if (sketch_.state == RouteState::Drawing)
        AddWaypoint(at);
    const std::vector<DrawnLeg> legs = sketch_.Legs(Projection());
    if (!legs.empty())
        FindStationsAlongLeg(legs.back());
    sketch_.state = RouteState::Complete;
    sketch_.grabbed = -1;
    canvas_->unsetCursor();
    if (!choice_.Entries().empty()) {
        // Stores the waypoints as positions in the route, which RouteFollowsArea needs later to
        // place them on a changed chart.
        TakePositions(sketch_, Projection(), started_.state.Route);
        if (NameRoute())
            status_[1]->setText(started_.state.Route.RouteName);
        UpdateRouteWeather();
    }
    Redraw();
}

// Returns true if the route has a name at the end. A name already there is kept, so finishing a
// loaded or named route again does not rename it.
bool TFKarte::NameRoute()
{
    CurrentRoute& route = started_.state.Route;
    if (!route.RouteName.isEmpty())
        return true;
    // Besides giving the warning this guards front() and back() below, which must not be called on
    // an empty list of points.
    if (choice_.Entries().empty() || sketch_.pixels.empty()) {
        messages_.Warning(RouteText("Str38", CurrentLanguage()));
        return false;
    }
    const RouteNames names =
        NameRouteFromPoints(sketch_.pixels.front(), sketch_.pixels.back(), LoadedList(),
                            Projection(), CurrentZoomFactor(), started_.state.edition);
    route.FromName = names.from;
    route.ToName = names.to;
    route.RouteName = names.route;
    status_[2]->setText(route.RouteName);
    return true;
}

// Supplies the window's list, projection, zoom and edition to the free function of the same name,
// which enters its finds in choice_. The leading :: is needed, since the plain name would find
// this member.
void TFKarte::FindStationsAlongLeg(const DrawnLeg& leg)
{
    ::FindStationsAlongLeg(leg.from, leg.to, LoadedList(), Projection(), CurrentZoomFactor(),
                           started_.state.edition, leg.nauticalMiles, choice_);
}

// Works out miles, stations and weather anew for the whole route. In state Moving the pixels are
// the source and the positions follow; in state Reprojecting it is the other way round. Stations
// are added to choice_, so callers clear it first.
void TFKarte::ReprojectRoute()
{
    CurrentRoute& route = started_.state.Route;
    const bool moved = sketch_.state == RouteState::Moving;
    // Summed again from zero in the loop: legs of 12.5 and 7.5 miles give 20. Without the reset
    // the old total would be counted in.
    sketch_.totalMiles = 0.0;
    UpdateBackground();
    Redraw();
    // A leg needs two points. After a move they are counted in the sketch, otherwise in the stored
    // route, from which the sketch is yet to be placed.
    if (moved ? sketch_.pixels.size() < 2 : route.PointCount < 2)
        return;
    if (sketch_.state == RouteState::Reprojecting)
        sketch_.Place(route, Projection());
    for (const DrawnLeg& leg : sketch_.Legs(Projection())) {
        sketch_.totalMiles += leg.nauticalMiles;
        FindStationsAlongLeg(leg);
    }
    // Written back only after a move; when the chart changed, the stored positions are the source
    // and stay untouched.
    if (moved)
        TakePositions(sketch_, Projection(), route);
    sketch_.grabbed = -1;
    sketch_.state = RouteState::Complete;
    UpdateRouteWeather();
}

// Called once the chart shows another area, as after a zoom. Only a complete route is placed
// again; one still being drawn or moved is left alone.
void TFKarte::RouteFollowsArea()
{
    if (!RoutePlanning() || sketch_.state != RouteState::Complete)
        return;
    choice_.Clear();
    // Set before the call, because this state makes ReprojectRoute take the waypoints from the
    // stored positions instead of the old pixels.
    sketch_.state = RouteState::Reprojecting;
    ReprojectRoute();
}

// The departure takes the shown time even when planning is off or the route is unfinished. A
// complete route then goes through the same steps as after a change of area, which also renews its
// weather.
void TFKarte::RouteFollowsTime()
{
    started_.state.Route.Departure = time_.ShownTime;
    RouteFollowsArea();
}
