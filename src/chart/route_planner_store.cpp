// Route planning and the route table: storing, listing, loading and deleting routes.
#include "chart/route_planner.h"

#include "chart/chart_texts.h"
#include "chart/chart_window.h"
#include "ferry/route_table.h"

// Works on a copy of the route, so a cancelled prompt leaves its names as they were. Only when all
// the answers are in are the table and the current route changed.
void RoutePlanner::SaveRoute()
{
    if (!NameRoute())
        return;
    const Language language = CurrentLanguage();
    CurrentRoute edited = started_.state.Route;
    const QString caption = RouteText("Str33", language);
    // Names as the table keeps them, so that memory, settings, table and export file agree.
    const auto ask = [&](const char* promptKey, const QString& offered) -> std::optional<QString> {
        const std::optional<QString> entered =
            messages_.TextInput(caption, RouteText(promptKey, language), offered, kRouteNameLength);
        if (!entered)
            return std::nullopt;
        // The limit is applied once more to the text that came back, so the length holds whatever
        // the prompt returned.
        return entered->left(kRouteNameLength);
    };
    const std::optional<QString> from = ask("Str34", edited.FromName);
    if (!from)
        return;
    const std::optional<QString> to = ask("Str35", edited.ToName);
    if (!to)
        return;
    const std::optional<QString> name = ask("STR36", edited.RouteName);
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
                // Leaving here skips StoreRoute, so the table that was searched is closed on the
                // way out.
                table.Close();
                chart_.Redraw();
                return;
            case MessageSink::Answer::Yes:
                mode = StoreMode::Overwrite;
                break;
            // No keeps the stored route: the mode stays Append and the user is offered another
            // name made from the first.
            case MessageSink::Answer::No: {
                const std::optional<QString> other =
                    ask("STR36", DefaultNewRouteName(edited.RouteName));
                if (!other) {
                    table.Close();
                    chart_.Redraw();
                    return;
                }
                edited.RouteName = *other;
                break;
            }
        }
    }
    StoreRoute(table, edited, mode);  // a failed write leaves the table as it was
    // Must come before UpdateRouteWeather, which reads the route and its name from the state.
    started_.state.Route = edited;
    chart_.StatusPanel(1)->setText(edited.RouteName);
    chart_.Redraw();
    UpdateRouteWeather();
}

void RoutePlanner::ListRoutes(bool forDeleting)
{
    const QStringList names = ListRouteNames(started_.DModulef.TblStrecke);
    routeList_->clear();
    routeList_->addItems(names);
    // The one list serves loading and deleting; this flag tells ChooseListedRoute which of them a
    // double click means.
    listForDeleting_ = forDeleting;
    if (forDeleting)
        sketch_.state = RouteState::Delete;
    if (names.isEmpty())
        return;
    routeList_->move(chart_.Button(QStringLiteral("TBStrecke"))->geometry().bottomLeft());
    routeList_->resize(160, 200);
    routeList_->show();
    routeList_->raise();
}

void RoutePlanner::ChooseListedRoute(const QString& name)
{
    CurrentRoute& route = started_.state.Route;
    routeList_->hide();
    // Both the flag and the state must say deleting. If the state has changed since the list was
    // opened, or SetRoutePlanning calls with a route name, the route is loaded instead.
    if (listForDeleting_ && sketch_.state == RouteState::Delete) {
        listForDeleting_ = false;
        // The state is put back before the question, so planning goes on the same way whether the
        // answer is yes or no.
        sketch_.state = RouteState::Complete;
        if (messages_.Question(name + RouteText("STR37", CurrentLanguage())))
            DeleteRoute(started_.DModulef.TblStrecke, name);
        return;
    }
    sketch_.state = RouteState::Complete;
    chart_.ShowStep(1, started_.state.ForecastBaseTime);
    // LoadRoute is given only the route, so the name must stand in it first. SetRoutePlanning
    // passes this very string as the argument, so clearing the route before this line would also
    // empty the name.
    route.RouteName = name;
    route.Departure = started_.state.ForecastBaseTime;
    ReloadCurrentRoute();
}

void RoutePlanner::ReloadCurrentRoute()
{
    LoadRoute(started_.DModulef.TblStrecke, started_.state.Route);
    ShowLoadedRoute();
}

void RoutePlanner::ShowLoadedRoute()
{
    const CurrentRoute& route = started_.state.Route;
    // Emptied even when the route turns out to have no points, so no stations of the previous
    // route stay on the chart.
    choice_.Clear();
    if (route.PointCount < 1)
        return;
    chart_.StatusPanel(1)->setText(route.RouteName);
    // Tells ReprojectRoute to place the pixels from the loaded positions.
    sketch_.state = RouteState::Reprojecting;
    ReprojectRoute();
}
