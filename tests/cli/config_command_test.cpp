/*
 * Runs the companion's config command on a temporary program directory and checks what it prints
 * and what it leaves on disk. A test puts ini files there with WriteFile, starts the command
 * through RunCli, and compares exit status, output lines and directory entries. Without --set the
 * command just shows the settings and the directory must stay as it was; with --set it writes
 * mareva.ini, or nothing if a value is refused. The program's own settings functions are called in
 * the test process for the expected key order, the scrambled passwords and reading a written file
 * back.
 */
#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CliResult {
    // The -1 stays when the process does not start or finish, and as no test expects it, such a
    // run counts as a failure.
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
    // After a minute the result is returned without output; a QProcess that is destroyed while its
    // program still runs kills it.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class ConfigCommandTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works without its
    // directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The bytes are written without any change of line ends, so a test can compare the file with
    // them later. The file is closed on return, before the companion is started.
    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The program directory holds nothing but what the test put there.
    QStringList Entries() const
    {
        // Sorting by name makes the result comparable with a fixed list.
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Each test gets a new fixture object and with it an empty directory, which is removed when
    // the test ends.
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(ConfigCommandTest, PrintsTheSettingsOfTheFileAsTheyWouldBeWritten)
{
    const QByteArray file =
        "[Allgemeines]\nDaten Pfad=" + Path("wetter").toUtf8() +
        "\n[Region]\nNord=600\nPaket=7\n[Server]\nFTP Pw=" + ScramblePassword("geheim").toUtf8() +
        "\nLoginPw=alt\n";
    // Keys the file lacks are printed with defaults, such as Sued=475 and Motor=3. The others
    // appear in the form they would be written in: Paket 7 as 07, the data path with a closing
    // slash. A password that is set shows as ***, an unset one as nothing, and LoginPw is no known
    // setting and is left out.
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
    // The key ends at the first equals sign, since a value may contain one itself.
    for (const QString& line : run.lines)
        keys.append(line.left(line.indexOf(u'=')));
    QStringList written;
    // Default settings will do here, because the names and their order are compared but not the
    // values.
    for (const SettingsEntry& entry : SettingsEntries(Settings{}, Edition::MAREVA))
        written.append(entry.section + u'/' + entry.key);
    EXPECT_EQ(keys, written);

    // Looking changed nothing.
    EXPECT_EQ(Entries(), QStringList{"mareva.ini"});
    // The bytes are compared as well, because a rewrite would keep the file's name but turn
    // Paket=7 into Paket=07.
    QFile after(Path("mareva.ini"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), file);
}

TEST_F(ConfigCommandTest, WithoutAFileShowsTheFirstRunOfTheEdition)
{
    // The two escapes are the UTF-8 bytes of Ü. A hex escape runs on as long as hex digits follow,
    // so the equals sign after it matters: a letter from A to F there would be swallowed.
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
    // All cases share one directory, and each is a first run only because those before it wrote no
    // mareva.ini. The capitals of VELIRA show that the case of an edition's name does not matter.
    for (const auto& c : cases) {
        const CliResult run = RunCli({"--edition", c.edition, "--program-dir", dir_.path()});
        ASSERT_EQ(run.exitCode, 0) << c.edition << run.errors.toStdString();
        for (const QString& line : c.expected)
            EXPECT_TRUE(run.lines.contains(line)) << c.edition << " " << line.toStdString();
        // On a list, contains compares whole lines, so "Region/Karte=" stands for that key with an
        // empty value.
        for (const QString& line : c.absent)
            EXPECT_FALSE(run.lines.contains(line)) << c.edition << " " << line.toStdString();
        // The joined text is searched for a part of a line, so the password would be found as the
        // value of whichever key.
        EXPECT_FALSE(run.lines.join(u'\n').contains("=gruppe"));
    }
    EXPECT_EQ(Entries(), QStringList{"Installation.ini"});
}

TEST_F(ConfigCommandTest, WrongArgumentsGiveTheUsage)
{
    // --program-dir is required, so even an empty command line is wrong. Arguments that cannot be
    // read give status 2, while a value refused by --set gives 1.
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

TEST_F(ConfigCommandTest, SetWritesTheValuesAndKeepsPasswordsAsTheProgramDoes)
{
    // A fresh machine: the first run's settings plus the values given.
    const CliResult run = RunCli({"--program-dir", dir_.path(), "--set",
                                  "Server/Host=127.0.0.1:2121", "--set", "server/ftp name=kunde",
                                  "--set", "Server/FTP Pw=ge=heim", "--set=Proxy/GPS/Pass=pp",
                                  "--set", "Server/FTP Timeout=90", "--set", "Region/Paket=4"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The values given are printed in the order of the file, not of the arguments: Region/Paket
    // came last and is printed first. Section and key are matched without regard to case and shown
    // in the program's own spelling.
    EXPECT_EQ(run.lines, QStringList({"Region/Paket=04", "Server/FTP Name=kunde",
                                      "Server/FTP Pw=***", "Server/Host=127.0.0.1:2121",
                                      "Server/FTP Timeout=90", "Proxy/GPS/Pass=***"}));

    SettingsContext context;
    context.filePath = Path("mareva.ini");
    context.programFileDir = dir_.path() + u'/';
    // The file is read back here just to look at its values, so no directories are to be created
    // for the paths it names.
    context.createDirectories = false;
    Settings read;
    ASSERT_TRUE(ReadSettings(read, context));
    EXPECT_EQ(read.Host, "127.0.0.1:2121");
    EXPECT_EQ(read.FtpName, "kunde");
    // A setting is split at its first equals sign, so the second one stays part of the password.
    EXPECT_EQ(read.FtpPw, "ge=heim");
    EXPECT_EQ(read.ProxyPass, "pp");
    EXPECT_EQ(read.FtpTimeout, 90);
    EXPECT_EQ(read.PackageNumber, 4);
    EXPECT_EQ(read.GruppenName, "mareva");  // of the first run
    // Without a keyring the passwords are scrambled in the file, never plain.
    QFile file(Path("mareva.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("ge=heim"));
    // This check relies on ScramblePassword giving the same text again for the same password.
    EXPECT_TRUE(bytes.contains(("FTP Pw=" + ScramblePassword("ge=heim")).toUtf8()));
}

TEST_F(ConfigCommandTest, SetLeavesTheOtherKeysOfTheFileAsTheyStand)
{
    // LoginPw is no known setting and kaputt is no usable density. A file written anew from the
    // settings read would lose the first and replace the second, so the command has to change the
    // one line in place.
    WriteFile("mareva.ini",
              "[Server]\nFTP Name=alt\nHost=data.example.org\nLoginPw=alt\n[Plotoptions]\n"
              "Dichte=kaputt\n[Abfolge]\nIniwrite=1\n");
    const CliResult run = RunCli({"--program-dir", dir_.path(), "--set", "Server/FTP Name=neu"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile file(Path("mareva.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("[Server]\nFTP Name=neu\nHost=data.example.org\nLoginPw=alt\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Dichte=kaputt\n"));
}

TEST_F(ConfigCommandTest, AMalformedSetIsRefusedAndNothingWritten)
{
    WriteFile("mareva.ini", "[Server]\nFTP Name=alt\n");
    // The first cases fail on the name: no value, an unknown key, no section, and a key that other
    // editions have but mareva does not. The later ones fail on the value, several just outside a
    // limit: 0 is below the shortest timeout, 99999 is above the highest port 65535, and 900
    // tenths are 90 degrees where 85 is the most.
    const struct {
        const char* set;
        const char* problem;
    } cases[] = {
        {"Server/FTP Name", "is not SECTION/KEY=VALUE"},
        {"Server/Nonesuch=1", "names no setting"},
        {"FTP Name=neu", "names no setting"},
        {"Region/Karte=x", "is no setting of mareva"},
        {"Server/Host=two words", "takes host or host:port"},
        {"Server/Host=host:99999", "takes host or host:port"},
        {"Server/FTP Timeout=0", "takes a whole number from 1 to 3600"},
        {"Server/FTP Timeout=sixty", "takes a whole number from 1 to 3600"},
        {"Server/FTP Passive Mode=yes", "takes 1 or 0"},
        {"Allgemeines/FF Unit=3", "takes a whole number from 0 to 2"},
        {"Allgemeines/Grid=7", "takes one of 0, 5, 10, 20, 50, 105, 110, 120, 150"},
        {"Region/Paket=-1", "takes a package number of digits"},
        {"Region/Nord=900", "takes tenths of a degree from -850 to 850"},
        {"Region/EastWest=west", "takes one letter or none"},
        {"Schiffsdaten/Motor=fast", "takes a number from 0 to 60"},
        {"Allgemeines/Backup Pfad=/tmp", "follows the program directory"},
    };
    for (const auto& c : cases) {
        // A good value before it is not written either.
        const CliResult run =
            RunCli({"--program-dir", dir_.path(), "--set", "Server/FTP Name=neu", "--set", c.set});
        // The arguments themselves can be read here, so the status is 1 and the message starts
        // with the refused setting in quotes instead of the usage.
        EXPECT_EQ(run.exitCode, 1) << c.set;
        EXPECT_TRUE(run.errors.startsWith(QStringLiteral("config: \"") + c.set + "\" " + c.problem))
            << run.errors.toStdString();
        EXPECT_TRUE(run.lines.isEmpty()) << c.set;
    }
    QFile file(Path("mareva.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // FTP Name=neu would be accepted alone, so the old value still standing shows that all values
    // are checked before the file is touched.
    EXPECT_EQ(file.readAll(), "[Server]\nFTP Name=alt\n");
    // The list of entries also rules out a second file left beside the settings.
    EXPECT_EQ(Entries(), QStringList{"mareva.ini"});
}
