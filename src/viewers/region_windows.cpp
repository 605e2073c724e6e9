/*
 * Holds the fixed table of region windows and derives from it the region numbers of an edition.
 */
#include "viewers/region_windows.h"

#include <algorithm>

bool IsRegionEdition(Edition edition)
{
    return edition == Edition::VELIRA || edition == Edition::ZONARIS;
}

const std::vector<RegionWindow>& RegionWindows()
{
    // The number ranges must not overlap, since a number has to identify one entry of one window.
    static const std::vector<RegionWindow> windows{
        {Edition::VELIRA, true, false, 1, 9},   {Edition::ZONARIS, true, false, 11, 9},
        {Edition::VELIRA, false, false, 21, 9}, {Edition::ZONARIS, false, false, 31, 9},
        {Edition::VELIRA, true, true, 51, 9},   {Edition::ZONARIS, true, true, 61, 9},
        {Edition::VELIRA, false, true, 71, 9},  {Edition::ZONARIS, false, true, 81, 9},
    };
    return windows;
}

// Expands each matching window into its run of numbers. VELIRA, with bases 1, 21, 51 and 71 and
// nine entries each, gives 1-9, 21-29, 51-59 and 71-79; an edition without windows gives an empty
// list.
std::vector<int> RegionNumbersOf(Edition edition)
{
    std::vector<int> numbers;
    for (const RegionWindow& window : RegionWindows())
        if (window.edition == edition)
            for (int k = 0; k < window.entries; ++k)
                numbers.push_back(window.baseNumber + k);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}
