// Download throughput of our FTP client against curl, both fetching the same 50 MB archive
// from the same local demo server in the same run. The time is that of the transfer itself,
// from the first byte to the last one on disk; "setup_ms" is the time before, from connecting
// through the login to the first byte. Our client is timed in this process, curl by its own
// clock ("-w"), so that starting a curl process for every fetch counts against neither.
#include "../tests/support/ftp_server.h"
#include "transfer/ftp_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kArchiveBytes = 50 * 1000 * 1000;

// Records one fetch: the transfer as the iteration's time, the setup as a counter.
void Record(benchmark::State& state, double setupSeconds, double totalSeconds)
{
    state.SetIterationTime(totalSeconds - setupSeconds);
    state.counters["setup_ms"] += setupSeconds * 1000.0;
}

void Finish(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
    state.counters["setup_ms"] /= double(state.iterations());
}
const QString kName = QStringLiteral("nvmainn.zip");

struct Setup {
    QTemporaryDir served;
    QTemporaryDir local;
    std::unique_ptr<FtpServerProcess> server;

    Setup()
    {
        QFile file(served.filePath(kName));
        if (!file.open(QIODevice::WriteOnly))
            return;
        QByteArray block(1 << 20, Qt::Uninitialized);
        QRandomGenerator random(7);
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        for (qint64 left = kArchiveBytes; left > 0; left -= block.size())
            file.write(block.constData(), std::min<qint64>(left, block.size()));
        file.close();
        server = std::make_unique<FtpServerProcess>(served.path());
    }
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void OurClient(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.server || setup.server->Port() == 0) {
        state.SkipWithError("demo server did not start");
        return;
    }
    const QString target = setup.local.filePath(kName);
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 firstByteNs = -1;
        FtpClient client;
        client.SetPassive(true);
        QEventLoop loop;
        bool complete = false;
        QObject::connect(&client, &FtpClient::Status, [&](FtpStatus kind, const QString&) {
            if (kind == FtpStatus::LoggedIn)
                client.Retrieve(kName, target, true, kArchiveBytes);
            else if (kind == FtpStatus::Progress && firstByteNs < 0)
                firstByteNs = clock.nsecsElapsed();
            else if (kind == FtpStatus::TransferComplete) {
                complete = true;
                loop.quit();
            }
        });
        QObject::connect(&client, &FtpClient::Error, &loop, &QEventLoop::quit);
        clock.start();
        client.Login(QStringLiteral("127.0.0.1"), setup.server->Port(), QStringLiteral("nvkunde"),
                     QString(), QStringLiteral("geheim"));
        loop.exec();
        if (!complete) {
            state.SkipWithError("download failed");
            return;
        }
        Record(state, double(firstByteNs) / 1e9, double(clock.nsecsElapsed()) / 1e9);
    }
    Finish(state);
}

void Curl(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.server || setup.server->Port() == 0) {
        state.SkipWithError("demo server did not start");
        return;
    }
    const QString target = setup.local.filePath(QStringLiteral("curl.zip"));
    const QString url =
        QStringLiteral("ftp://nvkunde:geheim@127.0.0.1:%1/%2").arg(setup.server->Port()).arg(kName);
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {QStringLiteral("-s"), QStringLiteral("-o"), target, QStringLiteral("-w"),
                    QStringLiteral("%{time_starttransfer} %{time_total}"), url});
        const QList<QByteArray> times = curl.waitForFinished(120000)
                                            ? curl.readAllStandardOutput().split(' ')
                                            : QList<QByteArray>();
        bool started = false;
        bool ended = false;
        const double beforeFirstByte = times.value(0).toDouble(&started);
        const double total = times.value(1).toDouble(&ended);
        if (curl.exitCode() != 0 || !started || !ended) {
            state.SkipWithError("curl failed");
            return;
        }
        Record(state, beforeFirstByte, total);
    }
    Finish(state);
}

BENCHMARK(OurClient)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(Curl)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
