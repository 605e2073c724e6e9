#pragma once

#include "viewers/region_windows.h"

#include <gtest/gtest.h>

// The region window whose numbers begin at baseNumber (1, 11, 21, ... 81).
inline const RegionWindow& WindowFrom(int baseNumber)
{
    for (const RegionWindow& window : RegionWindows())
        if (window.baseNumber == baseNumber)
            return window;
    ADD_FAILURE() << "no region window starts at " << baseNumber;
    return RegionWindows().front();
}
