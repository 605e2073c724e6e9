/*
 * Tests the way from a downloaded update archive to the replaced program: the check of the
 * archive's signature, the refusal to install without a valid one, and the shell script that does
 * the copying once the running program has ended. The script is run both directly, where its exit
 * code can be read, and through InstallUpdate, where it is detached and only its effects on the
 * files can be watched. A sleep process plays the running program; killing it is what lets the
 * script go on.
 */
#include "transfer/program_update.h"
#include "transfer/zip_writer.h"
#include "update_signing.h"

#include "transfer_fixtures.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own directory tree
// and its own key pair. SetUp leaves the archive unsigned; a test that needs a signature calls
// Sign() itself.
class ProgramUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        program_ = root_.filePath("prog");
        update_ = root_.filePath("prog dir's update");  // blanks and quotes must not matter
        temp_ = root_.filePath("tmp");
        for (const QString& dir : {program_, update_, temp_})
            ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(WriteBytes(program_ + "/mareva", "old program"));
        // An older backup is present from the start, so the tests can tell whether the backup was
        // replaced (it then reads "old program") or left alone ("older program").
        ASSERT_TRUE(WriteBytes(program_ + "/mareva.old", "older program"));
        ASSERT_TRUE(WriteBytes(update_ + "/mareva", "new program"));
        ASSERT_TRUE(WriteBytes(update_ + "/Haefen.txt", "new harbours"));
        ASSERT_TRUE(WriteBytes(update_ + "/help_de.html", "new help"));
        ASSERT_TRUE(WriteBytes(update_ + "/other.bin", "not copied"));

        archive_ = update_ + "/NVupdat.zip";
        ZipMember member;
        member.name = "mareva";
        member.bytes = "new program";
        ASSERT_TRUE(WriteZip(archive_, {member}));
    }
    void Sign(const UpdateSigningKey& key) { ASSERT_TRUE(SignUpdateArchive(archive_, key)); }
    // Describes an installation in the fixture's directories, checked against key_. The caller
    // gives only the process the script has to wait for; 0 serves where no script is expected to
    // start.
    UpdateInstallation Installation(qint64 pid) const
    {
        UpdateInstallation i;
        i.programDir = program_;
        i.updateDir = update_;
        i.programFile = "mareva";
        i.archivePath = archive_;
        i.publicKeyBase64 = key_.publicKeyBase64;
        i.pid = pid;
        i.tempDir = temp_;
        return i;
    }
    QTemporaryDir root_;
    QString program_, update_, temp_, archive_;
    const UpdateSigningKey key_ = NewSigningKey();
};

TEST_F(ProgramUpdateTest, SignaturesAreCheckedAgainstTheKeyOfTheSettings)
{
    const UpdateSigningKey other = NewSigningKey();

    EXPECT_EQ(VerifyUpdateSignature(archive_, key_.publicKeyBase64), SignatureCheck::NoSignature);
    Sign(key_);
    EXPECT_EQ(VerifyUpdateSignature(archive_, key_.publicKeyBase64), SignatureCheck::Valid);
    EXPECT_EQ(VerifyUpdateSignature(archive_, other.publicKeyBase64), SignatureCheck::Invalid);
    EXPECT_EQ(VerifyUpdateSignature(archive_, ""), SignatureCheck::NoKey);
    EXPECT_EQ(VerifyUpdateSignature(archive_, "not base64!"), SignatureCheck::BadKey);

    // One byte of the archive changed after signing.
    QByteArray bytes = ReadBytes(archive_);
    // XOR with 1 flips the lowest bit, so the byte is sure to differ while the length of the
    // archive stays the same. Writing a fixed value could by chance leave the archive as it was
    // signed.
    bytes[10] = static_cast<char>(bytes[10] ^ 1);
    ASSERT_TRUE(WriteBytes(archive_, bytes));
    EXPECT_EQ(VerifyUpdateSignature(archive_, key_.publicKeyBase64), SignatureCheck::Invalid);
    // A signature file that is no signature.
    ASSERT_TRUE(WriteBytes(SignatureFileOf(archive_), "c2hvcnQ="));
    EXPECT_EQ(VerifyUpdateSignature(archive_, key_.publicKeyBase64), SignatureCheck::Invalid);
}

TEST_F(ProgramUpdateTest, WithoutAGoodSignatureNothingIsWrittenOrStarted)
{
    const auto before = Snapshot(root_.path());
    // The first pass runs without a signature, the second with one made by a key that the settings
    // do not name. The two must be told apart by their messages, and this order matters because
    // Sign() leaves its signature behind.
    for (const bool signWithOtherKey : {false, true}) {
        if (signWithOtherKey) {
            Sign(NewSigningKey());
        }
        // Taken after signing, because the signature file lies inside the same tree and would
        // otherwise count as a change made by InstallUpdate.
        const auto withSignature = Snapshot(root_.path());
        const UpdateStart start = InstallUpdate(Installation(0), "44");
        EXPECT_FALSE(start.started);
        EXPECT_EQ(start.message, signWithOtherKey
                                     ? "The update's signature is not valid: it is not installed."
                                     : "The update is not signed: it is not installed.");
        EXPECT_EQ(Snapshot(root_.path()), withSignature);
    }
    EXPECT_EQ(ReadBytes(program_ + "/mareva"), before.value("prog/mareva"));
}

// The script itself, run on a fake program that is still running when the script starts.
TEST_F(ProgramUpdateTest, TheScriptWaitsForTheProgramThenKeepsTheOldOneAndCopiesTheNew)
{
    QProcess fakeProgram;
    fakeProgram.start("sleep", {"600"});
    ASSERT_TRUE(fakeProgram.waitForStarted());

    const QString script = temp_ + "/$mareva-update-test.sh";
    ASSERT_TRUE(WriteBytes(script, UpdateScriptText().toUtf8()));
    QProcess installer;
    // The script's arguments in order: program directory, update directory, name of the program
    // file, and the process id to wait for.
    installer.start(
        "/bin/sh", {script, program_, update_, "mareva", QString::number(fakeProgram.processId())});
    ASSERT_TRUE(installer.waitForStarted());
    // While the program runs, the new file cannot have arrived: the copy comes after the wait.
    EXPECT_NE(ReadBytes(program_ + "/mareva"), "new program");
    EXPECT_EQ(installer.state(), QProcess::Running);

    fakeProgram.kill();
    // A killed child keeps its process id until its parent has collected it. This call does so;
    // without it the id could still seem to be in use, and the script could go on waiting.
    ASSERT_TRUE(fakeProgram.waitForFinished());
    ASSERT_TRUE(installer.waitForFinished(60000));
    EXPECT_EQ(installer.exitCode(), 0) << installer.readAllStandardError().toStdString();

    EXPECT_EQ(ReadBytes(program_ + "/mareva"), "new program");
    // The backup is one generation deep: "old program" has taken the place of "older program".
    EXPECT_EQ(ReadBytes(program_ + "/mareva.old"), "old program");
    EXPECT_TRUE(QFileInfo(program_ + "/mareva").isExecutable());
    EXPECT_EQ(ReadBytes(program_ + "/Haefen.txt"), "new harbours");
    EXPECT_EQ(ReadBytes(program_ + "/help_de.html"), "new help");
    EXPECT_FALSE(QFileInfo::exists(program_ + "/other.bin"));
    EXPECT_FALSE(QFileInfo::exists(script));  // the script removes itself
}

TEST_F(ProgramUpdateTest, AnUpdateWithoutAProgramLeavesTheOldOneInPlace)
{
    ASSERT_TRUE(QFile::remove(update_ + "/mareva"));
    const QString script = temp_ + "/$mareva-update-test.sh";
    ASSERT_TRUE(WriteBytes(script, UpdateScriptText().toUtf8()));
    QProcess installer;
    installer.start("/bin/sh", {script, program_, update_, "mareva", "0"});
    ASSERT_TRUE(installer.waitForFinished(60000));
    EXPECT_NE(installer.exitCode(), 0);
    EXPECT_EQ(ReadBytes(program_ + "/mareva"), "old program");
    // The old backup must survive too, so a missing new program has to be noticed before anything
    // is moved, not after the running version has been renamed over the backup.
    EXPECT_EQ(ReadBytes(program_ + "/mareva.old"), "older program");
}

TEST_F(ProgramUpdateTest, ASignedUpdateStartsTheScriptDetached)
{
    Sign(key_);
    QProcess fakeProgram;
    fakeProgram.start("sleep", {"600"});
    ASSERT_TRUE(fakeProgram.waitForStarted());
    const UpdateStart start = InstallUpdate(Installation(fakeProgram.processId()), "49");
    ASSERT_TRUE(start.started) << start.message.toStdString();
    EXPECT_TRUE(start.scriptPath.startsWith(temp_ + "/$"));
    // Has to be read before the fake program is killed. While that runs the script is still
    // waiting; afterwards it deletes its own file at some unknown moment.
    EXPECT_EQ(ReadBytes(start.scriptPath), UpdateScriptText().toUtf8());

    fakeProgram.kill();
    ASSERT_TRUE(fakeProgram.waitForFinished());
    // The detached script is no child of ours: wait for its last step, the removal of itself.
    QDeadlineTimer deadline(60000);
    while (QFileInfo::exists(start.scriptPath) && !deadline.hasExpired())
        QThread::msleep(50);
    // Since the removal is the last step, the file's absence also means that the copying is over,
    // and the contents can be compared without a further wait.
    EXPECT_FALSE(QFileInfo::exists(start.scriptPath));
    EXPECT_EQ(ReadBytes(program_ + "/mareva"), "new program");
    EXPECT_EQ(ReadBytes(program_ + "/mareva.old"), "old program");
}

}  // namespace
