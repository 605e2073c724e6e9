/*
 * Draws the start picture of each edition and saves it as a BMP file. WriteStartPictures loads the
 * sea mask once and goes through the editions; for each, StartPictureAreaOf gives the map section
 * and DrawStartPicture paints land and sea, the coast and then the title band over them. The mask
 * and the coast share one projection, so the coloured land and the coastline match.
 */
#include "start_picture.h"

#include "chart/coastlines.h"
#include "data/drawing_font.h"
#include "data/sea_mask.h"
#include "picture_map.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

StartPictureArea StartPictureAreaOf(Edition edition)
{
    // Each case returns its own area; MAREVA leaves the switch and takes the area at the end,
    // which also serves a value outside the list.
    switch (edition) {
        case Edition::NAVIRO:  // the ferry routes of the North Sea and the Baltic
            return {0.0, 28.0, 56.0, "seemap"};
        case Edition::SUPPLA:  // the sea areas from the Channel to the Baltic
            return {-6.0, 23.0, 55.0, "seemap"};
        case Edition::LITORA:  // the German coasts, Denmark and the Skagerrak
            return {3.0, 16.0, 54.8, "mapono"};
        case Edition::VELIRA:  // northern Europe, where the regions are chosen
            return {-12.0, 32.0, 56.5, "seemap"};
        case Edition::ZONARIS:  // the Mediterranean and the Black Sea
            return {0.0, 36.0, 39.0, "seemed"};
        case Edition::EXPLORA:  // the Atlantic approaches of Europe
            return {-19.0, 14.0, 50.0, "mapnord"};
        case Edition::MAREVA:  // the North Sea and the Baltic
            break;
    }
    return {-5.0, 30.0, 57.0, "seemap"};
}

MapProjection StartPictureProjection(const StartPictureArea& area, QSize size)
{
    return FillingProjection(QRect(QPoint(0, 0), size), area.centreLat, area.west, area.east);
}

QImage DrawStartPicture(const StartPictureArea& area, const QString& mapBasePath,
                        const SeaMask& mask, const QString& title, QSize size)
{
    // QImage leaves new pixels undefined, so the painting of land and sea below has to cover the
    // whole rectangle.
    QImage image(size, QImage::Format_RGB32);
    const MapProjection projection = StartPictureProjection(area, size);
    const QRgb sea = kStartPictureSea.rgb();
    const QRgb land = kStartPictureLand.rgb();
    PaintPixels(image, image.rect(), projection, mask,
                [&](double, double, double landShare) { return landShare > 0.5 ? land : sea; });

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawCoastlines(mapBasePath, painter, projection, QPen(kStartPictureCoast, 1));

    // The name on a light band across the bottom, as large as the width allows.
    const int bandHeight = size.height() / 4;
    const QRect band(0, size.height() - bandHeight, size.width(), bandHeight);
    // An opacity of 200 out of 255 lets the map shimmer through the band.
    painter.fillRect(band, QColor(255, 255, 255, 200));
    painter.setPen(QPen(kStartPictureCoast, 1));
    painter.drawLine(band.topLeft(), band.topRight());
    // Bold type and the wider letter spacing are set before the measuring, because both change the
    // width of the title.
    QFont font = DrawingFontInPixels(bandHeight * 2 / 3);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 106);
    // The title shrinks pixel by pixel until it fits nine tenths of the width. It stops at 10
    // pixels, even if a very long title is still wider.
    const int room = size.width() * 9 / 10;
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(title) > room)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(kStartPictureTitle);
    painter.drawText(band, Qt::AlignCenter, title);

    painter.setPen(QPen(kStartPictureCoast, 1));
    painter.setBrush(Qt::NoBrush);
    // Qt draws the right and lower sides of an outline one pixel outside the rectangle, so it is
    // made one smaller to keep them in the picture.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

// Returns the files written so far, so a failure halfway gives a shorter list and a message in
// `error`, which must not be null. Without the sea mask nothing is written.
QStringList WriteStartPictures(const QString& resourcesDir, const QString& outDir, QString* error)
{
    const QDir resources(resourcesDir);
    const std::optional<SeaMask> mask =
        SeaMask::Load(resources.filePath(QString::fromLatin1(SeaMask::kFileName)));
    if (!mask) {
        *error = QStringLiteral("cannot read the sea mask in ") + resourcesDir;
        return {};
    }
    // Its result is not looked at: a folder that cannot be made shows up as a failed save below.
    QDir().mkpath(outDir);
    QStringList written;
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        const EditionInfo& info = InfoOf(edition);
        const StartPictureArea area = StartPictureAreaOf(edition);
        const QImage picture =
            DrawStartPicture(area, resources.filePath(QString::fromLatin1(area.mapBase)), *mask,
                             QString::fromLatin1(info.title), kStartPictureSize);
        const QString file = QDir(outDir).filePath(QString::fromLatin1(info.startPicture));
        if (!picture.convertToFormat(QImage::Format_RGB888).save(file, "BMP")) {
            *error = QStringLiteral("cannot write ") + file;
            return written;
        }
        written << file;
    }
    return written;
}
