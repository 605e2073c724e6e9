/*
 * Checks the drawing helpers for graphs: the choice of axis ends, the legend entry, the bracket
 * around a graph with its captions, and the screen resolution. The axis tests compare plain
 * numbers. The drawing tests share a fixture that paints into an image in memory and then probe
 * pixels where lines or text should and should not be. Expected positions are derived from the
 * font metrics of the same painter, so they follow whatever font the machine supplies.
 */
#include "data/graph_helpers.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(AxisRange, EndsAreMultiplesOfFiveMovedOutward)
{
    // Each end is first rounded to the nearest multiple of 5, then moved by 5 if it already lies
    // outside the values and by 10 if not. For -12 and -3 that gives -10, not below -12, so -20;
    // and -5, not above -3, so 5. For 1013 and 1021 it gives 1015 and 1020, both on the inner
    // side, so 1005 and 1030.
    const struct {
        std::vector<double> values;
        double low;
        double high;
    } cases[] = {
        {{12, 13, 17}, 5, 25},  // 10 lies below 12: 5 further down; 15 is below 17: 10 up
        {{13, 18}, 5, 25},      // 15 is not below 13: 10 further down; 20 is above 18
        {{10, 20}, 0, 30},      // exact multiples get the full 10
        {{12.5, 17.5}, 5, 25},  // 2.5 rounds to 2, 3.5 to 4
        {{17.5, 12.5}, 5, 25},
        {{17.8, 12.3}, 5, 25},  // temperatures and dew points of a winter day
        {{-12, -3}, -20, 5},
        {{1013, 1021}, 1005, 1030},
    };
    for (const auto& c : cases) {
        // The second argument is the last index to take, not the number of values.
        const AxisBounds bounds = AxisRange(c.values, int(c.values.size()) - 1);
        EXPECT_EQ(bounds.low, c.low) << c.values.front();
        EXPECT_EQ(bounds.high, c.high) << c.values.front();
    }
}

TEST(AxisRange, SkipsMissingAndUndrawableValues)
{
    // Only 3 and 7 count: -99 and anything lower mean a missing value, and NaN and the infinities
    // cannot be drawn. Both 3 and 7 round to 5, which lies on the inner side each time, so the
    // ends are 5 - 10 and 5 + 10.
    const std::vector<double> values{-99, 3, -150, kNaN, kInf, -kInf, 7};
    const AxisBounds bounds = AxisRange(values, 6);
    EXPECT_EQ(bounds.low, -5);
    EXPECT_EQ(bounds.high, 15);
}

TEST(AxisRange, CountIsTheLastIndexTakenAndIsKeptInsideTheValues)
{
    const std::vector<double> values{5, 100};
    // With index 0 only the 5 is taken and the top is 15; with index 1 the 100 raises it to 110.
    // An index past the end is held at the last value.
    EXPECT_EQ(AxisRange(values, 0).high, 15);
    EXPECT_EQ(AxisRange(values, 1).high, 110);
    EXPECT_EQ(AxisRange(values, 1000).high, 110);
    EXPECT_EQ(AxisRange(values, 0).low, -5);
}

TEST(AxisRange, WithoutValuesTheAxisIsThatOfAFlatLineAtZero)
{
    const std::vector<double> missing{-99, -99, -120};
    // Three ways to have no values: all missing, an empty list and a negative last index. Each
    // must give the ends that a single 0 would give.
    for (const AxisBounds bounds :
         {AxisRange(missing, 2), AxisRange({}, 5), AxisRange(missing, -1)}) {
        EXPECT_EQ(bounds.low, -10);
        EXPECT_EQ(bounds.high, 10);
    }
}

namespace {

// A white canvas with a black one-pixel pen and a fixed font, probed pixel by pixel.
class GraphCanvas : public ::testing::Test {
protected:
    // The size of 10 points matters beyond the looks: the place of the second caption is estimated
    // from it.
    GraphCanvas() : image_(360, 220, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setPen(QPen(Qt::black, 1));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        painter_.setFont(font);
    }

    // Wipes the picture between the rounds of a loop and leaves the painter's pen and brush alone.
    void Clear() { painter_.fillRect(image_.rect(), Qt::white); }

    // True when the pixel or one of its neighbours has exactly that colour; aliased lines may
    // land a pixel off the mathematical point. The raster engine draws straight into the
    // image, so it can be read while the painter stays active with its pen, brush and font.
    bool ColourNear(int x, int y, QColor colour) const
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // The bounds check comes first, so probes at the border do not read outside the
                // image.
                if (image_.valid(x + dx, y + dy) && image_.pixelColor(x + dx, y + dy) == colour)
                    return true;
            }
        }
        return false;
    }

    // True when every pixel of the rectangle is white.
    bool BlankArea(const QRect& area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Pixels outside the image count as blank.
                if (image_.valid(x, y) && image_.pixelColor(x, y) != QColor(Qt::white))
                    return false;
            }
        }
        return true;
    }

    // True when some pixel of the rectangle is clearly red (text edges are blended).
    bool RedInside(const QRect& area) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image_.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        }
        return false;
    }

    QImage image_;
    // Declared after the image so that it is destroyed first; a painter must end before the image
    // it paints on goes away.
    QPainter painter_;
};

}  // namespace

TEST_F(GraphCanvas, LegendEntryWritesTextBelowItsPointAndALineBehindIt)
{
    const QFontMetrics metrics = painter_.fontMetrics();
    const int x = 20;
    const int y = 40;
    const int w = metrics.horizontalAdvance(QStringLiteral("Wind"));
    const int h = metrics.height();
    LegendEntry(x, y, QStringLiteral("Wind"), painter_, Qt::red);

    // The line runs at half the text's height. The probes 3, 11 and 19 pixels behind the text lie
    // near its start, middle and end, and 22 is past its end even with the tolerance of one pixel.
    const int lineY = y + h / 2;
    EXPECT_TRUE(ColourNear(x + w + 3, lineY, Qt::red));
    EXPECT_TRUE(ColourNear(x + w + 11, lineY, Qt::red));
    EXPECT_TRUE(ColourNear(x + w + 19, lineY, Qt::red));
    EXPECT_TRUE(BlankArea(QRect(x + w + 22, y, 20, h)));  // the line is 18 pixels long
    EXPECT_TRUE(BlankArea(QRect(x + w + 5, lineY - 4, 12, 2)));

    EXPECT_TRUE(RedInside(QRect(x, y, w, h)));
    EXPECT_TRUE(BlankArea(QRect(x, y - 10, w, 10)));  // (x, y) is the top of the text
}

TEST_F(GraphCanvas, LegendEntryRestoresThePen)
{
    // Differs from the fixture's pen in colour and width, so a helper that merely set a black
    // one-pixel pen would fail.
    painter_.setPen(QPen(Qt::darkGreen, 2));
    LegendEntry(10, 10, QStringLiteral("T"), painter_, Qt::blue);
    EXPECT_EQ(painter_.pen().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(painter_.pen().width(), 2);
}

TEST_F(GraphCanvas, BracketKindsDrawTheirSidesWithAClearBrush)
{
    // The last digit picks the sides: 1 the bottom, 2 adds the left, 3 the right and 4 the top.
    // Adding 10 leaves the sides as they are and only matters for the captions. Other kinds, here
    // 0 and 7, draw nothing.
    const struct {
        int kind;
        bool left, bottom, right, top;
    } cases[] = {
        {1, false, true, false, false},  {11, false, true, false, false},
        {2, true, true, false, false},   {12, true, true, false, false},
        {3, true, true, true, false},    {13, true, true, true, false},
        {4, true, true, true, true},     {14, true, true, true, true},
        {0, false, false, false, false}, {7, false, false, false, false},
    };
    const int x1 = 40, y1 = 60, x2 = 240, y2 = 160;
    const QColor black(Qt::black);
    for (const auto& c : cases) {
        Clear();
        // A frame filled with the current brush would turn the inside green; the bracket has to
        // draw unfilled and then put the brush back.
        painter_.setBrush(Qt::green);
        Bracket(c.kind, x1, y1, x2, y2, painter_, QString(), Qt::red, QString(), Qt::blue);
        // The probes sit at the middle of each side, (60 + 160) / 2 = 110 and (40 + 240) / 2 =
        // 140, far from the corners, so a neighbouring side cannot be taken for the one tested.
        EXPECT_EQ(ColourNear(x1, 110, black), c.left) << c.kind;
        EXPECT_EQ(ColourNear(140, y2, black), c.bottom) << c.kind;
        EXPECT_EQ(ColourNear(x2, 110, black), c.right) << c.kind;
        EXPECT_EQ(ColourNear(140, y1, black), c.top) << c.kind;
        EXPECT_TRUE(BlankArea(QRect(x1 + 5, y1 + 5, x2 - x1 - 10, y2 - y1 - 10))) << c.kind;
        EXPECT_EQ(painter_.brush().color(), QColor(Qt::green)) << c.kind;
    }
}

TEST_F(GraphCanvas, BracketLabelsAboveTheFrameForLowKinds)
{
    const QFontMetrics metrics = painter_.fontMetrics();
    const int h = metrics.height();
    const int w1 = metrics.horizontalAdvance(QStringLiteral("Temp"));
    const int w2 = metrics.horizontalAdvance(QStringLiteral("Druck"));
    const int x1 = 40, y1 = 80, x2 = 240, y2 = 180;
    Bracket(2, x1, y1, x2, y2, painter_, QStringLiteral("Temp"), Qt::red, QStringLiteral("Druck"),
            Qt::blue);

    // The captions stand one text height above the frame, with their line at half height. The
    // integer division is kept apart on purpose: for h = 17 this gives 80 - 17 + 8 = 71, while 80
    // - 17 / 2 would give 72.
    const int lineY = y1 - h + h / 2;
    EXPECT_TRUE(ColourNear(x1 + w1 + 11, lineY, Qt::red));
    // The second caption ends at x2 by an estimate: half the point size per character.
    const int x = x2 - 5 * 10 / 2;
    // The five characters of "Druck" put the caption at 240 - 25 = 215. Its line follows the
    // measured width of the text, not the estimate.
    EXPECT_TRUE(ColourNear(x + w2 + 11, lineY, Qt::blue));
    EXPECT_EQ(painter_.pen().color(), QColor(Qt::black));
}

TEST_F(GraphCanvas, BracketPutsTheSecondLabelInsideTheFrameForHighKinds)
{
    const QFontMetrics metrics = painter_.fontMetrics();
    const int h = metrics.height();
    const int w2 = metrics.horizontalAdvance(QStringLiteral("Druck"));
    const int x1 = 40, y1 = 80, x2 = 240, y2 = 180;
    Bracket(12, x1, y1, x2, y2, painter_, QString(), Qt::red, QStringLiteral("Druck"), Qt::blue);

    // From kind 11 on the second caption starts at the left side, its top two text heights above
    // the bottom line.
    EXPECT_TRUE(ColourNear(x1 + w2 + 11, y2 - 2 * h + h / 2, Qt::blue));
    // The area reaches 60 pixels past the right side to catch a caption placed as for the low
    // kinds, which starts near x2 and runs beyond it.
    EXPECT_TRUE(BlankArea(QRect(x1, 0, x2 - x1 + 60, y1 - 1)));  // nothing above the frame
}

TEST_F(GraphCanvas, ClosedFramesAndEmptyLabelsWriteNoCaption)
{
    const int h = painter_.fontMetrics().height();
    // Closed frames ignore their captions even when given. The strip checked ends at row 77, short
    // of the top side at 80, which these kinds do draw.
    for (const int kind : {4, 14}) {
        Clear();
        Bracket(kind, 40, 80, 240, 180, painter_, QStringLiteral("Temp"), Qt::red,
                QStringLiteral("Druck"), Qt::blue);
        EXPECT_TRUE(BlankArea(QRect(0, 80 - h - 2, 360, h))) << kind;
    }
    Clear();
    // Kind 3 could carry captions, so here it is the empty strings that keep the strip blank.
    Bracket(3, 40, 80, 240, 180, painter_, QString(), Qt::red, QString(), Qt::blue);
    EXPECT_TRUE(BlankArea(QRect(0, 80 - h - 2, 360, h)));
}

TEST(ScreenResolution, PrimaryScreenGivesAUsableResolution)
{
    // The value depends on the machine, so only a plausible range is checked.
    const int ppi = ScreenPixelsPerInch();
    EXPECT_GE(ppi, 72);
    EXPECT_LE(ppi, 600);
}
