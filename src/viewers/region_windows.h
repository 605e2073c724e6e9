#pragma once

#include "base/edition.h"

#include <vector>

// The region windows of VELIRA and ZONARIS: the editions whose packages are made for one
// region, chosen in one of eight windows, one for each quarter of Europe and edition.

// VELIRA and ZONARIS: no whole area, a region number instead.
bool IsRegionEdition(Edition edition);

// One of the eight region windows of VELIRA and ZONARIS.
struct RegionWindow {
    Edition edition;
    bool east;
    bool south;
    int baseNumber;  // region number of the first entry
    int entries;     // the entries give the numbers baseNumber .. baseNumber + entries - 1
};
const std::vector<RegionWindow>& RegionWindows();
// The region numbers an edition's region windows can hand back.
std::vector<int> RegionNumbersOf(Edition edition);
