/*
 * Runs one fetch as a chain of events rather than a loop. Start opens the path for the connection
 * kind, Login hands over to the FTP client or the proxy engine, and OnStatus and OnError carry on
 * from there: login sends STAT for a name, its reply goes through HandleSize to Retrieve, and a
 * completed transfer takes the next name or logs out. In manual mode the chain pauses at prompts
 * until a menu command resumes it. Endings go through the single-shot close timer, whose handler
 * emits Finished with transferResult_.
 */
#include "transfer/ftp_session.h"

#include "base/messages.h"
#include "settings/settings.h"
#include "transfer/archive_files.h"
#include "transfer/ftp_texts.h"

#include <cmath>

// The settings are kept by reference and must outlive the session, but language and server address
// are fixed here. A host that cannot be parsed is used as it stands with port 21. proxy_ is
// initialised from ProxiedServerName, which reads server_, so server_ must stay declared before
// proxy_.
FtpSession::FtpSession(const Settings& settings, Edition edition, TransferRequest request,
                       MessageSink& messages, Dialer* dialer, QObject* parent)
    : QObject(parent),
      settings_(settings),
      edition_(edition),
      request_(std::move(request)),
      messages_(messages),
      dialer_(dialer),
      language_(LanguageOf(settings.Language)),
      server_(ParseServerAddress(settings.Host).value_or(ServerAddress{settings.Host, 21})),
      proxy_(settings, ProxiedServerName(), messages)
{
    if (!request_.dataDir.isEmpty() && !request_.dataDir.endsWith(u'/'))
        request_.dataDir += u'/';
    // The setting is in seconds and the timeout in milliseconds: 30 becomes 30000.
    client_.SetTimeout(settings.FtpTimeout * 1000);
    closeTimer_.setSingleShot(true);
    closeTimer_.setInterval(kCloseDelayMs);
    connect(&closeTimer_, &QTimer::timeout, this, &FtpSession::OnCloseTimer);
    connect(&client_, &FtpClient::Status, this, &FtpSession::OnStatus);
    connect(&client_, &FtpClient::Error, this, &FtpSession::OnError);
    proxy_.SetTimeout(settings.FtpTimeout * 1000);
    connect(&proxy_, &ProxyTransfer::StatusText, this, &FtpSession::StatusText);
    connect(&proxy_, &ProxyTransfer::ConnectionText, this, &FtpSession::ConnectionText);
    connect(&proxy_, &ProxyTransfer::OperationText, this, &FtpSession::OperationText);
    connect(&proxy_, &ProxyTransfer::Progress, this, &FtpSession::Progress);
    connect(&proxy_, &ProxyTransfer::Busy, this, &FtpSession::Busy);
    connect(&proxy_, &ProxyTransfer::Ended, this, &FtpSession::StartCloseTimer);
}

FtpSession::~FtpSession()
{
    // Members are destroyed after this body, so a signal from client_ at that point would call
    // slots of a half-destroyed session.
    client_.disconnect(this);
}

QString FtpSession::Text(const char* key) const
{
    return TransferTexts().Text(QString::fromLatin1(key), language_);
}

QString FtpSession::ServerName() const
{
    // Brackets keep the colons of an IPv6 host apart from the port: a::b with port 21 gives
    // [a::b]:21.
    const QString host = server_.host.contains(u':') ? u'[' + server_.host + u']' : server_.host;
    return host + u':' + QString::number(server_.port);
}

QString FtpSession::ProxiedServerName() const
{
    const QString host = server_.host.contains(u':') ? u'[' + server_.host + u']' : server_.host;
    return server_.port == 21 ? host : host + u':' + QString::number(server_.port);
}

bool FtpSession::DialUp() const
{
    return settings_.Devicenr == 1;
}

bool FtpSession::DialUpAvailable() const
{
    return dialer_ && dialer_->Available();
}

bool FtpSession::Automatic() const
{
    return settings_.FtpAutomatisch;
}

// pendingCount_ starts at the number of names and counts down as TakeNextName asks for them. With
// dial-up and no usable dialer, nothing starts here and the session waits for menu commands.
void FtpSession::Start()
{
    pendingCount_ = int(request_.packageList.size());
    transferResult_ = 1;
    dialConnected_ = false;
    switch (settings_.Devicenr) {
        case 1:
            // A line that is already up was made by someone else: the user goes on by hand.
            if (DialUpAvailable() && !dialer_->LineUp())
                NetworkStep(true);
            break;
        default:
            NetworkStep(false);
            break;
    }
}

void FtpSession::NetworkStep(bool withDialling)
{
    closing_ = false;
    transferResult_ = 1;
    currentRemoteName_ = request_.packageFileName.toLower();
    if (withDialling) {
        const QStringList entries = dialer_->Entries();
        // The saved entry is taken only if the phonebook still has it, else the first one; with an
        // empty phonebook no entry is chosen.
        const QString entry = entries.contains(settings_.DfueEintrag) ? settings_.DfueEintrag
                              : entries.isEmpty()                     ? QString()
                                                                      : entries.first();
        if (!entry.isEmpty())
            dialer_->ChooseEntry(entry);
        Q_EMIT ConnectionText(QStringLiteral(" Connecting to: ") + settings_.Dfue);
        if (Automatic())
            Dial();
        else
            Q_EMIT StatusText(Text("Str7"));
        return;
    }
    Q_EMIT ConnectionText(QStringLiteral(" Connecting via Internet,LAN or DSL"));
    // Only connection kind 0 asks whether the line is open. Answering no ends the session through
    // the close timer without a login.
    if (settings_.Devicenr == 0 && !messages_.Question(Text("Str8"))) {
        StartCloseTimer();
        return;
    }
    if (Automatic())
        Login();
    else
        Q_EMIT StatusText(Text("Str7"));
}

void FtpSession::Dial()
{
    if (!DialUpAvailable())
        return;
    // The timer is bound to this, so a session destroyed during the half second is not called
    // back. The account is put together when the pause ends and therefore holds the entry chosen
    // by then. Progress comes back through the DialListener methods.
    transferResult_ = 1;
    // A short pause before dialling lets a line that was just hung up settle.
    QTimer::singleShot(500, this, [this] {
        const DialAccount account{dialer_->ChosenEntry(), settings_.GruppenName,
                                  settings_.GruppenPw, settings_.Dfue};
        if (!dialer_->Dial(account, this))
            DialError(Text("DialFailed"));
    });
}

void FtpSession::HangUp()
{
    if (DialUpAvailable())
        dialer_->HangUp();
}

void FtpSession::Connect()
{
    Login();
}

void FtpSession::Login()
{
    transferResult_ = 1;
    QString via = QStringLiteral("LAN/DSL");
    if (settings_.Devicenr == 0)
        via = QStringLiteral("via browser");
    else if (DialUp())
        via = settings_.Dfue;
    const QString connection = Text("Str9") + via;
    Q_EMIT ConnectionText(connection);
    Q_EMIT StatusText(Text("Str1"));
    client_.SetPassive(settings_.FtpPassiveMode);
    // The proxy engine does its own login and transfer, so client_ stays unused on this path. Its
    // Ended signal starts the close timer.
    if (settings_.Proxy) {
        Q_EMIT ProxyRequested();
        // Only the package file travels through the proxy.
        proxy_.Start(request_.packageFileName, request_.dataDir, connection);
        return;
    }
    if (!client_.Login(server_.host, server_.port, QStringLiteral("nv") + settings_.FtpName,
                       QString(), settings_.FtpPw)) {
        messages_.Warning(ServerMessage(Text("LoginFailed"), ServerName(), language_));
        if (DialUp())
            HangUp();
        StartCloseTimer();
    }
}

void FtpSession::Download()
{
    Retrieve(request_.packageFileName.toLower());
}

void FtpSession::Disconnect()
{
    client_.Logout();
}

// Stops whichever engine is at work and sets result 2 for Finished. A running transfer is aborted,
// an idle connection logged out. With dial-up the line is hung up and DialDisconnected starts the
// close timer; otherwise it is started here unless closing has begun.
void FtpSession::Cancel()
{
    if (settings_.Proxy) {
        proxy_.Cancel();
        Q_EMIT ProxyCancelled();
    }
    transferResult_ = 2;
    if (client_.Connected()) {
        if (client_.Transferring())
            client_.Abort();
        else
            client_.Logout();
    }
    Q_EMIT AnimationRunning(false);
    if (DialUp() && DialUpAvailable())
        HangUp();
    else if (!closing_)
        StartCloseTimer();
}

// Walks the list from its end: with three names pending, index 2 is taken and the count drops to
// 2. The old size is cleared before STAT is sent, so it cannot be applied to the new name while
// the reply is on its way.
void FtpSession::TakeNextName()
{
    currentRemoteName_ = request_.packageList.value(pendingCount_ - 1).toLower();
    --pendingCount_;
    expectedSize_ = -1;
    client_.SendCommand(QStringLiteral("STAT ") + currentRemoteName_);
}

// Reached from OnStatus with an information reply and from OnError with code 213. A size below
// kSmallestArchive, including the -1 for no size found, counts as missing data and starts no
// download. The two origins also differ in how the region part is written into the operation line.
void FtpSession::HandleSize(const QString& replyText, bool fromErrorEvent)
{
    expectedSize_ = StatReplySize(replyText);
    if (expectedSize_ < kSmallestArchive) {
        // The session stays logged in: the user reads the message and cancels.
        messages_.Warning(Text("str16"));
        if (unattended_)
            Cancel();
        return;
    }
    const QString part = request_.eastWestPart.isEmpty()                ? Text("Str19")
                         : request_.eastWestPart == QStringLiteral("w") ? Text("Str17")
                                                                        : Text("Str18");
    const bool regionEdition = edition_ == Edition::VELIRA || edition_ == Edition::ZONARIS;
    QString operation = Text("Str11") + request_.paketname;
    if (fromErrorEvent) {
        if (!regionEdition)
            operation += QStringLiteral(" : ") + part;
    } else if (!request_.paketname.contains(QStringLiteral("pdat")) && !regionEdition) {
        operation += QStringLiteral(" ( ") + part + QStringLiteral(" )");
    }
    Q_EMIT OperationText(operation);
    Q_EMIT CancelEnabled(true);
    // A size that came as code 213 starts the download even in manual mode; otherwise manual mode
    // waits for the Download command.
    if (Automatic() || fromErrorEvent) {
        Q_EMIT AnimationRunning(true);
        Retrieve(currentRemoteName_);
    } else {
        Q_EMIT StatusText(Text("STR21"));
    }
}

void FtpSession::Retrieve(const QString& name)
{
    transferResult_ = 1;
    // The size belongs to the name last sent with STAT. Any other name, such as a package file
    // picked by the menu, is fetched with -1, meaning no size is known.
    const qint64 expected =
        name.compare(currentRemoteName_, Qt::CaseInsensitive) == 0 ? expectedSize_ : -1;
    // Under its incoming name until the unpacking takes it in.
    if (!client_.Retrieve(name, IncomingArchivePath(request_.dataDir, name), true, expected)) {
        transferResult_ = 2;
        messages_.Warning(Text("str16"));
        StartCloseTimer();
    }
}

void FtpSession::OnStatus(FtpStatus kind, const QString& text)
{
    switch (kind) {
        case FtpStatus::Closed:
            Q_EMIT StatusText(Text("STR32"));
            Q_EMIT AnimationRunning(false);
            // closing_ is set by OnCloseTimer when the connection is to be closed; from then on a
            // late event must not start the timer again.
            if (!closing_)
                StartCloseTimer();
            break;
        case FtpStatus::HostResolved:
            Q_EMIT StatusText(Text("Str13"));
            break;
        case FtpStatus::Greeted:
            // The session always logs in with a user; only the proxy engine stops here.
            break;
        case FtpStatus::LoggedIn:
            Q_EMIT StatusText(Text("STR2"));
            if (pendingCount_ > 0)
                TakeNextName();
            break;
        case FtpStatus::LoggedOut:
            Q_EMIT StatusText(Text("STR5"));
            Q_EMIT AnimationRunning(false);
            if (!closing_)
                StartCloseTimer();
            break;
        case FtpStatus::Information:
            HandleSize(text, false);
            break;
        case FtpStatus::Progress:
        case FtpStatus::TransferComplete:
            // The guard avoids dividing by zero or by the -1 of an unknown size. 512 of 2048 bytes
            // gives 25.
            if (expectedSize_ > 0)
                Q_EMIT Progress(int(std::nearbyint(double(client_.BytesTransferred()) * 100.0 /
                                                   double(expectedSize_))));
            if (kind == FtpStatus::Progress)
                break;
            Q_EMIT StatusText(Text("STR4"));
            // The count was lowered when the STAT was sent, so 0 here means the file just
            // completed was the last one.
            if (pendingCount_ < 1) {
                if (Automatic()) {
                    client_.Logout();
                    // Everything is in place: unpacking need not wait for the server's goodbye.
                    StartCloseTimer();
                } else
                    Q_EMIT StatusText(Text("STR30"));
            } else {
                TakeNextName();
            }
            Q_EMIT AnimationRunning(false);
            break;
        case FtpStatus::TimeOut:
            // "closed" follows and starts the close timer.
            ReportFailure(Text("TimeOut").arg(ServerName()));
            break;
        case FtpStatus::ReplyTooLong:
            ReportFailure(Text("ReplyTooLong").arg(ServerName()));
            break;
    }
}

// Codes 213 and 226 arrive here although they are no failures, and must be handled before
// ReportFailure: the first carries a size, the second ends the session with result 1. After a real
// failure an idle connection is logged out, and the LoggedOut status then starts the close timer.
void FtpSession::OnError(int code, const QString& text)
{
    if (code == 213) {
        HandleSize(text, true);
        return;
    }
    if (code == 226) {
        transferResult_ = 1;
        if (client_.Connected())
            client_.Logout();
        StartCloseTimer();
        return;
    }
    ReportFailure(ErrorReplyMessage(code, text, language_, ServerName()).value_or(QString()));
    if (client_.Connected()) {
        if (client_.Transferring()) {
            client_.Abort();
            StartCloseTimer();
        } else {
            client_.Logout();
        }
    }
}

// The result is stored before the modal warning, so a session that ends while the message is open
// already reports 2.
void FtpSession::ReportFailure(const QString& message)
{
    Q_EMIT StatusText(message);
    transferResult_ = 2;
    messages_.Warning(message);
}

// Starting a running timer restarts its delay, so several closing events in a row lead to one
// firing, counted from the last.
void FtpSession::StartCloseTimer()
{
    if (!finished_)
        closeTimer_.start();
}

void FtpSession::OnCloseTimer()
{
    closeTimer_.stop();
    if (finished_)
        return;
    // With CloseConnection on, automatic mode hangs up unasked and manual mode asks first. The
    // hang-up on destruction is set before the question and stays set whatever the answer.
    if (settings_.CloseConnection) {
        if (DialUp() && DialUpAvailable()) {
            dialer_->SetHangUpOnDestruction(true);
            if (Automatic() || messages_.Question(Text("Str31")))
                dialer_->HangUp();
        }
        closing_ = true;
    } else if (dialer_) {
        // The line stays up after the window is gone.
        dialer_->SetHangUpOnDestruction(false);
    }
    // Set before the signal, so whatever the receiver triggers in response can no longer start the
    // timer or bring a second Finished.
    finished_ = true;
    Q_EMIT Finished(transferResult_);
}

// Dialer states without a text of their own here show the text the dialer supplied.
void FtpSession::DialState(int state, const QString& text)
{
    const char* key = nullptr;
    switch (state) {
        case 0:
            key = "STR28";
            break;
        case 1:
            key = "STR29";
            break;
        case 2:
            key = "STR26";
            break;
        case 3:
            key = "STR27";
            break;
        case 5:
            key = "Str14";
            break;
        case 14:
            key = "Str15";
            break;
        default:
            break;
    }
    Q_EMIT StatusText(key ? Text(key) : text);
}

void FtpSession::DialConnected()
{
    dialConnected_ = true;
    Q_EMIT ConnectionText(Text("Str9") + settings_.Dfue);
    if (Automatic()) {
        Q_EMIT StatusText(Text("STR10"));
        Login();
    } else {
        Q_EMIT StatusText(Text("STR20"));
    }
}

void FtpSession::DialError(const QString& text)
{
    Q_EMIT StatusText(text);
    transferResult_ = 2;
    messages_.Information(text);
    StartCloseTimer();
}

// Ignored unless DialConnected came first. Clearing the flag makes a repeated report harmless to
// the close timer's delay.
void FtpSession::DialDisconnected()
{
    if (!dialConnected_)
        return;
    dialConnected_ = false;
    Q_EMIT StatusText(Text("STR6"));
    StartCloseTimer();
}
