/*
 * Takes the packages of a list one after the other from their source to their unpacked files, then
 * does what follows a complete run: install an update, or write the CSV export and check the
 * operator's information. ExtractZipSafely does the unpacking; the code here decides which archive
 * is read, where it goes and what becomes of it afterwards. The first failure warns the user and
 * returns the outcome so far, so the later steps can rely on the whole list having been unpacked.
 */
#include "transfer/unpack.h"

#include "data/move_file.h"
#include "transfer/archive_files.h"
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
// picture "akt.jpg" stays. Done once the film is unpacked, so that a refused film leaves the
// pictures there; its own pictures are those it brought.
void DeleteFilmPicturesBut(const QString& dataDir, const QStringList& film)
{
    const QDir dir(dataDir);
    // The pattern wants exactly eight characters before the extension and looks at the top level
    // of the directory. If the film brought 24063012.jpg, that picture stays and 24062912.jpg from
    // an earlier film goes.
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("????????.jpg")}, QDir::Files)) {
        if (file.fileName().toLower() != QLatin1String("akt.jpg") &&
            !film.contains(file.fileName()))
            QFile::remove(file.absoluteFilePath());
    }
}

// The kept copy of a package: in the data directory, else moved there from the program
// directory (copied by hand) or the backup directory (the fallback of an earlier fetch).
// Empty when there is none.
QString KeptArchive(const Settings& settings, const QString& name)
{
    const QString inData = FindArchive(settings.DataDir, name);
    if (!inData.isEmpty())
        return inData;
    // The program directory comes first, so a copy placed by hand wins over the fallback. A move
    // that fails lets the search go on with the next directory.
    for (const QString& dir : {settings.ProgramDir, settings.BackupDir}) {
        const QString elsewhere = FindArchive(dir, name);
        const QString moved = In(settings.DataDir, name);
        if (!elsewhere.isEmpty() && MoveFileReplacing(elsewhere, moved))
            return moved;
    }
    return {};
}

}  // namespace

QString CorruptArchiveText(const QString& archiveName)
{
    return QStringLiteral("zip-archiv ") + archiveName + QStringLiteral(" corrupt");
}

QString MissingArchiveText(const QString& expectedPath, const QString& language)
{
    // Language "49" selects the German text; any other value gives the English one.
    return (language == QLatin1String("49") ? QStringLiteral("Kein gültiges Zip-Archiv gefunden!")
                                            : QStringLiteral("No valid zip-file found")) +
           QStringLiteral(": ") + expectedPath;
}

UnpackOutcome UnpackPackages(const QStringList& packageList, ArchiveSource source, AppState& state,
                             Settings& settings, const ExportChoice& exported,
                             MessageSink& messages, const UnpackGauge& gauge,
                             const QString& programFile)
{
    // Starts with every flag false and the count at 0. If the second of three archives is refused,
    // the caller gets unpacked 1 and completed false.
    UnpackOutcome outcome;
    QString updateArchive;
    for (const QString& name : packageList) {
        const bool update = IsUpdateArchive(name);
        const bool fetched = source == ArchiveSource::Fetched;
        QString archive;
        QString target = settings.DataDir;
        if (!update) {
            // KeptArchive returns an empty path when it finds nothing, which fails the isFile test
            // below just as an absent fetched file does. The warning names the package's own path,
            // not its incoming name.
            archive =
                fetched ? IncomingArchivePath(settings.DataDir, name) : KeptArchive(settings, name);
            if (!QFileInfo(archive).isFile()) {
                messages.Warning(MissingArchiveText(In(settings.DataDir, name), settings.Language));
                return outcome;
            }
        } else {
            QDir().mkpath(settings.UpdateDir);
            archive = In(settings.UpdateDir, name);
            target = settings.UpdateDir;
            const QString arrived = fetched ? IncomingArchivePath(settings.DataDir, name)
                                            : FindArchive(settings.DataDir, name);
            // When nothing new has arrived, an archive already lying in the update directory is
            // used.
            if (QFileInfo(arrived).isFile()) {
                MoveFileReplacing(arrived, archive);
                // The signature moves along with its archive, since the check below looks for the
                // pair in the update directory. A fetched signature waits under an incoming name
                // of its own, a kept one beside its archive.
                MoveFileReplacing(fetched
                                      ? IncomingArchivePath(settings.DataDir, SignatureFileOf(name))
                                      : SignatureFileOf(arrived),
                                  SignatureFileOf(archive));
            }
            // Nothing of an update is unpacked before its signature was found good.
            const SignatureCheck check = VerifyUpdateSignature(archive, settings.UpdateKey);
            // An archive that does not exist is left to ExtractZipSafely, whose failure to open it
            // ends the run with the corrupt-archive text.
            if (check != SignatureCheck::Valid && QFileInfo::exists(archive)) {
                messages.Warning(SignatureCheckText(check, settings.Language));
                return outcome;
            }
        }

        if (gauge.show)
            gauge.show(QStringLiteral("unzipp archiv"));
        const ExtractResult result = ExtractZipSafely(archive, target, gauge.progress);
        // Hidden before the result is looked at, so that the gauge is gone when a warning appears.
        if (gauge.hide)
            gauge.hide();
        if (!result.Ok()) {
            // A refused archive never takes the place of the one fetched before.
            if (fetched && !update)
                QFile::remove(archive);
            messages.Warning(CorruptArchiveText(name));
            return outcome;
        }
        // Must follow the check of the result: result.files then lists the film's own pictures,
        // which are to be spared.
        if (IsSatelliteFilmArchive(name))
            DeleteFilmPicturesBut(settings.DataDir, result.files);
        // Gives a fetched package its own name now that it has proved whole. Kept packages already
        // have theirs, and updates stay in the update directory.
        if (fetched && !update)
            TakeInArchive(name, settings.DataDir, settings.BackupDir);
        if (update)
            updateArchive = archive;
        ++outcome.unpacked;
    }
    // Set before the update question, so it holds whatever the user answers. An empty list is
    // complete too, with 0 unpacked.
    outcome.completed = true;

    // The last name alone decides: an update earlier in the list is unpacked but not offered. The
    // empty test must come first because last() needs an element. A user who declines goes on to
    // the export and the operator's information.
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
        // The packages are in place even if the installation does not start, so completed stays
        // true; the export and the information check are skipped.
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
