#include "data/places.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as a harbour file. Besides not crashing, every place read must have
// a position and a name from a single line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TStadtList list;
    ParseHarbourList(list, bytes);
    for (int i = 0; i < list.Count(); ++i) {
        const TStadt& place = *list.Get(i);
        if (!std::isfinite(place.Lat) || !std::isfinite(place.Lon) || place.Name.contains(u'\n'))
            __builtin_trap();
    }
    return 0;
}
