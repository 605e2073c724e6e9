// The cloud cover circle and the present weather symbols.
#include "symbols/symbols.h"

#include "symbols/symbol_drawing.h"

#include <cmath>
#include <numbers>

namespace {

// Angle of a point of the cover circle in Qt's sixteenths of a degree, anticlockwise from
// three o'clock.
int CircleAngle16(double u, double v)
{
    // The circle's centre is (10, 10) and v grows downwards, hence the minus sign: (20, 10) gives
    // 0, (10, 0) gives 1440 and (10, 20) gives -1440.
    const double degrees = std::atan2(-(v - 10), u - 10) * 180 / std::numbers::pi;
    return RoundHalfEven(degrees * 16);
}

// A pie of the cover circle running anticlockwise from one point on the circle to another.
void DrawCoverPie(QPainter& painter, const SymbolGrid& grid, double u1, double v1, double u2,
                  double v2)
{
    const int start = CircleAngle16(u1, v1);
    // Qt runs a negative span clockwise, so a span of zero or less gets a full turn added. From
    // (10, 0) to (20, 10), -1440 becomes 4320, three quarters of the circle.
    int span = CircleAngle16(u2, v2) - start;
    if (span <= 0)
        span += 360 * 16;
    painter.drawPie(grid.outline(0, 0, 20, 20), start, span);
}

}  // namespace

// Lays down a white circle and covers parts of it in black, so the order of drawing matters. The
// outline uses whatever pen the caller has set. Values without a case, 0 among them, leave the
// white circle alone.
void DrawCloudCover(int n, int x, int y, QPainter& painter, const SymbolStyle& style)
{
    const SymbolGrid grid(x, y, style.SymbolScale);
    const QBrush callerBrush = painter.brush();
    const QColor black = style.colour(kColourBlack);
    const QRect circle = grid.outline(0, 0, 20, 20);
    painter.setBrush(style.colour(kColourWhite));
    painter.drawEllipse(circle);
    painter.setBrush(black);
    switch (n) {
        case 1:
            painter.fillRect(grid.area(8, 0, 12, 20), black);
            break;
        case 2:
            DrawCoverPie(painter, grid, 20, 10, 10, 0);
            break;
        case 3:
            // The quarter for 2 octas plus a narrow upright bar, whose lower half shows against
            // the white.
            DrawCoverPie(painter, grid, 20, 10, 10, 0);
            painter.fillRect(grid.area(9, 0, 11, 20), black);
            break;
        case 4:
            DrawCoverPie(painter, grid, 10, 20, 10, 0);
            break;
        case 5:
            DrawCoverPie(painter, grid, 10, 20, 10, 0);
            // The bar ends at the centre, as the right half is already black.
            painter.fillRect(grid.area(0, 9, 10, 11), black);
            break;
        case 6:
            DrawCoverPie(painter, grid, 0, 10, 10, 0);
            break;
        case 7:
            // The whole circle is filled first, because the white gap has to lie on top of the
            // black.
            painter.drawEllipse(circle);
            painter.fillRect(grid.area(7, 0, 12, 20), style.colour(kColourWhite));
            break;
        case 8:
            painter.drawEllipse(circle);
            break;
        case 9:
            SetPenWidth(painter, 2);
            painter.drawLine(grid.at(4, 3), grid.at(16, 15));
            painter.drawLine(grid.at(3, 16), grid.at(16, 3));
            SetPenWidth(painter, 1);
            // The pen goes back to width 1, whatever width the caller had.
            break;
        case 10:
            painter.fillRect(grid.area(8, 0, 11, 20), black);
            painter.fillRect(grid.area(0, 8, 20, 11), black);
            break;
        default:
            break;
    }
    painter.setBrush(callerBrush);
}

namespace {

// Each part has a bit of its own, so one code can combine several, such as a bracket with a snow
// star.
enum WeatherPart : unsigned {
    kFogBox = 1u << 0,
    kFog = 1u << 1,
    kRainDot = 1u << 2,
    kDrizzle = 1u << 3,
    kSnow = 1u << 4,
    kShowerTriangle = 1u << 5,
    kHailMark = 1u << 6,
    kThunderstorm = 1u << 7,
    kRecentBracket = 1u << 8,
};

// The ranges do not overlap, so the order of the tests does not affect the result. Codes without a
// symbol, such as 0 to 4, 24, 30 to 39 and values outside 0 to 99, end at 0.
unsigned WeatherPartsOf(int ww)
{
    if (ww == 5 || (ww >= 10 && ww <= 12))
        return kFogBox;
    if (ww == 17)
        return kThunderstorm;
    if (ww == 20)
        return kRecentBracket | kDrizzle;
    if (ww == 21 || ww == 23)
        return kRecentBracket | kRainDot;
    if (ww == 22)
        return kRecentBracket | kSnow;
    if (ww >= 25 && ww <= 27)
        return kRecentBracket | kShowerTriangle;
    if (ww == 28)
        return kRecentBracket | kFog;
    if (ww == 29)
        return kRecentBracket | kThunderstorm;
    if (ww >= 40 && ww <= 49)
        return kFog;
    if (ww >= 50 && ww <= 59)
        return kDrizzle;
    if (ww >= 60 && ww <= 69)
        return kRainDot;
    if (ww >= 70 && ww <= 78)
        return kSnow;
    if (ww >= 79 && ww <= 86)
        return kShowerTriangle;
    if (ww >= 87 && ww <= 90)
        return kHailMark | kShowerTriangle;
    if (ww == 91 || ww == 92 || ww == 95 || ww == 98)
        return kThunderstorm;
    if (ww == 93 || ww == 94 || ww == 96 || ww == 97 || ww == 99)
        return kHailMark | kThunderstorm;
    return 0;
}

// The box covers the lower half of the grid and reaches 2 units past it on the left and below. It
// leaves the yellow pen set, which DrawWeather uses for its third fog line.
void DrawFogBox(QPainter& painter, const SymbolGrid& grid, const SymbolStyle& style)
{
    painter.setPen(SymbolPen(style.colour(kColourWhite), 1));
    painter.setBrush(style.colour(kColourSilver));
    painter.drawRect(grid.outline(-2, 10, 20, 22));
    painter.setPen(SymbolPen(style.colour(kColourYellow), 1));
    painter.drawLine(grid.at(0, 18), grid.at(16, 18));
    painter.drawLine(grid.at(0, 14), grid.at(16, 14));
}

void DrawRainDot(QPainter& painter, const SymbolGrid& grid, const SymbolStyle& style)
{
    painter.setPen(SymbolPen(style.colour(kColourGreen), 1));
    painter.setBrush(style.colour(kColourGreen));
    // A dot 8 units wide around the grid's centre.
    painter.drawEllipse(grid.outline(6, 6, 14, 14));
}

}  // namespace

// Draws the parts of a code one after another, later ones over earlier ones. A code without parts
// returns before the painter is changed.
void DrawWeather(int ww, int x, int y, QPainter& painter, const SymbolStyle& style)
{
    const unsigned parts = WeatherPartsOf(ww);
    if (parts == 0)
        return;
    const SymbolGrid grid(x, y, style.SymbolScale);
    // The fog box and the rain dot set brushes of their own, so the caller's is kept to be put
    // back at the end.
    const QBrush callerBrush = painter.brush();
    const QPen green = SymbolPen(style.colour(kColourGreen), 1);

    // The bracket marks weather of the past hour and is drawn first, under the symbol.
    if (parts & kRecentBracket) {
        painter.setPen(SymbolPen(style.colour(kColourBlack), 1));
        painter.drawPolyline(grid.path({{15, 20}, {20, 20}, {20, 0}, {15, 0}}));
    }
    if (parts & (kFogBox | kFog))
        DrawFogBox(painter, grid, style);
    // Relies on the yellow pen from DrawFogBox, which has just run for this same bit. The third
    // line lies on the box's upper edge.
    if (parts & kFog)
        painter.drawLine(grid.at(0, 10), grid.at(16, 10));
    if (parts & (kRainDot | kDrizzle))
        DrawRainDot(painter, grid, style);
    if (parts & kDrizzle) {
        // The thicker stroke hangs a tail on the dot, running down and to the left, which makes it
        // a comma.
        painter.setPen(SymbolPen(style.colour(kColourGreen), 2));
        painter.drawPolyline(grid.path({{12, 11}, {11, 16}, {7, 16}}));
    }
    if (parts & kSnow) {
        painter.setPen(SymbolPen(style.colour(kColourBlue), 1));
        painter.drawLine(grid.at(10, 5), grid.at(10, 15));
        painter.drawLine(grid.at(5, 10), grid.at(15, 10));
        painter.drawLine(grid.at(7, 7), grid.at(14, 14));
        painter.drawLine(grid.at(14, 6), grid.at(7, 13));
    }
    if (parts & kHailMark) {
        painter.setPen(green);
        // Sits above the grid, from v = -5 to 0, clear of the shower triangle or thunderstorm sign
        // it is combined with.
        painter.drawPolyline(grid.path({{7, 0}, {10, -5}, {13, 0}, {7, 0}}));
    }
    if (parts & kShowerTriangle) {
        painter.setPen(green);
        painter.drawPolyline(grid.path({{10, 14}, {16, 4}, {4, 4}, {10, 14}}));
    }
    if (parts & kThunderstorm) {
        // One unbroken line: up the left side, across the top and down the zigzag to (15, 18),
        // where the last three points close a small arrow head.
        painter.setPen(SymbolPen(style.colour(kColourRed), 1));
        painter.drawPolyline(grid.path(
            {{5, 19}, {5, 2}, {15, 2}, {10, 10}, {15, 18}, {14, 13}, {11, 16}, {15, 18}}));
    }
    // The brush returns to the caller's, but the pen is left black and one unit wide.
    painter.setPen(SymbolPen(style.colour(kColourBlack), 1));
    painter.setBrush(callerBrush);
}
