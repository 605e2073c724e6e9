#pragma once

#include <QDateTime>

// UTC minus local time of the computer's time zone, as a fraction of a day, with daylight-saving
// time when it is in force now (local time = UTC - offset). 0 when the zone cannot be read.
double LocalUtcOffset();

// The same offset in force at the given moment; 0 for an invalid moment.
double LocalUtcOffset(const QDateTime& moment);
