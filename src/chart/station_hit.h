#pragma once

#include "chart/projection.h"
#include "data/station.h"

// The station nearest to the pixel (x, y) within ZoomFactor + 8 pixels, as its index in the
// list, or -1 when there is none. Distances are compared in whole pixels; of two stations at
// the same distance the one earlier in the list wins.
int FindStationAt(const TobsList& list, const MapProjection& projection, int x, int y,
                  int zoomFactor);

// The pixels around the cursor within which a station counts as pointed at.
inline int HitRadius(int zoomFactor)
{
    return zoomFactor + 8;
}
