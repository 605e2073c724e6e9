/*
 * Builds one GRIB message by changing keys of an ecCodes sample and copying out the encoded bytes.
 * The order matters: the grid comes first, then the parameter, level and steps, and the values
 * last, once packing and missing marker are set. A failure reported through the local fail ends
 * the call with an empty array.
 */
#include "grib/grib_writer.h"

#include "grib/grib_angles.h"

#include <eccodes.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kMissingMarker = 1.0e35;

struct HandleDeleter {
    // Frees the handle on every way out of EncodeGribMessage, the failing ones included.
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
using Handle = std::unique_ptr<codes_handle, HandleDeleter>;

}  // namespace

QByteArray EncodeGribMessage(const GribFieldToWrite& f, QString* error)
{
    auto fail = [&](const char* what, int code) {
        if (error != nullptr)
            *error = QStringLiteral("%1: %2").arg(
                QString::fromLatin1(what), QString::fromLatin1(codes_get_error_message(code)));
        return QByteArray();
    };
    const char* sample = f.edition == 1 ? "regular_ll_sfc_grib1" : "regular_ll_sfc_grib2";
    Handle h(codes_grib_handle_new_from_samples(nullptr, sample));
    // The sample call reports failure only by a null handle, so a code is supplied for the
    // message.
    if (!h)
        return fail(sample, CODES_FILE_NOT_FOUND);
    codes_handle* g = h.get();
    int rc = CODES_SUCCESS;
    const QByteArray centre = f.centre.toLatin1();
    size_t length = size_t(centre.size());
    bool numeric = false;
    const long centreNumber = f.centre.toLong(&numeric);
    // "98" is set as a number, "ecmf" as ecCodes' abbreviation.
    rc = numeric ? codes_set_long(g, "centre", centreNumber)
                 : codes_set_string(g, "centre", centre.constData(), &length);
    if (rc != CODES_SUCCESS)
        return fail("centre", rc);
    const QDate d = f.reference.date();
    // Packs the date as decimal digits: 16 December 2026 becomes 20261216, and below 12:30 becomes
    // 1230.
    codes_set_long(g, "dataDate", d.year() * 10000L + d.month() * 100L + d.day());
    codes_set_long(g, "dataTime", f.reference.time().hour() * 100L + f.reference.time().minute());

    // The grid, its corners from the first node and the scanning direction.
    const double latLast = f.latFirst + (f.jScansPositively ? 1 : -1) * (f.nj - 1) * f.dLat;
    // The last node lies ni - 1 increments from the first: from -10 with 41 nodes of 0.5° it is
    // 10, or -30 when i scans negatively.
    const double lonLast = f.lonFirst + (f.iScansNegatively ? -1 : 1) * (f.ni - 1) * f.dLon;
    // GRIB 1 keeps longitudes as signed milli-degrees; GRIB 2 as 0..360.
    auto lonForm = [&](double lon) { return f.edition == 2 ? Wrap360(lon) : Wrap180(lon); };
    codes_set_long(g, "Ni", f.ni);
    codes_set_long(g, "Nj", f.nj);
    codes_set_long(g, "iScansNegatively", f.iScansNegatively);
    codes_set_long(g, "jScansPositively", f.jScansPositively);
    codes_set_long(g, "jPointsAreConsecutive", f.jPointsAreConsecutive);
    codes_set_double(g, "latitudeOfFirstGridPointInDegrees", f.latFirst);
    codes_set_double(g, "longitudeOfFirstGridPointInDegrees", lonForm(f.lonFirst));
    codes_set_double(g, "latitudeOfLastGridPointInDegrees", latLast);
    codes_set_double(g, "longitudeOfLastGridPointInDegrees", lonForm(lonLast));
    codes_set_double(g, "iDirectionIncrementInDegrees", f.dLon);
    codes_set_double(g, "jDirectionIncrementInDegrees", f.dLat);

    // The parameter: accumulations need the statistical template (GRIB 2) or time range
    // indicator (GRIB 1) before the short name is set.
    if (f.accumulated) {
        if (f.edition == 2)
            codes_set_long(g, "productDefinitionTemplateNumber", 8);
        const char* accum = "accum";
        length = 5;
        codes_set_string(g, "stepType", accum, &length);
    }
    const QByteArray name = f.shortName.toLatin1();
    length = size_t(name.size());
    if ((rc = codes_set_string(g, "shortName", name.constData(), &length)) != CODES_SUCCESS)
        return fail("shortName", rc);
    // Follows the short name, which sets a level of its own and would replace this one.
    if (f.levelType != 0 && f.edition == 2) {
        codes_set_long(g, "typeOfFirstFixedSurface", f.levelType);
        // 255 is GRIB 2's "missing": the field lies on one surface, not in a layer between two.
        codes_set_long(g, "typeOfSecondFixedSurface", 255);
    } else if (f.levelType != 0) {
        codes_set_long(g, "indicatorOfTypeOfLevel", f.levelType);
    }
    // Unit 1 is the hour, set before the steps that are counted in it.
    codes_set_long(g, "stepUnits", 1);
    if (f.accumulated) {
        codes_set_long(g, "startStep", f.startStepHours);
        codes_set_long(g, "endStep", f.endStepHours);
    } else {
        codes_set_long(g, "step", f.endStepHours);
    }

    codes_set_long(g, "bitsPerValue", f.bitsPerValue);
    // A copy, because the markers are written into it and the field is const.
    std::vector<double> values = f.values;
    bool missing = false;
    for (double& v : values)
        if (!std::isfinite(v)) {
            // Infinities are marked as missing too, not only NaN.
            v = kMissingMarker;
            missing = true;
        }
    if (missing) {
        // Both keys must precede the values, so that the encoder takes the marker for a gap and
        // not for a number to pack.
        codes_set_double(g, "missingValue", kMissingMarker);
        codes_set_long(g, "bitmapPresent", 1);
    }
    if ((rc = codes_set_double_array(g, "values", values.data(), values.size())) != CODES_SUCCESS)
        return fail("values", rc);
    const void* message = nullptr;
    size_t size = 0;
    if ((rc = codes_get_message(g, &message, &size)) != CODES_SUCCESS)
        return fail("message", rc);
    // The message points into the handle's memory, so the bytes are copied before the handle is
    // freed on return.
    return QByteArray(static_cast<const char*>(message), qsizetype(size));
}
