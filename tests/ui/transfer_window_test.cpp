/*
 * Runs the transfer window TIFtpDfue against a served folder, a FakeDialer and recorded messages.
 * Two tests run it modally: exec() blocks until done() is called, so whatever has to happen
 * meanwhile is queued with a timer beforehand. The third only shows the window and has to pump the
 * events itself. Settings are filled before the window is built from them, and the settings,
 * messages and dialer are declared before the window, so they outlive it.
 */
#include "transfer/transfer_window.h"

#include "settings/settings.h"
#include "support/fake_dialer.h"
#include "support/ftp_server.h"
#include "support/recording_messages.h"
#include "transfer/archive_files.h"
#include "widgets/window_texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(TransferWindowTest, FetchesTheListWithTheMeterFullAndClosesWithSuccess)
{
    QTemporaryDir served;
    QTemporaryDir data;
    ASSERT_TRUE(served.isValid() && data.isValid());
    QByteArray archive(30000, 'z');
    // The bytes depend on their position: index 1 gives 7, index 37 gives 259, which is cut to 3.
    // A shifted byte therefore shows in the comparison below, where a run of equal letters would
    // hide it.
    for (int i = 0; i < archive.size(); ++i)
        archive[i] = char(i * 7);
    QFile file(QDir(served.path()).filePath("nvmainn.zip"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
    // Closing writes out the buffered bytes, so the whole archive is on disk before the server
    // starts.
    file.close();
    FtpServerProcess server(served.path());
    // Without a port there is nothing to fetch from; stopping here reports the server's own output
    // instead of a failed transfer.
    ASSERT_NE(server.Port(), 0) << server.Errors().toStdString();

    Settings settings;
    settings.Devicenr = 2;
    settings.Language = "44";
    settings.FtpName = "kunde";
    settings.FtpPw = "geheim";
    settings.Host = server.Host();
    RecordingMessages messages;
    TIFtpDfue window(settings, Edition::MAREVA,
                     {{"NVMainN.zip"}, "NVMainN.zip", "Gesamtpaket/N", "", data.path()}, messages,
                     nullptr);
    // Has to be set before exec(), which does not return until the window has closed.
    window.Session().SetCloseDelay(10);
    // Guards the test against a session that never ends.
    QTimer::singleShot(20000, &window, [&window] { window.done(0); });
    // exec() returns the value given to done(). The guard above passes 0, so a hanging session
    // fails here, with the recorded warnings as explanation.
    EXPECT_EQ(window.exec(), 1) << messages.warnings.join(u'|').toStdString();
    EXPECT_TRUE(messages.warnings.isEmpty());
    // The archive is looked up in lower case, as it is served, although the window was asked for
    // "NVMainN.zip".
    QFile fetched(IncomingArchivePath(data.path(), "nvmainn.zip"));
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), archive);
    const auto meters = window.findChildren<QProgressBar*>();
    // Calling front() on an empty list is undefined, so the test has to stop here if no meter is
    // found.
    ASSERT_FALSE(meters.isEmpty());
    EXPECT_EQ(meters.front()->value(), 100);
    // The window closes once the archive is in place, with or without the server's goodbye.
    const QString status = window.findChild<QLabel*>("StatusLine")->text();
    EXPECT_TRUE(QStringList({"transfer successful", "logged out", "Port closed"}).contains(status))
        << status.toStdString();
    EXPECT_EQ(window.windowTitle(), "FTPServer KLD");
}

TEST(TransferWindowTest, PhoneBookModeListsTheEntriesAndKeepsTheChoice)
{
    Settings settings;
    settings.Devicenr = 1;
    settings.Language = "49";
    // The windows word their texts in the language selected for all of them.
    WindowTexts::SelectEverywhere(Language::German);
    settings.DfueEintrag = "Modem 2";
    FakeDialer dialer;
    dialer.entries = {"Modem 1", "Modem 2", "Handy"};
    RecordingMessages messages;
    TIFtpDfue window(settings, Edition::MAREVA, {}, messages, &dialer);
    window.SetPhoneBookMode(true);
    // Fires as soon as exec() runs its event loop. The references it captures stay valid, because
    // exec() returns to this function only after the lambda has called done().
    QTimer::singleShot(0, &window, [&] {
        // EXPECT and not ASSERT: a failed ASSERT would leave the lambda before done(1), and exec()
        // would never return.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window.findChild<QComboBox*>()->count() == 3; }, 5000));
        QComboBox* entries = window.findChild<QComboBox*>();
        EXPECT_EQ(entries->currentText(), "Modem 2");
        EXPECT_EQ(window.findChild<QLabel*>("StatusLine")->text(),
                  "Wahl/Bearbeiten des DFÜ Eintrags");
        entries->setCurrentIndex(2);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the test emits it itself.
        Q_EMIT entries->activated(2);
        window.done(1);
    });
    EXPECT_EQ(window.exec(), 1);
    EXPECT_EQ(window.ChosenEntry(), "Handy");
    EXPECT_EQ(dialer.chosen, "Handy");
    // Choosing an entry must not start a call.
    EXPECT_EQ(dialer.dials, 0);
}

// True when the label shows all of the text: every wrapped line fits into its room, and the
// label lies within the window and the window within the screen.
bool ShowsAllOf(const QLabel* label, const QString& text)
{
    const QWidget* window = label->window();
    const QRect room = label->contentsRect();
    // The height of 100000 is merely more than the text can need, so only the width makes it wrap.
    // A single word wider than the room makes the result wider than the room, which is why the
    // width is compared too.
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                           Qt::TextWordWrap, text);
    return label->text() == text && label->isVisible() && needed.width() <= room.width() &&
           needed.height() <= room.height() &&
           window->rect().contains(QRect(label->mapTo(window, QPoint(0, 0)), label->size())) &&
           window->width() <= window->screen()->availableGeometry().width();
}

TEST(TransferWindowTest, LongLinesWrapAndLoseNothing)
{
    Settings settings;
    settings.Devicenr = 2;
    settings.FtpAutomatisch = false;  // waits for the user: nothing changes the lines meanwhile
    RecordingMessages messages;
    TIFtpDfue window(settings, Edition::MAREVA,
                     {{"nvreg07.zip"}, "nvreg07.zip", "Deutsche Bucht", "", "/tmp/"}, messages,
                     nullptr);
    window.show();
    auto* connection = window.findChild<QLabel*>("Label1");
    auto* operation = window.findChild<QLabel*>("Label2");
    auto* status = window.findChild<QLabel*>("StatusLine");
    // The labels are found by object name; renaming one in the window gives a null pointer, caught
    // here before it is used.
    ASSERT_TRUE(connection && operation && status);
    // Waits for the window's first status line, which could otherwise arrive later and replace the
    // text under test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status->text().isEmpty(); }, 5000));

    const QString notFound = QStringLiteral(
        "Angeforderte Datei nicht gefunden. Prüfen Sie die Auswahl in <Wahl des Datengebietes>. "
        "Klicken Sie auf den mittleren Knopf, falls Ihre Daten nicht in West/Ost aufgeteilt "
        "sind . (Datenserver daten.wetterdienst.example.org:2121)");
    const QString downloading = QStringLiteral(
        "Herunterladen von: Deutsche Bucht, Elbmündung und westliche Ostsee bis "
        "Fehmarn ( Ost-  Westteil )");
    const QString connectedVia =
        QStringLiteral("Verbunden mit: Mobilfunk über das Bordnetz der Fähre, Kabine 4");
    // The texts are sent through the session's signals, so the connections to the labels are
    // tested along with the wrapping.
    Q_EMIT window.Session().StatusText(notFound);
    Q_EMIT window.Session().OperationText(downloading);
    Q_EMIT window.Session().ConnectionText(connectedVia);
    // The layout follows the new texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Handles what the new layout has queued in turn, so the sizes measured below are settled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsAllOf(status, notFound));
    EXPECT_TRUE(ShowsAllOf(operation, downloading));
    EXPECT_TRUE(ShowsAllOf(connection, connectedVia));
}

}  // namespace
