/*
 * Reads harbour lists and numbered points from text files, and joins the points into boundary
 * lines and sea routes by fixed tables of point numbers. A file is read into memory up to a size
 * limit, cut to complete lines if it is larger, and consumed line by line through a shrinking
 * view. Parsing ends at the first non-blank line that does not begin with two numbers.
 * FillSeaAreas reads no file and fills its arrays from a built-in table.
 */
#include "data/places.h"

#include "data/regular_file.h"

#include "data/text_codec.h"
#include "data/units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <span>

// The list takes over the place; the returned pointer does not own it.
TStadt* TStadtList::Add(std::unique_ptr<TStadt> place)
{
    places_.push_back(std::move(place));
    return places_.back().get();
}

// Places are tested in list order, so the first match wins; nullptr means that none matched.
TStadt* FindPlace(const TStadtList& list, const PlaceTest& test)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (test(*list.Get(i)))
            return list.Get(i);
    }
    return nullptr;
}

namespace {

// Points of "RegionIV.txt" (numbered from 1) joined into each boundary line, in drawing order.
const std::array<std::vector<int>, kRegionLineCount> kRegionPointNumbers = {{
    {32, 33}, {30, 31}, {28, 29}, {20, 22, 23, 25}, {21, 17, 16}, {17, 5},  {10, 11},
    {17, 19}, {4, 7},   {2, 22},  {6, 1, 3},        {12, 13},     {14, 15}, {34, 35},
    {36, 37}, {38, 39}, {40, 41}, {44, 42, 43},     {46, 48},     {47, 45}, {51, 52},
    {49, 50}, {53, 54}, {55, 56}, {57, 58},
}};

// Points of "SeewegN.txt" joined into each sea route, in drawing order.
const std::array<std::vector<int>, kSeaRouteCount> kSeaRoutePointNumbers = {{
    {2, 3, 4, 5, 6},
    {13, 12, 11, 10, 9, 8, 7},
    {10, 16, 17},
    {20, 19, 18, 9},
    {14, 22},
    {22, 23, 24},
    {15, 21},
    {30, 29, 28, 27, 26, 25},
    {27, 31, 32},
    {34, 33, 26},
    {36, 39, 43},
    {42, 43, 45, 47},
    {48, 46, 44, 41},
    {44, 40, 38},
    {51, 52, 53, 54, 55},
    {60, 59, 58, 57, 56},
    {61, 62, 63, 64, 65},
    {65, 66, 67, 68, 69},
    {61, 70, 71},
}};

// Label boxes of the sea areas: top, left, bottom, right (degrees x 100), code, name.
const std::array<const char*, kSeaAreaCount> kSeaAreaTable = {
    "5035,-350,4975,-260,A6,english channel west",
    "5055,-170,5020,-55,A5,english channel east",
    "5410,0,5350,226,N11,southwestern northsea",
    "5570,-160,5511,-70,N7,tyne",
    "5690,-270,5645,-180,N6,forth",
    "5840,-360,5800,-230,N5,cromarty",
    "6080,20,6000,190,N1,viking",
    "6060,410,6020,465,N2,utsira",
    "5840,-80,5750,118,N4,forties",
    "5770,420,5700,600,N9,fisher",
    "5590,-50,5530,168,N8,dogger",
    "5590,430,5490,590,N10,german bight",
    "5860,830,5820,942,14,skagerrak",
    "5760,1063,5690,1130,13,kattegat",
    "5588,1020,5552,1090,12,belts and sound",
    "5464,1012,5440,1180,11,western baltic",
    "5585,1430,5535,1529,10,southern baltic",
    "5640,1720,5560,1890,9,southeastern baltic",
    "5815,1750,5755,1890,8,central baltic",
    "5970,1920,5915,2043,7,northern baltic",
    "5812,2215,5780,2345,4,gulf of riga",
    "6045,1880,6020,2056,4,sea of aaland",
};

// Reads one byte more than the limit so that the parser notices an oversized file.
std::optional<QByteArray> ReadPlaceFile(const QString& fileName)
{
    QFile file(fileName);
    if (!OpenRegularFile(file))
        return std::nullopt;
    QByteArray data = file.read(kMaxPlaceFileBytes + 1);
    // read() returns an empty array both for an empty file and on failure, so the error state has
    // to decide.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

// The part of a place file that is read: the whole of it, or the complete lines within the
// size limit. `cut` tells whether anything was left out.
QByteArrayView ReadablePart(const QByteArray& data, bool& cut)
{
    // The view points into data and copies nothing, so data must outlive the result.
    QByteArrayView part(data);
    cut = part.size() > kMaxPlaceFileBytes;
    if (cut) {
        part = part.first(kMaxPlaceFileBytes);
        // If the kept bytes hold no line break, lastIndexOf gives -1 and the part becomes empty.
        part = part.first(part.lastIndexOf('\n') + 1);
    }
    // Windows editors put a byte order mark in front of UTF-8 text.
    if (part.startsWith("\xEF\xBB\xBF"))
        part = part.sliced(3);
    return part;
}

// Takes the next line off `rest`, without its line break and a carriage return before it.
QByteArrayView TakeLine(QByteArrayView& rest)
{
    // A last line without a line break is still returned; rest is then empty, which ends the
    // callers' loops.
    const qsizetype end = rest.indexOf('\n');
    QByteArrayView line = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBlankLine(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), IsBlank);
}

// Reads a number delimited by blanks from `position` on and leaves `position` just after it.
std::optional<double> TakeNumber(QByteArrayView line, qsizetype& position)
{
    while (position < line.size() && IsBlank(line[position]))
        ++position;
    const qsizetype start = position;
    while (position < line.size() && !IsBlank(line[position]))
        ++position;
    // Only blanks were left, or nothing at all.
    if (position == start)
        return std::nullopt;
    return ParseNumber(QString::fromLatin1(line.sliced(start, position - start)));
}

std::unique_ptr<TStadt> ParseHarbourLine(QByteArrayView line)
{
    qsizetype position = 0;
    const std::optional<double> lat = TakeNumber(line, position);
    const std::optional<double> lon = TakeNumber(line, position);
    if (!lat || !lon)
        return nullptr;
    auto place = std::make_unique<TStadt>();
    // Harbour coordinates are converted here, while ParsePoints keeps its numbers as they stand,
    // so the two kinds of file are not interchangeable.
    place->Lat = DegMinToDegrees(*lat);
    place->Lon = DegMinToDegrees(*lon);
    // The name is all that follows the second number, so it may contain blanks.
    place->Name = DecodeTextBytes(line.sliced(position).toByteArray());
    // A name without lower-case letters counts as capitals, even one made of digits only.
    place->Capitals = place->Name == place->Name.toUpper();
    return place;
}

std::vector<GeoPoint> ParsePoints(const QByteArray& data)
{
    bool cut = false;
    QByteArrayView rest = ReadablePart(data, cut);
    std::vector<GeoPoint> points;
    while (!rest.isEmpty()) {
        const QByteArrayView line = TakeLine(rest);
        // Blank lines add no point and so do not shift the numbers that the tables refer to.
        if (IsBlankLine(line))
            continue;
        qsizetype position = 0;
        const std::optional<double> lat = TakeNumber(line, position);
        const std::optional<double> lon = TakeNumber(line, position);
        // Stopping keeps the numbering intact: if a bad line were skipped, each later point would
        // move down by one number and the tables would join the wrong points.
        if (!lat || !lon)
            break;
        points.push_back({*lat, *lon});
    }
    return points;
}

std::vector<GeoPolyline> BuildPolylines(const std::vector<GeoPoint>& points,
                                        std::span<const std::vector<int>> pointNumbers)
{
    std::vector<GeoPolyline> lines;
    lines.reserve(pointNumbers.size());
    for (const std::vector<int>& numbers : pointNumbers) {
        // Each table entry gets a line, even an empty one, so a line's index always matches its
        // entry.
        GeoPolyline& line = lines.emplace_back();
        for (int number : numbers) {
            // Point numbers count from 1, and those beyond the points read are left out. With 22
            // points, the entry {20, 22, 23, 25} becomes a line through points 20 and 22.
            if (number <= static_cast<int>(points.size()))
                line.push_back(points[number - 1]);
        }
    }
    return lines;
}

bool ReadPolylineFile(std::vector<GeoPolyline>& lines, const QString& location,
                      const QString& fileName, std::span<const std::vector<int>> pointNumbers)
{
    // Cleared before the file is looked for, so that a missing file leaves no lines from an
    // earlier call.
    lines.clear();
    // location may be the folder or the file itself; in the second case fileName is not used.
    const QString path = QFileInfo(location).isDir() ? QDir(location).filePath(fileName) : location;
    if (!QFileInfo(path).isFile())
        return false;
    const std::optional<QByteArray> data = ReadPlaceFile(path);
    // A file that exists but cannot be read gives empty lines and still true; false means only
    // that there is no such file.
    lines = BuildPolylines(ParsePoints(data.value_or(QByteArray())), pointNumbers);
    return true;
}

}  // namespace

// Returns false only when the file was read through to its end. True covers a missing or
// unreadable file, a line that does not parse and a file over the size limit. A missing file
// leaves the list as it was, while an unreadable one empties it.
bool ReadHarbourList(TStadtList& list, const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return true;
    const std::optional<QByteArray> data = ReadPlaceFile(fileName);
    if (!data) {
        list.Clear();
        return true;
    }
    return ParseHarbourList(list, *data);
}

bool ParseHarbourList(TStadtList& list, const QByteArray& data)
{
    list.Clear();
    bool cut = false;
    QByteArrayView rest = ReadablePart(data, cut);
    while (!rest.isEmpty()) {
        const QByteArrayView line = TakeLine(rest);
        if (IsBlankLine(line))
            continue;
        std::unique_ptr<TStadt> place = ParseHarbourLine(line);
        // Places parsed before the bad line stay in the list.
        if (!place)
            return true;
        list.Add(std::move(place));
    }
    return cut;
}

bool ReadRegionIV(std::vector<GeoPolyline>& regionLines, const QString& location)
{
    return ReadPolylineFile(regionLines, location, QStringLiteral("RegionIV.txt"),
                            kRegionPointNumbers);
}

bool ReadSeaRoutes(std::vector<GeoPolyline>& seaRouteLines, const QString& location)
{
    return ReadPolylineFile(seaRouteLines, location, QStringLiteral("SeewegN.txt"),
                            kSeaRoutePointNumbers);
}

void FillSeaAreas(TRegion4& areas)
{
    for (int i = 0; i < kSeaAreaCount; ++i) {
        // Fields are taken by position, so each row of the table needs all six, and a name must
        // not contain a comma.
        const QStringList fields = QString::fromLatin1(kSeaAreaTable[i]).split(u',');
        // Values stay in hundredths of a degree: the first row gives a Top of 5035, which is 50.35
        // degrees.
        areas.Top[i] = ParseNumber(fields[0]).value_or(0.0);
        areas.Left[i] = ParseNumber(fields[1]).value_or(0.0);
        areas.Bottom[i] = ParseNumber(fields[2]).value_or(0.0);
        areas.Right[i] = ParseNumber(fields[3]).value_or(0.0);
        areas.Code[i] = fields[4];
        areas.AreaName[i] = fields[5];
        areas.TextA[i].clear();
        areas.TextB[i].clear();
    }
}
