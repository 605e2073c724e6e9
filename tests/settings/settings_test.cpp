/*
 * Checks how program settings travel between a Settings object and an INI file, using real files
 * in a temporary directory. Reading tests put bytes into mareva.ini, call ReadSettings and compare
 * either the fields or the list from SettingsEntries, which holds the values in their written
 * form. Writing tests go the other way and look at the resulting bytes or parse them again with
 * IniDocument. Passwords take a second path through a fake store, and the last groups cover the
 * file's location and the values of a first run. Within one test the file stays on disk from step
 * to step, so the order of writes and reads matters.
 */
#include "settings/settings_file.h"

#include "settings/ini_document.h"
#include "support/fake_password_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Listed by hand for the loops over editions: an edition missing here would silently go untested.
// The order matters too, because the last loop of the first-run test reuses one Settings object
// from edition to edition.
const Edition kAllEditions[] = {Edition::MAREVA, Edition::NAVIRO,  Edition::SUPPLA, Edition::LITORA,
                                Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA};

// A program directory in a temporary place with its configuration file.
class SettingsFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with paths below
    // a directory that could not be made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Ends with a separator because the settings hold directories that way, and the expected paths
    // are built by plain concatenation, as in ProgramDir() + "bak/".
    QString ProgramDir() const { return dir_.path() + u'/'; }

    // A null store stands for a system without a keyring. The context is handed a plain pointer,
    // so the tests keep their store alive on the stack for as long as they use the context.
    SettingsContext Context(Edition edition = Edition::MAREVA,
                            PasswordStore* passwords = nullptr) const
    {
        SettingsContext context;
        context.filePath = Path("mareva.ini");
        context.edition = edition;
        context.programFileDir = ProgramDir();
        context.passwords = passwords;
        return context;
    }

    // WriteOnly truncates, so the previous content is gone, and the file is closed when the
    // function returns. A failed open is recorded as a failure but leaves just this helper, not
    // the calling test.
    void WriteFile(const QByteArray& bytes, const QString& name = "mareva.ini") const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives an empty array, the same as an empty file.
    QByteArray FileBytes(const QString& name = "mareva.ini") const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's values by "Section/Key".
    std::optional<QString> FileValue(const QString& section, const QString& key) const
    {
        // Parses the file anew on each call and so sees its present state. An empty optional
        // equals no string, not even "", so a comparison with "" also demands that the key has a
        // value.
        return IniDocument::Parse(FileBytes()).Value(section, key);
    }

    // Replaces mareva.ini and reads it into a fresh Settings, so nothing carries over from an
    // earlier call. EXPECT is used because ASSERT needs a function that returns void.
    Settings Read(const QByteArray& bytes, Edition edition = Edition::MAREVA,
                  PasswordStore* passwords = nullptr)
    {
        WriteFile(bytes);
        Settings settings;
        EXPECT_TRUE(ReadSettings(settings, Context(edition, passwords)));
        return settings;
    }

    // Removed with its content when the fixture is destroyed. The framework builds a new fixture
    // for each test, so tests share no files.
    QTemporaryDir dir_;
};

// Joining section and key before comparing lets a section contain a slash itself: "Modem/ISDN" and
// "Devicenr" match "Modem/ISDN/Devicenr". The marker for a missing entry keeps it apart from an
// entry with an empty value.
QString ValueOf(const std::vector<SettingsEntry>& entries, const QString& sectionAndKey)
{
    for (const SettingsEntry& entry : entries) {
        if (entry.section + u'/' + entry.key == sectionAndKey)
            return entry.value;
    }
    return QStringLiteral("<absent>");
}

// Keeps order and duplicates, so that a comparison of lists also checks the sequence and finds a
// key listed twice.
QStringList Keys(const std::vector<SettingsEntry>& entries)
{
    QStringList keys;
    for (const SettingsEntry& entry : entries)
        keys.append(entry.section + u'/' + entry.key);
    return keys;
}

// Every field away from both of its defaults.
Settings ChangedSettings(const QString& programDir)
{
    // Numbers have to stay inside the limits applied on reading, or the round trip would change
    // them: LoeschTag 9 lies within 2 to 30, and Grid 120 is an accepted step where 101 would come
    // back as 0.
    Settings s;
    s.ProgramDir = programDir;
    s.DataDir = programDir + "Wetter/";
    s.BackupDir = programDir + "bak/";
    s.UpdateDir = programDir + "update/";
    s.LoeschAutom = false;
    s.LoeschTag = 9;
    s.Language = "44";
    s.SatBk = s.BmpBk = s.VhBk = s.XXBk = s.AktBk = true;
    s.Info = 1234;
    s.DatenExport = 2;
    s.Grid = 120;
    s.FarbeKueste = 0x00FF80;
    s.BreiteKueste = 3;
    s.GradMin = true;
    s.FFUnit = 2;
    s.RegionLetter = "s";
    s.EastWestPart = "e";
    s.PackageNumber = 7;
    // Square brackets inside a value must not be taken for a section header.
    s.Paketname = "Ostsee [West]";
    // The edges have at most one decimal because the file holds tenths of a degree: 58.5 becomes
    // 585 and -4.2 becomes -42. A value such as 58.55 could not come back unchanged.
    s.Nord = 58.5;
    s.Sued = 53.1;
    s.West = -4.2;
    s.Ost = 12.0;
    // An equal sign inside the value: the line has to be split at the first one, or the text comes
    // back cut.
    s.Strecke = "Kiel=Bornholm";
    s.Karte = "Biskaya";
    s.ShipName = "Möwe";
    s.Class = 5;
    // Two decimals on purpose: unlike the edges, this number is not rounded to tenths.
    s.Motor = 4.25;
    s.Limitsea = 7;
    s.Limitff = 28;
    s.MitMotor = false;
    s.Schiffstyp = true;
    s.Device = "ISDN";
    s.Devicenr = 2;
    s.DfueEintrag = "Büro";
    s.LoginName = "kunde42";
    s.Dfue = "0190 123";
    s.GruppenName = "gruppe";
    s.GruppenPw = " grp=pw;[x] ";  // blanks at both ends must survive
    s.FtpName = "ftpuser";
    s.FtpPw = "Fähre#1";
    // An IPv6 address in brackets with a port, so the value has colons of its own and starts like
    // a section header.
    s.Host = "[::1]:2121";
    s.FtpAutomatisch = false;
    s.CloseConnection = false;
    s.FtpPassiveMode = false;
    s.Dichte = 3;
    s.Wind = s.Plot1 = s.WindPfeiletc = s.Temperatur = s.Druck = s.Rain = false;
    s.Plot2 = s.NurWindPfeil = s.RasterHorizontal = s.RasterVertikal = true;
    s.Staedte = s.Map = s.Seewege = s.RegionIV = s.Icons = true;
    s.RainStyle = 1;
    s.FontName = "DejaVu Sans Mono";
    s.FontSize = 12;
    s.Color = false;
    s.KartenIntervall = 15;
    s.BildIntervall = 25;
    // Iniwrite being on does not stop the first write, since IniwriteAtRead is left alone here;
    // WriteSettings holds back when both are on.
    s.Felddarstellung = s.Meteogramme = s.Automatisch = s.Iniwrite = true;
    s.Analyse = s.Std24 = s.Std48 = s.Std72 = s.Satbild = true;
    s.Legende = 2;
    s.ProxyAddress = "127.0.0.1";
    s.ProxyPort = 2121;
    s.ProxyUser = "proxyuser";
    s.ProxyPass = "pr0xy";
    s.Proxy = true;
    s.Protocol = 3;
    s.GpsPort = 4;
    s.GpsOn = true;
    return s;
}

}  // namespace

TEST_F(SettingsFileTest, AbsentKeysTakeTheirOwnDefaultsAMissingFileTheFirstRunOnes)
{
    // Edges are stored in tenths of a degree, so 600 is read as 60.0. The other three edges are
    // absent and take the defaults for a missing key.
    const Settings read = Read("[Region]\nNord=600\n");
    EXPECT_DOUBLE_EQ(read.Nord, 60.0);
    EXPECT_DOUBLE_EQ(read.Sued, 47.5);
    EXPECT_DOUBLE_EQ(read.West, -15.0);
    EXPECT_DOUBLE_EQ(read.Ost, 30.5);
    EXPECT_TRUE(read.FtpPassiveMode);

    // Without a file ReadSettings returns false and leaves the object as it was, which the ship
    // name shows. The caller then has to fill it with ApplyFirstRunDefaults.
    QFile::remove(Path("mareva.ini"));
    Settings firstRun;
    firstRun.ShipName = "untouched";
    EXPECT_FALSE(ReadSettings(firstRun, Context()));
    EXPECT_EQ(firstRun.ShipName, "untouched");
    ApplyFirstRunDefaults(firstRun, Edition::MAREVA, ProgramDir(), {});
    // The two sets of defaults disagree: passive mode is on when just the key is missing, but off
    // on a first run. The edges differ in the same way, 47.5 against 0 for Sued.
    EXPECT_FALSE(firstRun.FtpPassiveMode);
    EXPECT_EQ(firstRun.Nord, 0.0);
    EXPECT_EQ(firstRun.Sued, 0.0);
    EXPECT_EQ(firstRun.West, 0.0);
    EXPECT_EQ(firstRun.Ost, 0.0);
}

TEST_F(SettingsFileTest, AFileWithoutKeysGivesEveryMissingKeyDefault)
{
    // A section header without keys is enough for the file to count as read, so each value has to
    // come from its default.
    const Settings read = Read("[Abfolge]\n");
    const Settings defaults;
    const std::vector<SettingsEntry> got = SettingsEntries(read, Edition::SUPPLA);
    const std::vector<SettingsEntry> expected = SettingsEntries(defaults, Edition::SUPPLA);
    ASSERT_EQ(got.size(), expected.size());
    // Reading fills in the directories from the program directory, while the untouched Settings
    // has not been through that step, so these entries cannot be compared.
    for (size_t i = 4; i < got.size(); ++i)  // the four directories come first
        EXPECT_EQ(got[i].value, expected[i].value) << got[i].key.toStdString();
    // The default for a missing key is a single blank, whereas a first run gives an empty string.
    EXPECT_EQ(read.Karte, " ");
}

TEST_F(SettingsFileTest, ValueForms)
{
    // Each row is a file's text, the key to look up and the form it would be written in. Flags
    // take any non-zero integer as true, so 2 and -1 both become 1. Text that is not wholly a
    // number gives the default: 12abc yields 4, not 12, and so does 99999999999, which does not
    // fit in 32 bits. Section and key names match without regard to case.
    const struct {
        const char* file;
        const char* key;  // Section/Key as written
        // The written form can differ from the text read: a decimal comma becomes a point, west is
        // cut to w, and a package number is padded to two digits, so 7 becomes 07 while 123 stays.
        const char* written;
    } cases[] = {
        {"[Allgemeines]\nSat_bk=2", "Allgemeines/Sat_bk", "1"},
        {"[Allgemeines]\nSat_bk=-1", "Allgemeines/Sat_bk", "1"},
        {"[Allgemeines]\nLoeschAutom=0", "Allgemeines/LoeschAutom", "0"},
        {"[Allgemeines]\nLoeschAutom=ja", "Allgemeines/LoeschAutom", "1"},  // default 1
        {"[Allgemeines]\nSat_bk=ja", "Allgemeines/Sat_bk", "0"},            // default 0
        {"[Allgemeines]\nLoeschTag=abc", "Allgemeines/LoeschTag", "4"},
        {"[Allgemeines]\nLoeschTag=12abc", "Allgemeines/LoeschTag", "4"},
        {"[Allgemeines]\nLoeschTag=99999999999", "Allgemeines/LoeschTag", "4"},
        {"[Allgemeines]\nLoeschTag = 7 ", "Allgemeines/LoeschTag", "7"},
        {"[allgemeines]\nloeschtag=8", "Allgemeines/LoeschTag", "8"},
        {"[Allgemeines]\nLanguage=", "Allgemeines/Language", ""},
        {"[Schiffsdaten]\nMotor=2,5", "Schiffsdaten/Motor", "2.5"},
        {"[Schiffsdaten]\nMotor=2.5", "Schiffsdaten/Motor", "2.5"},
        {"[Schiffsdaten]\nMotor=schnell", "Schiffsdaten/Motor", "3"},
        {"[Schiffsdaten]\nMotor=inf", "Schiffsdaten/Motor", "3"},
        {"[Region]\nEastWest=west", "Region/EastWest", "w"},
        {"[Region]\nPaket=abc", "Region/Paket", "00"},
        {"[Region]\nPaket=-3", "Region/Paket", "00"},
        {"[Region]\nPaket=7", "Region/Paket", "07"},
        {"[Region]\nPaket=123", "Region/Paket", "123"},
        {"[Region]\nNord=abc", "Region/Nord", "650"},
        {"[Region]\nWest=-155", "Region/West", "-155"},
        {"[Modem/ISDN]\nDevicenr=2", "Modem/ISDN/Devicenr", "2"},
        {"[Modem/ISDN]\nDevicenr=5", "Modem/ISDN/Devicenr", "0"},
        {"[Modem/ISDN]\nDevicenr=-1", "Modem/ISDN/Devicenr", "0"},
        {"[Plotoptios]\nIcons=1", "Plotoptios/Icons", "1"},
        {"[Plotoptions]\nIcons=1", "Plotoptios/Icons", "0"},
    };
    // The last two rows fix the section name Plotoptios for Icons. The key is not looked for under
    // Plotoptions, so correcting the spelling in the program would lose the value in existing
    // files.
    for (const auto& c : cases) {
        const Settings read = Read(c.file);
        EXPECT_EQ(ValueOf(SettingsEntries(read, Edition::MAREVA), c.key), c.written) << c.file;
    }
}

TEST_F(SettingsFileTest, NumbersOutsideTheirRangeAreHeldToItChoicesTakeTheirDefault)
{
    // Two rules apply. A quantity is moved to the nearer end of its range: Dichte 2147483647
    // becomes 10 and Nord 900 becomes 850, which is 85 degrees. A choice from a fixed set has no
    // nearer end and falls back to its default: FF Unit 7 becomes 0. Grid behaves like a choice,
    // so 101 gives 0 and not 100 or 110.
    const struct {
        const char* file;
        const char* key;  // Section/Key as written
        // Huge but finite numbers are held to the range, so Motor 1e300 gives 60. In the table of
        // value forms inf is no valid number and gives the default 3 instead.
        const char* written;
    } cases[] = {
        // The station thinning would draw from an empty range or overflow.
        {"[Plotoptions]\nDichte=-1", "Plotoptions/Dichte", "0"},
        {"[Plotoptions]\nDichte=-2147483648", "Plotoptions/Dichte", "0"},
        {"[Plotoptions]\nDichte=2147483647", "Plotoptions/Dichte", "10"},
        {"[Plotoptions]\nDichte=7", "Plotoptions/Dichte", "7"},
        // Data files would be deleted at once, or never.
        {"[Allgemeines]\nLoeschTag=0", "Allgemeines/LoeschTag", "2"},
        {"[Allgemeines]\nLoeschTag=-5", "Allgemeines/LoeschTag", "2"},
        {"[Allgemeines]\nLoeschTag=400", "Allgemeines/LoeschTag", "30"},
        // The drawing's step: one tenth of a degree would draw millions of crosses.
        {"[Allgemeines]\nGrid=-50", "Allgemeines/Grid", "0"},
        {"[Allgemeines]\nGrid=100000", "Allgemeines/Grid", "0"},
        {"[Allgemeines]\nGrid=1", "Allgemeines/Grid", "0"},
        {"[Allgemeines]\nGrid=101", "Allgemeines/Grid", "0"},
        {"[Allgemeines]\nGrid=110", "Allgemeines/Grid", "110"},
        {"[Allgemeines]\nGrid=20", "Allgemeines/Grid", "20"},
        {"[Allgemeines]\nBreite Kueste=500", "Allgemeines/Breite Kueste", "3"},
        {"[Allgemeines]\nFarbe Kueste=-1", "Allgemeines/Farbe Kueste", "0"},
        {"[Allgemeines]\nInfo=-7", "Allgemeines/Info", "0"},
        {"[Allgemeines]\nFF Unit=7", "Allgemeines/FF Unit", "0"},
        {"[Allgemeines]\nFF Unit=2", "Allgemeines/FF Unit", "2"},
        {"[Allgemeines]\nDaten Export=3", "Allgemeines/Daten Export", "0"},
        // Mercator has no poles.
        {"[Region]\nNord=900", "Region/Nord", "850"},
        {"[Region]\nSued=-2000000", "Region/Sued", "-850"},
        {"[Region]\nOst=99999", "Region/Ost", "3600"},
        {"[Schiffsdaten]\nClass=-3", "Schiffsdaten/Class", "0"},
        {"[Schiffsdaten]\nClass=5000", "Schiffsdaten/Class", "60"},
        {"[Schiffsdaten]\nMotor=1e300", "Schiffsdaten/Motor", "60"},
        {"[Schiffsdaten]\nMotor=-4", "Schiffsdaten/Motor", "0"},
        {"[Schiffsdaten]\nLimitff=-1", "Schiffsdaten/Limitff", "0"},
        {"[Schiffsdaten]\nLimitsea=1000", "Schiffsdaten/Limitsea", "99"},
        {"[Plotoptions]\nRain style=9", "Plotoptions/Rain style", "0"},
        {"[Drucker]\nFont Size=0", "Drucker/Font Size", "4"},
        {"[Drucker]\nFont Size=100000", "Drucker/Font Size", "72"},
        {"[Abfolge]\nKarten Intervall=-10", "Abfolge/Karten Intervall", "0"},
        {"[Abfolge]\nBild Intervall=99999", "Abfolge/Bild Intervall", "1200"},
        {"[Abfolge]\nLegende=4", "Abfolge/Legende", "0"},
        {"[Proxy/GPS]\nPort=70000", "Proxy/GPS/Port", "65535"},
        {"[Proxy/GPS]\nProtocol=7", "Proxy/GPS/Protocol", "0"},
        {"[Proxy/GPS]\nGPS Port=99", "Proxy/GPS/GPS Port", "15"},
        // A data server the client could not even try is the default one.
        {"[Server]\nHost=ftp.example.org:2121", "Server/Host", "ftp.example.org:2121"},
        {"[Server]\nHost=ftp.example.org:0", "Server/Host", "127.0.0.1"},
        {"[Server]\nHost=two words", "Server/Host", "127.0.0.1"},
        {"[Server]\nLoginName=kunde", "Server/FTP Timeout", "60"},
    };
    // The last row has no timeout in its file, so it checks the default of 60 and not a limit.
    for (const auto& c : cases) {
        const Settings read = Read(c.file);
        EXPECT_EQ(ValueOf(SettingsEntries(read, Edition::MAREVA), c.key), c.written) << c.file;
    }
}

TEST_F(SettingsFileTest, DirectoriesOfAnotherProcessDescriptorCountAsNotSet)
{
    // A path below /proc/self/fd depends on the descriptors of the process that looks at it, so
    // one saved by an earlier process means something else, or nothing, to this one. The program
    // directory then comes from the context, and the data directory is derived from that.
    const Settings read =
        Read("[Allgemeines]\nProgramm Pfad=/proc/self/fd/7/\nDaten Pfad=/proc/self/fd/7/Daten/\n");
    EXPECT_EQ(read.ProgramDir, ProgramDir());
    EXPECT_EQ(read.DataDir, ProgramDir() + "Daten/");
}

TEST_F(SettingsFileTest, ANamedPipeIsNotReadAndDoesNotBlock)
{
    // mkfifo fails if the name is already taken.
    QFile::remove(Path("mareva.ini"));
    // The pipe exists under the right name, so a check for existence would not be enough; the
    // reader has to see that it is not a regular file before it opens it. The name is encoded
    // because mkfifo takes the bytes of the file system.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("mareva.ini")).constData(), 0600), 0);
    Settings settings;
    EXPECT_FALSE(ReadSettings(settings, Context()));  // would wait for a writer for ever
}

TEST_F(SettingsFileTest, EdgesAreTenthsOfADegreeRoundedHalfToEven)
{
    Settings s;
    // Quarters of a degree are exact in binary, so ten times the value is a true tie. 47.25 gives
    // 472.5 and goes down to 472, 47.75 gives 477.5 and goes up to 478, and -15.25 gives -152.5
    // and ends at -152. Rounding half away from zero would give 473 and -153.
    const struct {
        double degrees;
        const char* written;
    } cases[] = {{60.0, "600"}, {47.25, "472"}, {47.75, "478"}, {-15.25, "-152"}, {0.04, "0"}};
    for (const auto& c : cases) {
        s.Nord = c.degrees;
        EXPECT_EQ(ValueOf(SettingsEntries(s, Edition::MAREVA), "Region/Nord"), c.written)
            << c.degrees;
    }
}

TEST_F(SettingsFileTest, EditionKeysAreReadAndWrittenOnlyForTheirEditions)
{
    // The same text is read by each edition, and its values differ from the defaults, so a key
    // that is wrongly read or wrongly ignored shows up.
    const QByteArray file = "[Region]\nKarte=Biskaya\n[Plotoptions]\nSeewege=1\nRegionIV=1\n";
    for (Edition edition : kAllEditions) {
        const Settings read = Read(file, edition);
        const QStringList keys = Keys(SettingsEntries(read, edition));
        // The map name belongs to two editions, the sea routes and RegionIV to one of them.
        const bool map = edition == Edition::EXPLORA || edition == Edition::SUPPLA;
        const bool suppla = edition == Edition::SUPPLA;
        const std::string name = EditionName(edition).toStdString();
        // An edition without the key keeps the missing-key default, a blank, although the file
        // holds a value.
        EXPECT_EQ(read.Karte, map ? "Biskaya" : " ") << name;
        EXPECT_EQ(read.Seewege, suppla) << name;
        EXPECT_EQ(read.RegionIV, suppla) << name;
        // The key must also be absent from the entries, since those are what such an edition would
        // write.
        EXPECT_EQ(keys.contains("Region/Karte"), map) << name;
        EXPECT_EQ(keys.contains("Plotoptions/Seewege"), suppla) << name;
        EXPECT_EQ(keys.contains("Plotoptions/RegionIV"), suppla) << name;
    }
}

TEST_F(SettingsFileTest, DirectoriesFollowTheProgramDirectoryAndAreCreated)
{
    // Has no trailing separator and does not exist yet. Reading has to add the separator and
    // create the missing parent along with the directories below it.
    const QString program = Path("prog");
    const struct {
        QByteArray file;
        QString programDir;
        QString dataDir;
    } cases[] = {
        // Empty means not set, never the current directory.
        {"[Allgemeines]\nProgramm Pfad=\nDaten Pfad=\n", ProgramDir(), ProgramDir() + "Daten/"},
        {"[Allgemeines]\nProgramm Pfad=" + program.toUtf8() + "\n", program + "/",
         program + "/Daten/"},
        {"[Allgemeines]\nDaten Pfad=" + Path("wx").toUtf8() + "\n", ProgramDir(), Path("wx/")},
        // A relative path lies below the program directory.
        {"[Allgemeines]\nProgramm Pfad=" + program.toUtf8() + "/\nDaten Pfad=wetter\n",
         program + "/", program + "/wetter/"},
    };
    // No row sets the backup or update directory, so both must follow the program directory of
    // that row. The data directory may lie elsewhere, as with wx, which is created as well.
    for (const auto& c : cases) {
        const Settings read = Read(c.file);
        EXPECT_EQ(read.ProgramDir, c.programDir) << c.file.constData();
        EXPECT_EQ(read.DataDir, c.dataDir) << c.file.constData();
        EXPECT_EQ(read.BackupDir, c.programDir + "bak/");
        EXPECT_EQ(read.UpdateDir, c.programDir + "update/");
        for (const QString& dir : {read.BackupDir, read.UpdateDir, read.DataDir})
            EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    }
}

TEST_F(SettingsFileTest, LookingAtTheSettingsCreatesNothingAndAFailureIsReported)
{
    // Nothing named blocked exists yet, so the directory could be created; that it is not is due
    // to createDirectories alone.
    WriteFile("[Allgemeines]\nDaten Pfad=" + Path("blocked/data").toUtf8() + "\n");
    SettingsContext context = Context();
    context.createDirectories = false;
    Settings settings;
    ASSERT_TRUE(ReadSettings(settings, context));
    // The paths are filled in even though nothing is created, so they can be shown or checked.
    EXPECT_FALSE(QFileInfo::exists(settings.BackupDir));
    EXPECT_FALSE(QFileInfo::exists(settings.DataDir));

    // A regular file now takes the place of the parent directory, which makes creating
    // blocked/data fail whatever rights the user has.
    WriteFile("a file where a directory should be", "blocked");
    QStringList notCreated;
    // A directory that cannot be created does not make the read fail. It is reported in the list,
    // with its separator added, and the caller has to look there.
    ASSERT_TRUE(ReadSettings(settings, Context(), &notCreated));
    EXPECT_EQ(notCreated, QStringList{Path("blocked/data/")});
    // The other two directories must be created in spite of the failure with the data directory.
    EXPECT_TRUE(QFileInfo(settings.BackupDir).isDir());
    EXPECT_TRUE(QFileInfo(settings.UpdateDir).isDir());
}

TEST_F(SettingsFileTest, IniwriteReadOnAndUnchangedLeavesTheFileAlone)
{
    // Holds just two keys. A real write would add the missing ones, so comparing the bytes shows
    // that no write took place.
    const QByteArray original = "[Abfolge]\nIniwrite=1\n[Region]\nNord=600\n";
    Settings settings = Read(original);
    ASSERT_TRUE(settings.Iniwrite);
    ASSERT_TRUE(settings.IniwriteAtRead);
    settings.Nord = 55.0;
    // Holding back counts as success: true does not tell the caller that the file was changed.
    EXPECT_TRUE(WriteSettings(settings, Context()));
    EXPECT_EQ(FileBytes(), original);

    // One of the two flags being off is enough to allow writing again. The edge changed earlier
    // was kept in memory and now reaches the file, 55.0 as 550.
    settings.Iniwrite = false;  // switched off in the settings dialog
    EXPECT_TRUE(WriteSettings(settings, Context()));
    EXPECT_EQ(FileValue("Abfolge", "Iniwrite"), "0");
    EXPECT_EQ(FileValue("Region", "Nord"), "550");
}

TEST_F(SettingsFileTest, IniwriteSwitchedOnAfterReadingIsStillWritten)
{
    // The file says 0, so IniwriteAtRead is off and the write goes ahead. If the current flag
    // alone decided, switching it on would block the very write that has to store it.
    Settings settings = Read("[Abfolge]\nIniwrite=0\n");
    settings.Iniwrite = true;
    EXPECT_TRUE(WriteSettings(settings, Context()));
    EXPECT_EQ(FileValue("Abfolge", "Iniwrite"), "1");
}

TEST_F(SettingsFileTest, WritingNormalisesPackageAndDirectories)
{
    const QString data = Path("data");
    Settings settings =
        Read("[Allgemeines]\nDaten Pfad=" + data.toUtf8() + "\n[Region]\nPaket=abc\n");
    // Unreadable text for the package becomes 0 on reading, and the next write replaces it with
    // 00.
    EXPECT_EQ(settings.PackageNumber, 0);
    ASSERT_TRUE(WriteSettings(settings, Context()));
    EXPECT_EQ(FileValue("Region", "Paket"), "00");
    EXPECT_EQ(FileValue("Allgemeines", "Daten Pfad"), data + "/");

    // Directories set without a separator get one, in the settings themselves.
    settings.ProgramDir = Path("p");
    // WriteSettings changes the object it is given, so code that holds a copy of these paths from
    // before the call may have them without the separator.
    settings.BackupDir = Path("b");
    ASSERT_TRUE(WriteSettings(settings, Context()));
    EXPECT_EQ(settings.ProgramDir, Path("p/"));
    EXPECT_EQ(settings.BackupDir, Path("b/"));
    EXPECT_EQ(FileValue("Allgemeines", "Programm Pfad"), Path("p/"));
    EXPECT_EQ(FileValue("Allgemeines", "Backup Pfad"), Path("b/"));
}

TEST_F(SettingsFileTest, EveryFieldSurvivesAWriteAndARead)
{
    // The same round trip runs without a store, where the passwords go through the file in
    // scrambled form, and with one, where they go through the keyring.
    FakePasswordStore keyring;
    for (PasswordStore* store :
         {static_cast<PasswordStore*>(nullptr), static_cast<PasswordStore*>(&keyring)}) {
        // The second round must start without a file, or values left by the first could hide a
        // field that is no longer written.
        QFile::remove(Path("mareva.ini"));
        Settings written = ChangedSettings(ProgramDir());
        // This edition has the map name, the sea routes and RegionIV; in an edition without them
        // those fields would not make the trip.
        ASSERT_TRUE(WriteSettings(written, Context(Edition::SUPPLA, store)));
        Settings read;
        ASSERT_TRUE(ReadSettings(read, Context(Edition::SUPPLA, store)));

        const std::vector<SettingsEntry> before = SettingsEntries(written, Edition::SUPPLA);
        const std::vector<SettingsEntry> after = SettingsEntries(read, Edition::SUPPLA);
        // Has to be fatal, because the loop below uses the size of one list to index the other.
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].value, before[i].value) << before[i].key.toStdString();
        // The fields are checked directly as well, since equal entries prove just that the written
        // texts agree, and those can be rounded.
        EXPECT_DOUBLE_EQ(read.Motor, 4.25);
        EXPECT_DOUBLE_EQ(read.Sued, 53.1);
        // Blanks around ordinary values are dropped on reading, as with "LoeschTag = 7 ", but they
        // are part of a password and have to survive.
        EXPECT_EQ(read.GruppenPw, " grp=pw;[x] ");
        EXPECT_EQ(read.FtpPw, "Fähre#1");
        EXPECT_EQ(read.ProxyPass, "pr0xy");
        // Taken from the file on reading: the Iniwrite=1 written above arrives in both flags.
        EXPECT_TRUE(read.IniwriteAtRead);
    }
}

TEST_F(SettingsFileTest, KeysAreWrittenInTheirOrder)
{
    // The order of a newly created file. The four directories come first, which the test of
    // missing-key defaults relies on when it skips four entries. UpdateKey is not listed because
    // it is left out while empty. A new key has to be added here at its place.
    const QStringList expected = {
        "Allgemeines/Backup Pfad",
        "Allgemeines/Update Pfad",
        "Allgemeines/Programm Pfad",
        "Allgemeines/Daten Pfad",
        "Allgemeines/LoeschAutom",
        "Allgemeines/LoeschTag",
        "Allgemeines/Language",
        "Allgemeines/Sat_bk",
        "Allgemeines/Bmp_bk",
        "Allgemeines/Vh_bk",
        "Allgemeines/XX_bk",
        "Allgemeines/Akt_bk",
        "Allgemeines/Info",
        "Allgemeines/Daten Export",
        "Allgemeines/Grid",
        "Allgemeines/Farbe Kueste",
        "Allgemeines/Breite Kueste",
        "Allgemeines/Grad Min",
        "Allgemeines/FF Unit",
        "Region/Last",
        "Region/EastWest",
        "Region/Paket",
        "Region/Paketname",
        "Region/Nord",
        "Region/Sued",
        "Region/West",
        "Region/Ost",
        "Region/Strecke",
        "Region/Karte",
        "Schiffsdaten/Name",
        "Schiffsdaten/Class",
        "Schiffsdaten/Motor",
        "Schiffsdaten/Limitsea",
        "Schiffsdaten/Limitff",
        "Schiffsdaten/mit Motor",
        "Schiffsdaten/Schiffstyp",
        "Modem/ISDN/Device",
        "Modem/ISDN/Devicenr",
        "Modem/ISDN/DFÜ Eintrag",
        "Server/LoginName",
        "Server/DFÜ",
        "Server/Gruppen Name",
        "Server/Gruppen Pw",
        "Server/FTP Name",
        "Server/FTP Pw",
        "Server/FTP Automatisch",
        "Server/Close Connection",
        "Server/FTP Passive Mode",
        "Server/Host",
        "Server/FTP Timeout",
        "Plotoptions/Dichte",
        "Plotoptions/Wind",
        "Plotoptions/1_Plot",
        "Plotoptions/2_Plot",
        "Plotoptions/NurWindPfeil",
        "Plotoptions/WindPfeiletc",
        "Plotoptions/Temperatur",
        "Plotoptions/Druck",
        "Plotoptions/Rain",
        "Plotoptions/Rain style",
        "Plotoptions/Raster horizontal",
        "Plotoptions/Raster vertikal",
        "Plotoptions/Staedte",
        "Plotoptions/Map",
        "Plotoptions/Seewege",
        "Plotoptions/RegionIV",
        "Plotoptios/Icons",
        "Drucker/Font Name",
        "Drucker/Font Size",
        "Drucker/Color",
        "Abfolge/Karten Intervall",
        "Abfolge/Bild Intervall",
        "Abfolge/Felddarstellung",
        "Abfolge/Meteogramme",
        "Abfolge/Automatisch",
        "Abfolge/Iniwrite",
        "Abfolge/Analyse",
        "Abfolge/24 Std",
        "Abfolge/48 Std",
        "Abfolge/72 Std",
        "Abfolge/Satbild",
        "Abfolge/Legende",
        "Proxy/GPS/Address",
        "Proxy/GPS/User",
        "Proxy/GPS/Pass",
        "Proxy/GPS/Port",
        "Proxy/GPS/Protocol",
        "Proxy/GPS/Proxy",
        "Proxy/GPS/GPS Port",
        "Proxy/GPS/GPS On",
    };
    // There is no file yet, so the order is the program's own; in an existing file the keys
    // already there keep their places.
    Settings settings;
    ASSERT_TRUE(WriteSettings(settings, Context(Edition::SUPPLA)));

    // The keys as they stand in the file, line by line.
    QStringList inFile;
    QString section;
    // Splits the text by hand instead of using IniDocument, so that the check sees the lines as
    // they stand. A header such as [Region] has 8 characters, of which the middle 6 are the
    // section.
    for (const QString& line : QString::fromUtf8(FileBytes()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'['))
            section = line.mid(1, line.size() - 2);
        else
            inFile.append(section + u'/' + line.left(line.indexOf(u'=')));
    }
    EXPECT_EQ(inFile, expected);

    // Another edition has the same order with the three keys missing, not a list of its own.
    QStringList withoutSupplaKeys = expected;
    for (const char* key : {"Region/Karte", "Plotoptions/Seewege", "Plotoptions/RegionIV"})
        withoutSupplaKeys.removeOne(key);
    EXPECT_EQ(Keys(SettingsEntries(settings, Edition::MAREVA)), withoutSupplaKeys);
}

TEST_F(SettingsFileTest, TheFileIsReadableByItsOwnerOnly)
{
    WriteFile("[Region]\nNord=600\n");
    // Starts with a file that group and others can read, so the write has to tighten the rights
    // and not merely keep them.
    ASSERT_TRUE(QFile::setPermissions(Path("mareva.ini"), QFile::ReadOwner | QFile::WriteOwner |
                                                              QFile::ReadGroup | QFile::ReadOther));
    for (int write = 0; write < 2; ++write) {  // over the existing file, then over our own
        Settings settings;
        ASSERT_TRUE(WriteSettings(settings, Context()));
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(Path("mareva.ini")).constData(), &status), 0);
        // The mask drops the file type but keeps the set-id and sticky bits, so these must be
        // clear too.
        EXPECT_EQ(status.st_mode & 07777, 0600u);
    }
}

TEST_F(SettingsFileTest, KeysOfOthersStayAsTheyWere)
{
    // Three kinds of foreign content: a comment, an unknown key inside a section the program uses,
    // and a whole unknown section.
    WriteFile("; installed 2003\n[Server]\nLoginPw=alt\nFTP Name=kunde\n[Eigenes]\nfoo=bar\n");
    Settings settings = Read(FileBytes());
    settings.FtpName = "neu";
    ASSERT_TRUE(WriteSettings(settings, Context()));
    const QByteArray written = FileBytes();
    // The changed key keeps its place and its neighbours. Keys added to the section have to come
    // after these lines.
    EXPECT_TRUE(written.startsWith("; installed 2003\n[Server]\nLoginPw=alt\nFTP Name=neu\n"));
    EXPECT_EQ(FileValue("Eigenes", "foo"), "bar");
    // Guards against appending a second line for the key instead of replacing the first.
    EXPECT_EQ(written.count("FTP Name="), 1);
}

TEST_F(SettingsFileTest, WritingTheChangesLeavesKeysEditedMeanwhileAsTheyAre)
{
    Settings settings;
    ASSERT_TRUE(WriteSettings(settings, Context()));
    // The state the file was last written with. WriteChangedSettings compares against it, not
    // against the file, to find out what the program itself has changed.
    Settings lastWritten = settings;

    // Edited by hand while the program runs, then the program changes other keys.
    IniDocument edited = IniDocument::Parse(FileBytes());
    edited.SetValue("Server", "Host", "data.example.org:2121");
    // Changed on both sides: 90 by hand here, 30 by the program below. The program's change wins.
    edited.SetValue("Server", "FTP Timeout", "90");
    // Neither this text nor the empty font size is a valid value. They still have to stay, because
    // keys the program has not changed are not tidied up either.
    edited.SetValue("Plotoptions", "Dichte", "kaputt");
    edited.SetValue("Drucker", "Font Size", "");
    WriteFile(edited.ToBytes());
    settings.PackageNumber = 4;
    settings.FtpTimeout = 30;
    settings.FtpPw = "neu";
    ASSERT_TRUE(WriteChangedSettings(settings, lastWritten, Context()));
    // After a successful write the comparison state is brought up to date; otherwise the same
    // change would count as new next time and overwrite a later edit.
    EXPECT_EQ(lastWritten.FtpTimeout, 30);

    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Server", "Host", "data.example.org:2121"},  // not changed here: the edit stays
        {"Plotoptions", "Dichte", "kaputt"},
        {"Drucker", "Font Size", ""},
        {"Region", "Paket", "04"},  // changed here: written
        {"Server", "FTP Timeout", "30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileValue(c.section, c.key), QString::fromUtf8(c.value)) << c.key;
    // The context has no store, so the changed password goes into the file in scrambled form.
    EXPECT_EQ(FileValue("Server", "FTP Pw"), ScramblePassword("neu"));
}

TEST_F(SettingsFileTest, WritingTheChangesAddsWhatTheFileLacksAndHonoursIniwrite)
{
    Settings settings;
    settings.FtpName = "kunde";
    // Equal to the settings, so by comparison nothing has changed. The keys must be written all
    // the same, because there is no file that holds them.
    Settings lastWritten = settings;
    ASSERT_TRUE(WriteChangedSettings(settings, lastWritten, Context()));
    EXPECT_EQ(Read(FileBytes()).FtpName, "kunde");  // a file without the keys gets them all
    EXPECT_EQ(FileValue("Server", "Host"), "127.0.0.1");

    // Imitates settings read from a file with Iniwrite on; setting just one of the flags would not
    // block the write.
    settings.Iniwrite = settings.IniwriteAtRead = true;
    const QByteArray unchanged = FileBytes();
    // Copied after the flags are set, so the FTP name is the one difference left to write.
    lastWritten = settings;
    settings.FtpName = "anders";
    ASSERT_TRUE(WriteChangedSettings(settings, lastWritten, Context()));
    EXPECT_EQ(FileBytes(), unchanged);
    // Not written: the change is still to be written once writing is allowed again.
    EXPECT_EQ(lastWritten.FtpName, "kunde");
}

TEST_F(SettingsFileTest, WithAKeyringThePasswordsLeaveTheFile)
{
    FakePasswordStore keyring;
    Settings settings;
    settings.GruppenPw = "gruppe-geheim";
    settings.FtpPw = "ftp-geheim";
    settings.ProxyPass = "proxy-geheim";
    ASSERT_TRUE(WriteSettings(settings, Context(Edition::MAREVA, &keyring)));

    // The keys stay in the file with an empty value, which on reading sends the lookup to the
    // keyring.
    for (const char* key : {"Gruppen Pw", "FTP Pw"})
        EXPECT_EQ(FileValue("Server", key), "") << key;
    EXPECT_EQ(FileValue("Proxy/GPS", "Pass"), "");
    const QByteArray file = FileBytes();
    // Searches the whole file for both the plain and the scrambled form, so a password left under
    // some other key would be found as well.
    for (const QString& secret : {settings.GruppenPw, settings.FtpPw, settings.ProxyPass}) {
        EXPECT_FALSE(file.contains(secret.toUtf8()));
        EXPECT_FALSE(file.contains(ScramblePassword(secret).toUtf8()));
    }
    EXPECT_EQ(keyring.secrets.size(), 3u);

    // A fresh object, so the passwords can come from nowhere but the store.
    Settings read;
    ASSERT_TRUE(ReadSettings(read, Context(Edition::MAREVA, &keyring)));
    EXPECT_EQ(read.GruppenPw, "gruppe-geheim");
    EXPECT_EQ(read.FtpPw, "ftp-geheim");
    EXPECT_EQ(read.ProxyPass, "proxy-geheim");

    // A password cleared in the dialog leaves the keyring too.
    read.FtpPw.clear();
    // An empty password has to remove its secret. If it were merely skipped, the next read would
    // bring the old one back from the keyring.
    ASSERT_TRUE(WriteSettings(read, Context(Edition::MAREVA, &keyring)));
    EXPECT_EQ(keyring.secrets.size(), 2u);
}

TEST_F(SettingsFileTest, TwoInstallationsKeepTheirOwnPasswords)
{
    FakePasswordStore keyring;
    SettingsContext first = Context(Edition::MAREVA, &keyring);
    // Both contexts share the store and the edition and differ in the file path alone, so the
    // stored secrets must be told apart by that path.
    SettingsContext second = first;
    // The directory other does not exist yet, so writing has to create it.
    second.filePath = Path("other/mareva.ini");
    Settings a;
    a.FtpPw = "erste";
    Settings b;
    b.FtpPw = "zweite";
    // Both are written before either is read. With a shared secret the second write would replace
    // the first, and both reads would return zweite.
    ASSERT_TRUE(WriteSettings(a, first));
    ASSERT_TRUE(WriteSettings(b, second));
    Settings readA;
    Settings readB;
    ASSERT_TRUE(ReadSettings(readA, first));
    ASSERT_TRUE(ReadSettings(readB, second));
    EXPECT_EQ(readA.FtpPw, "erste");
    EXPECT_EQ(readB.FtpPw, "zweite");
}

TEST_F(SettingsFileTest, WithoutAKeyringThePasswordsAreScrambledInTheFile)
{
    // Three ways of having no usable keyring: no store at all, one that reports itself
    // unavailable, and one that is available but refuses the write. The last shows itself just
    // when saving, so the file has to take over at that point.
    FakePasswordStore unavailable;
    unavailable.available = false;
    FakePasswordStore refusing;
    refusing.refuseWrites = true;
    for (FakePasswordStore* store :
         {static_cast<FakePasswordStore*>(nullptr), &unavailable, &refusing}) {
        QFile::remove(Path("mareva.ini"));
        Settings settings;
        settings.FtpPw = "ftp-geheim";
        ASSERT_TRUE(WriteSettings(settings, Context(Edition::MAREVA, store)));
        EXPECT_FALSE(FileBytes().contains("ftp-geheim"));
        EXPECT_EQ(FileValue("Server", "FTP Pw"), ScramblePassword("ftp-geheim"));
        // Makes sure the comparison above means something: scrambling must not return its input.
        EXPECT_NE(ScramblePassword("ftp-geheim"), "ftp-geheim");
        Settings read;
        ASSERT_TRUE(ReadSettings(read, Context(Edition::MAREVA, store)));
        EXPECT_EQ(read.FtpPw, "ftp-geheim");
    }
}

TEST_F(SettingsFileTest, AScrambledPasswordInTheFileWinsOverTheKeyring)
{
    FakePasswordStore keyring;
    SettingsContext context = Context(Edition::MAREVA, &keyring);
    Settings stored;
    stored.FtpPw = "im-schluesselbund";
    // Puts the password into the keyring and leaves the key in the file empty.
    ASSERT_TRUE(WriteSettings(stored, context));
    IniDocument doc = IniDocument::Parse(FileBytes());
    // Now both places hold a password. One in the file takes precedence, and the keyring counts
    // when the file's value is empty.
    doc.SetValue("Server", "FTP Pw", ScramblePassword("aus-der-datei"));
    WriteFile(doc.ToBytes());
    Settings read;
    ASSERT_TRUE(ReadSettings(read, context));
    EXPECT_EQ(read.FtpPw, "aus-der-datei");
}

TEST_F(SettingsFileTest, ReadsALegacyWindows1252File)
{
    // The bytes DC, FC and F6 are Ü, ü and ö in Windows-1252. Followed by plain ASCII they are not
    // valid UTF-8, which tells the two encodings apart. The letters occur in key names too, so a
    // wrong decoding would lose the whole entry and not just spoil its text.
    Settings settings = Read(
        "[Modem/ISDN]\r\nDF\xDC Eintrag=B\xFCro\r\n[Server]\r\nDF\xDC=0190\r\n"
        "[Schiffsdaten]\r\nName=M\xF6we\r\n");
    EXPECT_EQ(settings.DfueEintrag, "Büro");
    EXPECT_EQ(settings.Dfue, "0190");
    EXPECT_EQ(settings.ShipName, "Möwe");
    ASSERT_TRUE(WriteSettings(settings, Context()));
    const QByteArray written = FileBytes();
    // The key read in the old encoding must be recognised as the same key and replaced in its new
    // form, not added a second time beside the old line.
    EXPECT_EQ(written.count("DF\xC3\x9C Eintrag="), 1);
    EXPECT_TRUE(written.contains("DF\xC3\x9C Eintrag=B\xC3\xBCro\n"));
    // The carriage returns of the old file are dropped, so the result does not mix two kinds of
    // line ends.
    EXPECT_FALSE(written.contains('\r'));
}

TEST_F(SettingsFileTest, GarbageIsReadAsDefaultsATooLargeFileNotAtAll)
{
    // Control characters as a number, a key without an equal sign, a header without its closing
    // bracket and bytes that are not UTF-8.
    QByteArray garbage("[Region]\nNord=\x01\x02\nSued\n[Schiffsdaten\nClass=\xFF\xFE\n");
    // A fixed sequence, so a failure can be repeated. As 31 is odd, any 256 steps in a row produce
    // each byte value once, zero and line breaks included.
    for (int i = 0; i < 2000; ++i)
        garbage.append(static_cast<char>((i * 31 + 7) % 256));
    Settings settings = Read(garbage);
    EXPECT_DOUBLE_EQ(settings.Nord, 65.0);

    QByteArray huge("[Region]\nNord=600\n");
    // The 18 bytes already there push the size past the limit. They are valid settings, so a
    // reader that took just the first part of the file would show itself by a Nord of 60.0.
    huge.append(IniDocument::kMaxFileBytes, 'x');
    WriteFile(huge);
    Settings unread;
    EXPECT_FALSE(ReadSettings(unread, Context()));
    EXPECT_DOUBLE_EQ(unread.Nord, 65.0);
}

TEST_F(SettingsFileTest, AFailedWriteIsReported)
{
    // A regular file where the parent directory should be makes the write fail for root as well,
    // which a test based on permissions would not.
    WriteFile("not a directory", "blocked");
    SettingsContext context = Context();
    context.filePath = Path("blocked/mareva.ini");
    Settings settings;
    EXPECT_FALSE(WriteSettings(settings, context));
}

TEST(SettingsFilePath, BesideTheProgramOrInTheUsersConfigurationDirectory)
{
    // A null array means the variable was not set. The end of the test uses this to remove it
    // again instead of leaving it empty.
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QString home = QDir::homePath();
    const struct {
        const char* program;
        Edition edition;
        // Decides for editions such as VELIRA: with an argument the file lies beside the program,
        // without one in the user's configuration directory. MAREVA has it beside the program even
        // without an argument.
        bool withArgument;
        const char* xdg;  // null: unset
        QString expected;
    } cases[] = {
        {"/opt/mareva/mareva", Edition::MAREVA, false, "/cfg", "/opt/mareva/mareva.ini"},
        {"/opt/mareva/naviro", Edition::NAVIRO, true, "/cfg", "/opt/mareva/naviro.ini"},
        {"/opt/mareva/velira", Edition::VELIRA, true, "/cfg", "/opt/mareva/velira.ini"},
        {"/opt/mareva/velira", Edition::VELIRA, false, "/cfg", "/cfg/velira.ini"},
        {"/opt/mareva/zonaris", Edition::ZONARIS, false, nullptr, home + "/.config/zonaris.ini"},
        {"/opt/mareva/zonaris", Edition::ZONARIS, false, "", home + "/.config/zonaris.ini"},
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        {"/opt/mareva/zonaris", Edition::ZONARIS, false, "cfg", home + "/.config/zonaris.ini"},
    };
    for (const auto& c : cases) {
        // The environment keeps its value from row to row, so each row has to set or remove the
        // variable. An empty value must give the same path as an unset one.
        if (c.xdg)
            qputenv("XDG_CONFIG_HOME", c.xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(SettingsFilePath(c.program, c.edition, c.withArgument), c.expected)
            << c.program << " " << c.withArgument;
    }
    if (savedXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

TEST(FirstRunDefaults, DialCodesOfCountries)
{
    // 49 is the fallback as well as Germany's code: Japan gets it, and so does AnyTerritory, which
    // names no country.
    const struct {
        QLocale::Territory territory;
        const char* code;
    } cases[] = {
        {QLocale::Germany, "49"},       {QLocale::Austria, "49"},     {QLocale::Switzerland, "49"},
        {QLocale::UnitedKingdom, "44"}, {QLocale::UnitedStates, "1"}, {QLocale::Netherlands, "31"},
        {QLocale::Denmark, "45"},       {QLocale::Japan, "49"},       {QLocale::AnyTerritory, "49"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialCodeOf(c.territory), c.code)
            << QLocale::territoryToString(c.territory).toStdString();
}

TEST_F(SettingsFileTest, FirstRunValuesDifferFromTheMissingKeyOnes)
{
    // A default-constructed QLocale is a copy of the current default, which is global to the
    // process and is put back before the checks.
    const QLocale savedLocale;
    // The dial code in Language comes from the locale's territory, so it is fixed to get 44 on any
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Settings s;
    s.ShipName = "vorher";
    // The path is passed without its separator, which has to be added. The braces hold the phone
    // number and the group password from the installation and an empty login name.
    ApplyFirstRunDefaults(s, Edition::EXPLORA, dir_.path(), {"0800 1234", "gruppen-pw", {}});
    QLocale::setDefault(savedLocale);

    const std::vector<SettingsEntry> entries = SettingsEntries(s, Edition::EXPLORA);
    // Shows how far these values lie from the missing-key ones: Motor is 0 and not 3, and the map
    // name is empty and not a blank. The values already in the object are replaced too, as the
    // empty ship name shows.
    const struct {
        const char* key;
        QString value;
    } cases[] = {
        {"Allgemeines/Programm Pfad", ProgramDir()},
        {"Allgemeines/Daten Pfad", ProgramDir() + "Daten/"},
        {"Allgemeines/Backup Pfad", ProgramDir() + "bak/"},
        {"Allgemeines/Update Pfad", ProgramDir() + "update/"},
        {"Allgemeines/Language", "44"},
        {"Allgemeines/LoeschAutom", "1"},
        {"Allgemeines/LoeschTag", "4"},
        {"Allgemeines/Daten Export", "0"},
        {"Allgemeines/Grid", "50"},
        {"Allgemeines/Breite Kueste", "0"},
        {"Region/Paket", "01"},
        {"Region/Nord", "0"},
        {"Region/Ost", "0"},
        {"Region/Karte", ""},
        {"Schiffsdaten/Name", ""},
        {"Schiffsdaten/Class", "0"},
        {"Schiffsdaten/Motor", "0"},
        {"Schiffsdaten/Limitsea", "0"},
        {"Schiffsdaten/Limitff", "0"},
        {"Schiffsdaten/mit Motor", "0"},
        {"Schiffsdaten/Schiffstyp", "1"},
        {"Modem/ISDN/Device", "Provider"},
        {"Server/DFÜ", "0800 1234"},
        {"Server/Gruppen Name", "mareva"},
        {"Server/Gruppen Pw", "gruppen-pw"},
        {"Server/FTP Automatisch", "1"},
        {"Server/FTP Passive Mode", "0"},
        {"Plotoptions/Dichte", "10"},
        {"Drucker/Font Name", "Courier New"},
        {"Drucker/Color", "0"},
        {"Abfolge/Karten Intervall", "0"},
        {"Abfolge/Bild Intervall", "0"},
        {"Proxy/GPS/GPS Port", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueOf(entries, c.key), c.value) << c.key;

    // The object is reused, so the export value must be assigned in both directions: EXPLORA comes
    // after ZONARIS and has to set the 1 back to 0.
    for (Edition edition : kAllEditions) {
        ApplyFirstRunDefaults(s, edition, ProgramDir(), {});
        const bool exports = edition == Edition::VELIRA || edition == Edition::ZONARIS;
        EXPECT_EQ(s.DatenExport, exports ? 1 : 0) << EditionName(edition).toStdString();
    }
}

TEST_F(SettingsFileTest, InstallationDefaultsComeFromTheInstallationFile)
{
    // A missing installation file is no error and yields empty values.
    EXPECT_EQ(ReadInstallationDefaults(ProgramDir()).Dfue, "");
    // The key is written with the Windows-1252 byte for Ü, so this file goes through the same
    // decoding as an old settings file.
    WriteFile("[Server]\nDF\xDC=0190 555\nGruppen Pw=gruppe\nLoginName=kundex3\n",
              "Installation.ini");
    const InstallationDefaults installation = ReadInstallationDefaults(ProgramDir());
    EXPECT_EQ(installation.Dfue, "0190 555");
    EXPECT_EQ(installation.GruppenPw, "gruppe");
    EXPECT_EQ(installation.LoginName, "kundex3");
    Settings first;
    // The login name is handed on into the settings, so a new installation starts with the
    // customer's name already filled in.
    ApplyFirstRunDefaults(first, Edition::NAVIRO, ProgramDir(), installation);
    EXPECT_EQ(first.LoginName, "kundex3");
}

TEST_F(SettingsFileTest, TheUpdateKeyIsReadTrimmedAndWrittenOnlyWhenSet)
{
    const Settings none = Read("[Server]\nFTP Name=x\n");
    EXPECT_TRUE(none.UpdateKey.isEmpty());
    // An unset key is left out of the entries altogether, unlike other settings, which are written
    // even when empty.
    EXPECT_FALSE(Keys(SettingsEntries(none, Edition::MAREVA)).contains("Server/UpdateKey"));

    // The blanks at both ends are dropped, but the equal sign at the end belongs to the value and
    // must not be lost when the line is split.
    const Settings set = Read("[Server]\nUpdateKey= c29tZSBrZXk= \n");
    EXPECT_EQ(set.UpdateKey, "c29tZSBrZXk=");
    EXPECT_EQ(ValueOf(SettingsEntries(set, Edition::MAREVA), "Server/UpdateKey"), "c29tZSBrZXk=");
}
