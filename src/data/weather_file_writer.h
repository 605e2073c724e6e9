#pragma once

#include "data/station.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Writes the binary forecast and observation files the program reads: the one encoder of the
// format. The program writes forecast files only when it imports GRIB forecasts; tests,
// benchmarks and the demo data use it too, so every fixture shows the bytes it stands for.

QByteArray EncodeReal6(double value);

// One station block: header, then `count` time groups from slots first..first+count-1 of the
// record, each with the records the block type holds.
QByteArray EncodeStationBlock(const TStation& station, int32_t blockType, uint16_t stepHours,
                              int firstSlot, int count);

// A whole file: one block per station, each with slots 1..steps (a forecast) or slot 48 alone
// (an observation, steps = 1 and observation = true).
QByteArray EncodeWeatherFile(const std::vector<const TStation*>& stations, int32_t blockType,
                             uint16_t stepHours, int steps, bool observation = false);

bool WriteFileBytes(const QString& path, const QByteArray& bytes);
