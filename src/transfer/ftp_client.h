#pragma once

#include "transfer/ftp_reply.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QTemporaryFile;

// What the client reports through its status signal.
enum class FtpStatus {
    Closed,            // the control connection has closed
    HostResolved,      // the server's name was found
    Greeted,           // text: the greeting of a server opened without a login
    LoggedIn,          // the server accepted user and password
    LoggedOut,         // the server acknowledged QUIT
    Information,       // text: a reply to a raw command, without its code
    Progress,          // text: bytes received so far
    TransferComplete,  // text: the local file now in place
    TimeOut,           // the server kept silent for the time-out; the connection was dropped
    ReplyTooLong,      // the server sent a line longer than any reply; the connection was dropped
};

// The direct FTP client of a transfer: one control connection, one download at a time,
// passive (PASV) or active (PORT) data connections. Every outcome arrives as a signal on the
// thread the client lives on; nothing blocks.
//
// No step waits for ever: connecting, every reply and the data connection end when the server
// stays silent for the time-out; the connection is then dropped ("time-out", then "closed").
// Only a client that waits for nothing (logged in and idle) has no time-out running.
//
// A download is written to a hidden temporary file in the target directory and renamed to
// its name only when the server confirmed the end of the transfer and the byte count matches
// the size announced, so a broken transfer never leaves a partial archive under the name the
// unpacker takes; an older file of that name stays as it was.
class FtpClient : public QObject {
    Q_OBJECT
public:
    explicit FtpClient(QObject* parent = nullptr);
    ~FtpClient() override;

    static constexpr int kDefaultTimeoutMs = 60000;

    void SetPassive(bool passive) { passive_ = passive; }
    bool Passive() const { return passive_; }
    // How long the server may stay silent while the client waits for it.
    void SetTimeout(int milliseconds) { watchdog_.setInterval(milliseconds); }

    // Opens the control connection and logs in. False when the attempt cannot start (no host,
    // a connection already open); otherwise the outcome arrives as signals. With an empty user
    // the client stops after the greeting ("greeted"): a proxy is then told the login by raw
    // USER and PASS commands, and a 230 to one of them counts as logged in.
    bool Login(const QString& host, quint16 port, const QString& user, const QString& account,
               const QString& password);
    // Sends QUIT when connected; "logged out" and "closed" follow.
    void Logout();
    // True while the control connection is open.
    bool Connected() const;
    // True from Retrieve until the transfer completed, failed or was aborted.
    bool Transferring() const { return transfer_ != nullptr; }
    // When a transfer is running: sends ABOR, drops the partial file and returns true.
    bool Abort();
    // Sends a command line when the client is idle; the reply arrives as Information (codes
    // below 400) or as Error.
    bool SendCommand(const QString& line);
    // Downloads remoteName in binary mode to localPath. expectedSize (-1: unknown) is checked
    // against the bytes received. False when the client is not logged in and idle, the
    // target exists and replace is off, or the temporary file cannot be created.
    bool Retrieve(const QString& remoteName, const QString& localPath, bool replace,
                  qint64 expectedSize = -1);
    // Bytes received by the running (or last) transfer.
    qint64 BytesTransferred() const { return bytes_; }

    // Codes the client reports for failures that are not a server's reply.
    static constexpr int kConnectionFailed = 421;  // control connection could not be made
    static constexpr int kDataConnectionFailed = 425;
    static constexpr int kTransferBroken = 426;  // connection lost or size short

Q_SIGNALS:
    void Status(FtpStatus kind, const QString& text);
    void Error(int code, const QString& text);

private:
    enum class Step {
        Idle,
        Greeting,
        User,
        Pass,
        Acct,
        Ready,
        Raw,
        Type,
        Pasv,
        Port,
        Retr,
        Abor,
        Quit
    };
    struct Transfer;

    void OnControlBytes();
    void OnControlClosed();
    void OnReply(const FtpReply& reply);
    void Send(const QString& line, Step next);
    // The login's last reply: logged in, or refused with the reply's code.
    void EndLogin(bool loggedIn, int code, const QString& text);
    void OpenDataConnection();
    void OnDataConnected();
    void OnDataBytes();
    void OnDataClosed();
    void FinishIfDone();
    void FailTransfer(int code, const QString& text);
    void DropTransfer();
    // Closes the control connection at once, without QUIT and without its signals.
    void DropConnection();
    // The server said something, or is asked something: its time starts again.
    void Rewatch() { watchdog_.start(); }
    void OnSilence();

    bool passive_ = true;
    Step step_ = Step::Idle;
    bool loggedIn_ = false;
    bool rawLogin_ = false;  // the raw command waiting for its reply is USER or PASS
    QString user_;
    QString account_;
    QString password_;
    std::unique_ptr<QTcpSocket> control_;
    FtpReplyParser parser_;
    std::unique_ptr<Transfer> transfer_;
    qint64 bytes_ = 0;
    QTimer watchdog_;
};
