// Route planning: switching it on and off, its menu, drawing a route with the mouse, moving its
// waypoints, naming it and placing it again on a changed chart.
#include "chart/route_planner.h"

#include "chart/chart_texts.h"
#include "chart/chart_window.h"
#include "chart/plot_elements.h"
#include "chart/route_stations.h"
#include "chart/station_hit.h"
#include "ferry/route_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

// The caption key of route planning in each edition.
const char* RouteCaptionKey(Edition edition)
{
    // The key goes to RouteText for the window title. An edition without a case of its own takes
    // STR10, so a new edition gets a title without a change here.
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

// The references are kept, not copied, so what they refer to must outlive the planner. The chart
// must already have its canvas and its TipButton, because the controls are built here. The raw
// pointers are never deleted by the planner: Qt deletes the menu with the chart and the other
// controls with the canvas.
RoutePlanner::RoutePlanner(TFKarte& chart, StartedState& started, MessageSink& messages,
                           WindowTexts& texts, StationChoice& choice)
    : QObject(&chart),
      chart_(chart),
      started_(started),
      messages_(messages),
      texts_(texts),
      choice_(choice),
      routeMenu_(new QMenu(&chart)),
      routeList_(new QListWidget(chart.Canvas())),
      departureField_(new QLineEdit(chart.Canvas())),
      departureSpinner_(new QWidget(chart.Canvas())),
      routeHint_(new QLabel(chart.Canvas())),
      legPanel_(new QLabel(chart.Canvas()))
{
    BuildRouteControls();
}

void RoutePlanner::BuildRouteControls()
{
    routeMenu_->setObjectName(QStringLiteral("PopStrecke"));
    // The order of the rows matters: EnableRouteMenu leaves the first two enabled by their index
    // while there is no route. The names matter too, since the rows without an action are found
    // again by name below. Those rows need an argument or another receiver, which a pointer to a
    // plain method of the planner cannot give.
    const struct {
        const char* name;
        const char* english;
        const char* german;
        void (RoutePlanner::*action)();
    } items[] = {
        {"neu1", "new", "neu", &RoutePlanner::NewRoute},
        {"Streckeladenloeschen", "Load", "Laden", nullptr},
        {"Streckesichern1", "Save", "Sichern", &RoutePlanner::SaveRoute},
        {"Loeschen", "Delete", "Löschen", nullptr},
        {"StreckenWetter", "En route", "Enroute", &RoutePlanner::ShowEnroute},
        {"StationenanderStrecke1", "Stations", "Stationen ", nullptr},
        {"Export1", "Export", "Export", &RoutePlanner::ExportRoute},
    };
    for (const auto& item : items) {
        QAction* action = routeMenu_->addAction(QString());
        action->setObjectName(QString::fromLatin1(item.name));
        texts_.Caption(action, QString::fromUtf8(item.english), QString::fromUtf8(item.german));
        if (item.action != nullptr)
            connect(action, &QAction::triggered, this, item.action);
    }
    // findChild yields null when no action has this name, and the item would then do nothing, so
    // the name must match the table above.
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("Streckeladenloeschen")),
            &QAction::triggered, this, [this] { ListRoutes(false); });
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("Loeschen")), &QAction::triggered, this,
            [this] { ListRoutes(true); });
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("StationenanderStrecke1")),
            &QAction::triggered, &chart_, &TFKarte::OpenRouteView);
    // The items are enabled just before each showing, so no change of the sketch's state has to
    // keep the menu up to date.
    connect(routeMenu_, &QMenu::aboutToShow, this, &RoutePlanner::EnableRouteMenu);

    routeList_->setObjectName(QStringLiteral("LBStrecke"));
    routeList_->hide();
    connect(routeList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ChooseListedRoute(item->text()); });

    departureField_->setObjectName(QStringLiteral("ATDEdit"));
    departureField_->setReadOnly(true);
    departureField_->setFixedWidth(110);
    texts_.Hint(departureField_, QStringLiteral("Time of departure"),
                QStringLiteral("Abfahrtszeit"));
    // The filter lets the planner see clicks on the read-only field without a class of its own for
    // it.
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
        // A plain copy, because a lambda cannot capture a structured binding in C++17.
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
    QToolButton* tip = chart_.Button(QStringLiteral("TipButton"));
    // The button toggles the hint. Its size is fitted on each click, so it suits the text it has
    // at that moment.
    connect(tip, &QToolButton::clicked, this, [this] {
        routeHint_->adjustSize();
        routeHint_->move(10, 10);
        routeHint_->setVisible(!routeHint_->isVisible());
    });
}

bool RoutePlanner::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the departure field puts it and its spinner away.
    if (watched == departureField_ && event->type() == QEvent::MouseButtonPress) {
        HideDeparture();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void RoutePlanner::SetRoutePlanning(bool on)
{
    // Switching on sets up the data set first and then either starts a new sketch or loads the
    // named route again. Switching off drops the sketch, the weather and the chosen stations, but
    // leaves the current route in the state.
    AppState& state = started_.state;
    QToolButton* button = chart_.Button(QStringLiteral("TBStrecke"));
    {
        // The button is set to match the mode from code, so its signals are held back; otherwise
        // the change could come back as if the user had clicked.
        const QSignalBlocker quiet(button);
        button->setChecked(on);
    }
    // Both the mode and the button's menu must already agree with the request. With RouteMode
    // already true but no menu on the button yet, the second test fails and the set-up below still
    // runs.
    if (on == state.RouteMode && (button->menu() != nullptr) == on)
        return;
    // This must come before SetUpDataSet: FollowDataSet and ApplyRoutePlanningControls ask
    // RoutePlanning(), which reads this flag.
    state.RouteMode = on;
    if (on) {
        if (chart_.Time().kind == DataKind::Outlook)
            state.OutlookMode = false;
        button->setMenu(routeMenu_);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // Read before SetUpDataSet, because FollowDataSet puts the state back to None and the
        // choice below would then take each route for an unplanned one.
        const RouteState before = sketch_.state;
        chart_.MarkBackgroundStale();
        chart_.SetUpDataSet();
        chart_.Button(QStringLiteral("TipButton"))->setEnabled(true);
        if (before == RouteState::None) {
            // Nothing planned yet: the first left click starts a route, as the hint says.
            state.Route.RouteName.clear();
            // Set after the data set is up, or FollowDataSet would undo it. Only in the state New
            // does a left press start a drawing.
            sketch_.state = RouteState::New;
        } else if (!state.Route.RouteName.isEmpty()) {
            // The sketch was reset with the data set, so the route is read from the table by its
            // name and placed anew, with the forecast's base time as its departure.
            ChooseListedRoute(state.Route.RouteName);
        }
        return;
    }
    HideDeparture();
    routeHint_->hide();
    routeList_->hide();
    button->setMenu(nullptr);
    button->setPopupMode(QToolButton::DelayedPopup);
    chart_.Button(QStringLiteral("TipButton"))->setEnabled(false);
    sketch_ = RouteSketch{};
    routeWeather_.reset();
    legPanel_->hide();
    choice_.Clear();
    chart_.SetUpDataSet();  // back to the wind arrows
    chart_.StatusPanel(1)->setText(WindStatusText(started_.settings.FFUnit));
}

void RoutePlanner::ApplyRoutePlanningControls()
{
    const bool planning = RoutePlanning();
    // Route planning shows the points by name; the elements and the density wait till it ends.
    for (const char* name :
         {"TBWind", "TBSee", "TBWetter", "TBAktVhs", "TBStrom", "PlusButton", "MinusButton"})
        chart_.Button(QString::fromLatin1(name))->setEnabled(!planning);
    if (!planning)
        return;
    chart_.Button(QStringLiteral("TBFilm"))->setEnabled(false);
    chart_.setWindowTitle(RouteText(RouteCaptionKey(started_.state.edition), CurrentLanguage()));
    // The plot code is set on each set-up while planning, so the station names replace whatever
    // element was shown.
    chart_.SetPlotCode(StationNamesElement().plotCode, QString());
}

void RoutePlanner::FollowDataSet()
{
    legPanel_->hide();
    routeHint_->hide();
    sketch_.state = RouteState::None;
    ApplyRoutePlanningControls();
    const Edition edition = started_.state.edition;
    // Only with planning off: during planning the current route belongs to the sketch, and reading
    // the table here would overwrite it.
    if (!RoutePlanning() && (edition == Edition::NAVIRO || edition == Edition::SUPPLA) &&
        !started_.state.Route.RouteName.isEmpty())
        LoadRoute(started_.DModulef.TblStrecke,
                  started_.state.Route);  // the ferry's route, drawn in red
}

void RoutePlanner::EnableRouteMenu()
{
    const RouteState state = sketch_.state;
    const bool complete = state == RouteState::Complete;
    // Without a route only "new" and "Load" make sense. In the states that are neither fresh nor
    // complete, such as Delete, the items keep what the last showing gave them.
    const bool fresh = state == RouteState::None || state == RouteState::New;
    const bool naviro = started_.state.edition == Edition::NAVIRO;
    const QList<QAction*> actions = routeMenu_->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (fresh)
            actions[i]->setEnabled(i < 2);
        else if (complete)
            actions[i]->setEnabled(true);
        const QString name = actions[i]->objectName();
        // This comes after the choice by state, so it wins over it: with a complete route NAVIRO
        // keeps new, Load, Save and Delete, and loses the other three.
        if (naviro &&
            (name == u"StationenanderStrecke1" || name == u"Export1" || name == u"StreckenWetter"))
            actions[i]->setEnabled(false);
    }
}

void RoutePlanner::NewRoute()
{
    // Does nothing if planning is already on. Otherwise it may load the named route again, so the
    // clearing has to follow it.
    SetRoutePlanning(true);
    sketch_.Clear();
    sketch_.state = RouteState::New;
    started_.state.Route = CurrentRoute{};
    choice_.Clear();
    routeWeather_.reset();
    legPanel_->hide();
    HideDeparture();
    chart_.Redraw();
}

// --- The mouse ---

bool RoutePlanner::MousePressed(QPoint at, Qt::MouseButton button)
{
    if (!RoutePlanning())
        return false;
    const RouteState state = sketch_.state;
    if (button == Qt::RightButton) {
        // While a route is drawn or a waypoint moved, the right button ends that in MouseReleased,
        // so its press must not bring up the menu.
        if (state == RouteState::Complete || state == RouteState::None ||
            state == RouteState::Delete)
            routeMenu_->popup(chart_.Canvas()->mapToGlobal(at));
        return true;
    }
    if (button != Qt::LeftButton)
        return true;
    // The press sets the first waypoint; the later ones are set when the button is let go. With a
    // complete route a press takes hold of a waypoint, and a press beside them all is taken
    // without effect.
    if (state == RouteState::New) {
        StartDrawing(at);
    } else if (state == RouteState::Complete && sketch_.Grab(at)) {
        sketch_.state = RouteState::Moving;
        legPanel_->hide();  // its waypoint moves away and its results are stale
        chart_.Canvas()->setCursor(Qt::BusyCursor);
        chart_.Redraw();
    }
    return true;
}

bool RoutePlanner::MouseMoved(QPoint at)
{
    if (!RoutePlanning())
        return false;
    switch (sketch_.state) {
        case RouteState::Drawing: {
            // Kept for DrawRoute, which draws the line from the last waypoint to the mouse.
            routeMouse_ = at;
            const DrawnLeg leg = MeasureLeg(sketch_.last, at, chart_.Projection());
            chart_.StatusPanel(1)->setText(LegStatusText(leg));
            // The count is one higher than what is drawn, as if the waypoint under the mouse were
            // already set: with drawn at 2 it passes 3. The miles are those of the finished legs
            // only.
            chart_.StatusPanel(2)->setText(RouteSoFarText(sketch_.totalMiles, sketch_.drawn + 1));
            chart_.Canvas()->update();
            return true;
        }
        case RouteState::Moving:
            sketch_.MoveGrabbed(at);
            chart_.Canvas()->update();
            return true;
        case RouteState::Complete:
            // The panel is only a by-product of the movement: false leaves the event to the chart
            // as well.
            ShowLegPanel(at);
            return false;
        default:
            return false;
    }
}

bool RoutePlanner::MouseReleased(QPoint at, Qt::MouseButton button)
{
    if (!RoutePlanning())
        return false;
    const RouteState state = sketch_.state;
    // The release of the click that started the route arrives here too. It lies near the first
    // waypoint, so Add gives no leg and nothing is added.
    if (button == Qt::LeftButton && state == RouteState::Drawing) {
        AddWaypoint(at);
        return true;
    }
    if (button == Qt::LeftButton && state == RouteState::Moving) {
        chart_.Canvas()->unsetCursor();
        // ReprojectRoute adds the stations of each leg to the choice without emptying it, so those
        // of the old legs must go first. The state stays Moving for the call, which tells it to
        // trust the pixels.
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

void RoutePlanner::StartDrawing(QPoint at)
{
    AppState& state = started_.state;
    state.Route = CurrentRoute{};
    // A new route leaves at the time the chart shows; ChooseListedRoute starts a loaded one at the
    // forecast's base time instead.
    state.Route.Departure = chart_.Time().ShownTime;
    choice_.Clear();
    routeWeather_.reset();
    sketch_.Start(at);
    routeMouse_.reset();
    chart_.Redraw();
}

void RoutePlanner::AddWaypoint(QPoint at)
{
    const std::optional<DrawnLeg> leg = sketch_.Add(at, chart_.Projection());
    // No leg means the point was not taken, so panels, stations and drawing stay as they are.
    if (!leg)
        return;
    chart_.StatusPanel(1)->setText(LegStatusText(*leg));
    FindStationsAlongLeg(*leg);
    chart_.StatusPanel(2)->setText(RouteSoFarText(sketch_.totalMiles, sketch_.drawn));
    chart_.Redraw();
}

void RoutePlanner::FinishRoute(QPoint at)
{
    chart_.Button(QStringLiteral("Bildbutton"))->setEnabled(true);
    routeMouse_.reset();
    // The leg to where the button was let go: a release near the last waypoint adds none, and
    // only this short leg finds the points near a route of one waypoint.
    const QPoint last = sketch_.last;
    // AddWaypoint can change the sketch's last point, which is why it was copied above. A right
    // release while a waypoint is moved adds no waypoint.
    if (sketch_.state == RouteState::Drawing)
        AddWaypoint(at);
    FindStationsAlongLeg(MeasureLeg(last, at, chart_.Projection()));
    sketch_.state = RouteState::Complete;
    sketch_.grabbed = -1;
    chart_.Canvas()->unsetCursor();
    // Without a forecast point along the route there is nothing to name it from, and NameRoute
    // would only warn. The sketch is then complete, but the route gets no positions, name or
    // weather.
    if (!choice_.Entries().empty()) {
        TakePositions(sketch_, chart_.Projection(), started_.state.Route);
        // UpdateRouteWeather writes the name to this panel as well, but returns at once in NAVIRO,
        // where this line is what shows it.
        if (NameRoute())
            chart_.StatusPanel(1)->setText(started_.state.Route.RouteName);
        UpdateRouteWeather();
    }
    chart_.Redraw();
}

bool RoutePlanner::NameRoute()
{
    CurrentRoute& route = started_.state.Route;
    // A name once given stays, so calling this again is harmless. A new name needs an empty
    // RouteName, which StartDrawing and NewRoute bring about with a fresh CurrentRoute.
    if (!route.RouteName.isEmpty())
        return true;
    if (choice_.Entries().empty() || sketch_.pixels.empty()) {
        messages_.Warning(RouteText("Str38", CurrentLanguage()));
        return false;
    }
    const RouteNames names = NameRouteFromPoints(
        sketch_.pixels.front(), sketch_.pixels.back(), chart_.LoadedList(), chart_.Projection(),
        chart_.CurrentZoomFactor(), started_.state.edition);
    route.FromName = names.from;
    route.ToName = names.to;
    route.RouteName = names.route;
    chart_.StatusPanel(2)->setText(route.RouteName);
    return true;
}

// Hands the leg to the free function of the same name; the leading :: is needed, or the call would
// find this method. The points found go into choice_, which the caller empties when it starts the
// route over.
void RoutePlanner::FindStationsAlongLeg(const DrawnLeg& leg)
{
    ::FindStationsAlongLeg(leg.from, leg.to, chart_.LoadedList(), chart_.Projection(),
                           chart_.CurrentZoomFactor(), started_.state.edition, leg.nauticalMiles,
                           choice_);
}

// Serves two directions. After a move the pixels are right and the route's positions are taken
// from them; in the state Reprojecting the positions are right and the pixels are placed from
// them. Callers empty choice_ and set the state beforehand.
void RoutePlanner::ReprojectRoute()
{
    CurrentRoute& route = started_.state.Route;
    // Remembered now, because the state becomes Complete before the end.
    const bool moved = sketch_.state == RouteState::Moving;
    // The loop below adds up the legs from zero: legs of 12 and 8.5 miles make 20.5. Without the
    // reset, each change of the area would add the whole route again.
    sketch_.totalMiles = 0.0;
    chart_.UpdateBackground();
    chart_.Redraw();
    // Two points make the first leg. The count comes from whichever side is right: the pixels
    // after a move, otherwise the stored route.
    if (moved ? sketch_.pixels.size() < 2 : route.PointCount < 2)
        return;
    // Must come before Legs, which measures between the pixels.
    if (sketch_.state == RouteState::Reprojecting)
        sketch_.Place(route, chart_.Projection());
    for (const DrawnLeg& leg : sketch_.Legs(chart_.Projection())) {
        sketch_.totalMiles += leg.nauticalMiles;
        FindStationsAlongLeg(leg);
    }
    // Must come before UpdateRouteWeather, which computes from the route's positions and not from
    // the pixels.
    if (moved)
        TakePositions(sketch_, chart_.Projection(), route);
    sketch_.grabbed = -1;
    sketch_.state = RouteState::Complete;
    UpdateRouteWeather();
}

void RoutePlanner::ForgetDrawing()
{
    sketch_ = RouteSketch{};
    routeMouse_.reset();
    routeWeather_.reset();
    legPanel_->hide();
    routeList_->hide();
    HideDeparture();
}

void RoutePlanner::ForgetRoute()
{
    ForgetDrawing();
    started_.state.Route = CurrentRoute{};
}

void RoutePlanner::RouteFollowsArea()
{
    // A route still being drawn is left alone. The test also stops a call that arrives while
    // ReprojectRoute is at work, since the state is then Reprojecting.
    if (!RoutePlanning() || sketch_.state != RouteState::Complete)
        return;
    choice_.Clear();
    sketch_.state = RouteState::Reprojecting;
    ReprojectRoute();
}

void RoutePlanner::RouteFollowsTime()
{
    // The departure is set even when no finished route is there to be computed again.
    started_.state.Route.Departure = chart_.Time().ShownTime;
    RouteFollowsArea();
}
