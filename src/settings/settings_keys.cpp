#include "settings/settings_keys.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

using K = SettingsKind;

constexpr QStringView kGeneral = u"Allgemeines";
constexpr QStringView kRegion = u"Region";
constexpr QStringView kShip = u"Schiffsdaten";
constexpr QStringView kModem = u"Modem/ISDN";
constexpr QStringView kServer = u"Server";
constexpr QStringView kPlot = u"Plotoptions";
// Sic: this section has always been spelt without the n.
constexpr QStringView kIcons = u"Plotoptios";
constexpr QStringView kPrinter = u"Drucker";
constexpr QStringView kSequence = u"Abfolge";
constexpr QStringView kProxy = u"Proxy/GPS";

// The grid spacings in tenths of a degree, crosses or (plus 100) full lines; 0 is unset. The
// value is the drawing's step, so a spacing of one tenth would draw millions of crosses.
constexpr std::array<int, 9> kGridSettings{0, 5, 10, 20, 50, 105, 110, 120, 150};

// Latitudes stay off the poles, where Mercator's scale is infinite.
constexpr int kMaxLatitudeTenths = 850;
constexpr int kMaxLongitudeTenths = 3600;

bool HasRegionMap(Edition edition)
{
    return edition == Edition::EXPLORA || edition == Edition::SUPPLA;
}

bool IsSuppla(Edition edition)
{
    return edition == Edition::SUPPLA;
}

template <typename T>
constexpr SettingsKey Key(QStringView section, QStringView key, K kind, T Settings::*member,
                          int low = 0, int high = 0)
{
    return {section, key, kind, member, low, high, {}, {}, nullptr, false};
}

constexpr SettingsKey Text(QStringView section, QStringView key, QString Settings::*member)
{
    return Key(section, key, K::Text, member);
}

constexpr SettingsKey Flag(QStringView section, QStringView key, bool Settings::*member)
{
    return Key(section, key, K::Flag, member);
}

// A number of a range (days, seconds, a size) is held to that range, so that nothing the
// program counts, allocates or loops over is taken from a hand-edited file unchecked.
constexpr SettingsKey Number(QStringView section, QStringView key, int Settings::*member, int low,
                             int high)
{
    return Key(section, key, K::Number, member, low, high);
}

constexpr SettingsKey Choice(QStringView section, QStringView key, int Settings::*member, int first,
                             int last)
{
    return Key(section, key, K::Choice, member, first, last);
}

constexpr SettingsKey Directory(QStringView key, K kind, QString Settings::*member,
                                QStringView below = {})
{
    SettingsKey entry = Key(kGeneral, key, kind, member);
    entry.below = below;
    return entry;
}

constexpr SettingsKey Latitude(QStringView key, double Settings::*member)
{
    return Key(kRegion, key, K::Edge, member, -kMaxLatitudeTenths, kMaxLatitudeTenths);
}

constexpr SettingsKey Longitude(QStringView key, double Settings::*member)
{
    return Key(kRegion, key, K::Edge, member, -kMaxLongitudeTenths, kMaxLongitudeTenths);
}

constexpr SettingsKey OnlyIn(bool (*inEdition)(Edition), SettingsKey entry)
{
    entry.inEdition = inEdition;
    return entry;
}

constexpr SettingsKey WrittenOnlyWhenSet(SettingsKey entry)
{
    entry.writtenOnlyWhenSet = true;
    return entry;
}

constexpr SettingsKey OneOf(QStringView section, QStringView key, int Settings::*member,
                            std::span<const int> values)
{
    SettingsKey entry = Key(section, key, K::OneOf, member);
    entry.values = values;
    return entry;
}

using S = Settings;

constexpr SettingsKey kKeys[] = {
    // The backup and update directories always lie below the program directory.
    Directory(u"Backup Pfad", K::FixedDirectory, &S::BackupDir, u"bak/"),
    Directory(u"Update Pfad", K::FixedDirectory, &S::UpdateDir, u"update/"),
    Directory(u"Programm Pfad", K::ProgramDirectory, &S::ProgramDir),
    Directory(u"Daten Pfad", K::DataDirectory, &S::DataDir, u"Daten/"),
    Flag(kGeneral, u"LoeschAutom", &S::LoeschAutom),
    // Data files would be deleted at once, or never.
    Number(kGeneral, u"LoeschTag", &S::LoeschTag, 2, 30),
    Text(kGeneral, u"Language", &S::Language),
    Flag(kGeneral, u"Sat_bk", &S::SatBk),
    Flag(kGeneral, u"Bmp_bk", &S::BmpBk),
    Flag(kGeneral, u"Vh_bk", &S::VhBk),
    Flag(kGeneral, u"XX_bk", &S::XXBk),
    Flag(kGeneral, u"Akt_bk", &S::AktBk),
    Number(kGeneral, u"Info", &S::Info, 0, INT_MAX),
    Choice(kGeneral, u"Daten Export", &S::DatenExport, 0, 2),
    OneOf(kGeneral, u"Grid", &S::Grid, kGridSettings),
    Number(kGeneral, u"Farbe Kueste", &S::FarbeKueste, 0, 0xFFFFFF),
    Number(kGeneral, u"Breite Kueste", &S::BreiteKueste, 0, 3),
    Flag(kGeneral, u"Grad Min", &S::GradMin),
    Choice(kGeneral, u"FF Unit", &S::FFUnit, 0, 2),
    // The maker's addresses come with an installation; files without them stay without.
    WrittenOnlyWhenSet(Text(kGeneral, u"Homepage", &S::Homepage)),
    WrittenOnlyWhenSet(Text(kGeneral, u"Mail To", &S::MailTo)),

    Text(kRegion, u"Last", &S::RegionLetter),
    Key(kRegion, u"EastWest", K::Letter, &S::EastWestPart),
    Key(kRegion, u"Paket", K::Package, &S::PackageNumber),
    Text(kRegion, u"Paketname", &S::Paketname),
    Latitude(u"Nord", &S::Nord),
    Latitude(u"Sued", &S::Sued),
    Longitude(u"West", &S::West),
    Longitude(u"Ost", &S::Ost),
    Text(kRegion, u"Strecke", &S::Strecke),
    OnlyIn(HasRegionMap, Text(kRegion, u"Karte", &S::Karte)),

    Text(kShip, u"Name", &S::ShipName),
    Number(kShip, u"Class", &S::Class, 0, 60),
    Key(kShip, u"Motor", K::Decimal, &S::Motor, 0, 60),
    Number(kShip, u"Limitsea", &S::Limitsea, 0, 99),
    Number(kShip, u"Limitff", &S::Limitff, 0, 300),
    Flag(kShip, u"mit Motor", &S::MitMotor),
    Flag(kShip, u"Schiffstyp", &S::Schiffstyp),

    Text(kModem, u"Device", &S::Device),
    // Only provider, dial-up and LAN exist.
    Choice(kModem, u"Devicenr", &S::Devicenr, 0, 2),
    Text(kModem, u"DFÜ Eintrag", &S::DfueEintrag),

    Text(kServer, u"LoginName", &S::LoginName),
    Text(kServer, u"DFÜ", &S::Dfue),
    Text(kServer, u"Gruppen Name", &S::GruppenName),
    Key(kServer, u"Gruppen Pw", K::Password, &S::GruppenPw),
    Text(kServer, u"FTP Name", &S::FtpName),
    Key(kServer, u"FTP Pw", K::Password, &S::FtpPw),
    Flag(kServer, u"FTP Automatisch", &S::FtpAutomatisch),
    Flag(kServer, u"Close Connection", &S::CloseConnection),
    Flag(kServer, u"FTP Passive Mode", &S::FtpPassiveMode),
    // Written only where an installation set it, so that other files keep their keys.
    WrittenOnlyWhenSet(Key(kServer, u"UpdateKey", K::TrimmedText, &S::UpdateKey)),
    Key(kServer, u"Host", K::ServerAddress, &S::Host),
    // Zero would give up on every server at once; an hour is more than any line needs.
    Number(kServer, u"FTP Timeout", &S::FtpTimeout, 1, 3600),

    // The station thinning would draw from an empty range or overflow; 0 leaves the density
    // to the edition.
    Number(kPlot, u"Dichte", &S::Dichte, 0, 10),
    Flag(kPlot, u"Wind", &S::Wind),
    Flag(kPlot, u"1_Plot", &S::Plot1),
    Flag(kPlot, u"2_Plot", &S::Plot2),
    Flag(kPlot, u"NurWindPfeil", &S::NurWindPfeil),
    Flag(kPlot, u"WindPfeiletc", &S::WindPfeiletc),
    Flag(kPlot, u"Temperatur", &S::Temperatur),
    Flag(kPlot, u"Druck", &S::Druck),
    Flag(kPlot, u"Rain", &S::Rain),
    Choice(kPlot, u"Rain style", &S::RainStyle, 0, 3),
    Flag(kPlot, u"Raster horizontal", &S::RasterHorizontal),
    Flag(kPlot, u"Raster vertikal", &S::RasterVertikal),
    Flag(kPlot, u"Staedte", &S::Staedte),
    Flag(kPlot, u"Map", &S::Map),
    OnlyIn(IsSuppla, Flag(kPlot, u"Seewege", &S::Seewege)),
    OnlyIn(IsSuppla, Flag(kPlot, u"RegionIV", &S::RegionIV)),
    Flag(kIcons, u"Icons", &S::Icons),

    Text(kPrinter, u"Font Name", &S::FontName),
    Number(kPrinter, u"Font Size", &S::FontSize, 4, 72),
    Flag(kPrinter, u"Color", &S::Color),

    Number(kSequence, u"Karten Intervall", &S::KartenIntervall, 0, 180),
    Number(kSequence, u"Bild Intervall", &S::BildIntervall, 0, 1200),
    Flag(kSequence, u"Felddarstellung", &S::Felddarstellung),
    Flag(kSequence, u"Meteogramme", &S::Meteogramme),
    Flag(kSequence, u"Automatisch", &S::Automatisch),
    Flag(kSequence, u"Iniwrite", &S::Iniwrite),
    Flag(kSequence, u"Analyse", &S::Analyse),
    Flag(kSequence, u"24 Std", &S::Std24),
    Flag(kSequence, u"48 Std", &S::Std48),
    Flag(kSequence, u"72 Std", &S::Std72),
    Flag(kSequence, u"Satbild", &S::Satbild),
    Choice(kSequence, u"Legende", &S::Legende, 0, 3),

    Text(kProxy, u"Address", &S::ProxyAddress),
    Text(kProxy, u"User", &S::ProxyUser),
    Key(kProxy, u"Pass", K::Password, &S::ProxyPass),
    Number(kProxy, u"Port", &S::ProxyPort, 0, 65535),
    Choice(kProxy, u"Protocol", &S::Protocol, 0, 6),
    Flag(kProxy, u"Proxy", &S::Proxy),
    Number(kProxy, u"GPS Port", &S::GpsPort, 0, 15),
    Flag(kProxy, u"GPS On", &S::GpsOn),
    // Receivers beyond the numbered ports; files without them stay without.
    WrittenOnlyWhenSet(Key(kProxy, u"GPS Device", K::TrimmedText, &S::GpsDevice)),
    WrittenOnlyWhenSet(Key(kProxy, u"GPS Gpsd", K::TrimmedText, &S::GpsGpsd)),
};

// Reading and writing take each kind's member by its type.
constexpr bool KindFitsMember(const SettingsKey& entry)
{
    switch (entry.kind) {
        case K::Flag:
            return std::holds_alternative<bool Settings::*>(entry.member);
        case K::Number:
        case K::Choice:
        case K::OneOf:
        case K::Package:
            return std::holds_alternative<int Settings::*>(entry.member);
        case K::Edge:
        case K::Decimal:
            return std::holds_alternative<double Settings::*>(entry.member);
        default:
            return std::holds_alternative<QString Settings::*>(entry.member);
    }
}
static_assert(std::ranges::all_of(kKeys, KindFitsMember));

}  // namespace

std::span<const SettingsKey> SettingsKeys()
{
    return kKeys;
}
