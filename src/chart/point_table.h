#pragma once

#include "base/text_table.h"
#include "data/station.h"
#include "settings/settings.h"
#include "state/app_state.h"

#include <QDateTime>
#include <QStringList>

#include <array>

// What the point forecast table of a station depends on besides the station.
struct PointTableOptions {
    bool forecastMode = true;
    int ffUnit = 0;                  // "FF Unit": 0 knots, 1 m/s, 2 Beaufort
    bool degreesAndMinutes = false;  // "Grad Min"
    bool windInDegrees = false;      // the VELIRA edition writes the wind direction in degrees
    Language language = Language::German;
    QDateTime dataTime;  // the forecast's base time or the observations' time
    int stepCount = 0;
    // Observation mode: which slots hold a report (index = slot number).
    std::array<bool, kSlotCount + 1> available{};
};

// The keyed texts of the point forecast table and its window.
const TextTable& PointTableTexts();

// The fixed-width table of the station, one text line per entry: title, station line, headers,
// one line per step and, for sea points, the sea-state table. The columns line up only in a
// fixed-pitch font.
QStringList PointTableLines(const TStation& station, const PointTableOptions& options);

// The options of the running program: its mode, edition, data set and the settings "FF Unit",
// "Grad Min" and the language.
PointTableOptions PointTableOptionsOf(const AppState& state, const Settings& settings);
