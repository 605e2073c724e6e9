/*
 * Gives an event-driven FTP client an interface of calls that return integer codes. Attach creates
 * the client and must come first; its signals reach OnStatus and OnError, which record the outcome
 * in wait_, failure_ and replyText_. Connect, Command and a blocking GetFile set wait_ to Running,
 * start the client and let Await turn a local event loop until a handler changes that state. A
 * GetFile that does not block returns at once, and Driver then tells how the download stands.
 * Since events keep running during a wait, Close and Release can be called in the middle of a
 * blocked call.
 */
#include "transfer/proxy_engine.h"

#include "transfer/archive_files.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>

ProxyEngine::ProxyEngine(QObject* parent) : QObject(parent) {}

ProxyEngine::~ProxyEngine()
{
    Release();
}

int ProxyEngine::Attach(int channels, int key)
{
    if (channels != 1 || key != kAttachKey)
        return kBadArgument;
    // One client at a time: a second Attach is refused until Release. Passive mode and timeout set
    // earlier were kept in members and are applied to the new client here.
    if (client_)
        return kBusy;
    client_ = std::make_unique<FtpClient>();
    client_->SetPassive(passive_);
    client_->SetTimeout(timeoutMs_);
    connect(client_.get(), &FtpClient::Status, this, &ProxyEngine::OnStatus);
    connect(client_.get(), &FtpClient::Error, this, &ProxyEngine::OnError);
    return 0;
}

void ProxyEngine::SetLogFile(const QString& path)
{
    log_.close();
    if (path.isEmpty())
        return;
    log_.setFileName(path);
    // A file that cannot be opened just leaves the trace off, since Log writes only to an open
    // file.
    if (!log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        log_.setFileName(QString());
}

void ProxyEngine::SetPassive(bool passive)
{
    passive_ = passive;
    if (client_)
        client_->SetPassive(passive);
}

void ProxyEngine::SetTimeout(int milliseconds)
{
    timeoutMs_ = milliseconds;
    if (client_)
        client_->SetTimeout(milliseconds);
}

void ProxyEngine::Log(const QString& line)
{
    if (!log_.isOpen())
        return;
    log_.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) +
                line + u'\n')
                   .toUtf8());
    log_.flush();
}

// Returns its own code so that a caller can fail and return in one statement. It leaves wait_
// alone; the handlers set that themselves.
int ProxyEngine::Fail(int code, const QString& text)
{
    failure_ = code;
    failureText_ = text;
    Log(QStringLiteral("failed: ") + text);
    return code;
}

void ProxyEngine::OnStatus(FtpStatus kind, const QString& text)
{
    switch (kind) {
        case FtpStatus::Greeted:
        case FtpStatus::LoggedIn:
        case FtpStatus::Information:
            replyText_ = text;
            Log(QStringLiteral("< ") + text.trimmed());
            wait_ = Wait::Done;
            break;
        case FtpStatus::TransferComplete:
            Log(QStringLiteral("received %1 bytes").arg(client_->BytesTransferred()));
            downloading_ = false;
            wait_ = Wait::Done;
            break;
        case FtpStatus::TimeOut:
            Fail(kConnectFailed, QStringLiteral("421 Server does not respond, timeout"));
            wait_ = Wait::Failed;
            break;
        case FtpStatus::ReplyTooLong:
            Fail(kServerRefused, QStringLiteral("421 Server sent an overlong reply line"));
            wait_ = Wait::Failed;
            break;
        case FtpStatus::Closed:
            Log(QStringLiteral("connection closed"));
            // A close counts as a failure only while a call is waiting, and a cause recorded
            // earlier is kept rather than overwritten.
            if (wait_ == Wait::Running) {
                if (failure_ == 0)
                    Fail(kConnectFailed, QStringLiteral("421 Connection closed by the server"));
                wait_ = Wait::Failed;
            }
            downloading_ = false;
            break;
        case FtpStatus::LoggedOut:
            Log(QStringLiteral("logged out"));
            wait_ = Wait::Done;
            break;
        case FtpStatus::HostResolved:
        case FtpStatus::Progress:
            break;
    }
}

void ProxyEngine::OnError(int code, const QString& text)
{
    const QString reply = QString::number(code) + u' ' + text.trimmed();
    Log(QStringLiteral("< ") + reply);
    // Only the client's own connection error without a standing connection counts as a failed
    // connect. On a connected client, code 550 with "No such file" becomes "550 No such file" and
    // kServerRefused.
    Fail(code == FtpClient::kConnectionFailed && !client_->Connected() ? kConnectFailed
                                                                       : kServerRefused,
         reply);
    replyCode_ = code;
    downloading_ = false;
    wait_ = Wait::Failed;
}

int ProxyEngine::Await()
{
    // The outcome may already be recorded before this point; a loop started then could wait for a
    // signal that has passed.
    if (wait_ == Wait::Running) {
        QEventLoop loop;
        // Lets Close and Release see that a call is blocked and, for Release, end its loop.
        waiting_ = &loop;
        const auto quitWhenEnded = [&loop, this] {
            if (wait_ != Wait::Running)
                loop.quit();
        };
        // Queued, so the check runs after OnStatus or OnError has updated wait_. Progress signals
        // leave it at Running and the loop goes on. With the loop as receiver, the connections end
        // with it.
        connect(client_.get(), &FtpClient::Status, &loop, quitWhenEnded, Qt::QueuedConnection);
        connect(client_.get(), &FtpClient::Error, &loop, quitWhenEnded, Qt::QueuedConnection);
        loop.exec();
        waiting_ = nullptr;
    }
    return wait_ == Wait::Done ? 0 : failure_;
}

int ProxyEngine::Connect(const QString& host, const QString& user, const QString& password)
{
    if (!client_)
        return kNotAttached;
    if (client_->Connected() || wait_ == Wait::Running)
        return kBusy;
    Log(QStringLiteral("connect %1:%2%3")
            .arg(host)
            .arg(port_)
            .arg(user.isEmpty() ? QString() : QStringLiteral(" as ") + user));
    failure_ = 0;
    // Set before Login, so an outcome signalled from inside that call is not overwritten. A
    // refused start goes back to None, or the next Connect would report busy.
    wait_ = Wait::Running;
    if (!client_->Login(host, port_, user, QString(), password)) {
        wait_ = Wait::None;
        return Fail(kBadArgument, QStringLiteral("No proxy host or port"));
    }
    return Await();
}

int ProxyEngine::Command(const QString& line)
{
    if (!client_)
        return kNotAttached;
    if (!client_->Connected())
        return Fail(kNotConnected, QStringLiteral("Not connected"));
    // Passwords never reach the trace.
    const bool secret = line.startsWith(QStringLiteral("PASS "), Qt::CaseInsensitive);
    Log(QStringLiteral("> ") + (secret ? QStringLiteral("PASS ****") : line));
    failure_ = 0;
    wait_ = Wait::Running;
    if (!client_->SendCommand(line)) {
        wait_ = Wait::None;
        return Fail(kBusy, QStringLiteral("The engine is busy or the command is not one line"));
    }
    return Await();
}

int ProxyEngine::GetServerDir(QString& dir, int bufferSize)
{
    const int result = Command(QStringLiteral("PWD"));
    if (result < 0)
        return result;
    // The path stands in quotes, with a quote inside it doubled: `"/a""b"` gives `/a"b`. A reply
    // without quotes is taken whole.
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
    const QRegularExpressionMatch match = quoted.match(replyText_);
    dir = match.hasMatch() ? match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                           : replyText_.trimmed();
    // Keeps at most bufferSize - 1 characters, 255 for a size of 256.
    dir.truncate(bufferSize - 1);
    return 0;
}

int ProxyEngine::SetMode(char mode)
{
    // Downloads always ask for TYPE I themselves; ASCII transfers are never wanted.
    if (mode != 'B')
        return Fail(kBadArgument, QStringLiteral("Only binary transfers are offered"));
    return client_ ? 0 : kNotAttached;
}

int ProxyEngine::GetList(const QString& name, QString& listing, int bufferSize)
{
    // STAT answers on the control connection: a listing needs no data connection through
    // the proxy, and its text is the one the direct path reads the size from.
    const int result = Command(QStringLiteral("STAT ") + name);
    if (result < 0)
        return result;
    // Success returns the number of characters kept, possibly 0, so only a negative result means
    // failure.
    listing = replyText_.left(bufferSize);
    return int(listing.size());
}

qint64 ProxyEngine::FileLength(const QString& listing)
{
    // Eighteen digits fit a qint64, so the conversion cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    for (const QString& line : listing.split(u'\n')) {
        // The first file or link line decides: "-rw-r--r-- 1 ftp ftp 48213 Mar 03 12:10 a.zip" has
        // nine words, and the fifth gives 48213. Directories and the reply's status lines are
        // passed over; without a match the result is -1.
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // permissions, links, owner, group, size, month, day, time or year, name
        if (words.size() >= 9 && (words[0].startsWith(u'-') || words[0].startsWith(u'l')) &&
            digits.match(words[4]).hasMatch())
            return words[4].toLongLong();
    }
    return -1;
}

int ProxyEngine::GetFile(const QString& name, qint64 expectedSize)
{
    if (!client_)
        return kNotAttached;
    if (downloading_)
        return kBusy;
    Log(QStringLiteral("> RETR ") + name);
    failure_ = 0;
    wait_ = Wait::Running;
    if (!client_->Retrieve(name, IncomingArchivePath(localDir_, name), true, expectedSize)) {
        wait_ = Wait::None;
        // With the connection still up, the refused start is put down to the local file.
        return Fail(client_->Connected() ? kLocalFile : kNotConnected,
                    QStringLiteral("The download of %1 could not start").arg(name));
    }
    downloading_ = true;
    // Without blocking, 0 means only that the download has started; the caller polls Driver until
    // it no longer returns 1.
    return blocking_ ? Await() : 0;
}

int ProxyEngine::Driver()
{
    // The client moves on the events of the thread; the driver only tells where it stands.
    switch (wait_) {
        case Wait::Running:
            return 1;
        case Wait::Failed:
            // A failed wait must give a negative code, so a failure_ that is not negative is
            // replaced.
            return failure_ < 0 ? failure_ : kServerRefused;
        case Wait::Done:
        case Wait::None:
            return 0;
    }
    return 0;
}

qint64 ProxyEngine::BytesReceived() const
{
    return client_ ? client_->BytesTransferred() : 0;
}

QString ProxyEngine::ErrorText(int code) const
{
    // The recorded text, often the server's own words, belongs to the latest failure only. Once a
    // new call has reset failure_, an older code gets the general text.
    if (code == failure_ && !failureText_.isEmpty())
        return failureText_;
    switch (code) {
        case kNotAttached:
            return QStringLiteral("The engine is not attached");
        case kBadArgument:
            return QStringLiteral("Bad argument");
        case kBusy:
            return QStringLiteral("The engine is busy");
        case kNotConnected:
            return QStringLiteral("Not connected");
        default:
            return QStringLiteral("Engine error %1").arg(code);
    }
}

int ProxyEngine::Close()
{
    if (!client_)
        return kNotAttached;
    if (!client_->Connected())
        return 0;
    Log(QStringLiteral("> QUIT"));
    downloading_ = false;
    // Closed from within a blocked call (a cancel): that call ends with the connection.
    if (waiting_) {
        // No second Await here: it would nest another loop inside the blocked one and replace
        // waiting_.
        client_->Logout();
        return 0;
    }
    wait_ = Wait::Running;
    client_->Logout();
    // A silent server is left behind: closing never fails.
    Await();
    // The result of the wait is dropped, so a failed logout does not show up in Driver afterwards.
    wait_ = Wait::None;
    return 0;
}

void ProxyEngine::Release()
{
    if (client_) {
        // Cut off first, so the outgoing client can no longer change the engine's state before its
        // deferred deletion.
        client_->disconnect(this);
        // Deleted later: this may run inside one of the client's own signals.
        client_.release()->deleteLater();
    }
    if (waiting_) {
        // The blocked call returns as refused: its client is gone.
        Fail(kNotAttached, QStringLiteral("The engine was released"));
        // Set before the loop quits, so Await returns the code just recorded. Fail also has to
        // come before the log is closed, or its line would be lost.
        wait_ = Wait::Failed;
        waiting_->quit();
    } else {
        wait_ = Wait::None;
    }
    downloading_ = false;
    log_.close();
}
