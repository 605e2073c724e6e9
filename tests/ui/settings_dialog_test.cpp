/*
 * Operates the settings dialog through its widgets, as a user would, and compares the controls,
 * the settings in memory, the settings file and the recorded messages. The fixture keeps its paths
 * inside a temporary directory; a test changes started_.settings first and then calls Open, which
 * builds a dialog showing them. Values come back through TakeSettingsFromDialog, OK or a page
 * change, while a few controls write to memory at once. Choosers opened by a click are modal, so
 * their answer must be armed before that click.
 */
#include "settings_dialog/settings_dialog.h"
#include "support/fake_dialer.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const TextTable& Keyed()
{
    return SettingsDialogTexts();
}

QString German(const char* key)
{
    // Expected messages are looked up in the dialog's own text table, so rewording a text does not
    // break the tests that wait for it.
    return Keyed().Text(QString::fromLatin1(key), Language::German);
}

// Fails and closes any dialog that opens when none should.
void FailOnAnyDialog()
{
    // Call this before the click under test. The timer fires in the event loop of a modal dialog,
    // whose closing lets the click return, so the test fails instead of hanging. If no dialog
    // opens, the timer finds none the next time events are processed.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected dialog " << dialog->metaObject()->className();
            dialog->close();
        }
    });
}

// Answers the next modal dialog (a chooser the settings dialog opens) once it is shown.
template <class Dialog>
void AnswerNextDialog(std::function<void(Dialog*)> answer)
{
    // The answer is captured by value because this function returns before the timer fires. The
    // answer has to close the dialog, for the click that opened it does not return earlier. If no
    // dialog has opened by the time the timer runs, the null check reports it.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Chosen before a dialog is built, since many tests compare German captions.
        WindowTexts::SelectEverywhere(Language::German);
        ASSERT_TRUE(dir_.isValid());
        started_.state.edition = Edition::MAREVA;
        // With this flag set, MAREVA shows its sequence page, which several tests turn to;
        // EditionsShowTheirOwnPagesAndControls checks it both ways.
        started_.state.StartedWithArgument = true;
        started_.settingsContext.filePath = dir_.filePath("mareva.ini");
        started_.settingsContext.programFileDir = dir_.path() + "/";
        started_.settingsContext.createDirectories = false;
        Settings& s = started_.settings;
        // The folders below are formed by appending to this path, so it must end in a slash. They
        // are just names here; the fixture does not create them.
        s.ProgramDir = dir_.path() + "/";
        s.DataDir = s.ProgramDir + "Daten/";
        s.BackupDir = s.ProgramDir + "bak/";
        s.UpdateDir = s.ProgramDir + "update/";
    }

    void TearDown() override
    {
        // Dialogs expected but not opened report here, within their own test.
        QCoreApplication::processEvents();
        // The language is chosen for the whole process, so a test that switched to English would
        // otherwise pass it on to the next one.
        WindowTexts::SelectEverywhere(Language::German);
    }

    // The dialog of the edition, shown as the data-access window would show it.
    TFEinstel& Open(Edition edition = Edition::MAREVA, Dialer* dialer = nullptr)
    {
        // The edition is kept in two places, the program state and the settings context, and both
        // must agree before the dialog is built.
        started_.state.edition = edition;
        started_.settingsContext.edition = edition;
        // Replaces the dialog of an earlier call, so a reference returned by that call is no
        // longer valid. The new dialog is built before the old one is destroyed.
        dialog_ = std::make_unique<TFEinstel>(started_, messages_, dialer);
        dialog_->show();
        return *dialog_;
    }

    template <class W>
    W* Find(const char* name)
    {
        // findChild searches the whole widget tree, so controls on pages that are not current are
        // found too.
        W* widget = dialog_->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTabWidget* Pages() { return dialog_->findChild<QTabWidget*>(); }

    // Whether the control shows while its page is the current one.
    static bool ShownOnItsPage(QWidget* widget)
    {
        // A tab widget keeps its pages in a QStackedWidget, so the climb stops at the page that
        // holds the control. Asking for visibility relative to that page leaves out whether the
        // page is current; isVisible() would be false for controls on the other pages.
        QWidget* page = widget;
        while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget()))
            page = page->parentWidget();
        return page == widget ? !widget->isHidden() : widget->isVisibleTo(page);
    }

    // A click on the box or button itself, not on empty space beside its caption.
    static void Click(QAbstractButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // Types into a field and leaves it, as the user does with the mouse elsewhere.
    void TypeAndLeave(QWidget* field, const QString& text)
    {
        // Keyboard focus takes effect only in an active window, and it is the loss of focus that
        // makes a field check its text.
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        field->setFocus();
        // Selects the old text, so that the typed text replaces it instead of being added to it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        // Moving the focus to a button takes it from the field, which ends the editing.
        Find<QPushButton>("HelpBtn")->setFocus();
    }

    Settings SettingsInFile()
    {
        // Reads into a fresh object, so a test can tell what was saved from what has merely
        // changed in memory.
        Settings read;
        EXPECT_TRUE(ReadSettings(read, started_.settingsContext));
        return read;
    }

    QTemporaryDir dir_;
    StartedState started_;
    RecordingMessages messages_;
    // Declared last and so destroyed first, while the settings and messages it refers to still
    // exist.
    std::unique_ptr<TFEinstel> dialog_;
};

TEST_F(SettingsDialogTest, TickingAFifthPlotIsRefused)
{
    Settings& s = started_.settings;
    // Separate wind pictures count as two plots, speed and direction. Temperature and pressure
    // bring the count to 2 + 1 + 1 = 4, the most allowed, so rain as a fifth is refused and its
    // box is unticked again.
    s.Wind = true;
    s.Temperatur = s.Druck = s.Rain = false;
    SetWindDisplay(s, WindDisplay::LinesSeparate);
    TFEinstel& dialog = Open();
    Pages()->setCurrentIndex(TFEinstel::PlotPage);

    Click(Find<QCheckBox>("CBTemperatur"));
    Click(Find<QCheckBox>("CBLuftdruck"));
    EXPECT_TRUE(messages_.warnings.isEmpty());
    EXPECT_EQ(dialog.ChosenPlotCount(), 4);

    Click(Find<QCheckBox>("CBRain"));
    EXPECT_FALSE(Find<QCheckBox>("CBRain")->isChecked());
    EXPECT_EQ(messages_.warnings, QStringList{German("STR5")});
    EXPECT_EQ(dialog.ChosenPlotCount(), 4);

    // One picture frees a place; then four boxes leave none for speed and direction apart.
    Click(Find<QRadioButton>("RBEinBild"));
    // With the wind in one picture the count is 1 + 1 + 1 = 3, so rain now fits as the fourth.
    // Going back to separate pictures would make five; it is refused, and the former choice stays.
    Click(Find<QCheckBox>("CBRain"));
    EXPECT_TRUE(Find<QCheckBox>("CBRain")->isChecked());
    Click(Find<QRadioButton>("RBGetrennt"));
    EXPECT_EQ(messages_.warnings.size(), 2);
    EXPECT_TRUE(Find<QRadioButton>("RBEinBild")->isChecked());
    // The colours must follow the choice that stands, not the refused click: white for the chosen
    // button, grey for the other.
    EXPECT_TRUE(Find<QRadioButton>("RBEinBild")->styleSheet().contains("#FFFFFF"));
    EXPECT_TRUE(Find<QRadioButton>("RBGetrennt")->styleSheet().contains("#C0C0C0"));

    ASSERT_TRUE(dialog.TakeSettingsFromDialog());
    EXPECT_TRUE(s.Rain);
    EXPECT_TRUE(s.Plot1);
    EXPECT_FALSE(s.Plot2);

    // The wind display is offered only while the wind is plotted.
    EXPECT_TRUE(ShownOnItsPage(Find<QRadioButton>("RBEinBild")));
    Click(Find<QCheckBox>("CBWind"));
    EXPECT_FALSE(ShownOnItsPage(Find<QRadioButton>("RBEinBild")));
}

TEST_F(SettingsDialogTest, SequenceIntervalsWrapAroundWhenSteppedOrTyped)
{
    Settings& s = started_.settings;
    // Both values start at the top of their ranges, 2 to 180 and 1 to 1200 seconds, so one step up
    // wraps to the bottom and one step down comes back.
    s.KartenIntervall = 180;
    s.BildIntervall = 1200;
    Open();
    Pages()->setCurrentIndex(TFEinstel::SequencePage);
    auto* charts = Find<QSpinBox>("SEKarten");
    auto* pictures = Find<QSpinBox>("SEBilder");
    EXPECT_EQ(charts->text(), "3:00");

    QTest::keyClick(charts, Qt::Key_Up);
    EXPECT_EQ(charts->value(), 2);
    EXPECT_EQ(charts->text(), "0:02");
    QTest::keyClick(charts, Qt::Key_Down);
    EXPECT_EQ(charts->value(), 180);
    QTest::keyClick(pictures, Qt::Key_Up);
    EXPECT_EQ(pictures->value(), 1);
    QTest::keyClick(pictures, Qt::Key_Down);
    EXPECT_EQ(pictures->value(), 1200);

    // Typed values wrap as well: 0 lies below the range and becomes the top, 180, while 1300 lies
    // above the other range and becomes its bottom, 1.
    TypeAndLeave(charts, "0");
    EXPECT_EQ(charts->value(), 180);
    EXPECT_EQ(charts->text(), "3:00");
    // The charts' field reads minutes and seconds: 1:30 is 60 + 30 = 90.
    TypeAndLeave(charts, "1:30");
    EXPECT_EQ(charts->value(), 90);
    TypeAndLeave(pictures, "1300");
    EXPECT_EQ(pictures->value(), 1);
}

TEST_F(SettingsDialogTest, OpeningTheSequencePageCorrectsIntervalsAndListsTheStations)
{
    Settings& s = started_.settings;
    // Zero is outside both ranges. The corrected values are 2 and 5, so the pictures get a value
    // of their own and not their lower limit of 1.
    s.KartenIntervall = 0;
    s.BildIntervall = 0;
    // As the chart writes it in display mode; the dialog knows it as "Aktselect.txt".
    QFile selection(dir_.filePath("aktselect.txt"));
    ASSERT_TRUE(selection.open(QIODevice::WriteOnly));
    // The line end after the last name must not yield a fourth, empty entry.
    selection.write("HELGOLAND\r\nARKONA\r\nFEHMARN\r\n");
    selection.close();
    TFEinstel& dialog = Open();

    Pages()->setCurrentIndex(TFEinstel::SequencePage);
    EXPECT_EQ(Find<QSpinBox>("SEKarten")->value(), 2);
    EXPECT_EQ(Find<QSpinBox>("SEBilder")->value(), 5);
    auto* list = Find<QListWidget>("LBStationen");
    ASSERT_EQ(list->count(), 3);

    // Item views take mouse events on their viewport, so the position is computed in its
    // coordinates. The click picks the second station and the double click then removes it from
    // the list.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(dialog.SelectedStations(), QStringList({"HELGOLAND", "FEHMARN"}));
    // The file keeps the station: the list is not written back.
    ASSERT_TRUE(selection.open(QIODevice::ReadOnly));
    EXPECT_TRUE(selection.readAll().contains("ARKONA"));
}

TEST_F(SettingsDialogTest, ChoosingALengthClassSetsTheEngineThreshold)
{
    Settings& s = started_.settings;
    s.Schiffstyp = true;
    // Class is the index in the list of lengths for a sailing yacht: 0 is the first entry, and
    // three steps down give 3.
    s.Class = 0;
    s.Motor = 3.0;
    TFEinstel& dialog = Open();
    Pages()->setCurrentIndex(TFEinstel::ShipPage);
    auto* lengths = Find<QComboBox>("CBLaenge");
    EXPECT_EQ(Find<QLineEdit>("EMotor")->text(), "3");

    // Down three times from "bis 24" to "34 bis 40".
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(lengths, Qt::Key_Down);
    EXPECT_EQ(lengths->currentText(), "34 bis 40");
    EXPECT_EQ(Find<QLineEdit>("EMotor")->text(), "3");
    EXPECT_EQ(Find<QLabel>("LHullSpeed")->text(), "= 8.5 kt");
    EXPECT_DOUBLE_EQ(dialog.HullSpeed(), 8.5);

    ASSERT_TRUE(dialog.TakeSettingsFromDialog());
    EXPECT_EQ(s.Class, 3);
    // The new threshold is 0.4 times the hull speed: 0.4 * 8.5 = 3.4. The field shows just "3", so
    // the settings must receive the computed number and not the text.
    EXPECT_NEAR(s.Motor, 3.4, 1e-9);
}

TEST_F(SettingsDialogTest, MotorVesselSpeedAndThresholdsThatAreNoNumbers)
{
    Settings& s = started_.settings;
    // For a motor vessel, Class holds the speed itself instead of a length class. A stored 0 is
    // shown as 5.
    s.Schiffstyp = false;
    s.Class = 0;
    TFEinstel& dialog = Open();
    Pages()->setCurrentIndex(TFEinstel::ShipPage);
    auto* speed = Find<QLineEdit>("ESpeed");
    EXPECT_EQ(speed->text(), "5");
    EXPECT_FALSE(ShownOnItsPage(Find<QComboBox>("CBLaenge")));

    // Text that is no number is replaced by a fixed value: 10 for the speed, 34 for the wind limit
    // and 5 for the sea limit.
    TypeAndLeave(speed, "fast");
    EXPECT_EQ(speed->text(), "10");
    TypeAndLeave(Find<QLineEdit>("ELimitff"), "storm");
    TypeAndLeave(Find<QLineEdit>("ELimitsea"), "high");
    ASSERT_TRUE(dialog.TakeSettingsFromDialog());
    EXPECT_EQ(s.Class, 10);
    EXPECT_DOUBLE_EQ(dialog.HullSpeed(), 10.0);
    EXPECT_EQ(s.Limitff, 34);
    EXPECT_EQ(s.Limitsea, 5);
}

TEST_F(SettingsDialogTest, CancelKeepsTheNewWindUnitInMemoryButNotInTheFile)
{
    // Puts a file with the unchanged unit in place, so that there is something to compare with
    // after Cancel.
    ASSERT_TRUE(WriteSettings(started_.settings, started_.settingsContext));
    TFEinstel& dialog = Open();
    // The page is changed before the unit is clicked, because a page change writes the file and
    // would save the new unit with it.
    Pages()->setCurrentIndex(TFEinstel::GeneralPage);
    // The click puts the unit into memory at once: RBms gives 1, and RBBft further down gives 2.
    // Cancel does not take it back.
    Click(Find<QRadioButton>("RBms"));
    Click(Find<QPushButton>("CancelBtn"));

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(started_.settings.FFUnit, 1);
    EXPECT_EQ(SettingsInFile().FFUnit, 0);

    // Escape closes the same way.
    dialog.show();
    Click(Find<QRadioButton>("RBBft"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(started_.settings.FFUnit, 2);
    EXPECT_EQ(SettingsInFile().FFUnit, 0);
}

TEST_F(SettingsDialogTest, APageChangeAndOkWriteTheFile)
{
    TFEinstel& dialog = Open();
    Pages()->setCurrentIndex(TFEinstel::GeneralPage);
    // No test code has written the file, so its existence shows that the page change did.
    EXPECT_TRUE(QFile::exists(started_.settingsContext.filePath));
    Click(Find<QRadioButton>("RBBft"));
    Pages()->setCurrentIndex(TFEinstel::PlotPage);
    EXPECT_EQ(SettingsInFile().FFUnit, 2);

    // No page change follows this click, so the value can reach the file only through OK.
    Click(Find<QCheckBox>("CBMap"));
    Click(Find<QPushButton>("OkBtn"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(SettingsInFile().Map);
    EXPECT_TRUE(messages_.warnings.isEmpty());
}

TEST_F(SettingsDialogTest, TheDataServerIsEnteredAsHostAndPortWithItsTimeout)
{
    TFEinstel& dialog = Open();
    QLineEdit* host = Find<QLineEdit>("EHost");
    QSpinBox* port = Find<QSpinBox>("SEPort");
    QSpinBox* timeout = Find<QSpinBox>("SETimeout");
    EXPECT_EQ(host->text(), "127.0.0.1");
    EXPECT_EQ(port->value(), 21);
    EXPECT_EQ(timeout->value(), 60);
    EXPECT_TRUE(ShownOnItsPage(host));

    // Host and port are joined into one setting, and the port is left out when it is 21. An IPv6
    // address is put in brackets so that its own colons cannot be mistaken for the one before the
    // port. Blanks around the address are cut off.
    const struct {
        const char* host;
        int port;
        const char* setting;
    } cases[] = {
        {"data.example.org", 2121, "data.example.org:2121"},
        {"::1", 2121, "[::1]:2121"},
        {" 127.0.0.1", 21, "127.0.0.1"},
    };
    for (const auto& c : cases) {
        // OK closed the dialog in the round before, so it is shown again for each case.
        dialog.show();
        host->setText(c.host);
        port->setValue(c.port);
        timeout->setValue(90);
        Click(Find<QPushButton>("OkBtn"));
        EXPECT_EQ(started_.settings.Host, c.setting);
        EXPECT_EQ(SettingsInFile().Host, c.setting);
        EXPECT_EQ(SettingsInFile().FtpTimeout, 90);
    }

    // A port typed into the host field is refused, and the dialog goes back to it.
    dialog.show();
    host->setText("data.example.org:2121");
    Pages()->setCurrentIndex(TFEinstel::PlotPage);
    EXPECT_EQ(Pages()->currentIndex(), int(TFEinstel::ServerPage));
    Click(Find<QPushButton>("OkBtn"));
    EXPECT_TRUE(dialog.isVisible());
    // The last accepted case is still in the file, so neither the page change nor OK has saved the
    // refused text.
    EXPECT_EQ(SettingsInFile().Host, "127.0.0.1");
    // Two attempts, two warnings: the page change and OK each check the address.
    EXPECT_EQ(messages_.warnings,
              QStringList({German("ServerNotAnAddress"), German("ServerNotAnAddress")}));
}

TEST_F(SettingsDialogTest, PassiveModeIsUnlockedAskedForAndLockedAgain)
{
    started_.settings.FtpPassiveMode = false;
    TFEinstel& dialog = Open();
    auto* passive = Find<QCheckBox>("CBPassive");
    auto* lock = Find<QPushButton>("PassiveLock");
    EXPECT_FALSE(passive->isEnabled());

    Click(lock);
    ASSERT_TRUE(passive->isEnabled());
    // The recording messages return this as the user's reply. A "no" must undo the tick and lock
    // the box again.
    messages_.answer = false;
    Click(passive);
    EXPECT_EQ(messages_.questions, QStringList{German("STR7")});
    EXPECT_FALSE(passive->isChecked());
    EXPECT_FALSE(passive->isEnabled());

    Click(lock);
    // A "yes" keeps the tick but locks the box all the same, so each later change needs another
    // click on the lock.
    messages_.answer = true;
    Click(passive);
    EXPECT_TRUE(passive->isChecked());
    EXPECT_FALSE(passive->isEnabled());
    ASSERT_TRUE(dialog.TakeSettingsFromDialog());
    EXPECT_TRUE(started_.settings.FtpPassiveMode);

    // Switching it off asks nothing.
    Click(lock);
    Click(passive);
    // Still the two questions from switching on; switching off has added none.
    EXPECT_EQ(messages_.questions.size(), 2);
    EXPECT_FALSE(passive->isChecked());
}

TEST_F(SettingsDialogTest, GroupFieldsAreEditableOnlyWhileUnlocked)
{
    Open();
    auto* name = Find<QLineEdit>("EGruppenname");
    EXPECT_FALSE(name->isEnabled());
    // One lock governs both the group name and the password, which stays masked even when it can
    // be edited.
    EXPECT_FALSE(Find<QLineEdit>("EGruppenpw")->isEnabled());
    Click(Find<QPushButton>("GroupLock"));
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("EGruppenpw")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>("EGruppenpw")->echoMode(), QLineEdit::Password);
}

TEST_F(SettingsDialogTest, AProxyPortThatIsNoNumberIsRefused)
{
    TFEinstel& dialog = Open();
    Pages()->setCurrentIndex(TFEinstel::ProxyPage);
    // Turning to this page has already written the file. It is removed so that a later write would
    // show.
    ASSERT_TRUE(QFile::remove(started_.settingsContext.filePath));
    Find<QLineEdit>("EProxyPort")->setText("80a");
    // A valid value beside the bad port: it must not be taken either, since a refused check takes
    // nothing from the dialog.
    Find<QLineEdit>("EProxyServer")->setText("proxy.example");

    // A page change goes back to the port and writes nothing.
    Pages()->setCurrentIndex(TFEinstel::PlotPage);
    EXPECT_EQ(Pages()->currentIndex(), int(TFEinstel::ProxyPage));
    EXPECT_FALSE(QFile::exists(started_.settingsContext.filePath));

    // OK keeps the dialog open with nothing taken.
    Click(Find<QPushButton>("OkBtn"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(started_.settings.ProxyAddress, "");
    EXPECT_FALSE(QFile::exists(started_.settingsContext.filePath));

    // Cancel closes, still taking nothing.
    Click(Find<QPushButton>("CancelBtn"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(started_.settings.ProxyAddress, "");
    // One warning for each attempt to leave: the page change, OK and Cancel. Cancel warns too, but
    // closes regardless.
    const QString refused = German("PortNotANumber");
    EXPECT_EQ(messages_.warnings, QStringList({refused, refused, refused}));
}

TEST_F(SettingsDialogTest, AMissingProxyAccountIsReportedOnOpeningAndClosing)
{
    Settings& s = started_.settings;
    s.Proxy = true;
    // This protocol needs a proxy account, and a user name without a password counts as missing.
    s.Protocol = 3;
    s.ProxyUser = "skipper";
    s.ProxyPass.clear();
    TFEinstel& dialog = Open();
    EXPECT_TRUE(ShownOnItsPage(Find<QLineEdit>("EProxyUser")));
    Pages()->setCurrentIndex(TFEinstel::ProxyPage);
    EXPECT_EQ(messages_.warnings, QStringList{German("STR9")});
    dialog.reject();
    // Closing repeats the warning but does not wait for the account to be completed.
    EXPECT_EQ(messages_.warnings.size(), 2);

    // The first protocol needs no account: its fields are hidden and nothing is reported.
    s.Protocol = 1;
    messages_.warnings.clear();
    // Showing the same dialog again loads its controls from the settings, which is how the
    // protocol changed in memory takes effect.
    dialog.show();
    EXPECT_FALSE(ShownOnItsPage(Find<QLineEdit>("EProxyUser")));
    EXPECT_FALSE(ShownOnItsPage(Find<QLineEdit>("EProxyPass")));
    dialog.reject();
    EXPECT_TRUE(messages_.warnings.isEmpty());
}

TEST_F(SettingsDialogTest, DialUpNeedsAnEntry)
{
    Settings& s = started_.settings;
    // The connection is 0 for the provider, 1 for dial-up and 2 for LAN. This dialog gets no
    // dialer, so there is no entry to offer: dial-up is refused with a message and the choice
    // returns to the provider.
    s.Devicenr = 0;
    s.Device = "Provider";
    Open();
    // Must be armed before the click, since a chooser would hold the test inside that click.
    FailOnAnyDialog();
    Click(Find<QRadioButton>("RBDfue"));
    EXPECT_EQ(messages_.warnings, QStringList{German("STR6")});
    EXPECT_TRUE(Find<QRadioButton>("RBProvider")->isChecked());
    EXPECT_EQ(s.Devicenr, 0);
    EXPECT_FALSE(Find<QLineEdit>("ETelefon")->isEnabled());

    Click(Find<QRadioButton>("RBLan"));
    EXPECT_EQ(s.Devicenr, 2);
    EXPECT_EQ(Find<QLabel>("StatusLine")->text(), QString::fromUtf8("Verbindung über: LAN/DSL"));
}

TEST_F(SettingsDialogTest, DialUpEntriesAreChosenFromThePhoneBook)
{
    FakeDialer dialer;
    dialer.entries = {"Seefunk", "Hafen"};
    Settings& s = started_.settings;
    s.Devicenr = 0;
    // With no entry remembered, the dial-up button has to open the chooser.
    s.DfueEintrag.clear();
    Open(Edition::MAREVA, &dialer);

    AnswerNextDialog<QInputDialog>([](QInputDialog* chooser) {
        EXPECT_EQ(chooser->comboBoxItems(), QStringList({"Seefunk", "Hafen"}));
        chooser->setTextValue("Hafen");
        chooser->accept();
    });
    Click(Find<QRadioButton>("RBDfue"));
    EXPECT_EQ(s.Devicenr, 1);
    EXPECT_EQ(s.Device, "Hafen");
    EXPECT_EQ(s.DfueEintrag, "Hafen");
    // The choice goes to the dialer as well as into the settings, so both must name the same
    // entry.
    EXPECT_EQ(dialer.chosen, "Hafen");
    EXPECT_TRUE(Find<QLineEdit>("ETelefon")->isEnabled());
    EXPECT_EQ(Find<QLabel>("StatusLine")->text(), QString::fromUtf8("Verbindung über: Hafen"));

    // "Wahl der DFÜ" always asks, and the choice then shows "DFÜ".
    AnswerNextDialog<QInputDialog>([](QInputDialog* chooser) {
        chooser->setTextValue("Seefunk");
        chooser->accept();
    });
    Click(Find<QRadioButton>("RBDfueWahl"));
    EXPECT_EQ(s.DfueEintrag, "Seefunk");
    EXPECT_TRUE(Find<QRadioButton>("RBDfue")->isChecked());

    // With an entry chosen before, "DFÜ" asks no more.
    Click(Find<QRadioButton>("RBProvider"));
    // Changing to the provider keeps the remembered entry, so dial-up now takes "Seefunk" without
    // opening a chooser.
    FailOnAnyDialog();
    Click(Find<QRadioButton>("RBDfue"));
    EXPECT_EQ(s.Device, "Seefunk");
    EXPECT_TRUE(messages_.warnings.isEmpty());
}

TEST_F(SettingsDialogTest, TheFontChooserCountsAtOnce)
{
    Open();
    Pages()->setCurrentIndex(TFEinstel::PlotPage);
    // The application's own font family is used because it is sure to be present on the machine
    // that runs the test.
    const QFont chosen(QApplication::font().family(), 14);
    AnswerNextDialog<QFontDialog>([chosen](QFontDialog* chooser) {
        chooser->setCurrentFont(chosen);
        chooser->accept();
    });
    Click(Find<QPushButton>("FontBtn"));
    // Neither OK nor TakeSettingsFromDialog has been called: accepting the chooser alone changes
    // the settings.
    EXPECT_EQ(started_.settings.FontSize, 14);
    EXPECT_EQ(started_.settings.FontName, Find<QLineEdit>("EFontName")->text());
    EXPECT_EQ(Find<QSpinBox>("SEFontSize")->value(), 14);
}

// Values unlike the defaults for every setting the dialog edits.
Settings UnusualSettings(const QString& dir)
{
    // A value equal to its default would pass the round trip even if the dialog dropped it. A new
    // setting in the dialog needs a line here and one in EveryFieldGoesInAndComesBack, which
    // compares the result field by field.
    Settings s;
    s.GruppenName = "gruppe";
    s.GruppenPw = "geheim";
    s.FtpName = "ftpkunde";
    s.FtpPw = "ftppw";
    s.LoginName = "kunde42";
    s.FtpAutomatisch = false;
    s.CloseConnection = false;
    s.FtpPassiveMode = false;
    s.Dfue = "0401234";
    s.Host = "data.example.org:2121";
    s.FtpTimeout = 45;
    s.LoeschAutom = false;
    s.LoeschTag = 17;
    s.ProgramDir = dir + "/prog/";
    s.DataDir = dir + "/daten/";
    s.BackupDir = dir + "/sicher/";
    s.BmpBk = s.SatBk = s.VhBk = s.AktBk = s.XXBk = true;
    s.DatenExport = 2;
    s.GradMin = true;
    s.FFUnit = 2;
    s.Wind = true;
    s.Temperatur = false;
    s.Druck = true;
    s.Rain = false;
    // The wind display is spread over several flags. Setting them through this function keeps them
    // a combination that the dialog can show and return.
    SetWindDisplay(s, WindDisplay::ArrowWithCircle);
    s.FontName = "Arial";
    s.FontSize = 13;
    s.FarbeKueste = 0x000080;
    s.BreiteKueste = 3;
    s.Map = s.Icons = s.RasterHorizontal = s.RasterVertikal = true;
    s.RainStyle = 2;
    s.Proxy = true;
    s.Protocol = 5;
    s.ProxyAddress = "proxy.example";
    s.ProxyPort = 2121;
    s.ProxyUser = "puser";
    s.ProxyPass = "ppass";
    s.GpsPort = 7;
    s.GpsDevice = "/dev/ttyACM0";
    s.GpsGpsd = "127.0.0.1:2948";
    s.Schiffstyp = true;
    s.ShipName = "Seeschwalbe";
    s.Class = 5;
    // A fraction on purpose: the field shows it as "2", yet 2.5 has to come back.
    s.Motor = 2.5;
    s.MitMotor = false;
    s.Limitff = 28;
    s.Limitsea = 3;
    s.Felddarstellung = s.Meteogramme = s.Analyse = s.Std24 = s.Std48 = s.Std72 = true;
    s.Satbild = true;
    s.KartenIntervall = 75;
    s.BildIntervall = 333;
    s.Legende = 3;
    s.Automatisch = true;
    s.Iniwrite = true;
    return s;
}

TEST_F(SettingsDialogTest, TheGpsReceiverIsASerialPortOrGpsd)
{
    // A filled gpsd address selects gpsd as the source, and the field for the other source is
    // disabled.
    started_.settings.GpsGpsd = "127.0.0.1:2948";
    TFEinstel& dialog = Open(Edition::MAREVA);
    auto* source = Find<QComboBox>("CBGpsSource");
    EXPECT_EQ(source->currentIndex(), 1);
    EXPECT_FALSE(Find<QSpinBox>("SEGpsPort")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("EGpsGpsd")->isEnabled());

    // gpsd with its address left empty: where gpsd listens by default.
    Find<QLineEdit>("EGpsGpsd")->clear();
    ASSERT_TRUE(dialog.TakeSettingsFromDialog());
    // An empty address would mean the serial port, so choosing gpsd with an empty field has to
    // store an address.
    EXPECT_EQ(started_.settings.GpsGpsd, "127.0.0.1:2947");

    // The serial port forgets gpsd, so that the chart reads the port.
    source->setCurrentIndex(0);
    EXPECT_TRUE(Find<QSpinBox>("SEGpsPort")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("EGpsGpsd")->isEnabled());
    ASSERT_TRUE(dialog.TakeSettingsFromDialog());
    EXPECT_TRUE(started_.settings.GpsGpsd.isEmpty());
}

TEST_F(SettingsDialogTest, EveryFieldGoesInAndComesBack)
{
    // Kept apart from the settings the dialog works on, so the comparison below has values that
    // the dialog cannot have changed.
    const Settings expected = UnusualSettings(dir_.path());
    started_.settings = expected;
    // These two are set here and not in UnusualSettings; they are checked by their radio buttons
    // alone and are not part of the comparison.
    started_.settings.Devicenr = 2;
    started_.settings.Language = "44";
    TFEinstel& dialog = Open(Edition::ZONARIS);
    EXPECT_TRUE(Find<QRadioButton>("RBLan")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("RBEnglisch")->isChecked());
    // 75 seconds are shown as 1:15.
    EXPECT_EQ(Find<QSpinBox>("SEKarten")->text(), "1:15");
    EXPECT_EQ(Find<QComboBox>("CBFarbeKueste")->currentIndex(), 3);
    EXPECT_EQ(Find<QLineEdit>("EMotor")->text(), "2");

    // Everything the controls hold must come back over other values.
    Settings& s = started_.settings;
    // Wipes the settings while the dialog stays open. It refers to this same object, so what the
    // fields hold after the next step must have come from the dialog.
    s = Settings{};
    // Differs from the expected 2, so the comparison passes only if the dialog writes this field.
    s.DatenExport = 1;
    ASSERT_TRUE(dialog.TakeSettingsFromDialog());

// The stringized field name goes into the failure message, as two unequal numbers would not tell
// which setting was lost.
#define EXPECT_TAKEN(field) EXPECT_EQ(s.field, expected.field) << #field
    EXPECT_TAKEN(GruppenName);
    EXPECT_TAKEN(GruppenPw);
    EXPECT_TAKEN(FtpName);
    EXPECT_TAKEN(FtpPw);
    EXPECT_TAKEN(LoginName);
    EXPECT_TAKEN(FtpAutomatisch);
    EXPECT_TAKEN(CloseConnection);
    EXPECT_TAKEN(FtpPassiveMode);
    EXPECT_TAKEN(Dfue);
    EXPECT_TAKEN(Host);
    EXPECT_TAKEN(FtpTimeout);
    EXPECT_TAKEN(LoeschAutom);
    EXPECT_TAKEN(LoeschTag);
    EXPECT_TAKEN(ProgramDir);
    EXPECT_TAKEN(DataDir);
    EXPECT_TAKEN(BackupDir);
    EXPECT_TAKEN(BmpBk);
    EXPECT_TAKEN(SatBk);
    EXPECT_TAKEN(VhBk);
    EXPECT_TAKEN(AktBk);
    EXPECT_TAKEN(XXBk);
    EXPECT_TAKEN(DatenExport);
    EXPECT_TAKEN(GradMin);
    EXPECT_TAKEN(FFUnit);
    EXPECT_TAKEN(Wind);
    EXPECT_TAKEN(Temperatur);
    EXPECT_TAKEN(Druck);
    EXPECT_TAKEN(Rain);
    EXPECT_TAKEN(Plot1);
    EXPECT_TAKEN(Plot2);
    EXPECT_TAKEN(NurWindPfeil);
    EXPECT_TAKEN(WindPfeiletc);
    EXPECT_TAKEN(FontName);
    EXPECT_TAKEN(FontSize);
    EXPECT_TAKEN(FarbeKueste);
    EXPECT_TAKEN(BreiteKueste);
    EXPECT_TAKEN(Map);
    EXPECT_TAKEN(Icons);
    EXPECT_TAKEN(RasterHorizontal);
    EXPECT_TAKEN(RasterVertikal);
    EXPECT_TAKEN(RainStyle);
    EXPECT_TAKEN(Proxy);
    EXPECT_TAKEN(Protocol);
    EXPECT_TAKEN(ProxyAddress);
    EXPECT_TAKEN(ProxyPort);
    EXPECT_TAKEN(ProxyUser);
    EXPECT_TAKEN(ProxyPass);
    EXPECT_TAKEN(GpsPort);
    EXPECT_TAKEN(GpsDevice);
    EXPECT_TAKEN(GpsGpsd);
    EXPECT_TAKEN(Schiffstyp);
    EXPECT_TAKEN(ShipName);
    EXPECT_TAKEN(Class);
    // An exact comparison: reading the number back from the shown "2" would fail here.
    EXPECT_TAKEN(Motor);
    EXPECT_TAKEN(MitMotor);
    EXPECT_TAKEN(Limitff);
    EXPECT_TAKEN(Limitsea);
    EXPECT_TAKEN(Felddarstellung);
    EXPECT_TAKEN(Meteogramme);
    EXPECT_TAKEN(Analyse);
    EXPECT_TAKEN(Std24);
    EXPECT_TAKEN(Std48);
    EXPECT_TAKEN(Std72);
    EXPECT_TAKEN(Satbild);
    EXPECT_TAKEN(KartenIntervall);
    EXPECT_TAKEN(BildIntervall);
    EXPECT_TAKEN(Legende);
    EXPECT_TAKEN(Automatisch);
    EXPECT_TAKEN(Iniwrite);
#undef EXPECT_TAKEN
}

TEST_F(SettingsDialogTest, EditionsShowTheirOwnPagesAndControls)
{
    // One row gives an edition and its start mode, followed by what must be visible. The two
    // MAREVA rows differ in the mode alone, and with it the sequence page appears.
    struct Case {
        Edition edition;
        bool displayMode;
        bool shipPage;
        bool sequencePage;
        bool shipTypeChoice;
        bool extraMap;
        bool gps;
        bool exportBox;
        const char* proxyCaption;
    };
    const Case cases[] = {
        {Edition::MAREVA, false, true, false, true, false, true, false, "&Proxy/ GPS"},
        {Edition::MAREVA, true, true, true, true, false, true, false, "&Proxy/ GPS"},
        {Edition::LITORA, true, false, true, false, false, false, true, "Proxy Server"},
        {Edition::NAVIRO, false, false, false, true, false, true, false, "&Proxy/ GPS"},
        {Edition::VELIRA, false, true, false, false, false, true, true, "&Proxy/ GPS"},
        {Edition::EXPLORA, false, true, false, false, true, true, false, "&Proxy/ GPS"},
        {Edition::SUPPLA, false, true, false, false, true, true, false, "&Proxy/ GPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EditionName(c.edition).toStdString());
        // Taking the settings at the end of a row changes them, so each row starts from defaults.
        started_.settings = Settings{};
        // Starts as 1 so that the 0 checked at the end must come from the dialog: an edition
        // without the export box switches the export off.
        started_.settings.DatenExport = 1;
        started_.settings.Class = 0;
        started_.state.StartedWithArgument = c.displayMode;
        TFEinstel& dialog = Open(c.edition);
        EXPECT_EQ(Pages()->isTabVisible(TFEinstel::ShipPage), c.shipPage);
        EXPECT_EQ(Pages()->isTabVisible(TFEinstel::SequencePage), c.sequencePage);
        EXPECT_EQ(Pages()->tabText(TFEinstel::ProxyPage), c.proxyCaption);
        // A control can count as shown although its tab is hidden. NAVIRO has no ship page, yet
        // its yacht button is expected to be shown, because ShownOnItsPage looks no further than
        // the page.
        EXPECT_EQ(ShownOnItsPage(Find<QRadioButton>("RBSegeljacht")), c.shipTypeChoice);
        EXPECT_EQ(ShownOnItsPage(Find<QLineEdit>("EKarte")), c.extraMap);
        EXPECT_EQ(ShownOnItsPage(Find<QSpinBox>("SEGpsPort")), c.gps);
        EXPECT_EQ(ShownOnItsPage(Find<QCheckBox>("CBExport")), c.exportBox);
        ASSERT_TRUE(dialog.TakeSettingsFromDialog());
        if (!c.exportBox) {
            EXPECT_EQ(started_.settings.DatenExport, 0);
        }
    }
}

TEST_F(SettingsDialogTest, EditionsFixTheShipAndTheLanguage)
{
    Settings& s = started_.settings;
    // A sailing yacht on purpose, which this edition must turn into a motor vessel. With Class 0
    // it offers a speed of 10, where MAREVA offers 5.
    s.Schiffstyp = true;
    s.Class = 0;
    TFEinstel& explora = Open(Edition::EXPLORA);
    EXPECT_EQ(Find<QLineEdit>("ESpeed")->text(), "10");
    EXPECT_TRUE(ShownOnItsPage(Find<QLineEdit>("ESpeed")));
    EXPECT_FALSE(ShownOnItsPage(Find<QComboBox>("CBLaenge")));
    EXPECT_FALSE(ShownOnItsPage(Find<QLineEdit>("EMotor")));
    Find<QLineEdit>("EKarte")->setText("Ostsee");
    ASSERT_TRUE(explora.TakeSettingsFromDialog());
    EXPECT_FALSE(s.Schiffstyp);
    EXPECT_EQ(s.Class, 10);
    EXPECT_EQ(s.Karte, "Ostsee");

    // The opposite start: this edition must turn the motor vessel into a sailing yacht when the
    // settings are taken.
    s.Schiffstyp = false;
    TFEinstel& velira = Open(Edition::VELIRA);
    ASSERT_TRUE(velira.TakeSettingsFromDialog());
    EXPECT_TRUE(s.Schiffstyp);

    Open(Edition::LITORA);
    EXPECT_FALSE(Find<QRadioButton>("RBEnglisch")->isEnabled());
    EXPECT_EQ(Find<QCheckBox>("CBExport")->text(), "Export der VHS-Daten als *.csv Datei");
}

TEST_F(SettingsDialogTest, ALanguageSwitchShowsAtOnceAndIsReportedOnClosing)
{
    Settings& s = started_.settings;
    s.Devicenr = 2;
    s.Device = "LAN/DSL";
    TFEinstel& dialog = Open();
    // Counts the signal that tells other windows about the language. It is due when the dialog
    // closes, not at the click.
    QSignalSpy changed(&dialog, &TFEinstel::LanguageChanged);
    EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
    EXPECT_EQ(Pages()->tabText(TFEinstel::GeneralPage), "Allgemeines");
    EXPECT_EQ(Pages()->tabText(TFEinstel::SequencePage), "&Erweitert");

    Pages()->setCurrentIndex(TFEinstel::GeneralPage);
    // The click changes the setting and the captions at once, including list entries and the
    // status line, whose text is put together with the device name.
    Click(Find<QRadioButton>("RBEnglisch"));
    EXPECT_EQ(s.Language, "44");
    EXPECT_EQ(dialog.windowTitle(), "Settings");
    EXPECT_EQ(Pages()->tabText(TFEinstel::GeneralPage), "general");
    EXPECT_EQ(Pages()->tabText(TFEinstel::ShipPage), "ships info");
    EXPECT_EQ(Find<QRadioButton>("RBms")->text(), "m/s");
    EXPECT_EQ(Find<QRadioButton>("RBKnoten")->text(), "knots");
    EXPECT_EQ(Find<QComboBox>("CBLaenge")->itemText(7), "69 and more");
    EXPECT_EQ(Find<QLabel>("StatusLine")->text(), "connection via: LAN/DSL");
    EXPECT_FALSE(dialog.LanguageChangePending());

    Click(Find<QPushButton>("CancelBtn"));
    // Cancel reports the switch as well, because the language in memory has already changed.
    EXPECT_TRUE(dialog.LanguageChangePending());
    EXPECT_EQ(changed.count(), 1);
    // The flag stays set until it is cleared here; otherwise the check after the next closing
    // would still see the old switch.
    dialog.ClearLanguageChange();

    // Opened and closed again without a switch: nothing to tell.
    dialog.show();
    dialog.reject();
    EXPECT_FALSE(dialog.LanguageChangePending());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SettingsDialogTest, EveryTextHasBothLanguages)
{
    const QStringList keys = {"STR1", "STR2", "STR4", "STR5", "STR6", "STR7", "STR8", "STR9"};
    // Looks up the keys by name first, since the loop over the entries cannot notice a key that is
    // absent.
    for (const QString& key : keys)
        EXPECT_TRUE(Keyed().Contains(key)) << key.toStdString();
    for (const KeyedText& entry : Keyed().Entries()) {
        EXPECT_FALSE(entry.english.isEmpty()) << entry.key.toStdString();
        EXPECT_FALSE(entry.german.isEmpty()) << entry.key.toStdString();
    }
    // The window texts are gathered per dialog, so they are checked for editions that differ in
    // their pages and controls.
    for (Edition edition : {Edition::MAREVA, Edition::LITORA, Edition::EXPLORA}) {
        const TFEinstel& dialog = Open(edition);
        const auto pairs = dialog.Texts().Pairs();
        // Guards the loop below, which would pass without checking anything if the list were
        // empty.
        EXPECT_GT(pairs.size(), 100u);
        for (const WindowTexts::Pair& pair : pairs) {
            // Trimmed first, so that a text of blanks counts as missing. The other language is
            // printed on failure, as it is what helps to find the entry.
            EXPECT_FALSE(pair.english.trimmed().isEmpty()) << pair.german.toStdString();
            EXPECT_FALSE(pair.german.trimmed().isEmpty()) << pair.english.toStdString();
        }
    }
}

}  // namespace
