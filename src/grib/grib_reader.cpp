#include "grib/grib_reader.h"

#include "data/regular_file.h"
#include "grib/grib_angles.h"
#include "grib/grib_messages.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <eccodes.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include <unistd.h>

namespace {

// Stands for a missing value in the decoded array; no parameter we read comes near it.
constexpr double kMissingMarker = 1.0e35;

QString StringKey(codes_handle* h, const char* key)
{
    char buffer[256] = {};
    size_t length = sizeof(buffer);
    if (codes_get_string(h, key, buffer, &length) != CODES_SUCCESS)
        return {};
    return QString::fromLatin1(buffer).trimmed();
}

long LongKey(codes_handle* h, const char* key, long fallback = 0)
{
    long value = fallback;
    return codes_get_long(h, key, &value) == CODES_SUCCESS ? value : fallback;
}

double DoubleKey(codes_handle* h, const char* key, double fallback = 0.0)
{
    double value = fallback;
    return codes_get_double(h, key, &value) == CODES_SUCCESS ? value : fallback;
}

// dataDate (yyyymmdd) and dataTime (hhmm) of the run.
QDateTime ReferenceTime(codes_handle* h)
{
    const long date = LongKey(h, "dataDate");
    const long time = LongKey(h, "dataTime");
    const QDate day(int(date / 10000), int(date / 100 % 100), int(date % 100));
    const QTime hour(int(time / 100), int(time % 100));
    // Qt would read an impossible time as midnight.
    if (!hour.isValid())
        return {};
    return QDateTime(day, hour, Qt::UTC);
}

constexpr double kMetresPerDegree = 111195.0;

// The degrees between neighbouring nodes as the grid's keys declare them; 0 when they do not.
double DeclaredSpacing(codes_handle* h, const QString& gridType)
{
    if (gridType.contains(QLatin1String("_gg"))) {
        const long n = LongKey(h, "N");  // rows between a pole and the equator
        return n > 0 ? 90.0 / double(n) : 0.0;
    }
    const double dj = DoubleKey(h, "jDirectionIncrementInDegrees");
    const double di = DoubleKey(h, "iDirectionIncrementInDegrees");
    const double degrees = std::max(std::isfinite(dj) ? dj : 0.0, std::isfinite(di) ? di : 0.0);
    if (degrees > 0.0 && degrees < 360.0)
        return degrees;
    const double metres = std::max(DoubleKey(h, "DxInMetres"), DoubleKey(h, "DyInMetres"));
    return metres > 0.0 && metres < 1.0e7 ? metres / kMetresPerDegree : 0.0;
}

void RegularSteps(codes_handle* h, GribMessageInfo& info)
{
    const long ni = LongKey(h, "Ni"), nj = LongKey(h, "Nj");
    const double latSpan = std::fabs(DoubleKey(h, "latitudeOfLastGridPointInDegrees") -
                                     DoubleKey(h, "latitudeOfFirstGridPointInDegrees"));
    double lonSpan = DoubleKey(h, "longitudeOfLastGridPointInDegrees") -
                     DoubleKey(h, "longitudeOfFirstGridPointInDegrees");
    if (LongKey(h, "iScansNegatively") != 0)
        lonSpan = -lonSpan;
    if (lonSpan < 0)
        lonSpan += 360.0;  // a window across the 0 or 180 degree meridian
    info.rowStep = nj > 1 ? latSpan / double(nj - 1) : 0.0;
    info.columnStep = ni > 1 ? lonSpan / double(ni - 1) : 0.0;
}

// Whether ecCodes can place the nodes of the field's grid, and its keys agree on their number:
// ecCodes sizes what it places by the rows and columns (or the rows' node counts), and would
// fail past the end of what a damaged message holds. A satellite's view places its nodes on the
// disc it sees, not on a forecast's grid.
bool Placeable(codes_handle* h)
{
    static const QStringList placeable = {"regular_ll",
                                          "reduced_ll",
                                          "rotated_ll",
                                          "regular_gg",
                                          "reduced_gg",
                                          "rotated_gg",
                                          "reduced_rotated_gg",
                                          "lambert",
                                          "mercator",
                                          "polar_stereographic",
                                          "lambert_azimuthal_equal_area"};
    if (!placeable.contains(StringKey(h, "gridType")))
        return false;
    const long nodes = LongKey(h, "numberOfDataPoints");
    const long ni = LongKey(h, "Ni", -1), nj = LongKey(h, "Nj", -1);
    size_t rows = 0;
    if (codes_get_size(h, "pl", &rows) == CODES_SUCCESS && rows > 0) {
        if (nj != long(rows))
            return false;
        std::vector<long> pl(rows);
        if (codes_get_long_array(h, "pl", pl.data(), &rows) != CODES_SUCCESS)
            return false;
        long sum = 0;
        for (long n : pl) {
            if (n < 0 || n > nodes)
                return false;
            sum += n;
        }
        return sum == nodes;
    }
    return ni > 0 && nj > 0 && ni != CODES_MISSING_LONG && nj != CODES_MISSING_LONG &&
           nodes % ni == 0 && nodes / ni == nj;
}

// Minutes, hours, days, 3, 6 and 12 hours, 15 and 30 minutes, seconds: the units both editions
// share.
bool KnownTimeUnit(long code)
{
    for (long known : {0, 1, 2, 10, 11, 12, 13, 14, 254})
        if (code == known)
            return true;
    return false;
}

GribLevel LevelOf(codes_handle* h, int edition)
{
    const long value = LongKey(h, "level");
    if (edition == 1)
        return GribLevelOfEdition1(LongKey(h, "indicatorOfTypeOfLevel", -1), value);
    return GribLevelOfEdition2(LongKey(h, "typeOfFirstFixedSurface", -1),
                               LongKey(h, "typeOfSecondFixedSurface", 255), value);
}

// ecCodes aborts the process on a failed assertion inside its decoding, which a damaged file can
// reach. Told instead, ecCodes carries on and the message fails with an error of its own.
void ReportAssertion(const char* message)
{
    qWarning("%s", message);
}

}  // namespace

GribFileReader::GribFileReader(const QString& path) : path_(path)
{
    // Only a regular file: a named pipe would hold the import until some writer appears, and
    // a device such as /dev/zero never ends. ecCodes reads through a stream of its own.
    QFile file(path);
    const int descriptor = OpenRegularFile(file) ? ::dup(file.handle()) : -1;
    file_ = descriptor >= 0 ? ::fdopen(descriptor, "rb") : nullptr;
    if (file_ == nullptr) {
        if (descriptor >= 0)
            ::close(descriptor);
        Fail(GribReadStatus::Unreadable, QStringLiteral("Unreadable"));
        return;
    }
    size_ = long(file.size());
    codes_set_codes_assertion_failed_proc(&ReportAssertion);
}

GribFileReader::~GribFileReader()
{
    if (handle_ != nullptr)
        codes_handle_delete(handle_);
    if (file_ != nullptr)
        std::fclose(file_);
}

long GribFileReader::Position() const
{
    return file_ != nullptr ? std::ftell(file_) : 0;
}

bool GribFileReader::Fail(GribReadStatus status, const QString& key, const QStringList& values)
{
    status_ = status;
    message_ = {key, QStringList{path_} + values};
    return false;
}

bool GribFileReader::NextHandle()
{
    if (pending_.empty()) {
        QByteArray bytes;
        switch (ReadNextMessage(file_, size_, bytes)) {
            case GribFraming::End:
                if (fields_ == 0)
                    return Fail(GribReadStatus::NotGrib, QStringLiteral("NotGrib"));
                return false;
            case GribFraming::Damaged:
                return Fail(GribReadStatus::CutShort, QStringLiteral("CutShort"),
                            {QString::number(fields_)});
            case GribFraming::LargeGrib1: {
                gridSection_.clear();
                parameterBytes_.clear();
                int error = 0;
                handle_ = codes_handle_new_from_file(nullptr, file_, PRODUCT_GRIB, &error);
                return handle_ != nullptr ||
                       Fail(GribReadStatus::Truncated, QStringLiteral("Truncated"),
                            {QString::number(fields_),
                             QString::fromLatin1(codes_get_error_message(error))});
            }
            case GribFraming::Message:
                break;
        }
        if (bytes[7] == 2)
            pending_ = SplitGrib2Fields(bytes);
        else
            pending_.push_back(bytes);
        std::reverse(pending_.begin(), pending_.end());
        if (pending_.empty())
            return Fail(GribReadStatus::Truncated, QStringLiteral("SectionsApart"),
                        {QString::number(fields_)});
    }
    field_ = std::move(pending_.back());
    pending_.pop_back();
    gridSection_ = GridSectionOf(field_);
    parameterBytes_ = ParameterBytesOf(field_);
    // ecCodes reads the field where it lies, which field_ keeps until the handle is deleted.
    handle_ = codes_handle_new_from_message(nullptr, field_.data(), size_t(field_.size()));
    return handle_ != nullptr ||
           Fail(GribReadStatus::Truncated, QStringLiteral("MessageUnreadable"),
                {QString::number(fields_)});
}

bool GribFileReader::Next(GribMessageInfo& info)
{
    if (status_ != GribReadStatus::Ok || file_ == nullptr)
        return false;
    if (handle_ != nullptr) {
        codes_handle_delete(handle_);
        handle_ = nullptr;
    }
    if (!NextHandle())
        return false;
    ++fields_;

    info = GribMessageInfo{};
    info.number = fields_;
    info.edition = int(LongKey(handle_, "editionNumber"));
    if (const auto known = named_.constFind(parameterBytes_);
        !parameterBytes_.isEmpty() && known != named_.cend()) {
        info.shortName = known->shortName;
        info.level = known->level;
    } else {
        info.shortName = StringKey(handle_, "shortName");
        info.level = LevelOf(handle_, info.edition);
        if (!parameterBytes_.isEmpty())
            named_.insert(parameterBytes_, {info.shortName, info.level, std::nullopt});
    }
    info.reference = ReferenceTime(handle_);
    // A run in month 13 or at hour 99 is no time at all: the forecast file would take its
    // name and its steps from it.
    if (!info.reference.isValid())
        return Fail(GribReadStatus::Truncated, QStringLiteral("BadDate"),
                    {QString::number(fields_), QString::number(LongKey(handle_, "dataDate")),
                     QString::number(LongKey(handle_, "dataTime"))});
    // ecCodes divides by the length of the unit the steps are counted in: a unit without one
    // would stop the program.
    if (!KnownTimeUnit(LongKey(handle_, "indicatorOfUnitOfTimeRange", -1)))
        return Fail(GribReadStatus::Truncated, QStringLiteral("NoTimeUnit"),
                    {QString::number(fields_)});
    codes_set_long(handle_, "stepUnits", 1);  // hours
    info.startStepHours = LongKey(handle_, "startStep");
    info.endStepHours = LongKey(handle_, "endStep");
    info.valid = info.reference.addSecs(info.endStepHours * 3600);

    // Fields on the same grid share the bytes of their grid sections; ecCodes' own digest of
    // them reads as far as a damaged section claims.
    if (gridSection_.isEmpty()) {
        ReadGrid(info);
        info.gridId = info.gridType.toLatin1() + ' ' + QByteArray::number(info.nodeCount);
    } else {
        info.gridId = QCryptographicHash::hash(gridSection_, QCryptographicHash::Md5);
    }
    return true;
}

void GribFileReader::ReadGrid(GribMessageInfo& info)
{
    if (handle_ == nullptr)
        return;
    info.gridType = StringKey(handle_, "gridType");
    info.nodeCount = LongKey(handle_, "numberOfDataPoints");
    size_t values = 0;
    if (info.nodeCount <= 0 && codes_get_size(handle_, "values", &values) == CODES_SUCCESS)
        info.nodeCount = long(values);
    info.spacing = DeclaredSpacing(handle_, info.gridType);
    // Not every grid template names the flag (polar stereographic does not); it is the bit of
    // value 8 of the resolution and component flags in both editions.
    const long relative = LongKey(handle_, "uvRelativeToGrid", -1);
    info.relativeToGrid =
        relative >= 0 ? relative != 0 : (LongKey(handle_, "resolutionAndComponentFlags") & 8) != 0;
    if (info.gridType == QLatin1String("regular_ll"))
        RegularSteps(handle_, info);
    const long ni = LongKey(handle_, "Ni", -1);
    info.ni = ni > 0 && ni != CODES_MISSING_LONG ? ni : 0;
    info.iScansNegatively = LongKey(handle_, "iScansNegatively") != 0;
    info.jPointsAreConsecutive = LongKey(handle_, "jPointsAreConsecutive") != 0;
}

void GribFileReader::ReadUnits(GribMessageInfo& info)
{
    if (handle_ == nullptr)
        return;
    const auto known = parameterBytes_.isEmpty() ? named_.end() : named_.find(parameterBytes_);
    if (known != named_.end() && known->units) {
        info.units = *known->units;
        return;
    }
    info.units = StringKey(handle_, "units");
    if (known != named_.end())
        known->units = info.units;
}

void GribFileReader::ReadCentre(GribMessageInfo& info)
{
    if (handle_ == nullptr)
        return;
    info.centre = StringKey(handle_, "centre");
    info.centreName = StringKey(handle_, "centreDescription");
    info.centreCode = LongKey(handle_, "centre", 255);
}

long GribFileReader::ValueCount() const
{
    size_t count = 0;
    return handle_ != nullptr && codes_get_size(handle_, "values", &count) == CODES_SUCCESS
               ? long(count)
               : 0;
}

bool GribFileReader::Decode(std::vector<double>& values)
{
    if (handle_ == nullptr)
        return false;
    size_t count = 0;
    if (codes_get_size(handle_, "values", &count) != CODES_SUCCESS)
        count = 0;
    codes_set_double(handle_, "missingValue", kMissingMarker);
    values.resize(count);
    size_t got = count;
    const int error = count == 0 ? CODES_INVALID_ARGUMENT
                                 : codes_get_double_array(handle_, "values", values.data(), &got);
    if (error != CODES_SUCCESS || got != count)
        return Fail(
            GribReadStatus::Truncated, QStringLiteral("Undecodable"),
            {QString::number(fields_), QString::fromLatin1(codes_get_error_message(error))});
    for (double& v : values)
        if (v == kMissingMarker || !std::isfinite(v))
            v = std::numeric_limits<double>::quiet_NaN();
    return true;
}

bool GribFileReader::Coordinates(std::vector<double>& lats, std::vector<double>& lons)
{
    lats.clear();
    lons.clear();
    if (handle_ == nullptr || !Placeable(handle_))
        return false;
    int error = 0;
    codes_iterator* nodes = codes_grib_iterator_new(handle_, 0, &error);
    if (nodes == nullptr)
        return false;
    lats.reserve(size_t(std::max(0L, LongKey(handle_, "numberOfDataPoints"))));
    lons.reserve(lats.capacity());
    double lat = 0, lon = 0, value = 0;
    while (codes_grib_iterator_next(nodes, &lat, &lon, &value) != 0) {
        lats.push_back(lat);
        lons.push_back(Wrap180(lon));
    }
    codes_grib_iterator_delete(nodes);
    return !lats.empty();
}
