// Route planning and the weather along the route: computing and drawing it, the panel of a
// waypoint, the export, and the departure time it starts from.
#include "chart/route_planner.h"

#include "chart/chart_texts.h"
#include "chart/chart_window.h"
#include "chart/route_export.h"

#include <QPainter>

int RoutePlanner::LastWaypoint() const
{
    // Without waypoints this is -1, so loops up to it do not run; three waypoints give 2.
    return std::min(int(sketch_.pixels.size()), kMaxRouteWaypoints) - 1;
}

void RoutePlanner::UpdateRouteWeather()
{
    const AppState& state = started_.state;
    // NAVIRO computes no weather for the chart's route, so routeWeather_ stays empty there and its
    // departure field is not shown from here.
    if (state.edition == Edition::NAVIRO)
        return;
    ShowDeparture();
    const Settings& settings = started_.settings;
    RouteWeatherInputs inputs;
    // The list and the stations are handed over as pointers to the chart's and the planner's own
    // data, not as copies.
    inputs.forecastList = &chart_.LoadedList();
    inputs.selectedStations = &choice_;
    inputs.ForecastBaseTime = state.ForecastBaseTime;
    inputs.steps = state.Steps;
    inputs.CurrentStep = chart_.Time().CurrentStep;
    inputs.ship = RouteShipOf(settings, state.edition);
    inputs.degreesAndMinutes = settings.GradMin;
    inputs.language = CurrentLanguage();
    // The last index comes from the sketch and the positions from the route, so the two must agree
    // by now: TakePositions or Place has to run before this.
    routeWeather_ = ComputeRouteWeather(state.Route, LastWaypoint(), state.Route.Departure, inputs);
    legPanel_->hide();  // it showed the results before; the mouse brings up the new ones
    chart_.StatusPanel(1)->setText(state.Route.RouteName);
    chart_.StatusPanel(2)->setText(TotalsText(TotalsOf(*routeWeather_, LastWaypoint())));
    chart_.Redraw();
}

void RoutePlanner::DrawRoute(QPainter& painter, const SymbolStyle& symbols)
{
    const Edition edition = started_.state.edition;
    // With planning off, the ferry editions draw the route FollowDataSet loaded, without sketch or
    // results.
    if (!RoutePlanning() && (edition == Edition::NAVIRO || edition == Edition::SUPPLA)) {
        DrawStoredRoute(painter, started_.state.Route, chart_.Projection());
        return;
    }
    if (!RoutePlanning() || sketch_.pixels.empty())
        return;
    // The weather is kept while a waypoint is being moved, so its presence is not enough: the
    // state keeps old results from being drawn at new places.
    const bool computed = routeWeather_ && sketch_.state == RouteState::Complete;
    std::vector<bool> arrived;
    if (computed)
        for (const TStrecke& leg : routeWeather_->legs)
            arrived.push_back(!leg.Eta.isEmpty());
    DrawRouteSketch(painter, sketch_, chart_.Projection(), arrived, routeMouse_);
    if (!computed)
        return;
    TextAnchor anchor = TextAnchor::TopLeft;
    DrawLegResults(painter, sketch_.pixels, LastWaypoint(), *routeWeather_,
                   started_.state.Route.RouteName, started_.settings.MitMotor, symbols,
                   painter.device()->logicalDpiY(), anchor);
}

void RoutePlanner::ShowLegPanel(QPoint at)
{
    if (!routeWeather_)
        return;
    // A leg's index is its waypoint's index, so the weather must have been computed for the sketch
    // as it is now.
    for (int k = 0; k <= LastWaypoint(); ++k) {
        const QPoint waypoint = sketch_.pixels[k];
        // The reach is a square around the waypoint, its edge included. Where two squares overlap,
        // the waypoint with the lower index wins.
        if (std::abs(waypoint.x() - at.x()) > kGrabRadius ||
            std::abs(waypoint.y() - at.y()) > kGrabRadius)
            continue;
        const QStringList lines =
            LegPanelLines(routeWeather_->legs[k], started_.settings.FFUnit, CurrentLanguage());
        if (lines.isEmpty())
            break;  // a waypoint not reached has no panel, nor keeps another's
        legPanel_->setText(lines.join(u'\n'));
        legPanel_->adjustSize();
        // A panel 200 pixels wide starts 50 pixels to the right of its waypoint.
        legPanel_->move(waypoint.x() + legPanel_->width() / 4, waypoint.y());
        legPanel_->show();
        legPanel_->raise();
        return;
    }
    legPanel_->hide();
}

void RoutePlanner::ShowEnroute()
{
    // The weather en route is brought up to date for the sheet. NAVIRO sails its ferries'
    // routes: their window takes the voyage, whatever route the chart shows.
    UpdateRouteWeather();
    if (started_.state.edition == Edition::NAVIRO) {
        if (const TFKarte::FerriesView& open = chart_.FerriesViewOpener())
            open();
        else
            chart_.NotAvailableYet();
        chart_.Redraw();
        return;
    }
    if (LastWaypoint() < 1)
        return;  // no leg, no voyage
    const TFKarte::EnrouteView& open = chart_.EnrouteViewOpener();
    // The weather is tested as well because it is dereferenced for the voyage below.
    if (!open || !routeWeather_) {
        chart_.NotAvailableYet();
        return;
    }
    // The voyage refers to the route, the weather and the stations instead of copying them. A view
    // that stays open must copy what it needs, since the next UpdateRouteWeather replaces the
    // weather.
    open({started_.state.Route, *routeWeather_, LastWaypoint(), choice_, chart_.MapBase(),
          ChartAreaOf(started_.settings)});
    chart_.Redraw();
}

void RoutePlanner::ExportRoute()
{
    const CurrentRoute& route = started_.state.Route;
    // The name becomes the file's name and the weather fills its columns. In NAVIRO there is no
    // weather, so nothing is written.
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

// --- The departure ---

void RoutePlanner::ShowDeparture()
{
    const CurrentRoute& route = started_.state.Route;
    if (sketch_.pixels.empty() || !route.Departure.isValid())
        return;
    departureField_->setText(DepartureText(route.Departure, CurrentLanguage()));
    // Slightly off the first waypoint, so the field does not cover it. The field is 110 wide,
    // which puts the spinner 116 pixels to the right of the waypoint.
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

void RoutePlanner::DrawDepartureText(QPainter& painter) const
{
    // isHidden asks whether the field itself was put away, so it does not depend on the window
    // being on screen.
    if (departureField_->isHidden() || departureField_->text().isEmpty())
        return;
    const QRect place = departureField_->geometry();
    painter.save();
    painter.fillRect(place, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges just outside the rectangle given, so it is
    // made one smaller and the frame stays on the white ground.
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    painter.setFont(departureField_->font());
    painter.drawText(place, Qt::AlignCenter, departureField_->text());
    painter.restore();
}

void RoutePlanner::HideDeparture()
{
    departureField_->hide();
    departureSpinner_->hide();
}

// Changes the departure, brings the chart to the step that belongs to it, and then computes a
// finished route anew from that time.
void RoutePlanner::SpinDepartureBy(int hours)
{
    AppState& state = started_.state;
    CurrentRoute& route = state.Route;
    const ChartTime& time = chart_.Time();
    const QDateTime first = time.StepTime(1);
    // The range ends one step before the last: 25 steps give steps 1 to 24. With two steps or
    // fewer both ends are step 1, never step 0 or below.
    const QDateTime last = time.StepTime(std::max(1, time.StepCount - 1));
    route.Departure = SpinDeparture(route.Departure, hours, first, last);
    departureField_->setText(DepartureText(route.Departure, CurrentLanguage()));
    // Held to the steps there are: with 25 steps, a result of 30 shows step 25. A count of zero
    // still gives a limit of 1.
    const int step =
        std::min(DepartureStep(route.Departure, state.ForecastBaseTime, state.Steps.hours),
                 std::max(1, time.StepCount));
    chart_.ShowStep(step, time.StepTime(step));
    if (sketch_.state == RouteState::Complete) {
        // The waypoints stay where they are, but ReprojectRoute adds the stations again, so the
        // choice must be empty first. It ends in UpdateRouteWeather, which uses the new departure.
        choice_.Clear();
        sketch_.state = RouteState::Reprojecting;
        ReprojectRoute();
    } else {
        chart_.Redraw();
    }
}
