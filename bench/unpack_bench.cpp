// Unpacking a package of about 50 MB with our safe extraction, against bsdtar (libarchive's
// own command-line tool) on the same archive in the same run, and archives of many small
// members. Each run writes into a fresh folder; the archive stays in the page cache.
#include "transfer/safe_extract.h"
#include "transfer/zip_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

ZipMember Member(const QString& name, const QByteArray& bytes)
{
    ZipMember m;
    m.name = name;
    m.bytes = bytes;
    return m;
}

// A package like the whole package of a day: satellite pictures that do not compress and
// forecast and text files that do, about 50 MB packed.
struct Package {
    QTemporaryDir dir;
    QString archive;
    qint64 unpackedBytes = 0;

    Package()
    {
        archive = dir.filePath("NVMainN.zip");
        QRandomGenerator random(20261215);
        std::vector<ZipMember> members;
        for (int i = 0; i < 8; ++i) {  // pictures: 3 MB of noise each
            QByteArray bytes(3 << 20, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            members.push_back(
                Member(QStringLiteral("261215%1.jpg").arg(i, 2, 10, QChar(u'0')), bytes));
        }
        for (int i = 0; i < 16; ++i) {  // forecasts and reports: numbers in columns
            QByteArray bytes;
            bytes.reserve(4 << 20);
            while (bytes.size() < (4 << 20))
                bytes += QByteArray::number(random.bounded(100000)) + ',' +
                         QByteArray::number(random.bounded(360)) + ",-99," +
                         QByteArray::number(random.bounded(1000) / 10.0) + "\r\n";
            members.push_back(Member(QStringLiteral("2612150%1.vh%2").arg(i % 8).arg(i), bytes));
        }
        for (const ZipMember& m : members)
            unpackedBytes += m.bytes.size();
        WriteZip(archive, members);
    }
};

Package& ThePackage()
{
    static Package package;
    return package;
}

void Report(benchmark::State& state)
{
    state.counters["archive_MB"] = QFileInfo(ThePackage().archive).size() / 1e6;
    state.SetBytesProcessed(state.iterations() * QFileInfo(ThePackage().archive).size());
}

void SafeExtract(benchmark::State& state)
{
    Package& package = ThePackage();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        state.ResumeTiming();
        const ExtractResult result = ExtractZipSafely(package.archive, target.path());
        if (!result.Ok())
            state.SkipWithError(result.detail.toStdString().c_str());
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
    Report(state);
}

void Bsdtar(benchmark::State& state)
{
    Package& package = ThePackage();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        state.ResumeTiming();
        const int code = QProcess::execute(
            QStringLiteral("bsdtar"), {QStringLiteral("-x"), QStringLiteral("-f"), package.archive,
                                       QStringLiteral("-C"), target.path()});
        if (code != 0)
            state.SkipWithError("bsdtar failed");
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
    Report(state);
}

// An archive of many small members, as many as the argument: the time per member must not
// grow with their number.
void ManyMembers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("many.zip"));
    std::vector<ZipMember> members;
    for (int i = 0; i < state.range(0); ++i)
        members.push_back(Member(QStringLiteral("dir%1/%2.txt").arg(i % 100).arg(i), "x"));
    WriteZip(archive, members, ZipCompression::Store);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        state.ResumeTiming();
        const ExtractResult result = ExtractZipSafely(archive, target.path());
        if (!result.Ok())
            state.SkipWithError(result.detail.toStdString().c_str());
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ManyMembers)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(99000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SafeExtract)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Bsdtar)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
