#pragma once

#include <algorithm>
#include <array>
#include <vector>

// Where the region highlight puts its red dots on a picture: an 8 x 8 pattern anchored at the
// top left corner whose rows, from the bottom row upwards, hold dots at columns 0 and 4;
// 1, 3, 5, 7; 2 and 6; 1, 3, 5, 7; and the same four rows again.
inline bool IsHighlightDot(int x, int y)
{
    static const std::array<std::vector<int>, 4> kColumnsFromBottom{{
        {0, 4},
        {1, 3, 5, 7},
        {2, 6},
        {1, 3, 5, 7},
    }};
    const int fromBottom = 7 - y % 8;
    const std::vector<int>& columns = kColumnsFromBottom[fromBottom % 4];
    return std::find(columns.begin(), columns.end(), x % 8) != columns.end();
}
