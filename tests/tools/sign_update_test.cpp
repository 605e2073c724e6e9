/*
 * Runs the signing program as a process of its own and judges it from outside, by its exit code,
 * its two output streams and the files it leaves. Signatures are checked with
 * VerifyUpdateSignature, the function of the transfer code, so signer and verifier are tested
 * against each other. The fixture gives each test a new temporary directory with two archives and
 * a key path at which no file exists yet. Within a test the order of runs matters, since later
 * runs use the key and signature files of earlier ones.
 */
#include "support/program_run.h"
#include "transfer/program_update.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The maker's signer: what it signs verifies under the key it prints, with the key kept in a
// file only its owner reads; what it cannot sign is told and fails the run.

namespace {

// SIGN_UPDATE comes from the build and must be defined with its quotes, since QStringLiteral takes
// a literal.
ProgramRun Sign(const QStringList& args)
{
    return RunProgram(QStringLiteral(SIGN_UPDATE), args);
}

class SignUpdate : public ::testing::Test {
protected:
    // Both archives get different contents, and each file is closed at the end of its turn, before
    // a child process reads it. The key file is not made here: the first run with a good command
    // line has to create it.
    void SetUp() override
    {
        for (const QString& name : {first, second}) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("an update archive named " + name.toUtf8());
        }
    }

    // The key of "update key: KEY", the first line printed; empty when there is none.
    static QString PrintedKey(const ProgramRun& run)
    {
        // Without the multiline option ^ matches at the very start of the output, so a key printed
        // on a later line is not found.
        const QRegularExpressionMatch match =
            QRegularExpression("^update key: (\\S+)\n").match(run.out);
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // Must stay ahead of the paths below: members are initialised in the order of their
    // declaration, and the paths are built from this directory.
    QTemporaryDir dir;
    const QString key = dir.filePath("maker.key");
    const QString first = dir.filePath("nvupdat.zip");
    const QString second = dir.filePath("nvfupdatw.zip");
};

}  // namespace

TEST_F(SignUpdate, SignsEveryArchiveWithTheKeyItPrintsAndKeepsTheKey)
{
    const ProgramRun run = Sign({"--key", key, first, second});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString printed = PrintedKey(run);
    ASSERT_FALSE(printed.isEmpty()) << run.out.toStdString();
    for (const QString& archive : {first, second})
        EXPECT_EQ(VerifyUpdateSignature(archive, printed), SignatureCheck::Valid)
            << archive.toStdString();
    // One mask for four bits: a single one of them set on the key file makes the check below fail.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_TRUE(QFile::permissions(key) & QFileDevice::ReadOwner);
    EXPECT_FALSE(QFile::permissions(key) & others);

    // The kept key signs again under the same public key; a new key file gives another.
    ASSERT_TRUE(QFile::remove(first + ".sig"));
    // The old signature was removed first, so the Valid below can come from nothing but this run.
    const ProgramRun again = Sign({"--key", key, first});
    ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();
    EXPECT_EQ(PrintedKey(again), printed);
    EXPECT_EQ(VerifyUpdateSignature(first, printed), SignatureCheck::Valid);
    // This run signs the same archive with another key. The signature file now belongs to that
    // key, which is why the first public key gets Invalid.
    const ProgramRun other = Sign({"--key", dir.filePath("other.key"), first});
    ASSERT_EQ(other.exitCode, 0) << other.errors.toStdString();
    EXPECT_NE(PrintedKey(other), printed);
    EXPECT_EQ(VerifyUpdateSignature(first, printed), SignatureCheck::Invalid);
}

TEST_F(SignUpdate, RefusesWhatItCannotSign)
{
    QFile broken(dir.filePath("broken.key"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no key\n");
    // Closing writes the buffered text out before the signer reads the file.
    broken.close();
    // A wrong command line ends with 2, a run that fails over a file's contents with 1. The text
    // in told need only occur somewhere in the error output.
    const struct {
        QStringList args;
        int exitCode;
        const char* told;
    } cases[] = {
        {{}, 2, "Usage: sign_update --key FILE ARCHIVE"},
        {{first}, 2, "--key"},
        {{"--key", key}, 2, "ARCHIVE"},
        {{"--key"}, 2, "--key"},
        {{"--colour", "red", "--key", key, first}, 2, "colour"},
        {{"--key", broken.fileName(), first}, 1, "holds no signing key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProgramRun run = Sign(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(c.told)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(first + ".sig"));
    }
    // Bad options make no key.
    EXPECT_FALSE(QFile::exists(key));

    // Has to follow the check that no key exists, because these options are well formed and the
    // run may create one.
    const ProgramRun missing = Sign({"--key", key, dir.filePath("missing.zip")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("cannot sign")) << missing.errors.toStdString();

    // Help that was asked for goes to standard output with exit code 0; the usage shown for an
    // empty command line goes to the error output with 2.
    const ProgramRun help = Sign({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--key FILE")) << help.out.toStdString();
}
