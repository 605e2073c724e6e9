#include "state/data_file_names.h"
#include "cli/commands.h"
#include "data/sea_mask.h"
#include "demo_grib.h"
#include "demo_products.h"
#include "situation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

const char* const kDemoGribUsage =
    "Usage: mareva-cli demo --grib OUT.grib2 [--program-dir DIR] [--time YYMMDDHH]\n";

int Usage(const char* problem)
{
    std::fprintf(stderr, "demo: %s\n%s", problem, kDemoGribUsage);
    return 2;
}

}  // namespace

// The demo's forecast of MAREVA's northern region (0.5 x 0.75 degrees, 48 steps of 3 hours) as
// one GRIB 2 file, for showing the GRIB import without a download.
int RunDemoGribCommand(const QStringList& args)
{
    QString out, programDir;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime time(now.date(), QTime(now.time().hour() / 6 * 6, 0), Qt::UTC);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return Usage("every option needs a value");
        const QString& option = args[i];
        const QString& value = args[++i];
        if (option == QLatin1String("--grib")) {
            out = value;
        } else if (option == QLatin1String("--program-dir")) {
            programDir = value;
        } else if (option == QLatin1String("--time")) {
            time = DataFileTime(value);
            bool digits = value.size() == 8;
            for (QChar c : value)
                digits = digits && c.isDigit();
            if (!digits || !time.isValid() || value.mid(6, 2).toInt() > 23)
                return Usage("the time is not of the form YYMMDDHH");
        } else {
            return Usage("unknown option");
        }
    }
    if (out.isEmpty())
        return Usage("--grib is needed");

    std::optional<SeaMask> mask;
    for (const QString& dir : {programDir, QCoreApplication::applicationDirPath()}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(SeaMask::kFileName));
        if (!dir.isEmpty() && QFileInfo::exists(path)) {
            mask = SeaMask::Load(path);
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
