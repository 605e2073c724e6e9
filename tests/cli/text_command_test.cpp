/*
 * Runs the text command against a temporary program directory and checks its two uses: listing
 * folders and items with their files, and printing one item's text chosen by folder and item
 * number. A test first puts the files it needs into the Daten folder with Write, then calls Text,
 * which adds the program directory to the arguments. Exit code 0 stands for success, 1 for a text
 * that cannot be had and 2 for arguments that name no product.
 */
#include "support/program_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TextCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works without its
        // Daten folder.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("Daten"));
    }

    // The bytes go out unchanged, with no line end or encoding conversion, and the file is closed
    // when the helper returns, before the command reads it. A failed ASSERT leaves only this
    // helper; the calling test goes on, marked as failed.
    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(QDir(dir.filePath("Daten")).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(bytes);
    }

    ProgramRun Text(const QStringList& args)
    {
        return RunCli(QStringList{"text", "--program-dir", dir.path()} + args);
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(TextCommandTest, ListsFoldersAndItemsWithTheirFiles)
{
    Write("lage.xxn", "Lage\n");
    // Upper case on purpose: the catalogue entry is found whatever the case, and the list shows
    // the name as it is on disk.
    Write("LAGEE.XXN", "Situation\n");
    Write("mifrin.xxn", "Mittelfrist\n");

    const ProgramRun german = Text({"--language", "de"});
    EXPECT_EQ(german.exitCode, 0) << german.errors.toStdString();
    EXPECT_EQ(german.out,
              "0 Aktuelle Meldungen\n"
              "  0 0 Wetterlage: lage.xxn\n"
              "  0 1 Warnungen: warn.xxn (missing)\n"
              "  0 2 Wettermeldungen: meld.xxn (missing)\n"
              "1 Vorhersagen\n"
              "  1 0 Mittelfrist Westteil: mifrin.xxn\n"
              "  1 1 Mittelfrist Ostteil: Mifrio.xxn (missing)\n"
              "  1 2 Wetterentwicklung: Mifri.xxn (missing)\n"
              "  1 3 Küstenstationen: Kueste.xxn (missing)\n");

    // Region s changes the ending to xxs, so none of the files written above counts and all items
    // are missing.
    const ProgramRun english = Text({"--language", "en", "--region", "s"});
    EXPECT_EQ(english.exitCode, 0);
    EXPECT_EQ(english.out,
              "0 actual observations\n"
              "  0 0 synoptic situation: lage.xxs (missing)\n"
              "  0 1 synoptic observations: meld.xxs (missing)\n"
              "1 forecast\n"
              "  1 0 medium range/west: mifrin.xxs (missing)\n"
              "  1 1 medium range/east: Mifrio.xxs (missing)\n");

    // Without --region the ending is xxn, the northern files.
    const ProgramRun northEnglish = Text({"--language", "en"});
    EXPECT_TRUE(northEnglish.out.contains("  0 0 synoptic situation: LAGEE.XXN\n"))
        << northEnglish.out.toStdString();
}

TEST_F(TextCommandTest, EditionsListTheirOwnFolders)
{
    // A disabled folder still appears in the list, but asking for one of its items is refused, as
    // the table in RefusesWhatNamesNoProduct shows.
    const ProgramRun naviro = Text({"--edition", "naviro", "--language", "de"});
    EXPECT_EQ(naviro.exitCode, 0);
    EXPECT_TRUE(naviro.out.contains("  0 2 Zusatzinformationen: ZusatzF.txt (missing)\n"));
    EXPECT_TRUE(naviro.out.contains("1 Vorhersagen (disabled)\n"));

    const ProgramRun litora = Text({"--edition", "litora", "--language", "de"});
    EXPECT_TRUE(litora.out.contains("2 Wasserstand\n  2 0 Nordseeküste: hyd_wvd1.xxk (missing)"))
        << litora.out.toStdString();
}

TEST_F(TextCommandTest, PrintsATextInUtf8WhateverItsEncoding)
{
    // In the DOS code page 0x81, 0x84 and 0x94 are ü, ä and ö. The literal is split after \x81 and
    // \x94 because the next letters, b and e, are hex digits and would be read into the escape.
    // The closing 0x1A is the DOS end-of-file mark and, like the carriage returns, must not reach
    // the output.
    Write("lage.xxn",
          "Tief \x81"
          "ber D\x84nemark\r\nB\x94"
          "en 9\r\n\x1A");
    Write("lagee.xxn", "Low over Denmark\n");
    // In Latin-1 0xFC is ü, so the encoding has to be settled file by file.
    Write("warn.xxn", "Sturmwarnung f\xFCr die Deutsche Bucht\n");

    const ProgramRun dos = Text({"--language", "de", "0", "0"});
    EXPECT_EQ(dos.exitCode, 0) << dos.errors.toStdString();
    EXPECT_EQ(dos.out, "Tief über Dänemark\nBöen 9\n");
    // Folder and item may stand apart, with options between them.
    const ProgramRun latin1 = Text({"0", "--language", "de", "1"});
    EXPECT_EQ(latin1.out, "Sturmwarnung für die Deutsche Bucht\n");
    const ProgramRun english = Text({"--language", "en", "0", "0"});
    EXPECT_EQ(english.out, "Low over Denmark\n");
}

TEST_F(TextCommandTest, AMissingOrEmptyFileEndsWithTheNotFoundText)
{
    // The file exists but has no bytes; it must end like a missing one, with the message in the
    // chosen language.
    Write("warn.xxn", "");
    const ProgramRun missing = Text({"--language", "de", "1", "3"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_EQ(missing.errors,
              "text: Kueste.xxn: Datei nicht gefunden oder keine Information vorhanden\n");
    const ProgramRun empty = Text({"--language", "en", "0", "1"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.errors, "text: warn.xxn: file not found or no information available\n");
}

TEST_F(TextCommandTest, RefusesWhatNamesNoProduct)
{
    // These runs write no files, so each refusal comes from the arguments alone. Folder 2 exists
    // only in another edition, and item 3 is one past the last item of folder 0.
    const struct {
        QStringList args;
        const char* problem;
    } cases[] = {
        {{"0"}, "text: FOLDER needs an ITEM"},
        {{"2", "0"}, "text: no folder 2"},
        {{"0", "3"}, "text: no item 3"},
        {{"x", "0"}, "text: no folder x"},
        {{"--edition", "naviro", "1", "0"}, "text: no folder 1"},
        {{"--language", "fr"}, "text: the language is de or en"},
        {{"--region", "w"}, "text: the region is n or s"},
        {{"--edition", "nemo"}, "text: unknown edition"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Text(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.problem;
        EXPECT_TRUE(run.out.isEmpty()) << c.problem;
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.problem)))
            << run.errors.toStdString();
    }
    // Calls RunCli directly because Text would add the --program-dir that has to be absent.
    const ProgramRun noDir = RunCli({"text"});
    EXPECT_EQ(noDir.exitCode, 2);
    EXPECT_TRUE(noDir.errors.contains("text: --program-dir is needed"));
}
