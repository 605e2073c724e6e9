#pragma once

#include "data/station.h"

#include <QDateTime>

#include <memory>

// A station record whose every element in slots 1..steps holds a distinct value derived
// from the station number and the slot, so a reader that mixes up fields or slots is caught.
// Valid times start at `firstTime` and are `stepHours` apart.
std::unique_ptr<TStation> MakeSampleStation(int number, int steps, const QDateTime& firstTime,
                                            int stepHours);
