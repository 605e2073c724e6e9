#pragma once

#include <QDateTime>

// The moon's principal phases after Meeus, Astronomical Algorithms, ch. 49: the mean phase of
// a lunation corrected by its periodic terms, good to well under a minute for centuries around
// the present. Times are UTC.

// The new moon that began the lunation containing the moment, and the full moon of that
// lunation (which may still lie ahead).
QDateTime LunationNewMoon(const QDateTime& moment);
QDateTime LunationFullMoon(const QDateTime& moment);
// The new and the full moon of the lunation after the one containing the moment.
QDateTime FollowingNewMoon(const QDateTime& moment);
QDateTime FollowingFullMoon(const QDateTime& moment);

// The Julian Ephemeris Day of the phase with lunation number k counted from the new moon of
// 2000 January 6: a whole k is a new moon, k + 0.5 the full moon after it.
double PhaseEphemerisDay(double k);
