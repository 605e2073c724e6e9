/*
 * Converts between device pixels and hundredths of a millimetre for printing: MetricPageOf works
 * out the page and its window, BeginMetricPrint applies them to a painter.
 */
#include "printing/metric_page.h"

#include <QPainter>

#include <cstdlib>

MetricPage MetricPageOf(QSize pagePixels, int dpiX, int dpiY)
{
    MetricPage page;
    if (dpiX <= 0 || dpiY <= 0)
        return page;
    // Multiplied before the whole-number division to keep precision: 4961 pixels at 600 dpi give
    // 4960 × 2540 / 600 = 20997, just under 210 mm.
    page.width = (pagePixels.width() - 1) * 2540 / dpiX;
    page.height = (pagePixels.height() - 1) * 2540 / dpiY;
    page.windowExtent = QSize(10800 / dpiX * 254, 10800 / dpiY * 254);
    page.viewportExtent = QSize(1080, 1080);
    return page;
}

void BeginMetricPrint(QPainter& painter, const MetricPage& page)
{
    painter.setWindow(0, 0, page.windowExtent.width(), page.windowExtent.height());
    painter.setViewport(0, 0, page.viewportExtent.width(), page.viewportExtent.height());
}

int SetPrintFontPoints(int points, int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return 0;
    return std::abs(points) * 2540 / pixelsPerInch;
}

int PrintFontPixels(int fontSize, int pixelsPerInch)
{
    return fontSize * pixelsPerInch / 72;
}
