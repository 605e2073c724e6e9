#include "state/data_file_names.h"
#include "base/edition.h"
#include "settings/settings_file.h"
#include "cli/commands.h"
#include "demo_packages.h"
#include "demo_pictures.h"
#include "demo_products.h"
#include "demo_writer.h"
#include "data/sea_mask.h"
#include "situation.h"
#include "update_signing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <future>
#include <optional>

namespace {

const char* const kDemoUsage =
    "Usage: mareva-cli demo --program-dir DIR [--time YYMMDDHH]\n"
    "       mareva-cli demo --packages DIR [--program-dir DIR] [--time YYMMDDHH]\n"
    "                       [--signing-key FILE]\n";

int Usage(const char* problem)
{
    std::fprintf(stderr, "demo: %s\n%s", problem, kDemoUsage);
    return 2;
}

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
// packagesDir. The sea mask and map files come from programDir when it has them.
// With a signing key file the update archives are signed with its key (a new key is made
// when the file does not exist), and the public key the program checks them with is printed.
int WritePackages(const QString& packagesDir, const QString& programDir, const QDateTime& time,
                  const QString& signingKeyFile)
{
    const std::optional<SeaMask> mask = LoadSeaMask(programDir);
    if (!mask)
        return Failure(QStringLiteral("the sea mask %1 is missing or damaged")
                           .arg(QString::fromLatin1(SeaMask::kFileName)));
    const Situation situation(time);
    const std::vector<DemoPicture> pictures =
        MakeDemoPictures(situation, *mask, MapDirectory(programDir));
    UpdateSigner sign;
    QByteArray out;
    if (!signingKeyFile.isEmpty()) {
        QString keyError;
        const std::optional<UpdateSigningKey> key = LoadOrCreateSigningKey(signingKeyFile, &keyError);
        if (!key)
            return Failure(keyError);
        sign = [key = *key](const QString& archive) { return SignUpdateArchive(archive, key); };
        out += "update key: " + key->publicKeyBase64.toLatin1() + '\n';
    }
    QString failed;
    const std::vector<WrittenPackage> written =
        WriteDemoPackages(PlanDemoPackages(DemoLoginName()), packagesDir, situation, *mask,
                          pictures, sign, &failed);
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
// product and picture.
int RunDemoCommand(const QStringList& args)
{
    QString programDirArg;
    QString packagesArg;
    QString signingKeyArg;
    QDateTime time = LatestDataTime();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return Usage("every option needs a value");
        const QString& value = args[++i];
        if (option == QLatin1String("--program-dir")) {
            programDirArg = value;
        } else if (option == QLatin1String("--packages")) {
            packagesArg = value;
        } else if (option == QLatin1String("--signing-key")) {
            signingKeyArg = value;
        } else if (option == QLatin1String("--time")) {
            const std::optional<QDateTime> parsed = ParseDataTime(value);
            if (!parsed)
                return Usage("the time is not of the form YYMMDDHH");
            time = *parsed;
        } else {
            return Usage("unknown option");
        }
    }
    if (!packagesArg.isEmpty()) {
        const QString programDir = programDirArg.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : QDir(programDirArg).absolutePath();
        return WritePackages(QDir(packagesArg).absolutePath(), programDir, time, signingKeyArg);
    }
    if (programDirArg.isEmpty())
        return Usage("--program-dir is needed");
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
        QString line =
            QStringLiteral("%1 %2 bytes").arg(written.front().path).arg(written.front().bytes);
        if (written.size() > 1)
            line += QStringLiteral(", and %1 earlier files").arg(written.size() - 1);
        out += line.toUtf8() + '\n';
    }

    // Every data directory gets the same pictures; they are drawn once.
    QStringList dataDirs;
    for (const PlannedFile& file : plan)
        if (!dataDirs.contains(file.dataDir))
            dataDirs.append(file.dataDir);
    const std::vector<DemoPicture> drawn = pictures.get();
    for (const QString& dataDir : dataDirs) {
        QString failed;
        for (const WrittenFile& written : WriteDemoPictures(drawn, dataDir, &failed))
            out += QStringLiteral("%1 %2 bytes\n").arg(written.path).arg(written.bytes).toUtf8();
        if (!failed.isEmpty())
            return Failure(QStringLiteral("cannot write ") + failed);
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
