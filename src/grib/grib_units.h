#pragma once

#include "grib/grib_parameters.h"

#include <QString>

// The units of GRIB parameters turned into those of the station records.

// Wind (or current) components in m/s to the direction the wind comes from (0 < d <= 360;
// 0 in a calm) and knots.
struct WindFromComponents {
    double fromDeg = 0.0;
    double speedKt = 0.0;
};
WindFromComponents WindFromUV(double u, double v);
// The direction a current flows towards (0 <= d < 360) and its speed in tenths of a knot, as
// the records hold currents.
WindFromComponents CurrentFromUV(double u, double v);

// A value of the target's parameter in the units of the records, not yet rounded: knots,
// hectopascals, degrees Celsius, eighths, kilometres, decimetres, degrees and seconds; `units`
// are the parameter's as ecCodes gives them. Wind and current components stay in m/s, the
// accumulated precipitation becomes tenths of a millimetre.
double InRecordUnits(GribTarget target, double value, const QString& units);
// Whether InRecordUnits looks at the units of the target's parameter: ecCodes is slow to tell
// them, so they are asked for only then.
bool UnitsMatter(GribTarget target);

// A direction in whole degrees, 1 to 360.
int RoundedDirection(double deg);

// The length in metres of deep-water waves of that period in seconds.
int WaveLengthM(double periodS);
