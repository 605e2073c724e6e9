/*
 * Draws a wave-height chart of one forecast time with QPainter: colour bands, contour lines,
 * direction arrows, coast, legend and title. The waves are first computed on a coarse grid of
 * nodes, and that one grid then feeds the bands, the contour lines and the arrows, so they agree
 * with each other. Bands and lines are composed in a picture of the frame's size with its own
 * projection, which is then placed on the chart. Grid lines, coastlines and arrows go on top of
 * it, in chart coordinates. The order of painting matters, because later steps cover earlier ones
 * and inherit the painter's pen, brush and clipping.
 */
#include "sea_state_chart.h"

#include "chart/coastlines.h"
#include "chart/grid.h"
#include "data/sea_mask.h"
#include "demo_writer.h"
#include "isobars.h"
#include "picture_map.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The North Sea, the Baltic and the approaches west of the British Isles.
constexpr double kWest = -15.0;
constexpr double kEast = 31.0;
constexpr double kCentreLat = 57.0;

// WaveLines and HeightAt convert between nodes and pixels with this same spacing, so the grid must
// begin at the frame's top left corner.
constexpr int kNodeSpacing = 12;  // pixels between the points the waves are computed at
constexpr int kArrowEvery = 4;    // nodes between direction arrows

// Colour bands of the wave height, from their lower edge in metres.
struct HeightBand {
    double fromM;
    QRgb colour;
};
// The edges must ascend, because BandColour keeps the last one reached and the legend takes a
// band's upper edge from its successor.
constexpr std::array<HeightBand, 8> kBands = {{{0.0, 0xFFDCECFA},
                                               {1.0, 0xFFAAD2F0},
                                               {2.0, 0xFF78BEDC},
                                               {3.0, 0xFF82D296},
                                               {4.0, 0xFFEBE66E},
                                               {5.0, 0xFFF5AA50},
                                               {6.0, 0xFFE66446},
                                               {8.0, 0xFFB4326E}}};
// Also serves as the marker for land in WavePicture, which compares whole pixels with it; a band
// of the same colour would lose its contour lines.
constexpr QRgb kLand = 0xFFE6E1D2;
const QColor kArrow(20, 40, 110);

QRgb BandColour(double heightM)
{
    QRgb colour = kBands.front().colour;
    // Runs on past the first match: 4.5 m passes the edges 0 to 4 and ends with the colour of the
    // band from 4 m.
    for (const HeightBand& band : kBands)
        if (heightM >= band.fromM)
            colour = band.colour;
    return colour;
}

// The waves at the nodes: height in metres and the direction the higher of wind sea and swell
// runs towards; nodes on land take the mean of their neighbours at sea, so that the bands run
// on smoothly under the coast.
struct WaveField {
    // Row by row, node (c, r) at r * columns + c; the two vectors below use the same index.
    FieldGrid height;
    std::vector<double> towardsDeg;
    std::vector<bool> sea;
};

// The mean of the nodes next to (c, r) and itself that `counts` accepts (by index); none
// when it accepts none of them.
template <typename Counts>
std::optional<double> MeanAround(const FieldGrid& g, int c, int r, Counts counts)
{
    double sum = 0.0;
    int n = 0;
    // The window is cut off at the grid's edges, so a corner node averages at most four values and
    // an inner one at most nine.
    for (int rr = std::max(0, r - 1); rr <= std::min(g.rows - 1, r + 1); ++rr)
        for (int cc = std::max(0, c - 1); cc <= std::min(g.columns - 1, c + 1); ++cc) {
            const size_t j = size_t(rr) * size_t(g.columns) + size_t(cc);
            if (counts(j)) {
                sum += g.values[j];
                ++n;
            }
        }
    return n > 0 ? std::optional<double>(sum / n) : std::nullopt;
}

WaveField ComputeWaves(const Situation& situation, const SeaMask& mask, const MapProjection& p,
                       const QRect& frame)
{
    WaveField f;
    FieldGrid& g = f.height;
    // One extra node covers the remainder of the division, the other closes the last cell. A frame
    // 950 pixels wide gets 79 + 2 = 81 columns, the last at pixel 960, so interpolation has a
    // right-hand neighbour up to the edge.
    g.columns = frame.width() / kNodeSpacing + 2;
    g.rows = frame.height() / kNodeSpacing + 2;
    const size_t count = size_t(g.columns) * size_t(g.rows);
    g.values.assign(count, 0.0);
    f.towardsDeg.assign(count, 0.0);
    f.sea.assign(count, false);
    for (int r = 0; r < g.rows; ++r) {
        const double lat = p.YToLat(frame.top() + r * kNodeSpacing);
        for (int c = 0; c < g.columns; ++c) {
            const double lon = p.XToLon(frame.left() + c * kNodeSpacing);
            if (!mask.IsSea(lat, lon))
                continue;
            const size_t i = size_t(r) * size_t(g.columns) + size_t(c);
            // The same waves as the forecast files carry for that time.
            const auto s =
                MakeDemoForecast({QStringLiteral("D"), QString(), lat, lon, Surface::Sea},
                                 situation, mask, 2, kSeaStateForecastHours);
            f.sea[i] = true;
            // From decimetres to metres: 25 becomes 2.5.
            g.values[i] = s->WaveHeight[2] / 10.0;
            const bool swellHigher = s->SwellHeight[2] > s->WindSeaHeight[2];
            // The records tell where waves come from, the arrows where they go. The sum may exceed
            // 360 (295 gives 475), which does no harm to the sine and cosine it is used in. At
            // equal heights the wind sea decides.
            f.towardsDeg[i] = (swellHigher ? s->SwellDir[2] : s->WindSeaDir[2]) + 180.0;
        }
    }
    // The land next to the sea, four nodes deep, takes the mean of its known neighbours.
    std::vector<bool> known = f.sea;
    for (int pass = 0; pass < 4; ++pass) {
        // Newly filled nodes are marked in a copy, so a pass advances by one ring of nodes.
        // Marking them in `known` at once would let values run on along the scan direction within
        // a single pass.
        std::vector<bool> next = known;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const size_t i = size_t(r) * size_t(g.columns) + size_t(c);
                if (known[i])
                    continue;
                if (const auto mean =
                        MeanAround(g, c, r, [&](size_t j) { return bool(known[j]); })) {
                    g.values[i] = *mean;
                    next[i] = true;
                }
            }
        known = next;
    }
    // Two passes of a running mean, as a wave model's coarse grid would draw the bands: the
    // islands' shadows in the swell have no hard straight edges at sea.
    for (int pass = 0; pass < 2; ++pass) {
        // Land further inland still holds 0 and is averaged in here. The nearest such node is five
        // steps from the sea and two passes reach two steps, so the zeros don't lower the heights
        // at sea.
        std::vector<double> smooth(count);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                smooth[size_t(r) * size_t(g.columns) + size_t(c)] =
                    *MeanAround(g, c, r, [](size_t) { return true; });
        g.values = std::move(smooth);
    }
    return f;
}

double HeightAt(const FieldGrid& g, double x, double y)
{
    // Pixels count from the frame's corner. The limit just below the last node keeps c + 1 inside
    // the grid: with 81 columns fx ends at 79.999, so c is 79 and its neighbour 80.
    const double fx = std::clamp(x / kNodeSpacing, 0.0, g.columns - 1.001);
    const double fy = std::clamp(y / kNodeSpacing, 0.0, g.rows - 1.001);
    const int c = int(fx), r = int(fy);
    const double tx = fx - c, ty = fy - r;
    const double top = g.At(c, r) * (1 - tx) + g.At(c + 1, r) * tx;
    const double bottom = g.At(c, r + 1) * (1 - tx) + g.At(c + 1, r + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

// The lines every metre with one value each where it lies at sea and clear of the others, on
// a transparent picture of `size` pixels (`local` projects onto it).
QImage WaveLines(const WaveField& waves, const SeaMask& mask, const MapProjection& local,
                 QSize size)
{
    QImage lines(size, QImage::Format_ARGB32_Premultiplied);
    lines.fill(Qt::transparent);
    QPainter painter(&lines);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(PictureFont(11, true));
    const QFontMetricsF metrics(painter.font());
    const QRect inside = lines.rect().adjusted(8, 8, -8, -8);
    std::vector<QRectF> taken;
    for (double level = 1.0; level <= 12.0; level += 1.0) {
        const QString text = QString::number(int(level));
        for (const QPolygonF& nodes : ContourLines(waves.height, level)) {
            QPolygonF line;
            // Contour points come in node units; 2.5 nodes become 30 pixels.
            for (const QPointF& n : nodes)
                line << n * kNodeSpacing;
            line = SmoothedLine(line, 2);
            painter.setPen(QPen(QColor(60, 70, 90), 1.0));
            painter.drawPolyline(line);
            // Tries places from a third of the way along, six points apart: 10, 16, 22 and 28 on a
            // line of 30 points. The first that fits gets the label; a line without a fitting
            // place stays unlabelled.
            for (qsizetype i = line.size() / 3; i < line.size(); i += 6) {
                QRectF box(QPointF(), metrics.size(0, text) + QSizeF(4, 0));
                box.moveCenter(line[i]);
                const bool atSea =
                    LandShare(mask, local.YToLat(line[i].y()), local.XToLon(line[i].x())) < 0.2;
                // `taken` is shared by all levels, so labels of different heights also keep 40
                // pixels apart.
                const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) {
                    return t.adjusted(-40, -40, 40, 40).intersects(box);
                });
                if (atSea && free && inside.contains(box.toRect())) {
                    DrawBoxedText(painter, box, text);
                    taken.push_back(box);
                    break;
                }
            }
        }
    }
    return lines;
}

// The bands, the lines every metre and the land above them, as one picture of the frame.
QImage WavePicture(const WaveField& waves, const SeaMask& mask, const MapProjection& p,
                   const QRect& frame)
{
    MapProjection local = p;
    // Moves the origin so that the frame's corner becomes pixel (0, 0), the coordinates that the
    // picture, HeightAt and WaveLines work in.
    local.X0 -= frame.left();
    local.Y0 -= frame.top();
    QImage picture(frame.size(), QImage::Format_RGB32);
    PaintPixels(picture, picture.rect(), local, mask, [&](double lat, double lon, double land) {
        if (land > 0.5)
            return kLand;
        return BandColour(HeightAt(waves.height, local.LonToX(lon), local.LatToY(lat)));
    });
    const QImage lines = WaveLines(waves, mask, local, frame.size());
    for (int y = 0; y < picture.height(); ++y) {
        auto* base = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* over = reinterpret_cast<const QRgb*>(lines.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(over[x]);
            if (base[x] == kLand || alpha == 0)
                continue;  // the land lies over the lines
            // The colours of `lines` are already multiplied by alpha, so only the lower pixel is
            // weighted. With alpha 128, 30 over 200 gives 30 + 200 * 127 / 255 = 129.
            auto blend = [&](int under, int above) { return above + under * (255 - alpha) / 255; };
            base[x] =
                qRgb(blend(qRed(base[x]), qRed(over[x])), blend(qGreen(base[x]), qGreen(over[x])),
                     blend(qBlue(base[x]), qBlue(over[x])));
        }
    }
    return picture;
}

void DrawArrows(QPainter& painter, const WaveField& waves, const QRect& frame)
{
    painter.setPen(QPen(kArrow, 1.4));
    painter.setBrush(kArrow);
    for (int r = kArrowEvery / 2; r < waves.height.rows; r += kArrowEvery) {
        for (int c = kArrowEvery / 2; c < waves.height.columns; c += kArrowEvery) {
            const size_t i = size_t(r) * size_t(waves.height.columns) + size_t(c);
            // Land nodes near the coast carry filled-in heights but no direction, so the sea flag
            // has to be tested as well.
            if (!waves.sea[i] || waves.height.values[i] < 0.3)
                continue;
            const QPointF at(frame.left() + c * kNodeSpacing, frame.top() + r * kNodeSpacing);
            if (!QRectF(frame).adjusted(10, 10, -10, -10).contains(at))
                continue;
            const double rad = waves.towardsDeg[i] * M_PI / 180.0;
            // Pixel y grows downwards, hence the minus: 0 degrees points up, 90 degrees gives (1,
            // 0), to the right.
            const QPointF along(std::sin(rad), -std::cos(rad));
            const QPointF side(-along.y(), along.x());
            const QPointF tip = at + along * 10.0;
            painter.drawLine(at - along * 10.0, tip);
            painter.drawPolygon(QPolygonF{tip + along * 2.0, tip - along * 5.0 + side * 3.5,
                                          tip - along * 5.0 - side * 3.5});
        }
    }
}

void DrawLegend(QPainter& painter, const QRect& frame)
{
    const int y = frame.bottom() + 14;
    painter.setFont(PictureFont(12, false));
    int x = frame.left();
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, y, 230, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Wellenhöhe / wave height (m)"));
    x += 230;
    for (size_t b = 0; b < kBands.size(); ++b) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor::fromRgb(kBands[b].colour));
        painter.drawRect(x, y, 60, 18);
        // The last band has no upper edge and reads "> 8"; the one before it reads "6-8".
        const QString range =
            b + 1 < kBands.size()
                ? QStringLiteral("%1-%2").arg(kBands[b].fromM).arg(kBands[b + 1].fromM)
                : QStringLiteral("> %1").arg(kBands[b].fromM);
        painter.drawText(QRect(x, y, 60, 18), Qt::AlignCenter, range);
        x += 60;
    }
    painter.drawText(QRect(x + 16, y, frame.right() - x - 16, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("→ Laufrichtung / direction of travel"));
    painter.drawText(QRect(frame.left(), y + 22, frame.width(), 18),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Signifikante Wellenhöhe aus Windsee und Dünung / significant "
                                    "wave height of wind sea and swell. Demo-Daten / demo data"));
}

}  // namespace

void DrawSeaStateChart(QPainter& painter, QSize size, const Situation& situation,
                       const SeaMask& mask, const QString& mapBase)
{
    const QRect band(0, 0, size.width(), 40);
    // The 64 pixels below the frame hold the legend's two rows, which end 54 pixels under its
    // lower edge. The size must exceed 50 by 112 pixels, or no frame remains.
    const QRect frame(10, 48, size.width() - 50, size.height() - 48 - 64);
    const MapProjection p = FillingProjection(frame, kCentreLat, kWest, kEast);
    const WaveField waves = ComputeWaves(situation, mask, p, frame);

    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.drawImage(frame.topLeft(), WavePicture(waves, mask, p, frame));
    painter.setFont(PictureFont(11, false));
    painter.setPen(QPen(QColor(110, 110, 130), 1, Qt::DotLine));
    DrawGrid(150, painter, p);  // lines every 5 degrees
    painter.setClipRect(frame);
    DrawCoastlines(mapBase, painter, p, QPen(QColor(70, 70, 70), 1));
    painter.setRenderHint(QPainter::Antialiasing);
    DrawArrows(painter, waves, frame);
    // The frame's outline, the legend and the title band lie on or outside the clipped area and
    // would be cut off.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1));
    // DrawArrows leaves its brush set; without this the rectangle would be filled and hide the
    // map.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    DrawLegend(painter, frame);
    DrawTitleBand(
        painter, band, QStringLiteral("Seegang / Sea state +%1 h").arg(kSeaStateForecastHours),
        QStringLiteral("gültig / valid ") + UtcTimeText(situation.TimeAt(kSeaStateForecastHours)));
    painter.restore();
}
