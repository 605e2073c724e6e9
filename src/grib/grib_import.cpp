#include "grib/grib_import.h"

#include "data/sea_mask.h"
#include "data/weather_file.h"
#include "data/weather_file_writer.h"
#include "grib/grib_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

namespace {

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kGravity = 9.80665;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Every point carries time, element and wave records.
constexpr int32_t kMarineBlock = 2;

// Where a parameter goes in the records.
enum class Target {
    WindU,
    WindV,
    Gust,
    Pressure,
    AirTemp,
    DewPoint,
    Precip,
    CloudTotal,
    CloudLow,
    CloudMedium,
    CloudHigh,
    Visibility,
    SeaTemp,
    WaveHeight,
    WindSeaHeight,
    WindSeaDir,
    WindSeaPeriod,
    SwellHeight,
    SwellDir,
    SwellPeriod,
    SeaDir,     // mean direction and period of the whole sea: they stand in for the wind sea's
    SeaPeriod,  // when the file has no wind sea of its own
    CurrentU,
    CurrentV,
};

struct Parameter {
    const char* shortName;
    Target target;
};

// ecCodes' short names of the parameters we read, several names for one element where the
// centres differ.
constexpr Parameter kParameters[] = {
    {"10u", Target::WindU},
    {"10v", Target::WindV},
    {"10fg", Target::Gust},
    {"gust", Target::Gust},
    {"i10fg", Target::Gust},
    {"prmsl", Target::Pressure},
    {"msl", Target::Pressure},
    {"2t", Target::AirTemp},
    {"2d", Target::DewPoint},
    {"tp", Target::Precip},
    {"tcc", Target::CloudTotal},
    {"lcc", Target::CloudLow},
    {"mcc", Target::CloudMedium},
    {"hcc", Target::CloudHigh},
    {"vis", Target::Visibility},
    {"sst", Target::SeaTemp},
    {"swh", Target::WaveHeight},
    {"shww", Target::WindSeaHeight},
    {"mdww", Target::WindSeaDir},
    {"mpww", Target::WindSeaPeriod},
    {"shts", Target::SwellHeight},
    {"mdts", Target::SwellDir},
    {"mpts", Target::SwellPeriod},
    {"mwd", Target::SeaDir},
    {"mwp", Target::SeaPeriod},
    {"ucurr", Target::CurrentU},
    {"vcurr", Target::CurrentV},
    // The WMO's names of the wave parameters that ECMWF sends under its own.
    {"wvdir", Target::WindSeaDir},
    {"swell", Target::SwellHeight},
    {"swdir", Target::SwellDir},
    {"swper", Target::SwellPeriod},
    {"dirpw", Target::SeaDir},
    {"perpw", Target::SeaPeriod},
};

std::optional<Target> TargetOf(const QString& shortName)
{
    for (const Parameter& p : kParameters)
        if (shortName == QLatin1String(p.shortName))
            return p.target;
    return std::nullopt;
}

// The elements of the summary and the targets each needs.
struct Element {
    const char* name;
    std::vector<Target> needs;
};
const std::vector<Element>& Elements()
{
    static const std::vector<Element> elements = {
        {"wind", {Target::WindU, Target::WindV}}, {"gusts", {Target::Gust}},
        {"pressure", {Target::Pressure}},         {"air temperature", {Target::AirTemp}},
        {"dew point", {Target::DewPoint}},        {"precipitation", {Target::Precip}},
        {"total cloud", {Target::CloudTotal}},    {"low cloud", {Target::CloudLow}},
        {"medium cloud", {Target::CloudMedium}},  {"high cloud", {Target::CloudHigh}},
        {"visibility", {Target::Visibility}},     {"sea temperature", {Target::SeaTemp}},
        {"wave height", {Target::WaveHeight}},    {"wind sea", {Target::WindSeaHeight}},
        {"swell", {Target::SwellHeight}},         {"current", {Target::CurrentU, Target::CurrentV}},
    };
    return elements;
}

int RoundedDirection(double deg)
{
    int d = int(std::lround(std::fmod(deg, 360.0)));
    d %= 360;
    if (d <= 0)
        d += 360;
    return d;
}

// Degrees Celsius from Kelvin, or from degrees Celsius where a centre's table says so (ECMWF's
// sea temperature in GRIB 2).
double Celsius(double value, const QString& units)
{
    return units.contains(u'C') ? value : value - kKelvinAtZeroCelsius;
}

int WaveLengthM(double periodS)
{
    return int(std::lround(kGravity * periodS * periodS / (2.0 * M_PI)));
}

// Cloud cover in eighths from percent or a fraction, as the parameter's units say.
int Eighths(double value, const QString& units)
{
    const double fraction = units.contains(u'%') ? value / 100.0 : value;
    return std::clamp(int(std::lround(fraction * 8.0)), 0, 8);
}

QString PositionName(double lat, double lon)
{
    auto part = [](double v, char positive, char negative) {
        QString text = QString::number(std::fabs(v), 'f', 2);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text + QLatin1Char(v < 0 ? negative : positive);
    };
    const QString a = part(lat, 'N', 'S'), b = part(lon, 'E', 'W');
    return (a.size() + b.size() < 12 ? a + u' ' + b : a + b).left(12);
}

GribImportError ErrorOf(GribReadStatus status)
{
    switch (status) {
        case GribReadStatus::Unreadable:
            return GribImportError::Unreadable;
        case GribReadStatus::NotGrib:
            return GribImportError::NotGrib;
        case GribReadStatus::Truncated:
            return GribImportError::Truncated;
        case GribReadStatus::UnsupportedGrid:
            return GribImportError::UnsupportedGrid;
        case GribReadStatus::Ok:
            break;
    }
    return GribImportError::None;
}

GribImportResult Failure(GribImportError error, const QString& message)
{
    GribImportResult result;
    result.error = error;
    result.message = message;
    return result;
}

// Progress over a part of the whole: fractions of the part mapped into [from, to].
struct ProgressPart {
    const GribProgress* progress;
    double from, to;
    bool operator()(double fraction) const
    {
        return !*progress || (*progress)(from + (to - from) * std::clamp(fraction, 0.0, 1.0));
    }
};

// What the first pass over the files learns from the keys alone.
struct Survey {
    int messages = 0;
    std::set<QString> shortNames;
    std::set<Target> targets;
    std::set<QDateTime> validTimes;
    std::optional<GribMessageInfo> first;  // the first message of a known parameter
    std::optional<GribGrid> pointGrid;     // the grid the points are taken from
    // Per file, where its messages of known parameters start and when they are valid: the
    // second pass reads only those it needs.
    std::vector<std::vector<std::pair<long, QDateTime>>> known;
};

class Conversion {
public:
    Conversion(const GribImportOptions& options, const GribProgress& progress, double share)
        : options_(options), survey_(), progress_(progress), share_(share)
    {
    }

    GribImportResult Run(const QStringList& files, TobsList& records);

private:
    std::optional<GribImportResult> SurveyFiles(const QStringList& files);
    std::optional<GribImportResult> ChooseSteps();
    std::optional<GribImportResult> MakePoints();
    std::optional<GribImportResult> ReadValues(const QStringList& files);
    void Store(Target target, const GribMessageInfo& info, int slot, const std::vector<float>& v,
               const std::vector<long>& nodes);
    void Finish();
    const std::vector<long>& NodesOf(const GribGrid& grid);
    int SlotOf(const QDateTime& valid) const;
    bool Report(double fraction) const { return !progress_ || progress_(fraction * share_); }

    const GribImportOptions& options_;
    Survey survey_;
    const GribProgress& progress_;
    double share_;

    QDateTime base_;
    qint64 stepSeconds_ = 0;
    int count_ = 0;
    QStringList notes_;
    bool seaStandsForWindSea_ = false;

    std::vector<std::unique_ptr<TStation>> points_;
    std::vector<std::pair<GribGrid, std::vector<long>>> nodeCache_;
    // Components and accumulations, per point and slot (point * count_ + slot - 1).
    std::map<Target, std::vector<float>> components_;
    std::map<std::pair<long, long>, std::vector<float>> accumulations_;  // (start, end) hours
};

std::optional<GribImportResult> Conversion::SurveyFiles(const QStringList& files)
{
    qint64 total = 0, done = 0;
    for (const QString& file : files)
        total += QFileInfo(file).size();
    for (const QString& file : files) {
        GribFileReader reader(file);
        GribMessageInfo info;
        survey_.known.emplace_back();
        while (reader.Next(info)) {
            ++survey_.messages;
            survey_.shortNames.insert(info.shortName);
            const std::optional<Target> target = TargetOf(info.shortName);
            if (!target)
                continue;
            // Points lie on the wind's grid when there is wind, else on the first field's.
            const bool firstWind =
                *target == Target::WindU && !survey_.targets.contains(Target::WindU);
            if (!survey_.pointGrid || firstWind)
                survey_.pointGrid = info.grid;
            survey_.targets.insert(*target);
            survey_.validTimes.insert(info.valid);
            survey_.known.back().emplace_back(info.offset, info.valid);
            if (!survey_.first)
                survey_.first = info;
            if (survey_.messages % 16 == 0 && !Report(0.05 * double(done + reader.Position()) /
                                                      double(std::max<qint64>(1, total))))
                return Failure(GribImportError::Cancelled, QStringLiteral("Import cancelled."));
        }
        if (reader.status() != GribReadStatus::Ok)
            return Failure(ErrorOf(reader.status()), reader.message());
        done += reader.Size();
    }
    if (!survey_.first)
        return Failure(
            GribImportError::NoUsableParameter,
            QStringLiteral("%1 holds none of the parameters that can be shown (it has: "
                           "%2).")
                .arg(files.join(QStringLiteral(", ")),
                     QStringList(survey_.shortNames.begin(), survey_.shortNames.end()).join(u' ')));
    return std::nullopt;
}

std::optional<GribImportResult> Conversion::ChooseSteps()
{
    const std::vector<QDateTime> times(survey_.validTimes.begin(), survey_.validTimes.end());
    base_ = times.front();
    qint64 smallest = 0;
    for (size_t k = 1; k < times.size(); ++k) {
        const qint64 gap = times[k - 1].secsTo(times[k]);
        if (gap > 0 && (smallest == 0 || gap < smallest))
            smallest = gap;
    }
    // Whole hours: the data files count steps in hours.
    stepSeconds_ = std::max<qint64>(3600, (smallest + 1800) / 3600 * 3600);
    int last = 1, offStep = 0;
    for (const QDateTime& t : times) {
        const qint64 seconds = base_.secsTo(t);
        if (seconds % stepSeconds_ != 0)
            ++offStep;
        else
            last = std::max<qint64>(last, seconds / stepSeconds_ + 1);
    }
    if (offStep > 0)
        notes_ << QStringLiteral("%1 valid times between the steps of %2 hours are left out.")
                      .arg(offStep)
                      .arg(stepSeconds_ / 3600);
    count_ = last;
    if (count_ > kSlotCount) {
        notes_ << QStringLiteral(
                      "The file has %1 steps; a forecast holds %2, the steps from %3 "
                      "UTC on are left out.")
                      .arg(count_)
                      .arg(kSlotCount)
                      .arg(base_.addSecs(stepSeconds_ * kSlotCount).toString(u"yyyy-MM-dd hh"));
        count_ = kSlotCount;
    }
    return std::nullopt;
}

int Conversion::SlotOf(const QDateTime& valid) const
{
    const qint64 seconds = base_.secsTo(valid);
    if (seconds < 0 || seconds % stepSeconds_ != 0)
        return 0;
    const qint64 slot = seconds / stepSeconds_ + 1;
    return slot <= count_ ? int(slot) : 0;
}

std::optional<GribImportResult> Conversion::MakePoints()
{
    std::optional<SeaMask> mask;
    if (!options_.seaMaskPath.isEmpty()) {
        mask = SeaMask::Load(options_.seaMaskPath);
        if (!mask)
            return Failure(
                GribImportError::Unreadable,
                QStringLiteral("The sea mask %1 is missing or damaged.").arg(options_.seaMaskPath));
    }
    const GribGrid& grid = *survey_.pointGrid;
    const int rowStride = std::max(1, int(std::lround(options_.latSpacing / grid.dLat)));
    const int columnStride = std::max(1, int(std::lround(options_.lonSpacing / grid.dLon)));
    int firstRow = -1, firstColumn = -1;
    std::vector<std::pair<double, double>> positions;
    for (int j = 0; j < grid.nj; ++j) {
        const double lat = grid.LatOf(j);
        for (int i = 0; i < grid.ni; ++i) {
            const double lon = grid.LonOf(i);
            if (options_.area && !options_.area->Contains(lat, lon))
                continue;
            // Thinned from the first node in the area.
            if (firstRow < 0) {
                firstRow = j;
                firstColumn = i;
            }
            if ((j - firstRow) % rowStride != 0 ||
                ((i - firstColumn) % columnStride + columnStride) % columnStride != 0)
                continue;
            if (mask && mask->Covers(lat, lon) && !mask->IsSea(lat, lon))
                continue;
            positions.emplace_back(lat, lon);
        }
    }
    if (positions.empty())
        return Failure(GribImportError::NoUsableParameter,
                       QStringLiteral("No grid node of the file lies at sea in the area."));
    if (positions.size() > size_t(kMaxStationsPerFile))
        return Failure(GribImportError::TooManyPoints,
                       QStringLiteral("The file gives %1 forecast points, more than the %2 a "
                                      "forecast holds; choose a wider spacing or a smaller area.")
                           .arg(positions.size())
                           .arg(kMaxStationsPerFile));
    points_.reserve(positions.size());
    for (const auto& [lat, lon] : positions) {
        auto s = std::make_unique<TStation>();
        s->Lat = lat;
        s->Lon = lon;
        s->Name = PositionName(lat, lon);
        for (int k = 1; k <= count_; ++k)
            s->Time[k] = base_.addSecs(stepSeconds_ * (k - 1));
        points_.push_back(std::move(s));
    }
    return std::nullopt;
}

const std::vector<long>& Conversion::NodesOf(const GribGrid& grid)
{
    for (const auto& [known, nodes] : nodeCache_)
        if (known == grid)
            return nodes;
    std::vector<long> nodes(points_.size());
    for (size_t p = 0; p < points_.size(); ++p)
        nodes[p] = grid.NearestNode(points_[p]->Lat, points_[p]->Lon);
    nodeCache_.emplace_back(grid, std::move(nodes));
    return nodeCache_.back().second;
}

std::optional<GribImportResult> Conversion::ReadValues(const QStringList& files)
{
    seaStandsForWindSea_ = !survey_.targets.contains(Target::WindSeaHeight);
    int needed = 0, done = 0;
    for (const auto& messages : survey_.known)
        for (const auto& [offset, valid] : messages)
            needed += SlotOf(valid) != 0;
    std::vector<float> values;
    for (qsizetype f = 0; f < files.size(); ++f) {
        GribFileReader reader(files[f]);
        GribMessageInfo info;
        for (const auto& [offset, valid] : survey_.known[size_t(f)]) {
            if (SlotOf(valid) == 0)
                continue;  // beyond the steps kept, or between them
            reader.Seek(offset);
            if (!reader.Next(info) || !reader.Decode(values))
                break;
            Store(*TargetOf(info.shortName), info, SlotOf(info.valid), values, NodesOf(info.grid));
            if (!Report(0.05 + 0.95 * double(++done) / double(std::max(1, needed))))
                return Failure(GribImportError::Cancelled, QStringLiteral("Import cancelled."));
        }
        if (reader.status() != GribReadStatus::Ok)
            return Failure(ErrorOf(reader.status()), reader.message());
    }
    return std::nullopt;
}

void Conversion::Store(Target target, const GribMessageInfo& info, int slot,
                       const std::vector<float>& v, const std::vector<long>& nodes)
{
    const size_t n = points_.size();
    auto at = [&](size_t p) { return nodes[p] < 0 ? kNaN : v[size_t(nodes[p])]; };
    switch (target) {
        case Target::WindU:
        case Target::WindV:
        case Target::CurrentU:
        case Target::CurrentV: {
            std::vector<float>& series = components_[target];
            series.resize(n * size_t(count_), kNaN);
            for (size_t p = 0; p < n; ++p)
                series[p * size_t(count_) + size_t(slot - 1)] = at(p);
            return;
        }
        case Target::Precip: {
            if (info.endStepHours <= info.startStepHours)
                return;  // nothing accumulated yet
            std::vector<float>& amounts = accumulations_[{info.startStepHours, info.endStepHours}];
            amounts.resize(n);
            for (size_t p = 0; p < n; ++p)
                amounts[p] = at(p);
            return;
        }
        default:
            break;
    }
    if (!seaStandsForWindSea_ && (target == Target::SeaDir || target == Target::SeaPeriod))
        return;
    for (size_t p = 0; p < n; ++p) {
        const double x = at(p);
        if (std::isnan(x))
            continue;
        TStation& s = *points_[p];
        switch (target) {
            case Target::Gust:
                s.Gust[slot] = int(std::lround(x * kKnotsPerMetrePerSecond));
                break;
            case Target::Pressure:
                s.Pressure[slot] = x / 100.0;
                break;
            case Target::AirTemp:
                s.AirTemp[slot] = Celsius(x, info.units);
                break;
            case Target::DewPoint:
                s.DewPoint[slot] = Celsius(x, info.units);
                break;
            case Target::SeaTemp:
                s.SeaTemp[slot] = Celsius(x, info.units);
                break;
            case Target::CloudTotal:
                s.CloudTotal[slot] = Eighths(x, info.units);
                break;
            case Target::CloudLow:
                s.CloudLow[slot] = Eighths(x, info.units);
                break;
            case Target::CloudMedium:
                s.CloudMedium[slot] = Eighths(x, info.units);
                break;
            case Target::CloudHigh:
                s.CloudHigh[slot] = Eighths(x, info.units);
                break;
            case Target::Visibility:
                s.Visibility[slot] = int(std::lround(x / 1000.0));
                break;
            case Target::WaveHeight:
                s.WaveHeight[slot] = int(std::lround(x * 10.0));
                if (seaStandsForWindSea_)
                    s.WindSeaHeight[slot] = s.WaveHeight[slot];
                break;
            case Target::WindSeaHeight:
                s.WindSeaHeight[slot] = int(std::lround(x * 10.0));
                break;
            case Target::SwellHeight:
                s.SwellHeight[slot] = int(std::lround(x * 10.0));
                break;
            case Target::WindSeaDir:
            case Target::SeaDir:
                s.WindSeaDir[slot] = RoundedDirection(x);
                break;
            case Target::SwellDir:
                s.SwellDir[slot] = RoundedDirection(x);
                break;
            case Target::WindSeaPeriod:
            case Target::SeaPeriod:
                s.WindSeaPeriod[slot] = int(std::lround(x));
                s.WindSeaLength[slot] = WaveLengthM(x);
                break;
            case Target::SwellPeriod:
                s.SwellPeriod[slot] = int(std::lround(x));
                s.SwellLength[slot] = WaveLengthM(x);
                break;
            default:
                break;
        }
    }
}

void Conversion::Finish()
{
    const size_t n = points_.size();
    const size_t count = size_t(count_);
    auto pair = [&](Target u, Target v, auto apply) {
        if (!components_.contains(u) || !components_.contains(v))
            return;
        const std::vector<float>& us = components_[u];
        const std::vector<float>& vs = components_[v];
        for (size_t p = 0; p < n; ++p)
            for (size_t k = 0; k < count; ++k) {
                const float a = us[p * count + k], b = vs[p * count + k];
                if (!std::isnan(a) && !std::isnan(b))
                    apply(*points_[p], int(k) + 1, a, b);
            }
    };
    pair(Target::WindU, Target::WindV, [](TStation& s, int slot, double u, double v) {
        const WindFromComponents w = WindFromUV(u, v);
        s.WindDir[slot] = w.fromDeg;
        s.WindSpeed[slot] = w.speedKt;
    });
    pair(Target::CurrentU, Target::CurrentV, [](TStation& s, int slot, double u, double v) {
        const WindFromComponents c = CurrentFromUV(u, v);
        s.CurrentDir[slot] = c.fromDeg;
        s.CurrentSpeed[slot] = c.speedKt;
    });
    components_.clear();

    // The amount of a step is the accumulation up to its end less that up to its start, both
    // counted from the same moment; an accumulation that begins at the step's start is the
    // amount itself. A step neither gives stays missing (the first step of a run).
    const long stepHours = long(stepSeconds_ / 3600);
    const QDateTime run = survey_.first->reference;
    for (int slot = 1; slot <= count_; ++slot) {
        const long end = long(run.secsTo(points_.front()->Time[slot]) / 3600);
        const long start = end - stepHours;
        const std::vector<float>* whole = nullptr;
        const std::vector<float>* before = nullptr;
        for (const auto& [range, amounts] : accumulations_) {
            if (range.second != end)
                continue;
            if (range.first == start) {
                whole = &amounts;
                before = nullptr;
                break;
            }
            const auto earlier = accumulations_.find({range.first, start});
            if (earlier != accumulations_.end()) {
                whole = &amounts;
                before = &earlier->second;
            }
        }
        if (whole == nullptr)
            continue;
        for (size_t p = 0; p < n; ++p) {
            const double amount = (*whole)[p] - (before != nullptr ? (*before)[p] : 0.0f);
            if (!std::isnan(amount))
                points_[p]->Precip[slot] = std::max(0, int(std::lround(amount * 10.0)));
        }
    }
    accumulations_.clear();
}

// True when any slot of the record holds a value: nodes of fields masked over land carry none.
bool HoldsAnyValue(const TStation& s, int count)
{
    for (int k = 1; k <= count; ++k)
        if (s.WindSpeed[k] != kMissingReal || s.Pressure[k] != kMissingReal ||
            s.AirTemp[k] != kMissingReal || s.DewPoint[k] != kMissingReal ||
            s.SeaTemp[k] != kMissingReal || s.CurrentSpeed[k] != kMissingReal ||
            s.Gust[k] != kMissingInt || s.Precip[k] != kMissingInt ||
            s.CloudTotal[k] != kMissingInt || s.CloudLow[k] != kMissingInt ||
            s.CloudMedium[k] != kMissingInt || s.CloudHigh[k] != kMissingInt ||
            s.Visibility[k] != kMissingInt || s.WaveHeight[k] != kMissingInt ||
            s.WindSeaHeight[k] != kMissingInt || s.SwellHeight[k] != kMissingInt)
            return true;
    return false;
}

GribImportResult Conversion::Run(const QStringList& files, TobsList& records)
{
    records.Clear();
    if (files.isEmpty())
        return Failure(GribImportError::Unreadable, QStringLiteral("No GRIB file given."));
    if (auto failure = SurveyFiles(files))
        return *failure;
    if (auto failure = ChooseSteps())
        return *failure;
    if (auto failure = MakePoints())
        return *failure;
    if (auto failure = ReadValues(files))
        return *failure;
    Finish();

    GribImportResult result;
    GribDataSet& d = result.dataSet;
    const GribMessageInfo& first = *survey_.first;
    d.centre = first.centre;
    d.centreName = first.centreName;
    d.run = first.reference;
    d.baseTime = base_;
    d.stepHours = int(stepSeconds_ / 3600);
    d.stepCount = count_;
    d.notes = notes_;
    // Code 255 is "missing" in GRIB, whatever name ecCodes' table gives it.
    if (first.centreCode == 255) {
        d.centre = QStringLiteral("255");
        d.centreName = QStringLiteral("unknown centre");
    }
    const QString who = d.centreName.isEmpty() || d.centreName == d.centre
                            ? d.centre
                            : QStringLiteral("%1 (%2)").arg(d.centreName, d.centre);
    d.heading = QStringLiteral("%1 run %2 UTC").arg(who, d.run.toString(u"yyyy-MM-dd hh"));
    for (const Element& e : Elements()) {
        QStringList names;
        bool all = true;
        for (Target t : e.needs) {
            all = all && survey_.targets.contains(t);
            for (const Parameter& p : kParameters)
                if (p.target == t && survey_.shortNames.contains(QLatin1String(p.shortName)))
                    names << QLatin1String(p.shortName);
        }
        if (QLatin1String(e.name) == QLatin1String("wind sea") && seaStandsForWindSea_ &&
            survey_.targets.contains(Target::WaveHeight)) {
            d.found << QStringLiteral("wind sea (the whole sea: swh, mwd, mwp)");
            continue;
        }
        if (all)
            d.found << QStringLiteral("%1 (%2)").arg(QLatin1String(e.name), names.join(u' '));
        else
            d.missing << QLatin1String(e.name);
    }

    int number = 0;
    for (std::unique_ptr<TStation>& s : points_) {
        if (!HoldsAnyValue(*s, count_))
            continue;
        s->Id = QStringLiteral("D%1").arg(++number, 5, 10, QLatin1Char('0'));
        records.Add(std::move(s));
    }
    points_.clear();
    d.pointCount = records.Count();
    if (records.Count() == 0)
        return Failure(GribImportError::NoUsableParameter,
                       QStringLiteral("The file holds no value at sea in the area."));
    return result;
}

}  // namespace

bool GribArea::Contains(double lat, double lon) const
{
    if (lat < south - 1e-9 || lat > north + 1e-9)
        return false;
    auto wrap = [](double d) { return std::fmod(std::fmod(d, 360.0) + 360.0, 360.0); };
    const double width = west <= east ? east - west : east - west + 360.0;
    return wrap(lon - west) <= width + 1e-9 || wrap(lon - west) >= 360.0 - 1e-9;
}

WindFromComponents WindFromUV(double u, double v)
{
    WindFromComponents w;
    w.speedKt = std::hypot(u, v) * kKnotsPerMetrePerSecond;
    if (u == 0.0 && v == 0.0)
        return w;
    double from = std::atan2(-u, -v) * 180.0 / M_PI;
    if (from <= 0.0)
        from += 360.0;
    w.fromDeg = from;
    return w;
}

WindFromComponents CurrentFromUV(double u, double v)
{
    WindFromComponents c;
    c.speedKt = std::hypot(u, v) * kKnotsPerMetrePerSecond * 10.0;
    if (u == 0.0 && v == 0.0)
        return c;
    double towards = std::atan2(u, v) * 180.0 / M_PI;
    if (towards < 0.0)
        towards += 360.0;
    c.fromDeg = towards;
    return c;
}

QString GribForecastFileName(const QDateTime& run, const QString& extension)
{
    return run.toUTC().toString(QStringLiteral("yyMMddHH")) + u'.' + extension;
}

GribImportResult ConvertGribFiles(const QStringList& files, const GribImportOptions& options,
                                  TobsList& records, const GribProgress& progress)
{
    return Conversion(options, progress, 1.0).Run(files, records);
}

GribImportResult ImportGribFiles(const QStringList& files, const QString& dataDir,
                                 const QString& extension, const GribImportOptions& options,
                                 const GribProgress& progress)
{
    TobsList records;
    GribImportResult result = Conversion(options, progress, 0.9).Run(files, records);
    if (!result.Ok())
        return result;
    const QString name = GribForecastFileName(result.dataSet.run, extension);
    const QString target = QDir(dataDir).filePath(name);
    auto refuse = [&] {
        return Failure(
            GribImportError::NameExists,
            QStringLiteral("The data directory already holds %1; it is not replaced.").arg(target));
    };
    if (QFileInfo::exists(target))
        return refuse();

    // Written under a name no data-file search matches, then linked to its name, which fails
    // rather than replaces when the name has come into being meanwhile.
    const QString temporary = target + QStringLiteral(".part");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure(GribImportError::WriteFailed,
                       QStringLiteral("Cannot write %1: %2").arg(temporary, file.errorString()));
    const GribDataSet& d = result.dataSet;
    for (int i = 0; i < records.Count(); ++i) {
        const QByteArray block = EncodeStationBlock(*records.Get(i), kMarineBlock,
                                                    uint16_t(d.stepHours), 1, d.stepCount);
        if (file.write(block) != block.size()) {
            file.remove();
            return Failure(
                GribImportError::WriteFailed,
                QStringLiteral("Cannot write %1: %2").arg(temporary, file.errorString()));
        }
        const int written = i + 1;
        if ((written % 64 == 0 || written == records.Count()) && progress &&
            !progress(0.9 + 0.1 * double(written) / records.Count())) {
            file.remove();
            return Failure(GribImportError::Cancelled, QStringLiteral("Import cancelled."));
        }
    }
    if (!file.flush() || (file.close(), file.error() != QFileDevice::NoError)) {
        file.remove();
        return Failure(GribImportError::WriteFailed,
                       QStringLiteral("Cannot write %1: %2").arg(temporary, file.errorString()));
    }
    const int linked =
        ::link(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData());
    const int linkError = errno;
    QFile::remove(temporary);
    if (linked != 0)
        return linkError == EEXIST
                   ? refuse()
                   : Failure(GribImportError::WriteFailed,
                             QStringLiteral("Cannot write %1: %2")
                                 .arg(target, QString::fromLocal8Bit(std::strerror(linkError))));
    result.writtenPath = target;
    return result;
}
