/*
 * Draws the surface chart from a Situation, which answers for pressure, air mass, main low and
 * time at a given hour. DrawSurfaceChart fixes the layout, samples the pressure at a grid of nodes
 * and from that grid gets both the isobars and the centres, while the fronts come from air masses
 * probed around the main low. Positions turn into pixels through the one SurfaceChartLayout handed
 * around. Fronts and centres are worked out before the isobars are drawn, because their boxes go
 * into the list `taken` that the isobar values must avoid, but they are painted afterwards so that
 * they lie on top.
 */
#include "weather_chart.h"

#include "chart/coastlines.h"
#include "chart/grid.h"
#include "data/units.h"
#include "isobars.h"
#include "picture_map.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The North Atlantic from Greenland's south cape to the Black Sea.
constexpr double kWest = -45.0;
constexpr double kEast = 42.0;
constexpr double kCentreLat = 51.0;

// PressureGrid and NodeToPixel must use the same spacing, or the isobars shift against the coast.
// A smaller value costs more calls of PressureAt: half the spacing means about four times the
// nodes.
constexpr int kNodeSpacing = 8;      // pixels between the nodes the pressure is computed at
constexpr double kIsobarStep = 4.0;  // hPa
// Counted in nodes, so its reach in pixels follows kNodeSpacing: 14 nodes of 8 pixels are 112
// pixels. Changing the spacing alone also changes which highs and lows are found.
constexpr int kCentreRadius = 14;    // nodes: a high or low is the extreme of this neighbourhood
constexpr double kLabelSpacing = 330.0;  // pixels along an isobar between its values

const QColor kGridColour(200, 205, 212);
const QColor kIsobar(25, 25, 25);
const QColor kHigh(0, 70, 200);
const QColor kLow(205, 20, 20);
const QColor kColdFront(0, 70, 220);
const QColor kWarmFront(220, 20, 20);

// Multiplying by it turns degrees into radians; DrawFront divides by it to go back.
constexpr double kRad = M_PI / 180.0;
// One degree along a meridian on a sphere of 6371 km radius.
constexpr double kKmPerDegree = 111.195;

// Samples the pressure row by row from the top, each row from left to right. The two extra columns
// and rows carry the nodes past the right and lower edges, so isobars run up to the frame and the
// clip cuts them there: a frame 750 pixels wide gets 750 / 8 + 2 = 95 columns, the last one 752
// pixels from the left edge.
FieldGrid PressureGrid(const Situation& situation, double hours, const SurfaceChartLayout& layout)
{
    FieldGrid grid;
    grid.columns = layout.frame.width() / kNodeSpacing + 2;
    grid.rows = layout.frame.height() / kNodeSpacing + 2;
    grid.values.reserve(size_t(grid.columns) * size_t(grid.rows));
    const MapProjection& p = layout.projection;
    for (int r = 0; r < grid.rows; ++r) {
        // The latitude depends on y alone, so one value serves the whole row.
        const double lat = p.YToLat(layout.frame.top() + r * kNodeSpacing);
        for (int c = 0; c < grid.columns; ++c)
            grid.values.push_back(
                situation.PressureAt(lat, p.XToLon(layout.frame.left() + c * kNodeSpacing), hours));
    }
    return grid;
}

// Reverses the placing of nodes in PressureGrid. Fractions are welcome, since contour points lie
// between nodes: with the frame at (10, 48), node (2.5, 1) becomes pixel (30, 56).
QPointF NodeToPixel(const SurfaceChartLayout& layout, QPointF node)
{
    return QPointF(layout.frame.left() + node.x() * kNodeSpacing,
                   layout.frame.top() + node.y() * kNodeSpacing);
}

// The point `km` away on a bearing counted clockwise from north. A degree of longitude is
// shortened by the cosine of the mean latitude of both ends: 111.195 km due east from 60 N leaves
// the latitude alone and adds 1 / cos 60 = 2 degrees of longitude. This flat reckoning suits the
// distances used here and needs a mean latitude away from the poles, where the cosine goes to
// zero.
GeoPoint Moved(GeoPoint from, double bearingDeg, double km)
{
    const double lat = from.Lat + km * std::cos(bearingDeg * kRad) / kKmPerDegree;
    const double meanLat = (lat + from.Lat) / 2.0;
    return {lat, from.Lon +
                     km * std::sin(bearingDeg * kRad) / (kKmPerDegree * std::cos(meanLat * kRad))};
}

// The fronts of the main low, read from the air masses around it: the warm front where the
// rain ahead of it meets the warm sector, the cold front along the middle of its rain band.
// Each runs from the centre outwards and ends where its air masses end; a low without fronts
// gives none.
struct Fronts {
    std::vector<GeoPoint> warm;
    std::vector<GeoPoint> cold;
};

// Probes circles round the low from 250 to 1800 km, 50 km apart, and takes at most one point per
// front from each. Going outwards puts the points in order from the low to the far end, which
// DrawFront relies on to find the side for the symbols.
Fronts MainLowFronts(const Situation& situation, double hours)
{
    const GeoPoint centre = situation.MainLowCentre(hours);
    Fronts fronts;
    bool warmGoes = true, coldGoes = true;
    for (double km = 250.0; km <= 1800.0 && (warmGoes || coldGoes); km += 50.0) {
        auto massAt = [&](double bearing) {
            const GeoPoint p = Moved(centre, bearing, km);
            return situation.AirMassAt(p.Lat, p.Lon, hours);
        };
        // Scans the bearings from 50 to 190 degrees in steps of one and stops at the first change
        // from rain to warm sector. The point goes halfway between the two probes: rain at 100 and
        // warm sector at 101 give bearing 100.5.
        if (warmGoes) {
            // Clockwise round the centre the rain ahead of the front gives way to the warm sector.
            bool found = false;
            AirMass before = massAt(50.0);
            for (double b = 51.0; b <= 190.0 && !found; b += 1.0) {
                const AirMass here = massAt(b);
                if (before == AirMass::WarmFrontRain && here == AirMass::WarmSector) {
                    fronts.warm.push_back(Moved(centre, b - 0.5, km));
                    found = true;
                }
                // Has to follow the test, which compares two neighbouring bearings.
                before = here;
            }
            // While no point is known the search goes on outwards, as the front may begin farther
            // out. Once the line has begun, the first circle without a point ends it, so a gap is
            // never bridged.
            warmGoes = found || fronts.warm.empty();
        }
        if (coldGoes) {
            double sum = 0.0;
            int count = 0;
            // The mean bearing of the probes inside the band is its middle: hits from 220 to 230
            // are 11 probes with mean 225. A plain mean works because the range from 140 to 300
            // does not cross north, where bearings jump from 360 to 0.
            for (double b = 140.0; b <= 300.0; b += 1.0) {
                if (massAt(b) == AirMass::ColdFront) {
                    sum += b;
                    ++count;
                }
            }
            if (count > 0)
                fronts.cold.push_back(Moved(centre, sum / count, km));
            // The same rule of ending as for the warm front; the two lines may end at different
            // distances.
            coldGoes = count > 0 || fronts.cold.empty();
        }
    }
    // The centre is put in front only after the search, since the loop reads an empty line as a
    // front not yet begun. A front found on a single circle is dropped.
    for (std::vector<GeoPoint>* line : {&fronts.warm, &fronts.cold}) {
        if (line->size() < 2)
            line->clear();
        else
            line->insert(line->begin(), centre);
    }
    return fronts;
}

// The front in pixels, its corners rounded.
QPolygonF FrontLine(const MapProjection& p, const std::vector<GeoPoint>& points)
{
    QPolygonF line;
    for (const GeoPoint& g : points)
        line << QPointF(p.LonToX(g.Lon), p.LatToY(g.Lat));
    return SmoothedLine(line, 2);
}

// A front line with its symbols on the side it moves towards (left of the direction away
// from the low): triangles for a cold front, half discs for a warm front.
void DrawFront(QPainter& painter, const QPolygonF& line, bool cold)
{
    // Fewer than two points give no direction to set symbols along.
    if (line.size() < 2)
        return;
    const QColor colour = cold ? kColdFront : kWarmFront;
    painter.setPen(QPen(colour, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);

    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    constexpr double kSpacing = 42.0, kHalfBase = 8.0, kHeight = 11.0;
    // Both count pixels along the whole line from the low, not within one segment, so the spacing
    // carries on across corners: symbols come at 24, 66, 108 and so on.
    double nextAt = 24.0, walked = 0.0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Points that coincide would make the division below one by zero.
        if (length <= 0.0)
            continue;
        const QPointF along = (b - a) / length;
        // On the screen y grows downwards, so a line running right, (1, 0), has its left side at
        // (0, -1), which is up.
        const QPointF left(along.y(), -along.x());
        while (nextAt <= walked + length) {
            // `walked` is the distance at point a: with 50 walked and a symbol due at 66, it
            // stands 16 pixels beyond a. A long segment can take several symbols, a short one
            // none.
            const QPointF at = a + along * (nextAt - walked);
            if (cold) {
                painter.drawPolygon(
                    QPolygonF{at - along * kHalfBase, at + along * kHalfBase, at + left * kHeight});
            } else {
                // Qt counts pie angles in sixteenths of a degree, anticlockwise from the right,
                // hence the minus for y. The half disc starts in the direction of the line and
                // sweeps 180 degrees over its left side: for a line running right the angle is 0
                // and the upper half is filled.
                const double angle = std::atan2(-along.y(), along.x()) / kRad;
                const QRectF disc(at.x() - kHalfBase, at.y() - kHalfBase, 2 * kHalfBase,
                                  2 * kHalfBase);
                painter.drawPie(disc, int(std::lround(angle * 16)), 180 * 16);
            }
            nextAt += kSpacing;
        }
        walked += length;
    }
}

// The isobars with their values, placed along each line at intervals where the value's box
// stays inside the map and clear of the boxes already placed.
void DrawIsobars(QPainter& painter, const SurfaceChartLayout& layout, const FieldGrid& grid,
                 std::vector<QRectF>& taken)
{
    // Taking the values behind both iterators needs a grid that is not empty.
    const auto [lowest, highest] = std::minmax_element(grid.values.begin(), grid.values.end());
    painter.setFont(PictureFont(12, false));
    const QFontMetricsF metrics(painter.font());
    const QRectF inner = QRectF(layout.frame).adjusted(6, 6, -6, -6);
    // Starts at the first multiple of the step not below the lowest pressure: 981.3 / 4 = 245.325
    // rounds up to 246, so the first isobar is 984 hPa.
    for (double level = std::ceil(*lowest / kIsobarStep) * kIsobarStep; level <= *highest;
         level += kIsobarStep) {
        const QString text = QString::number(RoundHalfEven(level));
        const QSizeF box = metrics.size(0, text) + QSizeF(6, 2);
        for (const QPolygonF& nodes : ContourLines(grid, level)) {
            QPolygonF line;
            for (const QPointF& n : nodes)
                line << NodeToPixel(layout, n);
            line = SmoothedLine(line, 2);
            painter.setPen(QPen(kIsobar, 1.5));
            painter.drawPolyline(line);

            // A value is tried at the first vertex at least 90 pixels along. If it does not fit
            // there, `nextAt` stays and the following vertices are tried in turn; once placed at
            // 95, the next is due from 425. A short line, or one in a crowded place, may get no
            // value.
            double walked = 0.0, nextAt = 90.0;
            for (qsizetype i = 0; i + 1 < line.size(); ++i) {
                walked += QLineF(line[i], line[i + 1]).length();
                if (walked < nextAt)
                    continue;
                QRectF label(QPointF(), box);
                label.moveCenter(line[i + 1]);
                // Each taken box is widened by 30 pixels at the sides and 14 above and below, so
                // values keep a distance instead of merely not overlapping.
                const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) {
                    return t.adjusted(-30, -14, 30, 14).intersects(label);
                });
                if (inner.contains(label) && free) {
                    DrawBoxedText(painter, label, text);
                    // Recorded at once, so later values on this and other isobars keep away from
                    // it.
                    taken.push_back(label);
                    nextAt = walked + kLabelSpacing;
                }
            }
        }
    }
}

// The centres of highs and lows far enough inside the map for their letters.
std::vector<FieldExtremum> PressureCentres(const SurfaceChartLayout& layout, const FieldGrid& grid)
{
    // The margin is larger at the bottom because the pressure is written below the letter. Nodes
    // beyond the frame, which the grid also has, drop out here too.
    const QRectF inner = QRectF(layout.frame).adjusted(20, 20, -20, -30);
    std::vector<FieldExtremum> centres = FieldExtrema(grid, kCentreRadius);
    std::erase_if(centres, [&](const FieldExtremum& e) {
        return !inner.contains(NodeToPixel(layout, QPointF(e.column, e.row)));
    });
    return centres;
}

// The room a centre's letter and pressure take.
QRectF CentreBox(const SurfaceChartLayout& layout, const FieldExtremum& e)
{
    // Has to match what DrawCentres paints: the box runs from 20 pixels above the centre to 38
    // below, and the pressure there ends 36 below.
    const QPointF at = NodeToPixel(layout, QPointF(e.column, e.row));
    return {at.x() - 18, at.y() - 20, 36, 58};
}

// Text with a white rim, readable where it stands on lines.
void DrawRimmedText(QPainter& painter, const QRectF& box, const QString& text, const QColor& colour)
{
    // The white copies, shifted in eight directions, must come first; the coloured text then
    // covers their middle and leaves the rim. The font is the one the caller has set on the
    // painter.
    painter.setPen(Qt::white);
    for (const QPointF& shift :
         {QPointF(-1.5, 0), QPointF(1.5, 0), QPointF(0, -1.5), QPointF(0, 1.5), QPointF(-1, -1),
          QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1)})
        painter.drawText(box.translated(shift), Qt::AlignCenter, text);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Each font is set just before its text, since DrawRimmedText takes it from the painter.
void DrawCentres(QPainter& painter, const SurfaceChartLayout& layout,
                 const std::vector<FieldExtremum>& centres)
{
    for (const FieldExtremum& e : centres) {
        const QPointF at = NodeToPixel(layout, QPointF(e.column, e.row));
        const QColor colour = e.maximum ? kHigh : kLow;
        painter.setFont(PictureFont(30, true));
        DrawRimmedText(painter, QRectF(at.x() - 20, at.y() - 20, 40, 40),
                       e.maximum ? QStringLiteral("H") : QStringLiteral("T"), colour);
        painter.setFont(PictureFont(13, true));
        DrawRimmedText(painter, QRectF(at.x() - 30, at.y() + 18, 60, 18),
                       QString::number(RoundHalfEven(e.value)), colour);
    }
}

void DrawLegend(QPainter& painter, const SurfaceChartLayout& layout, const Situation& situation,
                double hours)
{
    // Falls within the 44 pixels that SurfaceChartLayoutOf keeps free below the map: in a picture
    // 600 high the frame ends at row 555 and the text fills rows 577 to 592.
    const int y = layout.frame.bottom() + 22;
    painter.setFont(PictureFont(12, false));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    // Returns where the next item may begin, 24 pixels after the text, so the legend grows from
    // left to right whatever the width of the font.
    const auto writeAt = [&](int x, const QString& text) {
        painter.drawText(QRect(x, y, metrics.horizontalAdvance(text), 16),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        return x + metrics.horizontalAdvance(text) + 24;
    };
    int x =
        writeAt(layout.frame.left(), QStringLiteral("Isobaren alle 4 hPa / isobars every 4 hPa"));
    for (bool cold : {true, false}) {
        // The line needs the coloured pen and the symbol just the brush; the pen is taken away in
        // between, or its 3 pixels would fatten the symbol. The half disc's square is centred on y
        // + 12, so its flat side rests on the line.
        painter.setBrush(cold ? kColdFront : kWarmFront);
        painter.setPen(QPen(cold ? kColdFront : kWarmFront, 3.0));
        painter.drawLine(x, y + 12, x + 40, y + 12);
        painter.setPen(Qt::NoPen);
        if (cold)
            painter.drawPolygon(QPolygonF{QPointF(x + 12, y + 12), QPointF(x + 28, y + 12),
                                          QPointF(x + 20, y + 1)});
        else
            painter.drawPie(QRectF(x + 12, y + 4, 16, 16), 0, 180 * 16);
        painter.setPen(Qt::black);
        x = writeAt(x + 48, cold ? QStringLiteral("Kaltfront / cold front")
                                 : QStringLiteral("Warmfront / warm front"));
    }
    // A forecast names its base time where the analysis says where its data come from.
    const QString note = hours > 0
                             ? QStringLiteral("Basis / base ") + UtcTimeText(situation.BaseTime())
                             : QStringLiteral("Demo-Daten / demo data");
    // Right-aligned in the room the legend has left over, from x to the frame's right edge.
    painter.drawText(QRect(x, y, layout.frame.right() - x, 16), Qt::AlignRight | Qt::AlignVCenter,
                     note);
}

}  // namespace

// The single source of the chart's geometry. The map leaves 48 pixels above it for the title band
// and a gap, 44 below for the legend, 10 at the left and 40 at the right: 800 x 600 gives a frame
// of 750 x 508 at (10, 48). A size must exceed 50 x 92 for any map to remain.
SurfaceChartLayout SurfaceChartLayoutOf(QSize size)
{
    SurfaceChartLayout layout;
    layout.band = QRect(0, 0, size.width(), 40);
    layout.frame = QRect(10, 48, size.width() - 50, size.height() - 48 - 44);
    layout.projection = FillingProjection(layout.frame, kCentreLat, kWest, kEast);
    return layout;
}

void DrawSurfaceChart(QPainter& painter, QSize size, const Situation& situation, double hours,
                      const QString& mapBase)
{
    const SurfaceChartLayout layout = SurfaceChartLayoutOf(size);
    const MapProjection& p = layout.projection;
    // Paired with the restore at the end, so the caller gets its pen, font, clip and hints back.
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);

    painter.setFont(PictureFont(11, false));
    painter.setPen(QPen(kGridColour, 1));
    DrawGrid(150, painter, p);  // lines every 5 degrees
    // From here until the clip is switched off, drawing stays inside the map; this cuts the
    // isobars and fronts that run past its edge. The grid came before and is not cut by it.
    painter.setClipRect(layout.frame);
    DrawCoastlines(mapBase, painter, p, QPen(QColor::fromRgb(kChartCoastColour), 1));

    // Set after the grid and the coast, which are therefore drawn with the setting the painter
    // arrived with.
    painter.setRenderHint(QPainter::Antialiasing);
    const Fronts fronts = MainLowFronts(situation, hours);
    const QPolygonF cold = FrontLine(p, fronts.cold);
    const QPolygonF warm = FrontLine(p, fronts.warm);
    const FieldGrid pressure = PressureGrid(situation, hours, layout);
    const std::vector<FieldExtremum> centres = PressureCentres(layout, pressure);
    // The isobar values keep clear of the centres and the fronts.
    std::vector<QRectF> taken;
    for (const FieldExtremum& e : centres)
        taken.push_back(CentreBox(layout, e));
    // Marks the front by a box of 8 pixels at each vertex. With the margins added in DrawIsobars,
    // an isobar value stays at least 34 pixels away sideways or 18 up or down.
    for (const QPolygonF* line : {&cold, &warm})
        for (const QPointF& at : *line)
            taken.emplace_back(at - QPointF(4, 4), QSizeF(8, 8));
    DrawIsobars(painter, layout, pressure, taken);
    DrawFront(painter, cold, true);
    DrawFront(painter, warm, false);
    DrawCentres(painter, layout, centres);
    // The legend lies below the frame and the title band above it, so both would vanish under the
    // clip.
    painter.setClipping(false);

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.frame);
    DrawLegend(painter, layout, situation, hours);
    // One arg call fills both places of %1, so the hours appear in the German and the English
    // half.
    const QString title = hours > 0
                              ? QStringLiteral("Bodenvorhersage +%1 h / Surface forecast +%1 h")
                                    .arg(RoundHalfEven(hours))
                              : QStringLiteral("Bodenanalyse / Surface analysis");
    const QString time = (hours > 0 ? QStringLiteral("gültig / valid ") : QString()) +
                         UtcTimeText(situation.TimeAt(hours));
    DrawTitleBand(painter, layout.band, title, time);
    painter.restore();
}
