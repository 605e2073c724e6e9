/*
 * Runs the companion program as a process of its own and checks its output and exit status for
 * help requests, wrong options and the two ways of writing a value. A table lists the commands
 * with the names their help must contain and an option that needs a value; two tests loop over it,
 * so a command added there gets the same checks. ExpectBadOption holds the form of a command's
 * refusal. Refusals by the program itself are checked apart, since they open with another usage
 * line.
 */
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include "support/program_run.h"

#include <gtest/gtest.h>

// Every command of the companion reads its options the same way: --help tells them on standard
// output, and a bad option is told on standard error as the command's usage followed by
// "COMMAND: problem", with exit status 2 and nothing done.

namespace {

struct Command {
    QStringList words;   // after mareva-cli: {"render", "map"}
    QStringList named;   // what its help names: options, or pictures and commands
    const char* valued;  // an option that takes a value; nullptr when it has none
};

// The first three entries are also picked by index further down, as dump, config and render, so
// new commands belong after them. The names are searched for anywhere in the help text, and their
// order here does not matter.
const Command kCommands[] = {
    {{"dump"}, {"--observation"}, nullptr},
    {{"config"}, {"--program-dir", "--edition"}, "--edition"},
    {{"render"}, {"render map", "render chart", "render series", "render meteogram"}, nullptr},
    {{"render", "map"},
     {"--map", "--area", "--size", "--grid", "--data", "--step", "--plot", "--out"},
     "--map"},
    {{"render", "chart"},
     {"--program-dir", "--edition", "--observations", "--outlook", "--step", "--plot", "--area",
      "--size", "--out", "--print"},
     "--print"},
    {{"render", "series"}, {"--program-dir", "--edition", "--area", "--size", "--out"}, "--out"},
    {{"render", "meteogram"},
     {"--program-dir", "--station", "--edition", "--observations", "--size", "--out"},
     "--station"},
    {{"demo"}, {"--program-dir", "--time", "--packages", "--grib"}, "--time"},
    {{"import-grib"}, {"--program-dir", "--edition", "--spacing", "--area"}, "--spacing"},
    {{"route"}, {"--program-dir", "--points", "--departure", "--edition"}, "--points"},
    {{"fetch"},
     {"--program-dir", "--edition", "--server", "--update", "--install-update"},
     "--server"},
};

// The usage opens the message, the problem closes it on a line of its own.
void ExpectBadOption(const Command& command, const ProgramRun& run, const QString& problem)
{
    const QString name = command.words.join(u' ');
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Qt may warn of the environment before the command speaks.
    const QString told = run.errors.mid(run.errors.indexOf("Usage: mareva-cli " + name));
    // Without a usage text indexOf gives -1 and mid returns everything, so this check fails and
    // prints what was really said.
    EXPECT_TRUE(told.startsWith("Usage: mareva-cli " + name)) << run.errors.toStdString();
    const QStringList lines = told.split(u'\n', Qt::SkipEmptyParts);
    // last() must not be called on an empty list. The ASSERT leaves this helper alone; the calling
    // test goes on with its next command.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(name + ": ")) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains(problem)) << lines.last().toStdString();
}

}  // namespace

TEST(CommandLine, HelpOfEveryCommandNamesItsOptions)
{
    for (const Command& command : kCommands) {
        for (const char* help : {"--help", "-h"}) {
            // The trace adds the command and the spelling of the help option to a failure, which
            // the line number inside a loop would not tell.
            SCOPED_TRACE((command.words.join(u' ') + u' ' + help).toStdString());
            const ProgramRun run = RunCli(command.words + QStringList{help});
            EXPECT_EQ(run.exitCode, 0);
            // Just the word Usage is ruled out here, not all text, because warnings from Qt may
            // stand on standard error.
            EXPECT_FALSE(run.errors.contains("Usage")) << run.errors.toStdString();
            EXPECT_TRUE(run.out.startsWith("Usage: mareva-cli " + command.words.join(u' ')))
                << run.out.toStdString();
            for (const QString& named : command.named)
                EXPECT_TRUE(run.out.contains(named)) << named.toStdString();
        }
    }
    // Help is given even beside options that are wrong.
    EXPECT_EQ(RunCli({"config", "--colour", "red", "--help"}).exitCode, 0);
}

TEST(CommandLine, TheProgramsHelpNamesEveryCommand)
{
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = RunCli({help});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith("Usage: mareva-cli COMMAND")) << run.out.toStdString();
        for (const char* command : {"dump", "config", "render map", "render chart", "render series",
                                    "render meteogram", "demo --program-dir", "demo --packages",
                                    "demo --grib", "import-grib", "route", "fetch"})
            EXPECT_TRUE(run.out.contains(command)) << command;
    }
    // These refusals come before a command is known: no argument at all, an unknown word, and an
    // option in front of the command. The last line therefore names the program instead of a
    // command.
    const struct {
        QStringList args;
        const char* told;
    } bad[] = {{{}, "a command is needed"},
               {{"paint"}, "unknown command paint"},
               {{"--colour", "dump"}, "colour"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProgramRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errors.startsWith("Usage: mareva-cli COMMAND")) << run.errors.toStdString();
        const QStringList lines = run.errors.split(u'\n', Qt::SkipEmptyParts);
        // With no error text the last line is taken as empty, so the checks below fail in the
        // ordinary way instead of reading from an empty list.
        const QString last = lines.isEmpty() ? QString() : lines.last();
        EXPECT_TRUE(last.startsWith("mareva-cli: ")) << last.toStdString();
        EXPECT_TRUE(last.contains(QString::fromUtf8(c.told))) << last.toStdString();
    }
}

TEST(CommandLine, UnknownOptionsAndMissingValuesAreToldOneWay)
{
    QTemporaryDir dir;
    for (const Command& command : kCommands) {
        const QString name = command.words.join(u' ');
        {
            // The braces end this trace before the next check, whose failures would otherwise
            // carry both descriptions.
            SCOPED_TRACE((name + " unknown option").toStdString());
            ExpectBadOption(command, RunCli(command.words + QStringList{"--colour", "red"}),
                            "colour");
        }
        if (command.valued != nullptr) {
            SCOPED_TRACE((name + " missing value").toStdString());
            const QString option = QString::fromLatin1(command.valued);
            // The option stands last on the command line, so there is nothing it could take as its
            // value, and the problem has to name it.
            ExpectBadOption(command, RunCli(command.words + QStringList{option}), option);
        }
    }
    // A flag takes no value.
    ExpectBadOption(kCommands[0], RunCli({"dump", dir.filePath("x.vhn"), "--observation=yes"}),
                    "observation");
    // A command taking no file refuses one.
    ExpectBadOption(kCommands[1], RunCli({"config", "--program-dir", dir.path(), "extra"}),
                    "unexpected argument extra");
    // An unknown word after render is refused by render, so the usage and the last line begin with
    // its name and not with the program's.
    ExpectBadOption(kCommands[2], RunCli({"render", "globe"}), "unknown picture globe");
    // dump was given a file in this directory and config the directory itself, so its being empty
    // shows that the refused calls left nothing behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(CommandLine, AValueMayFollowItsOptionAfterAnEqualsSign)
{
    // The directory holds no settings file and config still succeeds. Both runs use it, so their
    // outputs can be equal only if the first run does not change what the second one sees.
    QTemporaryDir dir;
    const ProgramRun spaced =
        RunCli({"config", "--program-dir", dir.path(), "--edition", "litora"});
    ASSERT_EQ(spaced.exitCode, 0) << spaced.errors.toStdString();
    // Two empty outputs would be equal as well, so a known setting is looked for before the
    // comparison.
    EXPECT_TRUE(spaced.out.contains("Daten")) << spaced.out.toStdString();
    const ProgramRun joined = RunCli({"config", "--program-dir=" + dir.path(), "--edition=litora"});
    EXPECT_EQ(joined.exitCode, 0) << joined.errors.toStdString();
    EXPECT_EQ(joined.out, spaced.out);
}
