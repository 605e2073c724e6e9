#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "settings/settings.h"
#include "viewers/region_windows.h"

#include <QString>

#include <optional>
#include <vector>

// What the user chooses in the data-access window (TFmailer): the package buttons, the
// direction star and the region windows, and what each click changes. No widgets: the window
// wires its controls to these functions and shows what they return.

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

// The package name of the selection as closing the window keeps it ("Paketname"): in VELIRA
// and ZONARIS the name of the region chosen, when there is one.
QString ChosenPackageName(const DownloadSelection& selection);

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
