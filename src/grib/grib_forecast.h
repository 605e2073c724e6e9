#pragma once

#include "data/station.h"
#include "grib/grib_parameters.h"

#include <QDateTime>

#include <array>
#include <memory>
#include <utility>
#include <vector>

// A forecast converted from GRIB files, held as compactly as its values allow: for each target
// one value a point and step, in the units of the records but not yet rounded, NaN where
// missing. A station record takes several times the memory of those values, so records are made
// from them one point at a time, and a forecast file is written without all its records in
// memory at once.
class GribForecast {
public:
    struct Position {
        double lat = 0.0;
        double lon = 0.0;
    };

    GribForecast() = default;
    // Points at the positions with `stepCount` steps of `stepSeconds` from `base`.
    GribForecast(std::vector<Position> positions, const QDateTime& base, qint64 stepSeconds,
                 int stepCount);

    size_t PointCount() const { return positions_.size(); }
    const Position& PositionOf(size_t point) const { return positions_[point]; }
    int StepCount() const { return count_; }
    QDateTime TimeOf(int slot) const { return base_.addSecs(stepSeconds_ * (slot - 1)); }

    // The values of the target, made missing at the first call: point p's slot k at
    // p * StepCount() + k - 1.
    std::vector<float>& Values(GribTarget target);
    bool Holds(GribTarget target) const { return !values_[size_t(target)].empty(); }
    // A file without a wind sea of its own has its whole sea (height, direction, period) shown
    // as the wind sea.
    void SetSeaStandsForWindSea(bool stands) { seaStandsForWindSea_ = stands; }

    // Leaves out the points that hold no value at any step (nodes of fields masked over land):
    // directions and periods alone are none.
    void DropPointsWithoutValues();

    // The record of a point, Id "D" and its number from 1, named by its position.
    std::unique_ptr<TStation> Record(size_t point) const;

private:
    float At(GribTarget target, size_t point, int slot) const;
    bool HoldsAnyValue(size_t point) const;

    std::vector<Position> positions_;
    QDateTime base_;
    qint64 stepSeconds_ = 3600;
    int count_ = 0;
    bool seaStandsForWindSea_ = false;
    // By target; empty for a target without values. An array, not a map: writing a forecast
    // file asks for millions of values.
    std::array<std::vector<float>, kGribTargetCount> values_;
};
