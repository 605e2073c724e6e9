/*
 * Follows the program from its launch arguments to its shutdown, with a temporary directory as the
 * program directory. InitGlobalState() fills a StartedState from the edition, the launch data and
 * the settings file, if there is one; Shutdown() later writes the settings back and deletes
 * expired data. The tests in between cover the screen layout, the help files brought by an update
 * and the lock that admits a single instance. What a run starts with depends on whether a settings
 * file was found, so several tests write one before calling InitGlobalState().
 */
#include "state/startup.h"
#include "app/shutdown.h"
#include "app/single_instance.h"
#include "base/help_topics.h"
#include "support/fake_password_store.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

void WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(Startup, ProgramFileKeepsTheNameItWasCalledBy)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("litora");
    // The link has the name of an edition and points to a program of another name, so resolving it
    // would lose the name the program was called by.
    ASSERT_TRUE(QFile::link("/bin/true", link));
    LaunchInfo launch = LaunchInfoFromArguments({link});
    EXPECT_EQ(launch.programFile, link);  // the link, not what it points to
    EXPECT_FALSE(launch.startedWithArgument);
    EXPECT_EQ(ProgramDirOf(launch), dir.path() + "/");

    launch = LaunchInfoFromArguments({link, "show"});
    EXPECT_TRUE(launch.startedWithArgument);

    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // A relative call is resolved against the current directory, and the "./" disappears from the
    // result.
    launch = LaunchInfoFromArguments({"./litora"});
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked; later tests would otherwise run in a directory that has been deleted.
    QDir::setCurrent(old);
    EXPECT_EQ(launch.programFile, link);
}

// Width and height are capped separately: 1920 by 700 becomes 1024 by 700. In all three cases the
// scale is the capped width divided by 640, so 1024 gives 1.6 and 800 gives 1.25, and the height
// has no part in it.
TEST(Startup, ScreenLayoutIsCappedAt1024By768)
{
    const struct {
        QSize screen;
        int width, height;
        float scale;
    } cases[] = {{{1280, 1024}, 1024, 768, 1.6f},
                 {{800, 600}, 800, 600, 1.25f},
                 {{1920, 700}, 1024, 700, 1.6f}};
    for (const auto& c : cases) {
        const ScreenLayout layout = LayoutForScreen(c.screen);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_FLOAT_EQ(layout.scaleFactor, c.scale);
        EXPECT_FLOAT_EQ(layout.symbolScale, c.scale * 0.55f);
    }
}

TEST(Startup, FirstRunCreatesTheDirectoriesAndTakesFirstRunDefaults)
{
    QTemporaryDir dir;
    FakePasswordStore passwords;
    StartedState started;
    // No settings file exists yet, and the program file is just a path: nothing of that name has
    // to be on disk, since the directories are made beside it.
    InitGlobalState(started, Edition::NAVIRO, {dir.filePath("naviro"), false}, &passwords);
    EXPECT_FALSE(started.settingsFileFound);
    for (const char* sub : {"bak", "update", "Daten"})
        EXPECT_TRUE(QFileInfo(dir.filePath(sub)).isDir()) << sub;
    EXPECT_EQ(started.settings.DataDir, dir.path() + "/Daten/");
    EXPECT_EQ(started.settings.Grid, 50);           // first run
    EXPECT_FALSE(started.settings.FtpPassiveMode);  // first run
    EXPECT_EQ(started.settingsContext.filePath, dir.filePath("naviro.ini"));
    EXPECT_EQ(started.state.edition, Edition::NAVIRO);
    EXPECT_EQ(started.state.Steps.count, 12);
    EXPECT_EQ(started.state.Steps.hours, 6);
    EXPECT_EQ(started.state.CurrentColours[6], QColor(255, 0, 0));  // red
    // The palette counts from 0, so index 20 is the 21st entry; its neighbour at 19 is checked as
    // well to catch a shift by one.
    EXPECT_EQ(started.state.Palette[20], QColor(255, 255, 255));    // the 21st entry is white
    EXPECT_EQ(started.state.Palette[19], QColor(0, 0, 0));
    EXPECT_TRUE(started.state.SeaAreas.Code[0].isEmpty());  // sea areas belong to SUPPLA
}

TEST(Startup, SupplaFillsItsSeaAreas)
{
    QTemporaryDir dir;
    StartedState started;
    InitGlobalState(started, Edition::SUPPLA, {dir.filePath("suppla"), false}, nullptr);
    EXPECT_EQ(started.state.SeaAreas.Code[11], "N10");
    EXPECT_EQ(started.state.SeaAreas.AreaName[21], "sea of aaland");
}

TEST(Startup, AKeyMissingFromTheFileTakesItsOwnDefault)
{
    QTemporaryDir dir;
    // One key is enough for the file to count as found, and from then on the missing keys no
    // longer get the first run's values: Grid is 0 and not 50, and FtpPassiveMode is true and not
    // false.
    WriteText(dir.filePath("mareva.ini"), "[Region]\nNord=600\n");
    StartedState started;
    InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), true}, nullptr);
    EXPECT_TRUE(started.settingsFileFound);
    EXPECT_TRUE(started.state.StartedWithArgument);
    EXPECT_EQ(started.settings.Grid, 0);  // missing key, unlike the first run's 50
    EXPECT_TRUE(started.settings.FtpPassiveMode);
    // The file keeps the latitude in tenths of a degree: 600 is read as 60.0.
    EXPECT_DOUBLE_EQ(started.settings.Nord, 60.0);
    EXPECT_TRUE(QFileInfo(dir.filePath("Daten")).isDir());
}

TEST(Startup, TheRouteOfTheSettingsIsNamedAsTheRouteTableKeepsIt)
{
    QTemporaryDir dir;
    WriteText(dir.filePath("mareva.ini"), "[Region]\nStrecke=Kiel nach Skagen ueber Anholt\n");
    StartedState started;
    InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
    // The name is cut to 15 characters. Left at full length, it would not equal the name kept in
    // the route table.
    EXPECT_EQ(started.state.Route.RouteName, "Kiel nach Skage");
}

TEST(Startup, HelpFileFollowsTheLanguageSetting)
{
    EXPECT_EQ(HelpFileFor(Edition::MAREVA, "44"), "mareva44.html");
    // Any code but 44 among these gives the German file, here shown for 1; LITORA gives its one
    // file even for 44.
    EXPECT_EQ(HelpFileFor(Edition::MAREVA, "1"), "mareva49.html");
    EXPECT_EQ(HelpFileFor(Edition::MAREVA, "49"), "mareva49.html");
    EXPECT_EQ(HelpFileFor(Edition::LITORA, "44"), "litora49.html");
}

TEST(Startup, MissingHelpFilesMoveInFromTheUpdateDirectory)
{
    QTemporaryDir dir;
    Settings settings;
    settings.ProgramDir = dir.path() + "/";
    settings.UpdateDir = dir.filePath("update") + "/";
    QDir().mkpath(settings.UpdateDir);
    WriteText(settings.UpdateDir + "velira49.html", "de");
    WriteText(settings.UpdateDir + "velira44.html", "en");
    MoveHelpFilesFromUpdateDir(Edition::VELIRA, settings);
    EXPECT_TRUE(QFile::exists(settings.ProgramDir + "velira49.html"));
    EXPECT_TRUE(QFile::exists(settings.ProgramDir + "velira44.html"));
    // The file was moved and not copied, so it is gone from the update directory.
    EXPECT_FALSE(QFile::exists(settings.UpdateDir + "velira49.html"));

    // LITORA takes only its one file; a file missing in the update directory is skipped.
    WriteText(settings.UpdateDir + "litora49.html", "de");
    MoveHelpFilesFromUpdateDir(Edition::LITORA, settings);
    EXPECT_TRUE(QFile::exists(settings.ProgramDir + "litora49.html"));
    MoveHelpFilesFromUpdateDir(Edition::MAREVA, settings);
    EXPECT_FALSE(QFile::exists(settings.ProgramDir + "mareva49.html"));

    // A help file already in place is not replaced.
    WriteText(settings.UpdateDir + "velira49.html", "newer");
    MoveHelpFilesFromUpdateDir(Edition::VELIRA, settings);
    // The newer file still lies in the update directory, which shows that it was not moved over
    // the one in place.
    EXPECT_TRUE(QFile::exists(settings.UpdateDir + "velira49.html"));
}

TEST(SingleInstance, ASecondLockFailsWhileTheFirstIsHeld)
{
    QTemporaryDir dir;
    SingleInstanceLock first(dir.path());
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.FilePath().endsWith("MAREVA2000.lock"));

    // Both locks live in the same process, so the second has to fail even though the holder's
    // process id is its own.
    SingleInstanceLock second(dir.path());
    EXPECT_FALSE(second.Acquire());
}

TEST(SingleInstance, ALockLeftByAProcessThatEndedIsTakenOver)
{
    QTemporaryDir dir;
    QProcess gone;
    gone.start("/bin/true");
    ASSERT_TRUE(gone.waitForFinished());
    // QProcess reports 0 as the id once no program is running, and 999999 is written in that case.
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    QFile stale(dir.filePath("MAREVA2000.lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lock file has three lines: process id, program name and host name. The host has to be
    // this machine, because a process id can be looked up only where the process ran.
    stale.write(QByteArray::number(deadPid ? deadPid : 999999) + "\nmareva\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
    // Closing writes the buffered lines out, so the lock finds the whole content.
    stale.close();
    SingleInstanceLock lock(dir.path());
    EXPECT_TRUE(lock.Acquire());
}

TEST(Shutdown, WritesTheSettingsAndDeletesExpiredData)
{
    QTemporaryDir dir;
    StartedState started;
    InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
    const QString old = started.settings.DataDir + "24010100.vhn";
    WriteText(old, "x");
    QFile f(old);
    // setFileTime() needs an open file, and Append opens it without emptying it. Both the date in
    // the name and the time of change are now long past.
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-30),
                              QFileDevice::FileModificationTime));
    f.close();
    RecordingMessages messages;
    Shutdown(started, messages);
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("mareva.ini")));
    EXPECT_FALSE(QFile::exists(old));
}

TEST(Shutdown, WritesWhatTheRunChangedAndKeepsWhatWasEditedInTheFileMeanwhile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("mareva.ini");
    WriteText(file, "[Server]\nHost=127.0.0.1\nFTP Name=alt\n");
    StartedState started;
    InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
    started.settings.LoeschAutom = false;
    // The run changes the name but not the host, while the file written next changes the host but
    // not the name. Shutdown() has to join the two: the name becomes neu, and the host keeps the
    // port added in the file. Writing all settings from memory would bring the old host back.
    started.settings.FtpName = "neu";
    // Another program, or the user in an editor, points the program at another server.
    WriteText(file, "[Server]\nHost=127.0.0.1:2121\nFTP Name=alt\n");
    RecordingMessages messages;
    Shutdown(started, messages);
    EXPECT_TRUE(messages.warnings.isEmpty());

    // Read into a new object, so the values checked come from the file and not from the run's
    // memory.
    Settings read;
    ASSERT_TRUE(ReadSettings(read, started.settingsContext));
    EXPECT_EQ(read.Host, "127.0.0.1:2121");
    EXPECT_EQ(read.FtpName, "neu");
    EXPECT_FALSE(read.LoeschAutom);
}

TEST(Shutdown, ReportsASettingsFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    StartedState started;
    InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
    started.settings.LoeschAutom = false;
    started.settings.Language = "44";
    WriteText(dir.filePath("blocked"), "a file where a directory would have to be");
    // Set only after InitGlobalState(), so the start runs as usual and just the saving fails. A
    // plain file in the place of a directory stops the write whatever rights the user has, which a
    // read-only directory would not do for an administrator.
    started.settingsContext.filePath = dir.filePath("blocked/mareva.ini");
    RecordingMessages messages;
    Shutdown(started, messages);
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings[0],
              "The settings could not be saved to " + started.settingsContext.filePath);
}
