#include "grib/grib_conversion.h"

#include "data/sea_mask.h"
#include "data/weather_file.h"
#include "grib/grib_reader.h"
#include "grib/grib_units.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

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

GribImportResult Failure(GribImportError error, GribText message)
{
    GribImportResult result;
    result.error = error;
    result.message = std::move(message);
    return result;
}

GribImportResult Cancelled()
{
    return Failure(GribImportError::Cancelled, {QStringLiteral("Cancelled"), {}});
}

// What the first pass over the files learns from the keys alone.
struct Survey {
    int messages = 0;
    std::set<QString> shortNames;
    std::set<GribTarget> targets;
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
        : options_(options), progress_(progress), share_(share)
    {
    }

    GribImportResult Run(const QStringList& files, GribForecast& forecast);

private:
    std::optional<GribImportResult> SurveyFiles(const QStringList& files);
    void ChooseSteps();
    std::optional<GribImportResult> MakePoints(GribForecast& forecast);
    std::optional<GribImportResult> ReadValues(const QStringList& files, GribForecast& forecast);
    void Store(GribTarget target, const GribMessageInfo& info, int slot,
               const std::vector<float>& values, const std::vector<long>& nodes,
               GribForecast& forecast);
    void StorePrecipitation(GribForecast& forecast);
    GribDataSet Summary() const;
    const std::vector<long>& NodesOf(const GribGrid& grid, const GribForecast& forecast);
    int SlotOf(const QDateTime& valid) const;
    bool Report(double fraction) const { return !progress_ || progress_(fraction * share_); }

    const GribImportOptions& options_;
    const GribProgress& progress_;
    double share_;
    Survey survey_;

    QDateTime base_;
    qint64 stepSeconds_ = 0;
    int count_ = 0;
    std::vector<GribText> notes_;
    bool seaStandsForWindSea_ = false;

    std::vector<std::pair<GribGrid, std::vector<long>>> nodeCache_;
    // Accumulated precipitation per point, by the (start, end) hours of its interval: the steps'
    // amounts are their differences.
    std::map<std::pair<long, long>, std::vector<float>> accumulations_;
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
            const std::optional<GribTarget> target = GribTargetOf(info.shortName);
            if (!target)
                continue;
            // Points lie on the wind's grid when there is wind, else on the first field's.
            const bool firstWind =
                *target == GribTarget::WindU && !survey_.targets.contains(GribTarget::WindU);
            if (!survey_.pointGrid || firstWind)
                survey_.pointGrid = info.grid;
            survey_.targets.insert(*target);
            survey_.validTimes.insert(info.valid);
            survey_.known.back().emplace_back(info.offset, info.valid);
            if (!survey_.first)
                survey_.first = info;
            if (survey_.messages % 16 == 0 && !Report(0.05 * double(done + reader.Position()) /
                                                      double(std::max<qint64>(1, total))))
                return Cancelled();
        }
        if (reader.status() != GribReadStatus::Ok)
            return Failure(ErrorOf(reader.status()), reader.message());
        done += reader.Size();
    }
    if (!survey_.first)
        return Failure(
            GribImportError::NoUsableParameter,
            {QStringLiteral("NoParameter"),
             {files.join(QStringLiteral(", ")),
              QStringList(survey_.shortNames.begin(), survey_.shortNames.end()).join(u' ')}});
    seaStandsForWindSea_ = !survey_.targets.contains(GribTarget::WindSeaHeight);
    return std::nullopt;
}

void Conversion::ChooseSteps()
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
        notes_.push_back({QStringLiteral("OffStepTimes"),
                          {QString::number(offStep), QString::number(stepSeconds_ / 3600)}});
    count_ = last;
    if (count_ > kSlotCount) {
        notes_.push_back({QStringLiteral("StepsCut"),
                          {QString::number(count_), QString::number(kSlotCount),
                           base_.addSecs(stepSeconds_ * kSlotCount).toString(u"yyyy-MM-dd hh")}});
        count_ = kSlotCount;
    }
}

int Conversion::SlotOf(const QDateTime& valid) const
{
    const qint64 seconds = base_.secsTo(valid);
    if (seconds < 0 || seconds % stepSeconds_ != 0)
        return 0;
    const qint64 slot = seconds / stepSeconds_ + 1;
    return slot <= count_ ? int(slot) : 0;
}

std::optional<GribImportResult> Conversion::MakePoints(GribForecast& forecast)
{
    std::optional<SeaMask> mask;
    if (!options_.seaMaskPath.isEmpty()) {
        mask = SeaMask::Load(options_.seaMaskPath);
        if (!mask)
            return Failure(GribImportError::Unreadable,
                           {QStringLiteral("SeaMaskMissing"), {options_.seaMaskPath}});
    }
    const GribGrid& grid = *survey_.pointGrid;
    const int rowStride = std::max(1, int(std::lround(options_.latSpacing / grid.dLat)));
    const int columnStride = std::max(1, int(std::lround(options_.lonSpacing / grid.dLon)));
    int firstRow = -1, firstColumn = -1;
    std::vector<GribForecast::Position> positions;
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
            positions.push_back({lat, lon});
        }
    }
    if (positions.empty())
        return Failure(GribImportError::NoUsableParameter, {QStringLiteral("NoNodeAtSea"), {}});
    if (positions.size() > size_t(kMaxStationsPerFile))
        return Failure(GribImportError::TooManyPoints,
                       {QStringLiteral("TooManyPoints"),
                        {QString::number(positions.size()), QString::number(kMaxStationsPerFile)}});
    forecast = GribForecast(std::move(positions), base_, stepSeconds_, count_);
    forecast.SetSeaStandsForWindSea(seaStandsForWindSea_);
    return std::nullopt;
}

const std::vector<long>& Conversion::NodesOf(const GribGrid& grid, const GribForecast& forecast)
{
    for (const auto& [known, nodes] : nodeCache_)
        if (known == grid)
            return nodes;
    std::vector<long> nodes(forecast.PointCount());
    for (size_t p = 0; p < nodes.size(); ++p) {
        const GribForecast::Position& at = forecast.PositionOf(p);
        nodes[p] = grid.NearestNode(at.lat, at.lon);
    }
    nodeCache_.emplace_back(grid, std::move(nodes));
    return nodeCache_.back().second;
}

std::optional<GribImportResult> Conversion::ReadValues(const QStringList& files,
                                                       GribForecast& forecast)
{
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
            Store(*GribTargetOf(info.shortName), info, SlotOf(info.valid), values,
                  NodesOf(info.grid, forecast), forecast);
            if (!Report(0.05 + 0.95 * double(++done) / double(std::max(1, needed))))
                return Cancelled();
        }
        if (reader.status() != GribReadStatus::Ok)
            return Failure(ErrorOf(reader.status()), reader.message());
    }
    return std::nullopt;
}

void Conversion::Store(GribTarget target, const GribMessageInfo& info, int slot,
                       const std::vector<float>& values, const std::vector<long>& nodes,
                       GribForecast& forecast)
{
    if (!seaStandsForWindSea_ && (target == GribTarget::SeaDir || target == GribTarget::SeaPeriod))
        return;
    const size_t n = forecast.PointCount();
    auto converted = [&](size_t p) {
        const float x = nodes[p] < 0 ? kNaN : values[size_t(nodes[p])];
        return std::isnan(x) ? kNaN : float(InRecordUnits(target, x, info.units));
    };
    if (target == GribTarget::Precip) {
        if (info.endStepHours <= info.startStepHours)
            return;  // nothing accumulated yet
        std::vector<float>& amounts = accumulations_[{info.startStepHours, info.endStepHours}];
        amounts.resize(n);
        for (size_t p = 0; p < n; ++p)
            amounts[p] = converted(p);
        return;
    }
    std::vector<float>& series = forecast.Values(target);
    const size_t count = size_t(forecast.StepCount());
    for (size_t p = 0; p < n; ++p) {
        const float x = converted(p);
        if (!std::isnan(x))
            series[p * count + size_t(slot - 1)] = x;
    }
}

// The amount of a step is the accumulation up to its end less that up to its start, both
// counted from the same moment; an accumulation that begins at the step's start is the amount
// itself. A step neither gives stays missing (the first step of a run).
void Conversion::StorePrecipitation(GribForecast& forecast)
{
    const size_t n = forecast.PointCount();
    const size_t count = size_t(count_);
    const long stepHours = long(stepSeconds_ / 3600);
    const QDateTime run = survey_.first->reference;
    for (int slot = 1; slot <= count_; ++slot) {
        const long end = long(run.secsTo(forecast.TimeOf(slot)) / 3600);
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
        std::vector<float>& series = forecast.Values(GribTarget::Precip);
        for (size_t p = 0; p < n; ++p)
            series[p * count + size_t(slot - 1)] =
                (*whole)[p] - (before != nullptr ? (*before)[p] : 0.0f);
    }
    accumulations_.clear();
}

GribDataSet Conversion::Summary() const
{
    GribDataSet d;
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
    const GribElements elements =
        SummariseElements(survey_.targets, survey_.shortNames, seaStandsForWindSea_);
    d.found = elements.found;
    d.missing = elements.missing;
    return d;
}

GribImportResult Conversion::Run(const QStringList& files, GribForecast& forecast)
{
    if (files.isEmpty())
        return Failure(GribImportError::Unreadable, {QStringLiteral("NoFile"), {}});
    if (auto failure = SurveyFiles(files))
        return *failure;
    ChooseSteps();
    if (auto failure = MakePoints(forecast))
        return *failure;
    if (auto failure = ReadValues(files, forecast))
        return *failure;
    StorePrecipitation(forecast);
    forecast.DropPointsWithoutValues();
    if (forecast.PointCount() == 0)
        return Failure(GribImportError::NoUsableParameter, {QStringLiteral("NoValueAtSea"), {}});
    GribImportResult result;
    result.dataSet = Summary();
    result.dataSet.pointCount = int(forecast.PointCount());
    return result;
}

}  // namespace

GribImportResult ConvertToForecast(const QStringList& files, const GribImportOptions& options,
                                   const GribProgress& progress, double share,
                                   GribForecast& forecast)
{
    forecast = GribForecast();
    GribImportResult result = Conversion(options, progress, share).Run(files, forecast);
    if (!result.Ok())
        forecast = GribForecast();
    return result;
}
