/*
 * Computes new and full moons as UTC moments. Each date function turns its moment into a Julian
 * Day, finds the whole number k of the new moon at or before it, adds 0, 0.5, 1 or 1.5 for the
 * phase asked for and converts that phase's day back. PhaseEphemerisDay supplies the day in
 * Terrestrial Time as a mean phase plus periodic corrections, and PhaseDay brings it to Universal
 * Time, so the search compares like with like.
 */
#include "astro/lunation.h"

#include "astro/delta_t.h"
#include "astro/julian_day.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// One periodic term: coefficient × E^ePower × sin(m·M + mm·M' + f·F + o·Ω).
struct PhaseTerm {
    // Both coefficients are in days; the fraction of k decides which of the two applies.
    double newMoon;
    double fullMoon;
    // Kept apart from m, because some of the smallest terms have a nonzero m but power 0.
    int ePower;
    int m;
    int mm;
    int f;
    int o;
};

// Meeus table for the new and full moon (ch. 49), largest terms first.
constexpr std::array<PhaseTerm, 25> kPhaseTerms{{
    {-0.40720, -0.40614, 0, 0, 1, 0, 0},   {0.17241, 0.17302, 1, 1, 0, 0, 0},
    {0.01608, 0.01614, 0, 0, 2, 0, 0},     {0.01039, 0.01043, 0, 0, 0, 2, 0},
    {0.00739, 0.00734, 1, -1, 1, 0, 0},    {-0.00514, -0.00515, 1, 1, 1, 0, 0},
    {0.00208, 0.00209, 2, 2, 0, 0, 0},     {-0.00111, -0.00111, 0, 0, 1, -2, 0},
    {-0.00057, -0.00057, 0, 0, 1, 2, 0},   {0.00056, 0.00056, 1, 1, 2, 0, 0},
    {-0.00042, -0.00042, 0, 0, 3, 0, 0},   {0.00042, 0.00042, 1, 1, 0, 2, 0},
    {0.00038, 0.00038, 1, 1, 0, -2, 0},    {-0.00024, -0.00024, 1, -1, 2, 0, 0},
    {-0.00017, -0.00017, 0, 0, 0, 0, 1},   {-0.00007, -0.00007, 0, 2, 1, 0, 0},
    {0.00004, 0.00004, 0, 0, 2, -2, 0},    {0.00004, 0.00004, 0, 3, 0, 0, 0},
    {0.00003, 0.00003, 0, 1, 1, -2, 0},    {0.00003, 0.00003, 0, 0, 2, 2, 0},
    {-0.00003, -0.00003, 0, 1, 1, 2, 0},   {0.00003, 0.00003, 0, -1, 1, 2, 0},
    {-0.00002, -0.00002, 0, -1, 1, -2, 0}, {-0.00002, -0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0.00002, 0, 0, 4, 0, 0},
}};

// The planetary arguments A1..A14 (degrees at k = 0, degrees per lunation) and their
// coefficients in days, common to all phases.
struct PlanetaryTerm {
    double start;
    double perLunation;
    // Multiplied by the square of the centuries since 2000; zero for all but the first argument.
    double perCenturySquared;
    double coefficient;
};
constexpr std::array<PlanetaryTerm, 14> kPlanetaryTerms{{
    {299.77, 0.107408, -0.009173, 0.000325},
    {251.88, 0.016321, 0.0, 0.000165},
    {251.83, 26.651886, 0.0, 0.000164},
    {349.42, 36.412478, 0.0, 0.000126},
    {84.66, 18.206239, 0.0, 0.000110},
    {141.74, 53.303771, 0.0, 0.000062},
    {207.14, 2.453732, 0.0, 0.000060},
    {154.84, 7.306860, 0.0, 0.000056},
    {34.52, 27.261239, 0.0, 0.000047},
    {207.19, 0.121824, 0.0, 0.000042},
    {291.34, 1.844379, 0.0, 0.000040},
    {161.72, 24.198154, 0.0, 0.000037},
    {239.56, 25.513099, 0.0, 0.000035},
    {331.55, 3.592518, 0.0, 0.000023},
}};

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The Julian Day (UT) of the phase with lunation number k.
double PhaseDay(double k)
{
    const double jde = PhaseEphemerisDay(k);
    // The difference is looked up at jde itself; being about a minute off there changes it by a
    // negligible amount.
    return jde - DeltaTSeconds(jde) / 86400.0;
}

// The lunation number of the new moon that began the lunation containing the Julian Day.
double LunationNumber(double jd)
{
    // 2451550.09766 is the mean new moon of k = 0; the estimate is off by at most one.
    double k = std::floor((jd - 2451550.09766) / 29.530588861);
    // The estimate uses mean phases, the loops the true ones, and they end with PhaseDay(k) <= jd
    // < PhaseDay(k + 1). For jd 2451550.2 the estimate is 0, but that new moon falls near
    // 2451550.26, so k becomes -1.
    while (PhaseDay(k) > jd)
        k -= 1.0;
    while (PhaseDay(k + 1.0) <= jd)
        k += 1.0;
    return k;
}

}  // namespace

double PhaseEphemerisDay(double k)
{
    // Julian centuries since 2000, at 1236.85 lunations to the century.
    const double t = k / 1236.85;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    const double meanPhase =
        2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    const double sunAnomaly = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double moonAnomaly =
        201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double latitudeArgument =
        160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double node = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

    // Floor keeps the fraction positive before 2000 too: k = -0.5 gives 0.5, a full moon.
    const bool full = k - std::floor(k) > 0.25;
    double correction = 0.0;
    // The first term alone can shift the phase by 0.407 days, nearly ten hours.
    for (const PhaseTerm& term : kPhaseTerms) {
        const double argument =
            term.m * sunAnomaly + term.mm * moonAnomaly + term.f * latitudeArgument + term.o * node;
        correction += (full ? term.fullMoon : term.newMoon) * std::pow(e, term.ePower) *
                      std::sin(Radians(argument));
    }
    for (const PlanetaryTerm& term : kPlanetaryTerms) {
        const double argument = term.start + term.perLunation * k + term.perCenturySquared * t2;
        correction += term.coefficient * std::sin(Radians(argument));
    }
    return meanPhase + correction;
}

QDateTime LunationNewMoon(const QDateTime& moment)
{
    return MomentOfJulianDay(PhaseDay(LunationNumber(JulianDayOf(moment))));
}

QDateTime LunationFullMoon(const QDateTime& moment)
{
    return MomentOfJulianDay(PhaseDay(LunationNumber(JulianDayOf(moment)) + 0.5));
}

QDateTime FollowingNewMoon(const QDateTime& moment)
{
    return MomentOfJulianDay(PhaseDay(LunationNumber(JulianDayOf(moment)) + 1.0));
}

QDateTime FollowingFullMoon(const QDateTime& moment)
{
    // For noon on 10 January 2000 the lunation number is 0, so this asks for k = 1.5, the full
    // moon of February.
    return MomentOfJulianDay(PhaseDay(LunationNumber(JulianDayOf(moment)) + 1.5));
}
