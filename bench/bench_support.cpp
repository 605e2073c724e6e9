#include "bench_support.h"

#include "data/sea_mask.h"
#include "demo_products.h"
#include "demo_texts.h"
#include "demo_writer.h"
#include "situation.h"
#include "state/startup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct DemoData {
    QString programDir;
    QString largestForecast;
};

// The current whole hour (UTC) rounded down to six hours, as the demo command dates its data:
// the chart then has no old data to warn of.
QDateTime LatestDataTime()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return QDateTime(now.date(), QTime(now.time().hour() / 6 * 6, 0), Qt::UTC);
}

bool CopyResources(const QString& programDir)
{
    const QDir resources(QStringLiteral(MAREVA_SOURCE_DIR "/resources"));
    for (const QString& name : resources.entryList(QDir::Files))
        if (!QFile::copy(resources.filePath(name), programDir + name))
            return false;
    return true;
}

DemoData MakeDemoData()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString programDir = dir.path() + u'/';
    if (!CopyResources(programDir))
        return {};
    StartedState started;
    InitGlobalState(started, Edition::MAREVA, {programDir + QStringLiteral("mareva"), false},
                    nullptr);
    const std::optional<SeaMask> mask =
        SeaMask::Load(programDir + QString::fromLatin1(SeaMask::kFileName));
    if (!mask)
        return {};
    const Situation situation(LatestDataTime());
    DemoData data;
    qint64 largest = 0;
    for (const DemoProduct& product : DemoProductsFor(Edition::MAREVA, started.settings)) {
        QString failed;
        const std::vector<WrittenFile> written =
            WriteDemoProduct(product, started.settings.DataDir, situation, *mask, &failed);
        if (!failed.isEmpty())
            return {};
        if (product.kind == DemoProductKind::Forecast && written.front().bytes > largest) {
            largest = written.front().bytes;
            data.largestForecast = written.front().path;
        }
    }
    QString failed;
    WriteDemoPictures(MakeDemoTexts(situation), started.settings.DataDir, &failed);
    if (!failed.isEmpty())
        return {};
    data.programDir = programDir;
    return data;
}

const DemoData& Demo()
{
    static const DemoData data = MakeDemoData();
    return data;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace

const QString& DemoProgramDir()
{
    return Demo().programDir;
}

QString LargestDemoForecastFile()
{
    return Demo().largestForecast;
}

void DropFromPageCache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);  // dirty pages would stay in the cache
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void DropDirectoryFromPageCache(const QString& dir)
{
    QDirIterator files(dir, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        DropFromPageCache(files.next());
}

double MeasureInFreshProcess(const std::string& name, const std::vector<std::string>& args)
{
    // The shell that popen starts would be /proc/self/exe of the child: resolve it here.
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return -1.0;
    std::string command =
        Quoted(std::string(self, std::size_t(length))) + " --fresh " + Quoted(name);
    for (const std::string& arg : args)
        command += ' ' + Quoted(arg);
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return -1.0;
    double seconds = -1.0;
    if (std::fscanf(child, "%lf", &seconds) != 1)
        seconds = -1.0;
    return ::pclose(child) == 0 ? seconds : -1.0;
}

bool RunFreshMeasurementIfAsked(int argc, char** argv,
                                const std::map<std::string, FreshMeasurement>& measurements)
{
    if (argc < 3 || std::strcmp(argv[1], "--fresh") != 0)
        return false;
    const auto found = measurements.find(argv[2]);
    if (found == measurements.end())
        std::exit(2);
    const double seconds = found->second(std::vector<std::string>(argv + 3, argv + argc));
    std::printf("%.9f\n", seconds);
    std::fflush(stdout);
    return true;
}
