#pragma once

#include "chart/projection.h"
#include "settings/settings.h"
#include "state/app_state.h"

#include <QPoint>
#include <QString>

#include <optional>

// An area of the chart in decimal degrees, east and north positive.
struct GeoArea {
    double north = 0.0;
    double south = 0.0;
    double west = 0.0;
    double east = 0.0;
};

// The shown area is kept in the settings' region edges, so it is there at the next start.
GeoArea ChartAreaOf(const Settings& settings);
void SetChartArea(Settings& settings, const GeoArea& area);

// The map for the region code ("n" or "s"; EXPLORA always "n"): its base name, relative to the
// program directory. Prefers the detailed map when the setting "Map" is on and its points file
// exists.
QString ChooseMapFile(Edition edition, const QString& regionCode, const Settings& settings,
                      const QString& programDir);

// The area the edition's charts cover: the maps of both regions together (EXPLORA's one map).
// None when no map can be read.
std::optional<GeoArea> EditionArea(Edition edition, const Settings& settings,
                                   const QString& programDir);

// What choosing the area found: the map, the full area that zooming out returns to, and what
// the user must be told.
struct AreaChoice {
    QString baseName;
    GeoArea fullArea;
    bool extentMissing = false;  // the map's index could not be read
    bool pointsMissing = false;  // the map's points file does not exist
    bool endProgram = false;     // the user answered the missing map with Cancel
};

// Chooses region, map and area when the chart opens or the data set changes: from the loaded
// forecast points when there are any (those over the region shown and beyond keep it), else
// from the map; a saved area of the same region is kept. Updates the region letter ("Last")
// and the chart area in the settings.
AreaChoice ChooseArea(const AppState& state, Settings& settings);

// An area whose fit gives no scale (no width or no height) is widened by 0.05 degrees.
GeoArea WidenCollapsedArea(const GeoArea& area);

// The area of a dragged zoom rectangle, corners in any order; none when it has no width or
// no height.
std::optional<GeoArea> ZoomRectangleArea(QPoint corner1, QPoint corner2,
                                         const MapProjection& projection);

// A zoom rectangle's start point is kept off the area above the northern and left of the
// western edge of the map.
QPoint ClampZoomStart(QPoint start, const MapProjection& projection, int barHeight);
