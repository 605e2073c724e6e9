#pragma once

#include "base/edition.h"
#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The rules by which the settings dialog turns what the user chose into settings. They hold
// no widgets, so the dialog stays a thin layer over them.

// --- Ship data ---

// EXPLORA and SUPPLA serve motor vessels only.
bool IsMotorVesselEdition(Edition edition);

// Hull speed in knots of a sailing yacht of the length class, 0 ("bis 24" ft) to 7 ("ab 69");
// any other class counts as 0.
double HullSpeedOfClass(int lengthClass);

// The length class that "Class" stands for on a sailing yacht: 0 to 7, anything else 0.
int LengthClassOf(int lengthClass);

// A motor vessel's speed in knots from "Class": below 1 it is 5.0, and 10 for EXPLORA and
// SUPPLA.
double MotorVesselSpeed(int classValue, Edition edition);

// The vessel's own speed in knots ("ShipSpeed" of the route weather): the hull speed of the
// length class for a sailing yacht; for a motor vessel "Class" as knots, 5.0 when below 1,
// and 10 for EXPLORA and SUPPLA.
double ShipSpeed(const Settings& settings, Edition edition);

// VELIRA is always a sailing yacht; EXPLORA and SUPPLA are always motor vessels whose
// "Class" below 1 becomes 10.
void ApplyEditionShipType(Settings& settings, Edition edition);

// The engine threshold "Motor" once a sailing yacht's length class is set, by the user in the
// list (chosenInList) or from the settings: 0.4 of the hull speed when chosen in the list or
// when "Motor" is 0, else "Motor" as it is.
double MotorAfterLengthClass(int lengthClass, double motor, bool chosenInList);

// A typed motor-vessel speed; 10.0 when it is not a number.
double MotorVesselSpeedFrom(const QString& text);

// A typed engine threshold; 0.4 of the hull speed when it is not a number.
double MotorThresholdFrom(const QString& text, double hullSpeed);

constexpr int kDefaultWindLimit = 34;  // "Limitff", knots in gusts
constexpr int kDefaultSeaLimit = 5;    // "Limitsea", metres
// A typed warning threshold; the fallback when it is not a whole number.
int WarningLimitFrom(const QString& text, int fallback);

// --- Plots of the meteogram ---

// The wind display of the meteogram; exactly one is chosen.
enum class WindDisplay { ArrowOnly, ArrowWithCircle, LinesOnePicture, LinesSeparate };

// The chosen display as the meteogram reads the flags: "1_Plot", then "2_Plot", then the
// arrows, with the station circle when "WindPfeiletc" is on.
WindDisplay WindDisplayOf(const Settings& settings);
void SetWindDisplay(Settings& settings, WindDisplay display);

struct PlotChoice {
    bool wind = false;
    bool temperatur = false;
    bool druck = false;
    bool rain = false;
    WindDisplay windDisplay = WindDisplay::LinesOnePicture;
};
enum class PlotBox { Wind, Temperatur, Druck, Rain };

constexpr int kMaxPlots = 4;

PlotChoice PlotChoiceOf(const Settings& settings);

// The ticked boxes plus one when speed and direction are drawn apart.
int PlotCount(const PlotChoice& choice);

// Ticks the box unless that makes more than four plots; false when refused.
bool TickPlotBox(PlotChoice& choice, PlotBox box);

// Chooses the wind display; drawing speed and direction apart when that makes more than four
// plots is refused with "Linien, ein Bild" chosen instead, and false returned.
bool ChooseWindDisplay(PlotChoice& choice, WindDisplay display);

// --- Weather sequence intervals ---

constexpr int kChartIntervalMin = 2;  // seconds
constexpr int kChartIntervalMax = 180;
constexpr int kPictureIntervalMin = 1;  // tenths of a second
constexpr int kPictureIntervalMax = 1200;

// Stepping or typing past one end continues at the other.
int WrapChartInterval(int seconds);
int WrapPictureInterval(int tenths);

// When the sequence page opens: a chart interval below 2 s becomes 2, a picture interval not
// above 0 becomes 5 tenths.
int OpeningChartInterval(int seconds);
int OpeningPictureInterval(int tenths);

// Seconds as "m:ss".
QString MinSecText(int seconds);
// "m:ss" (or a plain number of seconds) in seconds; none when it is neither.
std::optional<int> ParseMinSec(const QString& text);

// --- Connection to the data server ---

enum class ConnectionChoice { ProviderDialup, ProviderLan, Dialup, ChooseDialup };

// The choice that "Devicenr" stands for: 0 provider, 1 dial-up, 2 LAN/DSL.
ConnectionChoice ConnectionChoiceOf(int devicenr);

// Sets "Devicenr" and "Device" of the choice; the dial-up choices use the dial-up entry, which
// becomes "DFÜ Eintrag" too.
void ApplyConnectionChoice(Settings& settings, ConnectionChoice choice,
                           const QString& dialupEntry = {});

// What the status line names after "connection via: ": the dial-up entry ("????" when none)
// for dial-up, else the device. An empty device becomes " ? " in the settings first.
QString ConnectionShown(Settings& settings);

// --- Proxy ---

// The login schemes 2 to 6 need the proxy's own user and password.
bool ProxyAccountNeeded(int protocol);
bool ProxyAccountMissing(int protocol, const QString& user, const QString& password);

// A typed proxy port: empty is 0 (none); anything but a port number 0 to 65535 is refused.
std::optional<int> ProxyPortFrom(const QString& text);

// --- Chart and data export ---

struct CoastColour {
    int value;  // 0xBBGGRR
    const char* english;
    const char* german;
};
const std::array<CoastColour, 5>& CoastColours();

// The place of the colour in CoastColours(); -1 for a colour not offered there.
int CoastColourIndex(int colour);

// The pen width offered for "Breite Kueste": 1 to 3.
int CoastWidthChoice(int width);

// VELIRA, ZONARIS and LITORA offer the export; the other editions have it off ("Daten Export"
// 0).
bool ExportOffered(Edition edition);
// The export box is shown always for LITORA, for VELIRA and ZONARIS unless the export is 0.
bool ExportBoxShown(Edition edition, int datenExport);
// "Daten Export" of the box: 2 ticked, 1 not.
int DatenExportFrom(bool ticked);

// --- Server login ---

// NAVIRO names its forecast files after the customer, so a new customer name forgets the
// region letter chosen for the old one.
void TakeCustomerName(Settings& settings, Edition edition, const QString& name);

// --- Stations of the weather sequence ---

// The station names of a selection file, one a line; blank lines are skipped. Empty when the
// file is missing or unreadable.
QStringList ReadStationSelection(const QString& path);
