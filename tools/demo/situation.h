#pragma once

#include "data/places.h"

#include <QDateTime>

#include <cstdint>
#include <vector>

// The weather of the demo data: one synoptic situation over Europe, given as pure functions of
// position (decimal degrees) and time (hours after the base time). A deepening low crosses the
// North Sea towards the Baltic with the Azores high to the south, a second Atlantic low
// follows some days later, and in the south a Genoa low with a mistral, northerlies over the
// Aegean and a Saharan heat low. The base time seeds small changes of tracks and depths, so
// the same time always gives the same data.

enum class Surface { Sea, Land };

// The direction the wind blows from (1 to 360 degrees, 360 for north) and its mean speed.
struct SurfaceWind {
    double fromDeg = 360.0;
    double speedKt = 0.0;
};

// A direction in degrees brought into (0, 360]: north is 360, as the data files write it.
double NormalisedDirection(double deg);

// The surface wind of a pressure gradient (Pa per metre, eastward and northward components) at
// a latitude of the northern hemisphere: the geostrophic wind, reduced by friction (to 70 % over
// the sea, 55 % over land) and turned towards low pressure (20 degrees over the sea, 30 over
// land).
SurfaceWind WindFromGradient(double eastwardPaPerM, double northwardPaPerM, double lat,
                             Surface surface);

// Where a position lies relative to the fronts of the nearest well-developed low.
enum class AirMass {
    Fair,           // far from any low, or in the high
    CloudShield,    // well ahead of the warm front: thickening high and medium cloud
    WarmFrontRain,  // the rain band ahead of the warm front
    WarmSector,     // low stratus, drizzle and fog patches
    ColdFront,      // the narrow band of heavy rain and squalls
    ColdAir,        // behind the cold front: showers and good visibility
    LowCentre,      // around the centre and in the comma head: continuous rain
};

// Present weather, cloud, visibility and precipitation of a position and time.
struct Sky {
    AirMass airMass = AirMass::Fair;
    int ww = 2;          // present weather code 0 to 99
    int cloudTotal = 0;  // eighths; 9 sky obscured
    int cloudLow = 0;
    int cloudMedium = 0;
    int cloudHigh = 0;
    int visibilityKm = 30;
    double precipMmPerHour = 0.0;
    double dewPointSpread = 3.0;  // air temperature minus dew point
    double gustFactor = 1.0;      // extra gustiness of showers and fronts
};

// Pressure tendency of the last three hours: the characteristic (code 0 to 8) and the amount in
// tenths of a hectopascal.
struct Tendency {
    int code = 4;
    int amountTenths = 0;
};

// Sea-surface temperature of the season (climatology by sea basin), degrees Celsius.
double SeaSurfaceTemp(double lat, double lon, const QDateTime& time);

class Situation {
public:
    explicit Situation(const QDateTime& baseTime);

    const QDateTime& BaseTime() const { return base_; }
    QDateTime TimeAt(double hours) const;

    // Sea-level pressure, hPa.
    double PressureAt(double lat, double lon, double hours) const;
    SurfaceWind WindAt(double lat, double lon, double hours, Surface surface) const;
    Tendency TendencyAt(double lat, double lon, double hours) const;

    // The centre of the low that crosses the North Sea.
    GeoPoint MainLowCentre(double hours) const;

    AirMass AirMassAt(double lat, double lon, double hours) const;
    Sky SkyAt(double lat, double lon, double hours, Surface surface) const;
    double AirTempAt(double lat, double lon, double hours, Surface surface) const;

    // The storm areas that send swell: the strong-wind side of every low, with the wave height
    // (metres) that leaves them and the direction their wind comes from.
    struct StormArea {
        GeoPoint centre;
        double heightM = 0.0;
        double windFromDeg = 0.0;
    };
    std::vector<StormArea> StormAreas(double hours) const;

    // A smooth field of values between 0 and 1 that changes over some hundred kilometres and
    // some hours: where showers, drizzle and fog patches fall.
    double Patchiness(double lat, double lon, double hours) const;

    // A value between 0 and 1 that follows only its arguments and the seed, for small
    // differences between stations.
    double Scatter(uint64_t a, uint64_t b) const;

private:
    struct Knot {
        double hours;
        double lat, lon;   // centre
        double amplitude;  // hPa, negative for a low
        double radiusKm;
    };
    struct PressureSystem {
        std::vector<Knot> knots;  // by time; values between knots are interpolated
        bool frontal = false;     // carries a warm and a cold front
    };
    struct SystemState {
        GeoPoint centre;
        double amplitude;
        double radiusKm;
        bool frontal;
    };
    struct FrontalPosition;

    SystemState StateOf(const PressureSystem& system, double hours) const;
    FrontalPosition NearestFrontalLow(double lat, double lon, double hours) const;
    double FrontTrough(const SystemState& low, double lat, double lon) const;

    QDateTime base_;
    uint64_t seed_ = 0;
    std::vector<PressureSystem> systems_;  // the main low first
};
