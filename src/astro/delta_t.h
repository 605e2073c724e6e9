#pragma once

// Terrestrial Time minus Universal Time in seconds at a Julian Day (UT). Around the present the
// polynomials of Espenak and Meeus, which stay within seconds of the observed values; libnova's
// own extrapolation gives twice the observed value for the 2020s, a minute too much.
double DeltaTSeconds(double jd);
