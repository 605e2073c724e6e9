#pragma once

#include <QLabel>

// A menu word of the main window: navy, red while the mouse rests on it, and clickable.
class HoverLabel : public QLabel {
    Q_OBJECT

public:
    explicit HoverLabel(QWidget* parent = nullptr);
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return highlighted_; }

Q_SIGNALS:
    void Entered();
    void Left();
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateColour();
    bool highlighted_ = false;
};
