/*
 * Finds a sea mask, builds the demo situation for the given time and has its forecast written as
 * GRIB 2; a failure goes to standard error with status 2, success prints the path and size.
 */
#include "cli/commands.h"
#include "data/sea_mask.h"
#include "demo_grib.h"
#include "demo_products.h"
#include "situation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// The demo's forecast of MAREVA's northern region (0.5 x 0.75 degrees, 48 steps of 3 hours) as
// one GRIB 2 file, for showing the GRIB import without a download.
int WriteDemoGribFile(const QString& out, const QString& programDir, const QDateTime& time)
{
    std::optional<SeaMask> mask;
    for (const QString& dir : {programDir, QCoreApplication::applicationDirPath()}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(SeaMask::kFileName));
        // An empty programDir is skipped, because QDir takes an empty path as the current
        // directory and a mask lying there would be used.
        if (!dir.isEmpty() && QFileInfo::exists(path)) {
            mask = SeaMask::Load(path);
            // The first mask file found decides: when it cannot be loaded, the next directory is
            // not tried.
            break;
        }
    }
    if (!mask) {
        std::fprintf(stderr, "demo: the sea mask %s is missing or damaged\n", SeaMask::kFileName);
        return 2;
    }
    DemoProduct product;
    product.area = kNorthRegion;
    QString error;
    if (!WriteDemoGrib(product, Situation(time), *mask, out, &error)) {
        std::fprintf(stderr, "demo: cannot write %s: %s\n", out.toLocal8Bit().constData(),
                     error.toLocal8Bit().constData());
        return 2;
    }
    std::printf("%s %lld bytes\n", out.toLocal8Bit().constData(),
                static_cast<long long>(QFileInfo(out).size()));
    return 0;
}
