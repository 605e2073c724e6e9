#include "satellite.h"

#include "chart/coastlines.h"
#include "data/sea_mask.h"
#include "picture_map.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// From 20 degrees west to 30 east, centred on the North Sea.
constexpr double kWest = -20.0;
constexpr double kEast = 30.0;
constexpr double kCentreLat = 56.0;

// Pixels of the half-size picture the clouds are drawn on between the points the weather is
// computed at.
constexpr int kNodeSpacing = 5;
// How far the cloud texture drifts east in an hour, as the weather moves (pixels per hour of
// a picture 800 pixels wide).
constexpr double kDriftPerHour = 4.5;

// Grey values of the infrared picture: the colder, the brighter.
constexpr float kLowTop = 150.0f;
constexpr float kMediumTop = 205.0f;
constexpr float kHighTop = 232.0f;
constexpr float kRainTop = 250.0f;  // the towering cloud of fronts and showers

// How much of the sky each cloud layer covers (0 to 1), and how hard it rains.
struct Cover {
    float low = 0, medium = 0, high = 0, rain = 0;
};

Cover CoverOf(const Sky& sky)
{
    Cover c;
    c.low = sky.cloudTotal == 9 ? 1.0f : float(sky.cloudLow) / 8.0f;
    c.medium = float(sky.cloudMedium) / 8.0f;
    c.high = float(sky.cloudHigh) / 8.0f;
    c.rain = float(std::min(sky.precipMmPerHour / 2.5, 1.0));
    return c;
}

uint32_t Hash(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Smooth gradient noise between about 0 and 1 on cells of `cell` pixels; unlike value noise it
// shows no squares of the cells.
float Noise(float x, float y, float cell, uint32_t seed)
{
    const float fx = x / cell, fy = y / cell;
    const float x0 = std::floor(fx), y0 = std::floor(fy);
    const int32_t ix = int32_t(x0), iy = int32_t(y0);
    auto fade = [](float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };
    // The slope of the corner's gradient, one of 64 directions, towards the point.
    static const std::array<QPointF, 64> kGradients = [] {
        std::array<QPointF, 64> g;
        for (size_t i = 0; i < g.size(); ++i)
            g[i] = QPointF(std::cos(i * 2 * M_PI / 64), std::sin(i * 2 * M_PI / 64));
        return g;
    }();
    auto slope = [&](int32_t cx, int32_t cy, float dx, float dy) {
        const QPointF& g = kGradients[Hash(cx, cy, seed) >> 26];
        return float(g.x()) * dx + float(g.y()) * dy;
    };
    const float dx = fx - x0, dy = fy - y0;
    const float a = slope(ix, iy, dx, dy), b = slope(ix + 1, iy, dx - 1, dy);
    const float c = slope(ix, iy + 1, dx, dy - 1), d = slope(ix + 1, iy + 1, dx - 1, dy - 1);
    const float tx = fade(dx), ty = fade(dy);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return 0.5f + (top + (bottom - top) * ty) * 0.9f;
}

// Noise of three octaves from cells of `cell` pixels down: the shapes of cloud fields with
// ragged edges. Between 0 and 1, mostly near the middle.
float Fractal(float x, float y, float cell, uint32_t seed)
{
    return 0.55f * Noise(x, y, cell, seed) + 0.3f * Noise(x, y, cell / 2.3f, seed + 1) +
           0.15f * Noise(x, y, cell / 5.1f, seed + 2);
}

// How opaque a layer of that cover is where its texture has the value t: whole where it
// covers the sky, broken into patches where it covers part of it, absent where it is clear.
float Opacity(float cover, float t)
{
    if (cover <= 0.0f)
        return 0.0f;
    const float edge = 0.18f + 0.67f * cover;
    const float o = std::clamp((edge - t) / 0.22f + 0.5f, 0.0f, 1.0f);
    return o * std::min(1.0f, cover * 4.0f);
}

// The cover of the weather at nodes every kNodeSpacing pixels, softened over some nodes (the
// air masses of the model change abruptly, real cloud edges do not), read between the nodes.
class CloudField {
public:
    CloudField(const Situation& situation, const SeaMask& mask, double hours,
               const MapProjection& p, QSize size)
        : columns_(size.width() / kNodeSpacing + 2), rows_(size.height() / kNodeSpacing + 2)
    {
        nodes_.reserve(size_t(columns_) * size_t(rows_));
        for (int r = 0; r < rows_; ++r) {
            const double lat = p.YToLat(r * kNodeSpacing);
            for (int c = 0; c < columns_; ++c) {
                const double lon = p.XToLon(c * kNodeSpacing);
                const Surface surface = mask.IsSea(lat, lon) ? Surface::Sea : Surface::Land;
                nodes_.push_back(CoverOf(situation.SkyAt(lat, lon, hours, surface)));
            }
        }
        Soften();
        Soften();
    }

    // The cover at a pixel.
    Cover At(float x, float y) const
    {
        const float fx = std::clamp(x / kNodeSpacing, 0.0f, columns_ - 1.001f);
        const float fy = std::clamp(y / kNodeSpacing, 0.0f, rows_ - 1.001f);
        const int c = int(fx), r = int(fy);
        const float tx = fx - c, ty = fy - r;
        const Cover& a = Node(c, r);
        const Cover& b = Node(c + 1, r);
        const Cover& d = Node(c, r + 1);
        const Cover& e = Node(c + 1, r + 1);
        auto mix = [&](float Cover::*f) {
            const float top = a.*f + (b.*f - a.*f) * tx;
            const float bottom = d.*f + (e.*f - d.*f) * tx;
            return top + (bottom - top) * ty;
        };
        return {mix(&Cover::low), mix(&Cover::medium), mix(&Cover::high), mix(&Cover::rain)};
    }

private:
    const Cover& Node(int c, int r) const
    {
        return nodes_[size_t(r) * size_t(columns_) + size_t(c)];
    }

    // Each node the mean of the nodes next to it.
    void Soften()
    {
        std::vector<Cover> soft(nodes_.size());
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                Cover sum;
                int n = 0;
                for (int rr = std::max(0, r - 1); rr <= std::min(rows_ - 1, r + 1); ++rr)
                    for (int cc = std::max(0, c - 1); cc <= std::min(columns_ - 1, c + 1); ++cc) {
                        const Cover& v = Node(cc, rr);
                        sum.low += v.low;
                        sum.medium += v.medium;
                        sum.high += v.high;
                        sum.rain += v.rain;
                        ++n;
                    }
                soft[size_t(r) * size_t(columns_) + size_t(c)] = {sum.low / n, sum.medium / n,
                                                                  sum.high / n, sum.rain / n};
            }
        }
        nodes_ = std::move(soft);
    }

    int columns_;
    int rows_;
    std::vector<Cover> nodes_;
};

// The ground below the clouds: the sea dark and the colder land grey, both a little brighter
// (colder) to the north.
float GroundGrey(double lat, double landShare)
{
    const double sea = 30.0 + 0.6 * (lat - 44.0);
    const double land = 62.0 + 1.6 * (lat - 44.0);
    const double land01 = std::clamp((landShare - 0.3) / 0.4, 0.0, 1.0);
    return float(sea + (land - sea) * land01);
}

// The grey of a pixel at (x, y) of the picture: the ground, then the layers of cloud from the
// lowest up. `drift` moves the cloud textures with the weather; their cells are given for a
// picture 800 pixels wide and scaled by `scale`.
float CloudGrey(const CloudField& clouds, float ground, float x, float y, float drift, float scale)
{
    const float tx = x - drift, ty = y;
    // Cloud edges are frayed by moving the point the cover is read at.
    const float wx = (Noise(tx, ty, 70 * scale, 5) - 0.5f) * 64 * scale;
    const float wy = (Noise(tx, ty, 70 * scale, 6) - 0.5f) * 64 * scale;
    const Cover cover = clouds.At(x + wx, y + wy);
    float grey = ground;
    auto overlay = [&](float opacity, float top) { grey += (top - grey) * opacity; };
    // Heaped low cloud in small cells, medium cloud in sheets, thin cirrus drawn out along the
    // westerlies; where it rains the tops are highest and brightest.
    overlay(Opacity(cover.low, Fractal(tx, ty, 26 * scale, 11)),
            kLowTop - 20 * Noise(tx, ty, 9 * scale, 17));
    overlay(Opacity(cover.medium, Fractal(tx, ty, 48 * scale, 31)),
            kMediumTop - 25 * Noise(tx, ty, 14 * scale, 37));
    overlay(0.8f * Opacity(cover.high, Fractal(tx * 0.45f, ty, 40 * scale, 41)), kHighTop);
    overlay(Opacity(cover.rain, Fractal(tx, ty, 18 * scale, 53)), kRainTop);
    return grey;
}

}  // namespace

MapProjection SatelliteProjection(QSize size)
{
    return FillingProjection(QRect(QPoint(0, 0), size), kCentreLat, kWest, kEast);
}

QImage SatellitePicture(const Situation& situation, const SeaMask& mask, double hours, QSize size,
                        const QString& mapBase)
{
    // The clouds are drawn at half the size and enlarged: their texture needs no more, and it
    // takes a quarter of the time.
    const QSize half = size / 2;
    QImage image(half, QImage::Format_RGB32);
    const MapProjection p = SatelliteProjection(half);
    const CloudField clouds(situation, mask, hours, p, half);
    const float scale = float(half.width()) / 800.0f;
    const float drift = float(kDriftPerHour * hours) * scale;
    PaintPixels(image, image.rect(), p, mask, [&](double lat, double lon, double landShare) {
        const float x = float(p.LonToX(lon)), y = float(p.LatToY(lat));
        const float grey = CloudGrey(clouds, GroundGrey(lat, landShare), x, y, drift, scale);
        const int v = std::clamp(int(std::lround(grey)), 0, 255);
        return qRgb(v, v, v);
    });
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Fine grain, so that no area is perfectly flat.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int v = std::clamp(qRed(line[x]) + int(Hash(x, y, 71) % 7) - 3, 0, 255);
            line[x] = qRgb(v, v, v);
        }
    }

    QPainter painter(&image);
    DrawCoastlines(mapBase, painter, SatelliteProjection(size), QPen(QColor(205, 180, 70), 1));
    const double textScale = size.width() / 800.0;
    painter.setFont(PictureFont(std::max(10, int(13 * textScale)), true));
    const QString caption = QStringLiteral("IR  ") + UtcTimeText(situation.TimeAt(hours));
    const QRect box(0, size.height() - int(22 * textScale), int(200 * textScale),
                    int(22 * textScale));
    painter.fillRect(box, Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, caption);
    return image;
}
