/*
 * Draws a star of four arrows round a disc and turns a left click into the part that was hit.
 * Painting and hit testing take the same radius and the same centre share, so the disc that reacts
 * is the disc on the screen. The test goes by quarters, not by the arrows' outlines, so a click
 * between two arrows counts as well.
 */
#include "transfer/direction_star.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The centre disc's radius as a share of the star's radius.
constexpr double kCentreShare = 0.22;

// One pixel less than half the shorter side: 47 for 96 x 96. Sides of 2 or less give zero or a
// negative radius, which StarPartAt turns into no part.
double Radius(QSize size)
{
    return std::min(size.width(), size.height()) / 2.0 - 1.0;
}

}  // namespace

std::optional<StarPart> StarPartAt(QPoint point, QSize size)
{
    const double radius = Radius(size);
    const double dx = point.x() - size.width() / 2.0;
    const double dy = point.y() - size.height() / 2.0;
    const double distance = std::hypot(dx, dy);
    if (radius <= 0.0 || distance > radius)
        return std::nullopt;
    if (distance <= radius * kCentreShare)
        return StarPart::Centre;
    // In a 96 x 96 star the point (80, 40) has dx 32 and dy -8, so it is Right. Equal offsets, on
    // a diagonal, fall to Up or Down.
    if (std::abs(dx) > std::abs(dy))
        return dx < 0 ? StarPart::Left : StarPart::Right;
    return dy < 0 ? StarPart::Up : StarPart::Down;
}

DirectionStar::DirectionStar(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(72, 72);
    setCursor(Qt::PointingHandCursor);
}

void DirectionStar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = Radius(size());
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QColor fill = isEnabled() ? QColor(0, 0, 128) : palette().color(QPalette::Mid);
    const double waist = radius * 0.28;  // half the arrows' width where they meet
    painter.setPen(QPen(palette().color(QPalette::Dark), 1.0));
    // With the origin in the centre, each rotate turns the next arrow about it.
    painter.translate(centre);
    // One arrow pointing up, turned for the other three.
    for (int quarter = 0; quarter < 4; ++quarter) {
        QPainterPath arrow;
        arrow.moveTo(0.0, -radius);
        arrow.lineTo(waist, -waist);
        arrow.lineTo(-waist, -waist);
        arrow.closeSubpath();
        painter.fillPath(arrow, fill);
        painter.drawPath(arrow);
        painter.rotate(90.0);
    }
    // Set only after the arrows, because drawPath would fill them with this brush.
    painter.setBrush(isEnabled() ? QColor(200, 0, 0) : palette().color(QPalette::Mid));
    painter.drawEllipse(QPointF(0.0, 0.0), radius * kCentreShare, radius * kCentreShare);
}

// Qt sends no mouse presses to a disabled widget, so the enabled state needs no check here.
void DirectionStar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<StarPart> part = StarPartAt(event->position().toPoint(), size()))
        Q_EMIT Clicked(*part);
}
