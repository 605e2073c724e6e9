#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

// A real FTP server on 127.0.0.1 for one test: scripts/demo-server (or another script taking
// its arguments) on a port of its own choosing, serving root read-only to the account
// "nv" + user. Stopped when the fixture goes.
class FtpServerProcess {
public:
    static QString DemoServer() { return QStringLiteral(MAREVA_SOURCE_DIR "/scripts/demo-server"); }

    explicit FtpServerProcess(const QString& root, const QStringList& extraArguments = {},
                              const QString& script = DemoServer(),
                              const QString& user = QStringLiteral("kunde"),
                              const QString& password = QStringLiteral("geheim"))
    {
        // pyftpdlib is installed for the system's Python.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(python,
                       QStringList{script, QStringLiteral("--port"), QStringLiteral("0"),
                                   QStringLiteral("--root"), root, QStringLiteral("--user"), user,
                                   QStringLiteral("--password"), password,
                                   // Tests need not wait out the pause after a
                                   // wrong password.
                                   QStringLiteral("--auth-failed-delay"), QStringLiteral("0.01")} +
                           extraArguments);
        if (!process_.waitForStarted(10000))
            return;
        while (!process_.canReadLine() && process_.state() == QProcess::Running)
            process_.waitForReadyRead(10000);
        const QUrl url(QString::fromUtf8(process_.readLine()).trimmed());
        if (url.scheme() == QStringLiteral("ftp") && url.host() == QStringLiteral("127.0.0.1") &&
            url.port() > 0)
            port_ = quint16(url.port());
    }

    ~FtpServerProcess()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    FtpServerProcess(const FtpServerProcess&) = delete;
    FtpServerProcess& operator=(const FtpServerProcess&) = delete;

    // 0 when the server did not come up.
    quint16 Port() const { return port_; }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString Errors() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    quint16 port_ = 0;
};
