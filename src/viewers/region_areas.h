#pragma once

#include "chart/chart_area.h"
#include "data/places.h"
#include "viewers/region_windows.h"

#include <vector>

// The sea areas of the region windows' maps: one outline per entry, in degrees. They show
// roughly where each region lies; the regions' true bounds are the data server's.

// Area k belongs to entry k; an entry without area (named after the edition) has an empty
// outline. None for a window that is not one of RegionWindows().
const std::vector<GeoPolyline>& RegionAreas(const RegionWindow& window);

// The part of the sea the window's map shows: its areas with a margin of water and coast
// around them.
GeoArea RegionMapArea(const RegionWindow& window);

// The map files the coastlines are drawn from, by the part of Europe: the detailed ones, as
// the windows show small seas.
QString RegionMapFileName(const RegionWindow& window);
