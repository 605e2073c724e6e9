#pragma once

#include "base/text_table.h"
#include "transfer/proxy_engine.h"

#include <QObject>
#include <QString>
#include <QTimer>

class MessageSink;
struct Settings;

// The transfer window's path through an FTP proxy: the package file is fetched with the
// proxy engine, logging in by the scheme of the "Protocol" setting. Every failure is told to
// the user with its reply code's text, and the path ends with the engine closed and released;
// Ended then asks the session for its close timer.
class ProxyTransfer : public QObject {
    Q_OBJECT
public:
    static constexpr int kDriverIntervalMs = 10;
    static constexpr int kDriverStepsPerTick = 25;
    static constexpr int kListingBytes = 25000;
    static constexpr int kServerDirBytes = 128;

    // server is the data server as the proxy is to be told it (host, or host:port).
    ProxyTransfer(const Settings& settings, const QString& server, MessageSink& messages,
                  QObject* parent = nullptr);
    ~ProxyTransfer() override;

    // The engine's trace file; empty (the default) keeps no trace.
    void SetLogFile(const QString& path) { logFile_ = path; }
    void SetTimeout(int milliseconds) { engine_.SetTimeout(milliseconds); }

    // Fetches packageFileName into dataDir; connectionLine is the window's connection line.
    void Start(const QString& packageFileName, const QString& dataDir,
               const QString& connectionLine);
    // Cancel: the engine is closed and released; nothing more is told.
    void Cancel();

    QString CurrentRemoteName() const { return currentRemoteName_; }
    qint64 ExpectedSize() const { return expectedSize_; }

Q_SIGNALS:
    void StatusText(const QString& text);
    void ConnectionText(const QString& text);
    void OperationText(const QString& text);
    void Progress(int percent);
    // The listing is under way: the window shows the busy cursor.
    void Busy(bool busy);
    void Ended();

private:
    // False when the path must end here: a failure was told, or the user cancelled.
    bool Succeeded(int result);
    void Report(int code);
    void OnDriverTick();
    void End();
    QString Text(const char* key) const;

    const Settings& settings_;
    QString server_;
    MessageSink& messages_;
    Language language_;
    ProxyEngine engine_;
    QTimer driver_;
    QString logFile_;
    QString currentRemoteName_;
    qint64 expectedSize_ = -1;
    qint64 lastBytes_ = -1;
    bool attached_ = false;
    bool cancelled_ = false;
};
