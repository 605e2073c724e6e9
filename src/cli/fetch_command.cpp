/*
 * Runs one download without a window, from the stored selection to the unpacked data directory,
 * and turns the result into an exit status. The command checks its options, loads the program's
 * state and settings, adjusts the settings for this run and makes a plan from the selection. An
 * FtpSession then carries out the plan inside a local event loop, and its archives are unpacked
 * only when the session succeeded and they have arrived. The fetched archives are discarded
 * whether or not that works. PrintingMessages answers in place of a user during both the transfer
 * and the unpacking.
 */
#include "cli/commands.h"

#include "cli/command_line.h"
#include "cli/program_setup.h"
#include "transfer/archive_files.h"
#include "transfer/download_plan.h"
#include "transfer/download_texts.h"
#include "transfer/ftp_session.h"
#include "transfer/housekeeping.h"
#include "transfer/unpack.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

namespace {

const char* const kFetchUsage =
    "Usage: mareva-cli fetch --program-dir DIR [--edition NAME] [--server HOST[:PORT]]\n"
    "                        [--update [--install-update]]\n";
const char* const kFetchAbout =
    "Fetches the archives of the stored selection of the new-data window (the edition's own\n"
    "selection when none is stored) from the data server and unpacks them into the data\n"
    "directory, as \"Start\" does, without a window (for cron). The server is the setting\n"
    "\"Host\" of section \"Server\" unless --server names another; the login is that of the\n"
    "settings. With the setting \"Proxy\" on, the archive is fetched through the FTP proxy of\n"
    "section \"Proxy/GPS\" by its login scheme, as the transfer window does. Progress lines go\n"
    "to standard output.\n"
    "--update fetches the edition's program update instead: its signature is checked and it\n"
    "is unpacked into the update directory, but installed only with --install-update.\n"
    "Exit status: 0 fetched and unpacked, 1 the fetch, the unpacking or the update's\n"
    "installation failed (archives are fetched under temporary names and unpacked whole or\n"
    "not at all, so the data directory keeps what it held), 2 bad options.\n";

// Blank texts are dropped. Each line is flushed at once, so that progress shows during the
// transfer even when standard output is a pipe or a log file, where it would otherwise wait in the
// buffer.
void PrintLine(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Messages are printed; questions get No, so nothing waits for an answer. The one warning a
// fetch lets the user cancel, ending the program to install an update, is answered by
// --install-update, so no update is installed behind the user's back.
class PrintingMessages : public ErrorStreamMessages {
public:
    explicit PrintingMessages(bool installUpdate) : installUpdate_(installUpdate) {}
    void Information(const QString& text) override { PrintLine(text); }
    // Without the option the fetch's last line tells what was not done instead.
    bool WarningOrCancel(const QString& text) override
    {
        if (installUpdate_)
            PrintLine(text);
        return installUpdate_;
    }

private:
    bool installUpdate_;
};

}  // namespace

int RunFetchCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("fetch"),
        .usage = QString::fromUtf8(kFetchUsage),
        .about = QString::fromUtf8(kFetchAbout),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory: settings and data directory"), true},
                    {QStringLiteral("edition"), QStringLiteral("NAME"),
                     QStringLiteral("the edition started (default mareva)")},
                    {QStringLiteral("server"), QStringLiteral("HOST[:PORT]"),
                     QStringLiteral("the data server instead of the setting \"Host\"")},
                    {QStringLiteral("update"), QString(),
                     QStringLiteral("fetch the edition's program update instead of the selection")},
                    {QStringLiteral("install-update"), QString(),
                     QStringLiteral("install a program update once it is fetched and verified")}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    const QString server = line.Value(QStringLiteral("server"));
    const QString editionName = line.Value(QStringLiteral("edition"), QStringLiteral("mareva"));
    // Value gives an empty text both for an option left out and for one given with an empty value,
    // so this refuses both.
    if (programDir.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir is needed"));
    const std::optional<Edition> edition = EditionFromName(editionName);
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    // An empty server leaves the setting "Host" in force, so only a given one is checked. Checking
    // it here makes a malformed address a bad option with status 2, before any program state is
    // loaded.
    if (!server.isEmpty() && !ParseServerAddress(server))
        return line.Refuse(QStringLiteral("the server is not HOST or HOST:PORT"));
    const bool fetchUpdate = line.IsSet(QStringLiteral("update"));
    const bool installUpdate = line.IsSet(QStringLiteral("install-update"));
    if (installUpdate && !fetchUpdate)
        return line.Refuse(QStringLiteral("--install-update needs --update"));

    StartedState started;
    StartProgram(started, programDir, *edition, QSize(1024, 768));
    // A reference into started, not a copy: the changes below reach the selection, the request,
    // the session and the unpacking, which all work from these settings.
    Settings& settings = started.settings;
    if (!server.isEmpty())
        settings.Host = server;
    // A fetch without a window runs over the network the computer has: nothing to dial.
    settings.Devicenr = 2;
    settings.FtpAutomatisch = true;
    const Language language = LanguageOf(settings.Language);
    PrintingMessages messages(installUpdate);

    DownloadSelection selection = SelectionOnActivation(*edition, settings, language);
    // This has to come before the planning: the plan, and the region and package name handed to
    // the unpacking, are all taken from this selection.
    if (fetchUpdate)
        ChoosePackage(selection, kUpdate, language);
    StartRequest request;
    // Read after Devicenr was set above, so the request carries 2 whatever the settings file
    // holds.
    request.connectionKind = settings.Devicenr;
    request.device = settings.Device;
    request.groupName = settings.GruppenName;
    request.groupPassword = settings.GruppenPw;
    request.ftpName = settings.FtpName;
    request.ftpPassword = settings.FtpPw;
    const DownloadPlan plan = PlanDownload(selection, request, language);
    // The options themselves were well formed, so a refused plan exits with 1 and not with
    // kBadOptionsStatus. It ends the command before the backup and before the session is started.
    if (plan.refusal != DownloadPlan::Refusal::None) {
        std::fprintf(stderr, "fetch: %s\n",
                     MessageText(plan.refusalKeys, language).toLocal8Bit().constData());
        return 1;
    }
    PrintLine(
        QStringLiteral("fetch: ") + plan.PackageList.join(QStringLiteral(", ")) +
        QStringLiteral(" from ") + settings.Host +
        (settings.Proxy
             ? QStringLiteral(" via proxy %1:%2").arg(settings.ProxyAddress).arg(settings.ProxyPort)
             : QString()));

    // The backup comes before the session and the unpacking, so that it is taken from the data as
    // they were before this fetch.
    if (plan.backupFirst)
        BackupData(settings);

    // Declared before the session, like settings and messages, so that everything the session is
    // given outlives it.
    TransferRequest transfer{TransferList(plan), plan.PackageFileName, plan.Paketname,
                             settings.EastWestPart, settings.DataDir};
    FtpSession session(settings, *edition, transfer, messages, nullptr);
    session.SetCloseDelay(0);
    session.SetUnattended(true);
    QEventLoop loop;
    QObject::connect(&session, &FtpSession::OperationText, &PrintLine);
    QObject::connect(&session, &FtpSession::StatusText, &PrintLine);
    // The value Finished carries becomes the loop's exit code and so the result of exec() below,
    // where 1 means success and anything else a failed transfer.
    QObject::connect(&session, &FtpSession::Finished, &loop, &QEventLoop::exit);
    // Started only after the signals are connected, so that texts sent right at the start are
    // printed too.
    session.Start();
    const bool transferred = loop.exec() == 1;
    // A session that ends with 1 is not enough: if the archives of the list have not all arrived,
    // nothing is unpacked. The message tells this case from a failed transfer, and both exit with
    // 1.
    if (!transferred || !AllArchivesArrived(settings.DataDir, transfer.packageList)) {
        DiscardIncomingArchives(settings.DataDir, transfer.packageList);
        std::fputs(transferred ? "fetch: nothing was fetched; the data directory is as it was\n"
                               : "fetch: the transfer failed; the data directory is as it was\n",
                   stderr);
        return 1;
    }

    // The update is for the program every edition runs (the editions are links to it), not for
    // this companion.
    const UnpackOutcome outcome =
        UnpackPackages(FetchedArchives(plan), ArchiveSource::Fetched, started.state, settings,
                       {selection.RegionNumber, ChosenPackageName(selection)}, messages, {},
                       QStringLiteral("mareva"));
    // Discarded before the outcome is looked at, so that the refused case and the successful ones
    // all leave without the fetched archives.
    DiscardIncomingArchives(settings.DataDir, transfer.packageList);
    if (!outcome.completed) {
        // The archives are taken in the order of the list up to the refused one. With three
        // archives and the second refused, unpacked is 1 and the message says that those before it
        // are in place; with the first refused it is 0 and the directory is unchanged.
        std::fputs(outcome.unpacked == 0 ? "fetch: an archive was refused; the data directory is "
                                           "as it was\n"
                                         : "fetch: an archive was refused; those before it in "
                                           "the list are unpacked\n",
                   stderr);
        return 1;
    }
    if (!plan.update) {
        PrintLine(QStringLiteral("fetch: unpacked into ") + settings.DataDir);
        return 0;
    }
    // For an update three endings are left, and the order of the tests tells them apart.
    // quitForUpdate means the installation is under way. Without it, --install-update was asked
    // for and did not succeed, which exits with 1. With neither, PrintingMessages has declined the
    // installation, and a verified and unpacked update counts as success.
    if (outcome.quitForUpdate) {
        PrintLine(QStringLiteral("fetch: the program update is installed once mareva-cli ends"));
        return 0;
    }
    if (installUpdate) {
        std::fputs("fetch: the program update could not be installed\n", stderr);
        return 1;
    }
    PrintLine(QStringLiteral("fetch: the program update is verified and unpacked into ") +
              settings.UpdateDir + QStringLiteral("; --install-update installs it"));
    return 0;
}
