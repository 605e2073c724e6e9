/*
 * Runs backup and restore on a temporary data directory and compares its contents before and
 * after. The flags in Settings choose file masks, BackupData packs the files that match into the
 * archive named by BackupArchive, and RestoreBackup reads that archive back. Each test gets new
 * directories and new Settings, in which the backup flags start switched off, and no archive
 * exists until the test makes one.
 */
#include "settings/settings.h"
#include "transfer/housekeeping.h"
#include "transfer/zip_writer.h"

#include "transfer_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class BackupTest : public ::testing::Test {
protected:
    // The files cover each mask at least once; "26121500.ven" and "notes.txt" match none, so they
    // show what a backup leaves out. Contents are made from the names, so no two files are alike.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        s_.DataDir = root_.filePath("Daten");
        s_.BackupDir = root_.filePath("bak");
        for (const char* name : {"nk00.bmp", "26121500.jpg", "26121500.vhn", "26121500.vhs",
                                 "26121500.aon", "26121500.xxn", "26121500.ven", "notes.txt"})
            ASSERT_TRUE(WriteBytes(s_.DataDir + "/" + name, QByteArray(name).repeated(100)));
    }
    QTemporaryDir root_;
    Settings s_;
};

TEST_F(BackupTest, TheMasksFollowTheSettingsInTheirOrder)
{
    EXPECT_TRUE(BackupMasks(s_).isEmpty());
    // Switched on in another order than the masks come out in, which shows that the order is fixed
    // by BackupMasks.
    s_.XXBk = s_.AktBk = s_.VhBk = s_.SatBk = s_.BmpBk = true;
    EXPECT_EQ(BackupMasks(s_), QStringList({"*.bmp", "*.jpg", "*.vh?", "*.ao?", "*.xx?"}));
}

TEST_F(BackupTest, ARestoreGivesBackTheSavedFilesAndOnlyThose)
{
    s_.VhBk = s_.AktBk = true;
    const BackupResult backup = BackupData(s_);
    ASSERT_TRUE(backup.written) << backup.message.toStdString();
    // The two flags stand for *.vh? and *.ao?. The question mark is one character, so vhn, vhs and
    // aon are saved.
    EXPECT_EQ(backup.files, 3);
    const auto saved = Snapshot(s_.DataDir);

    // Later the data directory changes: saved files are overwritten or deleted.
    ASSERT_TRUE(WriteBytes(s_.DataDir + "/26121500.vhn", "damaged"));
    ASSERT_TRUE(QFile::remove(s_.DataDir + "/26121500.aon"));
    ASSERT_TRUE(QFile::remove(s_.DataDir + "/26121500.ven"));  // not in the backup

    const RestoreResult restore = RestoreBackup(s_);
    ASSERT_TRUE(restore.restored) << restore.message.toStdString();
    QStringList restored = restore.files;
    // The order in which the archive is unpacked does not matter here.
    restored.sort();
    EXPECT_EQ(restored, QStringList({"26121500.aon", "26121500.vhn", "26121500.vhs"}));
    // The overwritten and the deleted saved file must be back as they were, while the unsaved .ven
    // file stays deleted.
    auto expected = saved;
    expected.remove("26121500.ven");
    EXPECT_EQ(Snapshot(s_.DataDir), expected);
}

TEST_F(BackupTest, WithEveryBackupSettingOffTheOldArchiveIsKept)
{
    // Without masks there is nothing to pack, and writing an empty archive would destroy the
    // earlier backup.
    ASSERT_TRUE(WriteBytes(BackupArchive(s_), "earlier backup"));
    const BackupResult backup = BackupData(s_);
    EXPECT_FALSE(backup.written);
    EXPECT_EQ(ReadBytes(BackupArchive(s_)), "earlier backup");
}

TEST_F(BackupTest, AMissingOrHostileBackupRestoresNothing)
{
    struct Case {
        const char* language;
        QString text;
    };
    // No archive exists yet, so both turns meet the missing backup; the language code picks the
    // message.
    for (const Case& c : {Case{"49", "Keinen gültigen Backup-File gefunden"},
                          Case{"44", "No valid backup file found"}}) {
        s_.Language = c.language;
        const RestoreResult restore = RestoreBackup(s_);
        EXPECT_FALSE(restore.restored);
        EXPECT_EQ(restore.message, c.text);
    }

    // The good member comes first: a restore that unpacked while still checking would have written
    // it before reaching the bad one. From "Daten" the second name leads to "prog/mareva" under
    // root_, which is why the snapshots cover the whole root.
    ZipMember good;
    good.name = "26121500.vhn";
    good.bytes = "from the backup";
    ZipMember escaping;
    escaping.name = "../prog/mareva";
    escaping.bytes = "replaced program";
    // No backup has run in this test, so the directory for the archive has to be made first.
    ASSERT_TRUE(QDir().mkpath(s_.BackupDir));
    ASSERT_TRUE(WriteZip(BackupArchive(s_), {good, escaping}));
    const auto before = Snapshot(root_.path());
    const RestoreResult restore = RestoreBackup(s_);
    EXPECT_FALSE(restore.restored);
    EXPECT_EQ(restore.message, "zip-archiv Mareva32.bck corrupt");
    EXPECT_EQ(Snapshot(root_.path()), before);
}

}  // namespace
