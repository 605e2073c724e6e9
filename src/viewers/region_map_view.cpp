/*
 * Shows a region map at its own size and reports mouse presses as area indexes, leaving it to the
 * receiver to call SetHighlightedArea.
 */
#include "viewers/region_map_view.h"

#include <QMouseEvent>
#include <QPainter>

RegionMapView::RegionMapView(RegionMap map, QWidget* parent)
    : QWidget(parent), map_(std::move(map)), shown_(map_.picture)
{
    setObjectName(QStringLiteral("HotImage1"));
    // Widget positions thereby equal picture pixels and go to AreaAt unconverted.
    setFixedSize(map_.picture.size());
    setMouseTracking(true);  // for the hand cursor over the areas
}

void RegionMapView::SetHighlightedArea(int area)
{
    if (area == highlighted_)
        return;
    highlighted_ = area;
    // Made once per change, so repainting only copies an image.
    shown_ = map_.Highlighted(area);
    update();
}

void RegionMapView::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, shown_);
}

void RegionMapView::mousePressEvent(QMouseEvent* event)
{
    // A press beside every area is reported too, as -1.
    if (event->button() == Qt::LeftButton)
        Q_EMIT AreaClicked(map_.AreaAt(event->position().toPoint()));
}

void RegionMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT DoubleClicked();
}

void RegionMapView::mouseMoveEvent(QMouseEvent* event)
{
    const bool overArea = map_.AreaAt(event->position().toPoint()) >= 0;
    setCursor(overArea ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
