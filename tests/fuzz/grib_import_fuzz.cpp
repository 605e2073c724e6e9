#include "data/station.h"
#include "grib/grib_import.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads arbitrary bytes as a GRIB file and converts it into forecast records, as the import
// does before it writes the forecast file. The reader opens files by name, so the bytes go to a
// file first; every input overwrites the one file of this process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.grib"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        std::abort();  // the temporary directory is gone or full: no run is of use then
    file.close();

    TobsList records;
    const GribImportResult result =
        ConvertGribFiles({path}, GribImportOptions(), records, [](double) { return true; });
    // A record for every forecast point told; none left behind by a failed conversion.
    if (records.Count() != (result.Ok() ? result.dataSet.pointCount : 0))
        std::abort();
    return 0;
}
