#pragma once

#include <QColor>

#include <array>

// A colour stored as the integer 0xBBGGRR (blue in the high byte), as the settings hold them.
QColor ColourFromBgr(int bgr);

// The chart's colour table: twelve colours in use, then their black-and-white variant for
// printing.
using ColourTable = std::array<QColor, 24>;
ColourTable DefaultPalette();
