/*
 * Draws wind barbs, sea arrows, tendency curves, markers, leg labels and short texts through the
 * caller's painter. Barbs and arrows follow the same path: unusable values are turned away, sizes
 * are chosen and enlarged in the large mode, and Rotation turns points given along and across the
 * direction into surface points, mirrored by k. Tendency curves take their points from SymbolGrid
 * instead. DrawLegLabel saves and restores the painter, while the other drawing functions leave
 * their own pen behind, so a caller must set its pen again. Font measures and laid-out texts are
 * kept in function statics that all painters share.
 */
#include "symbols/symbols.h"

#include "data/drawing_font.h"
#include "data/text_helpers.h"
#include "data/units.h"
#include "symbols/symbol_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Beyond 20 units (102.5 kt) barbs have no drawing of their own; they show two pennants.
constexpr int kMaxBarbUnits = 20;

// Symbols beyond this many page units are drawn in the voyage sheet's large mode.
constexpr int kLargeModeLimit = 1000;
// In page units of 0.01 mm this is a line half a millimetre wide.
constexpr int kLargeModePenWidth = 50;

// Places points given in a symbol's own axes: a along the direction, b across it.
class Rotation {
public:
    Rotation(int x, int y, double directionDeg, int k) : x_(x), y_(y)
    {
        // Turns a compass direction, clockwise from north, into an angle anticlockwise from
        // pointing right: 360 gives 90, and 30 gives 420 and then 60.
        double angle = 450 - directionDeg;
        if (angle > 360)
            angle -= 360;
        // With k = -1 the turn runs the other way. For a north direction, a positive a leads to a
        // smaller y with k = 1 and to a larger y with k = -1. The side that b leads to changes as
        // well, so callers multiply their sideways offsets by k to stay on the same side.
        const double theta = -angle * 0.0174531 * k;
        cos_ = std::cos(theta);
        sin_ = std::sin(theta);
    }

    QPoint at(double a, double b) const
    {
        // The offset is rounded before the origin is added, so a symbol keeps the same shape
        // wherever it is placed.
        return QPoint(x_ + RoundHalfEven(cos_ * a + sin_ * b),
                      y_ - RoundHalfEven(-sin_ * a + cos_ * b));
    }

private:
    int x_;
    int y_;
    double cos_;
    double sin_;
};

// A symbol needs a direction above 0 and an amount above 0.5; missing values (-99) and
// garbage (NaN, infinite directions) draw nothing.
bool Drawable(double directionDeg, double amount)
{
    // Comparisons with NaN are false, so isfinite is needed just for a direction of plus infinity.
    return directionDeg > 0 && std::isfinite(directionDeg) && amount > 0.5;
}

bool InLargeMode(const SymbolStyle& style, int x, int y)
{
    // One coordinate above the limit is enough; exactly 1000 still counts as normal size.
    return style.largeModeFlag && (x > kLargeModeLimit || y > kLargeModeLimit);
}

// Upright symbols on the printed page (k > 0) are a fifth smaller than mirrored ones.
int ReducedForUpright(int factor, int k)
{
    // Integer arithmetic: 35 becomes 35 - 7 = 28, and 50 becomes 40.
    return k > 0 ? factor - factor * 20 / 100 : factor;
}

int BarbLargeFactor(int routePoints, int k)
{
    // Routes of 1, 2, 6 to 9 or more than 12 points keep 35. With k = 1 that is reduced to 28, so
    // a shaft of 25 becomes 700 page units, or 7 mm.
    int factor = 35;
    if (routePoints >= 3 && routePoints <= 5)
        factor = 50;
    else if (routePoints >= 10 && routePoints <= 12)
        factor = 25;
    return ReducedForUpright(factor, k);
}

int ArrowLargeFactor(int routePoints, int k)
{
    // Differs from the barbs for 6 to 9 points (40 instead of 35) and for 10 to 12 points (30
    // instead of 25).
    int factor = 35;
    if (routePoints >= 3 && routePoints <= 5)
        factor = 50;
    else if (routePoints >= 6 && routePoints <= 9)
        factor = 40;
    else if (routePoints >= 10 && routePoints <= 12)
        factor = 30;
    return ReducedForUpright(factor, k);
}

// Barb colours by the number of 5-kt units (at most 10).
ChartColour BarbColour(int units)
{
    // Indexed by units: up to 2 black, 3 and 4 green, 5 olive, 6 teal, 7 blue, 8 purple, 9 and 10
    // red. The clamp keeps the index within these eleven entries.
    static constexpr ChartColour kByUnits[] = {
        kColourBlack, kColourBlack, kColourBlack,  kColourGreen, kColourGreen, kColourOlive,
        kColourTeal,  kColourBlue,  kColourPurple, kColourRed,   kColourRed};
    return kByUnits[std::clamp(units, 0, 10)];
}

struct BarbSizes {
    double shaft;
    double feather;  // across the shaft, signed by k
    // Also the slant of a full feather and the width of a pennant along the shaft.
    double spacing;
};

// Draws the shaft and then works from its outer end inwards, largest marks first, with n counting
// the 5-kt units still to show. For 13 units (65 kt) that is a pennant, leaving 3, a full feather,
// leaving 1, and a half feather.
void DrawBarbAt(QPainter& painter, const Rotation& place, const BarbSizes& size, int k,
                double start, double b, int units)
{
    double s = start;
    painter.drawLine(place.at(s, b), place.at(s + size.shaft, b));
    s += size.shaft;
    const bool singleUnit = units == 1;
    int n = units;
    while (n > 0) {
        if (n == 1) {
            // A lone half feather is set in from the shaft end so it is not read as a full one.
            if (singleUnit)
                s -= size.spacing;
            painter.drawLine(place.at(s, b), place.at(s + size.spacing / 2, b - size.feather / 2));
            n = 0;
        } else if (n <= 9) {
            painter.drawLine(place.at(s, b), place.at(s + size.spacing, b - size.feather));
            n -= 2;
            s -= size.spacing;
        } else {
            // The line passes through the tip twice, so a second pair of edges, set in by one
            // unit, thickens the pennant. As a polyline it takes no fill from the painter's brush.
            QPolygon pennant;
            pennant << place.at(s, b) << place.at(s, b - size.feather) << place.at(s - 1, b - k)
                    << place.at(s + 1 - size.spacing, b - k) << place.at(s, b - size.feather)
                    << place.at(s - size.spacing, b);
            painter.drawPolyline(pennant);
            s -= size.spacing;
            n -= 10;
            // A second pennant follows after a gap of one unit, while feathers keep a whole
            // spacing away from the pennant.
            s -= n >= 10 ? 1 : size.spacing;
        }
    }
}

}  // namespace

FontMeasures MeasureFont(const QPainter& painter)
{
    struct Cached {
        QFont font;
        int dpi = -1;
        FontMeasures measures;
    };
    static Cached cached;
    const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 0;
    // The starting dpi of -1 matches no device, so the first call measures. A painter without a
    // device counts as 0.
    if (cached.dpi != dpi || !(cached.font == painter.font())) {
        const QFontMetrics metrics(painter.font(), painter.device());
        cached = {painter.font(), dpi, {metrics.ascent(), metrics.height()}};
    }
    return cached.measures;
}

void DrawTextTopLeft(QPainter& painter, QPoint topLeft, const QString& text, const QColor& colour)
{
    painter.setPen(colour);
    // A chart repeats the same short values hundreds of times: their laid-out form is kept
    // (for the last font and resolution only) so that drawing one does not lay it out again.
    static QFont cachedFont;
    static int cachedDpi = -1;
    static QHash<QString, QStaticText> laidOut;
    const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 0;
    if (!(cachedFont == painter.font()) || cachedDpi != dpi) {
        cachedFont = painter.font();
        cachedDpi = dpi;
        laidOut.clear();
    }
    // Keeps the store bounded by dropping everything at once. This must happen before the lookup
    // below, whose iterator would otherwise be left dangling.
    if (laidOut.size() > 4096)
        laidOut.clear();
    auto found = laidOut.find(text);
    if (found == laidOut.end()) {
        QStaticText staticText(text);
        // Without this Qt guesses the format, and a text that looks like markup would be drawn as
        // rich text.
        staticText.setTextFormat(Qt::PlainText);
        staticText.setPerformanceHint(QStaticText::AggressiveCaching);
        found = laidOut.insert(text, staticText);
    }
    // Static text is placed by its top-left corner, not by its baseline. The pen's colour applies
    // at drawing time, so it is not part of the stored key.
    painter.drawStaticText(topLeft, *found);
}

void DrawWindBarb(int x, int y, QPainter& painter, const SymbolStyle& style, int k, bool atPoint,
                  bool coloured, double speedKt, double directionDeg)
{
    if (!Drawable(directionDeg, speedKt))
        return;
    // 17 kt gives 3.4 and so 3 units, a full and a half feather. Speeds such as 2 kt round to 0
    // and are raised to 1 below, so that they still show a half feather.
    int units = std::min(RoundHalfEven(speedKt / 5), kMaxBarbUnits);
    if (units == 0)
        units = 1;
    const int colourUnits = std::min(units, 10);

    const int doubling = style.fieldDisplayDoubling ? 2 : 1;
    // The feather carries the sign of k to undo the side change in Rotation: the feathers of a
    // north wind point right with either k.
    BarbSizes size{25.0 * doubling, 8.0 * k * doubling, 4.0 * doubling};
    int penWidth = doubling;
    if (InLargeMode(style, x, y)) {
        const int factor = BarbLargeFactor(style.routePointCount, k);
        // Enlarges sizes that may already be doubled, whereas the pen width is replaced, not
        // multiplied.
        size = {size.shaft * factor, size.feather * factor, size.spacing * factor};
        penWidth = kLargeModePenWidth;
    }

    double start = 0;
    double offset = 0;
    // Beside the point, the shaft runs from -12.5 to 12.5 along the direction and is moved
    // sideways, by 9 at a scale of 0.88.
    if (!atPoint) {
        start = -size.shaft / 2;
        offset = RoundHalfEven(10 * style.SymbolScale * doubling);
    }
    const double b = -offset * k;

    const QColor colour =
        coloured ? style.colour(BarbColour(colourUnits)) : style.colour(kColourBlack);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(SymbolPen(colour, penWidth));
    // Drawn twice, one pixel apart, for a bolder line.
    for (int x0 : {x, x + 1})
        DrawBarbAt(painter, Rotation(x0, y, directionDeg, k), size, k, start, b, units);
    painter.setPen(SymbolPen(style.colour(kColourBlack), penWidth));
}

void DrawSeaArrow(int x, int y, QPainter& painter, const SymbolStyle& style, int kind, bool atPoint,
                  int periodOrMissing, double heightOrSpeed, double directionDeg)
{
    if (!Drawable(directionDeg, heightOrSpeed))
        return;
    // A current's kind of 2 is no orientation, so currents are drawn with k = 1.
    const int k = kind == kCurrentArrow ? 1 : kind;
    int shaft = 25;
    int headLength = 6;
    int headHalfWidth = 3;
    int penWidth = 1;
    const bool large = InLargeMode(style, x, y);
    if (large) {
        const int factor = ArrowLargeFactor(style.routePointCount, k);
        shaft *= factor;
        headLength *= factor;
        headHalfWidth *= factor;
        penWidth = kLargeModePenWidth;
    }
    double u = 0;
    double b = 0;
    if (!atPoint) {
        // Integer division: a shaft of 25 runs from 12 to -13.
        u = shaft / 2;
        b = -RoundHalfEven(10 * style.SymbolScale) * k;
    }

    const QString valueText = kind == kCurrentArrow ? FormatFixed(heightOrSpeed / 10, 3, 1)
                                                    : WaveHeightText(heightOrSpeed);
    const QFontMetrics metrics(painter.font(), painter.device());
    const QPen pen = SymbolPen(style.colour(kColourBlack), penWidth);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int x0 : {x, x + 1}) {
        const Rotation place(x0, y, directionDeg, k);
        // The tip lies on the side away from the direction, so a sea from the north gets an arrow
        // pointing south.
        const QPoint tip = place.at(u - shaft, b);
        // The texts of the first pass change the pen, so it is set again for the second.
        painter.setPen(pen);
        painter.drawLine(place.at(u, b), tip);
        painter.drawLine(place.at(u - shaft + headLength, b + headHalfWidth), tip);
        painter.drawLine(place.at(u - shaft + headLength, b - headHalfWidth), tip);
        if (large)
            continue;
        DrawTextTopLeft(painter, place.at(metrics.horizontalAdvance(valueText) / 3.0, 0), valueText,
                        style.colour(kColourRed));
        // Missing periods are negative and write nothing.
        if (periodOrMissing > 0) {
            const QPoint anchor = place.at(u - shaft, b + metrics.height() / 2.0);
            DrawTextTopLeft(painter, anchor + QPoint(4, 4), QString::number(periodOrMissing),
                            style.colour(kColourBlue));
        }
    }
    painter.setPen(pen);
}

void DrawTendency(int a, int x, int y, QPainter& painter, const SymbolStyle& style)
{
    // At a scale of 0.88 the 20 units run from x - 9 to x + 9.
    const SymbolGrid grid(x, y, style.SymbolScale);
    const QPolygon rising = grid.path({{5, 20}, {15, 5}});
    const QPolygon falling = grid.path({{5, 5}, {15, 20}});
    // Takes the polygon by value, so the shared rising and falling lines stay unchanged.
    const auto then = [](QPolygon line, QPoint next) { return line << next; };
    QPolygon line;
    QPolygon extra;
    ChartColour colour = kColourBlue;
    switch (a) {
        case 0:
            line = then(rising, grid.at(20, 10));
            break;
        case 1:
            line = then(rising, grid.at(20, 5));
            break;
        case 2:
            line = rising;
            break;
        case 3:
            line = rising;
            extra = grid.path({{0, 15}, {5, 20}});
            break;
        case 4:
            line = grid.path({{2, 10}, {18, 10}});
            colour = kColourBlack;
            break;
        case 5:
            line = then(falling, grid.at(20, 15));
            colour = kColourRed;
            break;
        case 6:
            line = then(falling, grid.at(20, 20));
            colour = kColourRed;
            break;
        case 7:
            line = falling;
            colour = kColourRed;
            break;
        case 8:
            line = falling;
            extra = grid.path({{0, 10}, {5, 5}});
            colour = kColourRed;
            break;
        // Unknown codes leave before the painter is touched.
        default:
            return;
    }
    painter.setPen(SymbolPen(style.colour(colour), 1));
    painter.drawPolyline(line);
    if (!extra.isEmpty())
        painter.drawPolyline(extra);
    painter.setPen(SymbolPen(style.colour(kColourBlack), 1));
}

void DrawMarker(int x, int y, MarkerKind kind, const QColor& colour, QPainter& painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(SymbolPen(colour, 1));
    painter.setBrush(colour);
    switch (kind) {
        case MarkerKind::Triangle:
            // A polyline is not filled, so the triangle stays hollow while the square and the dot
            // are filled by the brush.
            painter.drawPolyline(QPolygon({QPoint(x - 4, y + 2), QPoint(x + 4, y + 2),
                                           QPoint(x, y - 4), QPoint(x - 4, y + 2)}));
            break;
        case MarkerKind::Square:
            painter.drawPolygon(QPolygon({QPoint(x - 2, y + 2), QPoint(x + 2, y + 2),
                                          QPoint(x + 2, y - 2), QPoint(x - 2, y - 2)}));
            break;
        case MarkerKind::Dot:
            painter.drawEllipse(QRect(x - 2, y - 2, 3, 3));
            break;
    }
    painter.setPen(SymbolPen(Qt::black, 1));
    // The caller's brush is not brought back; shapes drawn next are unfilled until a brush is set.
    painter.setBrush(QBrush(Qt::white, Qt::NoBrush));
}

namespace {

// Direction of a leg in degrees anticlockwise from pointing right, 0 to below 360; legs along
// an axis get the exact axis angle.
double LegAngle(QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = from.y() - to.y();  // upwards on the screen is positive
    // Two equal points also end here and count as pointing right.
    if (dy == 0)
        return dx >= 0 ? 0 : 180;
    if (dx == 0)
        return dy > 0 ? 90 : 270;
    double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

}  // namespace

void DrawLegLabel(QPoint from, QPoint to, double pixelsPerInch, const QColor& colour,
                  const QString& text, QPainter& painter, TextAnchor& anchor)
{
    const double angle = LegAngle(from, to);
    // Straight up (90) is labelled from its start. Straight down (270) is labelled from its far
    // end, turned by 450, which equals 90, so both read upwards.
    const bool leftwards = angle > 90 && angle <= 270;
    // Leftward legs are labelled from their far end, turned half round to stay readable.
    const double rotation = leftwards ? angle + 180 : angle;

    QFont font = DrawingFontInPixels(12);
    font.setBold(true);
    const QFontMetrics metrics(font, painter.device());
    const double inches =
        std::hypot(to.x() - from.x(), to.y() - from.y()) / painter.device()->logicalDpiX();
    // Half the free length, counted in blanks: a leg of 300 with a text of 100 and blanks of 4
    // gets 25. A text longer than its leg gets none and starts at the labelled end.
    const int blanks =
        std::max(0, TruncateToInt((inches * pixelsPerInch - metrics.horizontalAdvance(text)) / 2 /
                                  metrics.horizontalAdvance(QLatin1Char(' '))));
    const QString label = QString(blanks, QLatin1Char(' ')) + text;

    QPoint position(from.x(), from.y() + 2);
    if (leftwards) {
        anchor = TextAnchor::Baseline;
        position = angle <= 180 ? QPoint(to.x() + 3, to.y() - 3) : QPoint(to.x() - 3, to.y() - 3);
    }

    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Moving before turning makes the label's starting point the centre of the turn.
    painter.translate(position);
    // Qt turns clockwise on a surface whose y axis grows downwards.
    painter.rotate(-RoundHalfEven(rotation * 10) / 10.0);
    // Text is drawn from its baseline, so a top-left anchor needs the ascent added.
    painter.drawText(0, anchor == TextAnchor::TopLeft ? metrics.ascent() : 0, label);
    painter.restore();
}
