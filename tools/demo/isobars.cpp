#include "isobars.h"

#include <algorithm>
#include <array>

namespace {

// Every cell edge has one number: horizontal edges (from a node to its right neighbour) even,
// vertical edges (from a node to the one below) odd.
int HorizontalEdge(const FieldGrid& g, int column, int row)
{
    return (row * g.columns + column) * 2;
}

int VerticalEdge(const FieldGrid& g, int column, int row)
{
    return (row * g.columns + column) * 2 + 1;
}

// Where the field crosses the level on an edge whose ends lie on either side of it.
QPointF Crossing(const FieldGrid& g, int edge, double level)
{
    const int node = edge / 2;
    const int column = node % g.columns;
    const int row = node / g.columns;
    const bool vertical = edge % 2 == 1;
    const double a = g.At(column, row);
    const double b = vertical ? g.At(column, row + 1) : g.At(column + 1, row);
    const double t = (level - a) / (b - a);
    return vertical ? QPointF(column, row + t) : QPointF(column + t, row);
}

struct Segment {
    int from;
    int to;
};

// The pieces of line inside one cell, as pairs of crossed edges.
void CellSegments(const FieldGrid& g, int c, int r, double level, std::vector<Segment>& out)
{
    const bool topLeft = g.At(c, r) > level;
    const bool topRight = g.At(c + 1, r) > level;
    const bool bottomRight = g.At(c + 1, r + 1) > level;
    const bool bottomLeft = g.At(c, r + 1) > level;
    const int top = HorizontalEdge(g, c, r);
    const int bottom = HorizontalEdge(g, c, r + 1);
    const int left = VerticalEdge(g, c, r);
    const int right = VerticalEdge(g, c + 1, r);

    // The crossed edges in order around the cell.
    std::array<int, 4> crossed{};
    int count = 0;
    if (topLeft != topRight)
        crossed[count++] = top;
    if (topRight != bottomRight)
        crossed[count++] = right;
    if (bottomRight != bottomLeft)
        crossed[count++] = bottom;
    if (bottomLeft != topLeft)
        crossed[count++] = left;
    if (count == 2) {
        out.push_back({crossed[0], crossed[1]});
    } else if (count == 4) {
        // A saddle: the mean of the corners decides which pair of corners the lines cut off
        // (those on the other side than the centre).
        const double centre =
            (g.At(c, r) + g.At(c + 1, r) + g.At(c + 1, r + 1) + g.At(c, r + 1)) / 4.0;
        if (topRight != (centre > level)) {
            out.push_back({top, right});
            out.push_back({bottom, left});
        } else {
            out.push_back({top, left});
            out.push_back({right, bottom});
        }
    }
}

}  // namespace

std::vector<QPolygonF> ContourLines(const FieldGrid& grid, double level)
{
    std::vector<Segment> segments;
    for (int r = 0; r + 1 < grid.rows; ++r)
        for (int c = 0; c + 1 < grid.columns; ++c)
            CellSegments(grid, c, r, level, segments);

    // Each crossed edge belongs to at most two cells, so to at most two segments.
    const size_t edgeCount = size_t(grid.columns) * size_t(grid.rows) * 2;
    std::vector<std::array<int, 2>> atEdge(edgeCount, {-1, -1});
    for (int i = 0; i < int(segments.size()); ++i)
        for (int edge : {segments[size_t(i)].from, segments[size_t(i)].to})
            atEdge[size_t(edge)][atEdge[size_t(edge)][0] < 0 ? 0 : 1] = i;

    std::vector<bool> used(segments.size(), false);
    // The segment on the other side of an edge, not yet used; -1 when there is none.
    auto next = [&](int edge, int current) {
        for (int s : atEdge[size_t(edge)])
            if (s >= 0 && s != current && !used[size_t(s)])
                return s;
        return -1;
    };
    auto otherEnd = [&](int s, int edge) {
        return segments[size_t(s)].from == edge ? segments[size_t(s)].to : segments[size_t(s)].from;
    };
    // Follows the line from `edge`, leaving segment `s`, collecting the edges it crosses.
    auto follow = [&](int s, int edge, std::vector<int>& edges) {
        for (int n = next(edge, s); n >= 0; n = next(edge, n)) {
            used[size_t(n)] = true;
            edge = otherEnd(n, edge);
            edges.push_back(edge);
        }
    };

    std::vector<QPolygonF> lines;
    for (int start = 0; start < int(segments.size()); ++start) {
        if (used[size_t(start)])
            continue;
        used[size_t(start)] = true;
        std::vector<int> forward{segments[size_t(start)].from, segments[size_t(start)].to};
        follow(start, forward.back(), forward);
        std::vector<int> backward;
        if (forward.back() != forward.front())
            follow(start, forward.front(), backward);
        QPolygonF line;
        for (auto it = backward.rbegin(); it != backward.rend(); ++it)
            line << Crossing(grid, *it, level);
        for (int edge : forward)
            line << Crossing(grid, edge, level);
        lines.push_back(line);
    }
    return lines;
}

namespace {

// Whether no node within `radius` of (c, r) is higher (lower), of equal values the first in
// reading order counting as the higher (lower).
struct Extremeness {
    bool highest = true;
    bool lowest = true;
};

Extremeness ExtremenessWithin(const FieldGrid& grid, int c, int r, int radius)
{
    Extremeness e;
    const double v = grid.At(c, r);
    for (int rr = std::max(0, r - radius); rr <= std::min(grid.rows - 1, r + radius); ++rr) {
        for (int cc = std::max(0, c - radius); cc <= std::min(grid.columns - 1, c + radius); ++cc) {
            if (rr == r && cc == c)
                continue;
            const bool earlier = rr < r || (rr == r && cc < c);
            const double w = grid.At(cc, rr);
            if (w > v || (earlier && w == v))
                e.highest = false;
            if (w < v || (earlier && w == v))
                e.lowest = false;
            if (!e.highest && !e.lowest)
                return e;
        }
    }
    return e;
}

}  // namespace

std::vector<FieldExtremum> FieldExtrema(const FieldGrid& grid, int radius)
{
    std::vector<FieldExtremum> extrema;
    for (int r = 1; r + 1 < grid.rows; ++r) {
        for (int c = 1; c + 1 < grid.columns; ++c) {
            // The next neighbours rule out almost every node cheaply.
            const Extremeness near = ExtremenessWithin(grid, c, r, 1);
            if (!near.highest && !near.lowest)
                continue;
            const Extremeness e = ExtremenessWithin(grid, c, r, radius);
            if (e.highest || e.lowest)
                extrema.push_back({c, r, grid.At(c, r), e.highest});
        }
    }
    return extrema;
}

QPolygonF SmoothedLine(const QPolygonF& line, int passes)
{
    QPolygonF result = line;
    for (int pass = 0; pass < passes && result.size() >= 3; ++pass) {
        const bool closed = result.isClosed();
        QPolygonF cut;
        if (!closed)
            cut << result.front();
        for (qsizetype i = 0; i + 1 < result.size(); ++i) {
            const QPointF a = result[i], b = result[i + 1];
            cut << 0.75 * a + 0.25 * b << 0.25 * a + 0.75 * b;
        }
        if (closed)
            cut << cut.front();
        else
            cut << result.back();
        result = cut;
    }
    return result;
}
