#pragma once

#include "transfer/ftp_client.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <memory>

class QEventLoop;

// The FTP engine of transfers through a proxy, on our FTP client. Its calls block the calling
// thread (running its events meanwhile) until the server answered, and return a negative
// number on failure, whose readable text ErrorText gives with the server's reply code in it.
// Only a download may run without blocking: GetFile starts it and Driver reports its state.
class ProxyEngine : public QObject {
    Q_OBJECT
public:
    // What Attach asks for: one channel and this value, so that a caller built for another
    // engine cannot drive this one by mistake.
    static constexpr int kAttachKey = 0x4d52;

    static constexpr int kNotAttached = -1;
    static constexpr int kBadArgument = -2;
    static constexpr int kBusy = -3;  // a connection or download is already running
    static constexpr int kNotConnected = -4;
    static constexpr int kServerRefused = -5;  // the text holds the server's reply and code
    static constexpr int kConnectFailed = -6;  // the text holds the reason
    static constexpr int kLocalFile = -7;      // the local file could not be made

    explicit ProxyEngine(QObject* parent = nullptr);
    ~ProxyEngine() override;

    int Attach(int channels, int key);
    // Appends a trace of every call to that file; empty switches the trace off.
    void SetLogFile(const QString& path);
    // Where downloads are stored, under their incoming name until the unpacking takes them.
    void SetLocalDir(const QString& dir) { localDir_ = dir; }
    void SetPort(quint16 port) { port_ = port; }
    void SetPassive(bool passive);
    // Off: GetFile returns at once and Driver tells when the download is done.
    void SetBlocking(bool blocking) { blocking_ = blocking; }
    void SetTimeout(int milliseconds);

    // Connects to host; with a user, logs in there too. Zero when done.
    int Connect(const QString& host, const QString& user, const QString& password);
    // Sends one command line; its reply code (below 400) when the server accepted it.
    int Command(const QString& line);
    // The server's current directory.
    int GetServerDir(QString& dir, int bufferSize);
    // 'B' for binary, the one mode our downloads use.
    int SetMode(char mode);
    // The server's listing of name, at most bufferSize bytes of it; its length.
    int GetList(const QString& name, QString& listing, int bufferSize);
    // The size column of the listing line of a Unix-style listing; -1 when there is none.
    static qint64 FileLength(const QString& listing);
    // Downloads name into the local directory; expectedSize (-1: unknown) is checked.
    int GetFile(const QString& name, qint64 expectedSize = -1);
    // While a download runs without blocking: positive, 0 once it is done, negative if failed.
    int Driver();
    qint64 BytesReceived() const;
    QString ErrorText(int code) const;
    int Close();
    void Release();

private:
    enum class Wait { None, Running, Done, Failed };

    void OnStatus(FtpStatus kind, const QString& text);
    void OnError(int code, const QString& text);
    // Runs events until the step under way ended; zero or the failure's number.
    int Await();
    int Fail(int code, const QString& text);
    void Log(const QString& line);

    std::unique_ptr<FtpClient> client_;
    QFile log_;
    QString localDir_;
    quint16 port_ = 21;
    bool passive_ = true;
    bool blocking_ = true;
    int timeoutMs_ = FtpClient::kDefaultTimeoutMs;
    Wait wait_ = Wait::None;
    QEventLoop* waiting_ = nullptr;  // the loop of the call blocked now, if any
    bool downloading_ = false;
    QString replyText_;  // the last positive reply of a command
    int replyCode_ = 0;
    int failure_ = 0;
    QString failureText_;
};
