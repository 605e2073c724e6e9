#pragma once

#include "situation.h"

#include <QImage>
#include <QSize>
#include <QString>

class SeaMask;

// The ice chart of the Baltic Sea at the demo's base time: the ice concentration in the usual
// colours of ice charts, with fast ice along the coasts, over the coastlines.

// The share of the sea covered by ice (0 to 1) at a position (0 on land and outside the Baltic)
// on the date of the situation's base time. Ice forms first in the far north of the Bothnian
// Bay, at the eastern end of the Gulf of Finland and along the coasts, and spreads south and
// west as the winter goes on: in December the Bothnian Bay and the eastern Gulf of Finland
// carry ice, the open Baltic none.
double IceConcentration(const Situation& situation, const SeaMask& mask, double lat, double lon);

// The chart, `size` pixels, with the coastlines of the map files of `mapBase` (path without
// extension).
QImage IceChart(const Situation& situation, const SeaMask& mask, QSize size,
                const QString& mapBase);
