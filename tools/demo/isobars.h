#pragma once

#include <QPolygonF>

#include <vector>

// Contour lines of a field sampled on a regular grid: the isobars of the weather charts and the
// wave-height lines of the sea-state chart.

// Values at the nodes of a grid, row by row from the top.
struct FieldGrid {
    int columns = 0;
    int rows = 0;
    std::vector<double> values;

    double At(int column, int row) const
    {
        return values[size_t(row) * size_t(columns) + size_t(column)];
    }
};

// The lines along which the field takes the value `level`, found cell by cell (marching
// squares, the crossing of each cell edge interpolated linearly) and joined into polylines in
// grid coordinates (x the column, y the row). A node counts as above the level only when its
// value is greater, so a line never runs through a node that lies exactly on the level twice.
// A closed line ends with its first point.
std::vector<QPolygonF> ContourLines(const FieldGrid& grid, double level);

// A node whose value is the highest (or lowest) of all nodes within `radius` columns and rows,
// the grid's border excluded: the centres of highs and lows.
struct FieldExtremum {
    int column = 0;
    int row = 0;
    double value = 0.0;
    bool maximum = false;
};
std::vector<FieldExtremum> FieldExtrema(const FieldGrid& grid, int radius);

// The line with its corners cut (Chaikin's scheme, `passes` times), so that lines traced on a
// coarse grid look drawn by hand. The ends of an open line stay where they are.
QPolygonF SmoothedLine(const QPolygonF& line, int passes);
