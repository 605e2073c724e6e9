/*
 * Carries one download through the proxy in two phases. Start makes the blocking engine calls in
 * order, from attaching through login to the listing, then starts the download without blocking
 * and returns. From there the timer drives OnDriverTick until the file is done or fails. The
 * blocking calls run events, so Cancel can arrive in the middle of Start; cancelled_ is how Start
 * learns of it.
 */
#include "transfer/proxy_transfer.h"

#include "base/messages.h"
#include "settings/settings.h"
#include "transfer/ftp_reply.h"
#include "transfer/ftp_texts.h"
#include "transfer/proxy_login.h"

// Settings and message sink are held by reference and must outlive this object. The language is
// fixed here, while the other settings are read again at each Start.
ProxyTransfer::ProxyTransfer(const Settings& settings, const QString& server, MessageSink& messages,
                             QObject* parent)
    : QObject(parent),
      settings_(settings),
      server_(server),
      messages_(messages),
      language_(LanguageOf(settings.Language))
{
    driver_.setInterval(kDriverIntervalMs);
    connect(&driver_, &QTimer::timeout, this, &ProxyTransfer::OnDriverTick);
}

ProxyTransfer::~ProxyTransfer()
{
    driver_.stop();
    engine_.Release();
}

QString ProxyTransfer::Text(const char* key) const
{
    return TransferTexts().Text(QString::fromLatin1(key), language_);
}

void ProxyTransfer::Start(const QString& packageFileName, const QString& dataDir,
                          const QString& connectionLine)
{
    cancelled_ = false;
    currentRemoteName_ = packageFileName.toLower();
    expectedSize_ = -1;
    const int scheme = settings_.Protocol;
    // Checked before the engine is attached, so End has nothing to close here and only emits
    // Ended.
    if (ProxySchemeNeedsAccount(scheme) &&
        (settings_.ProxyUser.isEmpty() || settings_.ProxyPass.isEmpty())) {
        messages_.Warning(Text("STR34"));
        End();
        return;
    }
    if (!Succeeded(engine_.Attach(1, ProxyEngine::kAttachKey)))
        return;
    // From here on Cancel and End have to close and release the engine.
    attached_ = true;
    if (!logFile_.isEmpty())
        engine_.SetLogFile(logFile_);
    engine_.SetLocalDir(dataDir);
    Q_EMIT OperationText(Text("Connecting").arg(QStringLiteral("Ftp Server")));
    Q_EMIT StatusText(Text("Connecting").arg(QStringLiteral("FTP Server")));
    engine_.SetPort(quint16(settings_.ProxyPort));
    Q_EMIT OperationText(Text("ConnectingProxy").arg(settings_.ProxyAddress));
    Q_EMIT StatusText(Text("ConnectingProxy").arg(settings_.ProxyAddress));
    Q_EMIT ConnectionText(connectionLine + QStringLiteral(" via Proxy"));

    const ProxyAccount account{settings_.FtpName, settings_.FtpPw, server_, settings_.ProxyUser,
                               settings_.ProxyPass};
    const std::optional<ProxyLoginLines> login = ProxyLogin(scheme, account);
    // Without a scheme there is no way to name the data server: a failed connection.
    if (!login) {
        Report(ProxyEngine::kBadArgument);
        return;
    }
    const bool proxyLogin = ProxySchemeLogsInToProxy(scheme);
    // Only scheme 6 gives Connect an account to log in with; for the others the USER line below is
    // the first login.
    if (!Succeeded(engine_.Connect(settings_.ProxyAddress,
                                   proxyLogin ? settings_.ProxyUser : QString(),
                                   proxyLogin ? settings_.ProxyPass : QString())))
        return;
    // PASS is sent only if USER was accepted. An accepted command returns its positive reply code,
    // which Succeeded lets through.
    if (!Succeeded(engine_.Command(login->user)) || !Succeeded(engine_.Command(login->pass)))
        return;

    QString serverDir;
    const int dirResult = engine_.GetServerDir(serverDir, kServerDirBytes);
    // Succeeded would end the path on a failure, so the cancel check it normally makes is done by
    // hand.
    if (cancelled_)
        return;
    if (dirResult < 0) {
        // The directory is only a sign of life: the path goes on after the report.
        messages_.Warning(ProxyErrorMessage(engine_.ErrorText(dirResult), language_));
    }
    engine_.SetPassive(settings_.FtpPassiveMode);
    Q_EMIT OperationText(QStringLiteral("Connected"));
    if (const int mode = engine_.SetMode('B'); mode < 0)
        messages_.Warning(ProxyErrorMessage(engine_.ErrorText(mode), language_));

    QString listing;
    Q_EMIT Busy(true);
    const int listed = engine_.GetList(currentRemoteName_, listing, kListingBytes);
    // Sent before the result is looked at, so that a failure or a cancel also takes the busy
    // cursor away.
    Q_EMIT Busy(false);
    if (!Succeeded(listed))
        return;
    expectedSize_ = ProxyEngine::FileLength(listing);
    // No size column was found, so the same text is tried as a status reply. If the size stays
    // unknown, the download runs without percentages.
    if (expectedSize_ < 0)
        expectedSize_ = StatReplySize(listing);

    engine_.SetLocalDir(dataDir);
    Q_EMIT OperationText(QStringLiteral("Downloading ") + currentRemoteName_);
    engine_.SetBlocking(false);
    if (!Succeeded(engine_.GetFile(currentRemoteName_, expectedSize_)))
        return;
    Q_EMIT Progress(0);
    // No byte count equals -1, so the first tick counts as a change even at 0 bytes.
    lastBytes_ = -1;
    driver_.start();
}

// The cancel flag comes before the result: a call cut short by Cancel may return an error, which
// must not be shown to the user.
bool ProxyTransfer::Succeeded(int result)
{
    if (cancelled_)
        return false;
    if (result >= 0)
        return true;
    Report(result);
    return false;
}

void ProxyTransfer::Report(int code)
{
    // Stopped before the warning, so that no tick can run the failed download again if showing it
    // runs events. The error text is read before End releases the engine.
    driver_.stop();
    messages_.Warning(ProxyErrorMessage(engine_.ErrorText(code), language_));
    End();
}

// Each tick takes up to 25 steps and leaves early once the download is done or failed. With a tick
// every 10 ms that allows about 2500 steps a second, with the event loop running in between.
void ProxyTransfer::OnDriverTick()
{
    int state = 0;
    for (int step = 0; step < kDriverStepsPerTick; ++step) {
        state = engine_.Driver();
        if (state <= 0)
            break;
    }
    if (state < 0) {
        Report(state);
        return;
    }
    const qint64 bytes = engine_.BytesReceived();
    // With 50000 of 200000 bytes this gives 25. The product is 64 bits wide, so large files do not
    // overflow it. It is sent before the state is tested, so the last bytes are counted too.
    if (bytes != lastBytes_ && expectedSize_ > 0)
        Q_EMIT Progress(int(bytes * 100 / expectedSize_));
    lastBytes_ = bytes;
    if (state > 0)
        return;
    driver_.stop();
    engine_.SetBlocking(true);
    Q_EMIT OperationText(QStringLiteral("File transfer complete."));
    engine_.Close();
    engine_.Release();
    // Keeps End below from closing and releasing a second time.
    attached_ = false;
    Q_EMIT OperationText(QStringLiteral("connection closed"));
    End();
}

void ProxyTransfer::Cancel()
{
    // Set first, so that a Start still waiting in an engine call stops at its next check. Ended is
    // not emitted on this way out.
    cancelled_ = true;
    driver_.stop();
    if (attached_) {
        engine_.Close();
        engine_.Release();
        attached_ = false;
    }
}

void ProxyTransfer::End()
{
    // Failures of closing and releasing change nothing for the user.
    if (attached_) {
        engine_.Close();
        engine_.Release();
        attached_ = false;
    }
    Q_EMIT Ended();
}
