#pragma once

#include "chart/projection.h"

#include <QString>

class QPainter;

// The grid setting holds the spacing in tenths of a degree (5, 10, 20 or 50), plus 100 when
// full lines are drawn instead of crosses. The grid menu shows it as this choice.
struct GridChoice {
    bool lines = false;
    int spacingTenths = 50;
};
GridChoice GridChoiceOf(int setting);
int GridSettingOf(const GridChoice& choice);

// A degree label: the value rounded, right-aligned in two characters, and "°" (" 5°", "54°").
QString GridLabel(double degrees);

// Degree labels along the edges and a cross (or full lines) at every grid crossing, with the
// painter's pen and font.
void DrawGrid(int setting, QPainter& painter, const MapProjection& projection);
