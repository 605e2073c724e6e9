/*
 * Runs the program's fetch command against FTP servers started by the tests and checks what
 * reaches the data directory, what is kept as backup and what the user is told. The fixture writes
 * a login into a fresh program directory, works out which archives the stored selection asks for
 * and serves them filled with demo data. The command is a separate process that learns its
 * settings from disk, so a test that changes a setting has to write the settings before it
 * fetches. Failure cases compare the directories before and after the run.
 */
#include "state/startup.h"
#include "support/ftp_server.h"
#include "support/scripted_ftp_server.h"
#include "transfer/download_plan.h"
#include "transfer/package_names.h"
#include "transfer/transfer_fixtures.h"
#include "transfer/transfer_test_support.h"
#include "transfer/zip_writer.h"
#include "update_signing.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// A program directory of MAREVA with the customer's login, and a data server offering the
// archive its stored selection asks for, made from a demo data set.
class FetchCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(root.path()));
        // The demo command makes the data set whose files are packed into the served archives
        // further down.
        ASSERT_EQ(RunCli({"demo", "--program-dir", source.path()}).status, 0);

        InitGlobalState(started, Edition::MAREVA, {program.filePath("mareva"), true}, nullptr);
        Settings& settings = started.settings;
        settings.FtpName = QStringLiteral("kunde");
        settings.FtpPw = QStringLiteral("geheim");
        settings.GruppenName = QStringLiteral("mareva");
        settings.GruppenPw = QStringLiteral("gruppe");
        // The command runs in a process of its own and sees the login only once it is on disk.
        ASSERT_TRUE(WriteSettings(settings, started.settingsContext));

        StartRequest request;
        request.connectionKind = 2;
        request.groupName = settings.GruppenName;
        request.groupPassword = settings.GruppenPw;
        request.ftpName = settings.FtpName;
        request.ftpPassword = settings.FtpPw;
        const Language language = LanguageOf(settings.Language);
        // The archive names come from the program's own planning code, so the server offers what
        // the command will ask for without the names being spelled out here.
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
        // Each planned archive gets the same members and a lower-case file name. Tests that look
        // for an archive on the server must lower its name in the same way.
        for (const QString& archive : archives)
            ASSERT_TRUE(WriteZip(root.filePath(archive.toLower()), members));
        // The names that a successful fetch must leave in the data directory.
        served = data.entryList(QDir::Files);
    }

    // A run that had to be killed also reports -1, which differs from the 0, 1 and 2 the tests
    // expect.
    struct Run {
        int status = -1;
        QString output;
    };

    // The test's event loop runs meanwhile, so that a server of the test's own can answer.
    static Run RunCli(const QStringList& args)
    {
        QProcess process;
        // Both channels are merged, so a test finds a message whichever of them it was written to.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"), args);
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120000)) {
            // Waiting after the kill lets the process end before its remaining output is read and
            // before the QProcess is destroyed.
            process.kill();
            process.waitForFinished();
            return {-1, QString::fromLocal8Bit(process.readAll())};
        }
        return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    }

    Run Fetch(const QString& server)
    {
        return RunCli({"fetch", "--program-dir", program.path(), "--server", server});
    }

    // The data directory's files and their sizes.
    std::map<QString, qint64> DataFiles()
    {
        // Hidden files are listed too, so leftovers under a dotted name show up. Comparing two of
        // these maps finds files added, removed or changed in size, but not new content of the
        // same length.
        std::map<QString, qint64> files;
        const QDir dir(started.settings.DataDir);
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden))
            files[file.fileName()] = file.size();
        return files;
    }

    // The demo data is made in source, program is the directory the command works on, and root is
    // what the server offers.
    QTemporaryDir source;
    QTemporaryDir program;
    QTemporaryDir root;
    // The test's own copy of the settings. Changing it has no effect on the command until
    // WriteSettings has run.
    StartedState started;
    QStringList archives;
    QStringList served;
};

}  // namespace

TEST_F(FetchCommand, FetchesAndUnpacksTheStoredSelection)
{
    // The login is the one SetUp stored in the settings. A port of 0 means that the server did not
    // start.
    FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    const Run run = Fetch(server.Host());
    EXPECT_EQ(run.status, 0) << run.output.toStdString();
    const std::map<QString, qint64> files = DataFiles();
    for (const QString& name : served)
        EXPECT_TRUE(files.count(name)) << name.toStdString();
    // No partly loaded file may stay behind under its temporary name.
    for (const auto& [name, size] : files)
        EXPECT_FALSE(name.endsWith(".part")) << name.toStdString();
}

TEST_F(FetchCommand, FetchesThroughTheProxyOfTheSettings)
{
    FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    FtpServerProcess proxy(root.path(),
                           {"--scheme", "5", "--proxy-user", "lotse", "--proxy-password", "hafen"},
                           QStringLiteral(MAREVA_SOURCE_DIR "/tests/transfer/login_proxy.py"));
    ASSERT_NE(proxy.Port(), 0) << proxy.Errors().toStdString();
    Settings& settings = started.settings;
    // The message looked for below is the English one, which language 44 selects.
    settings.Language = QStringLiteral("44");
    settings.Proxy = true;
    // Has to agree with the --scheme 5 the proxy was started with.
    settings.Protocol = 5;
    settings.ProxyAddress = QStringLiteral("127.0.0.1");
    settings.ProxyPort = proxy.Port();
    settings.ProxyUser = QStringLiteral("lotse");
    // The wrong password has to come first: its round expects none of the served files in the data
    // directory, and the good round fills it.
    for (const char* password : {"falsch", "hafen"}) {
        SCOPED_TRACE(password);
        settings.ProxyPass = QString::fromLatin1(password);
        ASSERT_TRUE(WriteSettings(settings, started.settingsContext));
        const bool right = settings.ProxyPass == QStringLiteral("hafen");
        const Run run = Fetch(server.Host());
        EXPECT_EQ(run.status, right ? 0 : 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("via proxy 127.0.0.1:%1").arg(proxy.Port())))
            << run.output.toStdString();
        // The hint about the login appears exactly when the password is wrong, whereas the line
        // naming the proxy must appear in both rounds.
        EXPECT_EQ(run.output.contains("Check your PROXY login data"), !right)
            << run.output.toStdString();
        const std::map<QString, qint64> files = DataFiles();
        for (const QString& name : served)
            EXPECT_EQ(files.count(name), right ? 1u : 0u) << name.toStdString();
    }
}

TEST_F(FetchCommand, AFailedFetchLeavesTheDataDirectoryAsItWas)
{
    // The archive that the cases below remove or replace; its good bytes are kept to restore it
    // between them.
    const QString archive = root.filePath(archives.last().toLower());
    const QByteArray good = ReadWhole(archive);
    {
        // Two good fetches: the first archive becomes the fallback of the second.
        FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
        ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
        for (int fetch = 0; fetch < 2; ++fetch) {
            const Run run = Fetch(server.Host());
            ASSERT_EQ(run.status, 0) << run.output.toStdString();
        }
    }
    const QString backupDir = started.settings.BackupDir;
    EXPECT_EQ(ReadWhole(QDir(backupDir).filePath(archives.last().toLower())), good);
    // Taken after the good fetches, so that the failed ones have both data and a backup they could
    // damage.
    const auto data = Snapshot(started.settings.DataDir);
    const auto backup = Snapshot(backupDir);

    ZipMember climbing;
    // Joined to the directory it is unpacked into, this name would lead to the directory above.
    climbing.name = QStringLiteral("../escaped.txt");
    climbing.bytes = "x";
    // Each serve function spoils the archive for its case. The first changes nothing on the
    // server, as there the password is the fault.
    const struct {
        const char* what;
        const char* password;  // the server's
        std::function<bool()> serve;
    } cases[] = {
        {"wrong password", "anderes", [] { return true; }},
        {"missing on the server", "geheim", [&] { return QFile::remove(archive); }},
        {"no archive at all", "geheim", [&] { return WriteBytes(archive, QByteArray(4096, 'x')); }},
        {"a member climbing out", "geheim", [&] { return WriteZip(archive, {climbing}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The good archive is put back before serve runs, so each case has one fault only. Without
        // this the archive removed by the second case would still be spoiled for any case that
        // expects it.
        ASSERT_TRUE(WriteBytes(archive, good) && c.serve());
        // Started anew for each case because the password is fixed when the server starts.
        FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde",
                                c.password);
        ASSERT_NE(server.Port(), 0);
        const Run run = Fetch(server.Host());
        EXPECT_EQ(run.status, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("the data directory is as it was"))
            << run.output.toStdString();
        EXPECT_EQ(Snapshot(started.settings.DataDir), data);
        EXPECT_EQ(Snapshot(backupDir), backup);
        EXPECT_FALSE(QFile::exists(program.filePath("escaped.txt")));
    }
}

TEST_F(FetchCommand, EndsWithAMessageNamingTheServerWhenItStaysSilent)
{
    // Keeps the wait short, so that the command gives up by itself with status 1 and is not killed
    // by RunCli, which would give -1.
    started.settings.FtpTimeout = 1;
    started.settings.Language = QStringLiteral("44");
    ASSERT_TRUE(WriteSettings(started.settings, started.settingsContext));
    const std::map<QString, qint64> before = DataFiles();
    // It answers from the test's own event loop, which RunCli keeps running while it waits.
    ScriptedFtpServer server({});  // accepts and never answers
    ASSERT_NE(server.Port(), 0);
    const Run run = Fetch(server.Host());
    EXPECT_EQ(run.status, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Server " + server.Host() + " does not respond"))
        << run.output.toStdString();
    EXPECT_EQ(DataFiles(), before);
}

TEST_F(FetchCommand, EndsWhenTheArchiveIsMissingOnTheServer)
{
    started.settings.Language = QStringLiteral("44");
    ASSERT_TRUE(WriteSettings(started.settings, started.settingsContext));
    // An empty archive: listed under 10 bytes, the size of no archive.
    QFile tiny(root.filePath(archives.last().toLower()));
    // Opening with Truncate is enough to cut the archive to 0 bytes. The file is still on the
    // server, yet the command must report it as not found.
    ASSERT_TRUE(tiny.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tiny.close();
    FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
    ASSERT_NE(server.Port(), 0);
    const Run run = Fetch(server.Host());
    EXPECT_EQ(run.status, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Requested data not found")) << run.output.toStdString();
}

TEST_F(FetchCommand, AProgramUpdateIsVerifiedButInstalledOnlyWhenAskedFor)
{
    // Refused as a wrong use of the options, with status 2 and not the 1 of a failed fetch.
    const Run refused = RunCli({"fetch", "--program-dir", program.path(), "--install-update"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.output.contains("--install-update needs --update"))
        << refused.output.toStdString();

    const UpdateSigningKey maker = NewSigningKey();
    // The command checks the signature with the public key from its settings, so this key must
    // belong to the pair that signs the archive below.
    started.settings.UpdateKey = maker.publicKeyBase64;
    started.settings.Language = QStringLiteral("44");
    ASSERT_TRUE(WriteSettings(started.settings, started.settingsContext));
    // On the server as the session asks for it, the signature beside it.
    const QString update = root.filePath(UpdateStem(Edition::MAREVA).toLower() + ".zip");
    ZipMember notes;
    notes.name = QStringLiteral("neu.txt");
    notes.bytes = "new in this version";
    ASSERT_TRUE(WriteZip(update, {notes}));
    // Signed only after the archive is complete, since a signature fits just the bytes it was made
    // for.
    ASSERT_TRUE(SignUpdateArchive(update, maker));
    FtpServerProcess server(root.path(), {}, FtpServerProcess::DemoServer(), "kunde", "geheim");
    ASSERT_NE(server.Port(), 0);
    // The round without installation comes first: finding neu.txt after it shows that the update
    // is unpacked even when nobody asked to install it.
    const struct {
        bool install;
        int status;
        const char* said;
    } cases[] = {
        {false, 0, "--install-update installs it"},
        // The update holds no program: the installation is tried and refused.
        {true, 1, "The update holds no program: mareva\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.install ? "--install-update" : "without --install-update");
        QStringList args{"fetch",    "--program-dir", program.path(),
                         "--server", server.Host(),   "--update"};
        if (c.install)
            args << "--install-update";
        const Run run = RunCli(args);
        EXPECT_EQ(run.status, c.status) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(c.said)) << run.output.toStdString();
        EXPECT_EQ(run.output.contains("To load update"), c.install) << run.output.toStdString();
        EXPECT_EQ(ReadWhole(QDir(started.settings.UpdateDir).filePath("neu.txt")), notes.bytes);
    }
}
