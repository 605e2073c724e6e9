#pragma once

#include "situation.h"

#include <QSize>
#include <QString>

class QPainter;
class SeaMask;

// The sea-state chart of the demo: the significant wave height of wind sea and swell together,
// forecast a day ahead for the North Sea and the Baltic, in coloured bands with a line every
// metre and arrows for the direction the higher waves run.

// The hours after the base time the chart is valid for.
inline constexpr int kSeaStateForecastHours = 24;

// Draws the chart onto a surface of `size` pixels, with the coastlines of the map files of
// `mapBase` (path without extension).
void DrawSeaStateChart(QPainter& painter, QSize size, const Situation& situation,
                       const SeaMask& mask, const QString& mapBase);
