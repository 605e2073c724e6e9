#pragma once

#include "grib_test_files.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <eccodes.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// GRIB messages on the grids the centres use (rotated, Lambert, polar stereographic, Gaussian,
// reduced), made with ecCodes from its samples: the grid's keys are set as a producer would,
// ecCodes places the nodes, and each node's value is a function of where ecCodes puts it.

struct GridKeys {
    const char* sample = "regular_ll_sfc_grib2";
    std::vector<std::pair<std::string, std::string>> strings;  // gridType first
    std::vector<std::pair<std::string, double>> doubles;
    std::vector<std::pair<std::string, long>> longs;
};

struct OnGrid {
    QString shortName;
    long stepHours = 0;
    QDateTime run = kRun;
    // The value at a node, from its latitude and longitude (-180..180).
    std::function<double(double lat, double lon)> value;
    // Keys set after the parameter: its level, the flag of vectors along the grid's axes.
    std::vector<std::pair<std::string, long>> longs;
};

namespace grid_fixtures {

struct HandleDeleter {
    void operator()(codes_handle* h) const { codes_handle_delete(h); }
};
using Handle = std::unique_ptr<codes_handle, HandleDeleter>;

inline void SetString(codes_handle* h, const std::string& key, const std::string& value)
{
    size_t length = value.size();
    EXPECT_EQ(codes_set_string(h, key.c_str(), value.c_str(), &length), CODES_SUCCESS) << key;
}

inline Handle MakeHandle(const GridKeys& grid, const OnGrid& field)
{
    Handle h(codes_grib_handle_new_from_samples(nullptr, grid.sample));
    EXPECT_TRUE(h) << grid.sample;
    if (!h)
        return h;
    codes_handle* g = h.get();
    SetString(g, "centre", "ecmf");
    for (const auto& [key, value] : grid.strings)
        SetString(g, key, value);
    for (const auto& [key, value] : grid.longs)
        EXPECT_EQ(codes_set_long(g, key.c_str(), value), CODES_SUCCESS) << key;
    for (const auto& [key, value] : grid.doubles)
        EXPECT_EQ(codes_set_double(g, key.c_str(), value), CODES_SUCCESS) << key;
    const QDate d = field.run.date();
    codes_set_long(g, "dataDate", d.year() * 10000L + d.month() * 100L + d.day());
    codes_set_long(g, "dataTime", field.run.time().hour() * 100L);
    SetString(g, "shortName", field.shortName.toStdString());
    for (const auto& [key, value] : field.longs)
        EXPECT_EQ(codes_set_long(g, key.c_str(), value), CODES_SUCCESS) << key;
    codes_set_long(g, "stepUnits", 1);
    codes_set_long(g, "step", field.stepHours);
    codes_set_long(g, "bitsPerValue", 24);
    return h;
}

// Sets the values of a handle whose grid is complete from the positions ecCodes gives its nodes.
inline void FillValues(codes_handle* g, const OnGrid& field)
{
    // The node count of a grid of rows and columns follows Ni and Nj only once values are set.
    long count = 0, ni = 0, nj = 0;
    codes_get_long(g, "numberOfDataPoints", &count);
    if (codes_get_long(g, "Ni", &ni) == CODES_SUCCESS &&
        codes_get_long(g, "Nj", &nj) == CODES_SUCCESS && ni > 0 && nj > 0 &&
        ni != CODES_MISSING_LONG && nj != CODES_MISSING_LONG)
        count = ni * nj;
    // A reduced grid's sample may come without values: its nodes are the sum of its rows'.
    size_t rows = 0;
    if (count <= 0 && codes_get_size(g, "pl", &rows) == CODES_SUCCESS && rows > 0) {
        std::vector<long> pl(rows);
        codes_get_long_array(g, "pl", pl.data(), &rows);
        for (long n : pl)
            count += n;
    }
    std::vector<double> values(size_t(count), 0.0);
    // A first set of values, so that the iterator finds as many values as nodes.
    EXPECT_EQ(codes_set_double_array(g, "values", values.data(), values.size()), CODES_SUCCESS);
    int error = 0;
    codes_iterator* it = codes_grib_iterator_new(g, 0, &error);
    ASSERT_NE(it, nullptr) << codes_get_error_message(error);
    double lat = 0, lon = 0, v = 0;
    size_t k = 0;
    while (codes_grib_iterator_next(it, &lat, &lon, &v) != 0 && k < values.size()) {
        const double east = std::fmod(std::fmod(lon, 360.0) + 360.0, 360.0);
        values[k++] = field.value(lat, east > 180.0 ? east - 360.0 : east);
    }
    codes_grib_iterator_delete(it);
    EXPECT_EQ(k, values.size());
    EXPECT_EQ(codes_set_double_array(g, "values", values.data(), values.size()), CODES_SUCCESS);
}

inline QByteArray MessageOf(codes_handle* g)
{
    const void* message = nullptr;
    size_t size = 0;
    EXPECT_EQ(codes_get_message(g, &message, &size), CODES_SUCCESS);
    return QByteArray(static_cast<const char*>(message), qsizetype(size));
}

}  // namespace grid_fixtures

// One message of one field on the grid.
inline QByteArray EncodeOnGrid(const GridKeys& grid, const OnGrid& field)
{
    grid_fixtures::Handle h = grid_fixtures::MakeHandle(grid, field);
    if (!h)
        return {};
    grid_fixtures::FillValues(h.get(), field);
    return grid_fixtures::MessageOf(h.get());
}

// One GRIB 2 message holding all the fields on one grid, as centres pack the u and v of a
// wind: the grid is sent once and each further field repeats the sections from the product
// definition on.
inline QByteArray EncodeFieldsInOneMessage(const GridKeys& grid, const std::vector<OnGrid>& fields)
{
    codes_multi_handle* multi = codes_grib_multi_handle_new(nullptr);
    for (const OnGrid& field : fields) {
        grid_fixtures::Handle h = grid_fixtures::MakeHandle(grid, field);
        if (!h)
            return {};
        grid_fixtures::FillValues(h.get(), field);
        // The message packed first, so that the sections copied are the new ones.
        grid_fixtures::MessageOf(h.get());
        // The first field gives the whole message, the others their sections 4 to 7.
        EXPECT_EQ(codes_grib_multi_handle_append(h.get(), 4, multi), CODES_SUCCESS);
    }
    const QString path = QDir::temp().filePath(
        QStringLiteral("multi-%1.grib2").arg(QCoreApplication::applicationPid()));
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    EXPECT_NE(out, nullptr);
    QByteArray bytes;
    if (out != nullptr) {
        EXPECT_EQ(codes_grib_multi_handle_write(multi, out), CODES_SUCCESS);
        std::fclose(out);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        file.remove();
    }
    codes_grib_multi_handle_delete(multi);
    return bytes;
}

// Grids as the centres send them, small.
namespace grids {

// A rotated latitude/longitude grid as the regional models of northern Europe have it: the
// south pole at 40 S, 10 E puts the grid's equator through Denmark.
inline GridKeys Rotated(int edition = 2)
{
    return {edition == 1 ? "rotated_ll_sfc_grib1" : "rotated_ll_sfc_grib2",
            {},
            {{"latitudeOfFirstGridPointInDegrees", -4.0},
             {"longitudeOfFirstGridPointInDegrees", -6.0},
             {"latitudeOfLastGridPointInDegrees", 4.0},
             {"longitudeOfLastGridPointInDegrees", 6.0},
             {"iDirectionIncrementInDegrees", 0.5},
             {"jDirectionIncrementInDegrees", 0.5},
             {"latitudeOfSouthernPoleInDegrees", -40.0},
             {"longitudeOfSouthernPoleInDegrees", 10.0}},
            {{"Ni", 25}, {"Nj", 17}, {"jScansPositively", 1}}};
}

// A Lambert conformal grid over the North Sea and the Baltic, 25 km.
inline GridKeys Lambert()
{
    return {"regular_ll_sfc_grib2",
            {{"gridType", "lambert"}},
            {{"latitudeOfFirstGridPointInDegrees", 50.0},
             {"longitudeOfFirstGridPointInDegrees", 0.0},
             {"LaDInDegrees", 56.0},
             {"LoVInDegrees", 10.0},
             {"Latin1InDegrees", 56.0},
             {"Latin2InDegrees", 56.0},
             {"DxInMetres", 25000.0},
             {"DyInMetres", 25000.0}},
            {{"Nx", 40}, {"Ny", 36}, {"jScansPositively", 1}}};
}

// A polar stereographic grid over the Norwegian Sea, 25 km, oriented along 0 E.
inline GridKeys PolarStereographic()
{
    return {"regular_ll_sfc_grib2",
            {{"gridType", "polar_stereographic"}},
            {{"latitudeOfFirstGridPointInDegrees", 60.0},
             {"longitudeOfFirstGridPointInDegrees", 350.0},
             {"LaDInDegrees", 60.0},
             {"orientationOfTheGridInDegrees", 0.0},
             {"DxInMetres", 25000.0},
             {"DyInMetres", 25000.0}},
            {{"Nx", 30}, {"Ny", 30}, {"jScansPositively", 1}}};
}

// A global reduced Gaussian grid (N32) and a regular Gaussian one (N32).
inline GridKeys ReducedGaussian(int edition = 2)
{
    return {edition == 1 ? "reduced_gg_pl_32_grib1" : "reduced_gg_pl_32_grib2", {}, {}, {}};
}
inline GridKeys RegularGaussian()
{
    return {"regular_gg_sfc_grib2", {}, {}, {}};
}

// The reduced latitude/longitude grid of a global wave model, from ecCodes' sample.
inline GridKeys ReducedLatLon()
{
    return {"reduced_ll_sfc_grib2", {}, {}, {}};
}

// A Mercator grid of the tropical Atlantic, 50 km.
inline GridKeys Mercator()
{
    return {"regular_ll_sfc_grib2",
            {{"gridType", "mercator"}},
            {{"latitudeOfFirstGridPointInDegrees", 0.0},
             {"longitudeOfFirstGridPointInDegrees", 320.0},
             {"latitudeOfLastGridPointInDegrees", 8.96},
             {"longitudeOfLastGridPointInDegrees", 328.98},
             {"LaDInDegrees", 0.0},
             {"DiInMetres", 50000.0},
             {"DjInMetres", 50000.0}},
            {{"Ni", 21}, {"Nj", 21}, {"jScansPositively", 1}}};
}

// Spherical harmonics: a field without nodes.
inline GridKeys Spectral()
{
    return {"sh_sfc_grib2", {}, {}, {}};
}

}  // namespace grids
