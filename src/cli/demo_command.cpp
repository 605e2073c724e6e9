#include "base/edition.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "data/sea_mask.h"
#include "demo_ferries.h"
#include "demo_packages.h"
#include "demo_pictures.h"
#include "demo_products.h"
#include "demo_texts.h"
#include "demo_writer.h"
#include "ferry/route_database.h"
#include "settings/settings_file.h"
#include "situation.h"
#include "state/data_file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <future>
#include <optional>

namespace {

int Failure(const QString& problem)
{
    std::fprintf(stderr, "demo: %s\n", problem.toLocal8Bit().constData());
    return 2;
}

// The current whole hour (UTC), rounded down to a multiple of six hours like the data times
// of the forecasts.
QDateTime LatestDataTime()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return QDateTime(now.date(), QTime(now.time().hour() / 6 * 6, 0), Qt::UTC);
}

std::optional<QDateTime> ParseDataTime(const QString& text)
{
    if (text.size() != 8)
        return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit())
            return std::nullopt;
    const QDateTime time = DataFileTime(text);
    if (!time.isValid() || text.mid(6, 2).toInt() > 23)
        return std::nullopt;
    return time;
}

// The settings an edition in the program directory starts with: its file there, or the
// first-run values. Looking creates nothing.
Settings SettingsOf(Edition edition, const QString& programDir)
{
    SettingsContext context;
    context.filePath = SettingsFilePath(programDir + EditionName(edition), edition, true);
    context.edition = edition;
    context.programFileDir = programDir;
    context.createDirectories = false;
    Settings settings;
    if (!ReadSettings(settings, context))
        ApplyFirstRunDefaults(settings, edition, programDir, ReadInstallationDefaults(programDir));
    AddTrailingSeparators(settings);
    return settings;
}

// A program directory without an installation file gets one naming the demo customer, so that
// the editions whose file names carry the customer's login (NAVIRO, SUPPLA, EXPLORA) find the
// demo files on their first run. An existing file is left as it is.
void ProvideDemoInstallation(const QString& programDir)
{
    const QString path = QDir(programDir).filePath(QStringLiteral("Installation.ini"));
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray("[Server]\nLoginName=demo") + kDemoLoginSuffix + '\n');
}

// The mask in the program directory, else the one beside this program.
std::optional<SeaMask> LoadSeaMask(const QString& programDir)
{
    for (const QString& dir : {programDir, QCoreApplication::applicationDirPath()}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(SeaMask::kFileName));
        if (QFileInfo::exists(path))
            return SeaMask::Load(path);
    }
    return std::nullopt;
}

// The directory with the map files the charts are drawn on: the program directory when it has
// them, else the one beside this program.
QString MapDirectory(const QString& programDir)
{
    if (QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("seeall.blk"))))
        return programDir;
    return QCoreApplication::applicationDirPath();
}

struct PlannedFile {
    QString dataDir;
    DemoProduct product;
};

// Writes the zip package of every archive name the data-access window can ask for into
// packagesDir. The sea mask and map files come from programDir when it has them. The update
// archives are left unsigned: signing is the maker's (build/tools/sign_update).
int WritePackages(const QString& packagesDir, const QString& programDir, const QDateTime& time)
{
    const std::optional<SeaMask> mask = LoadSeaMask(programDir);
    if (!mask)
        return Failure(QStringLiteral("the sea mask %1 is missing or damaged")
                           .arg(QString::fromLatin1(SeaMask::kFileName)));
    const Situation situation(time);
    const std::vector<DemoPicture> pictures =
        MakeDemoPictures(situation, *mask, MapDirectory(programDir));
    QByteArray out;
    QString failed;
    const std::vector<WrittenPackage> written = WriteDemoPackages(
        PlanDemoPackages(DemoLoginName()), packagesDir, situation, *mask, pictures, &failed);
    for (const WrittenPackage& package : written)
        out += QStringLiteral("%1 %2 files %3 bytes\n")
                   .arg(package.path)
                   .arg(package.members)
                   .arg(package.bytes)
                   .toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    if (!failed.isEmpty())
        return Failure(QStringLiteral("cannot write ") + failed);
    return 0;
}

}  // namespace

// Writes a complete demo data set, dated now or at the given time, into the data directory of
// every edition of the program directory: the observations, forecasts and outlooks under the
// names each edition looks for, and the charts and satellite pictures. Prints one line per
// product and picture. With --packages the same data go into the server's packages instead,
// with --grib the forecast into a GRIB file.
int RunDemoCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("demo"),
        .usage = QStringLiteral(
            "Usage: mareva-cli demo --program-dir DIR [--time YYMMDDHH]\n"
            "       mareva-cli demo --packages DIR [--program-dir DIR] [--time YYMMDDHH]\n"
            "       mareva-cli demo --grib OUT.grib2 [--program-dir DIR] [--time YYMMDDHH]\n"),
        .about = QStringLiteral(
            "Writes a made-up data set into the data directory of every edition in DIR, or as\n"
            "zip packages for the demo server (--packages), or its forecast as GRIB 2 (--grib).\n"
            "Exit status: 0 written, 2 bad options, a missing sea mask or a file not written.\n"),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory (sea mask, maps, settings)"), true},
                    {QStringLiteral("time"), QStringLiteral("YYMMDDHH"),
                     QStringLiteral("the data time (default the latest six-hourly one)")},
                    {QStringLiteral("packages"), QStringLiteral("DIR"),
                     QStringLiteral("the directory the packages are written into")},
                    {QStringLiteral("grib"), QStringLiteral("OUT.grib2"),
                     QStringLiteral("the GRIB 2 file written"), true}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QString programDirArg = line.Value(QStringLiteral("program-dir"));
    const QString packagesArg = line.Value(QStringLiteral("packages"));
    const QString gribArg = line.Value(QStringLiteral("grib"));
    QDateTime time = LatestDataTime();
    if (line.IsSet(QStringLiteral("time"))) {
        const std::optional<QDateTime> parsed = ParseDataTime(line.Value(QStringLiteral("time")));
        if (!parsed)
            return line.Refuse(QStringLiteral("the time is not of the form YYMMDDHH"));
        time = *parsed;
    }
    if (line.IsSet(QStringLiteral("grib")) && line.IsSet(QStringLiteral("packages")))
        return line.Refuse(QStringLiteral("--grib and --packages exclude each other"));
    if (line.IsSet(QStringLiteral("grib"))) {
        if (gribArg.isEmpty())
            return line.Refuse(QStringLiteral("--grib needs a file name"));
        return WriteDemoGribFile(gribArg, programDirArg, time);
    }
    if (!packagesArg.isEmpty()) {
        const QString programDir = programDirArg.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : QDir(programDirArg).absolutePath();
        return WritePackages(QDir(packagesArg).absolutePath(), programDir, time);
    }
    if (programDirArg.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir is needed"));
    const QString programDir = QDir(programDirArg).absolutePath() + u'/';
    if (!QFileInfo(programDir).isDir())
        return Failure(QStringLiteral("no directory ") + programDir);

    const std::optional<SeaMask> mask = LoadSeaMask(programDir);
    if (!mask)
        return Failure(QStringLiteral("the sea mask %1 is missing or damaged")
                           .arg(QString::fromLatin1(SeaMask::kFileName)));

    ProvideDemoInstallation(programDir);

    // One file for each name in each data directory, however many editions look for it.
    std::vector<PlannedFile> plan;
    QSet<QString> planned;
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        const Settings settings = SettingsOf(edition, programDir);
        for (const DemoProduct& product : DemoProductsFor(edition, settings)) {
            const QString key = settings.DataDir + u'\n' + product.extension;
            if (!planned.contains(key)) {
                planned.insert(key);
                plan.push_back({settings.DataDir, product});
            }
        }
    }

    const Situation situation(time);
    // The pictures take a second or two to draw; a second thread draws them while the data
    // files are written.
    std::future<std::vector<DemoPicture>> pictures = std::async(std::launch::async, [&] {
        return MakeDemoPictures(situation, *mask, MapDirectory(programDir));
    });
    QByteArray out;
    for (const PlannedFile& file : plan) {
        if (!QDir().mkpath(file.dataDir))
            return Failure(QStringLiteral("cannot create the data directory ") + file.dataDir);
        QString failed;
        const std::vector<WrittenFile> written =
            WriteDemoProduct(file.product, file.dataDir, situation, *mask, &failed);
        if (!failed.isEmpty())
            return Failure(QStringLiteral("cannot write ") + failed);
        QString report =
            QStringLiteral("%1 %2 bytes").arg(written.front().path).arg(written.front().bytes);
        if (written.size() > 1)
            report += QStringLiteral(", and %1 earlier files").arg(written.size() - 1);
        out += report.toUtf8() + '\n';
    }

    // Every data directory gets the same pictures and texts; they are made once.
    QStringList dataDirs;
    for (const PlannedFile& file : plan)
        if (!dataDirs.contains(file.dataDir))
            dataDirs.append(file.dataDir);
    std::vector<DemoPicture> drawn = pictures.get();
    for (DemoPicture& text : MakeDemoTexts(situation))
        drawn.push_back(std::move(text));
    for (DemoPicture& text : MakeDemoNavtex(situation))
        drawn.push_back(std::move(text));
    for (const QString& dataDir : dataDirs) {
        QString failed;
        for (const WrittenFile& written : WriteDemoPictures(drawn, dataDir, &failed))
            out += QStringLiteral("%1 %2 bytes\n").arg(written.path).arg(written.bytes).toUtf8();
        if (!failed.isEmpty())
            return Failure(QStringLiteral("cannot write ") + failed);
    }
    QString failed;
    if (!WriteDemoFerries(programDir, &failed))
        return Failure(QStringLiteral("cannot write ") + failed);
    out += QStringLiteral("%1 %2 ferries and their routes\n")
               .arg(QDir(programDir).filePath(kRouteDatabaseFileName))
               .arg(DemoFerries().size())
               .toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
