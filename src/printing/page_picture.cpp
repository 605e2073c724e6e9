/*
 * Prints one picture with its title on a single page. The paper and paintable rectangles, taken at
 * the device's resolution, give the printable area; the picture is fitted into it before the
 * painter begins the page.
 */
#include "printing/page_picture.h"

#include "data/drawing_font.h"
#include "printing/print_layout.h"

#include <QPagedPaintDevice>
#include <QPainter>

bool PrintPictureOnPage(QPagedPaintDevice& device, const QImage& picture, const QString& title)
{
    const QPageLayout layout = device.pageLayout();
    const int resolution = device.logicalDpiX();
    const QRect paper = layout.fullRectPixels(resolution);
    const QRect page = layout.paintRectPixels(resolution);
    const PrintArea area = PrintableArea(paper, page);
    const QRect target = FitImage(area.rect.size(), picture.size()).translated(area.rect.topLeft());

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setClipRect(area.rect);
    // A null picture gives an empty target, and the page then carries the title alone.
    if (!target.isEmpty())
        painter.drawImage(target, picture);
    painter.setFont(DrawingFont(10));
    painter.drawText(area.rect, Qt::AlignLeft | Qt::AlignTop, title);
    return painter.end();
}
