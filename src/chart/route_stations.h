#pragma once

#include "base/edition.h"
#include "chart/projection.h"
#include "data/station.h"
#include "data/station_choice.h"

#include <QPoint>

#include <vector>

// A forecast point found near a leg: its index in the list and how far its pixel position lies
// from the leg (across the leg's major axis, or from the leg's end point).
struct LegCandidate {
    int index = 0;
    double distance = 0.0;
};

// At most this many points are considered per leg; the first five of them are chosen.
constexpr int kMaxLegCandidates = 150;
constexpr int kStationsChosenPerLeg = 5;

// The forecast points near the leg from pixel p to pixel q of the chart drawn with `projection`:
// those within the leg's extent along its major axis (x when the leg is at least
// as wide as it is high, else y) that lie no further than the tolerance from the line across
// that axis, then those within the tolerance of q in x and y. The tolerance is the leg's pixel
// length, times the zoom factor except in NAVIRO, SUPPLA, VELIRA and ZONARIS. The first five are
// added to `choice` with the leg's distance in nautical miles (rounded) as their value while it
// holds fewer than 39. Returns all candidates, nearest first.
std::vector<LegCandidate> FindStationsAlongLeg(QPoint p, QPoint q, const TobsList& stations,
                                               const MapProjection& projection, int zoomFactor,
                                               Edition edition, double legDistanceNm,
                                               StationChoice& choice);
