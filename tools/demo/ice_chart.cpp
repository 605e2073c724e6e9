#include "ice_chart.h"

#include "chart/coastlines.h"
#include "chart/grid.h"
#include "data/sea_mask.h"
#include "picture_map.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The Baltic from the Danish straits to the head of the Bothnian Bay.
constexpr double kWest = 9.0;
constexpr double kEast = 31.0;
constexpr double kCentreLat = 60.4;

constexpr double kCellDeg = 0.1;        // the grid the ice is computed on: the sea mask's
constexpr double kCoastReachKm = 40.0;  // looked for in eight directions
constexpr double kFastIceCoastKm = 12.0;
constexpr double kFastIceConcentration = 0.95;

// How far the winter has gone (0 no ice anywhere, about 0.85 at the greatest extent in a
// normal winter), at the middle of each month from January.
constexpr std::array<double, 12> kWinterByMonth = {0.75, 0.85, 0.85, 0.65, 0.35, 0.0,
                                                   0.0,  0.0,  0.0,  0.0,  0.3,  0.53};

double WinterProgress(const QDate& date)
{
    const double month = date.month() - 1 + (date.day() - 15.0) / date.daysInMonth();
    const int a = (int(std::floor(month)) + 12) % 12;
    const int b = (a + 1) % 12;
    const double f = month - std::floor(month);
    return kWinterByMonth[size_t(a)] + (kWinterByMonth[size_t(b)] - kWinterByMonth[size_t(a)]) * f;
}

// How early a part of the Baltic freezes: 0 for the open Baltic, about 1 for the head of the
// Bothnian Bay and the eastern end of the Gulf of Finland.
double Coldness(double lat, double lon)
{
    if (lat >= 63.4 && lon >= 19.5)
        return 0.45 + 0.3 * (lat - 63.4);  // Bothnian Bay
    if (lat >= 60.4 && lon >= 16.5 && lon <= 23.5)
        return 0.1 + 0.1 * (lat - 60.4);  // Bothnian Sea
    if (lat >= 59.2 && lat <= 61.0 && lon >= 22.8)
        return 0.2 + 0.11 * (lon - 22.8);  // Gulf of Finland
    if (lat >= 56.9 && lat <= 59.0 && lon >= 21.8 && lon <= 24.6)
        return 0.35;  // Gulf of Riga
    return 0.0;
}

double CoastKm(const SeaMask& mask, double lat, double lon)
{
    double nearest = kCoastReachKm;
    for (double bearing = 0.0; bearing < 360.0; bearing += 45.0)
        nearest = std::min(nearest, mask.OpenWaterKm(lat, lon, bearing, kCoastReachKm));
    return nearest;
}

struct Ice {
    double concentration = 0.0;
    bool fast = false;
};

Ice IceAt(const Situation& situation, const SeaMask& mask, double lat, double lon)
{
    if (!mask.IsSea(lat, lon))
        return {};
    const double coastKm = CoastKm(mask, lat, lon);
    // Shallow water near the coasts freezes first; the patchiness makes the ice edge ragged.
    const double coldness = Coldness(lat, lon) + 0.35 * std::exp(-coastKm / 15.0) +
                            0.25 * (situation.Patchiness(lat, lon, 0.0) - 0.5);
    const double threshold = 1.7 - 1.8 * WinterProgress(situation.BaseTime().date());
    Ice ice;
    ice.concentration = std::clamp((coldness - threshold) * 3.5, 0.0, 1.0);
    ice.fast = ice.concentration >= kFastIceConcentration && coastKm < kFastIceCoastKm;
    return ice;
}

// The classes of the chart, by the colour code of ice charts.
struct IceClass {
    const char* text;
    QRgb colour;
};
constexpr IceClass kIceFree{"eisfrei / ice free", 0xFFB4D7FA};
constexpr IceClass kVeryOpen{"sehr lockeres Treibeis 1-3/10 / very open drift ice", 0xFF8CFFA0};
constexpr IceClass kOpen{"lockeres Treibeis 4-6/10 / open drift ice", 0xFFFFFF00};
constexpr IceClass kClose{"dichtes Treibeis 7-8/10 / close drift ice", 0xFFFF7D07};
constexpr IceClass kVeryClose{"sehr dichtes Treibeis 9-10/10 / very close drift ice", 0xFFFF0000};
constexpr IceClass kFast{"Festeis / fast ice", 0xFF969696};
constexpr QRgb kLand = 0xFFECE6D7;

QRgb ColourOf(double concentration, bool fast)
{
    if (fast)
        return kFast.colour;
    const int tenths = int(std::lround(concentration * 10.0));
    if (tenths < 1)
        return kIceFree.colour;
    if (tenths <= 3)
        return kVeryOpen.colour;
    if (tenths <= 6)
        return kOpen.colour;
    if (tenths <= 8)
        return kClose.colour;
    return kVeryClose.colour;
}

// The ice of the cells of the mask over the chart, read between the cells' centres.
class IceGrid {
public:
    IceGrid(const Situation& situation, const SeaMask& mask, double south, double north)
        : south_(std::floor(south / kCellDeg) * kCellDeg),
          columns_(int(std::ceil((kEast - kWest) / kCellDeg)) + 1),
          rows_(int(std::ceil((north - south_) / kCellDeg)) + 1)
    {
        cells_.reserve(size_t(columns_) * size_t(rows_));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c)
                cells_.push_back(IceAt(situation, mask, south_ + (r + 0.5) * kCellDeg,
                                       kWest + (c + 0.5) * kCellDeg));
    }

    Ice At(double lat, double lon) const
    {
        const double fy = std::clamp((lat - south_) / kCellDeg - 0.5, 0.0, rows_ - 1.001);
        const double fx = std::clamp((lon - kWest) / kCellDeg - 0.5, 0.0, columns_ - 1.001);
        const int r = int(fy), c = int(fx);
        const double ty = fy - r, tx = fx - c;
        auto between = [&](auto value) {
            auto at = [&](int rr, int cc) {
                return value(cells_[size_t(rr) * size_t(columns_) + size_t(cc)]);
            };
            const double south = at(r, c) * (1 - tx) + at(r, c + 1) * tx;
            const double north = at(r + 1, c) * (1 - tx) + at(r + 1, c + 1) * tx;
            return south * (1 - ty) + north * ty;
        };
        // Fast ice has an edge, not a gradient: it lies where most of the cells around are fast.
        return {between([](const Ice& i) { return i.concentration; }),
                between([](const Ice& i) { return i.fast ? 1.0 : 0.0; }) >= 0.5};
    }

private:
    double south_;
    int columns_;
    int rows_;
    std::vector<Ice> cells_;
};

void DrawLegend(QPainter& painter, QPoint topLeft)
{
    painter.setFont(PictureFont(12));
    const IceClass classes[] = {kIceFree, kVeryOpen, kOpen, kClose, kVeryClose, kFast};
    const int rowHeight = 20;
    const QRect box(topLeft, QSize(360, 12 + rowHeight * int(std::size(classes)) + 6));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    int y = box.top() + 10;
    for (const IceClass& c : classes) {
        painter.setBrush(QColor::fromRgb(c.colour));
        painter.drawRect(box.left() + 10, y, 26, 14);
        painter.drawText(QRect(box.left() + 44, y - 2, box.width() - 50, 18),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(c.text));
        y += rowHeight;
    }
}

}  // namespace

double IceConcentration(const Situation& situation, const SeaMask& mask, double lat, double lon)
{
    return IceAt(situation, mask, lat, lon).concentration;
}

QImage IceChart(const Situation& situation, const SeaMask& mask, QSize size, const QString& mapBase)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect band(0, 0, size.width(), 40);
    const QRect frame(10, 48, size.width() - 50, size.height() - 48 - 30);
    const MapProjection p = FillingProjection(frame, kCentreLat, kWest, kEast);
    const IceGrid ice(situation, mask, p.LatMin, p.LatMax);
    PaintPixels(image, frame, p, mask, [&](double lat, double lon, double landShare) {
        if (landShare > 0.5)
            return kLand;
        const Ice here = ice.At(lat, lon);
        return ColourOf(here.concentration, here.fast);
    });

    QPainter painter(&image);
    painter.setFont(PictureFont(11));
    painter.setPen(QPen(QColor(90, 90, 110), 1, Qt::DotLine));
    DrawGrid(120, painter, p);  // lines every 2 degrees
    painter.setClipRect(frame);
    DrawCoastlines(mapBase, painter, p, QPen(QColor(60, 60, 60), 1));
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    DrawLegend(painter, frame.topLeft() + QPoint(12, 12));
    DrawTitleBand(painter, band, QStringLiteral("Eiskarte Ostsee / Baltic Sea ice chart"),
                  situation.BaseTime().toUTC().toString(QStringLiteral("dd.MM.yyyy")));
    return image;
}
