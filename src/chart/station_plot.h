#pragma once

#include "symbols/symbol_style.h"

#include <QString>

class QPainter;
struct TStation;

// Draws the elements named by the letters of plotCode for time slot t (1 to 48) of the station
// around its pixel position (x, y): F barb, M speed, R direction, B gusts, N cover,
// T air temperature, P pressure, w weather, V visibility, W water temperature, a tendency,
// d tendency amount, H wind sea, D swell, A total sea, s current, S name. A code of one letter
// draws its element at the station point itself. Texts use the painter's font; the painter's
// state is left as it was.
void DrawStationPlot(const TStation& station, int t, const QString& plotCode, int x, int y,
                     QPainter& painter, const SymbolStyle& style);
