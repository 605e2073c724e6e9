/*
 * Checks the grid of meridians and parallels by drawing it on white and reading pixels at places
 * computed from the projection. A single number holds both the style and the spacing: 100 is added
 * for full lines, and the rest is the spacing in tenths of a degree. Lines and crosses are
 * compared with pure black, whereas the smoothed labels are measured as an amount of dark pixels
 * in a small box.
 */
#include "chart/grid.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 1.8 x 2.8 degree area around Kiel on a 600 x 600 picture.
MapProjection KielProjection()
{
    MapProjection p;
    const double scale = p.FitProjection(600, 600, 600, 55.4, 53.6, 11.9, 9.1);
    // The first argument is half the latitude span: (55.4 - 53.6) / 2 = 0.9.
    p.SetProjection(0.9, scale, 55.4, 53.6, 11.9, 9.1);
    return p;
}

QImage DrawnGrid(int setting, const MapProjection& p)
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    DrawGrid(setting, painter, p);
    return image;
}

bool IsBlack(const QImage& image, int x, int y)
{
    return IsColour(image, x, y, Qt::black);
}

// Text is drawn smoothed: any clearly dark pixel counts as ink.
bool IsInk(const QImage& image, int x, int y)
{
    // The probed boxes may reach beyond the picture, and pixels outside it count as empty.
    return image.valid(x, y) && image.pixelColor(x, y).lightness() < 160;
}

// How many black pixels a row holds between x0 and x1.
int BlackInRow(const QImage& image, int y, int x0, int x1)
{
    int n = 0;
    // Both ends are included, so an unbroken line gives x1 - x0 + 1.
    for (int x = x0; x <= x1; ++x)
        n += IsBlack(image, x, y);
    return n;
}

}  // namespace

TEST(Grid, SettingAndMenuChoiceCorrespond)
{
    const struct {
        int setting;
        bool lines;
        int spacing;
    } cases[] = {{5, false, 5},   {105, true, 5},  {10, false, 10}, {110, true, 10},
                 {20, false, 20}, {120, true, 20}, {50, false, 50}, {150, true, 50},
                 {0, false, 50},  {7, false, 50}};
    // The setting 120 splits into lines and a spacing of 20 tenths, or 2 degrees; unlisted values
    // such as 0 and 7 fall back to crosses with a spacing of 50.
    for (const auto& c : cases) {
        const GridChoice choice = GridChoiceOf(c.setting);
        EXPECT_EQ(choice.lines, c.lines) << c.setting;
        EXPECT_EQ(choice.spacingTenths, c.spacing) << c.setting;
    }
    EXPECT_EQ(GridSettingOf({true, 20}), 120);
    EXPECT_EQ(GridSettingOf({false, 5}), 5);
}

TEST(Grid, LabelsAreRightAlignedInTwoCharacters)
{
    EXPECT_EQ(GridLabel(5), QString::fromUtf8(" 5°"));
    EXPECT_EQ(GridLabel(54), QString::fromUtf8("54°"));
    // Two characters are a minimum width: shorter numbers are padded on the left, longer ones are
    // not cut.
    EXPECT_EQ(GridLabel(-10), QString::fromUtf8("-10°"));
    EXPECT_EQ(GridLabel(0), QString::fromUtf8(" 0°"));
}

TEST(Grid, LinesModeDrawsFullLinesAtItsSpacing)
{
    const MapProjection p = KielProjection();
    const QImage image = DrawnGrid(110, p);  // lines every degree
    const int y = p.LatToY(54.0);
    const int x0 = p.LonToX(9.1) + 40;  // clear of the labels
    const int x1 = p.LonToX(11.9) - 40;
    EXPECT_EQ(BlackInRow(image, y, x0, x1), x1 - x0 + 1);
    // Half a degree off the grid no line runs.
    EXPECT_LT(BlackInRow(image, p.LatToY(54.5), x0, x1), 10);
    const int x = p.LonToX(10.0);
    // Rows grow southwards, so the loop starts at 55.3 N; every seventh row is a sample of the
    // meridian.
    for (int row = p.LatToY(55.3); row < p.LatToY(53.7); row += 7)
        EXPECT_TRUE(IsBlack(image, x, row)) << row;
}

TEST(Grid, CrossesEveryHalfDegreeWithoutLines)
{
    const MapProjection p = KielProjection();
    const QImage image = DrawnGrid(5, p);
    for (double lat : {54.0, 54.5, 55.0}) {
        for (double lon : {10.0, 10.5, 11.0}) {
            const int x = p.LonToX(lon);
            const int y = p.LatToY(lat);
            // The arms must reach three pixels from the centre and end before the fifth.
            EXPECT_TRUE(IsBlack(image, x - 3, y) && IsBlack(image, x + 3, y)) << lat << " " << lon;
            EXPECT_TRUE(IsBlack(image, x, y - 3) && IsBlack(image, x, y + 3)) << lat << " " << lon;
            EXPECT_FALSE(IsBlack(image, x + 5, y)) << "a cross, not a line";
            EXPECT_FALSE(IsBlack(image, x, y + 5));
        }
    }
}

TEST(Grid, LabelsOnlyAtWholeDegreesOfTheSpacing)
{
    const MapProjection p = KielProjection();
    const QImage image = DrawnGrid(5, p);
    // Longitude labels stand below the northern edge, latitude labels right of the west edge.
    auto inkNear = [&](int x, int y) {
        // The box starts a little right of and below the point, where a label stands; the nearest
        // crosses, at 9.5 E and 55.0 N, are 0.4 degree away from the area's edges.
        int n = 0;
        for (int dx = 4; dx < 30; ++dx)
            for (int dy = 2; dy < 12; ++dy)
                n += IsInk(image, x + dx, y + dy);
        return n;
    };
    const int top = p.LatToY(55.4);
    EXPECT_GT(inkNear(p.LonToX(10.0), top), 5);
    EXPECT_GT(inkNear(p.LonToX(11.0), top), 5);
    // A cross column runs at 10.5 E too, but half degrees get no label.
    EXPECT_EQ(inkNear(p.LonToX(10.5), top), 0);
    const int west = p.LonToX(9.1);
    EXPECT_GT(inkNear(west, p.LatToY(54.0)), 5);
    EXPECT_EQ(inkNear(west, p.LatToY(54.5)), 0);
}

TEST(Grid, LongitudeLabelsAppearWestOfGreenwich)
{
    MapProjection p;
    const double scale = p.FitProjection(600, 600, 600, 52.0, 49.0, 2.0, -4.5);
    p.SetProjection(1.5, scale, 52.0, 49.0, 2.0, -4.5);
    const QImage image = DrawnGrid(10, p);
    const int top = p.LatToY(52.0);
    for (double lon : {-4.0, -2.0, 0.0, 1.0}) {
        int ink = 0;
        for (int dx = 0; dx < 30; ++dx)
            for (int dy = 2; dy < 12; ++dy)
                ink += IsInk(image, p.LonToX(lon) + dx, top + dy);
        // A cross on the 52 N edge could add no more than three pixels to the box, in rows 2 to 4,
        // so more than five means a label.
        EXPECT_GT(ink, 5) << lon;
    }
}
