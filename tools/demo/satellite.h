#pragma once

#include "chart/projection.h"
#include "situation.h"

#include <QImage>
#include <QSize>
#include <QString>

class SeaMask;

// The satellite pictures of the demo: an infrared view of the eastern Atlantic, the North Sea
// and the Baltic in which the clouds follow the demo weather. Cold cloud tops are bright: the
// frontal bands and the comma cloud round the low white, the low stratus of the warm sector
// grey, the showers of the cold air scattered cells, fair weather clear; the sea is dark and
// the land grey below them.

// The picture `hours` after the base time, `size` pixels, with the coastlines of the map
// files of `mapBase` (path without extension) and its time in the corner.
QImage SatellitePicture(const Situation& situation, const SeaMask& mask, double hours, QSize size,
                        const QString& mapBase);

// Where the positions lie on a satellite picture of `size` pixels.
MapProjection SatelliteProjection(QSize size);
