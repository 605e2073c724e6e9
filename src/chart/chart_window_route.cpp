// The chart window and route planning: drawing a route with the mouse, moving its waypoints,
// naming, storing, loading and deleting it, and its departure time.
#include "chart/chart_window.h"

#include "chart/chart_texts.h"
#include "chart/route_export.h"
#include "chart/route_stations.h"
#include "chart/station_hit.h"
#include "ferry/route_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace {

// The route texts of the chart window.
const TextTable& RouteTexts()
{
    static const TextTable table{
        {"STR10", "KLD  M A R E V A  route planning", "KLD  M A R E V A  Streckenplanung "},
        {"STR30", "KLD MAREVA Velira route planning", "KLD MAREVA-Velira Streckenplanung"},
        {"STR40", "KLD MAREVA Zonaris route planning", "KLD MAREVA Zonaris Streckenplanung"},
        {"Str31", "KLD Naviro route planning", "KLD Naviro Streckenplanung"},
        {"Str2", "KLD Suppla route planning", "KLD Suppla Streckenplanung"},
        {"STR32", "Route exists, replace it?", "Strecke bereits vorhanden, ersetzten?"},
        {"Str33", "Route Info", "Strecken Info"},
        {"Str34", "Start point", "Startpunkt"},
        {"Str35", "End point", "Endpunkt"},
        {"STR36", "Name of route", "Name der Strecke"},
        {"STR37", " You want delete?", QString::fromUtf8(" wirklich löschen?")},
        {"Str38", "Route outside data area!", "Strecke ausserhalb des Datengebietes!"},
    };
    return table;
}

QString RouteText(const char* key, Language language)
{
    return RouteTexts().Text(QString::fromLatin1(key), language);
}

// The caption key of route planning in each edition.
const char* RouteCaptionKey(Edition edition)
{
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

void TFKarte::BuildRouteControls()
{
    routeMenu_ = new QMenu(this);
    routeMenu_->setObjectName(QStringLiteral("PopStrecke"));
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
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("Streckeladenloeschen")),
            &QAction::triggered, this, [this] { ListRoutes(false); });
    connect(routeMenu_->findChild<QAction*>(QStringLiteral("Loeschen")), &QAction::triggered, this,
            [this] { ListRoutes(true); });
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
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFKarte::SetRoutePlanning(bool on)
{
    AppState& state = started_.state;
    QToolButton* button = Button(QStringLiteral("TBStrecke"));
    {
        const QSignalBlocker quiet(button);
        button->setChecked(on);
    }
    if (on == state.RouteMode && (button->menu() != nullptr) == on)
        return;
    state.RouteMode = on;
    if (on) {
        if (time_.kind == DataKind::Outlook)
            state.OutlookMode = false;
        button->setMenu(routeMenu_);
        button->setPopupMode(QToolButton::MenuButtonPopup);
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
    sketch_ = RouteSketch{};
    choice_.Clear();
    SetUpDataSet();  // back to the wind, its unit in status panel 1
}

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

void TFKarte::EnableRouteMenu()
{
    const RouteState state = sketch_.state;
    const bool complete = state == RouteState::Complete;
    const bool fresh = state == RouteState::None || state == RouteState::New;
    const bool naviro = started_.state.edition == Edition::NAVIRO;
    const QList<QAction*> actions = routeMenu_->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (fresh)
            actions[i]->setEnabled(i < 2);
        else if (complete)
            actions[i]->setEnabled(true);
        const QString name = actions[i]->objectName();
        if (naviro &&
            (name == u"StationenanderStrecke1" || name == u"Export1" || name == u"StreckenWetter"))
            actions[i]->setEnabled(false);
    }
}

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
    if (!RoutePlanning())
        return false;
    const RouteState state = sketch_.state;
    if (button == Qt::RightButton) {
        if (state == RouteState::Complete || state == RouteState::None ||
            state == RouteState::Delete)
            routeMenu_->popup(canvas_->mapToGlobal(at));
        return true;
    }
    if (button != Qt::LeftButton)
        return true;
    if (state == RouteState::New) {
        StartDrawing(at);
    } else if (state == RouteState::Complete && sketch_.Grab(at)) {
        sketch_.state = RouteState::Moving;
        canvas_->setCursor(Qt::BusyCursor);
        Redraw();
    }
    return true;
}

bool TFKarte::RouteMouseMoved(QPoint at)
{
    if (!RoutePlanning())
        return false;
    switch (sketch_.state) {
        case RouteState::Drawing: {
            routeMouse_ = at;
            const DrawnLeg leg = MeasureLeg(sketch_.last, at, Projection());
            status_[1]->setText(LegStatusText(leg));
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

void TFKarte::FinishRoute(QPoint at)
{
    Button(QStringLiteral("Bildbutton"))->setEnabled(true);
    routeMouse_.reset();
    if (sketch_.state == RouteState::Drawing)
        AddWaypoint(at);
    const std::vector<DrawnLeg> legs = sketch_.Legs(Projection());
    if (!legs.empty())
        FindStationsAlongLeg(legs.back());
    sketch_.state = RouteState::Complete;
    sketch_.grabbed = -1;
    canvas_->unsetCursor();
    if (!choice_.Entries().empty()) {
        TakePositions(sketch_, Projection(), started_.state.Route);
        if (NameRoute())
            status_[1]->setText(started_.state.Route.RouteName);
        UpdateRouteWeather();
    }
    Redraw();
}

bool TFKarte::NameRoute()
{
    CurrentRoute& route = started_.state.Route;
    if (!route.RouteName.isEmpty())
        return true;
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

void TFKarte::FindStationsAlongLeg(const DrawnLeg& leg)
{
    ::FindStationsAlongLeg(leg.from, leg.to, LoadedList(), Projection(), CurrentZoomFactor(),
                           started_.state.edition, leg.nauticalMiles, choice_);
}

void TFKarte::ReprojectRoute()
{
    CurrentRoute& route = started_.state.Route;
    const bool moved = sketch_.state == RouteState::Moving;
    sketch_.totalMiles = 0.0;
    UpdateBackground();
    Redraw();
    if (moved ? sketch_.pixels.size() < 2 : route.PointCount < 2)
        return;
    if (sketch_.state == RouteState::Reprojecting)
        sketch_.Place(route, Projection());
    for (const DrawnLeg& leg : sketch_.Legs(Projection())) {
        sketch_.totalMiles += leg.nauticalMiles;
        FindStationsAlongLeg(leg);
    }
    if (moved)
        TakePositions(sketch_, Projection(), route);
    sketch_.grabbed = -1;
    sketch_.state = RouteState::Complete;
    UpdateRouteWeather();
}

void TFKarte::RouteFollowsArea()
{
    if (!RoutePlanning() || sketch_.state != RouteState::Complete)
        return;
    choice_.Clear();
    sketch_.state = RouteState::Reprojecting;
    ReprojectRoute();
}

void TFKarte::RouteFollowsTime()
{
    started_.state.Route.Departure = time_.ShownTime;
    RouteFollowsArea();
}

int TFKarte::LastWaypoint() const
{
    return std::min(int(sketch_.pixels.size()), kMaxRouteWaypoints) - 1;
}

void TFKarte::UpdateRouteWeather()
{
    const AppState& state = started_.state;
    if (state.edition == Edition::NAVIRO)
        return;
    ShowDeparture();
    const Settings& settings = started_.settings;
    RouteWeatherInputs inputs;
    inputs.forecastList = &LoadedList();
    inputs.selectedStations = &choice_;
    inputs.ForecastBaseTime = state.ForecastBaseTime;
    inputs.steps = state.Steps;
    inputs.CurrentStep = time_.CurrentStep;
    inputs.ship = RouteShipOf(settings, state.edition);
    inputs.degreesAndMinutes = settings.GradMin;
    inputs.language = CurrentLanguage();
    routeWeather_ = ComputeRouteWeather(state.Route, LastWaypoint(), state.Route.Departure, inputs);
    status_[1]->setText(state.Route.RouteName);
    status_[2]->setText(TotalsText(TotalsOf(*routeWeather_, LastWaypoint())));
    Redraw();
}

void TFKarte::DrawRoute(QPainter& painter, const SymbolStyle& symbols)
{
    const Edition edition = started_.state.edition;
    if (!RoutePlanning() && (edition == Edition::NAVIRO || edition == Edition::SUPPLA)) {
        DrawStoredRoute(painter, started_.state.Route, Projection());
        return;
    }
    if (!RoutePlanning() || sketch_.pixels.empty())
        return;
    const bool computed = routeWeather_ && sketch_.state == RouteState::Complete;
    std::vector<bool> arrived;
    if (computed)
        for (const TStrecke& leg : routeWeather_->legs)
            arrived.push_back(!leg.Eta.isEmpty());
    DrawRouteSketch(painter, sketch_, Projection(), arrived, routeMouse_);
    if (!computed)
        return;
    TextAnchor anchor = TextAnchor::TopLeft;
    DrawLegResults(painter, sketch_.pixels, LastWaypoint(), *routeWeather_,
                   started_.state.Route.RouteName, started_.settings.MitMotor, symbols,
                   painter.device()->logicalDpiY(), anchor);
}

void TFKarte::ShowLegPanel(QPoint at)
{
    if (!routeWeather_)
        return;
    for (int k = 0; k <= LastWaypoint(); ++k) {
        const QPoint waypoint = sketch_.pixels[k];
        if (std::abs(waypoint.x() - at.x()) > kGrabRadius ||
            std::abs(waypoint.y() - at.y()) > kGrabRadius)
            continue;
        const QStringList lines =
            LegPanelLines(routeWeather_->legs[k], started_.settings.FFUnit, CurrentLanguage());
        if (lines.isEmpty())
            return;
        legPanel_->setText(lines.join(u'\n'));
        legPanel_->adjustSize();
        legPanel_->move(waypoint.x() + legPanel_->width() / 4, waypoint.y());
        legPanel_->show();
        legPanel_->raise();
        return;
    }
    legPanel_->hide();
}

void TFKarte::ShowEnroute()
{
    // The weather en route is brought up to date for the sheet, which the ferry voyage
    // forecast provides; until then the user hears that it is not there yet.
    UpdateRouteWeather();
    NotAvailableYet();
    Redraw();
}

void TFKarte::ExportRoute()
{
    const CurrentRoute& route = started_.state.Route;
    if (route.RouteName.isEmpty() || !routeWeather_)
        return;
    const RouteCsvFile file = WriteRouteCsv(started_.settings.DataDir, route.RouteName,
                                            ExportRouteCsv(route, LastWaypoint(), *routeWeather_,
                                                           DecimalSeparatorOf(CurrentLanguage())),
                                            CurrentLanguage());
    if (file.written)
        messages_.Information(file.message);
    else
        messages_.Warning(file.message);
}

// --- Storing, loading and deleting ---

void TFKarte::SaveRoute()
{
    if (!NameRoute())
        return;
    const Language language = CurrentLanguage();
    CurrentRoute edited = started_.state.Route;
    const QString caption = RouteText("Str33", language);
    const std::optional<QString> from =
        messages_.TextInput(caption, RouteText("Str34", language), edited.FromName);
    if (!from)
        return;
    const std::optional<QString> to =
        messages_.TextInput(caption, RouteText("Str35", language), edited.ToName);
    if (!to)
        return;
    const std::optional<QString> name =
        messages_.TextInput(caption, RouteText("STR36", language), edited.RouteName);
    if (!name)
        return;
    edited.FromName = *from;
    edited.ToName = *to;
    edited.RouteName = *name;

    TTable& table = started_.DModulef.TblStrecke;
    StoreMode mode = StoreMode::Append;
    if (FindRouteForStore(table, edited.RouteName)) {
        switch (messages_.QuestionOrCancel(RouteText("STR32", language))) {
            case MessageSink::Answer::Cancel:
                table.Close();
                Redraw();
                return;
            case MessageSink::Answer::Yes:
                mode = StoreMode::Overwrite;
                break;
            case MessageSink::Answer::No: {
                const std::optional<QString> other = messages_.TextInput(
                    caption, RouteText("STR36", language), DefaultNewRouteName(edited.RouteName));
                if (!other) {
                    table.Close();
                    Redraw();
                    return;
                }
                edited.RouteName = *other;
                break;
            }
        }
    }
    StoreRoute(table, edited, mode);  // a failed write leaves the table as it was
    started_.state.Route = edited;
    status_[1]->setText(edited.RouteName);
    Redraw();
    UpdateRouteWeather();
}

void TFKarte::ListRoutes(bool forDeleting)
{
    const QStringList names = ListRouteNames(started_.DModulef.TblStrecke);
    routeList_->clear();
    routeList_->addItems(names);
    listForDeleting_ = forDeleting;
    if (forDeleting)
        sketch_.state = RouteState::Delete;
    if (names.isEmpty())
        return;
    routeList_->move(Button(QStringLiteral("TBStrecke"))->geometry().bottomLeft());
    routeList_->resize(160, 200);
    routeList_->show();
    routeList_->raise();
}

void TFKarte::ChooseListedRoute(const QString& name)
{
    CurrentRoute& route = started_.state.Route;
    routeList_->hide();
    if (listForDeleting_ && sketch_.state == RouteState::Delete) {
        listForDeleting_ = false;
        sketch_.state = RouteState::Complete;
        if (messages_.Question(name + RouteText("STR37", CurrentLanguage())))
            DeleteRoute(started_.DModulef.TblStrecke, name);
        return;
    }
    sketch_.state = RouteState::Complete;
    time_.CurrentStep = 1;
    time_.ShownTime = started_.state.ForecastBaseTime;
    route.RouteName = name;
    route.Departure = started_.state.ForecastBaseTime;
    UpdateTimeStatus();
    choice_.Clear();
    LoadRoute(started_.DModulef.TblStrecke, route);
    if (route.PointCount < 1)
        return;
    status_[1]->setText(route.RouteName);
    sketch_.state = RouteState::Reprojecting;
    ReprojectRoute();
}

// --- The departure ---

void TFKarte::ShowDeparture()
{
    const CurrentRoute& route = started_.state.Route;
    if (sketch_.pixels.empty() || !route.Departure.isValid())
        return;
    departureField_->setText(DepartureText(route.Departure, CurrentLanguage()));
    const QPoint at = sketch_.pixels.front() + QPoint(6, 6);
    departureField_->move(at);
    departureField_->show();
    departureField_->raise();
    const Edition edition = started_.state.edition;
    if (edition != Edition::VELIRA && edition != Edition::SUPPLA) {
        departureSpinner_->move(at + QPoint(departureField_->width(), 0));
        departureSpinner_->show();
        departureSpinner_->raise();
    }
}

void TFKarte::HideDeparture()
{
    departureField_->hide();
    departureSpinner_->hide();
}

void TFKarte::SpinDepartureBy(int hours)
{
    AppState& state = started_.state;
    CurrentRoute& route = state.Route;
    const QDateTime first = time_.StepTime(1);
    const QDateTime last = time_.StepTime(std::max(1, time_.StepCount - 1));
    route.Departure = SpinDeparture(route.Departure, hours, first, last);
    departureField_->setText(DepartureText(route.Departure, CurrentLanguage()));
    time_.CurrentStep =
        std::min(DepartureStep(route.Departure, state.ForecastBaseTime, state.Steps.hours),
                 std::max(1, time_.StepCount));
    time_.ShownTime = time_.StepTime(time_.CurrentStep);
    UpdateTimeStatus();
    if (sketch_.state == RouteState::Complete) {
        choice_.Clear();
        sketch_.state = RouteState::Reprojecting;
        ReprojectRoute();
    } else {
        Redraw();
    }
}
