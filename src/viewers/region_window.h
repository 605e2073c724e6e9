#pragma once

#include "viewers/region_choice.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QToolButton;
class RegionMapView;

// One of the eight region windows of VELIRA and ZONARIS (TFVeliraOst, TFZonarisOst, ...):
// the map with its areas, the check list of region names "LBGebiete", and the note. The user
// checks one name, or double-clicks an area, and closes the window with "Schliessen" or its
// close box; either hands back the choice. Created for each opening.
class TFRegion : public QDialog {
    Q_OBJECT

public:
    // Activates the window for the PackageNumber and Paketname of the data-access window; the
    // map files and the sea mask are read from programDir.
    TFRegion(const RegionWindow& window, RegionRunState& kept, Language language, int packageNumber,
             const QString& paketname, const QString& programDir, QWidget* parent = nullptr);

    // What closing hands back; valid at any time, as the close box and "Schliessen" both
    // hand it back.
    RegionWindowResult Result() const { return choice_.Close(); }

    RegionMapView* Map() const { return map_; }
    QListWidget* Regions() const { return regions_; }
    QToolButton* CloseButton() const { return closeButton_; }
    QLabel* Note() const { return note_; }

private:
    void ShowChoice();

    RegionChoice choice_;
    WindowTexts texts_;
    RegionMapView* map_;
    QListWidget* regions_;
    QToolButton* closeButton_ = nullptr;
    QLabel* note_;
};

// The state each region window keeps from one opening to the next for the whole run.
RegionRunState& KeptRegionState(const RegionWindow& window);

// Opens the region window modally, as the data-access window does after a click on the left
// or right arrow of its direction star, and returns what it handed back when it closed:
// PackageNumber (the number it was opened with when nothing is chosen) and Paketname.
RegionWindowResult ShowRegionWindow(const RegionWindow& window, Language language,
                                    int packageNumber, const QString& paketname,
                                    const QString& programDir, QWidget* parent = nullptr);
