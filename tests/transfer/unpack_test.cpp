#include "transfer/unpack.h"
#include "transfer/housekeeping.h"
#include "transfer/program_update.h"
#include "transfer/zip_writer.h"

#include "support/recording_messages.h"
#include "transfer_fixtures.h"
#include "update_signing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UnpackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        s_.ProgramDir = root_.filePath("prog");
        s_.DataDir = root_.filePath("prog/Daten");
        s_.BackupDir = root_.filePath("prog/bak");
        s_.UpdateDir = root_.filePath("prog/update");
        for (const QString& dir : {s_.ProgramDir, s_.DataDir, s_.BackupDir, s_.UpdateDir})
            ASSERT_TRUE(QDir().mkpath(dir));
        s_.Language = "49";
        state_.edition = Edition::MAREVA;
    }
    void Zip(const QString& path, const std::vector<ZipMember>& members)
    {
        QString error;
        ASSERT_TRUE(WriteZip(path, members, ZipCompression::Default, &error))
            << error.toStdString();
    }
    UnpackOutcome Unpack(const QStringList& list)
    {
        return UnpackPackages(list, state_, s_, {}, messages_);
    }
    QTemporaryDir root_;
    Settings s_;
    AppState state_;
    RecordingMessages messages_;
};

TEST_F(UnpackTest, ThePackageIsTakenFromDataProgramOrBackupDirectory)
{
    struct Case {
        const char* where;
        QString Settings::*dir;
    };
    for (const Case& c : {Case{"data", &Settings::DataDir}, Case{"program", &Settings::ProgramDir},
                          Case{"backup", &Settings::BackupDir}}) {
        SCOPED_TRACE(c.where);
        QFile::remove(s_.DataDir + "/NVMainN.zip");
        QFile::remove(s_.DataDir + "/26121500.vhn");
        Zip(s_.*c.dir + "/NVMainN.zip", {File("26121500.vhn", c.where)});
        const UnpackOutcome outcome = Unpack({"NVMainN.zip"});
        EXPECT_TRUE(outcome.completed);
        EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join('\n').toStdString();
        EXPECT_EQ(ReadBytes(s_.DataDir + "/26121500.vhn"), c.where);
        // The archive stays in the data directory and nowhere else.
        EXPECT_TRUE(QFileInfo::exists(s_.DataDir + "/NVMainN.zip"));
        EXPECT_FALSE(QFileInfo::exists(s_.ProgramDir + "/NVMainN.zip"));
        EXPECT_FALSE(QFileInfo::exists(s_.BackupDir + "/NVMainN.zip"));
    }
}

TEST_F(UnpackTest, AMissingArchiveIsNamedAndEndsTheUnpacking)
{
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
        EXPECT_EQ(messages_.warnings, QStringList(c.text + s_.DataDir + "/NVVhsN.zip"));
        EXPECT_FALSE(QFileInfo::exists(s_.DataDir + "/nk00.png"));
    }
}

TEST_F(UnpackTest, ACorruptArchiveIsReportedAndItsFallbackIsUnpackedOnARetry)
{
    ASSERT_TRUE(WriteBytes(s_.DataDir + "/26121400.vhn", "yesterday"));
    // Start moved the previous good archive into the backup directory before the fetch ...
    Zip(s_.BackupDir + "/NVVhsN.zip", {File("26121400.vhn", "previous run")});
    // ... and the fetch brought a broken one.
    ASSERT_TRUE(WriteBytes(s_.DataDir + "/NVVhsN.zip", "PK\x03\x04 broken in transfer"));
    Zip(s_.DataDir + "/NVMap.zip", {File("nk00.png", "chart")});
    const auto before = Snapshot(s_.DataDir);

    UnpackOutcome outcome = Unpack({"NVVhsN.zip", "NVMap.zip"});
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(messages_.warnings, QStringList("zip-archiv NVVhsN.zip corrupt"));
    EXPECT_EQ(Snapshot(s_.DataDir), before);  // not even the next archive was unpacked

    // "Archiv entpacken": Start moves the archive away again; unpacking takes the fallback.
    ASSERT_TRUE(QFile::remove(s_.DataDir + "/NVVhsN.zip"));
    messages_.warnings.clear();
    outcome = Unpack({"NVVhsN.zip"});
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(ReadBytes(s_.DataDir + "/26121400.vhn"), "previous run");
}

TEST_F(UnpackTest, TheSatelliteFilmReplacesThePicturesButKeepsTheLatest)
{
    for (const char* name : {"26121400.jpg", "26121403.JPG", "akt.jpg", "nk00.jpg", "261214.jpg"})
        ASSERT_TRUE(WriteBytes(s_.DataDir + "/" + name, "old"));
    Zip(s_.DataDir + "/NVSatFi.zip", {File("26121500.jpg", "new"), File("26121503.jpg", "new")});
    ASSERT_TRUE(Unpack({"NVSatFi.zip"}).completed);
    QStringList pictures = QDir(s_.DataDir).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    EXPECT_EQ(pictures,
              QStringList({"261214.jpg", "26121500.jpg", "26121503.jpg", "akt.jpg", "nk00.jpg"}));
}

TEST_F(UnpackTest, TheOperatorInformationIsShownWhenItsSizeChanged)
{
    Zip(s_.DataDir + "/NVsmallN.zip", {File("marev.asc", "Wartung am Sonntag")});
    s_.Info = 0;
    EXPECT_TRUE(Unpack({"NVsmallN.zip"}).showOperatorInfo);
    EXPECT_EQ(s_.Info, 18);
    EXPECT_FALSE(Unpack({"NVsmallN.zip"}).showOperatorInfo);

    // In display mode nothing is checked, and a missing file changes nothing.
    state_.StartedWithArgument = true;
    ASSERT_TRUE(WriteBytes(s_.DataDir + "/marev.asc", "longer text than before"));
    EXPECT_FALSE(OperatorInfoChanged(s_.DataDir, "MAREVA", true, s_.Info));
    EXPECT_FALSE(OperatorInfoChanged(s_.DataDir, "NAVIRO", false, s_.Info));
    EXPECT_EQ(s_.Info, 18);
}

class UpdateUnpackTest : public UnpackTest {
protected:
    void SetUp() override
    {
        UnpackTest::SetUp();
        s_.UpdateKey = key_.publicKeyBase64;
        Zip(s_.DataDir + "/NVupdat.zip", {File("mareva", "#!/bin/sh\n"), File("neu.txt", "x")});
    }
    void Sign(const QString& archive, const UpdateSigningKey& key)
    {
        ASSERT_TRUE(SignUpdateArchive(archive, key));
    }
    const UpdateSigningKey key_ = NewSigningKey();
};

TEST_F(UpdateUnpackTest, ASignedUpdateIsUnpackedIntoTheUpdateDirectoryAndAskedFor)
{
    Sign(s_.DataDir + "/NVupdat.zip", key_);
    messages_.cancelWarnings = true;  // the user declines: the program keeps running
    const UnpackOutcome outcome = Unpack({"NVupdat.zip"});
    EXPECT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.quitForUpdate);
    EXPECT_EQ(messages_.warnings,
              QStringList("Um das update zu laden, wird das Programm beendet."));
    EXPECT_EQ(ReadBytes(s_.UpdateDir + "/mareva"), "#!/bin/sh\n");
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
    EXPECT_EQ(messages_.warnings,
              QStringList("Das Update ist nicht signiert: es wird nicht installiert."));
    EXPECT_FALSE(QFileInfo::exists(s_.DataDir + "/mareva"));
    EXPECT_FALSE(QFileInfo::exists(s_.UpdateDir + "/mareva"));
}

TEST_F(UpdateUnpackTest, AnUpdateWithoutAGoodSignatureIsNotUnpacked)
{
    const UpdateSigningKey other = NewSigningKey();
    struct Case {
        const char* what;
        bool sign;
        bool signWithOtherKey;
        QString key;
        QString warning;
    };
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
        QFile::remove(SignatureFileOf(dir + "/NVupdat.zip"));
        if (c.sign)
            Sign(dir + "/NVupdat.zip", c.signWithOtherKey ? other : key_);
        s_.UpdateKey = c.key;
        messages_.warnings.clear();
        const UnpackOutcome outcome = Unpack({"NVupdat.zip"});
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(messages_.warnings, QStringList(c.warning));
        EXPECT_FALSE(QFileInfo::exists(s_.UpdateDir + "/mareva"));
        EXPECT_FALSE(QFileInfo::exists(s_.UpdateDir + "/neu.txt"));
    }
}

}  // namespace
