/*
 * Runs UnpackPackages over real zip files in a temporary program tree and checks the files it
 * leaves, the warnings it gives and the outcome it returns. The base fixture keeps settings,
 * program state and recorded messages; archives are written first, unpacked by their listed name,
 * and the folders compared afterwards. Kept archives lie under their own name, fetched ones at the
 * path from IncomingArchivePath, and the source handed to Unpack has to match. The derived fixture
 * adds a signing key and an update archive. Tests that loop over cases reuse one tree, so they
 * reset warnings and leftovers between rounds.
 */
#include "transfer/unpack.h"
#include "transfer/archive_files.h"
#include "transfer/housekeeping.h"
#include "transfer/program_update.h"
#include "transfer/zip_writer.h"

#include "support/recording_messages.h"
#include "transfer_fixtures.h"
#include "update_signing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new object for each test, so tests share neither folders nor messages, while
// the rounds of a loop inside one test share both. The tree goes with root_ when the object is
// destroyed.
class UnpackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on paths
        // below a folder that was never made.
        ASSERT_TRUE(root_.isValid());
        // The other three directories lie inside the program directory. A check of prog therefore
        // has to list files without descending, or it would count those in Daten and bak as well.
        s_.ProgramDir = root_.filePath("prog");
        s_.DataDir = root_.filePath("prog/Daten");
        s_.BackupDir = root_.filePath("prog/bak");
        s_.UpdateDir = root_.filePath("prog/update");
        for (const QString& dir : {s_.ProgramDir, s_.DataDir, s_.BackupDir, s_.UpdateDir})
            ASSERT_TRUE(QDir().mkpath(dir));
        // The German texts expected below depend on this value; the test of the missing archive
        // switches to "44" for the English one.
        s_.Language = "49";
        state_.edition = Edition::MAREVA;
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failure here is
    // recorded and ends this helper only; the calling test goes on.
    void Zip(const QString& path, const std::vector<ZipMember>& members)
    {
        QString error;
        ASSERT_TRUE(WriteZip(path, members, ZipCompression::Default, &error))
            << error.toStdString();
    }
    // Passes the fixture's own settings and state, so what the unpacking changes in them, such as
    // Info, is still there for a second call in the same test.
    UnpackOutcome Unpack(const QStringList& list, ArchiveSource source = ArchiveSource::Kept)
    {
        return UnpackPackages(list, source, state_, s_, {}, messages_);
    }
    QTemporaryDir root_;
    Settings s_;
    AppState state_;
    RecordingMessages messages_;
};

TEST_F(UnpackTest, ThePackageIsTakenFromDataProgramOrBackupDirectoryInAnySpelling)
{
    struct Case {
        const char* where;
        // A pointer to member, so that a row can name a directory before its path is known;
        // s_.*c.dir reads the path from this test's settings.
        QString Settings::*dir;
        const char* onDisk;  // a copy placed by hand keeps the spelling it was given
        const char* listed;  // the list names archives as fetched: lower-cased
    };
    const Case cases[] = {
        {"data", &Settings::DataDir, "NVMainN.zip", "NVMainN.zip"},
        {"program", &Settings::ProgramDir, "NVMainN.zip", "NVMainN.zip"},
        {"backup", &Settings::BackupDir, "NVMainN.zip", "NVMainN.zip"},
        {"data", &Settings::DataDir, "NVMainN.zip", "nvmainn.zip"},
        {"program", &Settings::ProgramDir, "NVMainN.zip", "nvmainn.zip"},
        {"backup", &Settings::BackupDir, "nvmainn.zip", "NVMAINN.ZIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + c.onDisk + " listed " + c.listed);
        // The round before left its archive and the unpacked 26121500.vhn behind. Without this
        // clearing the next archive could be found in the wrong place, and the old file could pass
        // for a new one.
        for (const QString& dir : {s_.DataDir, s_.ProgramDir, s_.BackupDir})
            for (const QString& name : QDir(dir).entryList(QDir::Files))
                QFile::remove(dir + "/" + name);
        messages_.warnings.clear();
        // The member holds the name of the place it came from, so reading "backup" later proves
        // that this round's archive was unpacked and not a leftover from "program".
        Zip(s_.*c.dir + "/" + c.onDisk, {File("26121500.vhn", c.where)});
        const UnpackOutcome outcome = Unpack({c.listed});
        EXPECT_TRUE(outcome.completed);
        EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join('\n').toStdString();
        EXPECT_EQ(ReadBytes(s_.DataDir + "/26121500.vhn"), c.where);
        // The archive stays in the data directory and nowhere else.
        EXPECT_EQ(QDir(s_.DataDir).entryList({"*.zip"}, QDir::Files).size(), 1);
        // Name filters of QDir ignore case unless told otherwise, so "*.zip" would also find a
        // copy left as NVMAINN.ZIP. Subfolders are not searched, which keeps the archive in Daten
        // out of this list.
        EXPECT_TRUE(QDir(s_.ProgramDir).entryList({"*.zip"}, QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(s_.BackupDir).entryList({"*.zip"}, QDir::Files).isEmpty());
    }
}

TEST_F(UnpackTest, AMissingArchiveIsNamedAndEndsTheUnpacking)
{
    // The second archive in the list is good. Its nk00.png can only stay away if the missing first
    // one stops the whole list rather than being skipped.
    Zip(s_.DataDir + "/NVMap.zip", {File("nk00.png", "chart")});
    struct Case {
        const char* language;
        QString text;
    };
    for (const Case& c : {Case{"49", "Kein gültiges Zip-Archiv gefunden!: "},
                          Case{"44", "No valid zip-file found: "}}) {
        s_.Language = c.language;
        messages_.warnings.clear();
        const UnpackOutcome outcome = Unpack({"NVVhsN.zip", "NVMap.zip"});
        EXPECT_FALSE(outcome.completed);
        // Exactly one warning is expected, and it gives the path in the data directory with the
        // name spelled as listed, though other directories are searched too.
        EXPECT_EQ(messages_.warnings, QStringList(c.text + s_.DataDir + "/NVVhsN.zip"));
        EXPECT_FALSE(QFileInfo::exists(s_.DataDir + "/nk00.png"));
    }
}

// A fetched archive that cannot be unpacked whole changes nothing: the archive of the last
// fetch, what it unpacked and the fallback in the backup directory all stay.
TEST_F(UnpackTest, ARefusedFetchedArchiveLeavesDataAndBackupAsTheyWere)
{
    // Three generations told apart by name: 26121300 is the fallback, 26121400 the last fetch with
    // its unpacked file, 26121500 the new one that must not get in.
    Zip(s_.DataDir + "/nvvhsn.zip", {File("26121400.vhn", "previous run")});
    ASSERT_TRUE(WriteBytes(s_.DataDir + "/26121400.vhn", "previous run"));
    Zip(s_.BackupDir + "/nvvhsn.zip", {File("26121300.vhn", "run before")});
    // Both snapshots are taken before the incoming archive is written, so a refused archive left
    // lying in the data directory would fail the comparison as well.
    const auto data = Snapshot(s_.DataDir);
    const auto backup = Snapshot(s_.BackupDir);
    const QString incoming = IncomingArchivePath(s_.DataDir, "nvvhsn.zip");

    struct Case {
        const char* what;
        std::vector<ZipMember> members;  // empty: bytes that are no archive
    };
    // In the second case a good member comes before the bad one. Unpacking member by member
    // straight into the data directory would leave 26121500.vhn there and show up in the snapshot.
    const Case cases[] = {
        {"broken in transfer", {}},
        {"a member climbing out", {File("26121500.vhn", "new"), File("../evil.vhn", "x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages_.warnings.clear();
        if (c.members.empty())
            ASSERT_TRUE(WriteBytes(incoming, "PK\x03\x04 broken in transfer"));
        else
            Zip(incoming, c.members);
        const UnpackOutcome outcome = Unpack({"nvvhsn.zip"}, ArchiveSource::Fetched);
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.unpacked, 0);
        EXPECT_EQ(messages_.warnings, QStringList("zip-archiv nvvhsn.zip corrupt"));
        EXPECT_EQ(Snapshot(s_.DataDir), data);
        EXPECT_EQ(Snapshot(s_.BackupDir), backup);
        EXPECT_FALSE(QFileInfo::exists(root_.filePath("evil.vhn")));
    }
}

// Once unpacked, the fetched archive takes its name and the one it replaces becomes the
// fallback, unless that one cannot be read: then the fallback there stays.
TEST_F(UnpackTest, AnUnpackedArchiveReplacesThePreviousWhichBecomesTheFallbackWhenReadable)
{
    struct Case {
        const char* what;
        bool previousReadable;
    };
    for (const Case& c : {Case{"a good previous archive", true},
                          Case{"a previous archive broken off by an older version", false}}) {
        SCOPED_TRACE(c.what);
        Zip(s_.BackupDir + "/nvvhsn.zip", {File("26121300.vhn", "run before")});
        // The previous archive is spelled NVVhsN.zip and the fetched one nvvhsn.zip. On a file
        // system that tells case apart these are two files, so the replacement has to look for the
        // old one in any spelling.
        if (c.previousReadable)
            Zip(s_.DataDir + "/NVVhsN.zip", {File("26121400.vhn", "previous run")});
        else
            ASSERT_TRUE(WriteBytes(s_.DataDir + "/NVVhsN.zip", "PK\x03\x04 cut"));
        // All three archives are read before the call, because it moves or replaces them;
        // afterwards their bytes show which one ended up where.
        const QByteArray previous = ReadBytes(s_.DataDir + "/NVVhsN.zip");
        const QByteArray fallback = ReadBytes(s_.BackupDir + "/nvvhsn.zip");
        const QString incoming = IncomingArchivePath(s_.DataDir, "nvvhsn.zip");
        Zip(incoming, {File("26121500.vhn", "new run")});
        const QByteArray fetched = ReadBytes(incoming);

        const UnpackOutcome outcome = Unpack({"nvvhsn.zip"}, ArchiveSource::Fetched);
        EXPECT_TRUE(outcome.completed);
        EXPECT_EQ(outcome.unpacked, 1);
        EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join('\n').toStdString();
        EXPECT_EQ(ReadBytes(s_.DataDir + "/26121500.vhn"), "new run");
        // Hidden files are listed too, so neither the old spelling nor a hidden temporary archive
        // may remain beside the new one.
        EXPECT_EQ(QDir(s_.DataDir).entryList({"*.zip"}, QDir::Files | QDir::Hidden),
                  QStringList("nvvhsn.zip"));
        EXPECT_EQ(ReadBytes(s_.DataDir + "/nvvhsn.zip"), fetched);
        EXPECT_EQ(QDir(s_.BackupDir).entryList({"*.zip"}, QDir::Files), QStringList("nvvhsn.zip"));
        // A readable previous archive moves into the backup directory and replaces the one there.
        // An unreadable one must not, or the last usable fallback would be lost.
        EXPECT_EQ(ReadBytes(s_.BackupDir + "/nvvhsn.zip"),
                  c.previousReadable ? previous : fallback);
        EXPECT_FALSE(QFileInfo::exists(incoming));
        // The next round writes its previous archive as NVVhsN.zip; with nvvhsn.zip still there it
        // would start with two.
        ASSERT_TRUE(QFile::remove(s_.DataDir + "/nvvhsn.zip"));
    }
}

TEST_F(UnpackTest, TheSatelliteFilmReplacesThePicturesButKeepsTheLatest)
{
    struct Case {
        const char* name;  // as built, and as fetched
        ArchiveSource source;
    };
    for (const Case& c :
         {Case{"NVSatFi.zip", ArchiveSource::Kept}, Case{"nvsatfi.zip", ArchiveSource::Kept},
          Case{"nvsatfi.zip", ArchiveSource::Fetched}}) {
        SCOPED_TRACE(c.name);
        // The first two names, eight digits each, are expected to go, the upper-case ending
        // included. The other three stay: akt.jpg and nk00.jpg are no such numbers, and 261214.jpg
        // has only six digits.
        for (const char* name :
             {"26121400.jpg", "26121403.JPG", "akt.jpg", "nk00.jpg", "261214.jpg"})
            ASSERT_TRUE(WriteBytes(s_.DataDir + "/" + name, "old"));
        const QString archive = c.source == ArchiveSource::Fetched
                                    ? IncomingArchivePath(s_.DataDir, c.name)
                                    : s_.DataDir + "/" + c.name;
        Zip(archive, {File("26121500.jpg", "new"), File("26121503.jpg", "new")});
        ASSERT_TRUE(Unpack({c.name}, c.source).completed);
        const QStringList pictures = QDir(s_.DataDir).entryList({"*.jpg"}, QDir::Files, QDir::Name);
        // The filter ignores case, so a surviving 26121403.JPG would appear in this list. From the
        // second round on, the pictures of the round before are there too and are written anew.
        EXPECT_EQ(pictures, QStringList({"261214.jpg", "26121500.jpg", "26121503.jpg", "akt.jpg",
                                         "nk00.jpg"}));
        EXPECT_EQ(ReadBytes(s_.DataDir + "/26121500.jpg"), "new");
        // Otherwise this round's archive would still lie in the data directory when the next round
        // brings its own.
        QFile::remove(s_.DataDir + "/" + c.name);
    }
}

TEST_F(UnpackTest, ARefusedSatelliteFilmLeavesThePictures)
{
    for (const char* name : {"26121400.jpg", "akt.jpg"})
        ASSERT_TRUE(WriteBytes(s_.DataDir + "/" + name, "old"));
    // Taken after the pictures but before the broken film. Removing the old pictures before the
    // archive has proved readable would fail the comparison.
    const auto before = Snapshot(s_.DataDir);
    ASSERT_TRUE(WriteBytes(IncomingArchivePath(s_.DataDir, "nvsatfi.zip"), "PK\x03\x04 cut"));
    EXPECT_FALSE(Unpack({"nvsatfi.zip"}, ArchiveSource::Fetched).completed);
    EXPECT_EQ(Snapshot(s_.DataDir), before);
}

TEST_F(UnpackTest, TheOperatorInformationIsShownWhenItsSizeChanged)
{
    Zip(s_.DataDir + "/NVsmallN.zip", {File("marev.asc", "Wartung am Sonntag")});
    // Info keeps the size last seen. The text has 18 bytes, so the first call finds 0 against 18,
    // reports a change and stores 18; the second finds 18 against 18 and reports none.
    s_.Info = 0;
    EXPECT_TRUE(Unpack({"NVsmallN.zip"}).showOperatorInfo);
    EXPECT_EQ(s_.Info, 18);
    EXPECT_FALSE(Unpack({"NVsmallN.zip"}).showOperatorInfo);

    // In display mode nothing is checked, and a missing file changes nothing.
    state_.StartedWithArgument = true;
    // The new text has 23 bytes against the stored 18, so only the third argument, true, can keep
    // the next call from reporting a change.
    ASSERT_TRUE(WriteBytes(s_.DataDir + "/marev.asc", "longer text than before"));
    EXPECT_FALSE(OperatorInfoChanged(s_.DataDir, "MAREVA", true, s_.Info));
    // No file was written for this edition, and the stored size must stay 18 instead of falling to
    // 0.
    EXPECT_FALSE(OperatorInfoChanged(s_.DataDir, "NAVIRO", false, s_.Info));
    EXPECT_EQ(s_.Info, 18);
}

// Starts each test with an unsigned update archive and the matching public key in the settings, so
// a test only has to add, omit or spoil the signature.
class UpdateUnpackTest : public UnpackTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it sets DataDir and creates the folder into which the archive
        // is written.
        UnpackTest::SetUp();
        s_.UpdateKey = key_.publicKeyBase64;
        Zip(s_.DataDir + "/NVupdat.zip", {File("mareva", "#!/bin/sh\n"), File("neu.txt", "x")});
    }
    void Sign(const QString& archive, const UpdateSigningKey& key)
    {
        ASSERT_TRUE(SignUpdateArchive(archive, key));
    }
    // Initialised when the object is built, hence before SetUp reads the public half. Each test
    // gets its own pair.
    const UpdateSigningKey key_ = NewSigningKey();
};

TEST_F(UpdateUnpackTest, ASignedUpdateIsUnpackedIntoTheUpdateDirectoryAndAskedFor)
{
    Sign(s_.DataDir + "/NVupdat.zip", key_);
    // The question whether to quit is put as a warning. That is why one warning is expected
    // although the update succeeds, and why declining it leaves quitForUpdate false while
    // completed stays true.
    messages_.cancelWarnings = true;  // the user declines: the program keeps running
    const UnpackOutcome outcome = Unpack({"NVupdat.zip"});
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.quitForUpdate);
    EXPECT_EQ(messages_.warnings,
              QStringList("Um das update zu laden, wird das Programm beendet."));
    EXPECT_EQ(ReadBytes(s_.UpdateDir + "/mareva"), "#!/bin/sh\n");
    // The signature file moves along with its archive, so the pair can be checked again in the
    // update directory.
    EXPECT_TRUE(QFileInfo::exists(s_.UpdateDir + "/NVupdat.zip.sig"));
    EXPECT_FALSE(QFileInfo::exists(s_.DataDir + "/NVupdat.zip"));
    EXPECT_FALSE(QFileInfo::exists(s_.DataDir + "/mareva"));
}

TEST_F(UpdateUnpackTest, AnUpperCaseNameIsAnUpdateToo)
{
    // Unsigned: taken for a package, it would be unpacked into the data directory unchecked.
    ASSERT_TRUE(QFile::rename(s_.DataDir + "/NVupdat.zip", s_.DataDir + "/NVUPDAT.ZIP"));
    const UnpackOutcome outcome = Unpack({"NVUPDAT.ZIP"});
    EXPECT_FALSE(outcome.completed);
    // The message about the missing signature shows that the name was taken for an update; an
    // ordinary package would have been unpacked without it.
    EXPECT_EQ(messages_.warnings,
              QStringList("Das Update ist nicht signiert: es wird nicht installiert."));
    EXPECT_FALSE(QFileInfo::exists(s_.DataDir + "/mareva"));
    EXPECT_FALSE(QFileInfo::exists(s_.UpdateDir + "/mareva"));
}

TEST_F(UpdateUnpackTest, AnUpdateWithoutAGoodSignatureIsNotUnpacked)
{
    // A complete, working key pair whose public half is not in the settings, so the signature is
    // well formed and fails only against the configured key.
    const UpdateSigningKey other = NewSigningKey();
    struct Case {
        const char* what;
        bool sign;
        bool signWithOtherKey;
        QString key;
        QString warning;
    };
    // Saved before the loop, since every round overwrites s_.UpdateKey.
    const QString key = s_.UpdateKey;
    const std::vector<Case> cases{
        {"no signature", false, false, key,
         "Das Update ist nicht signiert: es wird nicht installiert."},
        {"another key", true, true, key,
         "Die Signatur des Updates ist ungültig: es wird nicht installiert."},
        {"no key set", true, false, "",
         "Kein Schlüssel für Updates eingetragen (Server/UpdateKey): das Update wird nicht "
         "installiert."},
        {"key not base64 of 32 bytes", true, false, "c2hvcnQ=",
         "Der Schlüssel für Updates (Server/UpdateKey) ist ungültig: das Update wird nicht "
         "installiert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first round finds the archive in the data directory, later ones where the first
        // moved it.
        const QString dir =
            QFileInfo::exists(s_.DataDir + "/NVupdat.zip") ? s_.DataDir : s_.UpdateDir;
        // A signature from an earlier round must not count for this one. The last two rows sign
        // with the right key, which leaves the configured key as their only fault.
        QFile::remove(SignatureFileOf(dir + "/NVupdat.zip"));
        if (c.sign)
            Sign(dir + "/NVupdat.zip", c.signWithOtherKey ? other : key_);
        s_.UpdateKey = c.key;
        messages_.warnings.clear();
        const UnpackOutcome outcome = Unpack({"NVupdat.zip"});
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(messages_.warnings, QStringList(c.warning));
        // Both members are looked for, since a refusal has to come before the first of them is
        // written.
        EXPECT_FALSE(QFileInfo::exists(s_.UpdateDir + "/mareva"));
        EXPECT_FALSE(QFileInfo::exists(s_.UpdateDir + "/neu.txt"));
    }
}

}  // namespace
