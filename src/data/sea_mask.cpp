/*
 * Turns the bytes of a bitmap into a grid of land flags and answers position queries on it. Load
 * passes a file's bytes to FromBytes, which takes size and edges from ReadHeader and unpacks the
 * bits only once all checks have passed. A mask it returns therefore has positive sizes and
 * ordered edges, which the divisions in the queries rely on. Covers guards the index arithmetic of
 * IsSea, and OpenWaterKm walks across the grid with both.
 */
#include "sea_mask.h"

#include "data/regular_file.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace {

constexpr double kKmPerDegree = 111.195;
constexpr double kDegreesToRadians = M_PI / 180.0;

// The header of a PBM: the magic "P4", width and height as text, comments from "#" to the end
// of their line. `edges` receives the four numbers of a comment "area W E S N".
struct PbmHeader {
    QList<QByteArray> tokens;
    std::optional<std::array<double, 4>> edges;
    qsizetype dataStart = 0;
};

std::optional<std::array<double, 4>> ParseEdges(const QByteArray& comment)
{
    // Runs of blanks collapse to one, so the spacing inside the comment does not matter.
    const QList<QByteArray> words = comment.simplified().split(' ');
    if (words.size() != 5 || words[0] != "area")
        return std::nullopt;
    std::array<double, 4> edges{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        edges[i] = words[i + 1].toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return edges;
}

std::optional<PbmHeader> ReadHeader(const QByteArray& bytes)
{
    PbmHeader header;
    qsizetype i = 0;
    while (header.tokens.size() < 3) {
        if (i >= bytes.size())
            return std::nullopt;
        const char c = bytes[i];
        if (c == '#') {
            const qsizetype end = bytes.indexOf('\n', i);
            if (end < 0)
                return std::nullopt;
            // A comment of another form leaves edges found earlier as they are; a later valid one
            // replaces them.
            if (auto edges = ParseEdges(bytes.mid(i + 1, end - i - 1)))
                header.edges = edges;
            i = end + 1;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            const qsizetype start = i;
            while (i < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[i])) &&
                   bytes[i] != '#')
                ++i;
            header.tokens.append(bytes.mid(start, i - start));
        }
    }
    // Exactly one byte is skipped, because pixel bytes may themselves look like whitespace. In
    // "P4\n16 2\n" the scan stops at offset 7 and the data start at 8.
    header.dataStart = i + 1;  // one whitespace byte ends the header
    return header;
}

}  // namespace

std::optional<SeaMask> SeaMask::FromBytes(const QByteArray& bytes)
{
    const std::optional<PbmHeader> header = ReadHeader(bytes);
    if (!header || header->tokens[0] != "P4" || !header->edges)
        return std::nullopt;
    bool okColumns = false, okRows = false;
    const int columns = header->tokens[1].toInt(&okColumns);
    const int rows = header->tokens[2].toInt(&okRows);
    const auto [west, east, south, north] = *header->edges;
    // The negated comparisons also refuse edges that are not numbers, for which east <= west would
    // be false.
    if (!okColumns || !okRows || columns <= 0 || rows <= 0 || columns > 100000 || rows > 100000 ||
        !(east > west) || !(north > south))
        return std::nullopt;
    // Each row is padded to whole bytes: 10 columns take 2 bytes.
    const qsizetype rowBytes = (columns + 7) / 8;
    // Also catches a header that runs to the last byte, where dataStart lies one past the end.
    if (bytes.size() - header->dataStart < rowBytes * rows)
        return std::nullopt;

    SeaMask mask;
    mask.west_ = west;
    mask.east_ = east;
    mask.south_ = south;
    mask.north_ = north;
    mask.columns_ = columns;
    mask.rows_ = rows;
    mask.land_.resize(size_t(columns) * size_t(rows));
    const auto* data =
        reinterpret_cast<const unsigned char*>(bytes.constData() + header->dataStart);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            mask.land_[size_t(r) * columns + c] = (data[r * rowBytes + c / 8] >> (7 - c % 8)) & 1;
    return mask;
}

std::optional<SeaMask> SeaMask::Load(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file) || file.size() > (64 << 20))
        return std::nullopt;
    return FromBytes(file.readAll());
}

bool SeaMask::Covers(double lat, double lon) const
{
    // The south and west edges belong to the grid, the north and east edges do not.
    return lat >= south_ && lat < north_ && lon >= west_ && lon < east_;
}

bool SeaMask::IsSea(double lat, double lon) const
{
    if (!Covers(lat, lon))
        return false;
    // Rows count down from the north. A latitude equal to south_ gives exactly rows_, one too
    // many, so it is clamped to the last row.
    const int row = std::min(rows_ - 1, int((north_ - lat) / (north_ - south_) * rows_));
    const int column = std::min(columns_ - 1, int((lon - west_) / (east_ - west_) * columns_));
    return !land_[size_t(row) * columns_ + column];
}

double SeaMask::OpenWaterKm(double lat, double lon, double bearingDeg, double limitKm) const
{
    // Steps of half a cell, so that no cell along the way is jumped over; a rhumb line with the
    // scale of the starting latitude, close enough over the distances that waves need.
    const double stepKm = 0.5 * (north_ - south_) / rows_ * kKmPerDegree;
    const double bearing = bearingDeg * kDegreesToRadians;
    const double latPerKm = std::cos(bearing) / kKmPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude; the floor of 0.1 keeps the
    // divisor away from zero near the poles.
    const double lonPerKm =
        std::sin(bearing) / (kKmPerDegree * std::max(0.1, std::cos(lat * kDegreesToRadians)));
    double distance = 0.0;
    while (distance < limitKm) {
        const double next = distance + stepKm;
        const double nextLat = lat + next * latPerKm;
        const double nextLon = lon + next * lonPerKm;
        // Leaving the grid on the very first step gives 0, since no water has been confirmed yet.
        if (!Covers(nextLat, nextLon))
            return distance > 0.0 ? limitKm : 0.0;  // the open sea goes on beyond the grid
        if (!IsSea(nextLat, nextLon))
            break;
        // Advances only after the point proved to be sea, so the result is the last step before
        // land. With steps of 5 km and land at the third, it is 10.
        distance = next;
    }
    return std::min(distance, limitKm);
}
