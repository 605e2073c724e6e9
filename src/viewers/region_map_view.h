#pragma once

#include "viewers/region_map.h"

#include <QImage>
#include <QWidget>

// The map of a region window: the picture with the highlighted area, a hand cursor over the
// areas, and the area under the mouse reported with each click.
class RegionMapView : public QWidget {
    Q_OBJECT

public:
    RegionMapView(RegionMap map, QWidget* parent = nullptr);

    void SetHighlightedArea(int area);
    int HighlightedArea() const { return highlighted_; }
    const RegionMap& Map() const { return map_; }

    QSize sizeHint() const override { return map_.picture.size(); }

Q_SIGNALS:
    void AreaClicked(int area);  // -1 beside every area
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    RegionMap map_;
    int highlighted_ = -1;
    QImage shown_;  // the picture with the highlight, made when the highlight changes
};
