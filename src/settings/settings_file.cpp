#include "settings/settings_file.h"

#include "settings/ini_document.h"
#include "settings/password_store.h"
#include "data/file_system_path.h"
#include "data/units.h"
#include "settings/server_address.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <span>
#include <utility>

namespace {

const QString kGeneral = QStringLiteral("Allgemeines");
const QString kRegion = QStringLiteral("Region");
const QString kShip = QStringLiteral("Schiffsdaten");
const QString kModem = QStringLiteral("Modem/ISDN");
const QString kServer = QStringLiteral("Server");
const QString kPlot = QStringLiteral("Plotoptions");
// Sic: this section has always been spelt without the n.
const QString kIcons = QStringLiteral("Plotoptios");
const QString kPrinter = QStringLiteral("Drucker");
const QString kSequence = QStringLiteral("Abfolge");
const QString kProxy = QStringLiteral("Proxy/GPS");

// The grid spacings in tenths of a degree, crosses or (plus 100) full lines; 0 is unset. The
// value is the drawing's step, so a spacing of one tenth would draw millions of crosses.
constexpr std::array<int, 9> kGridSettings{0, 5, 10, 20, 50, 105, 110, 120, 150};

// Characters of a scrambled password: printable ASCII turns into Latin-1 letters and signs,
// never into a blank, a line break or an equals sign that the ini form would swallow.
constexpr char16_t kScrambleKey = 0x80;

bool HasRegionMap(Edition edition)
{
    return edition == Edition::EXPLORA || edition == Edition::SUPPLA;
}

QString WithTrailingSlash(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}

// An empty path, or one through a descriptor of the process that wrote it, means "not set";
// a relative one is taken from base, not from whatever directory the program happens to be
// started in.
QString DirectoryFrom(const QString& path, const QString& base, const QString& fallback)
{
    if (path.isEmpty() || IsProcessLocalPath(path))
        return WithTrailingSlash(fallback);
    if (QDir::isRelativePath(path) && !base.isEmpty())
        return WithTrailingSlash(QDir(base).filePath(path));
    return WithTrailingSlash(path);
}

// Absent keys and values that are not of the key's form take the given default.
class KeyReader {
public:
    explicit KeyReader(const IniDocument& document) : document_(document) {}

    QString Text(const QString& section, const QString& key, const QString& missing) const
    {
        return document_.Value(section, key).value_or(missing);
    }

    // A number of a range (days, seconds, a size) is held to that range, so that nothing
    // the program counts, allocates or loops over is taken from a hand-edited file unchecked.
    int Integer(const QString& section, const QString& key, int missing, int low, int high) const
    {
        return std::clamp(AnyInteger(section, key, missing), low, high);
    }

    // One of the given values; any other number takes the default.
    int OneOf(const QString& section, const QString& key, int missing,
              std::span<const int> values) const
    {
        const int value = AnyInteger(section, key, missing);
        return std::find(values.begin(), values.end(), value) != values.end() ? value : missing;
    }

    // One of a few numbered choices; any other number takes the default.
    int Choice(const QString& section, const QString& key, int missing, int first, int last) const
    {
        const int value = AnyInteger(section, key, missing);
        return value >= first && value <= last ? value : missing;
    }

    // Any integer but 0 is true.
    bool Flag(const QString& section, const QString& key, bool missing) const
    {
        return AnyInteger(section, key, missing ? 1 : 0) != 0;
    }

    // Stored in tenths of a degree. Latitudes stay off the poles, where Mercator's scale is
    // infinite.
    double Latitude(const QString& section, const QString& key, double missing) const
    {
        return Integer(section, key, RoundHalfEven(missing * 10.0), -850, 850) / 10.0;
    }
    double Longitude(const QString& section, const QString& key, double missing) const
    {
        return Integer(section, key, RoundHalfEven(missing * 10.0), -3600, 3600) / 10.0;
    }

private:
    int AnyInteger(const QString& section, const QString& key, int missing) const
    {
        const std::optional<QString> text = document_.Value(section, key);
        if (!text)
            return missing;
        bool ok = false;
        const int value = text->toInt(&ok);
        return ok ? value : missing;
    }

    const IniDocument& document_;
};

QString PasswordKey(const SettingsContext& context, const QString& section, const QString& key)
{
    // The file's path keeps two installations on one account apart.
    return QFileInfo(context.filePath).absoluteFilePath() + u' ' + section + u'/' + key;
}

bool KeyringAvailable(const SettingsContext& context)
{
    return context.passwords && context.passwords->Available();
}

// A value in the file wins, so that a file written without a keyring keeps working.
QString ReadPassword(const KeyReader& reader, const SettingsContext& context,
                     const QString& section, const QString& key)
{
    const QString stored = reader.Text(section, key, QString());
    if (!stored.isEmpty())
        return ScramblePassword(stored);
    if (KeyringAvailable(context))
        return context.passwords->Read(PasswordKey(context, section, key)).value_or(QString());
    return QString();
}

// What the file holds for a password: nothing when the keyring took it, else the
// scrambled form.
QString PasswordForFile(const SettingsEntry& entry, const SettingsContext& context)
{
    if (KeyringAvailable(context)) {
        const QString key = PasswordKey(context, entry.section, entry.key);
        if (entry.value.isEmpty() ? context.passwords->Remove(key)
                                  : context.passwords->Write(key, entry.value))
            return QString();
    }
    return ScramblePassword(entry.value);
}

int PackageNumberFrom(const QString& text)
{
    // A text of digits; anything else, a sign included, is no package.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool SaveOwnerOnly(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // It holds passwords, even if scrambled.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString FlagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString EdgeText(double degrees)
{
    return QString::number(RoundHalfEven(degrees * 10.0));
}

}  // namespace

QString SettingsFilePath(const QString& programFile, Edition edition, bool startedWithArgument)
{
    const QFileInfo program(programFile);
    const QString name = program.fileName() + QStringLiteral(".ini");
    if ((edition == Edition::VELIRA || edition == Edition::ZONARIS) && !startedWithArgument) {
        QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (configHome.isEmpty() || QDir::isRelativePath(configHome))
            configHome = QDir::homePath() + QStringLiteral("/.config");
        return QDir(configHome).filePath(name);
    }
    return QDir(program.absolutePath()).filePath(name);
}

void ApplySettingsDocument(const IniDocument& document, Settings& s, const SettingsContext& context)
{
    const Settings missing;  // its member defaults are the values of absent keys
    const KeyReader r(document);

    s.ProgramDir = DirectoryFrom(r.Text(kGeneral, QStringLiteral("Programm Pfad"), QString()),
                                 context.programFileDir, context.programFileDir);
    s.DataDir = DirectoryFrom(r.Text(kGeneral, QStringLiteral("Daten Pfad"), QString()),
                              s.ProgramDir, s.ProgramDir + QStringLiteral("Daten/"));
    s.LoeschAutom = r.Flag(kGeneral, QStringLiteral("LoeschAutom"), missing.LoeschAutom);
    s.LoeschTag = r.Integer(kGeneral, QStringLiteral("LoeschTag"), missing.LoeschTag, 2, 30);
    s.Language = r.Text(kGeneral, QStringLiteral("Language"), missing.Language);
    s.SatBk = r.Flag(kGeneral, QStringLiteral("Sat_bk"), missing.SatBk);
    s.BmpBk = r.Flag(kGeneral, QStringLiteral("Bmp_bk"), missing.BmpBk);
    s.VhBk = r.Flag(kGeneral, QStringLiteral("Vh_bk"), missing.VhBk);
    s.XXBk = r.Flag(kGeneral, QStringLiteral("XX_bk"), missing.XXBk);
    s.AktBk = r.Flag(kGeneral, QStringLiteral("Akt_bk"), missing.AktBk);
    s.Info = r.Integer(kGeneral, QStringLiteral("Info"), missing.Info, 0, INT_MAX);
    s.DatenExport = r.Choice(kGeneral, QStringLiteral("Daten Export"), missing.DatenExport, 0, 2);
    s.Grid = r.OneOf(kGeneral, QStringLiteral("Grid"), missing.Grid, kGridSettings);
    s.FarbeKueste =
        r.Integer(kGeneral, QStringLiteral("Farbe Kueste"), missing.FarbeKueste, 0, 0xFFFFFF);
    s.BreiteKueste =
        r.Integer(kGeneral, QStringLiteral("Breite Kueste"), missing.BreiteKueste, 0, 3);
    s.GradMin = r.Flag(kGeneral, QStringLiteral("Grad Min"), missing.GradMin);
    s.FFUnit = r.Choice(kGeneral, QStringLiteral("FF Unit"), missing.FFUnit, 0, 2);
    s.Homepage = r.Text(kGeneral, QStringLiteral("Homepage"), missing.Homepage);
    s.MailTo = r.Text(kGeneral, QStringLiteral("Mail To"), missing.MailTo);
    // The backup and update directories always lie below the program directory.
    s.BackupDir = s.ProgramDir + QStringLiteral("bak/");
    s.UpdateDir = s.ProgramDir + QStringLiteral("update/");

    s.RegionLetter = r.Text(kRegion, QStringLiteral("Last"), missing.RegionLetter);
    s.EastWestPart = r.Text(kRegion, QStringLiteral("EastWest"), missing.EastWestPart).left(1);
    s.PackageNumber = PackageNumberFrom(
        r.Text(kRegion, QStringLiteral("Paket"), QString::number(missing.PackageNumber)));
    s.Paketname = r.Text(kRegion, QStringLiteral("Paketname"), missing.Paketname);
    s.Nord = r.Latitude(kRegion, QStringLiteral("Nord"), missing.Nord);
    s.Sued = r.Latitude(kRegion, QStringLiteral("Sued"), missing.Sued);
    s.West = r.Longitude(kRegion, QStringLiteral("West"), missing.West);
    s.Ost = r.Longitude(kRegion, QStringLiteral("Ost"), missing.Ost);
    s.Strecke = r.Text(kRegion, QStringLiteral("Strecke"), missing.Strecke);
    if (HasRegionMap(context.edition))
        s.Karte = r.Text(kRegion, QStringLiteral("Karte"), missing.Karte);

    s.ShipName = r.Text(kShip, QStringLiteral("Name"), missing.ShipName);
    s.Class = r.Integer(kShip, QStringLiteral("Class"), missing.Class, 0, 60);
    const double motor =
        ParseNumber(r.Text(kShip, QStringLiteral("Motor"), QString())).value_or(missing.Motor);
    s.Motor = std::isfinite(motor) ? std::clamp(motor, 0.0, 60.0) : missing.Motor;
    s.Limitsea = r.Integer(kShip, QStringLiteral("Limitsea"), missing.Limitsea, 0, 99);
    s.Limitff = r.Integer(kShip, QStringLiteral("Limitff"), missing.Limitff, 0, 300);
    s.MitMotor = r.Flag(kShip, QStringLiteral("mit Motor"), missing.MitMotor);
    s.Schiffstyp = r.Flag(kShip, QStringLiteral("Schiffstyp"), missing.Schiffstyp);

    s.Device = r.Text(kModem, QStringLiteral("Device"), missing.Device);
    // Only provider, dial-up and LAN exist.
    s.Devicenr = r.Choice(kModem, QStringLiteral("Devicenr"), missing.Devicenr, 0, 2);
    s.DfueEintrag = r.Text(kModem, QStringLiteral("DFÜ Eintrag"), missing.DfueEintrag);

    s.LoginName = r.Text(kServer, QStringLiteral("LoginName"), missing.LoginName);
    s.Dfue = r.Text(kServer, QStringLiteral("DFÜ"), missing.Dfue);
    s.GruppenName = r.Text(kServer, QStringLiteral("Gruppen Name"), missing.GruppenName);
    s.GruppenPw = ReadPassword(r, context, kServer, QStringLiteral("Gruppen Pw"));
    s.FtpName = r.Text(kServer, QStringLiteral("FTP Name"), missing.FtpName);
    s.FtpPw = ReadPassword(r, context, kServer, QStringLiteral("FTP Pw"));
    s.FtpAutomatisch = r.Flag(kServer, QStringLiteral("FTP Automatisch"), missing.FtpAutomatisch);
    s.CloseConnection =
        r.Flag(kServer, QStringLiteral("Close Connection"), missing.CloseConnection);
    s.FtpPassiveMode = r.Flag(kServer, QStringLiteral("FTP Passive Mode"), missing.FtpPassiveMode);
    s.UpdateKey = r.Text(kServer, QStringLiteral("UpdateKey"), missing.UpdateKey).trimmed();
    // A host the client could not even try (blanks, a bad port) falls back to the default.
    s.Host = r.Text(kServer, QStringLiteral("Host"), missing.Host);
    if (!ParseServerAddress(s.Host))
        s.Host = missing.Host;

    // 0 leaves the density to the edition.
    s.Dichte = r.Integer(kPlot, QStringLiteral("Dichte"), missing.Dichte, 0, 10);
    s.Wind = r.Flag(kPlot, QStringLiteral("Wind"), missing.Wind);
    s.Plot1 = r.Flag(kPlot, QStringLiteral("1_Plot"), missing.Plot1);
    s.Plot2 = r.Flag(kPlot, QStringLiteral("2_Plot"), missing.Plot2);
    s.NurWindPfeil = r.Flag(kPlot, QStringLiteral("NurWindPfeil"), missing.NurWindPfeil);
    s.WindPfeiletc = r.Flag(kPlot, QStringLiteral("WindPfeiletc"), missing.WindPfeiletc);
    s.Temperatur = r.Flag(kPlot, QStringLiteral("Temperatur"), missing.Temperatur);
    s.Druck = r.Flag(kPlot, QStringLiteral("Druck"), missing.Druck);
    s.Rain = r.Flag(kPlot, QStringLiteral("Rain"), missing.Rain);
    s.RainStyle = r.Choice(kPlot, QStringLiteral("Rain style"), missing.RainStyle, 0, 3);
    s.RasterHorizontal =
        r.Flag(kPlot, QStringLiteral("Raster horizontal"), missing.RasterHorizontal);
    s.RasterVertikal = r.Flag(kPlot, QStringLiteral("Raster vertikal"), missing.RasterVertikal);
    s.Staedte = r.Flag(kPlot, QStringLiteral("Staedte"), missing.Staedte);
    s.Map = r.Flag(kPlot, QStringLiteral("Map"), missing.Map);
    if (context.edition == Edition::SUPPLA) {
        s.Seewege = r.Flag(kPlot, QStringLiteral("Seewege"), missing.Seewege);
        s.RegionIV = r.Flag(kPlot, QStringLiteral("RegionIV"), missing.RegionIV);
    }
    s.Icons = r.Flag(kIcons, QStringLiteral("Icons"), missing.Icons);

    s.FontName = r.Text(kPrinter, QStringLiteral("Font Name"), missing.FontName);
    s.FontSize = r.Integer(kPrinter, QStringLiteral("Font Size"), missing.FontSize, 4, 72);
    s.Color = r.Flag(kPrinter, QStringLiteral("Color"), missing.Color);

    s.KartenIntervall =
        r.Integer(kSequence, QStringLiteral("Karten Intervall"), missing.KartenIntervall, 0, 180);
    s.BildIntervall =
        r.Integer(kSequence, QStringLiteral("Bild Intervall"), missing.BildIntervall, 0, 1200);
    s.Felddarstellung =
        r.Flag(kSequence, QStringLiteral("Felddarstellung"), missing.Felddarstellung);
    s.Meteogramme = r.Flag(kSequence, QStringLiteral("Meteogramme"), missing.Meteogramme);
    s.Automatisch = r.Flag(kSequence, QStringLiteral("Automatisch"), missing.Automatisch);
    s.Iniwrite = r.Flag(kSequence, QStringLiteral("Iniwrite"), missing.Iniwrite);
    s.Analyse = r.Flag(kSequence, QStringLiteral("Analyse"), missing.Analyse);
    s.Std24 = r.Flag(kSequence, QStringLiteral("24 Std"), missing.Std24);
    s.Std48 = r.Flag(kSequence, QStringLiteral("48 Std"), missing.Std48);
    s.Std72 = r.Flag(kSequence, QStringLiteral("72 Std"), missing.Std72);
    s.Satbild = r.Flag(kSequence, QStringLiteral("Satbild"), missing.Satbild);
    s.Legende = r.Choice(kSequence, QStringLiteral("Legende"), missing.Legende, 0, 3);

    s.ProxyAddress = r.Text(kProxy, QStringLiteral("Address"), missing.ProxyAddress);
    s.ProxyPort = r.Integer(kProxy, QStringLiteral("Port"), missing.ProxyPort, 0, 65535);
    s.ProxyUser = r.Text(kProxy, QStringLiteral("User"), missing.ProxyUser);
    s.ProxyPass = ReadPassword(r, context, kProxy, QStringLiteral("Pass"));
    s.Proxy = r.Flag(kProxy, QStringLiteral("Proxy"), missing.Proxy);
    s.Protocol = r.Choice(kProxy, QStringLiteral("Protocol"), missing.Protocol, 0, 6);
    s.GpsPort = r.Integer(kProxy, QStringLiteral("GPS Port"), missing.GpsPort, 0, 15);
    s.GpsOn = r.Flag(kProxy, QStringLiteral("GPS On"), missing.GpsOn);

    s.IniwriteAtRead = s.Iniwrite;
}

QStringList CreateSettingsDirectories(const Settings& settings)
{
    QStringList notCreated;
    for (const QString& dir : {settings.BackupDir, settings.UpdateDir, settings.DataDir}) {
        if (dir.isEmpty() || !QDir().mkpath(dir))
            notCreated.append(dir);
    }
    return notCreated;
}

bool ReadSettings(Settings& settings, const SettingsContext& context,
                  QStringList* directoriesNotCreated)
{
    const std::optional<IniDocument> document = ReadIniFile(context.filePath);
    if (!document)
        return false;
    ApplySettingsDocument(*document, settings, context);
    if (context.createDirectories) {
        const QStringList notCreated = CreateSettingsDirectories(settings);
        if (directoriesNotCreated)
            *directoriesNotCreated = notCreated;
    }
    return true;
}

InstallationDefaults ReadInstallationDefaults(const QString& programDir)
{
    const std::optional<IniDocument> document =
        ReadIniFile(QDir(programDir).filePath(QStringLiteral("Installation.ini")));
    if (!document)
        return {};
    return {document->Value(kServer, QStringLiteral("DFÜ")).value_or(QString()),
            document->Value(kServer, QStringLiteral("Gruppen Pw")).value_or(QString()),
            document->Value(kServer, QStringLiteral("LoginName")).value_or(QString())};
}

QString DialCodeOf(QLocale::Territory territory)
{
    static const std::pair<QLocale::Territory, const char*> kCodes[] = {
        {QLocale::Germany, "49"},       {QLocale::Austria, "49"},     {QLocale::Switzerland, "49"},
        {QLocale::UnitedKingdom, "44"}, {QLocale::Ireland, "353"},    {QLocale::UnitedStates, "1"},
        {QLocale::Canada, "1"},         {QLocale::Netherlands, "31"}, {QLocale::Belgium, "32"},
        {QLocale::Luxembourg, "352"},   {QLocale::France, "33"},      {QLocale::Spain, "34"},
        {QLocale::Portugal, "351"},     {QLocale::Italy, "39"},       {QLocale::Greece, "30"},
        {QLocale::Denmark, "45"},       {QLocale::Sweden, "46"},      {QLocale::Norway, "47"},
        {QLocale::Finland, "358"},      {QLocale::Iceland, "354"},    {QLocale::Poland, "48"},
        {QLocale::Estonia, "372"},      {QLocale::Latvia, "371"},     {QLocale::Lithuania, "370"},
        {QLocale::Russia, "7"},
    };
    for (const auto& [code, dial] : kCodes) {
        if (code == territory)
            return QString::fromLatin1(dial);
    }
    return QStringLiteral("49");
}

void ApplyFirstRunDefaults(Settings& s, Edition edition, const QString& programDir,
                           const InstallationDefaults& installation)
{
    // The first run differs from absent keys in the values set below.
    s = Settings{};
    s.ProgramDir = WithTrailingSlash(programDir);
    s.DataDir = s.ProgramDir + QStringLiteral("Daten/");
    s.BackupDir = s.ProgramDir + QStringLiteral("bak/");
    s.UpdateDir = s.ProgramDir + QStringLiteral("update/");
    s.Language = DialCodeOf(QLocale().territory());
    s.DatenExport = (edition == Edition::VELIRA || edition == Edition::ZONARIS) ? 1 : 0;
    s.Grid = 50;
    s.BreiteKueste = 0;

    s.PackageNumber = 1;
    s.Nord = s.Sued = s.West = s.Ost = 0.0;
    s.Karte.clear();

    s.Class = 0;
    s.Motor = 0.0;
    s.Limitsea = 0;
    s.Limitff = 0;
    s.MitMotor = false;
    s.Schiffstyp = true;

    s.Device = QStringLiteral("Provider");
    s.Dfue = installation.Dfue;
    s.GruppenName = QStringLiteral("mareva");
    s.GruppenPw = installation.GruppenPw;
    s.LoginName = installation.LoginName;
    s.FtpPassiveMode = false;

    s.Color = false;
    s.KartenIntervall = 0;
    s.BildIntervall = 0;
    s.GpsPort = 0;
}

void AddTrailingSeparators(Settings& settings)
{
    for (QString* dir :
         {&settings.BackupDir, &settings.UpdateDir, &settings.ProgramDir, &settings.DataDir})
        *dir = WithTrailingSlash(*dir);
}

std::vector<SettingsEntry> SettingsEntries(const Settings& s, Edition edition)
{
    std::vector<SettingsEntry> entries;
    const auto text = [&](const QString& section, const QString& key, const QString& value) {
        entries.push_back({section, key, value, false});
    };
    const auto number = [&](const QString& section, const QString& key, int value) {
        text(section, key, QString::number(value));
    };
    const auto flag = [&](const QString& section, const QString& key, bool value) {
        text(section, key, FlagText(value));
    };
    const auto password = [&](const QString& section, const QString& key, const QString& value) {
        entries.push_back({section, key, value, true});
    };

    text(kGeneral, QStringLiteral("Backup Pfad"), s.BackupDir);
    text(kGeneral, QStringLiteral("Update Pfad"), s.UpdateDir);
    text(kGeneral, QStringLiteral("Programm Pfad"), s.ProgramDir);
    text(kGeneral, QStringLiteral("Daten Pfad"), s.DataDir);
    flag(kGeneral, QStringLiteral("LoeschAutom"), s.LoeschAutom);
    number(kGeneral, QStringLiteral("LoeschTag"), s.LoeschTag);
    text(kGeneral, QStringLiteral("Language"), s.Language);
    flag(kGeneral, QStringLiteral("Sat_bk"), s.SatBk);
    flag(kGeneral, QStringLiteral("Bmp_bk"), s.BmpBk);
    flag(kGeneral, QStringLiteral("Vh_bk"), s.VhBk);
    flag(kGeneral, QStringLiteral("XX_bk"), s.XXBk);
    flag(kGeneral, QStringLiteral("Akt_bk"), s.AktBk);
    number(kGeneral, QStringLiteral("Info"), s.Info);
    number(kGeneral, QStringLiteral("Daten Export"), s.DatenExport);
    number(kGeneral, QStringLiteral("Grid"), s.Grid);
    number(kGeneral, QStringLiteral("Farbe Kueste"), s.FarbeKueste);
    number(kGeneral, QStringLiteral("Breite Kueste"), s.BreiteKueste);
    flag(kGeneral, QStringLiteral("Grad Min"), s.GradMin);
    number(kGeneral, QStringLiteral("FF Unit"), s.FFUnit);
    // The maker's addresses come with an installation; files without them stay without.
    if (!s.Homepage.isEmpty())
        text(kGeneral, QStringLiteral("Homepage"), s.Homepage);
    if (!s.MailTo.isEmpty())
        text(kGeneral, QStringLiteral("Mail To"), s.MailTo);

    text(kRegion, QStringLiteral("Last"), s.RegionLetter);
    text(kRegion, QStringLiteral("EastWest"), s.EastWestPart);
    text(kRegion, QStringLiteral("Paket"),
         QString::number(s.PackageNumber).rightJustified(2, u'0'));
    text(kRegion, QStringLiteral("Paketname"), s.Paketname);
    text(kRegion, QStringLiteral("Nord"), EdgeText(s.Nord));
    text(kRegion, QStringLiteral("Sued"), EdgeText(s.Sued));
    text(kRegion, QStringLiteral("West"), EdgeText(s.West));
    text(kRegion, QStringLiteral("Ost"), EdgeText(s.Ost));
    text(kRegion, QStringLiteral("Strecke"), s.Strecke);
    if (HasRegionMap(edition))
        text(kRegion, QStringLiteral("Karte"), s.Karte);

    text(kShip, QStringLiteral("Name"), s.ShipName);
    number(kShip, QStringLiteral("Class"), s.Class);
    text(kShip, QStringLiteral("Motor"), QString::number(s.Motor, 'g', 15));
    number(kShip, QStringLiteral("Limitsea"), s.Limitsea);
    number(kShip, QStringLiteral("Limitff"), s.Limitff);
    flag(kShip, QStringLiteral("mit Motor"), s.MitMotor);
    flag(kShip, QStringLiteral("Schiffstyp"), s.Schiffstyp);

    text(kModem, QStringLiteral("Device"), s.Device);
    number(kModem, QStringLiteral("Devicenr"), s.Devicenr);
    text(kModem, QStringLiteral("DFÜ Eintrag"), s.DfueEintrag);

    text(kServer, QStringLiteral("LoginName"), s.LoginName);
    text(kServer, QStringLiteral("DFÜ"), s.Dfue);
    text(kServer, QStringLiteral("Gruppen Name"), s.GruppenName);
    password(kServer, QStringLiteral("Gruppen Pw"), s.GruppenPw);
    text(kServer, QStringLiteral("FTP Name"), s.FtpName);
    password(kServer, QStringLiteral("FTP Pw"), s.FtpPw);
    flag(kServer, QStringLiteral("FTP Automatisch"), s.FtpAutomatisch);
    flag(kServer, QStringLiteral("Close Connection"), s.CloseConnection);
    flag(kServer, QStringLiteral("FTP Passive Mode"), s.FtpPassiveMode);
    // Written only where an installation set it, so that other files keep their keys.
    if (!s.UpdateKey.isEmpty())
        text(kServer, QStringLiteral("UpdateKey"), s.UpdateKey);
    text(kServer, QStringLiteral("Host"), s.Host);

    number(kPlot, QStringLiteral("Dichte"), s.Dichte);
    flag(kPlot, QStringLiteral("Wind"), s.Wind);
    flag(kPlot, QStringLiteral("1_Plot"), s.Plot1);
    flag(kPlot, QStringLiteral("2_Plot"), s.Plot2);
    flag(kPlot, QStringLiteral("NurWindPfeil"), s.NurWindPfeil);
    flag(kPlot, QStringLiteral("WindPfeiletc"), s.WindPfeiletc);
    flag(kPlot, QStringLiteral("Temperatur"), s.Temperatur);
    flag(kPlot, QStringLiteral("Druck"), s.Druck);
    flag(kPlot, QStringLiteral("Rain"), s.Rain);
    number(kPlot, QStringLiteral("Rain style"), s.RainStyle);
    flag(kPlot, QStringLiteral("Raster horizontal"), s.RasterHorizontal);
    flag(kPlot, QStringLiteral("Raster vertikal"), s.RasterVertikal);
    flag(kPlot, QStringLiteral("Staedte"), s.Staedte);
    flag(kPlot, QStringLiteral("Map"), s.Map);
    if (edition == Edition::SUPPLA) {
        flag(kPlot, QStringLiteral("Seewege"), s.Seewege);
        flag(kPlot, QStringLiteral("RegionIV"), s.RegionIV);
    }
    flag(kIcons, QStringLiteral("Icons"), s.Icons);

    text(kPrinter, QStringLiteral("Font Name"), s.FontName);
    number(kPrinter, QStringLiteral("Font Size"), s.FontSize);
    flag(kPrinter, QStringLiteral("Color"), s.Color);

    number(kSequence, QStringLiteral("Karten Intervall"), s.KartenIntervall);
    number(kSequence, QStringLiteral("Bild Intervall"), s.BildIntervall);
    flag(kSequence, QStringLiteral("Felddarstellung"), s.Felddarstellung);
    flag(kSequence, QStringLiteral("Meteogramme"), s.Meteogramme);
    flag(kSequence, QStringLiteral("Automatisch"), s.Automatisch);
    flag(kSequence, QStringLiteral("Iniwrite"), s.Iniwrite);
    flag(kSequence, QStringLiteral("Analyse"), s.Analyse);
    flag(kSequence, QStringLiteral("24 Std"), s.Std24);
    flag(kSequence, QStringLiteral("48 Std"), s.Std48);
    flag(kSequence, QStringLiteral("72 Std"), s.Std72);
    flag(kSequence, QStringLiteral("Satbild"), s.Satbild);
    number(kSequence, QStringLiteral("Legende"), s.Legende);

    text(kProxy, QStringLiteral("Address"), s.ProxyAddress);
    text(kProxy, QStringLiteral("User"), s.ProxyUser);
    password(kProxy, QStringLiteral("Pass"), s.ProxyPass);
    number(kProxy, QStringLiteral("Port"), s.ProxyPort);
    number(kProxy, QStringLiteral("Protocol"), s.Protocol);
    flag(kProxy, QStringLiteral("Proxy"), s.Proxy);
    number(kProxy, QStringLiteral("GPS Port"), s.GpsPort);
    flag(kProxy, QStringLiteral("GPS On"), s.GpsOn);
    return entries;
}

bool WriteSettings(Settings& settings, const SettingsContext& context)
{
    if (settings.Iniwrite && settings.IniwriteAtRead)
        return true;
    AddTrailingSeparators(settings);
    // Starting from the file as it is keeps keys of others, such as "LoginPw", in place.
    IniDocument document = ReadIniFile(context.filePath).value_or(IniDocument());
    for (const SettingsEntry& entry : SettingsEntries(settings, context.edition)) {
        document.SetValue(entry.section, entry.key,
                          entry.password ? PasswordForFile(entry, context) : entry.value);
    }
    return SaveOwnerOnly(context.filePath, document.ToBytes());
}

QString ScramblePassword(const QString& text)
{
    QString scrambled = text;
    for (QChar& c : scrambled)
        c = QChar(static_cast<char16_t>(c.unicode() ^ kScrambleKey));
    return scrambled;
}
