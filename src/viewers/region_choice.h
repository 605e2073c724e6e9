#pragma once

#include "base/text_table.h"
#include "viewers/region_windows.h"

#include <QString>

#include <span>

// The region windows of VELIRA and ZONARIS (TFVeliraOst, TFZonarisOst, ...): which regions each
// offers, what it shows, and what the user's clicks and checks do. No widgets: the window
// wires its map and list to RegionChoice and shows what it reports.

// One entry of a region window's list; entry k gives the region number baseNumber + k.
struct RegionEntry {
    const char* german;
    const char* english;
};

// The entries of the window in list order; none for a window that is not one of
// RegionWindows().
std::span<const RegionEntry> RegionEntries(const RegionWindow& window);
QString EntryName(const RegionWindow& window, int entry, Language language);

// "Velira" or "Zonaris". Entries whose name holds the word stand for a whole product rather
// than a sea area, so they have no area on the map.
QString EditionWord(Edition edition);
bool EntryHasArea(const RegionWindow& window, int entry);

// The window's class name ("TFVeliraOst"), also its object name.
QString RegionWindowName(const RegionWindow& window);
// The caption the window is made with; activation replaces it by the prefix and a name.
QString RegionWindowTitle(const RegionWindow& window, Language language);
// " Velira / " or " Mareva Zonaris Gebiete / ": the caption while the window is open starts
// with it.
QString CaptionPrefix(Edition edition);

// The keyed texts of the region windows: "STR1", the note "Label1", the close button
// "TBSchliessen" with its hint "TBSchliessenHint", and each window's title under its name.
const TextTable& RegionWindowTexts();

// What a region window keeps from one opening to the next for the whole run.
struct RegionRunState {
    int ChosenEntry = 0;     // the entry chosen here; -1 after the user unchecked it
    bool HasChoice = false;  // an entry of this window is checked
};

// What a closing region window hands back to the data-access window.
struct RegionWindowResult {
    int PackageNumber = -1;
    QString Paketname;
};

// One opening of a region window, from activation to close. Entry and area indexes are the
// same: area k belongs to entry k.
class RegionChoice {
public:
    // Activation: a packageNumber in this window's range checks its entry (VELIRA: a number
    // past the entries checks the last one; ZONARIS: one past the entries checks nothing).
    RegionChoice(const RegionWindow& window, RegionRunState& kept, Language language,
                 int packageNumber, const QString& paketname);

    // A click on the map: area is the one under the mouse, -1 for none.
    void ClickArea(int area);
    // A double-click on the map checks the selected entry.
    void DoubleClickArea();
    // A click on a list entry.
    void ClickEntry(int entry);
    // The user checked or unchecked an entry; only one is checked at a time.
    void CheckEntry(int entry);
    void UncheckEntry(int entry);

    // What closing hands back: base + ChosenEntry when an entry is chosen, else the number the
    // window was opened with; the checked entry's name, empty after an uncheck, or the name it
    // was opened with when nothing was touched.
    RegionWindowResult Close() const;

    const QString& Caption() const { return caption_; }
    int HighlightedArea() const { return highlighted_; }  // -1 none
    int SelectedEntry() const { return selected_; }       // -1 none
    int CheckedEntry() const { return checked_; }         // -1 none
    const QString& Paketname() const { return paketname_; }
    int EntryCount() const { return static_cast<int>(entries_.size()); }

private:
    bool Contains(int entry) const { return entry >= 0 && entry < EntryCount(); }
    QString NameOf(int entry) const;
    QString NoRegionText() const;
    // The entry's area, or no highlight for an entry without one.
    void HighlightEntry(int entry);
    void ShowChosenName();

    RegionWindow window_;
    std::span<const RegionEntry> entries_;
    RegionRunState& kept_;
    Language language_;
    int openedWith_;
    QString paketname_;
    QString caption_;
    int highlighted_ = -1;
    int selected_ = -1;
    int checked_ = -1;
};
