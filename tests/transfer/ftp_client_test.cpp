/*
 * Drives the FTP client against a local server process that serves a temporary directory, and
 * judges it by return values, signals and the files left in a second directory. Login, Retrieve
 * and SendCommand only start something; the outcome arrives later as a status or error signal,
 * which Events records while QTest::qWaitFor runs the event loop. The tests therefore attach
 * Events before logging in, and log in before a download. Waits for a login or a finished download
 * also end on an error, so a failure shows at once.
 */
#include "transfer/ftp_client.h"

#include "support/ftp_server.h"
#include "transfer/ftp_reply.h"
#include "transfer_test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Upper limit for one wait; qWaitFor returns as soon as its condition holds, so a large value
// slows down only failing tests.
constexpr int kWaitMs = 20000;

// Everything the client reported, in order.
struct Events {
    std::vector<std::pair<FtpStatus, QString>> status;
    std::vector<std::pair<int, QString>> errors;

    explicit Events(FtpClient& client)
    {
        QObject::connect(&client, &FtpClient::Status, [this](FtpStatus kind, const QString& text) {
            // Progress is left out, so Has(FtpStatus::Progress) stays false; a test that needs
            // progress connects its own slot.
            if (kind != FtpStatus::Progress)
                status.emplace_back(kind, text);
        });
        QObject::connect(&client, &FtpClient::Error, [this](int code, const QString& text) {
            errors.emplace_back(code, text);
        });
    }
    bool Has(FtpStatus kind) const
    {
        for (const auto& s : status)
            if (s.first == kind)
                return true;
        return false;
    }
    // Gives the first text of that kind, or an empty string if there was none. After two replies
    // of one kind it still returns the older, so such a test needs a fresh Events.
    QString TextOf(FtpStatus kind) const
    {
        for (const auto& s : status)
            if (s.first == kind)
                return s.second;
        return {};
    }
};

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(served_.isValid() && local_.isValid());
        archive_ = WriteServedFile(served_.path(), "nvvhsn.zip", 70000);
        ASSERT_FALSE(archive_.isEmpty());
    }

    // Logs the client in to the server; false when that did not happen.
    bool LogIn(FtpClient& client, Events& events, quint16 port,
               const QString& password = QStringLiteral("geheim"))
    {
        if (!client.Login("127.0.0.1", port, "nvkunde", "", password))
            return false;
        // The wait ends on success or on any recorded error, so the second check decides which it
        // was. Errors are not cleared here: an Events that already holds one ends the wait
        // immediately.
        return QTest::qWaitFor(
                   [&] { return events.Has(FtpStatus::LoggedIn) || !events.errors.empty(); },
                   kWaitMs) &&
               events.Has(FtpStatus::LoggedIn);
    }

    QString Local(const QString& name) const { return QDir(local_.path()).filePath(name); }

    QTemporaryDir served_;
    QTemporaryDir local_;
    QByteArray archive_;
};

TEST_F(FtpClientTest, RetrievesInPassiveAndActiveModeAndReplacesTheOldFile)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // Clears the download of the passive round, so the active round cannot pass on a file it
        // did not fetch itself.
        QFile::remove(Local("nvvhsn.zip"));
        WriteServedFile(local_.path(), "nvvhsn.zip", 100);  // yesterday's archive
        FtpClient client;
        Events events(client);
        client.SetPassive(passive);
        ASSERT_TRUE(LogIn(client, events, server.Port()));
        EXPECT_TRUE(events.Has(FtpStatus::HostResolved));

        ASSERT_TRUE(client.Retrieve("nvvhsn.zip", Local("nvvhsn.zip"), true, archive_.size()));
        EXPECT_TRUE(client.Transferring());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return events.Has(FtpStatus::TransferComplete) || !events.errors.empty(); },
            kWaitMs));
        // The streamed text is evaluated only when the expectation fails, that is when errors has
        // an element, so front() is never called on an empty vector.
        EXPECT_TRUE(events.errors.empty()) << events.errors.front().second.toStdString();
        EXPECT_EQ(events.TextOf(FtpStatus::TransferComplete),
                  QFileInfo(Local("nvvhsn.zip")).absoluteFilePath());
        EXPECT_EQ(client.BytesTransferred(), archive_.size());
        EXPECT_EQ(ReadWhole(Local("nvvhsn.zip")), archive_);
        // The target must be the only entry, which also rules out a leftover partial file under
        // another name.
        EXPECT_EQ(AllEntries(local_.path()), QStringList{"nvvhsn.zip"});
        EXPECT_FALSE(client.Transferring());

        client.Logout();
        ASSERT_TRUE(QTest::qWaitFor([&] { return events.Has(FtpStatus::Closed); }, kWaitMs));
        EXPECT_TRUE(events.Has(FtpStatus::LoggedOut));
        EXPECT_FALSE(client.Connected());
    }
}

TEST_F(FtpClientTest, StatAnswersWithTheListingWhoseSizeColumnIsTheFileSize)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    FtpClient client;
    Events events(client);
    ASSERT_TRUE(LogIn(client, events, server.Port()));
    ASSERT_TRUE(client.SendCommand("STAT nvvhsn.zip"));
    // No event loop runs between the two calls, so the STAT reply has not been handled yet and the
    // second command meets a busy client.
    EXPECT_FALSE(client.SendCommand("NOOP")) << "one command at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Has(FtpStatus::Information); }, kWaitMs));
    EXPECT_EQ(StatReplySize(events.TextOf(FtpStatus::Information)), archive_.size());

    client.SendCommand("STAT missing.zip");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events.errors.empty(); }, kWaitMs));
    EXPECT_EQ(events.errors.front().first, 550);
    // The embedded CR LF would put a second command on the control connection, so the text is
    // refused as a whole.
    EXPECT_FALSE(client.SendCommand("NOOP\r\nDELE x")) << "a command is one line";
}

TEST_F(FtpClientTest, RefusesWhatCannotStart)
{
    // Before a login each call must report the refusal through its return value; no server runs
    // yet and no Events is attached.
    FtpClient client;
    EXPECT_FALSE(client.Login("", 21, "nvkunde", "", "geheim"));
    EXPECT_FALSE(client.Retrieve("a.zip", Local("a.zip"), true)) << "not logged in";
    EXPECT_FALSE(client.Abort()) << "no transfer running";
    EXPECT_FALSE(client.SendCommand("NOOP"));

    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    Events events(client);
    ASSERT_TRUE(LogIn(client, events, server.Port()));
    EXPECT_FALSE(client.Login("127.0.0.1", server.Port(), "nvkunde", "", "geheim"))
        << "already open";
    WriteServedFile(local_.path(), "nvvhsn.zip", 100);
    EXPECT_FALSE(client.Retrieve("nvvhsn.zip", Local("nvvhsn.zip"), false)) << "replace off";
    // Replacing is allowed here, so the missing local directory is what stops the download.
    EXPECT_FALSE(client.Retrieve("nvvhsn.zip", Local("no-such-dir/nvvhsn.zip"), true));
}

TEST_F(FtpClientTest, AnAbortAtAnyStepLeavesNoFileAndTheClientReadyForTheNext)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    FtpClient client;
    Events events(client);
    ASSERT_TRUE(LogIn(client, events, server.Port()));
    // Aborted before any reply to the download's commands, then after its first bytes.
    ASSERT_TRUE(client.Retrieve("nvvhsn.zip", Local("nvvhsn.zip"), true));
    // Called straight after Retrieve without running the event loop, so the abort comes before any
    // server reply is processed.
    EXPECT_TRUE(client.Abort());
    EXPECT_FALSE(client.Transferring());
    // Aborts from inside the client's own signal at the first progress report; the Transferring
    // check keeps a report outside a running transfer from calling Abort again.
    QObject::connect(&client, &FtpClient::Status, [&client](FtpStatus kind, const QString&) {
        if (kind == FtpStatus::Progress && client.Transferring())
            client.Abort();
    });
    // Retrieve itself is polled, as the client may refuse until the aborted download is settled.
    // Polling stops at the first true, so just one download starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.Retrieve("nvvhsn.zip", Local("nvvhsn.zip"), true); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.Transferring(); }, kWaitMs));
    EXPECT_TRUE(AllEntries(local_.path()).isEmpty());

    // Ready again: a command goes through and a download completes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.SendCommand("NOOP"); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Has(FtpStatus::Information); }, kWaitMs));
    // Removes every slot on Status: the aborting one, which would also kill the next download, and
    // the one of events. That is why a new Events follows.
    QObject::disconnect(&client, &FtpClient::Status, nullptr, nullptr);
    Events after(client);
    ASSERT_TRUE(client.Retrieve("nvvhsn.zip", Local("nvvhsn.zip"), true, archive_.size()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return after.Has(FtpStatus::TransferComplete) || !after.errors.empty(); }, kWaitMs));
    EXPECT_EQ(ReadWhole(Local("nvvhsn.zip")), archive_);
    // The Error connection of events was kept, so this covers the whole session: neither abort may
    // be reported as an error.
    EXPECT_TRUE(events.errors.empty()) << events.errors.front().second.toStdString();
}

TEST_F(FtpClientTest, AWrongPasswordAndAClosedPortAreErrors)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    {
        FtpClient client;
        Events events(client);
        EXPECT_FALSE(LogIn(client, events, server.Port(), "falsch"));
        ASSERT_FALSE(events.errors.empty());
        EXPECT_EQ(events.errors.front().first, 530);
    }
    // A port nobody listens on: the server just stopped.
    quint16 port = 0;
    {
        FtpServerProcess gone(served_.path());
        port = gone.Port();
    }
    FtpClient client;
    Events events(client);
    // True although nobody listens, since the refusal of the connection is only known later.
    ASSERT_TRUE(client.Login("127.0.0.1", port, "nvkunde", "", "geheim"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Has(FtpStatus::Closed); }, kWaitMs));
    // Counted after Closed has arrived, so a failed connection must give exactly one error and not
    // another for the closing.
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_EQ(events.errors.front().first, FtpClient::kConnectionFailed);
}

TEST_F(FtpClientTest, ABrokenOrShortTransferLeavesThePreviousFileAndNothingElse)
{
    const QByteArray previous = WriteServedFile(local_.path(), "nvvhsn.zip", 3000);
    const struct {
        const char* what;
        QStringList serverArguments;
        QString script;
        // The cut case passes -1, which no byte count can match, while the other announces 70001
        // for an archive of 70000 bytes, one more than the server sends.
        qint64 announced;
    } cases[] = {
        {"server closes after 20000 bytes",
         {"--cut-after", "20000"},
         QStringLiteral(MAREVA_SOURCE_DIR "/tests/transfer/cut_ftp_server.py"),
         -1},
        {"fewer bytes than announced", {}, FtpServerProcess::DemoServer(), 70001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FtpServerProcess server(served_.path(), c.serverArguments, c.script);
        ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
        FtpClient client;
        Events events(client);
        ASSERT_TRUE(LogIn(client, events, server.Port()));
        ASSERT_TRUE(client.Retrieve("nvvhsn.zip", Local("nvvhsn.zip"), true, c.announced));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !events.errors.empty(); }, kWaitMs));
        EXPECT_EQ(events.errors.front().first, FtpClient::kTransferBroken);
        EXPECT_FALSE(events.Has(FtpStatus::TransferComplete));
        EXPECT_FALSE(client.Transferring());
        // The old 3000 bytes must survive, so received data may not touch the target before the
        // transfer has proved complete.
        EXPECT_EQ(ReadWhole(Local("nvvhsn.zip")), previous);
        EXPECT_EQ(AllEntries(local_.path()), QStringList{"nvvhsn.zip"});
    }
}

}  // namespace
