/*
 * Checks how the program starts, first as a child process run through a link whose file name
 * carries the edition, then inside the test process through RunProgram and InitGlobalState. The
 * child runs get one temporary directory for both the link and the runtime files, so what the
 * program creates can be looked up beside the link. The single-instance test holds the lock itself
 * and then starts a second copy on the same directory, while the last test builds the main window
 * from freshly initialised state for each row of its table.
 */
#include "app/program.h"
#include "app/main_menu_window.h"
#include "app/single_instance.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(MAREVA_PROGRAM_DIR "/mareva");

// A program directory of its own with a link to the built program under the given name.
QString LinkProgram(const QTemporaryDir& dir, const QString& name)
{
    // QFile::link does not overwrite, so a name can be linked once per directory; the link's name
    // and place are what the runs differ in.
    const QString link = dir.filePath(name);
    EXPECT_TRUE(QFile::link(kProgram, link));
    return link;
}

QProcessEnvironment HeadlessEnvironment(const QTemporaryDir& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child create windows on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    return env;
}

}  // namespace

TEST(Program, WithoutAnEditionInItsNameItEndsAtOnceWithExitCode0)
{
    QTemporaryDir dir;
    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment(dir));
    process.start(LinkProgram(dir, "weather"), {});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Daten")));
}

TEST(Program, ALinkNamedAfterAnEditionRunsItInItsOwnDirectory)
{
    QTemporaryDir dir;
    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment(dir));
    process.start(LinkProgram(dir, "MAREVA-LITORA"), {});
    ASSERT_TRUE(process.waitForStarted());
    // The first run creates its directories beside the link and keeps running.
    for (int i = 0; i < 200 && !QFileInfo::exists(dir.filePath("MAREVA2000.lock")); ++i)
        QThread::msleep(50);
    // The loop above gives up after 200 x 50 ms, about 10 s, without failing; this line decides.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("MAREVA2000.lock")));
    for (const char* sub : {"bak", "update", "Daten"})
        EXPECT_TRUE(QFileInfo(dir.filePath(sub)).isDir()) << sub;
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    // kill() returns before the child is gone, and the temporary directory should not be removed
    // under a running process.
    process.waitForFinished();
}

TEST(Program, ASecondCopyIsToldAndEndsWithExitCode255)
{
    QTemporaryDir dir;
    // Held to the end of the test, so both RunProgram calls below find the lock taken.
    SingleInstanceLock first(dir.path());
    ASSERT_TRUE(first.Acquire());
    RecordingMessages messages;
    const int code =
        RunProgram({dir.filePath("naviro"), false}, Edition::NAVIRO, nullptr, messages, dir.path());
    EXPECT_EQ(code, 255);
    EXPECT_EQ(messages.warnings, QStringList{"MAREVA bereits gestartet!"});
    // It read its settings before it gave up, as the first copy's files show.
    EXPECT_TRUE(QFileInfo(dir.filePath("Daten")).isDir());

    // Settings in English tell it in English.
    QFile ini(dir.filePath("naviro.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Allgemeines]\nLanguage=44\n");
    ini.close();
    messages.warnings.clear();
    EXPECT_EQ(
        RunProgram({dir.filePath("naviro"), false}, Edition::NAVIRO, nullptr, messages, dir.path()),
        255);
    EXPECT_EQ(messages.warnings, QStringList{"MAREVA already running!"});
}

TEST(MainMenuWindow, TakesCaptionSizeAndRegionLetterFromTheEdition)
{
    QTemporaryDir dir;
    const struct {
        Edition edition;
        const char* language;
        const char* last;
        const char* caption;
        const char* region;
    } cases[] = {
        {Edition::LITORA, "49", "s", "Kalandmet LITORA Informationsystem  Version ", "n"},
        {Edition::MAREVA, "49", "", "Kalandmet  Marevadienst  Version ", "n"},
        {Edition::MAREVA, "44", "sx", "Kalandmet  - Marine Weather Informationsystem  Version ",
         "s"},
        {Edition::ZONARIS, "44", "s", "Kalandmet MAREVA-Zonaris Informationsystem  Version ", "s"},
    };
    for (const auto& c : cases) {
        StartedState started;
        InitGlobalState(started, c.edition, {dir.filePath(EditionName(c.edition)), false}, nullptr);
        // Overrides what the initialisation set, and has to come before the window is built from
        // this state.
        started.settings.Language = c.language;
        started.settings.RegionLetter = c.last;
        RecordingMessages messages;
        MainMenuWindow window(started, messages);
        ApplyEditionToMainWindow(window);
        EXPECT_TRUE(window.windowTitle().startsWith(c.caption))
            << window.windowTitle().toStdString();
        // By now the letter has been rewritten: "s" becomes "n" for LITORA, an empty one becomes
        // "n", and "sx" is cut to "s".
        EXPECT_EQ(started.settings.RegionLetter, c.region);
        EXPECT_LE(window.width(), 1024);
        EXPECT_LE(window.height(), 768);
        EXPECT_EQ(window.width(), started.state.ScreenWidth);
    }
}
