#pragma once

#include "situation.h"

class SeaMask;

// Waves and currents of the demo data, in the units of the station records.

// One wave system: height in decimetres, period in seconds, wave length in metres and the
// direction it comes from (1 to 360 degrees).
struct WaveSystem {
    int heightDm = 0;
    int periodS = 0;
    int lengthM = 0;
    int fromDeg = 360;
};

// The wind sea raised by a wind blowing over `fetchKm` of open water, limited by the time
// a wind usually blows steadily (twelve hours); a fully developed sea at most. Comes from the
// wind's direction.
WaveSystem GrowWindSea(const SurfaceWind& wind, double fetchKm);

// The swell that reaches the position from the storm areas of the lows (and the Atlantic's
// usual swell from the west-north-west) over open water; sheltered waters get little or none.
WaveSystem SwellAt(const Situation& situation, const SeaMask& mask, double lat, double lon,
                   double hours);

// Significant height of wind sea and swell together, decimetres.
int TotalWaveHeightDm(const WaveSystem& windSea, const WaveSystem& swell);

// The current: a wind drift everywhere and, in the straits, the tidal stream and the outflow
// of the Baltic and the Black Sea. Speed in tenths of a knot, direction it sets towards.
struct SeaCurrent {
    double speedTenthsKt = 0.0;
    double towardsDeg = 0.0;
};
SeaCurrent CurrentAt(double lat, double lon, const QDateTime& time, const SurfaceWind& wind);
