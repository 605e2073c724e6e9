#pragma once

#include "gps/gps_source.h"
#include "settings/settings.h"

#include <optional>

// The source the settings choose: gpsd when its address is set, else the serial device named
// or numbered. Nothing when the address or the port number is unusable.
std::optional<GpsSource> GpsSourceOf(const Settings& settings);
