// Download throughput of our FTP client against curl, both fetching the same 50 MB archive
// from the same local demo server in the same run.
#include "../tests/support/ftp_server.h"
#include "transfer/ftp_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kArchiveBytes = 50 * 1000 * 1000;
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
        FtpClient client;
        client.SetPassive(true);
        QEventLoop loop;
        bool complete = false;
        QObject::connect(&client, &FtpClient::Status, [&](FtpStatus kind, const QString&) {
            if (kind == FtpStatus::LoggedIn)
                client.Retrieve(kName, target, true, kArchiveBytes);
            else if (kind == FtpStatus::TransferComplete) {
                complete = true;
                loop.quit();
            }
        });
        QObject::connect(&client, &FtpClient::Error, &loop, &QEventLoop::quit);
        client.Login(QStringLiteral("127.0.0.1"), setup.server->Port(), QStringLiteral("nvkunde"),
                     QString(), QStringLiteral("geheim"));
        loop.exec();
        if (!complete) {
            state.SkipWithError("download failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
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
                   {QStringLiteral("-s"), QStringLiteral("-o"), target, url});
        if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
}

BENCHMARK(OurClient)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(Curl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
