#include "state/startup.h"
#include "support/ftp_server.h"
#include "transfer/download_plan.h"
#include "transfer/zip_writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A program directory of MAREVA with the customer's login, and a data server offering the
// archive its stored selection asks for, made from a demo data set.
class FetchCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(root.path()));
        ASSERT_EQ(RunCli({"demo", "--program-dir", source.path()}).status, 0);

        InitGlobalState(started, Edition::MAREVA, {program.filePath("mareva"), true}, nullptr);
        Settings& settings = started.settings;
        settings.FtpName = QStringLiteral("kunde");
        settings.FtpPw = QStringLiteral("geheim");
        settings.GruppenName = QStringLiteral("mareva");
        settings.GruppenPw = QStringLiteral("gruppe");
        ASSERT_TRUE(WriteSettings(settings, started.settingsContext));

        StartRequest request;
        request.connectionKind = 2;
        request.groupName = settings.GruppenName;
        request.groupPassword = settings.GruppenPw;
        request.ftpName = settings.FtpName;
        request.ftpPassword = settings.FtpPw;
        const Language language = LanguageOf(settings.Language);
        const DownloadPlan plan = PlanDownload(
            SelectionOnActivation(Edition::MAREVA, settings, language), request, language);
        ASSERT_FALSE(plan.PackageList.isEmpty());
        archives = plan.PackageList;
        const QDir data(source.filePath("Daten"));
        std::vector<ZipMember> members;
        for (const QString& name : data.entryList(QDir::Files)) {
            ZipMember member;
            member.name = name;
            member.sourceFile = data.filePath(name);
            members.push_back(member);
        }
        for (const QString& archive : archives)
            ASSERT_TRUE(WriteZip(root.filePath(archive.toLower()), members));
        served = data.entryList(QDir::Files);
    }

    struct Run {
        int status = -1;
        QString output;
    };

    static Run RunCli(const QStringList& args)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"), args);
        process.waitForFinished(120000);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    }

    Run Fetch(const FtpServerProcess& server)
    {
        return RunCli({"fetch", "--program-dir", program.path(), "--server", server.Host()});
    }

    // The data directory's files and their sizes.
    std::map<QString, qint64> DataFiles()
    {
        std::map<QString, qint64> files;
        const QDir dir(started.settings.DataDir);
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden))
            files[file.fileName()] = file.size();
        return files;
    }

    QTemporaryDir source;
    QTemporaryDir program;
    QTemporaryDir root;
    StartedState started;
    QStringList archives;
    QStringList served;
};

}  // namespace

TEST_F(FetchCommand, FetchesAndUnpacksTheStoredSelection)
{
    FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    const Run run = Fetch(server);
    EXPECT_EQ(run.status, 0) << run.output.toStdString();
    const std::map<QString, qint64> files = DataFiles();
    for (const QString& name : served)
        EXPECT_TRUE(files.count(name)) << name.toStdString();
    for (const auto& [name, size] : files)
        EXPECT_FALSE(name.endsWith(".part")) << name.toStdString();
}

TEST_F(FetchCommand, AFailedFetchLeavesTheDataDirectoryAsItWas)
{
    const std::map<QString, qint64> before = DataFiles();
    {
        // Wrong password: nothing fetched.
        FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde",
                                "anderes");
        ASSERT_NE(server.Port(), 0);
        const Run run = Fetch(server);
        EXPECT_EQ(run.status, 1) << run.output.toStdString();
        EXPECT_EQ(DataFiles(), before);
    }
    {
        // A damaged archive on the server: fetched, but nothing of it unpacked.
        QFile damaged(root.filePath(archives.last().toLower()));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
        damaged.close();
        FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
        ASSERT_NE(server.Port(), 0);
        const Run run = Fetch(server);
        EXPECT_EQ(run.status, 1) << run.output.toStdString();
        for (const QString& name : served)
            EXPECT_EQ(DataFiles().count(name), 0u) << name.toStdString();
    }
}
