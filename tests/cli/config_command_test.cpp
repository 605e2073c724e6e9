#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CliResult {
    int exitCode = -1;
    QStringList lines;  // standard output
    QString errors;
};

// Runs the built companion; the keyring is kept out of reach so that no desktop secret
// service is asked.
CliResult RunCli(const QStringList& args)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"), QStringList{"config"} + args);
    CliResult run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class ConfigCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The program directory holds nothing but what the test put there.
    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(ConfigCommandTest, PrintsTheSettingsOfTheFileAsTheyWouldBeWritten)
{
    const QByteArray file =
        "[Allgemeines]\nDaten Pfad=" + Path("wetter").toUtf8() +
        "\n[Region]\nNord=600\nPaket=7\n[Server]\nFTP Pw=" + ScramblePassword("geheim").toUtf8() +
        "\nLoginPw=alt\n";
    WriteFile("mareva.ini", file);

    const CliResult run = RunCli({"--program-dir", dir_.path()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString programDir = dir_.path() + u'/';
    for (const QString& line : {
             "Allgemeines/Backup Pfad=" + programDir + "bak/",
             "Allgemeines/Daten Pfad=" + programDir + "wetter/",
             QStringLiteral("Region/Nord=600"),
             QStringLiteral("Region/Sued=475"),
             QStringLiteral("Region/Paket=07"),
             QStringLiteral("Server/FTP Pw=***"),
             QStringLiteral("Server/Gruppen Pw="),
             QStringLiteral("Server/FTP Passive Mode=1"),
             QStringLiteral("Schiffsdaten/Motor=3"),
         })
        EXPECT_TRUE(run.lines.contains(line)) << line.toStdString();
    EXPECT_FALSE(run.lines.join(u'\n').contains("geheim"));
    EXPECT_FALSE(run.lines.join(u'\n').contains("LoginPw"));
    EXPECT_FALSE(run.lines.join(u'\n').contains("Region/Karte"));

    // One line per key, in the order they are written.
    QStringList keys;
    for (const QString& line : run.lines)
        keys.append(line.left(line.indexOf(u'=')));
    QStringList written;
    for (const SettingsEntry& entry : SettingsEntries(Settings{}, Edition::MAREVA))
        written.append(entry.section + u'/' + entry.key);
    EXPECT_EQ(keys, written);

    // Looking changed nothing.
    EXPECT_EQ(Entries(), QStringList{"mareva.ini"});
    QFile after(Path("mareva.ini"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), file);
}

TEST_F(ConfigCommandTest, WithoutAFileShowsTheFirstRunOfTheEdition)
{
    WriteFile("Installation.ini", "[Server]\nDF\xC3\x9C=0800 1234\nGruppen Pw=gruppe\n");
    const struct {
        const char* edition;
        QStringList expected;
        QStringList absent;
    } cases[] = {
        {"mareva",
         {"Server/DFÜ=0800 1234", "Server/Gruppen Pw=***", "Server/Gruppen Name=mareva",
          "Region/Paket=01", "Region/Nord=0", "Allgemeines/Daten Export=0",
          "Server/FTP Passive Mode=0"},
         {"Region/Karte=", "Plotoptions/Seewege=0"}},
        {"VELIRA", {"Allgemeines/Daten Export=1"}, {"Region/Karte="}},
        {"suppla", {"Region/Karte=", "Plotoptions/Seewege=0", "Plotoptions/RegionIV=0"}, {}},
        {"explora", {"Region/Karte="}, {"Plotoptions/Seewege=0"}},
    };
    for (const auto& c : cases) {
        const CliResult run = RunCli({"--edition", c.edition, "--program-dir", dir_.path()});
        ASSERT_EQ(run.exitCode, 0) << c.edition << run.errors.toStdString();
        for (const QString& line : c.expected)
            EXPECT_TRUE(run.lines.contains(line)) << c.edition << " " << line.toStdString();
        for (const QString& line : c.absent)
            EXPECT_FALSE(run.lines.contains(line)) << c.edition << " " << line.toStdString();
        EXPECT_FALSE(run.lines.join(u'\n').contains("=gruppe"));
    }
    EXPECT_EQ(Entries(), QStringList{"Installation.ini"});
}

TEST_F(ConfigCommandTest, WrongArgumentsGiveTheUsage)
{
    const QList<QStringList> cases = {
        {},
        {"--program-dir"},
        {"--program-dir", dir_.path(), "--edition"},
        {"--program-dir", dir_.path(), "--edition", "nonesuch"},
        {"--program-dir", dir_.path(), "--verbose", "1"},
        {"--verbose"},
    };
    for (const QStringList& args : cases) {
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.errors.startsWith("Usage: mareva-cli config"))
            << args.join(' ').toStdString();
        EXPECT_TRUE(run.lines.isEmpty());
    }
    EXPECT_TRUE(Entries().isEmpty());
}
