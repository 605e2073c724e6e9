#pragma once

#include "data/weather_file_writer.h"
#include "map_file_writer.h"
#include "sample_stations.h"
#include "support/fresh_data.h"

#include <QDir>
#include <QString>

#include <memory>
#include <vector>

// A small map in the program directory and a forecast of four points near Kiel in its data
// directory, 12 steps of 3 hours from now; the second point is "Kiel Bight". False when a file
// could not be written.
inline bool WriteKielForecast(const QString& programDir, const QString& dataDir)
{
    if (!WriteMapFiles(QDir(programDir).filePath("seemap"),
                       EncodeMapFiles({{52, 8, {{9.1, 53.9}, {11.9, 53.9}}},
                                       {57, 13, {{13.1, 57.5}, {13.5, 57.5}}}})))
        return false;
    std::vector<std::unique_ptr<TStation>> points;
    std::vector<const TStation*> pointers;
    const QDateTime first = RecentFirstStep();
    for (int i = 0; i < 4; ++i) {
        points.push_back(MakeSampleStation(i + 1, 12, first, 3));
        points.back()->Lat = 54.2 + (i / 2) * 0.3;
        points.back()->Lon = 9.6 + (i % 2) * 0.8;
        points.back()->Name = QStringLiteral("Point %1").arg(i + 1);
        pointers.push_back(points.back().get());
    }
    points[1]->Name = QStringLiteral("Kiel Bight");
    return WriteFileBytes(QDir(dataDir).filePath(first.toString("yyMMddhh") + ".vhn"),
                          EncodeWeatherFile(pointers, 2, 3, 12));
}
