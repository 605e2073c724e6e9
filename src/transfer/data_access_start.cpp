// The data-access window's Start, its operator information and its closing: the steps that
// fetch, unpack or restore once the user has chosen.

#include "transfer/data_access_window.h"

#include "data/text_codec.h"
#include "transfer/archive_files.h"
#include "transfer/download_texts.h"
#include "transfer/housekeeping.h"
#include "transfer/package_names.h"
#include "transfer/proxy_log.h"
#include "transfer/unpack.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Copies the settings and the state of the two check boxes into one value, so that PlanDownload
// decides from plain data and needs no access to the widgets.
StartRequest RequestFrom(const Settings& settings, bool restoreBackup, bool unpackArchive)
{
    StartRequest request;
    request.restoreBackup = restoreBackup;
    request.unpackArchive = unpackArchive;
    request.device = settings.Device;
    request.connectionKind = settings.Devicenr;
    request.closeConnection = settings.CloseConnection;
    // One flag of the five is enough.
    request.anyBackupFlag =
        settings.BmpBk || settings.SatBk || settings.XXBk || settings.VhBk || settings.AktBk;
    request.groupName = settings.GruppenName;
    request.groupPassword = settings.GruppenPw;
    request.ftpName = settings.FtpName;
    request.ftpPassword = settings.FtpPw;
    return request;
}

// Long work runs with the wait cursor; it is restored however the step ends.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. A copy of
    // this struct would restore twice, which is why copying is deleted.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// The plan is made once, from the selection, settings and check boxes as they stand at the click;
// the rest of the method only carries it out. The restore, unpack and fetch branches end in
// EndStart(), while the two refusals return early and leave the check boxes as the user set them.
void TFmailer::Start()
{
    Settings& settings = started_.settings;
    const Language language = CurrentLanguage();
    const DownloadPlan plan = PlanDownload(
        selection_, RequestFrom(settings, restoreBackup_->isChecked(), unpackOnly_->isChecked()),
        language);
    // This runs before the refusals are looked at, so expired pictures go even when the start is
    // then turned down.
    for (const QString& stem : plan.expiredPictureStems)
        DeleteOldPictures(settings.DataDir, stem, settings.LoeschAutom, settings.LoeschTag);
    if (plan.refusal == DownloadPlan::Refusal::NoRegion) {
        messages_.Warning(MessageText(plan.refusalKeys, language));
        return;
    }
    if (!plan.deviceWarningKeys.isEmpty())
        messages_.Warning(MessageText(plan.deviceWarningKeys, language));

    switch (plan.action) {
        case StartAction::RestoreBackup: {
            const WaitCursor wait;
            ShowGauge(texts_(QStringLiteral("CheckBox2")));
            // The callback moves the bar from within the running restore, so the gauge has to be
            // shown before the call.
            const RestoreResult restored =
                RestoreBackup(settings, [this](int percent) { gauge_->setValue(percent); });
            HideGauge();
            if (!restored.message.isEmpty())
                messages_.Warning(restored.message);
            break;
        }
        case StartAction::UnpackOnly:
            Unpack(plan, ArchiveSource::Kept);
            break;
        case StartAction::Fetch: {
            // The backup is made before the transfer and the unpacking can touch the data. A
            // message from it is shown, but does not stop the fetch.
            if (plan.backupFirst) {
                const WaitCursor wait;
                ShowGauge(QStringLiteral("Backup"));
                const BackupResult backup =
                    BackupData(settings, [this](int percent) { gauge_->setValue(percent); });
                HideGauge();
                if (!backup.message.isEmpty())
                    messages_.Warning(backup.message);
            }
            start_->setEnabled(false);
            // A missing login matters to the fetch alone, so it is tested here and not beside the
            // missing region. The early return skips EndStart(), so the button has to be enabled
            // by hand.
            if (plan.refusal == DownloadPlan::Refusal::NoLogin) {
                messages_.Warning(MessageText(plan.refusalKeys, language));
                start_->setEnabled(true);
                return;
            }
            const TransferRequest request{TransferList(plan), plan.PackageFileName, plan.Paketname,
                                          selection_.EastWestPart, settings.DataDir};
            // A transfer may end well without delivering (the user went no further): then
            // there is nothing to unpack, and the archive of the last fetch stays as it was.
            if (runTransfer_(request) && AllArchivesArrived(settings.DataDir, request.packageList))
                Unpack(plan, ArchiveSource::Fetched);
            // Runs whatever the outcome. Archives taken in have already lost their incoming names,
            // so this removes just the leftovers of a broken, cancelled or refused fetch.
            DiscardIncomingArchives(settings.DataDir, request.packageList);
            if (plan.dialUpStillOpen)
                messages_.Information(texts_(QStringLiteral("STR50")));
            break;
        }
    }
    EndStart();
}

// Hands the unpacking its gauge as three callbacks, so that code needs to know nothing of this
// window, and then acts on the outcome. Start() does not use the returned value.
bool TFmailer::Unpack(const DownloadPlan& plan, ArchiveSource source)
{
    const WaitCursor wait;
    const UnpackGauge gauge{[this](const QString& label) { ShowGauge(label); },
                            [this](int percent) { gauge_->setValue(percent); },
                            [this] { HideGauge(); }};
    const UnpackOutcome outcome =
        UnpackPackages(FetchedArchives(plan), source, started_.state, started_.settings,
                       {selection_.RegionNumber, ChosenPackageName(selection_)}, messages_, gauge);
    // The operator information is modal and has this window as its parent, so it comes before the
    // step that may close the window.
    if (outcome.showOperatorInfo)
        ShowOperatorInfo();
    if (outcome.quitForUpdate) {
        // The installer waits for the program to end; the main menu ends it.
        endForUpdate_ = true;
        // Going through done() stores the selection and saves the settings before the program
        // ends. The flag is set first, so it can be read as soon as the modal call returns.
        done(QDialog::Accepted);
    }
    return outcome.completed;
}

void TFmailer::EndStart()
{
    unpackOnly_->setChecked(false);
    restoreBackup_->setChecked(false);
    start_->setEnabled(true);
}

void TFmailer::ShowOperatorInfo()
{
    const Settings& settings = started_.settings;
    QFile file(QDir(settings.DataDir).filePath(OperatorInfoFileName(started_.state.edition)));
    const bool loaded = file.open(QIODevice::ReadOnly);
    // A file that cannot be opened is no error here: the window opens with a substitute text.
    const QString text = loaded ? DecodeTextBytes(file.readAll()) : texts_("STR26");

    QDialog infos(this);
    infos.setObjectName(QStringLiteral("infos"));
    infos.setWindowTitle(texts_(QStringLiteral("infos")));
    auto* layout = new QVBoxLayout(&infos);
    auto* memo = new QPlainTextEdit(text, &infos);
    memo->setReadOnly(true);
    layout->addWidget(memo);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &infos);
    connect(ok, &QDialogButtonBox::accepted, &infos, &QDialog::accept);
    layout->addWidget(ok);
    infos.resize(480, 320);
    infos.exec();
}

// Accepting, rejecting and closing a QDialog all lead here, so Cancel keeps the selection and
// settings just as Close does.
void TFmailer::done(int result)
{
    // The selection must be copied into the settings before they are saved, or the choice of the
    // previous closing would be written.
    StoreSelectionOnClose(selection_, started_.settings);
    SaveSettings(started_);
    // The window object is shown again later, so it must not keep a disabled button from an
    // interrupted start.
    start_->setEnabled(true);
    PackProxyLog(started_.settings.ProgramDir);
    QDialog::done(result);
}
