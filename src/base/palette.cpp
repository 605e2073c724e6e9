#include "base/palette.h"

QColor ColourFromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

ColourTable DefaultPalette()
{
    constexpr std::array<int, 24> bgr{
        0x000000, 0x008000, 0x008080,
        0x808000, 0xFF0000, 0x800080,  // black green olive teal blue purple
        0x0000FF, 0x000080, 0xFFFFFF,
        0xC0C0C0, 0x800000, 0x00FFFF,  // red maroon white silver navy yellow
        0x000000, 0x000000, 0x000000,
        0x000000, 0x000000, 0x000000,  // black-and-white variant
        0x000000, 0x000000, 0xFFFFFF,
        0x000000, 0x000000, 0x000000,
    };
    ColourTable table;
    for (size_t i = 0; i < bgr.size(); ++i)
        table[i] = ColourFromBgr(bgr[i]);
    return table;
}
