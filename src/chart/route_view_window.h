#pragma once

#include "base/messages.h"
#include "chart/point_table_stations.h"
#include "forecast/route_strips.h"
#include "state/startup.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class QLabel;
class QPrinter;
class QToolBar;
class QToolButton;

// The route forecast window: the stations near the route as strips over one time axis, drawn
// once as a picture of the window's size.
class TRoutenform : public QDialog {
    Q_OBJECT

public:
    using PrinterChoice = std::function<bool(QPrinter&, QWidget* owner)>;

    TRoutenform(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    // Draws the ticked route stations (`ticked` one flag per slot of the compacted list) and
    // waits until the window is closed. The slots are compacted in place.
    void Open(RouteStationSlots& slots, const std::vector<bool>& ticked,
              const PointTableSources& textSources);
    // The same without waiting (tests).
    void Show(RouteStationSlots& slots, const std::vector<bool>& ticked,
              const PointTableSources& textSources);

    // Prints the picture under its heading on the printer the choice confirms.
    void Print();
    void SetPrinterChoice(PrinterChoice choose) { choosePrinter_ = std::move(choose); }

    const QImage& Picture() const { return picture_; }
    const std::vector<int>& Stations() const { return stations_; }
    QString PrintHeading() const;
    QToolButton* Button(const QString& objectName) const;

private:
    void BuildToolBar();
    void OpenTable();

    StartedState& started_;
    MessageSink& messages_;
    WindowTexts texts_;
    QToolBar* toolBar_;
    QLabel* image_;
    QImage picture_;
    std::vector<int> stations_;
    PointTableSources textSources_;
    PrinterChoice choosePrinter_;
};
