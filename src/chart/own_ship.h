#pragma once

#include "chart/chart_area.h"
#include "chart/time_navigation.h"
#include "gps/rmc_sentence.h"

#include <QColor>
#include <QPoint>

#include <optional>

class QPainter;

// The receiver's state as status panel 2 tells it.
enum class GpsSignal { Waiting, Ok, Bad, None };

// The own ship's marker: where, which way, and in which colour: lime for the first fix,
// fuchsia for a fix that moved the ship, grey for the last fix while the signal is gone.
struct OwnShipMarker {
    double latitude = 0;
    double longitude = 0;
    double course = 0;
    bool moving = false;
    QColor colour;
};

// What a new reading asks of the chart.
struct OwnShipChange {
    bool redraw = false;     // the marker changed
    bool followFix = false;  // show the forecast step of the fix's time
};

// The fixes of the receiver turned into the marker the chart draws. A valid fix moves the
// marker only when the ship moved half a kilometre or more, stopped, or comes back after a
// bad signal, so that the chart is not redrawn for every second of a ship at anchor.
class OwnShipTrack {
public:
    // Nothing known yet: the receiver was just switched on.
    void Restart();

    // A fix outside the chart area keeps the marker where it is.
    OwnShipChange TakeFix(const GpsFix& fix, const GeoArea& chartArea);
    // The receiver reports no fix (Bad), is silent or lost (None): the last fix turns grey.
    OwnShipChange TakeLoss(GpsSignal signal);

    GpsSignal Signal() const { return signal_; }
    std::optional<OwnShipMarker> Marker() const;
    const std::optional<GpsFix>& DrawnFix() const { return drawn_; }

private:
    GpsSignal signal_ = GpsSignal::Waiting;
    std::optional<GpsFix> drawn_;
    bool drawnValid_ = false;
    QColor colour_;
};

// Ships closer than this to the marker are not drawn anew.
inline constexpr double kOwnShipRedrawKm = 0.5;

// The step to show for a fix's time: the last step at or before it, the first step for a
// time before all steps; the current step when no step has a time.
int StepOfFix(const ChartTime& time, const QDateTime& fixTime);

// The marker at its pixel: a triangle pointing along the course while the ship moves, a dot
// in a ring while it stands; the painter's pen and brush are left black and hollow.
void DrawOwnShip(QPainter& painter, QPoint at, const OwnShipMarker& marker);

// The key of the status text of a state in the chart's text table.
QString GpsSignalTextKey(GpsSignal signal);
