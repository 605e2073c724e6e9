#include "transfer/unpack.h"

#include "data/move_file.h"
#include "transfer/housekeeping.h"
#include "transfer/package_names.h"
#include "transfer/program_update.h"
#include "transfer/safe_extract.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString In(const QString& dir, const QString& name)
{
    return QDir(dir).filePath(name);
}

// The satellite film replaces every picture "yymmddhh.jpg" of the data directory; the latest
// picture "akt.jpg" stays.
void DeleteFilmPictures(const QString& dataDir)
{
    const QDir dir(dataDir);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("????????.jpg")}, QDir::Files)) {
        if (file.fileName().toLower() != QLatin1String("akt.jpg"))
            QFile::remove(file.absoluteFilePath());
    }
}

}  // namespace

QString CorruptArchiveText(const QString& archiveName)
{
    return QStringLiteral("zip-archiv ") + archiveName + QStringLiteral(" corrupt");
}

QString MissingArchiveText(const QString& expectedPath, const QString& language)
{
    return (language == QLatin1String("49") ? QStringLiteral("Kein gültiges Zip-Archiv gefunden!")
                                            : QStringLiteral("No valid zip-file found")) +
           QStringLiteral(": ") + expectedPath;
}

UnpackOutcome UnpackPackages(const QStringList& packageList, AppState& state, Settings& settings,
                             const ExportChoice& exported, MessageSink& messages,
                             const UnpackGauge& gauge, const QString& programFile)
{
    UnpackOutcome outcome;
    QString updateArchive;
    for (const QString& name : packageList) {
        const QString inData = In(settings.DataDir, name);
        QString archive = inData;
        QString target = settings.DataDir;
        if (!IsUpdateArchive(name)) {
            // Copied by hand into the program directory, or kept in the backup directory
            // by Start as the fallback of an archive fetched again.
            if (!QFileInfo::exists(inData))
                MoveFileReplacing(In(settings.ProgramDir, name), inData);
            if (!QFileInfo::exists(inData))
                MoveFileReplacing(In(settings.BackupDir, name), inData);
            if (!QFileInfo::exists(inData)) {
                messages.Warning(MissingArchiveText(inData, settings.Language));
                return outcome;
            }
        } else {
            QDir().mkpath(settings.UpdateDir);
            archive = In(settings.UpdateDir, name);
            target = settings.UpdateDir;
            if (QFileInfo::exists(inData)) {
                MoveFileReplacing(inData, archive);
                MoveFileReplacing(SignatureFileOf(inData), SignatureFileOf(archive));
            }
            // Nothing of an update is unpacked before its signature was found good.
            const SignatureCheck check = VerifyUpdateSignature(archive, settings.UpdateKey);
            if (check != SignatureCheck::Valid && QFileInfo::exists(archive)) {
                messages.Warning(SignatureCheckText(check, settings.Language));
                return outcome;
            }
        }
        if (name.compare(QLatin1String("NVSatFi.zip"), Qt::CaseSensitive) == 0)
            DeleteFilmPictures(settings.DataDir);

        if (gauge.show)
            gauge.show(QStringLiteral("unzipp archiv"));
        const ExtractResult result = ExtractZipSafely(archive, target, gauge.progress);
        if (gauge.hide)
            gauge.hide();
        if (!result.Ok()) {
            messages.Warning(CorruptArchiveText(name));
            return outcome;
        }
        if (IsUpdateArchive(name))
            updateArchive = archive;
    }
    outcome.completed = true;

    if (!packageList.isEmpty() && IsUpdateArchive(packageList.last()) &&
        messages.WarningOrCancel(UpdateQuestionText(settings.Language))) {
        UpdateInstallation installation;
        installation.programDir = settings.ProgramDir;
        installation.updateDir = settings.UpdateDir;
        installation.programFile =
            programFile.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                  : programFile;
        installation.archivePath = updateArchive;
        installation.publicKeyBase64 = settings.UpdateKey;
        installation.pid = QCoreApplication::applicationPid();
        const UpdateStart start = InstallUpdate(installation, settings.Language);
        if (!start.started) {
            messages.Warning(start.message);
            return outcome;
        }
        outcome.quitForUpdate = true;
        return outcome;
    }

    const Edition edition = state.edition;
    if ((edition == Edition::ZONARIS || edition == Edition::VELIRA || edition == Edition::LITORA) &&
        settings.DatenExport == 2)
        outcome.exported = ExportForecastCsv(state, settings, exported, messages);

    outcome.showOperatorInfo = OperatorInfoChanged(settings.DataDir, InfoOf(edition).title,
                                                   state.StartedWithArgument, settings.Info);
    return outcome;
}
