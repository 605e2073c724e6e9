#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The package logic of the data-access window (TFmailer): which archive to fetch for the
// user's choice of edition, area, package and region, what the direction star and the package
// buttons change, and the texts the window shows. No widgets: the window wires its controls to
// these functions and shows what they return.

// The package buttons; the tag of each is the PackageNumber it chooses.
inline constexpr int kTotalPackage = 1;   // RBMain
inline constexpr int kMainPackage = 2;    // RBHaupt
inline constexpr int kActualData = 3;     // RBSmall
inline constexpr int kForecasts = 4;      // RBVhs
inline constexpr int kCharts = 5;         // RBMap
inline constexpr int kSatelliteFilm = 6;  // RBSatFi
inline constexpr int kUpdate = 7;         // RBUpdate

// What the user has chosen in the window. The first five fields are the persisted selection
// state (section "Region"); the others are the window's own.
struct DownloadSelection {
    Edition edition = Edition::MAREVA;
    QString RegionLetter = QStringLiteral("n");  // "n" north, "s" south; empty counts as "n"
    QString EastWestPart;                        // "w", "e" or empty for the whole area
    // The chosen package; in VELIRA and ZONARIS it also carries the region number to and from
    // the region windows, so it can differ from checkedPackage there.
    int PackageNumber = kTotalPackage;
    QString Paketname;
    int RegionNumber = 0;  // VELIRA, ZONARIS; 0 none chosen, -1 while a window opens unchosen
    QString RegionName;

    int checkedPackage = kTotalPackage;  // tag of the checked package button
    QString LoginName;                   // the customer's login ("LoginName", section Server)
    bool southernCharts = false;         // VELIRA: the charts button's caption names the south
};

// The window's keyed texts in both languages (captions, package names, content texts and the
// messages of the start sequence).
const TextTable& DataAccessTexts();

// The update archive's stem of the edition ("NVupdat", "NVFupdat", ...).
QString UpdateStem(Edition edition);

// Every archive whose name contains "updat" is a program update and is unpacked into the
// update directory.
bool IsUpdateArchive(const QString& archiveName);

// The package buttons the edition shows, in the order they stand.
std::vector<int> PackagesOffered(Edition edition);

// The caption of a package button; LITORA's actual-data button reads "Letzte 24 Obse".
// VELIRA's charts button carries " Nord" or " Süd" after the hemisphere was chosen on it.
QString PackageCaption(int tag, Edition edition, Language language, bool southernCharts = false);
// The caption's hemisphere as the name is built from it: an upper-case "S" means the south.
bool CaptionChoosesSouthernCharts(const QString& chartsCaption);

// The content text shown in the memo when the package is chosen.
QString ContentText(int tag, Edition edition, Language language);

// Builds the archive name of the selection (PackageFileName, ".zip" included) and sets its
// Paketname where the edition names the package (otherwise Paketname keeps its value).
// Examples: MAREVA south forecasts west NVVhsSw.zip, ZONARIS region 7 nvreg07.zip.
QString BuildPackageName(DownloadSelection& selection, Language language);

// A package button was clicked (RBClick): the package is chosen, MAREVA drops the west/east
// split for everything but forecasts, and the name is rebuilt.
void ChoosePackage(DownloadSelection& selection, int tag, Language language);

// The selection the window starts with when it is activated, from the stored settings
// (FormActivate); the package name is built.
DownloadSelection SelectionOnActivation(Edition edition, const Settings& settings,
                                        Language language);

// What closing the window keeps in the settings: VELIRA and ZONARIS store the region number in
// "Paket" and its name in "Paketname".
void StoreSelectionOnClose(const DownloadSelection& selection, Settings& settings);

// --- The direction star -----------------------------------------------------------------

enum class StarPart { Up, Down, Left, Right, Centre };

// LITORA and EXPLORA show the star disabled.
bool StarEnabled(Edition edition);
// The parts of the star that change something in the edition (VELIRA and ZONARIS have no
// whole area: their centre changes nothing but rebuilds the name).
std::vector<StarPart> StarPartsOffered(Edition edition);

// The question NAVIRO asks before a west or east part is taken ("STR28", "STR29"; OK and
// Cancel); none for other parts and editions.
std::optional<QString> StarQuestionKey(Edition edition, StarPart part);

// One of the eight region windows of VELIRA and ZONARIS.
struct RegionWindow {
    Edition edition;
    bool east;
    bool south;
    int baseNumber;  // region number of the first entry
    int entries;     // the entries give the numbers baseNumber .. baseNumber + entries - 1
};
const std::vector<RegionWindow>& RegionWindows();
// The region numbers an edition's region windows can hand back.
std::vector<int> RegionNumbersOf(Edition edition);

struct StarEffect {
    QString statusKey;                         // status panel 0 text after up or down
    std::optional<RegionWindow> regionWindow;  // to open now (VELIRA, ZONARIS left and right)
    bool eastWestChanged = false;              // the remembered map frame is to be discarded
};

// A part of the star was clicked (after a NAVIRO question was answered OK). Sets the letter or
// the part. When a region window is to be opened, the caller calls OpenRegionWindow, shows it
// and passes its result to RegionWindowClosed; FinishStarClick then ends the click.
StarEffect ClickStar(DownloadSelection& selection, StarPart part);
// The end of every click of the star: MAREVA checks the forecasts button when a part is
// chosen, the region name follows the package name, and the name is rebuilt.
void FinishStarClick(DownloadSelection& selection, Language language);

// ForecastExtent's smallest latitude is cleared (0 marks the extent unset) when the area
// chosen does not fit it: north with an extent that ends below 46 N, south with one that
// starts above 46 N.
void AdjustForecastExtent(StarPart part, double& smallestLatitude, double largestLatitude);

// The PackageNumber handed to a region window: the region number (0 becomes -1, no choice).
int OpenRegionWindow(DownloadSelection& selection);
// A region window closed handing back PackageNumber and Paketname (unchanged when nothing was
// chosen). True when the region changed (the remembered map frame is to be discarded).
bool RegionWindowClosed(DownloadSelection& selection, int handedBackNumber,
                        const QString& handedBackName, Language language);

// --- What the window shows ----------------------------------------------------------------

enum class LabelMark { Red, Navy, Grey };
struct LabelMarks {
    LabelMark first;   // LBNord or LbWest
    LabelMark second;  // LbSued or LbOst
};
LabelMarks NorthSouthMarks(const QString& regionLetter);
// Both stay unmarked (navy) for an empty part in VELIRA and ZONARIS, which have no whole area.
LabelMarks WestEastMarks(Edition edition, const QString& eastWestPart);

// Status panel 0: the area ("Nordeuropa/Westteil"), or the region name in VELIRA and ZONARIS.
QString AreaText(const DownloadSelection& selection, Language language);
// Status panel 1: the device (" ? " when none is set), a blank and the transfer choice of the
// settings ("automatisch" with FTP Automatisch on, "manuell download" otherwise).
QString DeviceText(const QString& device, bool automaticTransfer, Language language);
// Status panel 2: the connection kind (0 provider "WWW", 1 dial-up, 2 "LAN/DSL").
QString ConnectionKindText(int connectionKind, Language language);
// The window caption: the base caption and the area, or "No region selected".
QString WindowCaption(const DownloadSelection& selection, Language language);

// --- Start ------------------------------------------------------------------------------

// What Start is asked to do besides fetching.
enum class StartAction { Fetch, UnpackOnly, RestoreBackup };

struct StartRequest {
    bool restoreBackup = false;   // "Backup laden" checked
    bool unpackArchive = false;   // "Archiv entpacken" checked
    QString device;               // settings "Device"
    int connectionKind = 0;       // 0 provider, 1 dial-up, 2 LAN/DSL
    bool closeConnection = true;  // settings "Close Connection"
    bool anyBackupFlag = false;   // one of the five backup check boxes is on
    QString groupName, groupPassword, ftpName, ftpPassword;
};

// The download plan of one Start: the archives to fetch in their order, what happens before
// and after the fetch, and the messages to show.
struct DownloadPlan {
    QStringList PackageList;  // names fetched into the data directory, in order
    QString PackageFileName;  // moved to the backup directory before the fetch
    QString Paketname;        // shown in the transfer window
    StartAction action = StartAction::Fetch;
    bool backupFirst = false;         // the backup archive is written before fetching
    bool update = false;              // unpacked into the update directory and installed
    QStringList expiredPictureStems;  // expired copies deleted first (DeleteOldPictures)
    QString operatorInfoFile;         // shown after unpacking when its size changed
    // A refused start. Without a region (VELIRA, ZONARIS) it ends before the device warning and
    // before the archive is moved; without login data it ends after the archive was moved and
    // the backup written, before any connection.
    enum class Refusal { None, NoRegion, NoLogin } refusal = Refusal::None;
    QStringList refusalKeys;        // "str39", or "str3" and "str44"
    QStringList deviceWarningKeys;  // "Str5"+"Str6": shown, the start goes on
    bool dialUpStillOpen = false;   // "STR50" after the transfer
};

// The plan of a Start for the selection (StartBtnClick).
DownloadPlan PlanDownload(const DownloadSelection& selection, const StartRequest& request,
                          Language language);

// The names the transfer fetches: the package list and, after each program update, the
// signature that lies beside it on the server.
QStringList TransferList(const DownloadPlan& plan);
// The fetched archives as they lie in the data directory: under their lower-cased names, as
// the session requests them.
QStringList FetchedArchives(const DownloadPlan& plan);

// The texts of keys joined by blanks, as the start sequence's messages are made.
QString MessageText(const QStringList& keys, Language language);

// The operator's information file in the data directory: the first five letters of the
// lower-cased application title and ".asc" (marev.asc).
QString OperatorInfoFileName(Edition edition);
