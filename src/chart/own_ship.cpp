/*
 * Turns GPS readings into the marker on the chart and decides when a reading is worth a redraw.
 * TakeFix and TakeLoss share the last drawn fix, its validity and its colour; Marker copies these
 * out for DrawOwnShip, which keeps no state. StepOfFix serves the case where the chart follows the
 * fix in time.
 */
#include "chart/own_ship.h"

#include "data/navigation.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

const QColor kFirstFix(0x00, 0xFF, 0x00);  // lime
const QColor kMoved(0xFF, 0x00, 0xFF);     // fuchsia
const QColor kOld(0x80, 0x80, 0x80);       // grey

bool StrictlyInside(const GeoArea& area, double latitude, double longitude)
{
    // A fix exactly on the border counts as outside.
    return latitude < area.north && latitude > area.south && longitude > area.west &&
           longitude < area.east;
}

}  // namespace

void OwnShipTrack::Restart()
{
    signal_ = GpsSignal::Waiting;
    drawn_.reset();
    drawnValid_ = false;
}

OwnShipChange OwnShipTrack::TakeFix(const GpsFix& fix, const GeoArea& chartArea)
{
    // The signal turns Ok even for a fix outside the chart, while a grey marker stays grey.
    signal_ = GpsSignal::Ok;
    if (!StrictlyInside(chartArea, fix.latitude, fix.longitude))
        return {};
    if (!drawn_) {
        drawn_ = fix;
        drawnValid_ = true;
        colour_ = kFirstFix;
        return {.redraw = true, .followFix = false};
    }
    const double km =
        DistanceAndCourse(drawn_->longitude, drawn_->latitude, fix.longitude, fix.latitude)
            .distance;
    // A stop is drawn however short the distance, since the triangle must become a ring. Getting
    // under way again waits for the distance.
    const bool stopped = fix.speedKnots <= 0 && drawn_->speedKnots > 0;
    // The distance runs from the drawn fix, not the previous reading, so slow drift adds up: at
    // 0.2, 0.4 and 0.6 km the third fix redraws.
    if (!stopped && km < kOwnShipRedrawKm && drawnValid_)
        return {};
    drawn_ = fix;
    drawnValid_ = true;
    colour_ = kMoved;
    return {.redraw = true, .followFix = true};
}

OwnShipChange OwnShipTrack::TakeLoss(GpsSignal signal)
{
    signal_ = signal;
    // Only the first loss after a drawn fix asks for a redraw; repeated losses find drawnValid_
    // already false.
    const bool changed = drawn_ && drawnValid_;
    drawnValid_ = false;
    colour_ = kOld;
    return {.redraw = changed, .followFix = false};
}

std::optional<OwnShipMarker> OwnShipTrack::Marker() const
{
    if (!drawn_)
        return std::nullopt;
    return OwnShipMarker{.latitude = drawn_->latitude,
                         .longitude = drawn_->longitude,
                         .course = drawn_->courseDegrees,
                         .moving = drawn_->speedKnots > 0,
                         .colour = colour_};
}

int StepOfFix(const ChartTime& time, const QDateTime& fixTime)
{
    int step = 0;
    bool anyTime = false;
    for (int s = 1; s <= time.StepCount; ++s) {
        const QDateTime at = time.StepTime(s);
        if (!at.isValid())
            continue;
        anyTime = true;
        if (at <= fixTime)
            step = s;
    }
    if (!anyTime)
        return time.CurrentStep;
    // With steps at 06, 12 and 18 h, a fix at 13 h gives step 2; one at 03 h leaves 0, raised to
    // 1.
    return std::max(step, 1);
}

void DrawOwnShip(QPainter& painter, QPoint at, const OwnShipMarker& marker)
{
    painter.setPen(QPen(marker.colour, 1));
    painter.setBrush(marker.colour);
    if (marker.moving) {
        // Corners in the course's axes (forward, right), turned to the course on the chart,
        // whose y grows southwards.
        double course = std::floor(marker.course + 0.5);
        if (course > 360)
            course -= 360;
        // The angle runs against the compass, in radians. Course 90 gives 270 degrees, so the tip
        // (8, 0) lands 8 pixels to the right, which is east.
        const double a = (360 - course) * 0.0174531;
        QPolygon triangle;
        for (const auto& [forward, right] : {std::pair{-5, -5}, {8, 0}, {-6, 5}})
            triangle << QPoint(
                int(std::lround(at.x() + right * std::cos(a) - forward * std::sin(a))),
                int(std::lround(at.y() - forward * std::cos(a) - right * std::sin(a))));
        painter.drawPolygon(triangle);
    } else {
        painter.drawEllipse(at, 2, 2);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 5, 5);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
}

QString GpsSignalTextKey(GpsSignal signal)
{
    switch (signal) {
        case GpsSignal::Waiting:
            return QStringLiteral("GpsWaiting");
        case GpsSignal::Ok:
            return QStringLiteral("GpsOk");
        case GpsSignal::Bad:
            return QStringLiteral("GpsBad");
        case GpsSignal::None:
            break;
    }
    return QStringLiteral("GpsNone");
}
