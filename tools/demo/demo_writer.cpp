/*
 * Turns the weather of a Situation into station records and encodes them as the bytes of product
 * files. Forecasts and observations both go through FillSlot, which asks the situation for the
 * elements at one place and time and stores them in one slot. The encoders append one block per
 * point, and WriteDemoProduct names and writes the files. FillSlot and BlockTypeOf each test the
 * point's surface to decide whether waves and current belong to a record, so the two tests must
 * agree.
 */
#include "demo_writer.h"

#include "data/sea_mask.h"
#include "data/weather_file_writer.h"
#include "sea_state.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLandBlock = 1;    // time and element records
constexpr int32_t kMarineBlock = 2;  // time, element and wave records
constexpr double kFetchLimitKm = 600.0;

double OneDecimal(double v)
{
    return std::round(v * 10.0) / 10.0;
}

// Gives 1 to 360, so north is 360 and never 0. The remainder keeps the sign of its input, hence
// the correction: -5 becomes 355, 720 becomes 360 and 365 becomes 5.
int Direction360(double deg)
{
    int d = int(std::lround(deg)) % 360;
    if (d <= 0)
        d += 360;
    return d;
}

// How much an observation differs from the model, per element: small and the same for the
// same station and time.
struct Deviation {
    // The defaults change nothing, so the empty Deviation that forecasts pass leaves the model's
    // values as they are.
    double windDir = 0, windFactor = 1, pressure = 0, temperature = 0, waveFactor = 1;
    int cloud = 0;
};

Deviation ObservationDeviation(const Situation& situation, const QString& stationId, double hours)
{
    const uint64_t station = qHash(stationId, 0);
    // Eight keys are set aside for each whole hour, of which the elements 0 to 5 use six, so
    // different hours share none. The 100000 keeps the sum positive for times before the base:
    // hour -3 gives 99997 x 8 = 799976, and hour -2 starts at 799984.
    const uint64_t key = uint64_t(std::llround(hours + 100000.0)) * 8;
    auto centred = [&](int element) {
        return situation.Scatter(station, key + uint64_t(element)) - 0.5;
    };
    Deviation d;
    d.windDir = 20.0 * centred(0);
    d.windFactor = 1.0 + 0.3 * centred(1);
    d.pressure = 0.6 * centred(2);
    d.temperature = 1.4 * centred(3);
    d.waveFactor = 1.0 + 0.2 * centred(4);
    d.cloud = int(std::lround(2.0 * centred(5)));
    return d;
}

int Scaled(int value, double factor)
{
    return int(std::lround(value * factor));
}

// Fills one slot with the weather at `hours` after the base time.
void FillSlot(TStation& s, int slot, const DemoPoint& p, const Situation& situation,
              const SeaMask& mask, double hours, int stepHours, bool observation,
              const Deviation& deviation)
{
    const bool marine = p.surface == Surface::Sea;
    const QDateTime time = situation.TimeAt(hours);
    SurfaceWind wind = situation.WindAt(p.lat, p.lon, hours, p.surface);
    // The deviation goes into the wind before anything is derived from it, so gust, wind sea and
    // current below all fit the reported wind.
    wind.fromDeg += deviation.windDir;
    wind.speedKt *= deviation.windFactor;
    const Sky sky = situation.SkyAt(p.lat, p.lon, hours, p.surface);
    const Tendency tendency = situation.TendencyAt(p.lat, p.lon, hours);
    const double airTemp =
        situation.AirTempAt(p.lat, p.lon, hours, p.surface) + deviation.temperature;

    s.Time.Set(slot, time);
    s.WindDir.Set(slot, Direction360(wind.fromDeg));
    s.WindSpeed.Set(slot, std::round(wind.speedKt));
    s.Gust.Set(slot, int(std::lround(wind.speedKt * (marine ? 1.35 : 1.55) * sky.gustFactor)));
    s.Pressure.Set(slot,
                   OneDecimal(situation.PressureAt(p.lat, p.lon, hours) + deviation.pressure));
    s.TendencyCode.Set(slot, tendency.code);
    s.TendencyAmount.Set(slot, tendency.amountTenths);
    s.Visibility.Set(slot, sky.visibilityKm);
    s.Weather.Set(slot, sky.ww);
    // A total of 9 stands outside the 0 to 8 scale: clamping would turn it into 8, so it passes
    // unchanged, and the low cloud then gets no deviation either. Otherwise a total of 8 with a
    // change of +1 stays 8.
    const int cloudChange = sky.cloudTotal == 9 ? 0 : deviation.cloud;
    s.CloudTotal.Set(slot,
                     sky.cloudTotal == 9 ? 9 : std::clamp(sky.cloudTotal + cloudChange, 0, 8));
    s.CloudLow.Set(slot, std::clamp(sky.cloudLow + cloudChange, 0, 8));
    s.CloudMedium.Set(slot, sky.cloudMedium);
    s.CloudHigh.Set(slot, sky.cloudHigh);
    s.AirTemp.Set(slot, OneDecimal(airTemp));
    s.DewPoint.Set(slot, OneDecimal(airTemp - sky.dewPointSpread));
    // The rate at this one moment stands for the whole step, in tenths of a millimetre: 0.5 mm/h
    // over 3 hours gives 15.
    s.Precip.Set(slot, int(std::lround(sky.precipMmPerHour * stepHours * 10.0)));
    // Coastal stations report the water temperature off their coast too.
    if (marine || observation)
        s.SeaTemp.Set(slot, OneDecimal(SeaSurfaceTemp(p.lat, p.lon, time)));
    if (!marine)
        return;

    const WaveSystem windSea =
        GrowWindSea(wind, mask.OpenWaterKm(p.lat, p.lon, wind.fromDeg, kFetchLimitKm));
    const WaveSystem swell = SwellAt(situation, mask, p.lat, p.lon, hours);
    s.WindSeaHeight.Set(slot, Scaled(windSea.heightDm, deviation.waveFactor));
    s.WindSeaDir.Set(slot, windSea.fromDeg);
    s.WindSeaPeriod.Set(slot, windSea.periodS);
    s.WindSeaLength.Set(slot, windSea.lengthM);
    s.SwellHeight.Set(slot, Scaled(swell.heightDm, deviation.waveFactor));
    s.SwellDir.Set(slot, swell.fromDeg);
    s.SwellPeriod.Set(slot, swell.periodS);
    s.SwellLength.Set(slot, swell.lengthM);
    // Reads back the two heights just stored, so it has to follow them; the total then includes
    // the wave factor.
    s.WaveHeight.Set(slot, TotalWaveHeightDm({s.WindSeaHeight[slot]}, {s.SwellHeight[slot]}));
    const SeaCurrent current = CurrentAt(p.lat, p.lon, time, wind);
    s.CurrentSpeed.Set(slot, current.speedTenthsKt);
    s.CurrentDir.Set(slot, current.towardsDeg);
}

std::unique_ptr<TStation> NewRecord(const DemoPoint& point)
{
    auto s = std::make_unique<TStation>();
    s->Id = point.id;
    s->Name = point.name;
    s->Lat = point.lat;
    s->Lon = point.lon;
    return s;
}

int32_t BlockTypeOf(const DemoPoint& point)
{
    return point.surface == Surface::Sea ? kMarineBlock : kLandBlock;
}

QByteArray EncodeForecast(const std::vector<DemoPoint>& points, const Situation& situation,
                          const SeaMask& mask, int steps, int stepHours)
{
    QByteArray bytes;
    for (const DemoPoint& p : points)
        bytes.append(EncodeStationBlock(*MakeDemoForecast(p, situation, mask, steps, stepHours),
                                        BlockTypeOf(p), uint16_t(stepHours), 1, steps));
    return bytes;
}

}  // namespace

std::unique_ptr<TStation> MakeDemoForecast(const DemoPoint& point, const Situation& situation,
                                           const SeaMask& mask, int steps, int stepHours)
{
    auto s = NewRecord(point);
    // Slot 1 is the base time itself, so with 3-hour steps slot 48 is 141 hours later. The cap
    // keeps the loop from writing past the last slot.
    for (int k = 1; k <= std::min(steps, kSlotCount); ++k)
        FillSlot(*s, k, point, situation, mask, double(k - 1) * stepHours, stepHours, false, {});
    return s;
}

std::unique_ptr<TStation> MakeDemoObservation(const DemoPoint& point, const Situation& situation,
                                              const SeaMask& mask, double hours, int stepHours)
{
    auto s = NewRecord(point);
    FillSlot(*s, kSlotCount, point, situation, mask, hours, stepHours, true,
             ObservationDeviation(situation, point.id, hours));
    return s;
}

QByteArray EncodeDemoProduct(const DemoProduct& product, const Situation& situation,
                             const SeaMask& mask, double hours)
{
    if (product.kind == DemoProductKind::Observation) {
        QByteArray bytes;
        for (const DemoPoint& station : ObservingStations(product.area)) {
            const auto record =
                MakeDemoObservation(station, situation, mask, hours, product.stepHours);
            // kSlotCount and a count of 1 pick out the one slot that MakeDemoObservation fills.
            bytes.append(EncodeStationBlock(*record, BlockTypeOf(station),
                                            uint16_t(product.stepHours), kSlotCount, 1));
        }
        return bytes;
    }
    std::vector<DemoPoint> points =
        SeaGridPoints(mask, product.area, product.latSpacing, product.lonSpacing);
    const std::vector<DemoPoint> coastal = CoastalStations(product.area);
    points.insert(points.end(), coastal.begin(), coastal.end());
    return EncodeForecast(points, situation, mask, product.steps, product.stepHours);
}

QString DemoFileName(const QDateTime& time, const QString& extension)
{
    // UTC keeps the name independent of the local time zone. Minutes are dropped, so times within
    // the same hour share a name.
    return time.toUTC().toString(QStringLiteral("yyMMddHH")) + u'.' + extension;
}

std::vector<WrittenFile> WriteDemoProduct(const DemoProduct& product, const QString& dataDir,
                                          const Situation& situation, const SeaMask& mask,
                                          QString* failed)
{
    std::vector<WrittenFile> written;
    // The base time comes first, then back in time: two earlier files with a step of 3 hours give
    // 0, -3 and -6 hours.
    for (int i = 0; i <= product.earlierFiles; ++i) {
        const double hours = -double(i) * product.stepHours;
        const QString path =
            QDir(dataDir).filePath(DemoFileName(situation.TimeAt(hours), product.extension));
        const QByteArray bytes = EncodeDemoProduct(product, situation, mask, hours);
        if (!WriteFileBytes(path, bytes)) {
            // Set only on failure, so a caller that tests it must pass it in empty. The files
            // written before the failure are still returned.
            if (failed != nullptr)
                *failed = path;
            break;
        }
        written.push_back({path, bytes.size()});
    }
    return written;
}

QByteArray EncodeDemoForecast(const SeaMask& mask, const QDateTime& time, int pointCount)
{
    const Situation situation(time);
    const GeoBox both{kSouthRegion.south, kNorthRegion.north, kSouthRegion.west, kSouthRegion.east};
    const std::vector<DemoPoint> grid = SeaGridPoints(mask, both, 0.2, 0.2);
    std::vector<DemoPoint> points;
    // Starts over when the grid runs out: with 1000 grid points, i = 1000 takes grid point 0
    // again. The check for an empty grid avoids a remainder by zero and leaves the result empty.
    for (int i = 0; i < pointCount && !grid.empty(); ++i)
        points.push_back(grid[size_t(i) % grid.size()]);
    return EncodeForecast(points, situation, mask, 48, 3);
}
