#pragma once

#include "base/edition.h"
#include "chart/projection.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class SeaMask;

// The start pictures of the main menu: the edition's sea area with its coastline and the
// edition's name in large letters, one bitmap per edition in the program directory.

// Small enough to stay clear of the main menu's centred title on a window 1024 pixels wide.
inline constexpr QSize kStartPictureSize{320, 240};
inline const QColor kStartPictureSea(142, 184, 222);
inline const QColor kStartPictureLand(240, 236, 222);
inline const QColor kStartPictureCoast(62, 84, 110);
inline const QColor kStartPictureTitle(20, 42, 86);

// The sea area of an edition: the longitudes that fill the picture's width around a latitude
// in its middle, and the map whose coastline is drawn (a base name in the program directory).
// Every area lies inside the sea mask, which gives land and sea.
struct StartPictureArea {
    double west = 0.0;
    double east = 0.0;
    double centreLat = 0.0;
    const char* mapBase = "";
};
StartPictureArea StartPictureAreaOf(Edition edition);

// The projection of the area onto a picture of that size.
MapProjection StartPictureProjection(const StartPictureArea& area, QSize size);

// Draws the picture: sea, land from the mask, the coastline of the map files at mapBasePath
// (a path without extension; none drawn when they cannot be read) and the title in a band
// across the bottom.
QImage DrawStartPicture(const StartPictureArea& area, const QString& mapBasePath,
                        const SeaMask& mask, const QString& title, QSize size);

// Writes every edition's picture under its start-picture name into outDir, taking the sea
// mask and the map files from resourcesDir. Returns the files written; `error` names what
// failed when one could not be made.
QStringList WriteStartPictures(const QString& resourcesDir, const QString& outDir, QString* error);
