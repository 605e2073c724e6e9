#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// Place files are small lists; anything beyond this is not a place file and is not read.
constexpr qsizetype kMaxPlaceFileBytes = 4 * 1024 * 1024;

// One named place of the harbour list.
struct TStadt {
    QString Name;           // as read, including the blanks between the longitude and the name
    double Lat = 0.0;       // decimal degrees, north positive
    double Lon = 0.0;       // decimal degrees, east positive
    bool Capitals = false;  // name written in capitals: the chart writes it beside the marker
};

// An ordered list of places that owns them; places keep their address while listed.
class TStadtList {
public:
    int Count() const { return static_cast<int>(places_.size()); }
    TStadt* Get(int position) const { return places_[position].get(); }
    TStadt* Add(std::unique_ptr<TStadt> place);
    void Clear() { places_.clear(); }

private:
    std::vector<std::unique_ptr<TStadt>> places_;
};

using PlaceTest = std::function<bool(const TStadt&)>;

// The first place that passes the test, or nullptr.
TStadt* FindPlace(const TStadtList& list, const PlaceTest& test);

// Fills the list from a harbour file, one place per line: latitude and longitude as D.MM
// (a decimal comma is read as well), then the name to the end of the line. Returns true (faulty)
// when the file is missing, in which case the list is left unchanged, or when it could not be read
// to its end, in which case the list holds the places before the broken line.
bool ReadHarbourList(TStadtList& list, const QString& fileName);

// The same from the bytes of a harbour file. Blank lines are skipped, a carriage return
// before the line break is dropped, names that are not UTF-8 are read as Windows-1252. More
// than kMaxPlaceFileBytes is faulty; the complete lines within the limit are kept.
bool ParseHarbourList(TStadtList& list, const QByteArray& data);

struct GeoPoint {
    double Lat = 0.0;  // decimal degrees, north positive
    double Lon = 0.0;  // decimal degrees, east positive
    bool operator==(const GeoPoint&) const = default;
};
using GeoPolyline = std::vector<GeoPoint>;

// Boundary lines of the coastal forecast areas; lines before kFirstBalticRegionLine belong
// to the North Sea areas, the others to the Baltic areas.
constexpr int kRegionLineCount = 25;
constexpr int kFirstBalticRegionLine = 13;
constexpr int kSeaRouteCount = 19;

// Build the boundary lines from "RegionIV.txt" and the sea routes from "SeewegN.txt", one
// point per line (latitude and longitude in decimal degrees). `location` is the directory
// holding the file or the file itself. Return whether the file is present; without it the
// lines are left empty. Reading stops at the first line that holds no point, and an index
// beyond the points read is left out of its line.
bool ReadRegionIV(std::vector<GeoPolyline>& regionLines, const QString& location);
bool ReadSeaRoutes(std::vector<GeoPolyline>& seaRouteLines, const QString& location);

constexpr int kSeaAreaCount = 22;

// The named sea areas of the SUPPLA edition with their label boxes. The box coordinates are
// degrees times 100 as in the built-in table (5035 is 50.35 degrees north, -350 is 3.50
// degrees west).
struct TRegion4 {
    QDateTime ValidFrom;
    std::array<double, kSeaAreaCount> Top{};
    std::array<double, kSeaAreaCount> Left{};
    std::array<double, kSeaAreaCount> Bottom{};
    std::array<double, kSeaAreaCount> Right{};
    std::array<QString, kSeaAreaCount> Code;
    std::array<QString, kSeaAreaCount> AreaName;
    std::array<QString, kSeaAreaCount> TextA;
    std::array<QString, kSeaAreaCount> TextB;
};

// Fills the boxes, codes and names from the built-in table and empties the texts.
void FillSeaAreas(TRegion4& areas);
