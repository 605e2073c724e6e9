/*
 * Keeps forecast values in one flat array per target and turns them into station records a point
 * at a time. A caller fills the arrays through Values(), may then drop the points without values,
 * and asks for records last, since dropping renumbers the points and moves their values. NaN marks
 * a missing value throughout; Record() skips it, which leaves that element unset at that step.
 * Rounding and the change from components to direction and speed wait until Record().
 */
#include "grib/grib_forecast.h"

#include "grib/grib_units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Fits a position into at most 12 characters: 54.5 and 7.25 give "54.5N 7.25E", while 12.5 and
// -100.25 already fill all 12 as "12.5N100.25W" and so lose the space.
QString PositionName(double lat, double lon)
{
    auto part = [](double v, char positive, char negative) {
        QString text = QString::number(std::fabs(v), 'f', 2);
        // Two decimals are always printed, so the zeros stripped here stop at the point at the
        // latest: 10.00 becomes "10." and then "10", never "1".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text + QLatin1Char(v < 0 ? negative : positive);
    };
    const QString a = part(lat, 'N', 'S'), b = part(lon, 'E', 'W');
    return (a.size() + b.size() < 12 ? a + u' ' + b : a + b).left(12);
}

// Halves go away from zero. The value must not be NaN, for which lround has no defined result, so
// callers test for that first.
int Rounded(float value)
{
    return int(std::lround(value));
}

// The targets that make a point worth keeping on their own; directions and periods need a
// height, components their partner.
constexpr GribTarget kValueTargets[] = {
    GribTarget::Gust,          GribTarget::Pressure,    GribTarget::AirTemp,
    GribTarget::DewPoint,      GribTarget::SeaTemp,     GribTarget::Precip,
    GribTarget::CloudTotal,    GribTarget::CloudLow,    GribTarget::CloudMedium,
    GribTarget::CloudHigh,     GribTarget::Visibility,  GribTarget::WaveHeight,
    GribTarget::WindSeaHeight, GribTarget::SwellHeight,
};

}  // namespace

GribForecast::GribForecast(std::vector<Position> positions, const QDateTime& base,
                           qint64 stepSeconds, int stepCount)
    : positions_(std::move(positions)), base_(base), stepSeconds_(stepSeconds), count_(stepCount)
{
}

std::vector<float>& GribForecast::Values(GribTarget target)
{
    std::vector<float>& values = values_[size_t(target)];
    // Filled on first use, so a target nobody asks for costs no memory and stays empty, which
    // Holds() and At() read as having no values.
    if (values.empty())
        values.assign(positions_.size() * size_t(count_), kNaN);
    return values;
}

// Slots count from 1 but are stored from 0: with 8 steps, slot 3 of point 2 is at 2 * 8 + 2 = 18.
// The indexes are not checked.
float GribForecast::At(GribTarget target, size_t point, int slot) const
{
    const std::vector<float>& values = values_[size_t(target)];
    return values.empty() ? kNaN : values[point * size_t(count_) + size_t(slot - 1)];
}

bool GribForecast::HoldsAnyValue(size_t point) const
{
    for (int k = 1; k <= count_; ++k) {
        for (GribTarget target : kValueTargets)
            if (!std::isnan(At(target, point, k)))
                return true;
        // A component counts only together with its partner at the same step, the same condition
        // under which Record() sets a direction and speed.
        for (auto [u, v] : {std::pair(GribTarget::WindU, GribTarget::WindV),
                            std::pair(GribTarget::CurrentU, GribTarget::CurrentV)})
            if (!std::isnan(At(u, point, k)) && !std::isnan(At(v, point, k)))
                return true;
    }
    return false;
}

// Compacts in place, keeping the order: if point 1 of four is dropped, point 2 moves to 1 and
// point 3 to 2. As `kept` never passes `p`, a block is overwritten only after it has been examined
// and, if wanted, moved.
void GribForecast::DropPointsWithoutValues()
{
    const size_t count = size_t(count_);
    size_t kept = 0;
    for (size_t p = 0; p < positions_.size(); ++p) {
        if (!HoldsAnyValue(p))
            continue;
        if (kept != p) {
            positions_[kept] = positions_[p];
            // Every filled target has to move along with the position, or values would end up at
            // another point's place.
            for (std::vector<float>& values : values_)
                if (!values.empty())
                    std::copy_n(values.begin() + ptrdiff_t(p * count), count,
                                values.begin() + ptrdiff_t(kept * count));
        }
        ++kept;
    }
    positions_.resize(kept);
    for (std::vector<float>& values : values_)
        if (!values.empty())
            values.resize(kept * count);
}

std::unique_ptr<TStation> GribForecast::Record(size_t point) const
{
    auto s = std::make_unique<TStation>();
    const Position& at = positions_[point];
    // Numbered by the present index, so point 0 is "D00001"; the number changes if points are
    // dropped afterwards.
    s->Id = QStringLiteral("D%1").arg(point + 1, 5, 10, QLatin1Char('0'));
    s->Lat = at.lat;
    s->Lon = at.lon;
    s->Name = PositionName(at.lat, at.lon);
    for (int k = 1; k <= count_; ++k) {
        s->Time.Set(k, TimeOf(k));
        auto value = [&](GribTarget target) { return At(target, point, k); };
        // Sets the element when the target has a value at this step.
        auto set = [&](GribTarget target, auto&& apply) {
            const float x = value(target);
            if (!std::isnan(x))
                apply(x);
        };
        const float u = value(GribTarget::WindU), v = value(GribTarget::WindV);
        if (!std::isnan(u) && !std::isnan(v)) {
            const WindFromComponents w = WindFromUV(u, v);
            s->WindDir.Set(k, w.fromDeg);
            s->WindSpeed.Set(k, w.speedKt);
        }
        const float cu = value(GribTarget::CurrentU), cv = value(GribTarget::CurrentV);
        if (!std::isnan(cu) && !std::isnan(cv)) {
            const WindFromComponents c = CurrentFromUV(cu, cv);
            s->CurrentDir.Set(k, c.fromDeg);
            s->CurrentSpeed.Set(k, c.speedKt);
        }
        set(GribTarget::Gust, [&](float x) { s->Gust.Set(k, Rounded(x)); });
        set(GribTarget::Pressure, [&](float x) { s->Pressure.Set(k, x); });
        set(GribTarget::AirTemp, [&](float x) { s->AirTemp.Set(k, x); });
        set(GribTarget::DewPoint, [&](float x) { s->DewPoint.Set(k, x); });
        set(GribTarget::SeaTemp, [&](float x) { s->SeaTemp.Set(k, x); });
        set(GribTarget::Precip, [&](float x) { s->Precip.Set(k, std::max(0, Rounded(x))); });
        set(GribTarget::CloudTotal, [&](float x) { s->CloudTotal.Set(k, Rounded(x)); });
        set(GribTarget::CloudLow, [&](float x) { s->CloudLow.Set(k, Rounded(x)); });
        set(GribTarget::CloudMedium, [&](float x) { s->CloudMedium.Set(k, Rounded(x)); });
        set(GribTarget::CloudHigh, [&](float x) { s->CloudHigh.Set(k, Rounded(x)); });
        set(GribTarget::Visibility, [&](float x) { s->Visibility.Set(k, Rounded(x)); });
        set(GribTarget::WaveHeight, [&](float x) { s->WaveHeight.Set(k, Rounded(x)); });
        set(GribTarget::SwellHeight, [&](float x) { s->SwellHeight.Set(k, Rounded(x)); });
        set(GribTarget::SwellDir, [&](float x) { s->SwellDir.Set(k, RoundedDirection(x)); });
        set(GribTarget::SwellPeriod, [&](float x) {
            // The period is rounded for display in the record, but the length is worked out from
            // the unrounded value.
            s->SwellPeriod.Set(k, Rounded(x));
            s->SwellLength.Set(k, WaveLengthM(x));
        });
        // The wind sea, or the whole sea standing in for it.
        const bool stands = seaStandsForWindSea_;
        // The choice is made for each element and step by itself: a wind sea value of its own
        // wins, and the whole sea fills in only where that is NaN and the flag is set.
        auto windSea = [&](GribTarget own, GribTarget whole) {
            const float x = value(own);
            return std::isnan(x) && stands ? value(whole) : x;
        };
        const float height = windSea(GribTarget::WindSeaHeight, GribTarget::WaveHeight);
        const float direction = windSea(GribTarget::WindSeaDir, GribTarget::SeaDir);
        const float period = windSea(GribTarget::WindSeaPeriod, GribTarget::SeaPeriod);
        if (!std::isnan(height))
            s->WindSeaHeight.Set(k, Rounded(height));
        if (!std::isnan(direction))
            s->WindSeaDir.Set(k, RoundedDirection(direction));
        if (!std::isnan(period)) {
            s->WindSeaPeriod.Set(k, Rounded(period));
            s->WindSeaLength.Set(k, WaveLengthM(period));
        }
    }
    return s;
}
