#pragma once

#include <QSize>

class QPainter;

// A printed page drawn in hundredths of a millimetre, whatever the printer's resolution.
struct MetricPage {
    int width = 0;   // the page in 0.01 mm
    int height = 0;  // the page in 0.01 mm
    QSize windowExtent;
    QSize viewportExtent;
};

// The page of that size in device pixels at that resolution. The window of (10800 / dpi) × 254
// logical units maps onto 1080 device pixels, which makes one unit 0.01 mm; the division is
// whole-numbered per direction, so resolutions that do not divide 10800 are a little off.
MetricPage MetricPageOf(QSize pagePixels, int dpiX, int dpiY);

// Maps the painter's logical units onto the page's 0.01 mm.
void BeginMetricPrint(QPainter& painter, const MetricPage& page);

// The font size that makes text of that many points come out right in 0.01 mm units on a
// device of `pixelsPerInch`: |points| × 2540 / pixelsPerInch, whole-numbered.
int SetPrintFontPoints(int points, int pixelsPerInch);

// The pixel size of a font of that size on a device of `pixelsPerInch`, in the page's logical
// units: font sizes count points of 1/72 inch.
int PrintFontPixels(int fontSize, int pixelsPerInch);
