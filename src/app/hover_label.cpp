/*
 * A label that turns mouse events into signals and shows its state by its text colour. Entering
 * and leaving only emit signals; the owner has to answer with SetHighlighted.
 */
#include "app/hover_label.h"

#include <QMouseEvent>

HoverLabel::HoverLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    UpdateColour();
}

void HoverLabel::SetHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    UpdateColour();
}

void HoverLabel::UpdateColour()
{
    // Disabled comes first, so a highlighted word still shows gray while it cannot be used.
    const QString colour = !isEnabled()   ? QStringLiteral("gray")
                           : highlighted_ ? QStringLiteral("red")
                                          : QStringLiteral("navy");
    setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
}

void HoverLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    Q_EMIT Entered();
}

void HoverLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    Q_EMIT Left();
}

void HoverLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label is no click, so the user can still drag off the word.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

void HoverLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateColour();
}
