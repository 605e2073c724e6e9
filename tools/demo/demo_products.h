#pragma once

#include "base/edition.h"
#include "demo_points.h"
#include "settings/settings.h"

#include <QString>

#include <vector>

// Which data files the demo writes for an edition, and what each holds.

enum class DemoProductKind { Observation, Forecast, Outlook };

struct DemoProduct {
    QString extension;  // as the program looks for it (data_file_names.h)
    DemoProductKind kind = DemoProductKind::Forecast;
    GeoBox area;
    double latSpacing = 0.5;  // of the forecast grid, degrees
    double lonSpacing = 0.75;
    int steps = 48;        // forecast steps; observations have one
    int stepHours = 3;     // between steps; for observations the hours an earlier file lies back
    int earlierFiles = 0;  // observations: files of as many earlier times (LITORA's history)
};

// The login suffix of the NAVIRO, SUPPLA and EXPLORA files when the settings name no login.
inline constexpr const char* kDemoLoginSuffix = "x3";

// The packages (VELIRA and ZONARIS region numbers) the demo writes, besides the one the
// settings choose.
inline constexpr int kDemoPackages[] = {1, 2, 3, 4, 5, 6, 7};

// The chart regions.
inline constexpr GeoBox kNorthRegion{47.0, 66.0, -15.0, 32.0};
inline constexpr GeoBox kSouthRegion{27.0, 48.0, -20.0, 42.0};

// Every file the edition looks for under its settings: the observations and the forecasts (and
// outlooks) of both regions, their east and west parts, the packages and the login suffix
// (kDemoLoginSuffix when the settings' "LoginName" is shorter than two characters).
std::vector<DemoProduct> DemoProductsFor(Edition edition, const Settings& settings);
