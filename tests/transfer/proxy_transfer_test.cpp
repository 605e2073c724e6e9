/*
 * Tests package downloads through an FTP proxy, from the pure functions up to whole sessions. The
 * first tests check the login lines, the mapping of reply codes to messages, the reading of a
 * listing and the call order of the engine without any server. The later ones run an FtpSession
 * against a data server behind a proxy, which is a test script, the system's ftp-proxy or a
 * scripted server that plays both. A session reports by signals, so Fetch() gathers these in the
 * fixture while the event loop runs, and the tests compare them with the warnings and the file
 * that arrived.
 */
#include "transfer/ftp_session.h"
#include "transfer/proxy_engine.h"
#include "transfer/proxy_login.h"

#include "settings/settings.h"
#include "support/ftp_server.h"
#include "support/recording_messages.h"
#include "support/scripted_ftp_server.h"
#include "transfer/archive_files.h"
#include "transfer_test_support.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// An upper limit only: qWaitFor returns as soon as its condition holds, so a passing test does not
// use it up.
constexpr int kWaitMs = 20000;

TEST(ProxyLoginTest, EachSchemeCarriesTheLoginInItsOwnLines)
{
    // The five values are all different, so each expected line shows which of them went where. The
    // FTP user gains the prefix nv: "kunde" is sent as "nvkunde". In scheme 4, for instance, the
    // user line is "pxuser", "nvkunde" and the host joined by @, and the password line joins
    // "pxpass" and "geheim" in the same order, while scheme 5 turns the order of both pairs round.
    const ProxyAccount account{"kunde", "geheim", "data.example:2121", "pxuser", "pxpass"};
    const struct {
        int scheme;
        const char* user;
        const char* pass;
    } cases[] = {
        {1, "USER nvkunde@data.example:2121", "PASS geheim"},
        {2, "USER pxuser@data.example:2121", "PASS geheim"},
        {3, "USER nvkunde@data.example:2121 pxuser", "PASS geheim"},
        {4, "USER pxuser@nvkunde@data.example:2121", "PASS pxpass@geheim"},
        {5, "USER nvkunde@pxuser@data.example:2121", "PASS geheim@pxpass"},
        {6, "USER nvkunde@data.example:2121", "PASS geheim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        const std::optional<ProxyLoginLines> lines = ProxyLogin(c.scheme, account);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(lines->user, c.user);
        EXPECT_EQ(lines->pass, c.pass);
        // Scheme 2 needs the account because its user line names the proxy user. Scheme 6 needs it
        // although its two lines match those of scheme 1: there the proxy account goes into a
        // login of its own, made at the proxy itself.
        EXPECT_EQ(ProxySchemeNeedsAccount(c.scheme), c.scheme != 1);
        EXPECT_EQ(ProxySchemeLogsInToProxy(c.scheme), c.scheme == 6);
    }
    // The valid schemes run from 1 to 6; the neighbours on both sides give no lines at all.
    EXPECT_FALSE(ProxyLogin(0, account).has_value());
    EXPECT_FALSE(ProxyLogin(7, account).has_value());
}

TEST(ProxyLoginTest, TheReportNamesTheReplyCodeFoundInTheEngineText)
{
    // The code is looked up first and the message then follows from it. Codes with a meaning of
    // their own get a fixed text, and 522 a general one. Others, such as 501, have the engine's
    // text quoted behind a prefix, as does a text without a code, which counts as 0. Only an empty
    // text is an unknown error. In "after 45 tries: 450 busy" the 45 has too few digits, so the
    // code is 450.
    const struct {
        const char* engineText;
        int code;
        const char* message;
    } cases[] = {
        {"530 Proxy login incorrect", 530,
         "Error in user login. Check your PROXY login data and the used protocol."},
        {"421 Connection refused", 421, "Proxy Service not available"},
        {"425 Can't open data connection.", 425, "Proxy connection failed, check user data."},
        {"426 Connection closed by the server", 426, "Proxy Connection closed, transfer aborted"},
        {"550 No such file or directory.", 550,
         "Requested data not found; check choice in <select data region> "},
        {"522 Protocol not supported", 522, "Download failure!"},
        // Words before the code and small numbers beginning with 4 or 5 are passed over.
        {"after 45 tries: 450 busy", 450,
         "Requested data not found; check choice in <select data region> "},
        {"501 Login line not understood", 501, "Proxy FTP Problem: 501 Login line not understood"},
        {"Bad argument", 0, "Proxy FTP Problem: Bad argument"},
        {"", 0, "Unknown Proxy FTP Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engineText);
        EXPECT_EQ(ProxyReplyCode(c.engineText), c.code);
        EXPECT_EQ(ProxyErrorMessage(c.engineText, Language::English), c.message);
    }
    EXPECT_EQ(ProxyErrorMessage("530 no", Language::German),
              "Fehlerhafte Logindaten! Prüfen Sie Ihre PROXY Zugangsdaten und das gewählte "
              "Protokoll.");
}

TEST(ProxyEngineTest, FileLengthReadsTheSizeColumnOfAListingLine)
{
    // The size is the fifth column of the line that describes the file; a status line before it is
    // skipped, and a missing line end does no harm. The result is -1 when no size can be read,
    // which keeps it apart from a file of length 0.
    const struct {
        const char* listing;
        qint64 length;
    } cases[] = {
        {"Status of \"/nvmap.zip\":\n-rw-r--r--   1 ftp ftp   40000 Dec 18 09:25 nvmap.zip\n",
         40000},
        {"-rw-r--r-- 1 owner group 17 Jan 01 2026 a.zip", 17},
        // A size with a separator is no number to the engine.
        {"Status:\n-rw-r--r-- 1 owner group 1.234 Jan 01 2026 a.zip", -1},
        {"Status of \"/x.zip\": no such file", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listing);
        EXPECT_EQ(ProxyEngine::FileLength(c.listing), c.length);
    }
}

TEST(ProxyEngineTest, CallsOutsideTheirOrderFailWithATextOfTheirOwn)
{
    ProxyEngine engine;
    EXPECT_EQ(engine.Connect("127.0.0.1", "", ""), ProxyEngine::kNotAttached);
    // Both arguments are checked separately: first a wrong key with a good number, then a wrong
    // number with the good key. Neither failure may leave the engine attached, or the correct call
    // that follows would be answered with kBusy.
    EXPECT_LT(engine.Attach(1, ProxyEngine::kAttachKey + 1), 0);
    EXPECT_LT(engine.Attach(2, ProxyEngine::kAttachKey), 0);
    ASSERT_EQ(engine.Attach(1, ProxyEngine::kAttachKey), 0);
    EXPECT_EQ(engine.Attach(1, ProxyEngine::kAttachKey), ProxyEngine::kBusy);
    const int command = engine.Command("PWD");
    // The engine is attached by now but has no connection, so the same command gets another code
    // than it does after Release() below.
    EXPECT_EQ(command, ProxyEngine::kNotConnected);
    EXPECT_EQ(engine.ErrorText(command), "Not connected");
    // 'B' is the one mode accepted here; 'A' is refused with a negative code, in keeping with the
    // rule that 0 means success.
    EXPECT_EQ(engine.SetMode('B'), 0);
    EXPECT_LT(engine.SetMode('A'), 0);
    EXPECT_EQ(engine.Driver(), 0);
    engine.Release();
    EXPECT_EQ(engine.Command("PWD"), ProxyEngine::kNotAttached);
}

// ftp-proxy of the system, run in the foreground on a port of its own, taking the data server
// from the login's "user@host:port".
class SystemFtpProxy {
public:
    static constexpr const char* kProgram = "/usr/sbin/ftp-proxy";

    // Does not throw or assert when a step fails; it just returns. Port() then gives 0, either
    // because the process is not running or because port_ was never set or was reset, so a test
    // has to check Port() before using the proxy.
    SystemFtpProxy()
    {
        if (!dir_.isValid() || !QFile::exists(QString::fromLatin1(kProgram)))
            return;
        {
            // A port free a moment ago; ftp-proxy cannot be asked to choose one itself.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return;
            port_ = probe.serverPort();
        }
        QFile config(dir_.filePath("ftp-proxy.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        // The two paths are filled in by a single arg call. Chained calls would search the text
        // again after the first path had been inserted, and a percent sign with a digit in that
        // path would be taken for a placeholder.
        config.write(QStringLiteral("[-Global-]\n"
                                    "DestinationAddress 127.0.0.1\n"
                                    "Listen 127.0.0.1\n"
                                    "Port %1\n"
                                    "AllowMagicUser yes\n"
                                    "LogDestination %2\n"
                                    "PidFile %3\n")
                         .arg(port_)
                         .arg(dir_.filePath("ftp-proxy.log"), dir_.filePath("ftp-proxy.pid"))
                         .toUtf8());
        // Writes the buffered text to disk before the proxy, started next, reads its
        // configuration.
        config.close();
        // -d: standalone, -n: in the foreground, so that the test owns the process.
        process_.start(QString::fromLatin1(kProgram), {"-d", "-n", "-f", config.fileName()});
        if (!process_.waitForStarted(10000))
            return;
        // A started process need not be listening yet. The port is tried by connecting until it
        // answers, 200 ms at a time and for ten seconds at most.
        const bool listening = QTest::qWaitFor(
            [this] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port_);
                return socket.waitForConnected(200);
            },
            10000);
        if (!listening)
            port_ = 0;
    }

    ~SystemFtpProxy()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        // Asks for an orderly end first and kills only after five seconds. Both waits make sure
        // that the process is gone before its directory is deleted.
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // The state is asked anew on each call, so a proxy that has died since it was started reports
    // 0 as well.
    quint16 Port() const { return process_.state() == QProcess::Running ? port_ : 0; }
    QString Log() const { return QString::fromUtf8(ReadWhole(dir_.filePath("ftp-proxy.log"))); }

private:
    // Declared before process_, because members are destroyed in reverse order: the configuration,
    // log and pid file must outlast the process that uses them.
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

QString LoginProxy()
{
    return QStringLiteral(MAREVA_SOURCE_DIR "/tests/transfer/login_proxy.py");
}

// Holds the settings of a working proxy login and whatever a fetch reports. The lists are not
// emptied between fetches, so a test that fetches more than once has to clear those it compares.
class ProxyTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(served_.isValid() && data_.isValid() && program_.isValid());
        // The served file has a lower-case name although Fetch() asks for "NVMapN.zip": the
        // session is expected to request and store the package in lower case.
        served_bytes_ = WriteServedFile(served_.path(), "nvmapn.zip", 30000);
        settings_.Devicenr = 2;
        settings_.Language = "44";
        settings_.FtpName = "kunde";
        settings_.FtpPw = "geheim";
        settings_.FtpAutomatisch = true;
        settings_.Proxy = true;
        settings_.ProxyAddress = "127.0.0.1";
        settings_.ProxyUser = "lotse";
        settings_.ProxyPass = "hafen";
    }

    // One fetch of "NVMapN.zip" through the proxy; its result.
    std::optional<int> Fetch(const QString& logFile = QString())
    {
        // Each call builds a new session from the settings as they are now, so a test changes
        // settings_ between calls rather than a live session. The trailing slash belongs to the
        // target directory's path.
        FtpSession session(settings_, Edition::MAREVA,
                           {{"NVMapN.zip"}, "NVMapN.zip", "Karten", "", data_.path() + u'/'},
                           messages_, nullptr);
        session.SetCloseDelay(10);
        session.SetProxyLogFile(logFile);
        std::optional<int> finished;
        // The signals are connected before Start(), because the engine runs an event loop of its
        // own while connecting and signals may already be sent before Start() returns.
        QObject::connect(&session, &FtpSession::OperationText,
                         [this](const QString& t) { operations_ << t; });
        QObject::connect(&session, &FtpSession::ConnectionText,
                         [this](const QString& t) { connection_ = t; });
        QObject::connect(&session, &FtpSession::Progress, [this](int p) { progress_ << p; });
        QObject::connect(&session, &FtpSession::Finished, [&](int result) { finished = result; });
        session.Start();
        // An empty result means that the session did not finish in time. That differs from a
        // session that finished with a failure, so callers check has_value() before they look at
        // the number.
        if (!QTest::qWaitFor([&] { return finished.has_value(); }, kWaitMs))
            return std::nullopt;
        // Has to be copied here, as the engine belongs to the session and the session ends with
        // this function.
        expected_ = session.Proxy().ExpectedSize();
        return finished;
    }

    QString Arrived() const { return IncomingArchivePath(data_.path(), "nvmapn.zip"); }
    QString Warnings() const { return messages_.warnings.join(u'|'); }

    QTemporaryDir served_;
    QTemporaryDir data_;
    QTemporaryDir program_;
    QByteArray served_bytes_;
    Settings settings_;
    RecordingMessages messages_;
    QStringList operations_;
    QString connection_;
    QList<int> progress_;
    qint64 expected_ = -1;
};

TEST_F(ProxyTransferTest, EverySchemeFetchesThePackageThroughTheTestProxy)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    settings_.Host = server.Host();
    // Every pass has a new proxy that accepts just the scheme under test. Removing the package
    // first matters: a file left by the previous pass has the same bytes and would hide a fetch
    // that brought nothing.
    for (int scheme = 1; scheme <= kProxySchemeCount; ++scheme) {
        SCOPED_TRACE(scheme);
        QFile::remove(Arrived());
        messages_.warnings.clear();
        operations_.clear();
        progress_.clear();
        FtpServerProcess proxy(served_.path(),
                               {"--scheme", QString::number(scheme), "--proxy-user", "lotse",
                                "--proxy-password", "hafen", "--remote-user", "nvkunde"},
                               LoginProxy());
        ASSERT_NE(proxy.Port(), 0) << proxy.Errors().toStdString();
        settings_.ProxyPort = proxy.Port();
        settings_.Protocol = scheme;
        // Alternates the transfer mode, so both are covered without doubling the passes: schemes
        // 1, 3 and 5 run in active mode, 2, 4 and 6 in passive mode.
        settings_.FtpPassiveMode = scheme % 2 == 0;
        const std::optional<int> result = Fetch();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, 1);
        EXPECT_TRUE(messages_.warnings.isEmpty()) << Warnings().toStdString();
        EXPECT_EQ(ReadWhole(Arrived()), served_bytes_);
        EXPECT_EQ(expected_, served_bytes_.size());
        // For an empty list the index is -1 and value() returns 0, so a session without any
        // progress fails this check instead of reading out of range.
        EXPECT_EQ(progress_.value(progress_.size() - 1), 100);
        EXPECT_EQ(connection_, "Connected with: LAN/DSL via Proxy");
        // Only the last three texts are compared; what is shown while connecting is left open
        // here.
        EXPECT_EQ(operations_.mid(operations_.size() - 3),
                  (QStringList{"Downloading nvmapn.zip", "File transfer complete.",
                               "connection closed"}));
    }
}

TEST_F(ProxyTransferTest, SchemeOneFetchesThroughTheSystemFtpProxy)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    SystemFtpProxy proxy;
    ASSERT_NE(proxy.Port(), 0) << "ftp-proxy did not start: " << proxy.Log().toStdString();
    settings_.Host = server.Host();
    settings_.Protocol = 1;
    // The proxy account is not asked for by scheme 1.
    settings_.ProxyUser.clear();
    // With the account emptied, this test also shows that scheme 1 passes the check which stops
    // the other schemes for a missing user or password.
    settings_.ProxyPass.clear();
    settings_.ProxyPort = proxy.Port();
    // The mode changes while the same proxy process goes on running, so the second fetch also
    // shows that it serves more than one session.
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        QFile::remove(Arrived());
        settings_.FtpPassiveMode = passive;
        const QString log = QDir(program_.path()).filePath("ProxyFtp.log");
        const std::optional<int> result = Fetch(log);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, 1);
        EXPECT_TRUE(messages_.warnings.isEmpty()) << Warnings().toStdString();
        EXPECT_EQ(ReadWhole(Arrived()), served_bytes_);
        // The engine's trace has the login in it, but never a password.
        const QString trace = QString::fromUtf8(ReadWhole(log));
        EXPECT_TRUE(trace.contains("> USER nvkunde@" + server.Host())) << trace.toStdString();
        EXPECT_TRUE(trace.contains("> PASS ****"));
        EXPECT_FALSE(trace.contains("geheim"));
    }
    // The proxy's own log names the user, so the fetch did go through it and not straight to the
    // data server.
    EXPECT_TRUE(proxy.Log().contains("nvkunde")) << proxy.Log().toStdString();
}

TEST_F(ProxyTransferTest, AWrongLoginIsReportedAsAProxyLoginErrorAndNothingArrives)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    settings_.Host = server.Host();
    // The wrong password is placed at a different point of the login each time, yet the user must
    // be told the same. In the first three cases the proxy account is wrong; in the last it is
    // right and the FTP password is wrong.
    const struct {
        int scheme;
        const char* proxyPassword;
        const char* ftpPassword;
    } cases[] = {
        {4, "falsch", "geheim"},  // refused by the proxy after PASS
        {5, "falsch", "geheim"},
        {6, "falsch", "geheim"},  // refused at the proxy's own login
        {3, "hafen", "falsch"},   // refused by the data server behind the proxy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        messages_.warnings.clear();
        FtpServerProcess proxy(served_.path(),
                               {"--scheme", QString::number(c.scheme), "--proxy-user", "lotse",
                                "--proxy-password", "hafen"},
                               LoginProxy());
        ASSERT_NE(proxy.Port(), 0) << proxy.Errors().toStdString();
        settings_.ProxyPort = proxy.Port();
        settings_.Protocol = c.scheme;
        // Both passwords are set in every pass, as settings_ keeps its values and the wrong one of
        // an earlier case would otherwise stay in force.
        settings_.ProxyPass = c.proxyPassword;
        settings_.FtpPw = c.ftpPassword;
        const std::optional<int> result = Fetch();
        ASSERT_TRUE(result.has_value());
        // The window closes as after a transfer: unpacking falls back to the earlier archive.
        EXPECT_EQ(*result, 1);
        EXPECT_EQ(
            messages_.warnings,
            QStringList{"Error in user login. Check your PROXY login data and the used protocol."});
        // No file is removed between the passes, so this also covers all earlier cases.
        EXPECT_FALSE(QFile::exists(Arrived()));
    }
}

TEST_F(ProxyTransferTest, AMissingProxyAccountStopsBeforeTheProxyIsContacted)
{
    // Nothing listens here: a connection attempt would add a second warning.
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Closing the server at once leaves a number at
    // which a connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    settings_.ProxyPort = closed.serverPort();
    closed.close();
    settings_.Host = "127.0.0.1:1";
    // Starts at 2 because scheme 1 needs no proxy account. User and password are left out in turn,
    // so a check that looked at only one of them would fail here.
    for (int scheme = 2; scheme <= kProxySchemeCount; ++scheme) {
        for (const bool userMissing : {true, false}) {
            SCOPED_TRACE(QStringLiteral("scheme %1, %2 missing")
                             .arg(scheme)
                             .arg(userMissing ? "user" : "password")
                             .toStdString());
            messages_.warnings.clear();
            settings_.Protocol = scheme;
            settings_.ProxyUser = userMissing ? "" : "lotse";
            settings_.ProxyPass = userMissing ? "hafen" : "";
            const std::optional<int> result = Fetch();
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(*result, 1);
            // The list must hold exactly this one text. A further entry about the service would
            // mean that the session had gone on to connect.
            EXPECT_EQ(messages_.warnings, QStringList{"PROXY:  User and/or password are missing"});
        }
    }
}

TEST_F(ProxyTransferTest, FailuresOfTheConnectionAndOfTheFileAreToldByTheirCode)
{
    FtpServerProcess server(served_.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    settings_.Host = server.Host();
    FtpServerProcess proxy(served_.path(),
                           {"--scheme", "2", "--proxy-user", "lotse", "--proxy-password", "hafen",
                            "--remote-user", "nvkunde"},
                           LoginProxy());
    ASSERT_NE(proxy.Port(), 0) << proxy.Errors().toStdString();
    // Scheme 2 stays set for the first two failures, so what differs between them is the port and
    // the served file, not the login.
    settings_.Protocol = 2;

    // No proxy where the settings point.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    settings_.ProxyPort = closed.serverPort();
    closed.close();
    ASSERT_TRUE(Fetch().has_value());
    // The text that belongs to code 421: a refused connection is told in the same way as a proxy
    // that answers with that code.
    EXPECT_EQ(messages_.warnings, QStringList{"Proxy Service not available"});

    // The package is not on the server.
    messages_.warnings.clear();
    settings_.ProxyPort = proxy.Port();
    // The login still succeeds now, and the failure comes from the request for the file. The last
    // step can do without the package, because it fails before any file is asked for.
    QFile::remove(QDir(served_.path()).filePath("nvmapn.zip"));
    ASSERT_TRUE(Fetch().has_value());
    EXPECT_EQ(messages_.warnings,
              QStringList{"Requested data not found; check choice in <select data region> "});
    EXPECT_FALSE(QFile::exists(Arrived()));

    // No login scheme chosen: a failed connection.
    messages_.warnings.clear();
    // There are no login lines for scheme 0. The resulting text holds no reply code, so it is
    // quoted behind the prefix instead of being replaced by a fixed message.
    settings_.Protocol = 0;
    ASSERT_TRUE(Fetch().has_value());
    EXPECT_EQ(messages_.warnings, QStringList{"Proxy FTP Problem: Bad argument"});
}

TEST_F(ProxyTransferTest, AListingTheEngineCannotReadFallsBackToTheSizeColumnAndADirFailureGoesOn)
{
    // The length is chosen to fit the listing below: "1.234" with its dot read as 0 gives 10234. A
    // payload of 1234 bytes would not match the expected size.
    const QByteArray payload(10234, 'z');
    // One scripted server plays both the proxy and the data server. Two answers are out of the
    // ordinary: PWD is refused, and the size in the STAT reply has a separator, for which
    // ProxyEngine::FileLength gives -1.
    ScriptedFtpServer proxy({"220 proxy ready\r\n",
                             {{"USER", "331 password\r\n"},
                              {"PASS", "230 logged in\r\n"},
                              {"PWD", "502 PWD not implemented\r\n"},
                              {"STAT",
                               "213-Status of nvmapn.zip:\r\n"
                               "-rw-r--r-- 1 ftp ftp 1.234 Dec 18 09:25 nvmapn.zip\r\n"
                               "213 End of status\r\n"},
                              {"TYPE", "200 binary\r\n"},
                              {"RETR", "150 opening\r\n"},
                              {"QUIT", "221 bye\r\n"}},
                             payload,
                             "226 done\r\n"});
    ASSERT_NE(proxy.Port(), 0);
    // Names under .example are reserved and lead to no real host, so the package can only have
    // come from the scripted server.
    settings_.Host = "data.example";
    settings_.ProxyPort = proxy.Port();
    settings_.Protocol = 2;
    settings_.FtpPassiveMode = true;
    const std::optional<int> result = Fetch();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 1);
    // Each non-digit of the size column reads as 0, as on the direct path.
    EXPECT_EQ(expected_, 10234);
    EXPECT_EQ(ReadWhole(Arrived()), payload);
    // The refused PWD is reported once and does not stop the transfer, as the arrived file shows.
    // Code 502 has no fixed message, so the server's own words are quoted. The unusual size causes
    // no warning.
    EXPECT_EQ(messages_.warnings, QStringList{"Proxy FTP Problem: 502 PWD not implemented"});
}

TEST_F(ProxyTransferTest, CancelWhileTheProxyKeepsSilentEndsWithFailureAndNoMessage)
{
    // With an empty script there is no greeting: the connection is accepted, but the engine waits
    // for a first reply that does not come.
    ScriptedFtpServer silent({});
    ASSERT_NE(silent.Port(), 0);
    settings_.Host = "data.example";
    settings_.ProxyPort = silent.Port();
    settings_.Protocol = 3;
    // Built here and not by Fetch(), because the cancel has to be aimed at the session itself
    // before it starts.
    FtpSession session(settings_, Edition::MAREVA,
                       {{"NVMapN.zip"}, "NVMapN.zip", "Karten", "", data_.path() + u'/'}, messages_,
                       nullptr);
    session.SetCloseDelay(10);
    std::optional<int> finished;
    QObject::connect(&session, &FtpSession::Finished, [&](int result) { finished = result; });
    // The engine's connect blocks in its own event loop, where the user's Cancel arrives.
    QTimer::singleShot(100, &session, &FtpSession::Cancel);
    // The timer must be set before this call. Start() may not return while the engine waits for
    // the greeting, so a line placed after it would come too late to cancel anything.
    session.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.has_value(); }, kWaitMs));
    // A cancelled session finishes with 2, unlike the failed logins above, which finish with 1. No
    // warning is shown either, since the user ended it on purpose.
    EXPECT_EQ(*finished, 2);
    EXPECT_TRUE(messages_.warnings.isEmpty()) << Warnings().toStdString();
}

}  // namespace
