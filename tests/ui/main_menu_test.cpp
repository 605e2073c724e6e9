/*
 * Drives the main menu window with synthetic mouse, key and context menu events and checks what it
 * shows, opens and reports. Start builds a new program state and window for one edition; a test
 * may then change settings or files and call Activate to make the window take them up. The event
 * helpers deliver synchronously, so results can be checked on the next line. A click that opens a
 * modal window does not return until that closes, so such tests set a timer beforehand to inspect
 * and close it.
 */
#include "app/main_menu_window.h"
#include "app/memory_status.h"
#include "data/weather_file_writer.h"
#include "sample_stations.h"
#include "settings_dialog/settings_dialog.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"
#include "transfer/data_access_window.h"
#include "viewers/sequence_window.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sent straight to the widget, so the result does not depend on where the real mouse pointer
// stands.
void Enter(QWidget* widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &event);
}

void Leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

class MainMenuTest : public ::testing::Test {
protected:
    // A started program of the edition in a directory of its own, its main window shown.
    MainMenuWindow& Start(Edition edition, bool displayMode = false, const char* language = "44")
    {
        started.reset(new StartedState);
        InitGlobalState(*started, edition, {dir.filePath(EditionName(edition)), displayMode},
                        nullptr);
        started->settings.Language = language;
        window.reset(new MainMenuWindow(*started, messages));
        ApplyEditionToMainWindow(*window);
        window->show();
        window->Activate();
        // The reference holds until the next Start, which destroys this window. A test that starts
        // several editions must finish with one before starting the next.
        return *window;
    }

    // isVisible also depends on the parents, so the window itself must be shown. The entry must
    // exist in this edition, since a null one is not caught here.
    bool Shown(int n) { return window->Entry(n)->isVisible(); }

    QTemporaryDir dir;
    RecordingMessages messages;
    std::unique_ptr<StartedState> started;
    std::unique_ptr<MainMenuWindow> window;
};

}  // namespace

TEST_F(MainMenuTest, MainEntriesUnfoldTheirSubEntriesUnderTheMouse)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    for (int n : {6, 7, 8, 10, 11, 12, 13})
        EXPECT_FALSE(Shown(n)) << n;
    Enter(w.Entry(1));
    EXPECT_TRUE(w.Entry(1)->IsHighlighted());
    EXPECT_TRUE(Shown(6) && Shown(7) && Shown(8));
    EXPECT_FALSE(Shown(10));
    Leave(w.Entry(1));
    EXPECT_FALSE(w.Entry(1)->IsHighlighted());
    EXPECT_TRUE(Shown(8));  // the sub-entries stay as they are

    Enter(w.Entry(2));
    EXPECT_TRUE(Shown(10) && Shown(11) && Shown(12) && Shown(13));
    EXPECT_FALSE(Shown(6));
    Enter(w.Entry(3));
    for (int n : {6, 7, 8, 10, 11, 12, 13})
        EXPECT_FALSE(Shown(n)) << n;
}

TEST_F(MainMenuTest, TheKeyboardMovesOpensAndFoldsBack)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    // Collects every highlighted number, so comparing with a one-element list also proves that the
    // previous highlight went out. Entry may return null for a number, which is skipped.
    const auto highlighted = [&] {
        QList<int> on;
        for (int n = 1; n <= 14; ++n)
            if (w.Entry(n) != nullptr && w.Entry(n)->IsHighlighted())
                on << n;
        return on;
    };
    QTest::keyClick(&w, Qt::Key_Down);  // from the top: "Hilfe"
    EXPECT_EQ(highlighted(), QList<int>{5});
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(highlighted(), QList<int>{1});
    EXPECT_TRUE(Shown(6) && Shown(7) && Shown(8));
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(highlighted(), QList<int>{2});
    EXPECT_TRUE(Shown(11) && Shown(14));  // 14: "GRIB-Datei öffnen …"
    EXPECT_FALSE(Shown(6));

    QTest::keyClick(&w, Qt::Key_Return);  // into the sub-entries
    EXPECT_EQ(highlighted(), QList<int>{10});
    QTest::keyClick(&w, Qt::Key_Up);  // round to the last
    EXPECT_EQ(highlighted(), QList<int>{14});
    QTest::keyClick(&w, Qt::Key_Escape);  // back to the main entry
    EXPECT_EQ(highlighted(), QList<int>{2});
    QTest::keyClick(&w, Qt::Key_Escape);  // folded
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_FALSE(Shown(11));

    // "Stationsvorhersagen" opens like a click: here without data, which is said.
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(&w, key);
    // With the menu folded, the three Downs pass 5 and 1 to reach 2, Right enters at 10, Down
    // moves to 11 and Return opens it. The size check is fatal because the list is indexed next.
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("Forecasts not available"))
        << messages.warnings[0].toStdString();
}

TEST_F(MainMenuTest, AClickLocksTheUnfoldedEntriesUntilTheMouseLeavesASubEntry)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    Click(w.Entry(2));
    EXPECT_TRUE(w.MenuLocked());
    Enter(w.Entry(1));  // locked: moving over entry 1 changes nothing
    EXPECT_TRUE(Shown(11));
    EXPECT_FALSE(Shown(7));
    Enter(w.Entry(11));
    EXPECT_TRUE(w.Entry(11)->IsHighlighted());
    // Leaving 11 is what ends the lock, so the same move over entry 1 that had no effect before
    // now unfolds its sub-entries.
    Leave(w.Entry(11));
    EXPECT_FALSE(w.MenuLocked());
    Enter(w.Entry(1));
    EXPECT_TRUE(Shown(7));
}

TEST_F(MainMenuTest, EditionsChangeCaptionsAndStates)
{
    MainMenuWindow& naviro = Start(Edition::NAVIRO);
    EXPECT_EQ(naviro.Entry(6)->text(), "Surface Analysis/Ice chart");
    EXPECT_EQ(naviro.Entry(7)->text(), "Reports");
    Enter(naviro.Entry(2));
    EXPECT_TRUE(Shown(10) && Shown(11) && Shown(12));
    EXPECT_FALSE(Shown(13));

    MainMenuWindow& litora = Start(Edition::LITORA);
    EXPECT_EQ(litora.Entry(6)->text(), "Surface Analysis");
    EXPECT_EQ(litora.Entry(13)->text(), "Mediumrange forecast");
    Enter(litora.Entry(2));
    EXPECT_TRUE(Shown(12));
    EXPECT_FALSE(litora.Entry(12)->isEnabled());

    MainMenuWindow& mareva = Start(Edition::MAREVA);
    EXPECT_TRUE(mareva.Entry(12)->isEnabled());
    EXPECT_FALSE(mareva.SequenceButton()->isVisible());
}

TEST_F(MainMenuTest, DisplayModeShowsTheSequenceButtonAndDisablesRoutePlanning)
{
    // The second argument turns display mode on. The test above finds the opposite of both results
    // for the same edition without it.
    MainMenuWindow& w = Start(Edition::MAREVA, true);
    EXPECT_TRUE(w.SequenceButton()->isVisible());
    EXPECT_FALSE(w.Entry(12)->isEnabled());
}

TEST_F(MainMenuTest, FontsFollowTheWindowWidth)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    w.resize(1024, 768);
    w.LayOut();
    EXPECT_EQ(w.Entry(1)->font().pointSize(), 24);
    EXPECT_EQ(w.Entry(6)->font().pointSize(), 13);
    w.resize(1280, 768);
    QApplication::processEvents();
    // From 1024 to 1280 the width grows by a quarter: 24 becomes 30 for main entries, and 13
    // becomes 16 for sub-entries, as sizes are whole points.
    EXPECT_EQ(w.Entry(1)->font().pointSize(), 30);
    EXPECT_EQ(w.Entry(11)->font().pointSize(), 16);
    EXPECT_FLOAT_EQ(started->state.ScaleFactor, 1.6f);  // the screen width stays capped
    // Entries 1 to 4 stand a tenth of the height apart below the middle; Help above it.
    EXPECT_EQ(w.Entry(2)->y() - w.Entry(1)->y(), w.height() / 10);
    // With a height of 768 the step is 76 in whole numbers, so Help stands at 384 - 76 = 308.
    EXPECT_EQ(w.Entry(5)->y(), w.height() / 2 - w.height() / 10);
    // Sub-entries stand right-aligned, a fixed step above each other.
    EXPECT_EQ(w.Entry(11)->geometry().right() + 1, w.width() - w.width() / 10);
    EXPECT_EQ(w.Entry(12)->y() - w.Entry(11)->y(), 48);
}

TEST_F(MainMenuTest, LanguageSwitchChangesTheCaptions)
{
    MainMenuWindow& w = Start(Edition::MAREVA, false, "49");
    EXPECT_EQ(w.Entry(4)->text(), "Ende");
    EXPECT_EQ(w.Title()->text(), QString::fromUtf8("Bitte wählen Sie:"));
    started->settings.Language = "44";
    // Changing the setting is followed by a request to reselect and an Activate; the captions are
    // checked after all three steps.
    w.RequestLanguageReselect();
    w.Activate();
    EXPECT_EQ(w.Entry(4)->text(), "End");
    EXPECT_EQ(w.Entry(8)->toolTip(), "Map with weather observationstations");
}

TEST_F(MainMenuTest, ObservationChartOfVeliraNeedsAnObservationFile)
{
    MainMenuWindow& w = Start(Edition::VELIRA);
    EXPECT_FALSE(w.Entry(8)->isEnabled());
    // An empty file is enough here, as the entry depends on its presence. The name is the time as
    // year, month, day and hour, and DataDir must end in a separator because the name is appended
    // directly.
    QFile(started->settings.DataDir + "26121506.aon").open(QIODevice::WriteOnly);
    w.Activate();
    EXPECT_TRUE(w.Entry(8)->isEnabled());
}

TEST_F(MainMenuTest, ChartEntriesLoadTheDataSetAndReportWhatIsMissing)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    Enter(w.Entry(1));
    Click(w.Entry(8));
    EXPECT_EQ(messages.warnings, QStringList{"Last observations not found, start update."});
    EXPECT_FALSE(started->state.ForecastMode);

    // With a forecast file the data set loads; the chart itself comes later.
    auto station = MakeSampleStation(1, 4, QDateTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC), 6);
    // The file name carries the station's first time, 15 December 2026 06 UTC, and the 6 and 4
    // repeat the values the station was made with.
    ASSERT_TRUE(WriteFileBytes(started->settings.DataDir + "26121506.vhn",
                               EncodeWeatherFile({station.get()}, 2, 6, 4)));
    messages.warnings.clear();
    Enter(w.Entry(2));
    Click(w.Entry(11));
    EXPECT_TRUE(started->state.ForecastMode);
    EXPECT_EQ(started->state.ForecastList.Count(), 1);
    EXPECT_TRUE(messages.warnings.contains("This part of the program is not available yet."));
    EXPECT_FALSE(w.MenuLocked());
}

TEST_F(MainMenuTest, AFaultyHarbourListSwitchesTheTownLayerOff)
{
    Start(Edition::MAREVA);
    QFile broken(dir.filePath("Haefen.txt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // One valid line and one faulty one: the valid harbour is kept, so the list counts 1, yet the
    // fault switches the layer off.
    broken.write("54.19 10.08 KIEL\nnot a harbour line\n");
    broken.close();
    started->settings.Staedte = true;
    window->Activate();
    EXPECT_FALSE(started->settings.Staedte);
    EXPECT_EQ(started->state.HarbourList.Count(), 1);
}

TEST(MemoryStatus, ReadFromMemInfo)
{
    const auto status = ParseMemInfo(
        "MemTotal:       16384000 kB\nMemFree:  1000 kB\n"
        "MemAvailable:    4096000 kB\n");
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->totalKb, 16384000);
    // Load is the share that is not available: (16384000 - 4096000) / 16384000 = 75 %. Using
    // MemFree instead would give nearly 100.
    EXPECT_EQ(status->loadPercent, 75);
    EXPECT_EQ(MemoryText(16384000, Language::English), "16,384,000 KB");
    EXPECT_EQ(MemoryText(16384000, Language::German), "16.384.000 KB");
    EXPECT_EQ(MemoryText(999, Language::German), "999 KB");
    // Figures that cannot be read give an empty result, not a status of zeros.
    EXPECT_FALSE(ParseMemInfo("MemTotal: x kB\n").has_value());
}

TEST_F(MainMenuTest, EveryTextOfTheWindowHasBothLanguages)
{
    // The captions differ between editions, so each is started in turn. Both languages are read
    // from the window's text tables without switching.
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::LITORA, Edition::SUPPLA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        MainMenuWindow& w = Start(edition);
        for (const WindowTexts::Pair& pair : w.Texts().Pairs()) {
            EXPECT_FALSE(pair.english.isEmpty()) << pair.german.toStdString();
            EXPECT_FALSE(pair.german.isEmpty()) << pair.english.toStdString();
        }
        for (const KeyedText& keyed : w.Texts().Keyed().Entries()) {
            EXPECT_FALSE(keyed.english.isEmpty()) << keyed.key.toStdString();
            EXPECT_FALSE(keyed.german.isEmpty()) << keyed.key.toStdString();
        }
    }
}

TEST_F(MainMenuTest, NewDataOpensTheDataAccessWindow)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    TFmailer dataAccess(*started, messages, nullptr, nullptr, &w);
    w.SetDataAccessWindow(&dataAccess);
    QWidget* shown = nullptr;
    // Queued before the click, the timer fires inside the dialog's own event loop. reject ends
    // that loop; without it Click would not return.
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        dataAccess.reject();
    });
    Click(w.Entry(3));
    EXPECT_EQ(shown, &dataAccess);
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainMenuTest, ARightClickShowsTheAboutBox)
{
    MainMenuWindow& w = Start(Edition::NAVIRO);
    QString text;
    QString title;
    const auto readBox = [&] {
        // If another window or none is on top, the cast gives null and the texts stay as they
        // were, so the checks below fail rather than crash.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            title = box->windowTitle();
            box->accept();
        }
    };
    QTimer::singleShot(0, readBox);
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(title, "About");
    EXPECT_TRUE(text.startsWith("NAVIRO\nVersion ")) << text.toStdString();
    EXPECT_TRUE(text.contains(" / ")) << text.toStdString();
    EXPECT_TRUE(text.contains(" KB\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Memory load: \\d+ %"))) << text.toStdString();

    MainMenuWindow& german = Start(Edition::NAVIRO, false, "49");
    QTimer::singleShot(0, readBox);
    QTest::mouseClick(&german, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_EQ(title, QString::fromUtf8("Über"));
    EXPECT_TRUE(text.contains(QRegularExpression("Speicherauslastung: \\d+ %")))
        << text.toStdString();
}

TEST_F(MainMenuTest, ARightClickOnHelpShowsOnlyItsMenu)
{
    MainMenuWindow& w = Start(Edition::MAREVA);
    QStringList shown;
    // Records what is on top at that moment, a menu by its entry texts or a dialog by its class
    // name, and closes it so that whatever holds the event loop can go on.
    const auto look = [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(popup))
                for (QAction* action : menu->actions())
                    shown << action->text();
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            shown << modal->metaObject()->className();
            modal->close();
        }
    };
    QTimer::singleShot(50, look);
    // Two looks catch two windows in a row: an about box opened by the click would be recorded and
    // closed at 50 ms, and the menu after it at 150 ms, leaving three names in the list.
    QTimer::singleShot(150, look);
    HoverLabel* help = w.Entry(5);
    const QPoint at = help->rect().center();
    QTest::mouseClick(help, Qt::RightButton, {}, at);
    // The window system follows a right click with this event; a test's click does not.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, help->mapToGlobal(at));
    QApplication::sendEvent(help, &request);
    // Longer than the second timer, so both looks have run while the locals they capture still
    // exist.
    QTest::qWait(250);
    EXPECT_EQ(shown, QStringList({"About", "Help"}));  // the menu, no about box before it
}

TEST_F(MainMenuTest, InDisplayModeTheSequenceOpensByItselfAndItsStopEnablesTheButton)
{
    // Start is not used because it shows the window before returning, and these settings must be
    // in place by then.
    started.reset(new StartedState);
    InitGlobalState(*started, Edition::MAREVA, {dir.filePath("mareva"), true}, nullptr);
    started->settings.Automatisch = true;
    started->settings.Analyse = true;
    started->settings.KartenIntervall = 0;
    QImage chart(40, 30, QImage::Format_RGB32);
    chart.fill(Qt::red);
    ASSERT_TRUE(chart.save(started->settings.DataDir + "nk00.bmp"));
    window.reset(new MainMenuWindow(*started, messages));
    ApplyEditionToMainWindow(*window);
    window->show();
    EXPECT_FALSE(window->SequenceButton()->isEnabled());

    // The sequence opens modally; it is stopped by a double click as soon as it shows.
    bool opened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* sequence = qobject_cast<TFAbfolge*>(QApplication::activeModalWidget())) {
            opened = true;
            QTest::mouseDClick(sequence, Qt::LeftButton);
        }
    });
    watch.start(50);
    // Runs the event loop for up to ten seconds until the button is enabled, which gives the
    // window the chance to open the sequence.
    QTRY_VERIFY_WITH_TIMEOUT(window->SequenceButton()->isEnabled(), 10000);
    EXPECT_TRUE(opened);
    EXPECT_EQ(messages.information, QStringList{SequenceEndCaption()});
}
