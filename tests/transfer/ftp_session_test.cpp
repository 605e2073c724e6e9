/*
 * Runs whole FTP sessions in the Qt event loop against local servers and a scripted dialer, and
 * checks what the user would see and which files remain. A test fills the settings, builds a
 * SessionRun from them, calls Start and waits for Finished, whose value is 2 after a failure or a
 * cancel. SessionRun collects the session's signals, while a RecordingMessages object collects
 * warnings and questions and supplies the answers. Fetched archives are looked for under their
 * waiting names, since nothing here unpacks them.
 */
#include "transfer/ftp_session.h"

#include "settings/settings.h"
#include "support/fake_dialer.h"
#include "support/ftp_server.h"
#include "support/recording_messages.h"
#include "support/scripted_ftp_server.h"
#include "transfer/archive_files.h"
#include "transfer_test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Upper limit for a wait, not a pause: qWaitFor returns as soon as its condition holds. It also
// runs the event loop, without which no socket or timer would make progress.
constexpr int kWaitMs = 20000;

// A session with everything it tells the window recorded.
struct SessionRun {
    FtpSession session;
    QStringList status;
    QStringList operations;
    QStringList completed;  // local files in the order they were completed
    // Empty while the session still runs, which the tests use to show that it has not ended by
    // itself.
    std::optional<int> finished;

    // The signals are connected here, before the test can call Start, so texts sent during Start
    // itself are recorded too. The lambdas hold this; they are tied to the session and its client,
    // which live inside the same object.
    SessionRun(const Settings& settings, TransferRequest request, MessageSink& messages,
               Dialer* dialer = nullptr, Edition edition = Edition::MAREVA)
        : session(settings, edition, std::move(request), messages, dialer)
    {
        // Finished comes only after the close delay, so a short one keeps the tests quick.
        session.SetCloseDelay(10);
        QObject::connect(&session, &FtpSession::StatusText,
                         [this](const QString& t) { status << t; });
        QObject::connect(&session, &FtpSession::OperationText,
                         [this](const QString& t) { operations << t; });
        QObject::connect(&session, &FtpSession::Finished,
                         [this](int result) { finished = result; });
        // TransferComplete carries the path of the local file. Only its name is kept, so that
        // expected values do not depend on the temporary directory.
        QObject::connect(&session.Client(), &FtpClient::Status,
                         [this](FtpStatus kind, const QString& text) {
                             if (kind == FtpStatus::TransferComplete)
                                 completed << QFileInfo(text).fileName();
                         });
    }
    // Returns false when the time runs out. Callers must assert the result before they read
    // *finished, because reading an empty optional is undefined.
    bool WaitFinished()
    {
        return QTest::qWaitFor([this] { return finished.has_value(); }, kWaitMs);
    }
};

class FtpSessionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so settings changed in one do not reach the
    // next. Language "44" gives the English messages and "49" the German ones. The user and
    // password are those the test server accepts.
    void SetUp() override
    {
        ASSERT_TRUE(served_.isValid() && data_.isValid());
        settings_.Devicenr = 2;  // LAN: no question before the login
        settings_.Language = "44";
        settings_.FtpName = "kunde";
        settings_.FtpPw = "geheim";
    }

    // The first name also serves as the second field; value(0) gives an empty string for an empty
    // list, where indexing would fail. The directory gets a closing slash because
    // QTemporaryDir::path() has none. Part "w" appears to the user as "( West part )".
    TransferRequest Request(QStringList names, const QString& part = "w") const
    {
        return {names, names.value(0), "Vorhersagen/N", part, data_.path() + u'/'};
    }

    // The archive under its own name, in contrast to the waiting name from Arrived, such as
    // ".nvvhsnw.zip.incoming".
    QString Data(const QString& name) const { return QDir(data_.path()).filePath(name); }
    // Where a fetched archive waits until it is unpacked.
    QString Arrived(const QString& name) const { return IncomingArchivePath(data_.path(), name); }

    QTemporaryDir served_;
    QTemporaryDir data_;
    Settings settings_;
    RecordingMessages messages_;
};

// The names are requested in mixed case but served and stored in lower case, so the session has to
// convert them. Different sizes, 40000 and 25000 bytes, make a mix-up of the two files visible.
TEST_F(FtpSessionTest, FetchesEveryNameFromTheLastToTheFirstInBothModes)
{
    const QByteArray first = WriteServedFile(served_.path(), "nvvhsnw.zip", 40000);
    const QByteArray second = WriteServedFile(served_.path(), "nvmapn.zip", 25000);
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    settings_.Host = server.Host();
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // The files of the passive round are removed, or the active round could pass on them
        // without fetching anything.
        QFile::remove(Arrived("nvvhsnw.zip"));
        QFile::remove(Arrived("nvmapn.zip"));
        settings_.FtpPassiveMode = passive;
        SessionRun run(settings_, Request({"NVVhsNw.zip", "NVMapN.zip"}), messages_);
        run.session.Start();
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_EQ(*run.finished, 1);
        // The second name of the request is completed first: the list is worked off from its end.
        EXPECT_EQ(run.completed, (QStringList{".nvmapn.zip.incoming", ".nvvhsnw.zip.incoming"}));
        EXPECT_EQ(ReadWhole(Arrived("nvvhsnw.zip")), first);
        EXPECT_EQ(ReadWhole(Arrived("nvmapn.zip")), second);
        EXPECT_EQ(AllEntries(data_.path()),
                  (QStringList{".nvmapn.zip.incoming", ".nvvhsnw.zip.incoming"}));
        EXPECT_EQ(run.session.PendingCount(), 0);
        // The expected size belongs to the archive fetched last, which is the first of the list:
        // 40000, not 25000.
        EXPECT_EQ(run.session.ExpectedSize(), first.size());
        for (const char* line : {"Connect to data server", "Logged in", "transfer successful"})
            EXPECT_TRUE(run.status.contains(line)) << line;
        EXPECT_TRUE(run.operations.contains("Download of: Vorhersagen/N ( West part )"))
            << run.operations.join(u'|').toStdString();
        EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join(u'|').toStdString();
    }
}

// Two paths lead to the same complaint. A tiny archive fails the session's own size check, so its
// message names no server; a missing one is refused by the server, and its message does. The
// outcome also depends on whether a user is there to cancel.
TEST_F(FtpSessionTest, AMissingOrTinyArchiveIsReportedAsNotFound)
{
    WriteServedFile(served_.path(), "tiny.zip", 9);
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    settings_.Host = server.Host();
    const struct {
        const char* name;
        const char* language;
        const char* message;
        bool unattended;     // no user: the session ends by itself
        bool staysLoggedIn;  // the size check leaves the session open for the user to cancel
    } cases[] = {
        {"tiny.zip", "44", "Requested data not found; check choice in <select data region> ", false,
         true},
        {"tiny.zip", "44", "Requested data not found; check choice in <select data region> ", true,
         false},
        // The server's refusal names the server.
        {"missing.zip", "44",
         "Requested data not found; check choice in <select data region>  (data server %1)", false,
         false},
        {"missing.zip", "49",
         "Angeforderte Datei nicht gefunden. Prüfen Sie die Auswahl in <Wahl des "
         "Datengebietes>. Klicken Sie auf den mittleren Knopf, falls Ihre Daten nicht in "
         "West/Ost aufgeteilt sind . (Datenserver %1)",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.unattended ? "unattended" : "in a window");
        settings_.Language = c.language;
        RecordingMessages messages;
        SessionRun run(settings_, Request({c.name}), messages);
        run.session.SetUnattended(c.unattended);
        run.session.Start();
        // Waits for the warning rather than for the end, because a session in a window stays
        // logged in after the size check and would not finish until cancelled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.warnings.isEmpty(); }, kWaitMs));
        // The texts for tiny.zip hold no %1, and arg() then leaves them as they are.
        EXPECT_EQ(messages.warnings, QStringList{QString::fromUtf8(c.message).arg(server.Host())});
        if (c.staysLoggedIn) {
            EXPECT_LT(run.session.ExpectedSize(), FtpSession::kSmallestArchive);
            // The pause lets the event loop run, so a session about to end by itself would show it
            // before the checks below.
            QTest::qWait(50);
            EXPECT_FALSE(run.finished.has_value());
            EXPECT_TRUE(run.session.Client().Connected());
            run.session.Cancel();
        }
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_EQ(*run.finished, 2);
        EXPECT_TRUE(AllEntries(data_.path()).isEmpty());
    }
}

// A server that logs the customer in and serves one archive of the given bytes, its listing
// announcing their size, but answers neither the end of the transfer nor QUIT.
ScriptedFtpServer::Script ServingScript(const QByteArray& archive)
{
    // The listing gives the archive's real length, for example 5000, which is enough to pass the
    // size check and start the transfer.
    const QByteArray size = QByteArray::number(archive.size());
    // A command without an entry, such as QUIT, gets no answer. The last field is what follows the
    // data; left empty, it keeps the client waiting for the final reply.
    return {"220 ready\r\n",
            {{"USER", "331 password please\r\n"},
             {"PASS", "230 welcome\r\n"},
             {"STAT", "213-Status of nvvhsnw.zip:\r\n-rw-r--r--   1 owner group " + size +
                          " Dec 16 01:00 nvvhsnw.zip\r\n213 End of status\r\n"},
             {"TYPE", "200 binary\r\n"},
             {"RETR", "150 opening data connection\r\n"}},
            archive,
            {}};
}

// Each row stops the dialogue at a different stage: before the greeting, after the login, after
// the data, and inside an endless greeting. All must end with result 2, one message and no file.
TEST_F(FtpSessionTest, ASilentOrHostileServerEndsTheSessionWithAMessageNamingIt)
{
    const QByteArray archive = WriteServedFile(served_.path(), "nvvhsnw.zip", 5000);
    ScriptedFtpServer::Script silentAfterLogin = ServingScript(archive);
    // With this entry gone the server takes the login but stays silent when the session asks for
    // the archive's listing.
    silentAfterLogin.replies.erase("STAT");
    // The line does end, but only after a megabyte, far past what the reply parser accepts. This
    // row must therefore end by the length check and its own message, not by the timeout.
    const QByteArray endlessLine = "220 " + QByteArray(1024 * 1024, 'x') + "\r\n";
    const char* const timeOutEn = "Server %1 does not respond, transfer timeout!";
    const char* const timeOutDe = "Server %1 antwortet nicht, Zeitüberschreitung der Übertragung!";
    const struct {
        const char* what;
        ScriptedFtpServer::Script script;
        const char* language;
        const char* message;
    } cases[] = {
        {"accepts and never answers", {}, "44", timeOutEn},
        {"silent after the login", silentAfterLogin, "49", timeOutDe},
        // The transfer's final reply never comes.
        {"closes the data connection without a reply", ServingScript(archive), "44", timeOutEn},
        {"sends a reply line of a megabyte",
         {endlessLine, {}, {}, {}},
         "49",
         "Server %1 sandte eine Antwortzeile, länger als jede FTP-Antwort; die Verbindung wurde "
         "getrennt."},
    };
    // Kept short so that the silent servers are given up well within kWaitMs.
    settings_.FtpTimeout = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has its own server, so the host setting is renewed before the session is built.
        ScriptedFtpServer server(c.script);
        ASSERT_NE(server.Port(), 0);
        settings_.Host = server.Host();
        settings_.Language = c.language;
        RecordingMessages messages;
        SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages);
        run.session.Start();
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_EQ(*run.finished, 2);
        const QString message = QString::fromUtf8(c.message).arg(server.Host());
        // Comparing the whole list also proves that closing the connection afterwards raises no
        // second warning.
        EXPECT_EQ(messages.warnings, QStringList{message});
        EXPECT_TRUE(run.status.contains(message)) << run.status.join(u'|').toStdString();
        EXPECT_FALSE(run.session.Client().Connected());
        // In the third row all bytes of the archive have arrived, yet without the final reply they
        // do not count and the waiting file is removed.
        EXPECT_TRUE(AllEntries(data_.path()).isEmpty())
            << AllEntries(data_.path()).join(u'|').toStdString();
    }
}

// The server confirms the transfer but never answers QUIT. Success must depend on the stored
// archive alone.
TEST_F(FtpSessionTest, TheSessionEndsWhenTheLastArchiveIsInPlaceNotAtTheServersGoodbye)
{
    const QByteArray archive = WriteServedFile(served_.path(), "nvvhsnw.zip", 5000);
    ScriptedFtpServer::Script script = ServingScript(archive);
    script.afterData = "226 transfer complete\r\n";
    ScriptedFtpServer server(script);
    ASSERT_NE(server.Port(), 0);
    settings_.Host = server.Host();
    // The timeout is set far off so that it cannot be what ends the session.
    settings_.FtpTimeout = 3600;
    SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages_);
    run.session.Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(*run.finished, 1);
    EXPECT_EQ(ReadWhole(Arrived("nvvhsnw.zip")), archive);
    EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join(u'|').toStdString();
}

// No archive is served, as the session must stop at the login. The refusal is expected both as a
// warning and as a status line.
TEST_F(FtpSessionTest, AWrongPasswordIsALoginErrorAndFails)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    settings_.Host = server.Host();
    settings_.FtpPw = "falsch";
    settings_.Language = "49";
    SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages_);
    run.session.Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(*run.finished, 2);
    const QString refused =
        "Fehlerhafte Logindaten! Prüfen Sie Ihre Zugangsdaten. (Datenserver " + server.Host() + ")";
    EXPECT_EQ(messages_.warnings, QStringList{refused});
    EXPECT_TRUE(run.status.contains(refused));
}

TEST_F(FtpSessionTest, AServerThatClosesMidTransferLeavesTheOldArchiveAndFails)
{
    WriteServedFile(served_.path(), "nvvhsnw.zip", 60000);
    // An older archive under its own name, with a size of its own. Comparing its bytes later shows
    // whether the broken transfer touched it.
    const QByteArray previous = WriteServedFile(data_.path(), "nvvhsnw.zip", 1234);
    // The server cuts the connection after 30000 of 60000 bytes, so part of the new archive has
    // already been received when the error occurs.
    FtpServerProcess server(served_.path(), {"--cut-after", "30000"},
                            QStringLiteral(MAREVA_SOURCE_DIR "/tests/transfer/cut_ftp_server.py"));
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    settings_.Host = server.Host();
    const struct {
        const char* language;
        const char* message;
    } cases[] = {
        {"44", "Connection closed, transfer aborted (data server %1)"},
        {"49", "Verbindung getrennt, Übertragung abgebrochen (Datenserver %1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        settings_.Language = c.language;
        RecordingMessages messages;
        SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages);
        run.session.Start();
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_EQ(*run.finished, 2);
        EXPECT_EQ(messages.warnings, QStringList{QString::fromUtf8(c.message).arg(server.Host())});
        EXPECT_TRUE(run.completed.isEmpty());
        EXPECT_EQ(ReadWhole(Data("nvvhsnw.zip")), previous);
        // Only the old archive remains: the partial download under the waiting name has been
        // removed. That also leaves the directory as it was for the second language.
        EXPECT_EQ(AllEntries(data_.path()), QStringList{"nvvhsnw.zip"});
    }
}

TEST_F(FtpSessionTest, CancelDuringATransferAbortsItAndLeavesNoFile)
{
    // Four megabytes make it likely that much is still outstanding when the first progress signal
    // arrives.
    WriteServedFile(served_.path(), "nvmainn.zip", 4 * 1024 * 1024);
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    settings_.Host = server.Host();
    SessionRun run(settings_, Request({"nvmainn.zip"}), messages_);
    bool cancelled = false;
    // Cancel is called from inside the client's own signal, so session and client must bear being
    // stopped while the client's code is still running. The flag is set before the call, so a
    // further progress signal cannot cancel twice.
    QObject::connect(&run.session.Client(), &FtpClient::Status,
                     [&](FtpStatus kind, const QString&) {
                         if (kind == FtpStatus::Progress && !cancelled) {
                             cancelled = true;
                             EXPECT_TRUE(run.session.Client().Transferring());
                             run.session.Cancel();
                         }
                     });
    run.session.Start();
    ASSERT_TRUE(run.WaitFinished());
    // Proves that the cancel came during the transfer; result 2 alone could also come from a
    // failed login.
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(*run.finished, 2);
    EXPECT_TRUE(run.completed.isEmpty());
    // A cancel by the user ends with 2 like an error, but needs no message.
    EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join(u'|').toStdString();
    EXPECT_TRUE(AllEntries(data_.path()).isEmpty())
        << AllEntries(data_.path()).join(u'|').toStdString();
}

// With FtpAutomatisch off, each step waits for its own call: Connect, then Download, then
// Disconnect. The pauses in between give the session a chance to run on by itself, which it must
// not do.
TEST_F(FtpSessionTest, ManualModeWaitsForEachCommandAndTheCloseTimerEndsTheSession)
{
    const QByteArray archive = WriteServedFile(served_.path(), "nvvhsnw.zip", 20000);
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    settings_.Host = server.Host();
    settings_.FtpAutomatisch = false;
    SessionRun run(settings_, Request({"NVVhsNw.zip"}), messages_);
    run.session.Start();
    // Checked straight after Start, without a wait: the hint is the only thing Start does in this
    // mode.
    EXPECT_EQ(run.status, QStringList{"Connect manually"});

    run.session.Connect();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return run.status.contains("Ready to start download <FTP | download>"); }, kWaitMs));
    QTest::qWait(50);
    EXPECT_TRUE(run.completed.isEmpty());

    run.session.Download();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return run.status.contains("Now click <FTP | Logout>"); }, kWaitMs));
    // The archive is already complete here, before the logout, so the user's remaining step cannot
    // affect it.
    EXPECT_EQ(ReadWhole(Arrived("nvvhsnw.zip")), archive);
    QTest::qWait(50);
    EXPECT_FALSE(run.finished.has_value()) << "the close timer waits for the logout";

    run.session.Disconnect();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(*run.finished, 1);
}

// With Devicenr 0 the session first asks whether the connection to the provider is up. Answered
// with no, it closes without contacting the server, and the result is 1 although nothing was
// fetched.
TEST_F(FtpSessionTest, AProviderConnectionNotOpenClosesWithSuccessAndNoLogin)
{
    settings_.Devicenr = 0;
    settings_.Host = "127.0.0.1:1";  // never reached
    messages_.answer = false;
    SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages_);
    run.session.Start();
    // The question is asked during Start itself, so no wait is needed before this check.
    EXPECT_EQ(messages_.questions, QStringList{"Are you connected with WWW (provider/net)?"});
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(*run.finished, 1);
    EXPECT_FALSE(run.status.contains("Connect to data server"));
}

// The dialer plays its script in place of a modem, while the FTP part runs against a real server
// process. The group name and password must go to the dialer, and the customer's own login to the
// FTP server.
TEST_F(FtpSessionTest, DialUpPlaysTheLinesEventsThenFetchesAndHangsUp)
{
    const QByteArray archive = WriteServedFile(served_.path(), "nvvhsnw.zip", 20000);
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0);
    settings_.Host = server.Host();
    settings_.Devicenr = 1;
    settings_.Dfue = "0800 555";
    settings_.DfueEintrag = "Modem 2";
    settings_.GruppenName = "mareva";
    settings_.GruppenPw = "gruppe";
    ScriptedDialer dialer;
    // Two entries, with the wanted one second, so that simply taking the first would be noticed.
    dialer.entries = {"Modem 1", "Modem 2"};
    // Each event yields one status line in the same order: State 0 "Open port", State 14
    // "Authenticated". State 7 carries a text of its own, which is shown as it is, and Connected
    // gives "Access Server opened.", after which the FTP login begins.
    dialer.script = {{DialEvent::State, 0, {}},         {DialEvent::State, 1, {}},
                     {DialEvent::State, 2, {}},         {DialEvent::State, 3, {}},
                     {DialEvent::State, 5, {}},         {DialEvent::State, 14, {}},
                     {DialEvent::State, 7, "Callback"}, {DialEvent::Connected, 0, {}}};
    // The session receives a plain pointer to the dialer. The dialer is declared first, so it
    // outlives the session.
    SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages_, &dialer);
    run.session.Start();
    ASSERT_TRUE(run.WaitFinished());
    EXPECT_EQ(*run.finished, 1);
    EXPECT_EQ(dialer.chosen, "Modem 2");
    EXPECT_EQ(dialer.lastAccount.user, "mareva");
    EXPECT_EQ(dialer.lastAccount.password, "gruppe");
    EXPECT_EQ(dialer.lastAccount.phoneNumber, "0800 555");
    EXPECT_EQ(ReadWhole(Arrived("nvvhsnw.zip")), archive);
    const QStringList expectedStart{"Open port",
                                    "Port opened",
                                    "Connect Device",
                                    "All devices Connected",
                                    "Authenticate",
                                    "Authenticated",
                                    "Callback",
                                    "Access Server opened.",
                                    "Connect to data server"};
    // Only the first nine lines are compared; those of the FTP session follow.
    EXPECT_EQ(run.status.mid(0, expectedStart.size()), expectedStart);
    // "Close Connection" on, automatic mode: hung up at once and on destruction.
    EXPECT_EQ(dialer.hangUps, 1);
    EXPECT_TRUE(dialer.hangUpOnDestruction);
}

TEST_F(FtpSessionTest, DialUpErrorsAndQuestionsOfTheManualMode)
{
    settings_.Devicenr = 1;
    settings_.Host = "127.0.0.1:1";  // never reached
    {
        ScriptedDialer dialer;
        dialer.entries = {"Modem"};
        // The dialer's error text reaches the user unchanged, as information and not as a warning,
        // and the session ends with 2.
        dialer.script = {{DialEvent::State, 0, {}}, {DialEvent::Error, 0, "No dial tone"}};
        RecordingMessages messages;
        SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages, &dialer);
        run.session.Start();
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_EQ(*run.finished, 2);
        EXPECT_EQ(messages.information, QStringList{"No dial tone"});
        // This test sets no DfueEintrag, and the only entry there is gets dialled.
        EXPECT_EQ(dialer.chosen, "Modem");
    }
    {
        // A line already up: nothing starts by itself.
        ScriptedDialer dialer;
        dialer.lineUp = true;
        SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages_, &dialer);
        run.session.Start();
        QTest::qWait(50);
        EXPECT_EQ(dialer.dials, 0);
        EXPECT_FALSE(run.finished.has_value());
        run.session.Cancel();
        EXPECT_EQ(dialer.hangUps, 1) << "Cancel hangs up a dial-up line";
    }
    {
        ScriptedDialer dialer;
        dialer.entries = {"Modem"};
        // The line comes up and drops again before anyone logs in. In manual mode Connected leads
        // only to a hint to log in, so the drop meets a waiting session.
        dialer.script = {{DialEvent::Connected, 0, {}}, {DialEvent::Disconnected, 0, {}}};
        settings_.FtpAutomatisch = false;
        RecordingMessages messages;
        // Answers yes to "Close connection?", which leads to the single hang-up counted below.
        messages.answer = true;
        SessionRun run(settings_, Request({"nvvhsnw.zip"}), messages, &dialer);
        run.session.Start();
        EXPECT_EQ(run.status, QStringList{"Connect manually"});
        run.session.Dial();
        ASSERT_TRUE(run.WaitFinished());
        EXPECT_TRUE(run.status.contains("Now: click <FTP | Login>"));
        EXPECT_TRUE(run.status.contains("RAS/dial-up disconnected"));
        EXPECT_EQ(messages.questions, QStringList{"Close connection?"});
        EXPECT_EQ(dialer.hangUps, 1);
    }
}

}  // namespace

namespace {

// With the proxy on, Start hands the work over by a signal and opens no FTP connection; Cancel
// passes the end on by another. The session is built directly because SessionRun does not record
// these two signals.
TEST(FtpSessionProxyTest, WithTheProxyOnTheProxyPathTakesOverAndCancelClosesIt)
{
    Settings settings;
    settings.Devicenr = 2;
    settings.Proxy = true;
    settings.Host = "127.0.0.1:1";  // never reached
    RecordingMessages messages;
    FtpSession session(settings, Edition::MAREVA,
                       {{"nvmap.zip"}, "nvmap.zip", "Karten", "", "/tmp/"}, messages, nullptr);
    session.SetCloseDelay(10);
    int requested = 0;
    int cancelled = 0;
    std::optional<int> finished;
    // Connected before Start, since the request is sent during that call and is checked right
    // after it, without a wait.
    QObject::connect(&session, &FtpSession::ProxyRequested, [&] { ++requested; });
    QObject::connect(&session, &FtpSession::ProxyCancelled, [&] { ++cancelled; });
    QObject::connect(&session, &FtpSession::Finished, [&](int result) { finished = result; });
    session.Start();
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(session.Client().Connected());
    session.Cancel();
    EXPECT_EQ(cancelled, 1);
    // ProxyCancelled comes at once, but Finished only after the close delay, so this one needs the
    // event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.has_value(); }, kWaitMs));
    EXPECT_EQ(*finished, 2);
    EXPECT_EQ(requested, 1);
}

}  // namespace
