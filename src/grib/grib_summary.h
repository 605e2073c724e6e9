#pragma once

#include "grib/grib_import.h"

// What an import took over, in plain words of either language, for the window's summary and
// the command's report.

// The steps: "1 step, valid 2011-01-15 12 UTC", "48 steps of 3 hours, valid 2026-12-16 00 UTC
// to 2026-12-21 21 UTC".
QString GribStepsText(const GribDataSet& data, Language language);

// A time as the summary gives it: "2026-12-16 00 UTC", in German "16.12.2026 00 UTC".
QString GribTimeText(const QDateTime& time, Language language);

// An area: "27.0° N to 66.0° N, 22.5° W to 42.0° E".
QString GribAreaText(const GribArea& area, Language language);
