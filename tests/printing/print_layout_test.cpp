#include "printing/print_layout.h"

#include <gtest/gtest.h>

TEST(PrintableArea, TakesTheWidestEdgeAsTheMarginOnEverySide)
{
    const QRect paper(0, 0, 1000, 1400);
    const struct {
        QRect page;
        int margin;
        QRect rect;
    } cases[] = {
        // Same offset all round: the area is the printer's own page.
        {{50, 50, 900, 1300}, 50, {0, 0, 900, 1300}},
        // The top offset (40) is the widest; the origin moves right by 40 - 30.
        {{30, 40, 950, 1330}, 40, {10, 0, 920, 1320}},
        // The right margin (90) is the widest.
        {{10, 10, 900, 1380}, 90, {80, 80, 820, 1220}},
        // The bottom margin (100) is the widest.
        {{0, 0, 1000, 1300}, 100, {100, 100, 800, 1200}},
        // A printer that reaches every edge.
        {{0, 0, 1000, 1400}, 0, {0, 0, 1000, 1400}},
    };
    for (const auto& c : cases) {
        const PrintArea area = PrintableArea(paper, c.page);
        EXPECT_EQ(area.margin, c.margin) << c.page.x() << "," << c.page.y();
        EXPECT_EQ(area.rect, c.rect) << c.page.x() << "," << c.page.y();
    }
}

TEST(PrintableArea, AMarginWiderThanHalfThePaperLeavesNothing)
{
    const PrintArea area = PrintableArea({0, 0, 100, 200}, {60, 0, 40, 200});
    EXPECT_EQ(area.margin, 60);
    EXPECT_TRUE(area.rect.isEmpty());
    EXPECT_EQ(area.rect.width(), 0);
    EXPECT_EQ(area.rect.height(), 80);
}

TEST(FitImage, FillsOneDirectionAndCentresTheOther)
{
    const struct {
        QSize printable;
        QSize image;
        QRect target;
    } cases[] = {
        // Twice as wide as high on a portrait page: full width, centred vertically.
        {{920, 1320}, {200, 100}, {0, 430, 920, 460}},
        // Tall image: full height, centred horizontally.
        {{920, 1320}, {100, 400}, {295, 0, 330, 1320}},
        // Same proportions as the area: it fills both.
        {{200, 100}, {400, 200}, {0, 0, 200, 100}},
        // Sizes are truncated: 100 / 3 * 7 = 233.3, 100 / 9 * 7 = 77.8.
        {{100, 300}, {3, 7}, {0, 34, 100, 233}},
        {{100, 100}, {7, 9}, {12, 0, 77, 100}},
        // Halves of odd sizes are truncated too: 201 / 2 - 101 / 2 = 100 - 50.
        {{101, 201}, {10, 10}, {0, 50, 101, 101}},
        // A tiny bitmap is enlarged.
        {{1000, 700}, {3, 1}, {0, 184, 1000, 333}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitImage(c.printable, c.image), c.target)
            << c.image.width() << "x" << c.image.height();
}

TEST(FitImage, AnEmptyImageOrAreaGivesAnEmptyTarget)
{
    for (const QSize image : {QSize(0, 0), QSize(0, 10), QSize(10, 0), QSize(-1, 5)})
        EXPECT_TRUE(FitImage({920, 1320}, image).isEmpty())
            << image.width() << "x" << image.height();
    EXPECT_TRUE(FitImage({0, 0}, {200, 100}).isEmpty());
    EXPECT_TRUE(FitImage({0, 1320}, {200, 100}).isEmpty());
}
