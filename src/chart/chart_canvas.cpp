/*
 * Turns Qt's mouse, leave and resize events into signals for the window and leaves all drawing to
 * the function given by SetDraw. The only state of its own is the rubber band with its start
 * point, which StartRubberBand stores and MoveRubberBand reads.
 */
#include "chart/chart_canvas.h"

#include <QMouseEvent>
#include <QPainter>

ChartCanvas::ChartCanvas(QWidget* parent)
    : QWidget(parent), band_(new QRubberBand(QRubberBand::Rectangle, this))
{
    setMouseTracking(true);
    // Qt no longer erases the widget before painting, so paintEvent has to fill the whole
    // rectangle itself, even with no draw function set.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void ChartCanvas::StartRubberBand(QPoint start)
{
    bandStart_ = start;
    band_->setGeometry(QRect(start, QSize()));
    band_->show();
}

void ChartCanvas::MoveRubberBand(QPoint to)
{
    // A drag to the left or upwards gives a negative size; normalized() swaps the corners.
    band_->setGeometry(QRect(bandStart_, to).normalized());
}

void ChartCanvas::EndRubberBand()
{
    band_->hide();
}

void ChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (draw_)
        draw_(painter);
}

void ChartCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Q_EMIT MouseLeft();
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT MouseMoved(event->position().toPoint());
}

void ChartCanvas::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT MousePressed(event->position().toPoint(), event->button(), event->modifiers());
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT MouseReleased(event->position().toPoint(), event->button(), event->modifiers());
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_EMIT MouseDoubleClicked(event->position().toPoint());
}

void ChartCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}
