/*
 * Writes a demo forecast as a sequence of GRIB messages, one for each parameter and time step.
 * First a forecast series is made for every sea node of a regular grid; then the steps are walked
 * and each parameter is read from those series, converted to the unit of its message and encoded.
 * One field structure is reused throughout: the grid and run time are set once, while name, step
 * and values change with each message. Any failure while writing removes the file.
 */
#include "demo_grib.h"

#include "data/sea_mask.h"
#include "demo_points.h"
#include "demo_writer.h"
#include "grib/grib_writer.h"

#include <QFile>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kGravity = 9.80665;
// Marks a node without a value in a field; the markers of the series must be turned into it before
// any arithmetic.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kRad = M_PI / 180.0;

// Overloaded because real and whole-number series carry different markers. The comparison is
// exact, so it has to be made on the stored value, before any conversion.
bool Present(double v)
{
    return v != kMissingReal;
}
bool Present(int v)
{
    return v != kMissingInt;
}

// The mean period a wave length stands for in deep water: the records keep the period rounded
// to whole seconds (one at least), the length from the exact one. A length of 0 m stands for
// periods below 0.57 s.
double PeriodOfLength(int lengthM, int periodS)
{
    // Deep-water waves obey length = g * T * T / (2 * pi), solved here for T: 100 m gives about
    // 8.0 s.
    if (lengthM > 0)
        return std::sqrt(2.0 * M_PI * lengthM / kGravity);
    // A wave of 0.5 s is about 0.39 m long, which rounds to the 0 m seen here. If the period is 0
    // as well, there is no wave.
    return periodS > 0 ? 0.5 : 0.0;
}

}  // namespace

bool WriteDemoGrib(const DemoProduct& product, const Situation& situation, const SeaMask& mask,
                   const QString& path, QString* error)
{
    const GeoBox& box = product.area;
    // Both edges count, hence the added 1: 2 degrees at a spacing of 0.1 make 21 rows. The small
    // addend keeps a quotient such as 19.9999999999 from losing a row. If the spacing does not
    // divide the box evenly, the last row stays short of the northern edge.
    const int nj = int(std::floor((box.north - box.south) / product.latSpacing + 1e-9)) + 1;
    const int ni = int(std::floor((box.east - box.west) / product.lonSpacing + 1e-9)) + 1;

    // The forecast of every sea node; the other nodes stay missing.
    std::vector<std::unique_ptr<TStation>> nodes(size_t(ni) * size_t(nj));
    for (const DemoPoint& p : SeaGridPoints(mask, box, product.latSpacing, product.lonSpacing)) {
        // Rounding recovers the whole index from a quotient that may be slightly off. Rows count
        // from the south here, unlike in the messages, and the points must lie inside the box for
        // the index to be valid.
        const int j = int(std::lround((p.lat - box.south) / product.latSpacing));
        const int i = int(std::lround((p.lon - box.west) / product.lonSpacing));
        nodes[size_t(j) * ni + i] =
            MakeDemoForecast(p, situation, mask, product.steps, product.stepHours);
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    // Rows from the north as most centres send them.
    GribFieldToWrite field;
    field.edition = 2;
    field.reference = situation.TimeAt(0.0);
    // The northernmost row really present, which may lie south of the edge of the box. It belongs
    // together with the southward scan set below.
    field.latFirst = box.south + (nj - 1) * product.latSpacing;
    field.lonFirst = box.west;
    field.dLat = product.latSpacing;
    field.dLon = product.lonSpacing;
    field.ni = ni;
    field.nj = nj;
    field.jScansPositively = false;
    auto write = [&](const char* shortName, int slot, bool accumulated,
                     const std::function<double(const TStation&, int)>& value) {
        field.shortName = QLatin1String(shortName);
        field.accumulated = accumulated;
        field.startStepHours = 0;
        // Slots count from 1, and slot 1 is the start of the run: with steps of 6 hours, slot 3
        // ends at 12.
        field.endStepHours = long(slot - 1) * product.stepHours;
        // Clears what the previous message left, so nodes without a forecast are missing in every
        // field.
        field.values.assign(size_t(ni) * size_t(nj), kNaN);
        for (int row = 0; row < nj; ++row)
            for (int i = 0; i < ni; ++i) {
                // Flips the rows: with 21 of them, message row 0 reads node row 20, the
                // northernmost.
                const TStation* s = nodes[size_t(nj - 1 - row) * ni + i].get();
                if (s != nullptr)
                    field.values[size_t(row) * ni + i] = value(*s, slot);
            }
        const QByteArray message = EncodeGribMessage(field, error);
        // An empty message means that the encoding failed; a write of fewer bytes counts as a
        // failure too.
        return !message.isEmpty() && file.write(message) == message.size();
    };

    auto windComponent = [](bool east) {
        return [east](const TStation& s, int k) {
            if (!Present(s.WindSpeed[k]) || !Present(s.WindDir[k]))
                return kNaN;
            // A west wind of 20 kt, from 270 degrees, has a speed of 10.3 m/s; its sine is -1, so
            // the eastward component comes out as +10.3.
            const double speed = s.WindSpeed[k] * kMetresPerSecondPerKnot;
            // The wind blows from its direction: the components point the other way.
            return -speed * (east ? std::sin(s.WindDir[k] * kRad) : std::cos(s.WindDir[k] * kRad));
        };
    };
    auto currentComponent = [](bool east) {
        return [east](const TStation& s, int k) {
            if (!Present(s.CurrentSpeed[k]) || !Present(s.CurrentDir[k]))
                return kNaN;
            // The speed is kept in tenths of a knot: 15 is 1.5 kt or about 0.77 m/s. The direction
            // is the one the water flows to, so the sign stays, unlike for the wind.
            const double speed = s.CurrentSpeed[k] / 10.0 * kMetresPerSecondPerKnot;
            return speed *
                   (east ? std::sin(s.CurrentDir[k] * kRad) : std::cos(s.CurrentDir[k] * kRad));
        };
    };
    // Takes the series as a pointer to member, so one converter serves several parameters. The
    // inner function keeps a copy of that pointer because it outlives this call.
    auto kelvin = [](const Series<double> TStation::*series) {
        return [series](const TStation& s, int k) {
            const double c = (s.*series)[k];
            return Present(c) ? c + kKelvinAtZeroCelsius : kNaN;
        };
    };
    // Eighths as percent; "sky obscured" (9) is overcast in a model's cloud cover.
    auto percent = [](const Series<int> TStation::*series) {
        return [series](const TStation& s, int k) {
            const int eighths = (s.*series)[k];
            // The marker is tested first, as the limit to 8 could otherwise turn it into a cloud
            // cover. 6 eighths give 75 percent, 9 gives 100.
            return Present(eighths) ? std::min(eighths, 8) * 100.0 / 8.0 : kNaN;
        };
    };
    auto metres = [](const Series<int> TStation::*series) {
        return [series](const TStation& s, int k) {
            const int dm = (s.*series)[k];
            return Present(dm) ? dm / 10.0 : kNaN;
        };
    };
    auto plain = [](const Series<int> TStation::*series) {
        return [series](const TStation& s, int k) {
            const int v = (s.*series)[k];
            return Present(v) ? double(v) : kNaN;
        };
    };

    for (int k = 1; k <= product.steps; ++k) {
        // The chain stops at the first message that fails, so later ones are not tried.
        bool ok =
            write("10u", k, false, windComponent(true)) &&
            write("10v", k, false, windComponent(false)) &&
            write("i10fg", k, false,
                  [](const TStation& s, int slot) {
                      return Present(s.Gust[slot]) ? s.Gust[slot] * kMetresPerSecondPerKnot : kNaN;
                  }) &&
            write("msl", k, false,
                  [](const TStation& s, int slot) {
                      // From hectopascals to pascals: 1013 becomes 101300.
                      return Present(s.Pressure[slot]) ? s.Pressure[slot] * 100.0 : kNaN;
                  }) &&
            write("2t", k, false, kelvin(&TStation::AirTemp)) &&
            write("2d", k, false, kelvin(&TStation::DewPoint)) &&
            write("sst", k, false, kelvin(&TStation::SeaTemp)) &&
            write("tcc", k, false, percent(&TStation::CloudTotal)) &&
            write("lcc", k, false, percent(&TStation::CloudLow)) &&
            write("mcc", k, false, percent(&TStation::CloudMedium)) &&
            write("hcc", k, false, percent(&TStation::CloudHigh)) &&
            write("vis", k, false,
                  [](const TStation& s, int slot) {
                      return Present(s.Visibility[slot]) ? s.Visibility[slot] * 1000.0 : kNaN;
                  }) &&
            write("swh", k, false, metres(&TStation::WaveHeight)) &&
            write("shww", k, false, metres(&TStation::WindSeaHeight)) &&
            write("wvdir", k, false, plain(&TStation::WindSeaDir)) &&
            write("mpww", k, false,
                  [](const TStation& s, int slot) {
                      // The period decides whether there is a value; the length then gives the
                      // finer figure.
                      return Present(s.WindSeaPeriod[slot])
                                 ? PeriodOfLength(s.WindSeaLength[slot], s.WindSeaPeriod[slot])
                                 : kNaN;
                  }) &&
            write("swell", k, false, metres(&TStation::SwellHeight)) &&
            write("swdir", k, false, plain(&TStation::SwellDir)) &&
            write("swper", k, false,
                  [](const TStation& s, int slot) {
                      return Present(s.SwellPeriod[slot])
                                 ? PeriodOfLength(s.SwellLength[slot], s.SwellPeriod[slot])
                                 : kNaN;
                  }) &&
            write("ucurr", k, false, currentComponent(true)) &&
            write("vcurr", k, false, currentComponent(false));
        // The precipitation accumulated since the run's start; the run's first step has none.
        if (ok && k > 1)
            ok = write("tp", k, true, [&](const TStation& s, int slot) {
                double mm = 0.0;
                // Slot 1 has no interval before it, so the sum starts at 2. Amounts are tenths of
                // a millimetre: 12, 0 and 5 add up to 1.7 mm. One missing amount makes the total
                // missing from there on, since a partial sum would look like a real but lower one.
                for (int earlier = 2; earlier <= slot; ++earlier) {
                    if (!Present(s.Precip[earlier]))
                        return kNaN;
                    mm += s.Precip[earlier] / 10.0;
                }
                return mm;
            });
        if (!ok) {
            // Leaves no file with only some of its messages behind.
            file.remove();
            return false;
        }
    }
    return true;
}
