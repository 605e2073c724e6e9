/*
 * Checks the clean-up of the data directory: deleting expired data files and old pictures, and
 * moving a file over an existing one. Each test works in its own temporary directory. Ages are set
 * through the files' modification times and compared with a fixed now, so the deletions do not
 * depend on the clock.
 */
#include "transfer/housekeeping.h"
#include "data/move_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

void WriteFileAged(const QString& path, const QDateTime& written)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("data");
    // Data still in the buffer would be written on closing and renew the modification time, so it
    // has to go out before the time is set.
    f.flush();
    ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
}

}  // namespace

TEST(Housekeeping, ExpiredDataFilesAreThoseWrittenBeforeTheDayLimit)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 15), QTime(9, 0));
    const QDateTime fiveDaysAgoNoon(QDate(2026, 12, 10), QTime(12, 0));
    const QDateTime threeDaysAgo(QDate(2026, 12, 12), QTime(12, 0));
    WriteFileAged(dir.filePath("26121012.vhn"), fiveDaysAgoNoon);
    WriteFileAged(dir.filePath("26121212.vhn"), threeDaysAgo);
    WriteFileAged(dir.filePath("26121012.aon"), fiveDaysAgoNoon);
    WriteFileAged(dir.filePath("26121012.fx3"), fiveDaysAgoNoon);
    WriteFileAged(dir.filePath("sat.jpg"), fiveDaysAgoNoon);
    WriteFileAged(dir.filePath("seewetter.txt"), fiveDaysAgoNoon);  // not a data file
    WriteFileAged(dir.filePath("chart.png"), fiveDaysAgoNoon);      // pictures go elsewhere

    // The limit is 4 days. The four files removed are the .vhn, .aon and .fx3 of 10 December and
    // sat.jpg; the .vhn of the 12th is only three days old.
    EXPECT_EQ(DeleteExpiredDataFiles(dir.path(), 4, now), 4);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({"26121212.vhn", "chart.png", "seewetter.txt"}));
}

TEST(Housekeeping, MoveReplacesTheDestinationOnlyWhenTheSourceExists)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("new.html");
    const QString destination = dir.filePath("old.html");
    WriteFileAged(destination, QDateTime::currentDateTime());
    EXPECT_FALSE(MoveFileReplacing(source, destination));
    EXPECT_TRUE(QFile::exists(destination));

    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("newer");
    // Closing writes the text out and releases the file, which Windows requires before it can be
    // moved.
    f.close();
    EXPECT_TRUE(MoveFileReplacing(source, destination));
    EXPECT_FALSE(QFile::exists(source));
    QFile moved(destination);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "newer");
}

TEST(Housekeeping, OldPicturesOfAStemGoWhenOlderThanTheDaysAndAutoDeleteIsOn)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 15), QTime(9, 0));
    WriteFileAged(dir.filePath("nk08.bmp"), now.addDays(-5));
    WriteFileAged(dir.filePath("nk08.pdf"), now.addDays(-4).addSecs(-60));  // just over 4 days
    WriteFileAged(dir.filePath("nk08.png"), now.addDays(-4).addSecs(60));   // just under
    WriteFileAged(dir.filePath("nk08.gif"), now.addDays(-9));               // not a picture of it
    WriteFileAged(dir.filePath("nk12.jpg"), now.addDays(-9));               // another stem

    // With automatic deletion off nothing goes, however old.
    EXPECT_EQ(DeleteOldPictures(dir.path(), "nk08", false, 4, now), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
    // The limit falls on 11 December, 9:00. The .pdf of 8:59 goes along with the older .bmp, while
    // the .png of 9:01 stays.
    EXPECT_EQ(DeleteOldPictures(dir.path(), "nk08", true, 4, now), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({"nk08.gif", "nk08.png", "nk12.jpg"}));
}
