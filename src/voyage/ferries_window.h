#pragma once

#include "base/messages.h"
#include "ferry/ferry_ship.h"
#include "ferry/voyage.h"
#include "state/startup.h"
#include "voyage/record_editor.h"
#include "widgets/window_texts.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBox;
class RecordEditorBar;
class RouteEditorPanel;
class ShipEditorPanel;
class TimetablePanel;

// What the ferry window needs of the chart it was opened from.
struct FerriesChartLink {
    // Draws the current route anew and collects the forecast points along its legs.
    std::function<void()> reprojectRoute;
    // The forecast points chosen along the route, indexes into the forecast list.
    std::function<std::vector<int>()> selectedStations;
    // The chart's return and print buttons rest while the window is open.
    std::function<void(bool enabled)> enableChartButtons;
};

// The voyage sheet the window shows and prints: the voyage as asked for, of the ship chosen.
struct FerriesSheet {
    std::function<void(const VoyageRequest&, const FerryShip&)> preview;
    std::function<void(const VoyageRequest&, const FerryShip&)> print;
};

// The ferry window of NAVIRO: a ship's timetable and route turned into a voyage, the warnings,
// trend and nautical texts for it, and the editors of ships and routes. Created once and shown
// modally from the chart.
class TFerries : public QDialog {
    Q_OBJECT

public:
    enum Folder { kTimetableFolder = 0, kHintsFolder = 1, kEditFolder = 2 };
    enum HintItem { kWarningsItem = 0, kTrendItem = 1, kNavTextItem = 2 };
    enum EditItem { kRoutesItem = 0, kShipsItem = 1 };

    TFerries(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);
    ~TFerries() override;

    void SetChartLink(FerriesChartLink link) { chart_ = std::move(link); }
    void SetSheet(FerriesSheet sheet) { sheet_ = std::move(sheet); }
    // The clock that gives the default departure (local time); tests fix it.
    void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // Opens as the chart's en-route action does and waits until the window is closed.
    void Open();
    // The same without waiting (tests).
    void Show();

    void OpenFolder(int folder);
    // A click on a look-out item: a ship of the timetable folder, a hint or an editor.
    void ClickItem(int folder, int index);
    void SwitchDirection();
    // A click on a timetable cell (column 0 = Monday, row 0 … 5).
    void ClickCell(int column, int row);
    void SetArrivalMode(bool on);
    // The voyage of the departure (and arrival) typed, with its trend and warnings; the
    // messages tell what stopped it.
    VoyageTimes ComputeVoyage();
    // The voyage as the timetable panel asks for it now, on the route as stored.
    VoyageRequest Request() const;
    // The rows of the voyage table for the voyage computed last.
    VoyageRows VoyageRowsNow() const;
    void Preview();
    void Print();
    // The navigation texts page after page, headed "KLD FX NV NAVIRO / NavText".
    void PrintNavText(QPagedPaintDevice& pages, double dotsPerMm);

    // The record editors.
    void OpenRouteEditor();
    void OpenShipEditor();
    void SetWriteProtection(bool on);
    void NewRecord();
    void RestoreRecord();
    void StoreRecord();
    void DeleteRecord();
    void GoFirst();
    void GoNext();
    void GoBack();
    void GoLast();
    // The route box: the route the current ship sails.
    void ChooseRouteInBox(const QString& routeName);
    void OpenTimetableEditor();
    void StoreTimetable();

    QToolBox* Folders() const { return folders_; }
    QListWidget* FolderItems(int folder) const;
    QLabel* InfoLabel() const { return info_; }
    QLabel* TopPanel() const { return top_; }
    QStackedWidget* Panels() const { return panels_; }
    TimetablePanel* Timetable() const { return timetable_; }
    QPlainTextEdit* TextBox() const { return textBox_; }
    ShipEditorPanel* ShipEditor() const { return shipEditor_; }
    RouteEditorPanel* RouteEditor() const { return routeEditor_; }
    RecordEditorBar* EditorBar() const { return editorBar_; }
    QPushButton* ReturnButton() const { return return_; }
    QPushButton* PreviewButton() const { return preview_; }
    QPushButton* PrintButton() const { return print_; }
    const RecordEditor& Editor() const { return editor_; }
    const FerryShip& CurrentShip() const { return ship_; }
    bool Outbound() const { return outbound_; }
    const VoyageLegs& Legs() const { return legs_; }
    const QStringList& Warnings() const { return warnings_; }
    const QStringList& Trend() const { return trend_; }
    const QStringList& NavTexts() const { return navTexts_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLookOutBar();
    void FillShipFolder();
    void FillItemCaptions();
    void ShowDescription(int folder, int index);
    void ChooseShipAndRoute();
    void ChooseShip(const QString& name);
    void ReadCurrentShip();
    // The chosen ship's route loaded, its faults told, its legs computed and drawn on the chart.
    void TakeShipsRoute();
    // What is wrong with the chosen ship's record or its route (another program may have
    // written them), told once when the ship is chosen for a voyage.
    void ReportShipProblems();
    void LoadCurrentRoute();
    void ComputeLegs();
    void ShowTimetable();
    void ShowDepartureProposal();
    void EnableSideButtons();
    void ShowHint(int item);
    void RecomputeWarnings();
    QDateTime DepartureOrDefault() const;
    bool WithinForecast(const QDateTime& departureLocal) const;
    ForecastPeriod Period() const;
    std::vector<int> SelectedStations() const;
    void Leave();
    void PrintNavTextDialog();
    // One of the four panels comes to the front; leaving the route editor makes its route the
    // current one.
    void ShowPanel(QWidget* panel);

    // Editors (ferries_window_editors.cpp).
    void BuildEditors();
    void ShowEditorState();
    void ShowEditedRecord();
    void EditorMoved();
    void StoreShipParts();
    void StoreRouteParts();
    void RouteFieldCommitted(const QString& field);
    void FillRouteBox();

    StartedState& started_;
    MessageSink& messages_;
    WindowTexts texts_;
    FerriesChartLink chart_;
    FerriesSheet sheet_;
    std::function<QDateTime()> clock_;

    QToolBox* folders_;
    QLabel* info_;
    QLabel* top_;
    QStackedWidget* panels_;
    TimetablePanel* timetable_;
    QWidget* textPanel_;
    QLabel* textShipName_;
    QPlainTextEdit* textBox_;
    ShipEditorPanel* shipEditor_ = nullptr;
    RouteEditorPanel* routeEditor_ = nullptr;
    RecordEditorBar* editorBar_ = nullptr;
    QPushButton* return_;
    QPushButton* preview_;
    QPushButton* print_;

    RecordEditor editor_;
    bool building_ = false;  // folders being filled: their signals are no user's choice
    int hintItem_ = -1;      // the hint shown in the text panel
    QDateTime defaultDeparture_;
    int departureWeekday_ = 1;
    FerryShip ship_;
    QStringList shipProblems_;  // of the record read last
    bool outbound_ = true;
    QString routeFrom_;  // the route's From harbour, which makes a voyage outbound
    VoyageLegs legs_;
    VoyageTimes times_;
    bool hasTimes_ = false;
    QStringList warnings_;
    QStringList trend_;
    QStringList navTexts_;
    QString navminFirstLine_;
};
