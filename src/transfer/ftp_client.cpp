/*
 * Runs an FTP session as a state machine driven by socket signals. Send writes a command and
 * records in step_ which reply is awaited; OnReply reads step_ to choose the next command or to
 * report an outcome. A download ends through two independent events, the server's final reply and
 * the closing of the data socket, which may come in either order and meet in FinishIfDone.
 * DropTransfer ends a transfer by emptying transfer_, so handlers test that pointer again after
 * calls that may have ended it. The watchdog restarts with each command and each arrival of bytes.
 */
#include "transfer/ftp_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>

// What one download owns, from Retrieve until DropTransfer. The flags dataClosed and serverDone
// must both be set before the file is put in place.
struct FtpClient::Transfer {
    QString remoteName;
    QString localPath;
    qint64 expectedSize = -1;
    std::unique_ptr<QTemporaryFile> file;
    std::unique_ptr<QTcpServer> listener;  // active mode: waits for the server's connection
    std::unique_ptr<QTcpSocket> data;
    bool dataClosed = false;
    bool serverDone = false;  // 226 or 250 received
};

FtpClient::FtpClient(QObject* parent) : QObject(parent)
{
    // One shot is enough because Rewatch starts the timer anew, so it fires only after a full
    // interval without activity.
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(kDefaultTimeoutMs);
    connect(&watchdog_, &QTimer::timeout, this, &FtpClient::OnSilence);
}

FtpClient::~FtpClient()
{
    // Sockets are torn down without signals reaching a half-destroyed client.
    if (transfer_ && transfer_->data)
        transfer_->data->disconnect(this);
    if (control_)
        control_->disconnect(this);
}

bool FtpClient::Connected() const
{
    return control_ && control_->state() == QAbstractSocket::ConnectedState;
}

bool FtpClient::Login(const QString& host, quint16 port, const QString& user,
                      const QString& account, const QString& password)
{
    // A socket that is still connecting or closing also refuses the login; only an unconnected one
    // is replaced below.
    if (host.isEmpty() || port == 0 ||
        (control_ && control_->state() != QAbstractSocket::UnconnectedState))
        return false;
    user_ = user;
    account_ = account;
    password_ = password;
    loggedIn_ = false;
    // Drops a half-received line or an open multi-line reply of the previous connection, which
    // would otherwise be joined to the new greeting.
    parser_.Reset();
    if (control_) {
        control_->disconnect(this);
        // Login may be called from a handler of Closed, which is emitted inside a signal of this
        // very socket, so deletion waits for the event loop.
        control_.release()->deleteLater();
    }
    control_ = std::make_unique<QTcpSocket>();
    connect(control_.get(), &QTcpSocket::hostFound, this,
            [this] { Q_EMIT Status(FtpStatus::HostResolved, QString()); });
    connect(control_.get(), &QTcpSocket::readyRead, this, &FtpClient::OnControlBytes);
    connect(control_.get(), &QTcpSocket::disconnected, this, &FtpClient::OnControlClosed);
    connect(control_.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A connection that never came up: no "disconnected" will follow.
        if (step_ == Step::Greeting && control_->state() != QAbstractSocket::ConnectedState) {
            step_ = Step::Idle;
            Q_EMIT Error(kConnectionFailed, control_->errorString());
            Q_EMIT Status(FtpStatus::Closed, QString());
        }
    });
    // Set before connecting, because the error handler above reports a failure only while the step
    // is Greeting.
    step_ = Step::Greeting;
    Rewatch();
    control_->connectToHost(host, port);
    return true;
}

// Accepted in any step, even during a login or download. Replies still due to earlier commands
// then arrive in Step::Quit, where codes other than 221 are ignored.
void FtpClient::Logout()
{
    if (!Connected())
        return;
    if (transfer_)
        DropTransfer();
    Send(QStringLiteral("QUIT"), Step::Quit);
}

// Emits no signal itself. The transfer is dropped before ABOR goes out, so late data can no longer
// reach the file, and new commands are refused until the server's answer brings the step back to
// Ready.
bool FtpClient::Abort()
{
    if (!transfer_ || !Connected())
        return false;
    DropTransfer();
    Send(QStringLiteral("ABOR"), Step::Abor);
    return true;
}

bool FtpClient::SendCommand(const QString& line)
{
    // A line break inside the line would make the server see two commands and answer twice, while
    // the step accounts for one reply.
    if (!Connected() || step_ != Step::Ready || line.contains(u'\r') || line.contains(u'\n'))
        return false;
    // Remembered for the reply: a 230 counts as a login only after one of these two commands.
    rawLogin_ = line.startsWith(QStringLiteral("USER "), Qt::CaseInsensitive) ||
                line.startsWith(QStringLiteral("PASS "), Qt::CaseInsensitive);
    Send(line, Step::Raw);
    return true;
}

bool FtpClient::Retrieve(const QString& remoteName, const QString& localPath, bool replace,
                         qint64 expectedSize)
{
    if (!Connected() || !loggedIn_ || step_ != Step::Ready || transfer_ || remoteName.isEmpty() ||
        remoteName.contains(u'\r') || remoteName.contains(u'\n'))
        return false;
    const QFileInfo target(localPath);
    if (target.exists() && !replace)
        return false;
    // Kept local until the temporary file is open, so a failure leaves transfer_ empty and the
    // client ready for another call.
    auto transfer = std::make_unique<Transfer>();
    transfer->remoteName = remoteName;
    transfer->localPath = target.absoluteFilePath();
    transfer->expectedSize = expectedSize;
    // Hidden and without the archive's extension, so that nothing takes it for an archive.
    transfer->file = std::make_unique<QTemporaryFile>(target.absoluteDir().filePath(
        QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!transfer->file->open())
        return false;
    transfer_ = std::move(transfer);
    // Reset only here, so BytesTransferred still gives the last count after the transfer has
    // ended.
    bytes_ = 0;
    // Binary type keeps the server from converting line ends, which would alter the archive and
    // make the byte count differ from expectedSize.
    Send(QStringLiteral("TYPE I"), Step::Type);
    return true;
}

void FtpClient::Send(const QString& line, Step next)
{
    step_ = next;
    Rewatch();
    control_->write(line.toUtf8() + "\r\n");
}

// A refused login also ends in Ready with the connection open: raw commands are still possible,
// while Retrieve stays closed because loggedIn_ is false.
void FtpClient::EndLogin(bool loggedIn, int code, const QString& text)
{
    step_ = Step::Ready;
    if (loggedIn) {
        loggedIn_ = true;
        Q_EMIT Status(FtpStatus::LoggedIn, text);
    } else {
        Q_EMIT Error(code, text);
    }
}

void FtpClient::OnControlBytes()
{
    Rewatch();
    // Replies are handled one by one; a handler may close the connection under us.
    const std::vector<FtpReply> replies = parser_.Feed(control_->readAll());
    for (const FtpReply& reply : replies) {
        if (!control_)
            return;
        OnReply(reply);
    }
    // Replies completed ahead of the overlong line were handled above. The parser takes no more
    // bytes until it is reset, which DropConnection does.
    if (control_ && parser_.Overlong()) {
        DropConnection();
        Q_EMIT Status(FtpStatus::ReplyTooLong, QString());
        Q_EMIT Status(FtpStatus::Closed, QString());
    }
}

void FtpClient::OnSilence()
{
    // Logged in and idle, the client waits for its user, not for the server.
    if (!control_ || (!transfer_ && (step_ == Step::Ready || step_ == Step::Idle)))
        return;
    // A server silent after QUIT or ABOR only delays an end already decided.
    const bool ending = step_ == Step::Quit || step_ == Step::Abor;
    // Done before the signals, so that a handler finds the client idle and may call Login at once.
    DropConnection();
    if (!ending)
        Q_EMIT Status(FtpStatus::TimeOut, QString());
    Q_EMIT Status(FtpStatus::Closed, QString());
}

void FtpClient::DropConnection()
{
    DropTransfer();
    watchdog_.stop();
    step_ = Step::Idle;
    loggedIn_ = false;
    parser_.Reset();
    if (!control_)
        return;
    // Must come before abort, whose "disconnected" would otherwise run OnControlClosed and report
    // Closed a second time.
    control_->disconnect(this);
    control_->abort();
    // Deleted later: this may run inside one of the socket's own signals.
    control_.release()->deleteLater();
}

void FtpClient::OnControlClosed()
{
    // Noted before DropTransfer clears it. A download whose data came in full but whose final
    // reply is outstanding counts as broken too.
    const bool wasTransferring = transfer_ != nullptr;
    DropTransfer();
    step_ = Step::Idle;
    loggedIn_ = false;
    if (wasTransferring)
        Q_EMIT Error(kTransferBroken, QStringLiteral("Connection closed, transfer aborted"));
    Q_EMIT Status(FtpStatus::Closed, QString());
}

// Interprets a reply by the step it arrives in, not by its code alone. The parser gives code 0 to
// a line that is no reply; this is neither preliminary nor positive and so ends in the error
// branches of the steps that report errors.
void FtpClient::OnReply(const FtpReply& reply)
{
    const int code = reply.code;
    const bool preliminary = code >= 100 && code < 200;
    const bool positive = code >= 200 && code < 400;
    switch (step_) {
        case Step::Greeting:
            if (preliminary)
                return;
            if (code == 220 && user_.isEmpty()) {
                step_ = Step::Ready;
                Q_EMIT Status(FtpStatus::Greeted, reply.text);
            } else if (code == 220) {
                Send(QStringLiteral("USER ") + user_, Step::User);
            } else {
                step_ = Step::Ready;
                Q_EMIT Error(code, reply.text);
            }
            return;
        case Step::User:
            // A 331 asks for the password; a 230 at this point means that the server wants none.
            if (code == 331)
                Send(QStringLiteral("PASS ") + password_, Step::Pass);
            else
                EndLogin(code == 230, code, reply.text);
            return;
        case Step::Pass:
        case Step::Acct:
            // A 332 asks for an account. Without one, or when it comes again after ACCT, the login
            // ends as an error with that code.
            if (code == 332 && step_ == Step::Pass && !account_.isEmpty())
                Send(QStringLiteral("ACCT ") + account_, Step::Acct);
            else
                EndLogin(code == 230 || code == 202, code, reply.text);
            return;
        case Step::Raw:
            if (preliminary)
                return;
            step_ = Step::Ready;
            if (rawLogin_ && code == 230)
                loggedIn_ = true;
            if (positive)
                Q_EMIT Status(FtpStatus::Information, reply.text);
            else
                Q_EMIT Error(code, reply.text);
            return;
        case Step::Type:
            if (code != 200) {
                FailTransfer(code, reply.text);
                return;
            }
            if (passive_) {
                Send(QStringLiteral("PASV"), Step::Pasv);
            } else {
                // The listener sits on the address the control connection uses, so the server
                // connects back over the same interface and nothing else is exposed.
                transfer_->listener = std::make_unique<QTcpServer>();
                const QHostAddress local = control_->localAddress();
                // Port 0 lets the system pick a free port, which serverPort reports below.
                if (!transfer_->listener->listen(local, 0)) {
                    FailTransfer(kDataConnectionFailed, transfer_->listener->errorString());
                    return;
                }
                connect(transfer_->listener.get(), &QTcpServer::newConnection, this, [this] {
                    // One connection serves the transfer; further ones are ignored.
                    if (!transfer_ || transfer_->data)
                        return;
                    transfer_->data.reset(transfer_->listener->nextPendingConnection());
                    // The socket is born a child of the listener. Without this, both the listener
                    // and the unique_ptr would delete it.
                    transfer_->data->setParent(nullptr);
                    transfer_->listener->close();
                    // Called directly, since the accepted socket is already connected and will not
                    // emit "connected".
                    OnDataConnected();
                });
                const quint32 ip = local.toIPv4Address();
                const quint16 port = transfer_->listener->serverPort();
                Send(QStringLiteral("PORT %1,%2,%3,%4,%5,%6")
                         .arg(ip >> 24)
                         .arg((ip >> 16) & 0xFF)
                         .arg((ip >> 8) & 0xFF)
                         .arg(ip & 0xFF)
                         .arg(port >> 8)
                         .arg(port & 0xFF),
                     Step::Port);
            }
            return;
        case Step::Pasv: {
            static const QRegularExpression numbers(
                QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
            const QRegularExpressionMatch match = numbers.match(reply.text);
            if (code != 227 || !match.hasMatch()) {
                // A 227 with unreadable numbers is reported as a failed data connection, because
                // 227 itself is a success code.
                FailTransfer(code == 227 ? kDataConnectionFailed : code, reply.text);
                return;
            }
            const int high = match.captured(5).toInt();
            const int low = match.captured(6).toInt();
            if (high > 255 || low > 255 || (high == 0 && low == 0)) {
                FailTransfer(kDataConnectionFailed, reply.text);
                return;
            }
            // The data connection goes to the host of the control connection whatever address
            // the reply names: a server cannot send the client to a third machine, and one
            // behind NAT that names its inner address still works.
            transfer_->data = std::make_unique<QTcpSocket>();
            connect(transfer_->data.get(), &QTcpSocket::connected, this,
                    &FtpClient::OnDataConnected);
            connect(transfer_->data.get(), &QTcpSocket::errorOccurred, this,
                    [this](QAbstractSocket::SocketError error) {
                        // Only a connection that never came up is a failure here. The server
                        // closing the socket is the normal end of the data and goes through
                        // OnDataClosed.
                        if (transfer_ && transfer_->data &&
                            error != QAbstractSocket::RemoteHostClosedError &&
                            transfer_->data->state() != QAbstractSocket::ConnectedState &&
                            !transfer_->dataClosed)
                            FailTransfer(kDataConnectionFailed, transfer_->data->errorString());
                    });
            transfer_->data->connectToHost(control_->peerAddress(), quint16(high * 256 + low));
            // Sent without waiting for the data socket to connect, so data and replies may
            // overtake each other.
            Send(QStringLiteral("RETR ") + transfer_->remoteName, Step::Retr);
            return;
        }
        case Step::Port:
            if (code != 200) {
                FailTransfer(code, reply.text);
                return;
            }
            Send(QStringLiteral("RETR ") + transfer_->remoteName, Step::Retr);
            return;
        case Step::Retr:
            if (!transfer_)
                return;
            // A 1xx reply only announces the data; the final reply is still to come.
            if (preliminary)
                return;
            if (code == 226 || code == 250) {
                transfer_->serverDone = true;
                FinishIfDone();
            } else {
                FailTransfer(code, reply.text);
            }
            return;
        case Step::Abor:
            // The server answers ABOR with 426 for the broken transfer, then 226 (or 225 when
            // nothing was running); replies still due to the commands before (TYPE, PASV, RETR)
            // may come first. All of that is the expected outcome, not errors to show. A server
            // that does not know ABOR says so with 500 or 502.
            if (code == 225 || code == 226 || code == 500 || code == 502)
                step_ = Step::Ready;
            return;
        case Step::Quit:
            // The socket is closed from this side after 221, and Closed then follows from
            // OnControlClosed.
            if (code == 221) {
                loggedIn_ = false;
                Q_EMIT Status(FtpStatus::LoggedOut, reply.text);
                control_->disconnectFromHost();
            }
            return;
        case Step::Idle:
        case Step::Ready:
            // A reply nobody asked for: the server announces trouble (421 before closing).
            if (!positive && !preliminary)
                Q_EMIT Error(code, reply.text);
            return;
    }
}

void FtpClient::OnDataConnected()
{
    if (!transfer_ || !transfer_->data)
        return;
    Rewatch();
    QTcpSocket* data = transfer_->data.get();
    connect(data, &QTcpSocket::readyRead, this, &FtpClient::OnDataBytes);
    connect(data, &QTcpSocket::disconnected, this, &FtpClient::OnDataClosed);
    // In active mode, bytes may have arrived, or the socket may have closed, before these handlers
    // were connected. Those signals do not come again, so both cases are checked by hand.
    if (data->bytesAvailable() > 0)
        OnDataBytes();
    // data is still valid if OnDataBytes dropped the transfer, as its deletion is deferred;
    // OnDataClosed then finds transfer_ empty and returns.
    if (data->state() != QAbstractSocket::ConnectedState)
        OnDataClosed();
}

void FtpClient::OnDataBytes()
{
    if (!transfer_ || !transfer_->data)
        return;
    const QByteArray bytes = transfer_->data->readAll();
    if (bytes.isEmpty())
        return;
    Rewatch();
    if (transfer_->file->write(bytes) != bytes.size()) {
        // Read before Abort, which destroys the file along with the transfer.
        const QString why = transfer_->file->errorString();
        Abort();
        Q_EMIT Error(kTransferBroken, why);
        return;
    }
    bytes_ += bytes.size();
    // The text is the running total: blocks of 1000 and 460 bytes report "1000", then "1460".
    Q_EMIT Status(FtpStatus::Progress, QString::number(bytes_));
}

void FtpClient::OnDataClosed()
{
    if (!transfer_ || transfer_->dataClosed)
        return;
    // Fetches what the socket still buffers, so the last block is not lost. A write error in there
    // ends the transfer, hence the second test.
    OnDataBytes();
    if (!transfer_)
        return;
    transfer_->dataClosed = true;
    FinishIfDone();
}

void FtpClient::FinishIfDone()
{
    if (!transfer_ || !transfer_->dataClosed || !transfer_->serverDone)
        return;
    // Both ends are done and no reply is due, so a handler of the signals below may start the next
    // command.
    step_ = Step::Ready;
    // With 1500 announced and 1000 received the transfer fails. A negative size skips the check,
    // while 0 demands an empty file.
    if (transfer_->expectedSize >= 0 && bytes_ != transfer_->expectedSize) {
        FailTransfer(
            kTransferBroken,
            QStringLiteral("Received %1 of %2 bytes").arg(bytes_).arg(transfer_->expectedSize));
        return;
    }
    QTemporaryFile& file = *transfer_->file;
    // Copied because DropTransfer destroys the Transfer before the signal uses the name.
    const QString target = transfer_->localPath;
    // Buffered bytes reach the disk here, so a full disk can still show up before the target is
    // touched.
    bool placed = file.flush();
    // Qt's rename refuses an existing target, so the older file has to go first.
    if (placed && QFileInfo::exists(target))
        placed = QFile::remove(target);
    if (placed)
        placed = file.rename(target);
    if (!placed) {
        FailTransfer(kTransferBroken, file.errorString());
        return;
    }
    // Without this, destroying the file object in DropTransfer would delete the finished download
    // under its new name.
    file.setAutoRemove(false);
    file.close();
    DropTransfer();
    Q_EMIT Status(FtpStatus::TransferComplete, target);
}

void FtpClient::FailTransfer(int code, const QString& text)
{
    DropTransfer();
    // After QUIT or ABOR the server's answer is still awaited, so those steps must stay. The error
    // is emitted last, when a handler may already start another command.
    if (step_ != Step::Quit && step_ != Step::Abor)
        step_ = Connected() ? Step::Ready : Step::Idle;
    Q_EMIT Error(code, text);
}

// Emits nothing, so callers report the outcome themselves; calling it without a transfer does
// nothing.
void FtpClient::DropTransfer()
{
    if (!transfer_)
        return;
    // Taken out first: closing the sockets below may call back into the client.
    std::unique_ptr<Transfer> transfer = std::move(transfer_);
    // Deleted later: this may run inside one of the sockets' own signals.
    if (transfer->data) {
        // Comes before abort, so that "disconnected" is not taken for the regular end of the data.
        transfer->data->disconnect(this);
        transfer->data->abort();
        transfer->data.release()->deleteLater();
    }
    if (transfer->listener) {
        transfer->listener->disconnect(this);
        transfer->listener->close();
        transfer->listener.release()->deleteLater();
    }
    // The temporary file removes itself: nothing partial stays behind.
}
