#pragma once

#include "base/dialer.h"
#include "base/edition.h"
#include "base/text_table.h"
#include "settings/server_address.h"
#include "transfer/ftp_client.h"
#include "transfer/proxy_transfer.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class MessageSink;
struct Settings;

// What one fetch is asked to do: the names chosen in the new-data window and where they go.
struct TransferRequest {
    QStringList packageList;  // fetched from the last name to the first
    QString packageFileName;  // the archive the menu command "Download" fetches
    QString paketname;        // shown in the operation line
    QString eastWestPart;     // "w", "e" or empty
    QString dataDir;          // with a trailing slash
};

// The session of the transfer window: connection, login, size check and download of every
// name, logout, close timer. Driven by the FTP client's and the dialer's events and by the
// window's menu commands; the window shows what the signals tell and closes on Finished.
// Messages go to the sink and are modal there: the session goes on after they return.
class FtpSession : public QObject, private DialListener {
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 1500;
    static constexpr qint64 kSmallestArchive = 10;

    FtpSession(const Settings& settings, Edition edition, TransferRequest request,
               MessageSink& messages, Dialer* dialer, QObject* parent = nullptr);
    ~FtpSession() override;

    // Activation: starts what the connection kind and mode start by themselves.
    void Start();

    // Menu commands.
    void Dial();        // "Wählen"
    void HangUp();      // "Auflegen"
    void Connect();     // "Verbinden": log in
    void Download();    // "Download": the lower-cased package file name
    void Disconnect();  // "Trennen": log out
    void Cancel();      // "Abbruch"

    void SetCloseDelay(int milliseconds) { closeTimer_.setInterval(milliseconds); }
    // Without a user (the command line) the session ends where a window leaves it open for the
    // user to cancel.
    void SetUnattended(bool unattended) { unattended_ = unattended; }
    // The proxy engine's trace ("ProxyFtp.log" in the program directory when the settings
    // dialog's "Logfile" box is checked); empty keeps none.
    void SetProxyLogFile(const QString& path) { proxy_.SetLogFile(path); }

    int TransferResult() const { return transferResult_; }  // 1 success, 2 failure
    int PendingCount() const { return pendingCount_; }
    qint64 ExpectedSize() const { return expectedSize_; }
    QString CurrentRemoteName() const { return currentRemoteName_; }
    bool DialConnected() const { return dialConnected_; }
    bool Closing() const { return closing_; }
    FtpClient& Client() { return client_; }
    ProxyTransfer& Proxy() { return proxy_; }

Q_SIGNALS:
    void StatusText(const QString& text);      // the status line
    void ConnectionText(const QString& text);  // the connection line
    void OperationText(const QString& text);   // the current operation
    void Progress(int percent);
    void AnimationRunning(bool running);
    // The proxy path waits for the server's listing: the busy cursor is shown.
    void Busy(bool busy);
    void CancelEnabled(bool enabled);
    // The proxy path takes over the transfer (the "Proxy" setting is on).
    void ProxyRequested();
    // Cancel with the "Proxy" setting on: the proxy path closes its engine.
    void ProxyCancelled();
    // The close timer fired: the window closes with this result.
    void Finished(int transferResult);

private:
    void NetworkStep(bool withDialling);
    void Login();
    void TakeNextName();
    void HandleSize(const QString& replyText, bool fromErrorEvent);
    void Retrieve(const QString& name);
    void OnStatus(FtpStatus kind, const QString& text);
    void OnError(int code, const QString& text);
    // A failure the user is told of: status line, result 2, warning.
    void ReportFailure(const QString& message);
    // The data server as messages name it: "host:port".
    QString ServerName() const;
    // The data server as a proxy is told it in the login: host, with ":port" unless 21.
    QString ProxiedServerName() const;
    void StartCloseTimer();
    void OnCloseTimer();
    QString Text(const char* key) const;
    bool DialUp() const;
    bool DialUpAvailable() const;
    bool Automatic() const;

    void DialState(int state, const QString& text) override;
    void DialConnected() override;
    void DialError(const QString& text) override;
    void DialDisconnected() override;

    const Settings& settings_;
    Edition edition_;
    TransferRequest request_;
    MessageSink& messages_;
    Dialer* dialer_;
    Language language_;
    ServerAddress server_;
    FtpClient client_;
    ProxyTransfer proxy_;
    QTimer closeTimer_;

    int transferResult_ = 1;
    int pendingCount_ = 0;
    QString currentRemoteName_;
    qint64 expectedSize_ = -1;
    bool dialConnected_ = false;
    bool closing_ = false;
    bool finished_ = false;
    bool unattended_ = false;
};
