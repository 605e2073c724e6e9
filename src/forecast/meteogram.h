#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "data/station.h"
#include "data/weather_file.h"
#include "forecast/meteogram_layout.h"
#include "settings/settings.h"
#include "state/app_state.h"
#include "symbols/symbol_style.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <array>

class QPainter;

// The point size of the meteogram's font at 96 pixels per inch, and of exported pictures.
inline constexpr int kMeteogramFontPoints = 8;

// The meteogram's font size on a screen of that resolution: 8 points at 96 pixels per inch.
int MeteogramFontPoints(int pixelsPerInch);

// Arial of that point size.
QFont MeteogramFont(int points);

// Everything the meteogram of one point draws from.
struct MeteogramScene {
    const TStation* station = nullptr;
    bool forecastMode = true;
    TimeSteps steps;
    // In observation mode a slot counts only when it was filled from a file (index = slot).
    std::array<bool, kSlotCount + 1> observed{};
    MeteogramOptions options;
    SymbolStyle symbols;
    Language language = Language::German;
    int fontPoints = kMeteogramFontPoints;
};

// The scene of the point as the loaded data set and the settings give it.
MeteogramScene MeteogramSceneOf(const AppState& state, const Settings& settings,
                                const TStation& point, bool forecastMode, Language language);

// The heading above the picture: the point's name and position, set in by blanks.
QString MeteogramHeading(const TStation& point, bool degreesAndMinutes);

// The title line of the printout: the service and edition, the forecast's time and the
// point; in LITORA's observation mode the current reports instead of the forecast time.
QString MeteogramPrintHeading(Edition edition, Language language, bool forecastMode,
                              const QString& forecastTimeText, const QString& pointName);

// The axis range of the temperature panel: the highest temperature and the lowest dew point
// (the lowest temperature without dew points), or, when neither exists, the sea surface
// temperatures of a sea point. None when there is nothing to draw.
std::optional<AxisBounds> TemperatureRange(const MeteogramScene& scene);

// Draws the meteogram of the scene's point as a window of the given outer size shows it: the
// weather row, then the panels of wind, temperature, pressure and precipitation or sea state
// on one time axis. The surface is expected to be white.
void DrawMeteogram(QPainter& painter, QSize window, const MeteogramScene& scene);
