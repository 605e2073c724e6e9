#pragma once

#include <QImage>
#include <QString>

class QPagedPaintDevice;

// Prints the picture on one page of the device as the bitmap printout places it: the same
// margin on every side, as large as it fits without distortion, centred, with the title at
// the top left of the printable area. For devices that need no dialog, such as a PDF file.
// Returns false when the device cannot take the page.
bool PrintPictureOnPage(QPagedPaintDevice& device, const QImage& picture, const QString& title);
