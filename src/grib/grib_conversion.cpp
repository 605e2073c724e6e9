#include "grib/grib_conversion.h"

#include "data/sea_mask.h"
#include "data/weather_file.h"
#include "grib/grib_points.h"
#include "grib/grib_reader.h"
#include "grib/grib_units.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What one import may take for decoding fields and holding their values, whatever a file
// declares: a message of a few bytes can declare a field of fifty million nodes.
constexpr qint64 kMemoryBound = qint64(512) << 20;

GribImportError ErrorOf(GribReadStatus status)
{
    switch (status) {
        case GribReadStatus::Unreadable:
            return GribImportError::Unreadable;
        case GribReadStatus::NotGrib:
            return GribImportError::NotGrib;
        case GribReadStatus::CutShort:
        case GribReadStatus::Truncated:
            return GribImportError::Truncated;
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

QString UtcHour(const QDateTime& time)
{
    return time.toUTC().toString(u"yyyy-MM-dd hh");
}

// A grid met in the files: the keys of its first field, and the nodes kept of it; none for a
// grid without node positions.
struct Grid {
    GribMessageInfo keys;
    std::optional<GribGridPoints> points;
};

// The values of one field at the points of its grid, in the units of the records.
struct Field {
    size_t grid = 0;
    GribTarget target = GribTarget::WindU;
    QString shortName;
    QDateTime run;
    QDateTime valid;
    long startHours = 0;
    long endHours = 0;
    bool relativeToGrid = false;  // wind or current components along the grid's axes
    std::vector<float> values;
};

class Conversion {
public:
    Conversion(const GribImportOptions& options, const GribProgress& progress, double share)
        : options_(options), progress_(progress), share_(share)
    {
    }

    GribImportResult Run(const QStringList& files, GribForecast& forecast);

private:
    std::optional<GribImportResult> ReadFiles(const QStringList& files);
    std::optional<GribImportResult> ReadField(GribFileReader& reader, GribMessageInfo& info,
                                              GribTarget target);
    size_t AddGrid(GribFileReader& reader, const GribMessageInfo& info);
    void ChooseLattice(const GribMessageInfo& info);
    bool BeyondKeptSteps(const GribMessageInfo& info);
    qint64 LatticeCells() const;
    void KeepNewestRun();
    void TurnVectorsToTrueNorth();
    void ChooseSteps();
    std::vector<std::optional<size_t>> PointsOf(size_t grid) const;
    void Store(GribForecast& forecast);
    void StorePrecipitation(GribForecast& forecast);
    GribDataSet Summary() const;
    int SlotOf(const QDateTime& valid) const;
    bool Report(double fraction) const { return !progress_ || progress_(fraction * share_); }

    const GribImportOptions& options_;
    const GribProgress& progress_;
    double share_;

    std::optional<SeaMask> mask_;
    std::optional<GribLattice> lattice_;
    std::vector<Grid> grids_;
    std::vector<Field> fields_;
    std::optional<GribMessageInfo> first_;  // the first field of a known parameter
    std::set<QString> shortNames_;          // of every field, for the message of a useless file
    qint64 memory_ = 0;                     // held by the grids' points and the fields' values
    std::vector<double> values_, lats_, lons_;

    // Fields left out: on grids without node positions, by grid type, and those met twice.
    using FieldKey = std::tuple<GribTarget, qint64, qint64, long>;  // run, valid, start
    std::set<FieldKey> keys_;
    std::map<QString, std::set<QString>> withoutPositions_;
    int twice_ = 0;
    std::optional<GribText> firstTwice_;

    // The valid times met so far and the smallest gap between them.
    std::set<qint64> validTimes_;
    qint64 smallestGap_ = std::numeric_limits<qint64>::max();
    bool severalRuns_ = false;

    size_t primary_ = 0;  // the grid the points are taken from
    QDateTime base_;
    qint64 stepSeconds_ = 0;
    int count_ = 0;
    std::vector<GribText> notes_;
    bool seaStandsForWindSea_ = false;
    // Accumulated precipitation per point, by the (start, end) hours of its interval: the steps'
    // amounts are their differences.
    std::map<std::pair<long, long>, std::vector<float>> accumulations_;
};

// The lattice starts at the area's south-west corner, or at the globe's, so that every grid of
// the files is thinned onto the same cells. On a regular latitude/longitude grid the spacing
// is a whole number of the grid's own, so that the points keep even distances.
void Conversion::ChooseLattice(const GribMessageInfo& info)
{
    GribLattice lattice;
    if (options_.area) {
        lattice.lat0 = options_.area->south;
        lattice.lon0 = options_.area->west;
    }
    lattice.latSpacing = options_.latSpacing;
    lattice.lonSpacing = options_.lonSpacing;
    auto snapped = [](double spacing, double step) {
        return step > 0.0 ? std::max(1.0, std::round(spacing / step)) * step : spacing;
    };
    lattice.latSpacing = snapped(lattice.latSpacing, info.rowStep);
    lattice.lonSpacing = snapped(lattice.lonSpacing, info.columnStep);
    lattice_ = lattice;
}

// The cells of the lattice in the area, at most.
qint64 Conversion::LatticeCells() const
{
    const GribArea area = options_.area.value_or(GribArea{});
    const double width =
        area.west <= area.east ? area.east - area.west : area.east - area.west + 360;
    return qint64((area.north - area.south) / options_.latSpacing + 2) *
           qint64(width / options_.lonSpacing + 2);
}

size_t Conversion::AddGrid(GribFileReader& reader, const GribMessageInfo& info)
{
    if (!lattice_)
        ChooseLattice(info);
    Grid grid{info, std::nullopt};
    if (reader.Coordinates(lats_, lons_)) {
        grid.points.emplace(lats_, lons_, info, *lattice_, options_.area,
                            mask_ ? &*mask_ : nullptr);
        memory_ += qint64(grid.points->Count()) * qint64(sizeof(long) + 48);
    }
    lats_ = {};
    lons_ = {};
    grids_.push_back(std::move(grid));
    return grids_.size() - 1;
}

std::optional<GribImportResult> Conversion::ReadField(GribFileReader& reader, GribMessageInfo& info,
                                                      GribTarget target)
{
    // The keys of a grid are read for its first field only.
    std::optional<size_t> g;
    for (size_t known = 0; known < grids_.size() && !g; ++known)
        if (grids_[known].keys.gridId == info.gridId)
            g = known;
    if (g) {
        const GribMessageInfo& keys = grids_[*g].keys;
        info.gridType = keys.gridType;
        info.nodeCount = keys.nodeCount;
        info.relativeToGrid = keys.relativeToGrid;
    } else {
        reader.ReadGrid(info);
    }
    if (info.nodeCount <= 0)
        return Failure(GribImportError::Truncated,
                       {QStringLiteral("NoValues"), {reader.path(), QString::number(info.number)}});
    // The values decoded; a new grid's nodes take their positions too, and its cells an entry
    // each in the table that chooses their nodes.
    const qint64 nodes = info.nodeCount;
    const qint64 needed = nodes > kMemoryBound ? nodes
                                               : nodes * (g ? 8 : 24) +
                                                     (g ? 0 : 80 * std::min(nodes, LatticeCells()));
    if (memory_ + needed > kMemoryBound)
        return Failure(GribImportError::TooLarge,
                       {QStringLiteral("TooLarge"),
                        {reader.path(), QString::number(info.number),
                         QString::number(info.nodeCount), QString::number(kMemoryBound >> 20)}});
    if (!g)
        g = AddGrid(reader, info);
    const Grid& grid = grids_[*g];
    if (!grid.points) {
        withoutPositions_[info.gridType.isEmpty() ? QStringLiteral("?") : info.gridType].insert(
            info.shortName);
        return std::nullopt;
    }
    const GribGridPoints& points = *grid.points;
    if (points.Count() > size_t(kMaxStationsPerFile))
        return Failure(GribImportError::TooManyPoints,
                       {QStringLiteral("TooManyPoints"),
                        {QString::number(points.Count()), QString::number(kMaxStationsPerFile)}});

    // One field a parameter and step: a second is named, never silently taken instead.
    const FieldKey key{target, info.reference.toSecsSinceEpoch(), info.valid.toSecsSinceEpoch(),
                       info.startStepHours};
    if (!keys_.insert(key).second) {
        if (twice_++ == 0)
            firstTwice_ = GribText{
                QStringLiteral("TwiceForStep"),
                {info.shortName, GribLevelName(info.level), UtcHour(info.valid), reader.path()}};
        return std::nullopt;
    }

    Field field;
    field.grid = *g;
    field.target = target;
    field.shortName = info.shortName;
    field.run = info.reference;
    field.valid = info.valid;
    field.startHours = info.startStepHours;
    field.endHours = info.endStepHours;
    if (!first_) {
        reader.ReadCentre(info);
        first_ = info;
    }
    if (BeyondKeptSteps(info)) {
        fields_.push_back(std::move(field));  // its time still counts for the steps
        return std::nullopt;
    }

    // A field on a known grid may still declare another number of values than its nodes: it is
    // refused before anything is decoded, so the bound of memory holds.
    if (const long count = reader.ValueCount(); count != info.nodeCount)
        return Failure(GribImportError::Truncated,
                       {QStringLiteral("ValueCount"),
                        {reader.path(), QString::number(info.number), QString::number(count),
                         QString::number(info.nodeCount)}});
    if (UnitsMatter(target))
        reader.ReadUnits(info);
    if (!reader.Decode(values_))
        return Failure(ErrorOf(reader.status()), reader.message());
    field.values.resize(points.Count());
    const bool direction = target == GribTarget::WindSeaDir || target == GribTarget::SwellDir ||
                           target == GribTarget::SeaDir;
    for (size_t p = 0; p < points.Count(); ++p) {
        const double x = values_[size_t(points.NodeOf(p))];
        double value = std::isnan(x) ? x : InRecordUnits(target, x, info.units);
        // A direction given from the grid's north is turned to true north.
        if (direction && info.relativeToGrid)
            value = std::fmod(value + points.TurnOf(p) + 360.0, 360.0);
        field.values[p] = float(value);
    }
    memory_ += qint64(field.values.size() * sizeof(float));
    field.relativeToGrid = info.relativeToGrid && !direction;
    fields_.push_back(std::move(field));
    return std::nullopt;
}

// Whether a field lies past the steps a forecast keeps, whatever fields come after it: the
// first valid time can only move earlier and the step only shrink. A second run in the files
// may move them later; then every field is decoded.
bool Conversion::BeyondKeptSteps(const GribMessageInfo& info)
{
    const qint64 valid = info.valid.toSecsSinceEpoch();
    if (info.reference != first_->reference)
        severalRuns_ = true;
    const auto [at, isNew] = validTimes_.insert(valid);
    if (isNew) {
        if (at != validTimes_.begin())
            smallestGap_ = std::min(smallestGap_, valid - *std::prev(at));
        if (std::next(at) != validTimes_.end())
            smallestGap_ = std::min(smallestGap_, *std::next(at) - valid);
    }
    if (severalRuns_ || validTimes_.size() < 2)
        return false;
    const qint64 step = std::max<qint64>(3600, (smallestGap_ + 1800) / 3600 * 3600);
    return valid - *validTimes_.begin() > (kSlotCount - 1) * step;
}

std::optional<GribImportResult> Conversion::ReadFiles(const QStringList& files)
{
    qint64 total = 0, done = 0;
    for (const QString& file : files)
        total += QFileInfo(file).size();
    for (const QString& file : files) {
        GribFileReader reader(file);
        GribMessageInfo info;
        while (reader.Next(info)) {
            shortNames_.insert(info.shortName);
            if (!Report(double(done + reader.Position()) / double(std::max<qint64>(1, total))))
                return Cancelled();
            if (const std::optional<GribTarget> target = GribTargetOf(info.shortName, info.level))
                if (auto failure = ReadField(reader, info, *target))
                    return failure;
        }
        // A download broken off leaves the messages before the cut whole: they are imported,
        // and the cut named.
        if (reader.status() == GribReadStatus::CutShort && reader.FieldsRead() > 0) {
            GribText note = reader.message();
            note.key = QStringLiteral("CutShortNote");
            notes_.push_back(note);
        } else if (reader.status() != GribReadStatus::Ok) {
            return Failure(ErrorOf(reader.status()), reader.message());
        }
        done += reader.Size();
    }
    if (!withoutPositions_.empty()) {
        for (const auto& [type, names] : withoutPositions_)
            notes_.push_back({QStringLiteral("NoPositions"),
                              {type, QStringList(names.begin(), names.end()).join(u' ')}});
    }
    if (twice_ > 0) {
        GribText note = *firstTwice_;
        note.args.prepend(QString::number(twice_));
        notes_.push_back(note);
    }
    if (fields_.empty()) {
        if (!withoutPositions_.empty())
            return Failure(GribImportError::UnsupportedGrid, notes_.front());
        return Failure(GribImportError::NoUsableParameter,
                       {QStringLiteral("NoParameter"),
                        {files.join(QStringLiteral(", ")),
                         QStringList(shortNames_.begin(), shortNames_.end()).join(u' ')}});
    }
    return std::nullopt;
}

// Files of several runs: the newest is imported, the others are named.
void Conversion::KeepNewestRun()
{
    std::set<QDateTime> runs;
    for (const Field& f : fields_)
        runs.insert(f.run);
    if (runs.size() < 2)
        return;
    const QDateTime newest = *runs.rbegin();
    QStringList older;
    for (const QDateTime& run : runs)
        if (run != newest)
            older << UtcHour(run);
    notes_.push_back(
        {QStringLiteral("OlderRuns"), {older.join(QStringLiteral(", ")), UtcHour(newest)}});
    std::vector<Field> kept;
    for (Field& f : fields_)
        if (f.run == newest)
            kept.push_back(std::move(f));
    fields_ = std::move(kept);
}

// Wind and current components along the grid's axes become components to true east and north.
void Conversion::TurnVectorsToTrueNorth()
{
    for (auto [uTarget, vTarget] : {std::pair(GribTarget::WindU, GribTarget::WindV),
                                    std::pair(GribTarget::CurrentU, GribTarget::CurrentV)})
        for (Field& u : fields_) {
            if (u.target != uTarget || !u.relativeToGrid || u.values.empty())
                continue;
            for (Field& v : fields_) {
                if (v.target != vTarget || v.grid != u.grid || v.valid != u.valid ||
                    v.values.empty())
                    continue;
                const GribGridPoints& points = *grids_[u.grid].points;
                for (size_t p = 0; p < points.Count(); ++p) {
                    const double turn = points.TurnOf(p) * M_PI / 180.0;
                    const double x = u.values[p], y = v.values[p];
                    u.values[p] = float(x * std::cos(turn) + y * std::sin(turn));
                    v.values[p] = float(-x * std::sin(turn) + y * std::cos(turn));
                }
                break;
            }
        }
}

void Conversion::ChooseSteps()
{
    std::set<QDateTime> valid;
    for (const Field& f : fields_)
        valid.insert(f.valid);
    const std::vector<QDateTime> times(valid.begin(), valid.end());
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

// For each forecast point, the point of `grid` whose values it takes: the same node on the
// points' own grid, else the one of its cell or the nearest within the grid's reach.
std::vector<std::optional<size_t>> Conversion::PointsOf(size_t grid) const
{
    const GribGridPoints& own = *grids_[primary_].points;
    const GribGridPoints& other = *grids_[grid].points;
    std::vector<std::optional<size_t>> points(own.Count());
    for (size_t p = 0; p < own.Count(); ++p)
        points[p] = grid == primary_ ? std::optional<size_t>(p)
                                     : other.Find(own.PositionOf(p), 0.75 * other.Spacing());
    return points;
}

void Conversion::Store(GribForecast& forecast)
{
    const size_t n = forecast.PointCount();
    const size_t count = size_t(forecast.StepCount());
    std::map<size_t, std::vector<std::optional<size_t>>> pointsOf;
    for (const Field& f : fields_) {
        if (f.values.empty())
            continue;  // past the steps kept, not decoded
        if (!seaStandsForWindSea_ &&
            (f.target == GribTarget::SeaDir || f.target == GribTarget::SeaPeriod))
            continue;
        const int slot = SlotOf(f.valid);
        const bool accumulation = f.target == GribTarget::Precip;
        if (slot == 0 && !accumulation)
            continue;  // beyond the steps kept, or between them
        auto known = pointsOf.find(f.grid);
        if (known == pointsOf.end())
            known = pointsOf.emplace(f.grid, PointsOf(f.grid)).first;
        const std::vector<std::optional<size_t>>& from = known->second;
        auto value = [&](size_t p) { return from[p] ? f.values[*from[p]] : kNaN; };
        if (accumulation) {
            if (f.endHours <= f.startHours)
                continue;  // nothing accumulated yet
            std::vector<float>& amounts = accumulations_[{f.startHours, f.endHours}];
            amounts.resize(n);
            for (size_t p = 0; p < n; ++p)
                amounts[p] = value(p);
            continue;
        }
        std::vector<float>& series = forecast.Values(f.target);
        for (size_t p = 0; p < n; ++p) {
            const float x = value(p);
            if (!std::isnan(x))
                series[p * count + size_t(slot - 1)] = x;
        }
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
    const QDateTime run = fields_.front().run;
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
    const GribMessageInfo& first = *first_;
    d.centre = first.centre;
    d.centreName = first.centreName;
    d.run = fields_.front().run;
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
    GribSources sources;
    for (const Field& f : fields_)
        sources[f.target].insert(f.shortName);
    if (!seaStandsForWindSea_) {
        sources.erase(GribTarget::SeaDir);
        sources.erase(GribTarget::SeaPeriod);
    }
    const GribElements elements = SummariseElements(sources, seaStandsForWindSea_);
    d.found = elements.found;
    d.missing = elements.missing;
    return d;
}

GribImportResult Conversion::Run(const QStringList& files, GribForecast& forecast)
{
    if (files.isEmpty())
        return Failure(GribImportError::Unreadable, {QStringLiteral("NoFile"), {}});
    if (!options_.seaMaskPath.isEmpty()) {
        mask_ = SeaMask::Load(options_.seaMaskPath);
        if (!mask_)
            return Failure(GribImportError::Unreadable,
                           {QStringLiteral("SeaMaskMissing"), {options_.seaMaskPath}});
    }
    if (auto failure = ReadFiles(files))
        return *failure;
    KeepNewestRun();
    TurnVectorsToTrueNorth();
    ChooseSteps();
    // Points lie on the wind's grid when there is wind, else on the first field's.
    primary_ = fields_.front().grid;
    for (const Field& f : fields_)
        if (f.target == GribTarget::WindU) {
            primary_ = f.grid;
            break;
        }
    const GribGridPoints& points = *grids_[primary_].points;
    if (points.Count() == 0)
        return Failure(GribImportError::NoUsableParameter, {QStringLiteral("NoNodeAtSea"), {}});
    forecast = GribForecast(points.Positions(), base_, stepSeconds_, count_);
    seaStandsForWindSea_ = std::none_of(fields_.begin(), fields_.end(), [](const Field& f) {
        return f.target == GribTarget::WindSeaHeight;
    });
    forecast.SetSeaStandsForWindSea(seaStandsForWindSea_);
    Store(forecast);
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
