/*
 * Operates the data access window in its various editions, from the choice of package and region
 * through fetching and unpacking to closing. Open builds a fresh state and window in a directory
 * named after the edition, by default with a transfer that only records its request and fails.
 * Tests of the real path ask for the real transfer and run local FTP servers as separate
 * processes. Start does its work before it returns, so files, warnings and buttons are checked
 * right after it, and dialogs it will open need their answer arranged beforehand. Calling accept
 * closes the window and writes the choice to the settings file.
 */
#include "transfer/data_access_window.h"
#include "transfer/archive_files.h"

#include "data/weather_file_writer.h"
#include "settings/settings_file.h"
#include "support/ftp_server.h"
#include "support/recording_messages.h"
#include "transfer/direction_star.h"
#include "transfer/housekeeping.h"
#include "transfer/program_update.h"
#include "transfer/proxy_log.h"
#include "transfer/transfer_fixtures.h"
#include "transfer/zip_writer.h"
#include "update_signing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A missing file reads as empty, so a comparison with expected contents fails for it as well.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds the state and the window of the latest Open. The directory and the recorded messages last
// for the whole test: a second Open of the same edition finds the files of the first, and loops
// clear the messages themselves.
class DataAccessWindowTest : public ::testing::Test {
protected:
    // The window of a started program of the edition, in a directory of its own, shown.
    // Unless told otherwise the transfer only records what it was asked to fetch and fails.
    TFmailer& Open(Edition edition, const char* language = "44", bool realTransfer = false)
    {
        // VELIRA and ZONARIS keep their settings in the user's configuration directory.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
        started.reset(new StartedState);
        InitGlobalState(*started, edition, {dir.filePath(EditionName(edition)), false}, nullptr);
        Settings& s = started->settings;
        s.Language = language;
        s.GruppenName = "gruppe";
        s.GruppenPw = "gruppenpw";
        s.FtpName = "kunde";
        s.FtpPw = "geheim";
        s.Device = "LAN";
        s.Devicenr = 2;
        s.LoginName = "abc12";
        // Comes after the defaults, so a test's values win, and before the window is built from
        // them.
        if (adjustSettings)
            adjustSettings(s);
        window.reset(new TFmailer(*started, messages, nullptr, nullptr));
        if (!realTransfer)
            window->SetTransferRunner([this](const TransferRequest& request) {
                // One entry per transfer, with the names of its packages joined by commas.
                // Returning false reports a failed transfer.
                transfers << request.packageList.join(u',');
                return false;
            });
        window->show();
        return *window;
    }

    QString Data(const QString& name) const
    {
        return QDir(started->settings.DataDir).filePath(name);
    }
    QString Backup(const QString& name) const
    {
        return QDir(started->settings.BackupDir).filePath(name);
    }
    // Gives the first checked package in the order of their numbers, or null if none is checked.
    // Packages for which an edition has no button are passed over.
    QRadioButton* Checked() const
    {
        for (int tag = kTotalPackage; tag <= kUpdate; ++tag)
            if (window->PackageButton(tag) && window->PackageButton(tag)->isChecked())
                return window->PackageButton(tag);
        return nullptr;
    }

    // Has to be set before Open; later it has no effect on the window already open.
    std::function<void(Settings&)> adjustSettings;  // applied before the window opens
    QTemporaryDir dir;
    RecordingMessages messages;
    QStringList transfers;  // the lists the transfer was asked to fetch
    std::unique_ptr<StartedState> started;
    // Declared after the state and so destroyed before it, as the window works on that state.
    std::unique_ptr<TFmailer> window;
};

// Answers the modal dialog of that name once it shows.
void WhenDialogShows(const QString& name, std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // Other modal dialogs are left alone, and the timer goes on waiting.
        if (modal == nullptr || modal->objectName() != name)
            return;
        // Stops before answering, because the answer may run events itself and a further tick
        // would answer twice.
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

}  // namespace

TEST(DirectionStarTest, PointsFallOnTheArrowOfTheirQuarterOrOnTheCentre)
{
    // The centre is (50, 50). The larger distance decides the arrow: (70, 40) is 20 right and 10
    // up, so Right; (40, 25) is 10 left and 25 up, so Up. Five pixels each way, as at (55, 45),
    // still count as the centre, and the corners belong to no part.
    const QSize size(100, 100);
    const struct {
        QPoint point;
        std::optional<StarPart> part;
    } cases[] = {
        {{50, 5}, StarPart::Up},     {{50, 95}, StarPart::Down},   {{5, 50}, StarPart::Left},
        {{95, 50}, StarPart::Right}, {{50, 50}, StarPart::Centre}, {{55, 45}, StarPart::Centre},
        {{70, 40}, StarPart::Right}, {{40, 25}, StarPart::Up},     {{2, 2}, std::nullopt},
        {{99, 99}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(StarPartAt(c.point, size), c.part);
    }
}

TEST_F(DataAccessWindowTest, EveryEditionShowsItsPackagesAndItsStar)
{
    const struct {
        Edition edition;
        std::vector<int> packages;
        bool star;
        bool northSouthLabels;
        const char* fileName;  // of a first start: package number 1
    } cases[] = {
        {Edition::MAREVA, {1, 2, 3, 4, 5, 6, 7}, true, true, "NVMainN.zip"},
        {Edition::SUPPLA, {1, 2, 3, 4, 5, 6, 7}, true, true, "nvfabc12.zip"},
        {Edition::LITORA, {1, 3, 7}, false, false, "NVMainK.zip"},
        {Edition::NAVIRO, {1, 4, 5, 7}, true, true, "abc12.zip"},
        {Edition::VELIRA, {1, 5, 7}, true, true, "nvreg01.zip"},
        {Edition::ZONARIS, {1, 5, 7}, true, true, "nvreg01.zip"},
        {Edition::EXPLORA, {1, 4, 5, 7}, false, true, "abc12.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EditionName(c.edition).toStdString());
        TFmailer& w = Open(c.edition);
        std::vector<int> shown;
        for (int tag = kTotalPackage; tag <= kUpdate; ++tag)
            if (w.PackageButton(tag) != nullptr && w.PackageButton(tag)->isVisible())
                shown.push_back(tag);
        EXPECT_EQ(shown, c.packages);
        EXPECT_EQ(Checked(), w.PackageButton(kTotalPackage));
        EXPECT_EQ(w.Star()->isEnabled(), c.star);
        EXPECT_EQ(w.findChild<QLabel*>("LBNord")->isEnabled(), c.northSouthLabels);
        EXPECT_EQ(w.PackageFileName(), c.fileName);
    }
}

TEST_F(DataAccessWindowTest, MarevaWestOnTheStarChoosesTheForecastsOfThatPart)
{
    TFmailer& w = Open(Edition::MAREVA);
    // The two clicks add up: Down chooses the south and Left its western part, together "Sw" in
    // the file name. They also move the choice from the total package to the forecasts.
    w.ClickStar(StarPart::Down);
    w.ClickStar(StarPart::Left);
    EXPECT_EQ(Checked(), w.PackageButton(kForecasts));
    EXPECT_EQ(w.PackageFileName(), "NVVhsSw.zip");
    EXPECT_EQ(w.AreaPanel()->text(), "Southern Europe/West");
    EXPECT_EQ(w.windowTitle(), "KLD data access Southern Europe/West");
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
              "Forecasts: reports and points");
    // The part changed: the chart computes its area anew.
    EXPECT_EQ(started->settings.Nord, 0.0);

    // Charts have no west part in this edition.
    QTest::mouseClick(w.PackageButton(kCharts), Qt::LeftButton);
    EXPECT_EQ(w.PackageFileName(), "NVMap.zip");
    EXPECT_TRUE(w.Selection().EastWestPart.isEmpty());
    EXPECT_EQ(w.AreaPanel()->text(), "Southern Europe/East & West");
}

TEST_F(DataAccessWindowTest, NaviroAsksBeforeAPartAndCancelKeepsTheWholeArea)
{
    TFmailer& w = Open(Edition::NAVIRO, "49");
    // The question comes up inside ClickStar, so the answer has to be set before the click.
    messages.cancelWarnings = true;
    w.ClickStar(StarPart::Right);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].contains("Ostteil")) << messages.warnings[0].toStdString();
    // After Cancel the name is still that of the whole area; only the confirmed click adds the
    // "e".
    EXPECT_EQ(w.PackageFileName(), "abc12.zip");

    messages.cancelWarnings = false;
    w.ClickStar(StarPart::Right);
    EXPECT_EQ(w.PackageFileName(), "abc12e.zip");
}

TEST_F(DataAccessWindowTest, ZonarisStartsOnlyOnceARegionWasPickedOnItsMap)
{
    // Number 0 stands for no region chosen yet. Open's own defaults leave the number alone, so it
    // is set here.
    adjustSettings = [](Settings& s) { s.PackageNumber = 0; };
    TFmailer& w = Open(Edition::ZONARIS);
    QTest::qWait(0);  // the reminder to choose a region comes once the window shows
    ASSERT_EQ(messages.information.size(), 1);
    EXPECT_TRUE(messages.information[0].startsWith("Select first North- or South Europe."));
    EXPECT_EQ(w.windowTitle(), "KLD data access No region selected");

    // Start refuses before a transfer begins, and the button stays usable for a second try.
    w.Start();
    EXPECT_EQ(messages.warnings, QStringList{"No region selected"});
    EXPECT_TRUE(transfers.isEmpty());
    EXPECT_TRUE(w.StartButton()->isEnabled());

    std::vector<int> openedWith;
    // Takes the place of the map dialog and answers at once with region 33. The number it receives
    // is -1, as no region was chosen before.
    w.SetRegionPicker([&](const RegionWindow& map, int number, const QString&) {
        EXPECT_EQ(map.baseNumber, 31);  // northern Europe, west
        openedWith.push_back(number);
        return RegionWindowResult{33, QStringLiteral("Orkney/Shetland")};
    });
    // Some value other than 0, so that the reset by the new region can be seen below.
    started->settings.Nord = 60.0;
    QTest::mouseDClick(w.findChild<QLabel*>("LbWest"), Qt::LeftButton);
    EXPECT_EQ(openedWith, std::vector<int>{-1});
    EXPECT_EQ(w.PackageFileName(), "nvreg33.zip");
    EXPECT_EQ(w.windowTitle(), "KLD data access Orkney/Shetland");
    EXPECT_EQ(started->settings.Nord, 0.0);

    w.Start();
    EXPECT_EQ(transfers, QStringList{"nvreg33.zip"});

    // Closing keeps the region in the settings file.
    w.accept();
    // A fresh object, so the values compared come from the file and not from the window's memory.
    Settings read;
    ASSERT_TRUE(ReadSettings(read, started->settingsContext));
    EXPECT_EQ(read.PackageNumber, 33);
    EXPECT_EQ(read.Paketname, "Orkney/Shetland");
}

TEST_F(DataAccessWindowTest, VeliraTakesTheRegionCheckedOnTheMapOfThePartClicked)
{
    TFmailer& w = Open(Edition::VELIRA);
    // Arranged before ClickStar, which opens the map and waits in it.
    WhenDialogShows("TFveliraWest", [](QWidget* map) {
        QListWidget* regions = map->findChild<QListWidget*>("LBGebiete");
        // Rows count from 0, so this is the fifth entry; its number 25 turns up in the file name
        // below.
        regions->item(4)->setCheckState(Qt::Checked);  // IJsselmeer, region 25
        QTest::mouseClick(map->findChild<QToolButton*>("TBSchliessen"), Qt::LeftButton);
    });
    QPlainTextEdit* memo = w.findChild<QPlainTextEdit*>("Memo1");
    EXPECT_EQ(memo->toPlainText(), "Point forecasts, maps and reports");
    w.ClickStar(StarPart::Left);
    EXPECT_EQ(w.PackageFileName(), "nvreg25.zip");
    EXPECT_EQ(w.windowTitle(), "KLD data access Issle Sea");
    EXPECT_EQ(Checked(), w.PackageButton(kTotalPackage));
    // The button is checked already, but a click on it still counts as one, and the memo has its
    // text for the total package afterwards.
    w.PackageButton(kTotalPackage)->click();
    EXPECT_EQ(memo->toPlainText(), "Point forecast, 24h map and reports");
}

TEST_F(DataAccessWindowTest, WithoutLoginNothingIsFetchedAndTheLastArchiveIsKept)
{
    TFmailer& w = Open(Edition::MAREVA);
    // Cleared with the window already open: Start looks at the present settings, not at those the
    // window was built with.
    started->settings.FtpPw.clear();
    // An archive from an earlier fetch. It may be neither changed nor moved to the backup
    // directory when nothing is fetched.
    ASSERT_TRUE(WriteBytes(Data("nvmainn.zip"), "last archive"));
    const auto data = Snapshot(started->settings.DataDir);

    w.Start();
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("password and user id are required."));
    EXPECT_TRUE(transfers.isEmpty());
    EXPECT_TRUE(w.StartButton()->isEnabled());
    EXPECT_EQ(Snapshot(started->settings.DataDir), data);
    EXPECT_FALSE(QFile::exists(Backup("nvmainn.zip")));
}

// A transfer that ends well without delivering (the user answered that the line is not open,
// or logged out without downloading) leaves nothing to unpack and nothing to complain of.
TEST_F(DataAccessWindowTest, ATransferThatDeliversNothingUnpacksNothing)
{
    for (const bool previousFetch : {false, true}) {
        SCOPED_TRACE(previousFetch ? "after an earlier fetch" : "first fetch");
        messages = {};
        TFmailer& w = Open(Edition::MAREVA);
        ASSERT_TRUE(QDir().mkpath(started->settings.DataDir));
        if (previousFetch) {
            ASSERT_TRUE(WriteZip(Data("nvmainn.zip"), {File("26121400.vhn", "earlier")}));
            // Differs from the archive's "earlier". If Start unpacked the old archive again, this
            // text would be overwritten and the snapshots would differ.
            ASSERT_TRUE(WriteBytes(Data("26121400.vhn"), "changed since"));
        }
        const auto data = Snapshot(started->settings.DataDir);
        // Reports success without writing an archive. The return value alone therefore cannot tell
        // Start that there is something to unpack.
        w.SetTransferRunner([](const TransferRequest&) { return true; });
        w.Start();
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
        EXPECT_EQ(Snapshot(started->settings.DataDir), data);
        EXPECT_FALSE(QFile::exists(Backup("nvmainn.zip")));
    }
}

TEST_F(DataAccessWindowTest, RestoreBackupWithUnpackCheckedOnlyRestores)
{
    TFmailer& w = Open(Edition::MAREVA);
    Settings& s = started->settings;
    // Includes the chart pictures in the backup, without which nk00.bmp would not come back.
    s.BmpBk = true;
    ASSERT_TRUE(QDir().mkpath(s.DataDir) && QDir().mkpath(s.BackupDir));
    QFile chart(Data("nk00.bmp"));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.write("saved chart");
    chart.close();
    // The backup has to be written while the picture is still there; only then is the picture
    // removed.
    ASSERT_TRUE(BackupData(s).written);
    ASSERT_TRUE(QFile::remove(Data("nk00.bmp")));

    // With both boxes checked, restoring wins: nothing is unpacked or fetched, no missing archive
    // is complained of, and both boxes are cleared at the end.
    w.UnpackOnlyBox()->setChecked(true);
    w.RestoreBackupBox()->setChecked(true);
    w.Start();
    EXPECT_EQ(ReadFile(Data("nk00.bmp")), "saved chart");
    EXPECT_TRUE(transfers.isEmpty());
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    EXPECT_FALSE(w.UnpackOnlyBox()->isChecked());
    EXPECT_FALSE(w.RestoreBackupBox()->isChecked());
}

TEST_F(DataAccessWindowTest, StartFetchesFromTheServerUnpacksAndShowsTheOperatorsNews)
{
    QTemporaryDir served;
    ASSERT_TRUE(served.isValid());
    // The server holds the lower-case name, while the window calls the package NVVhsNw.zip; the
    // fetch has to find it all the same.
    ASSERT_TRUE(
        WriteZip(QDir(served.path()).filePath("nvvhsnw.zip"),
                 {File("vhs.txt", "Vorhersage Nord West"), File("marev.asc", "Sturm voraus")}));
    FtpServerProcess server(served.path());
    // Port 0 means that the server did not come up; its error output then says why.
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();

    TFmailer& w = Open(Edition::MAREVA, "44", true);
    // The port is known only once the server runs, so the host is set here rather than in Open's
    // defaults.
    started->settings.Host = server.Host();
    w.ClickStar(StarPart::Left);
    ASSERT_EQ(w.PackageFileName(), "NVVhsNw.zip");

    QString shownInfo;
    // The transfer window closes by itself; the operator's news wait for OK.
    WhenDialogShows("infos", [&](QWidget* infos) {
        shownInfo = infos->findChild<QPlainTextEdit*>()->toPlainText();
        static_cast<QDialog*>(infos)->accept();
    });
    w.Start();
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    EXPECT_EQ(ReadFile(Data("vhs.txt")), "Vorhersage Nord West");
    EXPECT_EQ(shownInfo, "Sturm voraus");
    EXPECT_TRUE(w.StartButton()->isEnabled());

    // Closing packs the proxy engine's log beside the program.
    const QString log = QDir(started->settings.ProgramDir).filePath(kProxyLogName);
    // This fetch goes without a proxy, so the log is written by hand to give the closing something
    // to pack.
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::WriteOnly));
    logFile.write("USER nvkunde\r\n");
    logFile.close();
    w.accept();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_TRUE(QFile::exists(QDir(started->settings.ProgramDir).filePath(kProxyLogCabinetName)));
}

TEST_F(DataAccessWindowTest, StartFetchesThroughTheProxyAndClosingPacksTheEnginesTrace)
{
    QTemporaryDir served;
    ASSERT_TRUE(served.isValid());
    ASSERT_TRUE(WriteZip(QDir(served.path()).filePath("nvvhsnw.zip"),
                         {File("vhs.txt", "Vorhersage Nord West")}));
    FtpServerProcess server(served.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    // A second process, which runs the proxy script in place of the plain server and asks for a
    // login of its own.
    FtpServerProcess proxy(served.path(),
                           {"--scheme", "4", "--proxy-user", "lotse", "--proxy-password", "hafen"},
                           QStringLiteral(MAREVA_SOURCE_DIR "/tests/transfer/login_proxy.py"));
    ASSERT_NE(proxy.Port(), 0) << proxy.Errors().toStdString();

    adjustSettings = [&](Settings& s) {
        s.Host = server.Host();
        s.Proxy = true;
        // Has to match the "--scheme 4" given to the proxy, which fixes how the two logins are
        // combined.
        s.Protocol = 4;
        s.ProxyAddress = "127.0.0.1";
        s.ProxyPort = proxy.Port();
        s.ProxyUser = "lotse";
        s.ProxyPass = "hafen";
    };
    TFmailer& w = Open(Edition::MAREVA, "44", true);
    // Turns on the trace, which is read once the fetch is done.
    started->state.ProxyLogOn = true;
    w.ClickStar(StarPart::Left);
    ASSERT_EQ(w.PackageFileName(), "NVVhsNw.zip");
    w.Start();
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    EXPECT_EQ(ReadFile(Data("vhs.txt")), "Vorhersage Nord West");

    const QDir program(started->settings.ProgramDir);
    const QByteArray trace = ReadFile(program.filePath(kProxyLogName));
    // One USER line carries the proxy user, the server user and the host, joined by "@". The
    // server user is the setting's "kunde" with "nv" in front.
    EXPECT_TRUE(trace.contains("> USER lotse@nvkunde@" + server.Host().toUtf8())) << trace.data();
    // The proxy password must not appear anywhere in the trace.
    EXPECT_FALSE(trace.contains("hafen"));
    w.accept();
    EXPECT_FALSE(QFile::exists(program.filePath(kProxyLogName)));
    EXPECT_TRUE(QFile::exists(program.filePath(kProxyLogCabinetName)));
}

// Whatever the server does wrong, the data directory keeps the archive of the last fetch and
// what it unpacked, and the backup directory its fallback.
TEST_F(DataAccessWindowTest, AFailedOrRefusedFetchLeavesDataAndBackupAsTheyWere)
{
    QTemporaryDir served;
    ASSERT_TRUE(served.isValid());
    const QString onServer = QDir(served.path()).filePath("nvvhsnw.zip");
    // One server serves the three cases; what lies in its directory is changed between them.
    FtpServerProcess server(served.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();
    const struct {
        const char* what;
        std::function<bool()> serve;
        const char* warning;  // %1: the server
    } cases[] = {
        {"missing on the server", [] { return true; },
         "Requested data not found; check choice in <select data region>  (data server %1)"},
        {"a member climbing out",
         [&] {
             // The first member is harmless and the second points outside the directory. The whole
             // archive has to be refused, so not even vhs.txt may change to "neu".
             return WriteZip(onServer, {File("vhs.txt", "neu"), File("../../evil", "x")});
         },
         "zip-archiv nvvhsnw.zip corrupt"},
        {"no archive at all", [&] { return WriteBytes(onServer, QByteArray(4096, 'x')); },
         "zip-archiv nvvhsnw.zip corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away what the case before had served; otherwise a case could pass because of the
        // wrong archive.
        QFile::remove(onServer);
        ASSERT_TRUE(c.serve());
        messages = {};
        TFmailer& w = Open(Edition::MAREVA, "44", true);
        started->settings.Host = server.Host();
        w.ClickStar(StarPart::Left);
        ASSERT_EQ(w.PackageFileName(), "NVVhsNw.zip");
        // Three different layers to lose: the last archive, the file unpacked from it, and an
        // older archive in the backup directory. The snapshots are taken once these are in place.
        ASSERT_TRUE(WriteZip(Data("nvvhsnw.zip"), {File("vhs.txt", "last fetch")}));
        ASSERT_TRUE(WriteBytes(Data("vhs.txt"), "last fetch"));
        ASSERT_TRUE(WriteZip(Backup("nvvhsnw.zip"), {File("vhs.txt", "fetch before")}));
        const auto data = Snapshot(started->settings.DataDir);
        const auto backup = Snapshot(started->settings.BackupDir);

        w.Start();
        // Exactly one warning is allowed. A text without %1 comes out of arg unchanged, so the
        // corrupt-archive cases can share the line.
        EXPECT_EQ(messages.warnings, QStringList(QString::fromUtf8(c.warning).arg(server.Host())));
        EXPECT_EQ(Snapshot(started->settings.DataDir), data);
        EXPECT_EQ(Snapshot(started->settings.BackupDir), backup);
        EXPECT_FALSE(QFile::exists(dir.filePath("evil")));
    }
}

TEST_F(DataAccessWindowTest, AnUpdateIsFetchedWithItsSignatureAndUnpackedOnlyWhenItIsGood)
{
    QTemporaryDir served;
    QTemporaryDir keys;
    ASSERT_TRUE(served.isValid() && keys.isValid());
    QString error;
    // The maker signs the archive. The stranger's key is just as valid but did not sign it, so the
    // second case fails on the signature and not on a damaged key.
    const std::optional<UpdateSigningKey> maker =
        LoadOrCreateSigningKey(keys.filePath("maker.key"), &error);
    const std::optional<UpdateSigningKey> stranger =
        LoadOrCreateSigningKey(keys.filePath("stranger.key"), &error);
    ASSERT_TRUE(maker && stranger) << error.toStdString();
    const QString archive = QDir(served.path()).filePath("nvupdat.zip");
    ASSERT_TRUE(WriteZip(archive, {File("update.txt", "version 2")}));
    // Signed after the archive is written, because the signature belongs to its finished contents.
    ASSERT_TRUE(SignUpdateArchive(archive, *maker));
    FtpServerProcess server(served.path());
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();

    const struct {
        const UpdateSigningKey& checkedWith;
        bool unpacked;
    } cases[] = {{*maker, true}, {*stranger, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unpacked ? "good signature" : "bad signature");
        messages = {};
        TFmailer& w = Open(Edition::MAREVA, "44", true);
        started->settings.Host = server.Host();
        // The window checks with the public key from the settings; the archive and its signature
        // on the server are the same in both cases.
        started->settings.UpdateKey = c.checkedWith.publicKeyBase64;
        QTest::mouseClick(w.PackageButton(kUpdate), Qt::LeftButton);
        ASSERT_EQ(w.PackageFileName(), "NVupdat.zip");
        w.Start();
        const QString unpacked = QDir(started->settings.UpdateDir).filePath("update.txt");
        EXPECT_EQ(QFile::exists(unpacked), c.unpacked);
        const QString refusal = SignatureCheckText(SignatureCheck::Invalid, "44");
        // The refusal has to appear exactly when nothing was unpacked: a good update brings none,
        // and a bad one is not dropped silently.
        EXPECT_EQ(messages.warnings.contains(refusal), !c.unpacked)
            << messages.warnings.join('|').toStdString();
        // Both cases share one directory. The file left by the good signature would otherwise look
        // as if the bad one had been unpacked.
        QFile::remove(unpacked);
        EXPECT_FALSE(w.ProgramEndRequested());
    }
}

TEST_F(DataAccessWindowTest, TheCsvExportIsNamedAfterTheRegionChosenNotTheOneStoredLastTime)
{
    // The region stored last time and an export switched on. The stored name must not find its way
    // into the new file names.
    adjustSettings = [](Settings& s) {
        s.PackageNumber = 33;
        s.Paketname = "Orkney/Shetland";
        s.DatenExport = 2;
    };
    TFmailer& w = Open(Edition::ZONARIS);
    w.SetRegionPicker([](const RegionWindow&, int, const QString&) {
        return RegionWindowResult{7, QStringLiteral("Deutsche Bucht")};
    });
    // The server's package of the region: its forecast of one point.
    w.SetTransferRunner([this](const TransferRequest& request) {
        TStation point;
        point.Id = "D1";
        point.Name = "Helgoland";
        point.Lat = 54.2;
        point.Lon = 7.9;
        // Steps count from 1, and the file is encoded with that one step.
        point.Time.Set(1, QDateTime(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC));
        point.WindSpeed.Set(1, 22);
        transfers << request.packageList.join(u',');
        // Puts the archive where the window expects an incoming one, as a real transfer would, and
        // reports success only if that worked.
        return QDir().mkpath(started->settings.DataDir) &&
               WriteZip(
                   IncomingArchivePath(started->settings.DataDir, request.packageList.value(0)),
                   {File("26121500.r07", EncodeWeatherFile({&point}, 2, 3, 1))});
    });
    w.ClickStar(StarPart::Left);
    // The region number is padded to two digits: 7 becomes 07, as in the extension of the forecast
    // file.
    ASSERT_EQ(w.PackageFileName(), "nvreg07.zip");
    w.Start();
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    // Numbers are filled to five characters, so 7.9 has a blank in front: " 7.90".
    EXPECT_TRUE(ReadFile(Data("Deutsche Bucht.csv")).startsWith("\"54.20\",\" 7.90\","));
    EXPECT_TRUE(QFile::exists(Data("Deutsche Bucht.csw")));
    // The stored name contains a slash, so the file is looked for with an underscore in its place.
    EXPECT_FALSE(QFile::exists(Data("Orkney_Shetland.csv")));
}

TEST_F(DataAccessWindowTest, ClosingWritesTheChoiceAndLeavesWhatWasEditedInTheFileMeanwhile)
{
    TFmailer& w = Open(Edition::MAREVA);
    // Puts the settings into the file first, so that there are lines to edit.
    ASSERT_TRUE(WriteSettings(started->settings, started->settingsContext));
    // Edited by hand while the window is open.
    const QString path = started->settingsContext.filePath;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The window's own settings still hold the old host. Writing all of them on closing would undo
    // this edit.
    text.replace("Host=127.0.0.1", "Host=127.0.0.1:2121");
    text.replace("FTP Timeout=60", "FTP Timeout=15");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    // The one thing changed in the window; closing has to store it and take the other values from
    // the file as it is now.
    QTest::mouseClick(w.PackageButton(kCharts), Qt::LeftButton);
    w.accept();
    Settings read;
    ASSERT_TRUE(ReadSettings(read, started->settingsContext));
    EXPECT_EQ(read.PackageNumber, kCharts);
    // The edited host and timeout are still there beside the new package number, so closing did
    // not write back the old values.
    EXPECT_EQ(read.Host, "127.0.0.1:2121");
    EXPECT_EQ(read.FtpTimeout, 15);
}
