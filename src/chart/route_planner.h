#pragma once

#include "base/messages.h"
#include "chart/chart_area.h"
#include "chart/route_editing.h"
#include "chart/route_weather.h"
#include "data/station_choice.h"
#include "state/startup.h"
#include "symbols/symbol_style.h"
#include "widgets/window_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <QPainter>

#include <optional>

class TFKarte;

// What the chart hands to the voyage sheet of its computed route.
struct EnrouteVoyage {
    const CurrentRoute& route;      // its departure in UTC
    const RouteWeather& weather;    // the legs with their times and weather
    int lastIndex = 0;              // the last waypoint that took part
    const StationChoice& stations;  // the forecast points along the legs
    QString mapBase;                // the chart's map files, path without extension
    GeoArea area;                   // the area the chart shows
};

// Route planning on the chart window: drawing a route with the mouse, moving its waypoints,
// naming, storing, loading and exporting it, the weather along it and the departure it starts
// from. The window owns it and hands it its mouse, its paint and its changes of time and area;
// the planner draws on the window's chart and shows its results in the window's panels.
class RoutePlanner : public QObject {
    Q_OBJECT

public:
    // The route's controls are made on the chart's canvas; the stations found along the route
    // are chosen in `choice`, which the chart draws.
    RoutePlanner(TFKarte& chart, StartedState& started, MessageSink& messages, WindowTexts& texts,
                 StationChoice& choice);

    bool RoutePlanning() const { return started_.state.RouteMode; }
    void SetRoutePlanning(bool on);
    const RouteSketch& Sketch() const { return sketch_; }
    QMenu* RouteMenu() { return routeMenu_; }
    QListWidget* RouteList() { return routeList_; }
    QLineEdit* DepartureField() { return departureField_; }
    void NewRoute();
    void SaveRoute();
    void ListRoutes(bool forDeleting);
    void ChooseListedRoute(const QString& name);
    void SpinDepartureBy(int hours);
    void ExportRoute();
    // The weather en route: NAVIRO's ferry window, or the voyage sheet of the chart's route in
    // the other editions, both opened through what the program set on the chart.
    void ShowEnroute();
    // The current route read again from the route table and placed on the chart, with the
    // forecast points along its legs chosen anew.
    void ReloadCurrentRoute();
    // The same for a route just loaded by someone else.
    void ShowLoadedRoute();
    const std::optional<RouteWeather>& Weather() const { return routeWeather_; }
    QLabel* LegPanel() { return legPanel_; }

    // The chart set up a data set: the sketch starts anew, the controls follow the planning,
    // and a ferry edition's stored route is loaded to be drawn.
    void FollowDataSet();
    // The departure follows the shown time; a finished route is placed and computed again.
    void RouteFollowsTime();
    // A finished route is placed again on the chart after a change of its area.
    void RouteFollowsArea();
    void HideDeparture();
    // The route, its results and its drawing are forgotten: its pixels would stand on another
    // area once the chart shows one.
    void ForgetRoute();
    // Only the drawing and its results; the current route stays, to be placed anew.
    void ForgetDrawing();

    // Route planning's share of the chart's mouse; true when it took the event.
    bool MouseMoved(QPoint at);
    bool MousePressed(QPoint at, Qt::MouseButton button);
    bool MouseReleased(QPoint at, Qt::MouseButton button);
    // The route over the chart: the sketch with its results, or a ferry edition's stored route.
    void DrawRoute(QPainter& painter, const SymbolStyle& symbols);
    // On a printout the departure stands as text where the window shows its field.
    void DrawDepartureText(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRouteControls();
    void EnableRouteMenu();
    // The caption, plot code and buttons of route planning, or the buttons back without it.
    void ApplyRoutePlanningControls();
    void StartDrawing(QPoint at);
    void AddWaypoint(QPoint at);
    void FinishRoute(QPoint at);
    bool NameRoute();
    void FindStationsAlongLeg(const DrawnLeg& leg);
    void ReprojectRoute();
    void UpdateRouteWeather();
    void ShowLegPanel(QPoint at);
    // The index of the last waypoint that takes part in the route weather (at most 11).
    int LastWaypoint() const;
    void ShowDeparture();
    Language CurrentLanguage() const { return texts_.CurrentLanguage(); }

    TFKarte& chart_;
    StartedState& started_;
    MessageSink& messages_;
    WindowTexts& texts_;
    StationChoice& choice_;

    RouteSketch sketch_;
    std::optional<QPoint> routeMouse_;  // where the line from the last waypoint ends
    QMenu* routeMenu_;
    QListWidget* routeList_;
    bool listForDeleting_ = false;
    QLineEdit* departureField_;
    QWidget* departureSpinner_;
    QLabel* routeHint_;
    QLabel* legPanel_;
    std::optional<RouteWeather> routeWeather_;
};
