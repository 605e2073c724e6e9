#include "grib/grib_reader.h"

#include "data/regular_file.h"

#include <QFile>

#include <eccodes.h>

#include <cmath>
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

double Wrap360(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

}  // namespace

double GribGrid::LonOf(int i) const
{
    const double lon = Wrap360(west + i * dLon);
    return lon > 180.0 ? lon - 360.0 : lon;
}

long GribGrid::NearestNode(double lat, double lon) const
{
    if (ni <= 0 || nj <= 0)
        return -1;
    const double rowPosition = nj > 1 ? (lat - south) / dLat : 0.0;
    const long j = std::lround(rowPosition);
    if (j < 0 || j >= nj || std::fabs(rowPosition - double(j)) > 0.5 + 1e-9)
        return -1;
    const double east = Wrap360(lon - west);  // degrees east of the first column, 0..360
    long i = ni > 1 ? std::lround(east / dLon) : 0;
    if (wraps) {
        i %= ni;
    } else if (i >= ni) {
        // Just west of the first column counts as the first column.
        if (360.0 - east <= 0.5 * dLon + 1e-9)
            i = 0;
        else if (east - (ni - 1) * dLon <= 0.5 * dLon + 1e-9)
            i = ni - 1;
        else
            return -1;
    }
    return j * ni + i;
}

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

void GribFileReader::Seek(long offset)
{
    if (file_ != nullptr)
        std::fseek(file_, offset, SEEK_SET);
}

bool GribFileReader::Fail(GribReadStatus status, const QString& key, const QStringList& values)
{
    status_ = status;
    message_ = {key, QStringList{path_} + values};
    return false;
}

bool GribFileReader::Next(GribMessageInfo& info)
{
    if (status_ != GribReadStatus::Ok || file_ == nullptr)
        return false;
    if (handle_ != nullptr) {
        codes_handle_delete(handle_);
        handle_ = nullptr;
    }
    const long offset = std::ftell(file_);
    int error = 0;
    handle_ = codes_handle_new_from_file(nullptr, file_, PRODUCT_GRIB, &error);
    if (handle_ == nullptr) {
        if (error == CODES_SUCCESS || error == CODES_END_OF_FILE) {
            if (messages_ == 0)
                return Fail(GribReadStatus::NotGrib, QStringLiteral("NotGrib"));
            return false;  // the end
        }
        return Fail(
            GribReadStatus::Truncated, QStringLiteral("Truncated"),
            {QString::number(messages_), QString::fromLatin1(codes_get_error_message(error))});
    }
    ++messages_;

    info = GribMessageInfo{};
    info.offset = offset;
    info.edition = int(LongKey(handle_, "editionNumber"));
    info.shortName = StringKey(handle_, "shortName");
    info.gridType = StringKey(handle_, "gridType");
    info.units = StringKey(handle_, "units");
    info.centre = StringKey(handle_, "centre");
    info.centreName = StringKey(handle_, "centreDescription");
    info.centreCode = LongKey(handle_, "centre", 255);
    info.reference = ReferenceTime(handle_);
    // A run in month 13 or at hour 99 is no time at all: the forecast file would take its
    // name and its steps from it.
    if (!info.reference.isValid())
        return Fail(GribReadStatus::Truncated, QStringLiteral("BadDate"),
                    {QString::number(messages_), QString::number(LongKey(handle_, "dataDate")),
                     QString::number(LongKey(handle_, "dataTime"))});
    codes_set_long(handle_, "stepUnits", 1);  // hours
    info.startStepHours = LongKey(handle_, "startStep");
    info.endStepHours = LongKey(handle_, "endStep");
    info.valid = info.reference.addSecs(info.endStepHours * 3600);

    if (info.gridType != QLatin1String("regular_ll"))
        return Fail(GribReadStatus::UnsupportedGrid, QStringLiteral("UnsupportedGrid"),
                    {QString::number(messages_),
                     info.gridType.isEmpty() ? QStringLiteral("?") : info.gridType});
    if (LongKey(handle_, "alternativeRowScanning") != 0)
        return Fail(GribReadStatus::UnsupportedGrid, QStringLiteral("AlternateRows"),
                    {QString::number(messages_)});

    GribGrid grid;
    grid.ni = int(LongKey(handle_, "Ni"));
    grid.nj = int(LongKey(handle_, "Nj"));
    iNegative_ = LongKey(handle_, "iScansNegatively") != 0;
    jPositive_ = LongKey(handle_, "jScansPositively") != 0;
    jConsecutive_ = LongKey(handle_, "jPointsAreConsecutive") != 0;
    const double latFirst = DoubleKey(handle_, "latitudeOfFirstGridPointInDegrees");
    const double latLast = DoubleKey(handle_, "latitudeOfLastGridPointInDegrees");
    const double lonFirst = DoubleKey(handle_, "longitudeOfFirstGridPointInDegrees");
    const double lonLast = DoubleKey(handle_, "longitudeOfLastGridPointInDegrees");
    if (grid.ni <= 0 || grid.nj <= 0 || grid.NodeCount() > 50'000'000)
        return Fail(GribReadStatus::Truncated, QStringLiteral("NoGridSize"),
                    {QString::number(messages_)});
    grid.south = std::min(latFirst, latLast);
    // The increments are computed from the corners: GRIB 1 may leave them out, and the corners
    // are what the nodes are placed by.
    grid.dLat = grid.nj > 1 ? (std::max(latFirst, latLast) - grid.south) / (grid.nj - 1)
                            : DoubleKey(handle_, "jDirectionIncrementInDegrees", 1.0);
    const double west = iNegative_ ? lonLast : lonFirst;
    const double east = iNegative_ ? lonFirst : lonLast;
    double span = east - west;
    if (span < 0)
        span += 360.0;  // a window across the 0 or 180 degree meridian
    grid.west = west;
    grid.dLon = grid.ni > 1 ? span / (grid.ni - 1)
                            : DoubleKey(handle_, "iDirectionIncrementInDegrees", 1.0);
    if (!(grid.dLat > 0) || !(grid.dLon > 0))
        return Fail(GribReadStatus::Truncated, QStringLiteral("NoGridExtent"),
                    {QString::number(messages_)});
    grid.wraps = std::fabs(grid.ni * grid.dLon - 360.0) < 0.5 * grid.dLon;
    grid_ = grid;
    info.grid = grid;
    return true;
}

bool GribFileReader::Decode(std::vector<float>& values)
{
    if (handle_ == nullptr)
        return false;
    size_t count = 0;
    if (codes_get_size(handle_, "values", &count) != CODES_SUCCESS ||
        long(count) != grid_.NodeCount())
        return Fail(GribReadStatus::Truncated, QStringLiteral("ValueCount"),
                    {QString::number(messages_), QString::number(count),
                     QString::number(grid_.NodeCount())});
    codes_set_double(handle_, "missingValue", kMissingMarker);
    std::vector<double> scanned(count);
    size_t got = count;
    const int error = codes_get_double_array(handle_, "values", scanned.data(), &got);
    if (error != CODES_SUCCESS || got != count)
        return Fail(
            GribReadStatus::Truncated, QStringLiteral("Undecodable"),
            {QString::number(messages_), QString::fromLatin1(codes_get_error_message(error))});

    // Rearranged from the scanning order into rows from the south, columns from the west.
    const int ni = grid_.ni, nj = grid_.nj;
    values.assign(count, std::numeric_limits<float>::quiet_NaN());
    for (size_t k = 0; k < count; ++k) {
        const int fast = jConsecutive_ ? int(k % size_t(nj)) : int(k % size_t(ni));
        const int slow = jConsecutive_ ? int(k / size_t(nj)) : int(k / size_t(ni));
        const int is = jConsecutive_ ? slow : fast;  // column in scanning order
        const int js = jConsecutive_ ? fast : slow;  // row in scanning order
        const int i = iNegative_ ? ni - 1 - is : is;
        const int j = jPositive_ ? js : nj - 1 - js;
        const double v = scanned[k];
        if (v != kMissingMarker && std::isfinite(v))
            values[size_t(j) * ni + i] = float(v);
    }
    return true;
}
