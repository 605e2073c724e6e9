/*
 * Finds the station nearest to a pixel by giving FindBest a distance for each one, then searches
 * the list again to turn the returned pointer into an index.
 */
#include "chart/station_hit.h"

#include "data/units.h"

#include <cmath>

int FindStationAt(const TobsList& list, const MapProjection& projection, int x, int y,
                  int zoomFactor)
{
    const double radius = HitRadius(zoomFactor);
    const TStation* best = FindBest(list, [&](const TStation& s) {
        const double distance =
            std::hypot(projection.LonToX(s.Lon) - x, projection.LatToY(s.Lat) - y);
        // The exact distance is tested before rounding: at zoom factor 2 the radius is 10, so 10.3
        // is rejected although it rounds to 10.
        return distance <= radius ? RoundHalfEven(distance) : -1.0;
    });
    for (int i = 0; best != nullptr && i < list.Count(); ++i) {
        if (list.Get(i) == best)
            return i;
    }
    return -1;
}
