#pragma once

#include "voyage/voyage_page.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPagedPaintDevice;

// The voyage page put out whole: on a printer or PDF writer already set up, into a PDF file,
// as a picture, or scaled into a window's page area.

// Begins painting on the device (a printer or PDF writer, set to landscape by the caller),
// maps 0.01 mm onto it and draws the page. False when painting could not begin.
bool PaintVoyagePage(QPagedPaintDevice& device, const VoyagePage& page);

// The page as an A4 landscape PDF file titled "Voyage Forecast". False when it cannot be written.
bool WriteVoyagePdf(const VoyagePage& page, const QString& file);

// The printed page as a picture of 0.1 mm pixels.
QImage VoyagePagePicture(const VoyagePage& page);

// The page of that size (0.01 mm) drawn scaled into the area of a window, white underneath, as
// the preview shows it.
void DrawVoyagePageScaled(QPainter& painter, const VoyagePage& page, QSize pageUnits, QRect area);

// The area the preview gives the page in a client of that size: with the page's proportions,
// a fiftieth of the client left free above or beside it, centred the other way and moved 20
// pixels right, clear of the button bar.
QRect PreviewPageArea(QSize client, QSize pageUnits);
