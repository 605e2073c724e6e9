/*
 * Holds the decisions behind the settings: ship type and speed, how many plots fit together, how
 * intervals wrap, and what the connection, proxy, coast and export choices mean. The functions
 * keep no changing state of their own; they compute from their arguments or alter the Settings or
 * PlotChoice passed to them. Several come in pairs that must stay in step, such as WindDisplayOf
 * with SetWindDisplay and MinSecText with ParseMinSec. Only ReadStationSelection opens a file.
 */
#include "settings/settings_rules.h"

#include "data/regular_file.h"

#include "data/text_codec.h"
#include "data/units.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A selection file holds a few dozen names; anything far larger is not one.
constexpr qint64 kMaxSelectionFileBytes = 1 << 20;

// Knots by length class, "bis 24" to "ab 69" feet.
constexpr std::array<double, 8> kHullSpeeds = {5.7, 6.9, 7.7, 8.5, 9.2, 9.6, 10.5, 11.8};

// The engine helps below this share of the hull speed.
constexpr double kMotorShare = 0.4;

// Returns a reference so that one mapping serves both ticking and unticking. Rain leaves the
// switch for the final return, which gives every path a member to refer to.
bool& Box(PlotChoice& choice, PlotBox box)
{
    switch (box) {
        case PlotBox::Wind:
            return choice.wind;
        case PlotBox::Temperatur:
            return choice.temperatur;
        case PlotBox::Druck:
            return choice.druck;
        case PlotBox::Rain:
            break;
    }
    return choice.rain;
}

}  // namespace

bool IsMotorVesselEdition(Edition edition)
{
    return edition == Edition::EXPLORA || edition == Edition::SUPPLA;
}

// The Class setting may be as high as 60, but the table has entries 0 to 7 only; anything outside
// falls back to class 0, so 8 gives 5.7 knots.
int LengthClassOf(int lengthClass)
{
    return lengthClass >= 0 && lengthClass < int(kHullSpeeds.size()) ? lengthClass : 0;
}

double HullSpeedOfClass(int lengthClass)
{
    return kHullSpeeds[LengthClassOf(lengthClass)];
}

double MotorVesselSpeed(int classValue, Edition edition)
{
    // For a motor vessel the class value is the speed itself: 12 means 12.0. Zero and below count
    // as not set.
    if (classValue >= 1)
        return classValue;
    return IsMotorVesselEdition(edition) ? 10.0 : 5.0;
}

// Class has two meanings: an index into the hull speeds when Schiffstyp is on outside the motor
// vessel editions, otherwise a speed. Class 3 is thus 8.5 or 3.0.
double ShipSpeed(const Settings& settings, Edition edition)
{
    if (settings.Schiffstyp && !IsMotorVesselEdition(edition))
        return HullSpeedOfClass(settings.Class);
    return MotorVesselSpeed(settings.Class, edition);
}

// VELIRA forces Schiffstyp on and the motor vessel editions force it off; other editions keep what
// is set. The stored 10 equals the fallback of MotorVesselSpeed for those editions.
void ApplyEditionShipType(Settings& settings, Edition edition)
{
    if (edition == Edition::VELIRA)
        settings.Schiffstyp = true;
    if (IsMotorVesselEdition(edition)) {
        settings.Schiffstyp = false;
        if (settings.Class < 1)
            settings.Class = 10;
    }
}

double MotorAfterLengthClass(int lengthClass, double motor, bool chosenInList)
{
    // A threshold of exactly 0 counts as not set. Picking a class from the list replaces even a
    // threshold entered earlier: class 2 gives 7.7 * 0.4 = 3.08.
    if (chosenInList || motor == 0.0)
        return HullSpeedOfClass(lengthClass) * kMotorShare;
    return motor;
}

double MotorVesselSpeedFrom(const QString& text)
{
    return ParseNumber(text.trimmed()).value_or(10.0);
}

double MotorThresholdFrom(const QString& text, double hullSpeed)
{
    // Without a usable number a hull speed of 8.5 gives 3.4.
    return ParseNumber(text.trimmed()).value_or(hullSpeed * kMotorShare);
}

int WarningLimitFrom(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Only the form is checked, not the range: "30.5" gives the fallback, but "-5" is returned as
    // it is.
    return ok ? value : fallback;
}

// The order decides when a file has several flags on: Plot1 wins over Plot2, and that over
// WindPfeiletc. NurWindPfeil is not consulted, since arrows alone are what remains.
WindDisplay WindDisplayOf(const Settings& settings)
{
    if (settings.Plot1)
        return WindDisplay::LinesOnePicture;
    if (settings.Plot2)
        return WindDisplay::LinesSeparate;
    if (settings.WindPfeiletc)
        return WindDisplay::ArrowWithCircle;
    return WindDisplay::ArrowOnly;
}

// Setting all four leaves exactly one on, so WindDisplayOf returns the same display afterwards.
void SetWindDisplay(Settings& settings, WindDisplay display)
{
    settings.NurWindPfeil = display == WindDisplay::ArrowOnly;
    settings.WindPfeiletc = display == WindDisplay::ArrowWithCircle;
    settings.Plot1 = display == WindDisplay::LinesOnePicture;
    settings.Plot2 = display == WindDisplay::LinesSeparate;
}

PlotChoice PlotChoiceOf(const Settings& settings)
{
    // The values are matched by position, so this order must follow the fields of PlotChoice.
    return {settings.Wind, settings.Temperatur, settings.Druck, settings.Rain,
            WindDisplayOf(settings)};
}

// Separate wind lines take a plot of their own: wind, pressure and LinesSeparate make 3.
int PlotCount(const PlotChoice& choice)
{
    return int(choice.wind) + int(choice.temperatur) + int(choice.druck) + int(choice.rain) +
           int(choice.windDisplay == WindDisplay::LinesSeparate);
}

// The tick is tried on a copy, so a refusal leaves the other boxes alone. The refused box ends
// off, even if it was on before.
bool TickPlotBox(PlotChoice& choice, PlotBox box)
{
    PlotChoice ticked = choice;
    Box(ticked, box) = true;
    if (PlotCount(ticked) > kMaxPlots) {
        Box(choice, box) = false;
        return false;
    }
    choice = ticked;
    return true;
}

bool ChooseWindDisplay(PlotChoice& choice, WindDisplay display)
{
    PlotChoice chosen = choice;
    chosen.windDisplay = display;
    if (PlotCount(chosen) > kMaxPlots) {
        // A refusal does not restore the previous display but takes the lines in one picture,
        // which add nothing to the count.
        choice.windDisplay = WindDisplay::LinesOnePicture;
        return false;
    }
    choice = chosen;
    return true;
}

// A step past either end lands on the opposite end, however far it overshoots.
int WrapChartInterval(int seconds)
{
    if (seconds > kChartIntervalMax)
        return kChartIntervalMin;
    if (seconds < kChartIntervalMin)
        return kChartIntervalMax;
    return seconds;
}

int WrapPictureInterval(int tenths)
{
    if (tenths > kPictureIntervalMax)
        return kPictureIntervalMin;
    if (tenths < kPictureIntervalMin)
        return kPictureIntervalMax;
    return tenths;
}

int OpeningChartInterval(int seconds)
{
    // Only the lower end is corrected; a value above the maximum passes through.
    return seconds < kChartIntervalMin ? kChartIntervalMin : seconds;
}

int OpeningPictureInterval(int tenths)
{
    return tenths <= 0 ? 5 : tenths;
}

QString MinSecText(int seconds)
{
    // Only the seconds are padded: 125 gives "2:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<int> ParseMinSec(const QString& text)
{
    // The digit limits keep both numbers well inside int; the largest result is 9999:59, or 599999
    // seconds.
    static const QRegularExpression kForm(QStringLiteral("^\\s*(\\d{1,4})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = kForm.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    if (!match.hasCaptured(2))
        return first;  // a plain number counts as seconds
    const int seconds = match.captured(2).toInt();
    // "1:75" is refused, yet a plain "75" is accepted above as 75 seconds.
    if (seconds > 59)
        return std::nullopt;
    return first * 60 + seconds;
}

ConnectionChoice ConnectionChoiceOf(int devicenr)
{
    switch (devicenr) {
        case 1:
            return ConnectionChoice::Dialup;
        case 2:
            return ConnectionChoice::ProviderLan;
        default:
            return ConnectionChoice::ProviderDialup;
    }
}

void ApplyConnectionChoice(Settings& settings, ConnectionChoice choice, const QString& dialupEntry)
{
    switch (choice) {
        case ConnectionChoice::ProviderDialup:
            settings.Devicenr = 0;
            settings.Device = QStringLiteral("Provider");
            break;
        case ConnectionChoice::ProviderLan:
            settings.Devicenr = 2;
            settings.Device = QStringLiteral("LAN/DSL");
            break;
        case ConnectionChoice::Dialup:
        // Both dial-up choices are stored alike, so ConnectionChoiceOf later reports Dialup for
        // either. The provider choices leave DfueEintrag alone, which keeps the entry for a later
        // switch back.
        case ConnectionChoice::ChooseDialup:
            settings.Devicenr = 1;
            settings.Device = dialupEntry;
            settings.DfueEintrag = dialupEntry;
            break;
    }
}

// This also writes: an empty Device is replaced by the placeholder in the settings themselves, not
// just in the text returned.
QString ConnectionShown(Settings& settings)
{
    if (settings.Device.isEmpty())
        settings.Device = QStringLiteral(" ? ");
    if (settings.Devicenr == 1)
        return settings.DfueEintrag.isEmpty() ? QStringLiteral("????") : settings.DfueEintrag;
    return settings.Device;
}

bool ProxyAccountNeeded(int protocol)
{
    return protocol >= 2 && protocol <= 6;
}

bool ProxyAccountMissing(int protocol, const QString& user, const QString& password)
{
    return ProxyAccountNeeded(protocol) && (user.isEmpty() || password.isEmpty());
}

std::optional<int> ProxyPortFrom(const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty field is a valid 0; no value at all means the text was not a port.
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int port = trimmed.toInt(&ok);
    if (!ok || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

const std::array<CoastColour, 5>& CoastColours()
{
    // The colour values have blue in the high byte and red in the low one, so 0xFF0000 is blue.
    static const std::array<CoastColour, 5> colours = {{
        {0x000000, "black", "schwarz"},
        {0x008000, "green", "grün"},
        {0xFF0000, "blue", "blau"},
        {0x000080, "brown", "braun"},
        {0x0000FF, "red", "rot"},
    }};
    return colours;
}

int CoastColourIndex(int colour)
{
    const auto& colours = CoastColours();
    for (size_t i = 0; i < colours.size(); ++i) {
        if (colours[i].value == colour)
            return int(i);
    }
    // The settings file may hold any colour up to 0xFFFFFF, so callers must expect one that is not
    // in the list.
    return -1;
}

int CoastWidthChoice(int width)
{
    // The file allows a width of 0, which the choice shows as 1.
    return std::clamp(width, 1, 3);
}

bool ExportOffered(Edition edition)
{
    return edition == Edition::VELIRA || edition == Edition::ZONARIS || edition == Edition::LITORA;
}

bool ExportBoxShown(Edition edition, int datenExport)
{
    if (edition == Edition::LITORA)
        return true;
    return ExportOffered(edition) && datenExport != 0;
}

int DatenExportFrom(bool ticked)
{
    // Neither answer is 0, so ExportBoxShown keeps showing the box in VELIRA and ZONARIS after it
    // is unticked.
    return ticked ? 2 : 1;
}

void TakeCustomerName(Settings& settings, Edition edition, const QString& name)
{
    // The comparison has to come before LoginName is overwritten, or a change of name would go
    // unnoticed.
    if (edition == Edition::NAVIRO && name != settings.LoginName)
        settings.RegionLetter.clear();
    settings.LoginName = name;
}

// An empty list can mean a file that could not be opened as well as one without names.
QStringList ReadStationSelection(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file))
        return {};
    const QByteArray bytes = file.read(kMaxSelectionFileBytes);
    QStringList names;
    for (QString line : DecodeTextBytes(bytes).split(u'\n')) {
        // Files with CRLF line ends leave a carriage return after the split. Other blanks around a
        // name are kept; trimming below serves only to skip blank lines.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            names << line;
    }
    return names;
}
