#pragma once

#include "transfer/download_selection.h"

#include <QWidget>

#include <optional>

// The part of the direction star under a point of a widget of that size: the centre disc,
// else the arrow of the quarter the point lies in (the quarters are split by the diagonals).
// None outside the star's circle.
std::optional<StarPart> StarPartAt(QPoint point, QSize size);

// The direction star of the data-access window: four arrows for north, south, west and east
// and a centre for the whole area. A click on a part reports it; disabled, it reports nothing.
class DirectionStar : public QWidget {
    Q_OBJECT

public:
    explicit DirectionStar(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {96, 96}; }

Q_SIGNALS:
    void Clicked(StarPart part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
