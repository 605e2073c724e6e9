/*
 * Holds the outlines of the sea areas that a region window offers and works out from them the
 * stretch of map to draw. RegionAreas looks up the window's baseNumber in a table built on first
 * use. RegionMapArea takes the bounding box of those outlines, adds a margin and widens the
 * shorter side where the map would be too narrow or too flat. RegionMapFileName does not use the
 * table and picks one of two map names by the window's south flag. A baseNumber that is not listed
 * gives no outlines and so a default GeoArea.
 */
#include "viewers/region_areas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

// Outlines as latitude, longitude pairs. Seas that two windows offer share one outline.
const GeoPolyline kNone;

// Third outline of window 71 and fifth of window 81. As in the other outlines here, the first
// point is not repeated at the end.
const GeoPolyline kBalearen{{38.50, 1.00}, {39.30, 1.20}, {40.20, 3.00}, {40.30, 4.50},
                            {39.60, 4.60}, {39.00, 3.20}, {38.40, 1.60}};
// Seventh outline of both windows 71 and 81. Its longitude of 15.50 is the easternmost of either
// window, so moving that point also changes the extent of both maps.
const GeoPolyline kTyrrhenian{{38.60, 10.50}, {40.00, 10.40}, {41.20, 11.60}, {41.00, 13.20},
                              {40.20, 14.80}, {39.00, 15.50}, {38.60, 13.50}};
// Third outline of window 61 and eighth of window 81. It lies inside the box spanned by their
// other outlines, so it has no influence on the map extent of either.
const GeoPolyline kMalta{{35.40, 13.60}, {36.60, 13.70}, {36.70, 15.10}, {35.50, 15.30}};
// Seventh outline of window 1 and fifth of window 11.
const GeoPolyline kKattegat{{56.10, 10.90}, {56.55, 10.40}, {57.20, 10.55}, {57.40, 11.35},
                            {57.10, 12.00}, {56.55, 12.55}, {56.10, 12.45}};

// Each key is a baseNumber and each list has nine entries. kNone fills the places without an
// outline, so the areas after it keep their index; dropping one would shift the rest of its
// window. Latitude comes first in each pair, and western longitudes are negative.
const std::map<int, std::vector<GeoPolyline>>& AreasByBaseNumber()
{
    // Built on the first call and kept until the program ends. The shared outlines are copied into
    // it, so they have to be initialized by then: a call from the static initialization of another
    // source file could come too early.
    static const std::map<int, std::vector<GeoPolyline>> areas{
        // Danish waters and the western Baltic.
        {1,
         {
             {{53.95, 10.95}, {54.12, 10.95}, {54.27, 11.10}, {54.22, 11.35}, {53.98, 11.30}},
             {{54.40, 10.15}, {54.75, 10.00}, {54.78, 10.60}, {54.55, 11.00}, {54.38, 10.75}},
             {{54.05, 11.45},
              {54.35, 11.40},
              {54.55, 11.45},
              {54.65, 12.40},
              {54.60, 13.05},
              {54.30, 12.80},
              {54.15, 12.10}},
             {{54.60, 13.30},
              {54.95, 13.10},
              {55.40, 14.00},
              {55.45, 15.40},
              {55.00, 15.60},
              {54.50, 14.50}},
             {{57.55, 9.55}, {57.95, 9.70}, {58.05, 10.60}, {57.75, 11.00}, {57.45, 10.65}},
             {{54.82, 9.75},
              {55.10, 9.55},
              {55.65, 9.70},
              {55.70, 10.55},
              {55.35, 11.05},
              {54.85, 10.95}},
             kKattegat,
             kNone,
             kNone,
         }},
        // The Baltic from the Belts to the Gulf of Bothnia, Skagerrak and Kattegat.
        {11,
         {
             {{54.30, 14.30},
              {54.90, 13.40},
              {55.55, 14.30},
              {56.10, 16.00},
              {56.60, 16.70},
              {56.30, 18.50},
              {55.20, 18.50},
              {54.60, 17.80}},
             {{59.20, 23.00},
              {60.00, 22.90},
              {60.45, 25.50},
              {60.55, 28.50},
              {59.90, 30.20},
              {59.45, 28.00},
              {59.30, 24.50}},
             kNone,
             {{57.30, 7.20},
              {58.10, 6.90},
              {59.05, 9.80},
              {58.70, 10.90},
              {57.90, 10.70},
              {57.50, 9.50}},
             kKattegat,
             {{54.00, 10.20},
              {54.70, 9.95},
              {55.60, 10.60},
              {55.50, 12.80},
              {54.90, 13.10},
              {54.30, 12.60},
              {54.10, 11.20}},
             {{55.40, 19.00},
              {56.50, 18.90},
              {57.60, 19.60},
              {58.40, 20.80},
              {58.10, 21.60},
              {57.00, 20.90},
              {55.80, 20.60}},
             {{58.60, 18.50},
              {59.30, 18.90},
              {60.20, 19.10},
              {60.30, 21.00},
              {59.80, 22.50},
              {59.10, 22.20},
              {58.70, 21.30}},
             {{60.50, 17.60},
              {61.50, 17.30},
              {62.80, 18.20},
              {63.60, 20.00},
              {64.50, 21.30},
              {65.60, 22.30},
              {65.70, 25.00},
              {64.80, 25.20},
              {63.80, 22.80},
              {62.50, 21.20},
              {61.00, 21.30},
              {60.45, 20.50}},
         }},
        // The Dutch, German and Danish North Sea coasts.
        {21,
         {
             kNone,
             kNone,
             kNone,
             kNone,
             {{52.40, 5.05},
              {52.80, 5.10},
              {53.05, 5.35},
              {52.95, 5.75},
              {52.60, 5.65},
              {52.45, 5.35}},
             {{53.05, 4.55},
              {53.45, 4.75},
              {53.70, 6.00},
              {53.75, 7.10},
              {53.50, 7.05},
              {53.35, 5.90},
              {53.10, 5.00}},
             {{53.70, 7.30},
              {54.00, 7.00},
              {54.90, 7.40},
              {55.05, 8.30},
              {54.40, 8.70},
              {53.90, 8.90},
              {53.70, 8.30}},
             {{55.15, 7.60},
              {56.00, 7.30},
              {57.10, 7.90},
              {57.25, 8.70},
              {56.50, 8.15},
              {55.60, 8.15},
              {55.15, 8.35}},
             kNone,
         }},
        // The British Isles, the North Sea and the coast of Norway.
        {31,
         {
             {{49.20, -10.50},
              {51.30, -10.50},
              {51.75, -8.00},
              {52.00, -6.30},
              {51.50, -5.30},
              {50.25, -5.70},
              {49.20, -6.50}},
             {{51.45, -10.45},
              {51.45, -12.40},
              {55.70, -12.40},
              {55.70, -8.00},
              {55.10, -8.60},
              {54.40, -10.30},
              {53.50, -10.40},
              {52.30, -10.70}},
             {{58.75, -4.00},
              {59.50, -3.90},
              {60.50, -2.20},
              {61.10, -1.50},
              {61.00, -0.30},
              {59.80, -0.40},
              {58.80, -1.80},
              {58.70, -2.60}},
             {{58.90, 2.60},
              {59.10, 4.40},
              {60.30, 4.30},
              {61.50, 4.30},
              {62.30, 4.90},
              {63.00, 6.20},
              {63.20, 4.80},
              {62.20, 2.50},
              {60.50, 2.00}},
             {{54.60, 1.00},
              {55.60, -0.80},
              {57.40, -1.20},
              {58.30, 0.60},
              {58.30, 4.50},
              {57.40, 6.50},
              {55.50, 5.00},
              {54.60, 3.80}},
             {{48.85, -5.30},
              {50.00, -5.55},
              {50.25, -4.00},
              {50.60, -2.00},
              {50.75, 0.50},
              {51.05, 1.50},
              {50.90, 1.80},
              {50.00, 0.60},
              {49.55, -0.80},
              {49.70, -1.90},
              {48.80, -3.50}},
             kNone,
             kNone,
             kNone,
         }},
        // The Adriatic.
        {51,
         {
             kNone,
             {{44.40, 12.35},
              {45.40, 12.25},
              {45.70, 13.30},
              {45.35, 14.35},
              {44.70, 14.95},
              {44.20, 14.20}},
             {{41.80, 16.60},
              {42.50, 17.30},
              {42.40, 18.50},
              {41.80, 19.40},
              {40.80, 19.30},
              {40.20, 18.90},
              {40.40, 18.10},
              {41.10, 17.00}},
             {{43.90, 12.80},
              {44.05, 13.80},
              {43.00, 15.30},
              {42.00, 16.30},
              {41.85, 15.90},
              {42.40, 14.30},
              {43.50, 13.60}},
             kNone,
             kNone,
             kNone,
             kNone,
             kNone,
         }},
        // The eastern Mediterranean from the Adriatic to the Turkish coast.
        {61,
         {
             {{45.50, 12.30},
              {45.70, 13.60},
              {44.50, 14.80},
              {42.60, 17.90},
              {41.80, 19.30},
              {40.30, 19.00},
              {40.20, 18.40},
              {41.90, 16.00},
              {43.60, 13.50},
              {44.40, 12.30}},
             {{37.00, 16.00},
              {38.20, 16.60},
              {39.80, 18.30},
              {39.90, 19.40},
              {38.60, 20.50},
              {37.00, 21.40},
              {36.20, 21.00},
              {36.10, 17.00}},
             kMalta,
             {{37.00, 23.50},
              {38.50, 23.00},
              {40.50, 22.90},
              {40.90, 24.50},
              {40.60, 26.20},
              {39.20, 26.30},
              {37.80, 27.10},
              {36.90, 27.40},
              {36.60, 25.80}},
             {{34.60, 23.20}, {35.90, 23.30}, {36.10, 26.50}, {35.10, 26.90}, {34.60, 25.50}},
             {{36.10, 29.80},
              {36.90, 30.50},
              {36.80, 31.70},
              {36.30, 32.60},
              {35.80, 32.00},
              {35.80, 30.40}},
             kNone,
             kNone,
             kNone,
         }},
        // The western Mediterranean from the Balearics to the Tyrrhenian Sea.
        {71,
         {
             kNone,
             kNone,
             kBalearen,
             {{42.80, 5.90},
              {43.05, 5.85},
              {43.25, 6.70},
              {43.70, 7.30},
              {43.75, 7.55},
              {43.30, 7.80},
              {42.80, 7.00}},
             {{41.30, 8.30},
              {42.10, 8.35},
              {42.80, 8.50},
              {43.15, 9.35},
              {42.80, 9.70},
              {41.90, 9.70},
              {41.30, 9.40}},
             {{38.80, 8.20},
              {39.60, 8.20},
              {40.60, 8.00},
              {41.20, 8.80},
              {41.20, 9.70},
              {40.20, 9.90},
              {39.10, 9.70}},
             kTyrrhenian,
             {{42.50, 9.95}, {42.95, 9.95}, {43.05, 10.45}, {42.80, 10.75}, {42.45, 10.55}},
             kNone,
         }},
        // The Atlantic coasts of Iberia, the Canaries and the western Mediterranean.
        {81,
         {
             {{43.70, -9.00},
              {45.50, -8.50},
              {47.80, -5.80},
              {47.60, -3.00},
              {46.40, -1.80},
              {44.60, -1.40},
              {43.50, -1.80},
              {43.60, -5.50}},
             {{36.80, -11.00}, {42.00, -11.00}, {42.00, -9.10}, {39.50, -9.40}, {37.00, -9.00}},
             {{27.50, -18.30}, {29.50, -18.30}, {29.60, -13.20}, {28.00, -13.20}, {27.50, -15.00}},
             {{35.20, -5.30},
              {36.10, -5.40},
              {36.80, -4.00},
              {36.80, -2.00},
              {35.20, -1.80},
              {35.20, -4.50}},
             kBalearen,
             {{41.30, 8.30},
              {43.00, 7.50},
              {43.75, 7.60},
              {44.40, 8.80},
              {44.05, 9.90},
              {42.80, 9.90},
              {41.30, 9.50}},
             kTyrrhenian,
             kMalta,
             kNone,
         }},
    };
    // The table is const and static, so references into it stay valid between calls.
    return areas;
}

}  // namespace

// Returns a reference to the window's list, empty entries included, so a caller that draws or
// counts areas has to expect outlines without points.
const std::vector<GeoPolyline>& RegionAreas(const RegionWindow& window)
{
    // An unknown baseNumber, such as 41, needs a list that outlives the call, because the result
    // is a reference.
    static const std::vector<GeoPolyline> none;
    const auto& areas = AreasByBaseNumber();
    const auto found = areas.find(window.baseNumber);
    return found == areas.end() ? none : found->second;
}

// Works in degrees throughout: bounding box, then margin, then the correction of the shape. Both
// later steps change opposite sides by the same amount, so the middle of the map stays the middle
// of the outlines.
GeoArea RegionMapArea(const RegionWindow& window)
{
    // The box starts inside out, with north below south and west beyond east, so the first point
    // replaces all four limits. Empty outlines add no points and leave it as it is.
    GeoArea area{-90.0, 90.0, 180.0, -180.0};
    for (const GeoPolyline& outline : RegionAreas(window))
        for (const GeoPoint& point : outline) {
            area.north = std::max(area.north, point.Lat);
            area.south = std::min(area.south, point.Lat);
            // A plain minimum and maximum suffice because the longitudes in the table run from
            // -18.30 to 32.60; an outline across the 180 degree meridian would get a box around
            // almost the whole globe.
            area.west = std::min(area.west, point.Lon);
            area.east = std::max(area.east, point.Lon);
        }
    // Still inside out means that no point was seen, as for a baseNumber without a list. Returning
    // here also keeps the margin and the divisions below from working on a meaningless span.
    if (area.north < area.south)
        return {};
    // A margin of an eighth of the span, at least half a degree, shows the coasts around them.
    const double latMargin = std::max(0.5, (area.north - area.south) * 0.125);
    // Window 21 spans latitudes 52.40 to 57.25 and longitudes 4.55 to 8.90, which gives margins of
    // about 0.61 and 0.54 degrees. The lower limit takes effect for a span under 4 degrees.
    const double lonMargin = std::max(0.5, (area.east - area.west) * 0.125);
    // Both margins were computed from the bare box before it is overwritten here. From now on the
    // spans include them, so an eighth on each side makes a span 1.25 times as long.
    area = {area.north + latMargin, area.south - latMargin, area.west - lonMargin,
            area.east + lonMargin};
    // A map much narrower or flatter than a square leaves the window a strip to click in, so
    // the shorter side is widened about its middle (width against height as Mercator draws
    // them near the middle latitude).
    constexpr double kNarrowest = 0.9;
    constexpr double kFlattest = 1.6;
    // A degree of longitude is drawn shorter than a degree of latitude by the cosine of the
    // latitude, hence the conversion to radians. The table's middle latitudes stay below 60
    // degrees, so the value is above 0.5 and can be divided by.
    const double shrink = std::cos((area.north + area.south) / 2 * std::numbers::pi / 180);
    const double latSpan = area.north - area.south;
    const double lonSpan = area.east - area.west;
    // For window 21 this is about 5.44 * 0.576 / 6.06 = 0.52, too narrow. Window 51 gets about
    // 0.95 and is left unchanged.
    const double widthPerHeight = lonSpan * shrink / latSpan;
    if (widthPerHeight < kNarrowest) {
        // Solves the ratio for the longitude span that reaches kNarrowest and halves what is
        // missing. Window 21 needs about 9.47 degrees and has 5.44, so each side gains 2.02, and
        // the map runs from about 1.99 to 11.46 east.
        const double wider = (kNarrowest * latSpan / shrink - lonSpan) / 2;
        area.west -= wider;
        area.east += wider;
    } else if (widthPerHeight > kFlattest) {
        // The same for the latitude span. Window 71 is about 18.13 degrees wide and 6.69 high with
        // a cosine of 0.754, a ratio of 2.04; it needs 8.54 in height, so north and south each
        // move out by 0.93.
        const double taller = (lonSpan * shrink / kFlattest - latSpan) / 2;
        // Moving both edges equally keeps the middle latitude, so the cosine used for the ratio
        // still holds for the enlarged map.
        area.north += taller;
        area.south -= taller;
    }
    return area;
}

QString RegionMapFileName(const RegionWindow& window)
{
    // The result is a bare name without directory or extension. It depends on the south flag
    // alone, so the flag and the baseNumber of a window have to agree, or the outlines would be
    // laid over the other map.
    return window.south ? QStringLiteral("mapmed") : QStringLiteral("mapono");
}
