#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

// Two pseudo-terminals joined by socat: what is written to the feed end comes out of the
// device end, as from a receiver on a serial line. Gone with the fixture.
class PtyPair {
public:
    static bool SocatInstalled() { return !QStandardPaths::findExecutable("socat").isEmpty(); }

    PtyPair()
    {
        process_.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + Device(),
                                                 QStringLiteral("pty,raw,echo=0,link=") + Feed()});
        if (!process_.waitForStarted(5000))
            return;
        for (int i = 0; i < 200 && !(QFile::exists(Device()) && QFile::exists(Feed())); ++i)
            QThread::msleep(10);
    }

    // Unplugged first: a writer blocked on a full terminal then fails instead of waiting.
    ~PtyPair()
    {
        Unplug();
        StopFeeding();
    }

    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ready() const { return QFile::exists(Device()) && QFile::exists(Feed()); }
    QString Device() const { return dir_.filePath(QStringLiteral("gps")); }
    QString Feed() const { return dir_.filePath(QStringLiteral("feed")); }

    // Writes bytes to the feed end from a thread of its own, since a large write blocks until
    // the reader on this thread has taken it; repeat sends them again until StopFeeding.
    void FeedInBackground(const QByteArray& bytes, bool repeat = false)
    {
        StopFeeding();
        stop_ = false;
        writer_ = std::thread([this, bytes, repeat] {
            const int fd = ::open(QFile::encodeName(Feed()).constData(), O_WRONLY | O_NOCTTY);
            if (fd < 0)
                return;
            do {
                for (qsizetype done = 0; done < bytes.size() && !stop_;) {
                    const ssize_t n =
                        ::write(fd, bytes.constData() + done,
                                size_t(std::min<qsizetype>(bytes.size() - done, 4096)));
                    if (n <= 0)
                        break;
                    done += n;
                }
                if (repeat)
                    QThread::msleep(100);
            } while (repeat && !stop_);
            ::close(fd);
        });
    }

    void StopFeeding()
    {
        stop_ = true;
        if (writer_.joinable())
            writer_.join();
    }

    // The receiver's cable pulled: socat ends and both pseudo-terminals go.
    void Unplug()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    std::thread writer_;
    std::atomic<bool> stop_ = false;
};

// A recorded receiver stream kept in tests/gps/data.
inline QByteArray NmeaRecording(const QString& name)
{
    QFile file(QStringLiteral(MAREVA_SOURCE_DIR "/tests/gps/data/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
