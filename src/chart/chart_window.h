#pragma once

#include "base/messages.h"
#include "chart/chart_area.h"
#include "chart/chart_background.h"
#include "chart/chart_canvas.h"
#include "chart/chart_layers.h"
#include "chart/own_ship.h"
#include "chart/plot_elements.h"
#include "chart/point_table_stations.h"
#include "chart/route_planner.h"
#include "chart/sea_area_forecast.h"
#include "chart/time_navigation.h"
#include "data/station_choice.h"
#include "forecast/route_strips.h"
#include "gps/gps_log.h"
#include "gps/gps_receiver.h"
#include "state/data_file_names.h"
#include "state/startup.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <chrono>
#include <functional>
#include <span>

// The chart window: the data set of the current kind on a Mercator chart, one time step at a
// time, with the chosen element plotted for the stations of the chosen density.
class QPrinter;

class TFKarte : public QDialog {
    Q_OBJECT

public:
    // The window's result when the user answered a missing map with Cancel.
    static constexpr int kEndProgram = 2;

    TFKarte(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    // Shows the data set loaded last, in the area chosen for it, until the window is closed;
    // true when the user asked to end the program meanwhile.
    bool Open(const AreaChoice& area);
    // The same without waiting for the window to close (tests, the picture series).
    void Show(const AreaChoice& area);

    // What the window shows, for the menus, the keyboard and tests.
    const ChartTime& Time() const { return time_; }
    const QString& PlotCode() const { return plotCode_; }
    const std::vector<int>& ShownStations() const { return shown_; }
    int MarkedStation() const { return marked_; }
    int Density() const { return density_; }
    const MapProjection& Projection() const { return background_.Projection(); }
    ChartCanvas* Canvas() { return canvas_; }
    QLabel* StatusPanel(int i) { return status_[i]; }
    QLabel* ValuePanel() { return valuePanel_; }
    QToolButton* Button(const QString& objectName) const;
    void SetButtonVisible(const QString& name, bool visible);
    QListWidget* SearchList() { return searchList_; }
    QLineEdit* SearchField() { return searchField_; }
    bool Running() const { return run_.Running(); }
    // Display mode: the stations chosen for the weather sequence's meteograms.
    const StationChoice& Choice() const { return choice_; }
    bool SelectionMode() const { return selectionMode_; }
    QListWidget* ChoiceList() { return choiceList_; }
    void SetSelectionMode(bool on);
    bool ZoomArmed() const { return zoomArmed_; }

    void GoTo(StepMove move);
    void ToggleAutomaticRun();
    void ChooseElementOf(ElementGroup group, int index);
    void SetPlotCode(const QString& code, const QString& statusText);
    void ArmZoom();
    void ZoomOut();
    void ChangeDensity(bool more, bool rightButton);
    void SearchStation(const QString& key);
    void ChooseDataKind(DataKind kind);
    // Shows the forecast of that file of the data directory (an imported run, say) until
    // another is chosen; an empty name chooses the newest.
    void ChooseForecastRun(const QString& fileName);
    void ChooseRegion(const QString& regionCode);

    // Route planning: drawing, moving, naming, storing and loading the current route.
    RoutePlanner& Route() { return *route_; }

    // What route planning does on the chart: it draws over it, shows a step of its own, sets
    // up the data set again when it starts or ends, and finds stations on the shown area.
    void Redraw();
    void MarkBackgroundStale() { background_.MarkStale(); }
    // Brings the background and its projection up to date with the area now, not at the
    // next paint, for work that places pixels at once.
    const QImage& UpdateBackground();
    void SetUpDataSet();
    void ShowStep(int step, const QDateTime& shown);
    const TobsList& LoadedList() const;
    int CurrentZoomFactor() const;
    void NotAvailableYet();
    // The sun and moon table for the marked station, else the station plotted last.
    void OpenSunMoon();
    // The route forecast window of the stations along the computed route, or of the station
    // selection when there is no route.
    void OpenRouteView();
    // The route stations: the points the computed route met, else the station selection
    // copied to the same places.
    RouteStationSlots RouteStations() const;
    // What the point table opened from here can list: the selection and the route stations.
    PointTableSources TableSources() const;

    // The heading of the printed chart for what the window shows now.
    QString ChartPrintHeading() const;
    // The chart as the window draws it, markers and route included, on a picture of the
    // background's size; printing, as the printout has it.
    QImage ChartPicture(bool printing);
    // How the print button chooses its printer: the print dialog, unless replaced (by tests
    // that print into a file). False when the user cancelled.
    using PrinterChoice = std::function<bool(QPrinter&, QWidget* owner)>;
    void SetPrinterChoice(PrinterChoice choose) { choosePrinter_ = std::move(choose); }
    // The voyage sheet of the computed route, which the route menu's "Enroute" and the button
    // "Zum Streckenwetter" open; set by the program, whose rooms above the chart draw it.
    using EnrouteView = std::function<void(const EnrouteVoyage&)>;
    void SetEnrouteView(EnrouteView open) { openEnroute_ = std::move(open); }
    const EnrouteView& EnrouteViewOpener() const { return openEnroute_; }
    // NAVIRO's ferry window, which takes the place of the sheet there.
    using FerriesView = std::function<void()>;
    void SetFerriesView(FerriesView open) { openFerries_ = std::move(open); }
    const FerriesView& FerriesViewOpener() const { return openFerries_; }
    const QString& MapBase() const { return mapBase_; }

    // The GPS receiver of the menu "GPS Start"/"GPS Stop"; switched on when the window opens
    // while the setting "GPS On" is set, closed with the window.
    void StartGps();
    void StopGps();
    bool GpsRunning() const { return gps_->IsRunning(); }
    const OwnShipTrack& OwnShip() const { return ownShip_; }
    // Tests need not wait out the receiver's 30 seconds of silence.
    void SetGpsSilenceLimit(std::chrono::milliseconds limit);
    // The settings dialog's "GPSLOG" box, which lasts for the run only.
    using GpsLogSwitch = std::function<bool()>;
    void SetGpsLogSwitch(GpsLogSwitch on) { gpsLogOn_ = std::move(on); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void EnableSteppers(bool enabled);
    void OpenMeteogramOfMarked();
    struct ToolButtonEntry;
    // The tool bar's buttons in the order they stand.
    static std::span<const ToolButtonEntry> ToolButtons();
    void BuildToolBar();
    QToolButton* AddButton(const ToolButtonEntry& entry);
    QAction* AddMenuItem(QMenu* menu, const char* english, const char* german);
    void BuildRegionMenu(QMenu* menu);
    void BuildDataMenu(QMenu* menu);
    // The data menu's forecast runs: the newest, then every forecast file of the edition,
    // the one shown checked.
    void FillRunsMenu(QMenu* menu);
    // ", South Europe, east part": the area of a run other than the one of the area shown.
    QString RunAreaText(const std::optional<ForecastFileArea>& area) const;
    void BuildSeaAreaMenu(QMenu* menu);
    void BuildStationsMenu(QMenu* menu);
    void BuildElementMenu(QMenu* menu, ElementGroup group);
    void BuildGridMenu(QMenu* menu);
    void BuildGpsMenu(QMenu* menu);
    void BuildAboutMenu(QMenu* menu);
    void OnGpsReading(const RmcReading& reading);
    void OnGpsTrouble(GpsTrouble trouble, const QString& detail);
    void TakeGpsLoss(GpsSignal signal);
    void ShowGpsSignal();
    void CheckGpsMenu();
    // Stops the receiver and forgets its marker, leaving the setting "GPS On" alone.
    void CloseGps();
    void DrawOwnPosition(QPainter& painter);
    // Shows the data set loaded last in the area chosen for it.
    void TakeDataSet(const AreaChoice& area);
    // The warning of old data: today is a day or more after the data set's date.
    void WarnOfOldData();
    void ApplyEditionControls();
    void SelectStations();
    // The window's drawing; when printing, the departure is written as text, as the printout
    // has no field to show it in.
    void Draw(QPainter& painter, bool printing = false);
    void UpdateTimeStatus();
    void ShowCount();
    void MarkStation(int index);
    void UnmarkStation();
    void OnMouseMoved(QPoint at);
    void OnMousePressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void OnMouseReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void OnRunTick();
    void ShowTimeList();
    void FillChoiceList();
    QString SelectionFilePath() const;
    void Print();
    Language CurrentLanguage() const { return texts_.CurrentLanguage(); }

    StartedState& started_;
    MessageSink& messages_;
    WindowTexts texts_;
    QToolBar* toolBar_;
    ChartCanvas* canvas_;
    std::array<QLabel*, 4> status_{};
    QLabel* valuePanel_;
    QLabel* hint_;
    QWidget* searchPopup_;
    QLineEdit* searchField_;
    QListWidget* searchList_;
    QListWidget* timeList_;
    QListWidget* choiceList_;
    QTimer runTimer_;

    ChartBackground background_;
    GeoArea fullArea_;
    QString mapBase_;
    ChartTime time_;
    int rememberedStep_ = 0;
    ElementChoice element_;
    QString plotCode_ = QStringLiteral("F");
    std::vector<int> shown_;
    int density_ = 10;
    int marked_ = -1;
    AutomaticRun run_;
    bool zoomArmed_ = false;
    PrinterChoice choosePrinter_;
    EnrouteView openEnroute_;
    FerriesView openFerries_;
    bool zoomDragging_ = false;
    QPoint zoomStart_;
    SeaAreaMenu seaAreas_ = SeaAreaMenu::Off;
    StationChoice& choice_;            // the program's SelectedStations
    std::vector<int> removedChoices_;  // drawn with a blue triangle until the mode ends
    bool selectionMode_ = false;

    RoutePlanner* route_ = nullptr;

    GpsReceiver* gps_;  // a child of the window
    OwnShipTrack ownShip_;
    GpsLog gpsLog_;
    bool gpsLogging_ = false;
    GpsLogSwitch gpsLogOn_;
    QAction* gpsStart_ = nullptr;
    QAction* gpsStop_ = nullptr;
};
