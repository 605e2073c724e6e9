#pragma once

#include "base/edition.h"
#include "base/palette.h"

#include <QColor>

#include <array>

// Positions in the chart's colour set and what they are used for.
enum ChartColour {
    kColourBlack = 0,  // default pen and text, cover sectors, barbs of low speed
    kColourGreen = 1,  // rain, drizzle, showers
    kColourOlive = 2,
    kColourTeal = 3,
    kColourBlue = 4,    // rising tendency, snow, frost, water temperature, wave period
    kColourPurple = 5,  // pressure
    kColourRed = 6,     // falling tendency, thunderstorm, warmth, gusts, wave heights
    kColourMaroon = 7,
    kColourWhite = 8,   // inside of the cover circle, outline of the fog box
    kColourSilver = 9,  // fill of the fog box
    kColourNavy = 10,   // wind speed and direction values
    kColourYellow = 11  // fog lines
};

using ChartColours = std::array<QColor, 12>;

// The twelve colours in use at program start: the first half of the default palette.
inline ChartColours DefaultChartColours()
{
    const ColourTable palette = DefaultPalette();
    ChartColours colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = palette[i];
    return colours;
}

// Everything the symbols and station plots read besides the station itself. The chart window
// fills it from the process state and the settings before drawing, so the drawing code never
// reaches for either.
struct SymbolStyle {
    double SymbolScale = 0.88;  // 0.55 x ScaleFactor
    ChartColours CurrentColours = DefaultChartColours();

    // Set by the voyage sheet while it draws a route in 0.01-mm page units: symbols placed
    // beyond 1000 units are then scaled by the number of route points.
    bool largeModeFlag = false;
    int routePointCount = 0;

    // The weather sequence's field pictures draw barbs at double size.
    bool fieldDisplayDoubling = false;

    int FFUnit = 0;                  // wind unit: 0 knots, 1 m/s, 2 Beaufort
    bool observationsShown = false;  // observations rather than forecasts are plotted
    bool routePlanning = false;      // the chart is in route planning
    Edition edition = Edition::MAREVA;

    const QColor& colour(ChartColour index) const { return CurrentColours[index]; }
};
