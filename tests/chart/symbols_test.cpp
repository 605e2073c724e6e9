#include "symbols/symbols.h"

#include <QImage>
#include <QPainter>

#include "support/image_probes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

// Readable colours in failure messages.
static void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name().toStdString();
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Paints on a white picture without antialiasing, so that every pixel is either untouched or
// of one of the drawing's colours.
QImage Paint(const std::function<void(QPainter&)>& draw, QSize size = QSize(200, 200))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(Qt::black);
    draw(painter);
    painter.end();
    return image;
}

QColor At(const QImage& image, QPoint p)
{
    return image.pixelColor(p);
}

int CountNotWhite(const QImage& image)
{
    return image.width() * image.height() - CountOf(image, kWhite, image.rect());
}

SymbolStyle ScaledStyle(double symbolScale)
{
    SymbolStyle style;
    style.SymbolScale = symbolScale;
    return style;
}

// A barb blowing from the east drawn at (50, 100): its shaft runs right to x = 75 and its
// feathers hang downwards, one pixel row of the symbol per pixel.
QImage EastBarb(double speedKt, int k = 1, const SymbolStyle& style = ScaledStyle(1.0))
{
    return Paint(
        [&](QPainter& p) { DrawWindBarb(50, 100, p, style, k, true, false, speedKt, 90); });
}

}  // namespace

TEST(WindBarb, FeathersAndPennantsByFiveKnotUnits)
{
    // Feather lines of the east barb: the full feather at the shaft end runs (75,100)-(79,108),
    // the next one in (71,100)-(75,108); a half feather set in by one spacing runs
    // (71,100)-(73,104), and a half feather after one full feather the same.
    const QPoint firstFull(77, 104);
    const QPoint secondFull(73, 104);
    const QPoint halfSetIn(72, 102);
    const QPoint halfAtEnd(76, 102);
    const QPoint halfAfterPennant(68, 102);  // (67,100)-(69,104)
    const QPoint pennantEdge(75, 106);       // the pennant's side at the shaft end
    const QPoint pennantInside(74, 104);
    const QPoint besidePennant(70, 106);
    const struct {
        double speed;
        std::vector<QPoint> drawn;
        std::vector<QPoint> blank;
    } cases[] = {
        {1.0, {halfSetIn}, {halfAtEnd, firstFull}},  // 0 units count as one
        {5.0, {halfSetIn}, {halfAtEnd, firstFull}},
        {7.5, {firstFull}, {secondFull, halfSetIn}},  // 1.5 units round to 2
        {10.0, {firstFull}, {secondFull, halfSetIn}},
        {12.5, {firstFull}, {secondFull, halfSetIn}},  // 2.5 units round to 2
        {15.0, {firstFull, halfSetIn}, {halfAfterPennant}},
        {17.5, {firstFull, secondFull}, {halfAfterPennant}},  // 3.5 units round to 4
        {50.0, {pennantEdge, pennantInside}, {firstFull, besidePennant, halfAfterPennant}},
        {55.0, {pennantEdge, halfAfterPennant}, {firstFull}},
    };
    for (const auto& c : cases) {
        const QImage image = EastBarb(c.speed);
        EXPECT_EQ(At(image, QPoint(60, 100)), kBlack) << c.speed << " kt: shaft";
        for (const QPoint& p : c.drawn)
            EXPECT_EQ(At(image, p), kBlack) << c.speed << " kt at " << p.x() << "," << p.y();
        for (const QPoint& p : c.blank)
            EXPECT_EQ(At(image, p), kWhite) << c.speed << " kt at " << p.x() << "," << p.y();
    }
}

TEST(WindBarb, IsDrawnTwiceOnePixelApart)
{
    const QImage image = EastBarb(10);
    // The shaft ends at 75 and its copy at 76; the feather line covers x 77 and 78 on row 104.
    EXPECT_EQ(At(image, QPoint(76, 100)), kBlack);
    EXPECT_EQ(At(image, QPoint(77, 100)), kWhite);
    EXPECT_EQ(At(image, QPoint(78, 104)), kBlack);
    EXPECT_EQ(At(image, QPoint(49, 100)), kWhite);
}

TEST(WindBarb, SpeedsBeyondTwentyUnitsDrawAsHundredKnots)
{
    const QImage hundred = EastBarb(100);
    // Two pennants: the second starts one pixel inside the first.
    EXPECT_EQ(At(hundred, QPoint(75, 106)), kBlack);
    EXPECT_EQ(At(hundred, QPoint(70, 106)), kBlack);
    EXPECT_EQ(At(hundred, QPoint(64, 106)), kWhite);
    EXPECT_EQ(EastBarb(102.5), hundred);
    EXPECT_EQ(EastBarb(500), hundred);
    EXPECT_EQ(EastBarb(1e9), hundred);
}

TEST(WindBarb, CalmZeroDirectionAndInvalidInputsDrawNothing)
{
    const struct {
        double speed;
        double direction;
    } cases[] = {{0.5, 90},  {0, 90},    {-10, 90},  {10, 0},   {10, -99},
                 {kNaN, 90}, {10, kNaN}, {-99, -99}, {0.51, 0}, {10, kInf}};
    for (const auto& c : cases) {
        const QImage image = Paint([&](QPainter& p) {
            DrawWindBarb(100, 100, p, ScaledStyle(1.0), 1, true, true, c.speed, c.direction);
        });
        EXPECT_EQ(CountNotWhite(image), 0) << c.speed << " kt from " << c.direction;
    }
    EXPECT_GT(CountNotWhite(EastBarb(0.51)), 0);
}

TEST(WindBarb, ColourFollowsTheSpeedClass)
{
    const struct {
        double speed;
        QColor colour;
    } cases[] = {{5, kBlack}, {10, kBlack},  {15, kGreen}, {20, kGreen}, {25, kOlive}, {30, kTeal},
                 {35, kBlue}, {40, kPurple}, {45, kRed},   {50, kRed},   {80, kRed}};
    for (const auto& c : cases) {
        QColor penAfter;
        const QImage image = Paint([&](QPainter& p) {
            DrawWindBarb(50, 100, p, ScaledStyle(1.0), 1, true, true, c.speed, 90);
            penAfter = p.pen().color();
        });
        EXPECT_EQ(At(image, QPoint(60, 100)), c.colour) << c.speed;
        EXPECT_EQ(penAfter, kBlack) << c.speed;
    }
    // Without colouring every barb is black.
    EXPECT_EQ(At(EastBarb(45), QPoint(60, 100)), kBlack);
}

TEST(WindBarb, PointsWithTheDirectionAndMirrorsWithNegativeK)
{
    // From the east with k = 1 the feathers hang below the shaft; k = -1 turns them above.
    const QImage upright = EastBarb(10, 1);
    const QImage mirrored = EastBarb(10, -1);
    EXPECT_EQ(At(upright, QPoint(77, 104)), kBlack);
    EXPECT_EQ(At(upright, QPoint(77, 96)), kWhite);
    EXPECT_EQ(At(mirrored, QPoint(77, 96)), kBlack);
    EXPECT_EQ(At(mirrored, QPoint(77, 104)), kWhite);

    // From the north the shaft runs up from the station, feathers to the right.
    const QImage north = Paint(
        [](QPainter& p) { DrawWindBarb(100, 100, p, ScaledStyle(1.0), 1, true, false, 10, 360); });
    EXPECT_EQ(At(north, QPoint(100, 85)), kBlack);
    EXPECT_EQ(At(north, QPoint(100, 115)), kWhite);
    // The feather runs (100,75)-(108,71).
    EXPECT_EQ(At(north, QPoint(104, 73)), kBlack);
    EXPECT_EQ(At(north, QPoint(96, 73)), kWhite);
}

TEST(WindBarb, BesideThePointTheShaftIsCentredAndMovedAcross)
{
    // Offset round(10 x 1.5) = 15 below the east barb; shaft from 50 - 12.5 to 50 + 12.5.
    const QImage image = Paint(
        [](QPainter& p) { DrawWindBarb(50, 100, p, ScaledStyle(1.5), 1, false, false, 10, 90); });
    EXPECT_EQ(At(image, QPoint(40, 115)), kBlack);
    EXPECT_EQ(At(image, QPoint(60, 115)), kBlack);
    EXPECT_EQ(At(image, QPoint(66, 115)), kWhite);
    EXPECT_EQ(At(image, QPoint(45, 100)), kWhite);
}

TEST(WindBarb, FieldDisplayDoublesSizesAndPen)
{
    SymbolStyle style = ScaledStyle(1.0);
    style.fieldDisplayDoubling = true;
    const QImage doubled = EastBarb(10, 1, style);
    // Shaft 50 long, two pixels wide; the feather (100,100)-(108,116).
    EXPECT_EQ(At(doubled, QPoint(95, 100)), kBlack);
    EXPECT_EQ(At(doubled, QPoint(104, 108)), kBlack);
    EXPECT_EQ(At(EastBarb(10), QPoint(95, 100)), kWhite);
}

TEST(WindBarb, LargeModeScalesBarbsBeyondAThousandUnits)
{
    // The voyage sheet draws in 0.01-mm units; here one device pixel holds ten units.
    const struct {
        bool flag;
        int points;
        int k;
        int x;
        int shaftPixels;  // device pixels from the station to the shaft end; 0 normal size
    } cases[] = {
        {true, 4, 1, 1500, 100},   // 25 x (50 - 10)
        {true, 4, -1, 1500, 125},  // 25 x 50, mirrored symbols keep the full factor
        {true, 11, 1, 1500, 50},   // 25 x (25 - 5)
        {true, 7, 1, 1500, 70},    // 25 x (35 - 7)
        {false, 4, 1, 1500, 0},   {true, 4, 1, 900, 0},  // x and y at most 1000: normal size
    };
    for (const auto& c : cases) {
        SymbolStyle style = ScaledStyle(1.0);
        style.largeModeFlag = c.flag;
        style.routePointCount = c.points;
        const int y = c.x == 900 ? 900 : 1500;
        const QImage image = Paint(
            [&](QPainter& p) {
                p.scale(0.1, 0.1);
                DrawWindBarb(c.x, y, p, style, c.k, true, false, 10, 90);
            },
            QSize(400, 400));
        const QPoint station(c.x / 10, y / 10);
        if (c.shaftPixels == 0) {
            EXPECT_EQ(At(image, station + QPoint(20, 0)), kWhite) << c.points;
            continue;
        }
        EXPECT_EQ(At(image, station + QPoint(c.shaftPixels - 2, 0)), kBlack) << c.points;
        EXPECT_EQ(At(image, station + QPoint(c.shaftPixels + 8, 0)), kWhite) << c.points;
        // The 50-unit pen is five pixels wide.
        EXPECT_EQ(At(image, station + QPoint(c.shaftPixels / 2, 2)), kBlack) << c.points;
    }
}

TEST(SeaArrow, PointsWhereTheSeaGoesWithHeightAndPeriod)
{
    // Sea from the east at (100, 100): the arrow runs left to its head at x = 75.
    const QImage image =
        Paint([](QPainter& p) { DrawSeaArrow(100, 100, p, ScaledStyle(1.0), 1, true, 7, 20, 90); });
    EXPECT_EQ(At(image, QPoint(90, 100)), kBlack);
    EXPECT_EQ(At(image, QPoint(79, 102)), kBlack);  // head line (81,103)-(75,100)
    EXPECT_EQ(At(image, QPoint(79, 98)), kBlack);   // head line (81,97)-(75,100)
    EXPECT_EQ(At(image, QPoint(73, 100)), kWhite);
    EXPECT_EQ(At(image, QPoint(121, 97)), kWhite);  // no head at the station's side
    // The height in red from the station towards the sea's origin, the period in blue below
    // the head.
    EXPECT_GT(CountOf(image, kRed, QRect(100, 100, 60, 30)), 0);
    EXPECT_EQ(CountOf(image, kRed, QRect(0, 0, 100, 200)), 0);
    EXPECT_GT(CountOf(image, kBlue, QRect(75, 85, 30, 40)), 0);
}

TEST(SeaArrow, TextsByKindPeriodAndLargeMode)
{
    SymbolStyle large = ScaledStyle(1.0);
    large.largeModeFlag = true;
    large.routePointCount = 4;
    const struct {
        const char* what;
        SymbolStyle style;
        int kind;
        int period;
        int x;
        bool red;
        bool blue;
    } cases[] = {
        {"wave with period", ScaledStyle(1.0), 1, 5, 100, true, true},
        {"wave without period", ScaledStyle(1.0), 1, -99, 100, true, false},
        {"zero period", ScaledStyle(1.0), 1, 0, 100, true, false},
        {"current", ScaledStyle(1.0), kCurrentArrow, 5, 100, true, true},
        {"large mode", large, 1, 5, 1500, false, false},
    };
    for (const auto& c : cases) {
        const QImage image = Paint(
            [&](QPainter& p) {
                if (c.x > 1000)
                    p.scale(0.1, 0.1);
                DrawSeaArrow(c.x, c.x, p, c.style, c.kind, true, c.period, 25, 90);
            },
            QSize(400, 400));
        EXPECT_EQ(CountOf(image, kRed, image.rect()) > 0, c.red) << c.what;
        EXPECT_EQ(CountOf(image, kBlue, image.rect()) > 0, c.blue) << c.what;
        EXPECT_GT(CountOf(image, kBlack, image.rect()), 0) << c.what;
    }
}

TEST(SeaArrow, CalmAndZeroDirectionDrawNothing)
{
    const struct {
        double height;
        double direction;
    } cases[] = {{0.5, 90}, {0, 90},    {-99, 90},  {20, 0},
                 {20, -99}, {kNaN, 90}, {20, kNaN}, {20, kInf}};
    for (const auto& c : cases) {
        const QImage image = Paint([&](QPainter& p) {
            DrawSeaArrow(100, 100, p, ScaledStyle(1.0), 1, true, 7, c.height, c.direction);
        });
        EXPECT_EQ(CountNotWhite(image), 0) << c.height << " from " << c.direction;
    }
}

TEST(SeaArrow, BesideThePointTheOrientationDecidesTheSide)
{
    // Away from the point the arrow is shifted by round(10 x SymbolScale) across itself and
    // starts A div 2 = 12 towards the origin.
    for (int k : {1, -1}) {
        const QImage image = Paint([&](QPainter& p) {
            DrawSeaArrow(100, 100, p, ScaledStyle(1.0), k, false, -99, 20, 90);
        });
        EXPECT_EQ(At(image, QPoint(100, 100 + 10 * k)), kBlack) << k;
        EXPECT_EQ(At(image, QPoint(100, 100 - 10 * k)), kWhite) << k;
        EXPECT_EQ(At(image, QPoint(100, 100)), kWhite) << k;
    }
}

namespace {

// Grid symbols drawn at (100, 100) with SymbolScale 2: the symbol point (u, v) lands on
// pixel (80 + 2u, 80 + 2v).
QImage GridSymbol(const std::function<void(QPainter&, const SymbolStyle&)>& draw)
{
    return Paint([&](QPainter& p) { draw(p, ScaledStyle(2.0)); });
}

}  // namespace

TEST(Tendency, EachCharacteristicHasItsLinesAndColour)
{
    const QPoint rising(96, 111);      // (5,20)-(15,5)
    const QPoint falling(96, 99);      // (5,5)-(15,20)
    const QPoint thenDown(115, 95);    // (15,5)-(20,10)
    const QPoint thenLevel(115, 90);   // (15,5)-(20,5)
    const QPoint risingTail(85, 115);  // (0,15)-(5,20)
    const QPoint level(100, 100);      // (2,10)-(18,10)
    const QPoint thenUp(115, 115);     // (15,20)-(20,15)
    const QPoint thenFlat(115, 120);   // (15,20)-(20,20)
    const QPoint fallingTail(85, 95);  // (0,10)-(5,5)
    const std::vector<QPoint> all{rising, falling, thenDown, thenLevel,  risingTail,
                                  level,  thenUp,  thenFlat, fallingTail};
    const struct {
        int a;
        QColor colour;
        std::vector<QPoint> drawn;
    } cases[] = {
        {0, kBlue, {rising, thenDown}},
        {1, kBlue, {rising, thenLevel}},
        {2, kBlue, {rising}},
        {3, kBlue, {rising, risingTail}},
        {4, kBlack, {level}},
        {5, kRed, {falling, thenUp}},
        {6, kRed, {falling, thenFlat}},
        {7, kRed, {falling}},
        {8, kRed, {falling, fallingTail}},
    };
    for (const auto& c : cases) {
        QPen penAfter;
        const QImage image = GridSymbol([&](QPainter& p, const SymbolStyle& s) {
            DrawTendency(c.a, 100, 100, p, s);
            penAfter = p.pen();
        });
        for (const QPoint& p : all) {
            const bool drawn = std::find(c.drawn.begin(), c.drawn.end(), p) != c.drawn.end();
            EXPECT_EQ(At(image, p), drawn ? c.colour : kWhite)
                << "a = " << c.a << " at " << p.x() << "," << p.y();
        }
        EXPECT_EQ(penAfter.color(), kBlack);
        EXPECT_EQ(penAfter.width(), 1);
    }
    for (int a : {-99, -1, 9}) {
        const QImage image =
            GridSymbol([&](QPainter& p, const SymbolStyle& s) { DrawTendency(a, 100, 100, p, s); });
        EXPECT_EQ(CountNotWhite(image), 0) << a;
    }
}

TEST(CloudCover, SectorsFilledForEachCover)
{
    const QPoint upperRight(106, 86);   // (13,3)
    const QPoint lowerRight(114, 106);  // (17,13)
    const QPoint lowerLeft(92, 112);    // (6,16)
    const QPoint upperLeft(86, 94);     // (3,7)
    const QPoint verticalBar(99, 114);  // (9.5,17)
    const QPoint leftBar(86, 100);      // (3,10)
    const QPoint crossing(100, 98);     // where the lines of 9 cross
    const struct {
        int n;
        std::vector<QPoint> black;
        std::vector<QPoint> white;
    } cases[] = {
        {0, {}, {upperRight, lowerRight, lowerLeft, upperLeft, verticalBar, leftBar, crossing}},
        {1, {verticalBar}, {upperRight, lowerRight, lowerLeft, upperLeft, leftBar}},
        {2, {upperRight}, {lowerRight, lowerLeft, upperLeft, verticalBar, leftBar}},
        {3, {upperRight, verticalBar}, {lowerRight, lowerLeft, upperLeft, leftBar}},
        {4, {upperRight, lowerRight}, {lowerLeft, upperLeft, leftBar}},
        {5, {upperRight, lowerRight, leftBar}, {lowerLeft, upperLeft}},
        {6, {upperRight, lowerRight, lowerLeft}, {upperLeft}},
        {7, {upperRight, lowerRight, lowerLeft, upperLeft, leftBar}, {verticalBar}},
        {8, {upperRight, lowerRight, lowerLeft, upperLeft, verticalBar, leftBar}, {}},
        {9, {crossing}, {upperRight, lowerRight, lowerLeft, upperLeft}},
        {10, {verticalBar, leftBar}, {upperRight, lowerRight, lowerLeft, upperLeft}},
    };
    for (const auto& c : cases) {
        QBrush brushAfter;
        QPen penAfter;
        const QImage image = GridSymbol([&](QPainter& p, const SymbolStyle& s) {
            p.setBrush(kTeal);
            DrawCloudCover(c.n, 100, 100, p, s);
            brushAfter = p.brush();
            penAfter = p.pen();
        });
        for (const QPoint& p : c.black)
            EXPECT_EQ(At(image, p), kBlack) << "n = " << c.n << " at " << p.x() << "," << p.y();
        for (const QPoint& p : c.white)
            EXPECT_EQ(At(image, p), kWhite) << "n = " << c.n << " at " << p.x() << "," << p.y();
        // The circle's outline is the caller's pen; nothing reaches its corners.
        EXPECT_EQ(At(image, QPoint(80, 100)), kBlack) << c.n;
        EXPECT_EQ(At(image, QPoint(82, 82)), kWhite) << c.n;
        EXPECT_EQ(brushAfter, QBrush(kTeal)) << c.n;
        EXPECT_EQ(penAfter.width(), 1) << c.n;
    }
}

TEST(Weather, SymbolsByCode)
{
    // Symbol points: fog box silver inside (19,16), fog lines at v 14 and 10, rain dot centre
    // (10,10), drizzle tail (9,16), snow arm (6,10), shower triangle top (10,4) with its
    // hollow inside (10,8), hail base (10,0), thunderstorm stem (5,10) and roof (10,2),
    // bracket (20,10).
    const QPoint boxInside(118, 112);
    const QPoint boxBottom(118, 123);  // the white outline on the box's last row
    const QPoint fogLine(96, 108);
    const QPoint thirdFogLine(96, 100);
    const QPoint rainDot(100, 100);
    const QPoint drizzleTail(98, 112);
    const QPoint snowArm(92, 100);
    const QPoint triangleTop(100, 88);
    const QPoint triangleInside(100, 96);
    const QPoint hailBase(100, 80);
    const QPoint stem(90, 100);
    const QPoint roof(100, 84);
    const QPoint bracket(120, 100);
    const struct {
        int ww;
        std::vector<std::pair<QPoint, QColor>> pixels;
    } cases[] = {
        {5,
         {{boxInside, kSilver},
          {boxBottom, kWhite},
          {fogLine, kYellow},
          {thirdFogLine, kWhite},
          {bracket, kWhite}}},
        {11, {{boxInside, kSilver}, {fogLine, kYellow}}},
        {45, {{boxInside, kSilver}, {fogLine, kYellow}, {thirdFogLine, kYellow}}},
        {28, {{bracket, kBlack}, {thirdFogLine, kYellow}}},
        {65, {{rainDot, kGreen}, {drizzleTail, kWhite}}},
        {21, {{rainDot, kGreen}, {bracket, kBlack}}},
        {55, {{rainDot, kGreen}, {drizzleTail, kGreen}}},
        {20, {{drizzleTail, kGreen}, {bracket, kBlack}}},
        {75, {{snowArm, kBlue}, {rainDot, kBlue}, {bracket, kWhite}}},
        {22, {{snowArm, kBlue}, {bracket, kBlack}}},
        {80, {{triangleTop, kGreen}, {triangleInside, kWhite}, {hailBase, kWhite}}},
        {26, {{triangleTop, kGreen}, {bracket, kBlack}}},
        {88, {{triangleTop, kGreen}, {hailBase, kGreen}}},
        {95, {{stem, kRed}, {roof, kRed}, {hailBase, kWhite}}},
        {17, {{stem, kRed}, {bracket, kWhite}}},
        {29, {{stem, kRed}, {bracket, kBlack}}},
        {96, {{stem, kRed}, {hailBase, kGreen}}},
    };
    for (const auto& c : cases) {
        QBrush brushAfter;
        QPen penAfter;
        const QImage image = GridSymbol([&](QPainter& p, const SymbolStyle& s) {
            p.setBrush(kTeal);
            DrawWeather(c.ww, 100, 100, p, s);
            brushAfter = p.brush();
            penAfter = p.pen();
        });
        for (const auto& [point, colour] : c.pixels)
            EXPECT_EQ(At(image, point), colour)
                << "ww " << c.ww << " at " << point.x() << "," << point.y();
        EXPECT_EQ(brushAfter, QBrush(kTeal)) << c.ww;
        EXPECT_EQ(penAfter.color(), kBlack) << c.ww;
        EXPECT_EQ(penAfter.width(), 1) << c.ww;
    }
    for (int ww : {-99, 0, 4, 13, 24, 30, 39, 100}) {
        const QImage image =
            GridSymbol([&](QPainter& p, const SymbolStyle& s) { DrawWeather(ww, 100, 100, p, s); });
        EXPECT_EQ(CountNotWhite(image), 0) << ww;
    }
}

TEST(Marker, KindsAndStateAfterwards)
{
    const struct {
        MarkerKind kind;
        QPoint drawn;
        QPoint blank;
    } cases[] = {
        {MarkerKind::Triangle, QPoint(50, 52), QPoint(50, 50)},  // outline only
        {MarkerKind::Square, QPoint(50, 50), QPoint(50, 54)},
        {MarkerKind::Dot, QPoint(50, 50), QPoint(50, 54)},
    };
    for (const auto& c : cases) {
        QPen penAfter;
        QBrush brushAfter;
        const QImage image = Paint([&](QPainter& p) {
            DrawMarker(50, 50, c.kind, kBlue, p);
            penAfter = p.pen();
            brushAfter = p.brush();
        });
        EXPECT_EQ(At(image, c.drawn), kBlue) << int(c.kind);
        EXPECT_EQ(At(image, c.blank), kWhite) << int(c.kind);
        EXPECT_EQ(penAfter.color(), kBlack);
        EXPECT_EQ(brushAfter.style(), Qt::NoBrush);
        EXPECT_EQ(brushAfter.color(), kWhite);
    }
    const QImage triangle =
        Paint([](QPainter& p) { DrawMarker(50, 50, MarkerKind::Triangle, kRed, p); });
    EXPECT_EQ(At(triangle, QPoint(50, 46)), kRed);  // apex
    EXPECT_EQ(At(triangle, QPoint(46, 52)), kRed);
    EXPECT_EQ(At(triangle, QPoint(52, 49)), kRed);  // right side (54,52)-(50,46)
    EXPECT_EQ(At(triangle, QPoint(55, 52)), kWhite);
}

TEST(LegLabel, RightwardLegIsWrittenBelowItsStartAndCentred)
{
    TextAnchor anchor = TextAnchor::TopLeft;
    const QImage image = Paint([&](QPainter& p) {
        DrawLegLabel(QPoint(10, 100), QPoint(190, 100), p.device()->logicalDpiX(), kRed, "12", p,
                     anchor);
    });
    EXPECT_EQ(anchor, TextAnchor::TopLeft);
    EXPECT_GT(CountOf(image, kRed, QRect(80, 102, 40, 16)), 0);
    EXPECT_EQ(CountOf(image, kRed, QRect(0, 0, 200, 102)), 0);
    // Leading blanks move the text to the middle of the leg.
    EXPECT_EQ(CountOf(image, kRed, QRect(0, 0, 70, 200)), 0);
    EXPECT_EQ(CountOf(image, kRed, QRect(130, 0, 70, 200)), 0);
}

TEST(LegLabel, LeftwardLegSwitchesToTheBaselineForLaterLabels)
{
    TextAnchor anchor = TextAnchor::TopLeft;
    QImage later;
    const QImage image = Paint([&](QPainter& p) {
        DrawLegLabel(QPoint(190, 100), QPoint(10, 100), p.device()->logicalDpiX(), kRed, "12", p,
                     anchor);
    });
    EXPECT_EQ(anchor, TextAnchor::Baseline);
    // The text stands on the baseline at y 97, read left to right from the far end.
    EXPECT_GT(CountOf(image, kRed, QRect(60, 80, 80, 18)), 0);
    EXPECT_EQ(CountOf(image, kRed, QRect(0, 98, 200, 102)), 0);

    // A rightward label after it also stands on its baseline, above its start.
    later = Paint([&](QPainter& p) {
        DrawLegLabel(QPoint(10, 100), QPoint(190, 100), p.device()->logicalDpiX(), kRed, "12", p,
                     anchor);
    });
    EXPECT_EQ(anchor, TextAnchor::Baseline);
    EXPECT_GT(CountOf(later, kRed, QRect(60, 85, 80, 17)), 0);
    EXPECT_EQ(CountOf(later, kRed, QRect(0, 103, 200, 97)), 0);
}

TEST(LegLabel, UpwardLegReadsUpwards)
{
    TextAnchor anchor = TextAnchor::TopLeft;
    const QImage image = Paint([&](QPainter& p) {
        DrawLegLabel(QPoint(100, 190), QPoint(100, 10), p.device()->logicalDpiX(), kRed, "12", p,
                     anchor);
    });
    // Turned a quarter anticlockwise about (100, 192): the glyphs lie right of the leg.
    EXPECT_GT(CountOf(image, kRed, QRect(100, 60, 16, 80)), 0);
    EXPECT_EQ(CountOf(image, kRed, QRect(0, 0, 99, 200)), 0);
    EXPECT_EQ(CountOf(image, kRed, QRect(0, 192, 200, 8)), 0);
}
