#include "printing/metric_page.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(MetricPage, MapsHundredthsOfAMillimetreOntoThePrintersPixels)
{
    const struct {
        QSize pixels;
        int dpiX;
        int dpiY;
        int width;
        int height;
        QSize window;
    } cases[] = {
        // A4 at 600 dpi: 4961 x 7016 pixels, 210 x 297 mm less one pixel.
        {{4961, 7016}, 600, 600, 20997, 29696, {4572, 4572}},
        // 300 dpi: 36 x 254 units for 1080 pixels.
        {{2480, 3508}, 300, 300, 20988, 29692, {9144, 9144}},
        // Different resolutions across and down.
        {{4961, 3508}, 600, 300, 20997, 29692, {4572, 9144}},
    };
    for (const auto& c : cases) {
        const MetricPage page = MetricPageOf(c.pixels, c.dpiX, c.dpiY);
        EXPECT_EQ(page.width, c.width) << c.dpiX;
        EXPECT_EQ(page.height, c.height) << c.dpiY;
        EXPECT_EQ(page.windowExtent, c.window) << c.dpiX;
        EXPECT_EQ(page.viewportExtent, QSize(1080, 1080));
    }
}

TEST(MetricPage, OneLogicalUnitIsAHundredthOfAMillimetreAt600Dpi)
{
    QImage device(2000, 2000, QImage::Format_RGB32);
    QPainter painter(&device);
    BeginMetricPrint(painter, MetricPageOf(device.size(), 600, 600));
    // 25.4 mm are one inch, 600 device pixels.
    EXPECT_EQ(painter.combinedTransform().map(QPointF(2540, 2540)), QPointF(600, 600));
    EXPECT_EQ(painter.combinedTransform().map(QPointF(4572, 0)), QPointF(1080, 0));
}

TEST(SetPrintFontPoints, GivesTheSizeThatComesOutRightInHundredthsOfAMillimetre)
{
    const struct {
        int points;
        int ppi;
        int size;
    } cases[] = {
        {10, 600, 42},   // 10 * 2540 / 600 = 42.33
        {-10, 600, 42},  // a height given as a negative number counts the same
        {12, 300, 101},  // 101.6
        {8, 96, 211},    // 211.67
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetPrintFontPoints(c.points, c.ppi), c.size) << c.points << " " << c.ppi;
    // That size at 600 pixels per inch is 350 units: 3.5 mm, about the 3.53 mm of 10 points.
    EXPECT_EQ(PrintFontPixels(SetPrintFontPoints(10, 600), 600), 350);
}

}  // namespace
