/*
 * Checks the rules for a series of chart pictures: which time steps get a picture, where the
 * legend box sits, and what the legend and the file names say. The functions are called with plain
 * values, so no chart is drawn and no file is written.
 */
#include "printing/picture_series.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(PicturedSteps, AllStepsBelowThirtyOneElseTheEvenOnes)
{
    const std::vector<int> thirty = PicturedSteps(30);
    // Has to stop the test on failure, because front() and back() need a filled vector.
    ASSERT_EQ(thirty.size(), 30u);
    EXPECT_EQ(thirty.front(), 1);
    EXPECT_EQ(thirty.back(), 30);

    const std::vector<int> fortyEight = PicturedSteps(48);
    ASSERT_EQ(fortyEight.size(), 24u);
    // Index 0 is step 2 and index 23 is step 48, so the last step is included when it is even.
    for (size_t i = 0; i < fortyEight.size(); ++i)
        EXPECT_EQ(fortyEight[i], 2 * static_cast<int>(i) + 2);

    // With 31 steps the last one is odd and drops out, leaving 15 pictures up to step 30.
    EXPECT_EQ(PicturedSteps(31),
              (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}));
    EXPECT_TRUE(PicturedSteps(0).empty());
}

TEST(SeriesLegendBox, SitsInTheCornerTheSettingChooses)
{
    // A picture of 800 x 600; the time line 300 wide and 40 high makes a box 320 x 90.
    const QSize picture(800, 600);
    const QSize line(300, 40);
    const struct {
        int corner;
        QPoint topLeft;
    } cases[] = {
        {0, {480, 10}},   // top right: 800 - 300 - 20
        {1, {20, 10}},    // top left
        {2, {480, 490}},  // bottom right: 600 - 80 - 30
        {3, {20, 490}},   // bottom left
        {7, {480, 10}},   // an unknown value keeps the top right
    };
    // The box is 20 wider and 50 higher than the time line. On the right it reaches the picture's
    // edge, 480 + 320 = 800; at the bottom it ends at 490 + 90 = 580, 20 above the edge.
    for (const auto& c : cases) {
        const QRect box = SeriesLegendBox(c.corner, picture, line);
        EXPECT_EQ(box.topLeft(), c.topLeft) << c.corner;
        EXPECT_EQ(box.size(), QSize(320, 90)) << c.corner;
    }
}

TEST(SeriesLegend, TimeWithTwoBlanksBeforeTheHourAndTheNumberedFileNames)
{
    EXPECT_EQ(SeriesLegendTime(QDateTime(QDate(2026, 12, 18), QTime(18, 0), Qt::UTC)),
              QStringLiteral("Fri 18/12/2026  18 UTC"));
    EXPECT_EQ(SeriesLegendUnit(), QStringLiteral("Wind in Knoten"));
    // Numbers start at 0 and are not padded, so sorting the names as text does not give the order
    // of the series.
    EXPECT_EQ(SeriesPictureName(0), QStringLiteral("pic0.bmp"));
    EXPECT_EQ(SeriesPictureName(23), QStringLiteral("pic23.bmp"));
}

}  // namespace
