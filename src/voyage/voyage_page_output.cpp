/*
 * Puts a finished page onto its targets. Each function sets up a mapping from 0.01 mm to its own
 * device and then calls DrawVoyagePage, so the layout is the same everywhere. PDF files go through
 * PaintVoyagePage as a printer does, while the preview first gets its area from PreviewPageArea.
 */
#include "voyage/voyage_page_output.h"

#include "data/units.h"
#include "printing/metric_page.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// A4 landscape in 0.01 mm.
const QSize kA4Landscape(29700, 21000);

// The picture's pixels are 0.1 mm, 254 to the inch.
constexpr int kPictureUnitsPerPixel = 10;
constexpr int kPicturePixelsPerInch = 254;

}  // namespace

bool PaintVoyagePage(QPagedPaintDevice& device, const VoyagePage& page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const MetricPage metric = MetricPageOf(QSize(device.width(), device.height()),
                                           device.logicalDpiX(), device.logicalDpiY());
    BeginMetricPrint(painter, metric);
    DrawVoyagePage(painter, page, VoyageSurface::Printer, device.logicalDpiY());
    return painter.end();
}

bool WriteVoyagePdf(const VoyagePage& page, const QString& file)
{
    QPdfWriter writer(file);
    writer.setTitle(QStringLiteral("Voyage Forecast"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    // The layout has to be complete before painting begins, as it then holds for the first page.
    // Without margins the writer's paint area is the whole sheet.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return PaintVoyagePage(writer, page);
}

QImage VoyagePagePicture(const VoyagePage& page)
{
    QImage picture(kA4Landscape / kPictureUnitsPerPixel, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Ten units fall on one pixel of the 2970 by 2100 picture, so the frame's left edge at 10000
    // lies at pixel 1000.
    painter.setWindow(QRect(QPoint(0, 0), kA4Landscape));
    DrawVoyagePage(painter, page, VoyageSurface::Printer, kPicturePixelsPerInch);
    // Painting must end before the picture is handed over.
    painter.end();
    return picture;
}

void DrawVoyagePageScaled(QPainter& painter, const VoyagePage& page, QSize pageUnits, QRect area)
{
    painter.save();
    painter.fillRect(area, Qt::white);
    // The fill and the clip are given in window pixels, so both must come before the page's units
    // are set; afterwards the same numbers would be read as 0.01 mm.
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setViewport(area);
    painter.setWindow(QRect(QPoint(0, 0), pageUnits));
    // Fonts in points come out at their printed size in the page's 0.01 mm.
    DrawVoyagePage(painter, page, VoyageSurface::Preview, 2540);
    painter.restore();
}

// Compares the shape of the free room with the page's. For A4 landscape, a client of 1600 by 800
// is limited by its height: the page is 1109 by 784 at (266, 16). One of 1000 by 800 is limited by
// its width: 940 by 665 at (40, 68). An empty client or page gives an empty area.
QRect PreviewPageArea(QSize client, QSize pageUnits)
{
    const int w = client.width();
    const int h = client.height();
    if (pageUnits.isEmpty() || w <= 0 || h <= 0)
        return {};
    const double pageRatio = double(pageUnits.width()) / pageUnits.height();
    const double freeRatio = double(w - w / 50) / double(h - h / 50);
    if (freeRatio >= pageRatio) {
        const int height = h - h / 50;
        const int width = RoundHalfEven(height * pageRatio);
        // Shifted 20 pixels off the bar, but never past the right edge.
        const int left = std::min(RoundHalfEven(w / 2.0 - width / 2.0) + 20, w - width);
        return QRect(left, h / 50, width, height);
    }
    // As wide as the room leaves beside the margins, so that the page's right edge shows.
    const int width = w - 2 * (w / 50) - 20;
    const int height = RoundHalfEven(width / pageRatio);
    return QRect(w / 50 + 20, RoundHalfEven(h / 2.0 - height / 2.0), width, height);
}
