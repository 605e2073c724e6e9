// Writes one map's coastline files from the shorelines GMT prints with "gmt coast -W -M":
// segments that start with a ">" line, one "lon lat" point per line.
// Usage: map_file_builder <base name>  (the text on standard input)
// The maps other than "mapnord" and "mapmean" get their blocks sorted by latitude.

#include "chart/map_file.h"
#include "map_file_writer.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// A point line: its first two numbers. Anything else is not a point.
bool ParsePoint(const std::string& line, LonLat& point)
{
    const char* p = line.data();
    const char* end = p + line.size();
    double values[2];
    for (double& value : values) {
        while (p != end && (*p == ' ' || *p == '\t'))
            ++p;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            return false;
        p = next;
    }
    point = {values[0], values[1]};
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <base name> < gmt-coast-segments.txt\n", argv[0]);
        return 2;
    }
    const QString baseName = QString::fromLocal8Bit(argv[1]);

    std::vector<Coastline> lines;
    std::string text;
    int lineNumber = 0;
    while (std::getline(std::cin, text)) {
        ++lineNumber;
        if (text.empty() || text[0] == '#')
            continue;
        if (text[0] == '>') {
            lines.emplace_back();
            continue;
        }
        LonLat point;
        if (lines.empty() || !ParsePoint(text, point)) {
            std::fprintf(stderr, "line %d is not a point of a segment: %s\n", lineNumber,
                         text.c_str());
            return 1;
        }
        lines.back().push_back(point);
    }

    const std::vector<MapBlock> blocks = BuildMapBlocks(lines, MapIsSortedByLatitude(baseName));
    const MapFileBytes files = EncodeMapFiles(blocks);
    if (!WriteMapFiles(baseName, files)) {
        std::fprintf(stderr, "cannot write %s.anz or %s.blk\n", argv[1], argv[1]);
        return 1;
    }
    std::printf("%s: %zu blocks, %lld points, %lld + %lld bytes\n", argv[1], blocks.size(),
                static_cast<long long>(files.points.size() / kMapRecordSize),
                static_cast<long long>(files.points.size()),
                static_cast<long long>(files.index.size()));
    return 0;
}
