#pragma once

#include <QImage>
#include <QRubberBand>
#include <QWidget>

#include <functional>

class QPainter;

// The drawing surface of the chart window. It paints what the window's draw function draws
// and reports the mouse; the zoom rectangle is shown as a rubber band while it is dragged.
class ChartCanvas : public QWidget {
    Q_OBJECT

public:
    explicit ChartCanvas(QWidget* parent = nullptr);

    void SetDraw(std::function<void(QPainter&)> draw) { draw_ = std::move(draw); }

    // The zoom rectangle from its start point to the mouse.
    void StartRubberBand(QPoint start);
    void MoveRubberBand(QPoint to);
    void EndRubberBand();
    bool RubberBandShown() const { return band_->isVisible(); }

Q_SIGNALS:
    void MouseMoved(QPoint at);
    void MousePressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseDoubleClicked(QPoint at);
    void MouseLeft();
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(QPainter&)> draw_;
    QRubberBand* band_;
    QPoint bandStart_;
};
