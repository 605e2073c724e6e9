#include "chart/map_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The input is the index text, a 0 byte and the point records (all index when there is no
// 0 byte). Every block the reader keeps is walked and the extent taken, as the chart does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, size);
    const size_t indexSize = zero ? static_cast<const char*>(zero) - bytes : size;
    const QByteArray index = QByteArray::fromRawData(bytes, static_cast<qsizetype>(indexSize));
    const QByteArray points =
        zero ? QByteArray::fromRawData(bytes + indexSize + 1,
                                       static_cast<qsizetype>(size - indexSize - 1))
             : QByteArray();

    const MapData map = ParseMapFiles(index, points);
    double sum = 0.0;
    for (std::size_t i = 0; i < map.index.size(); ++i) {
        for (const MapPoint& p : map.BlockPoints(i))
            sum += p.lon + p.lat + p.meridionalParts;
    }
    const std::optional<MapExtent> extent = IndexExtent(map.index);
    const MapBlockFilter filter =
        extent ? BlockFilterForArea(extent->south, extent->north, extent->west, extent->east)
               : BlockFilterForArea(sum, sum, sum, sum);
    for (const MapIndexEntry& entry : map.index)
        filter.Check(entry, true);
    return 0;
}
