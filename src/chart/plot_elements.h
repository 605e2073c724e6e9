#pragma once

#include "base/edition.h"
#include "base/text_table.h"

#include <QString>

#include <vector>

// How status panel 1 names the element shown.
enum class StatusBase {
    Caption,  // the item's caption
    Wind,     // "Wind" in both languages
    Gusts     // the keyed text "Gusts"
};

// One entry of the chart's element menus and the plot code it sets.
struct ElementMenuItem {
    int tag = 0;
    QString english;
    QString german;
    QString plotCode;
    StatusBase statusBase = StatusBase::Caption;
    QString statusSuffix;    // follows the base in status panel 1
    bool speedUnit = false;  // then "[kt]", "[m/s]" or "[Bft]" by the wind unit
    QString hintEnglish;     // the menu entry's hint, where the caption needs one
    QString hintGerman;

    QString Caption(Language language) const
    {
        return language == Language::German ? german : english;
    }
};

// The three element menus: wind ("Wind"), further elements ("weitere Elemente") and the
// state of the sea ("Seegang"). Page Up and Page Down move between them.
enum class ElementGroup { Wind, Weather, Sea };

const std::vector<ElementMenuItem>& ElementMenu(ElementGroup group);

// The current button and the station names of the stations menu, which belong to no group.
const ElementMenuItem& CurrentElement();
const ElementMenuItem& StationNamesElement();

// Status panel 1 for the element at the wind unit (0 knots, 1 m/s, 2 Beaufort).
QString ElementStatusText(const ElementMenuItem& item, int ffUnit, Language language);

// Status panel 1 when route planning ends: the wind in the wind unit, "Wind [kt]", "Wind [m/s]"
// or "Wind [Bft]".
QString WindStatusText(int ffUnit);

// The element menu shown last and the position in it, shared by the three menus.
struct ElementChoice {
    ElementGroup group = ElementGroup::Wind;
    int ElementIndex = 0;
};

// Chooses the item at `index` of the group's menu; an index below 0 becomes the last item and
// one beyond the last becomes 0. The choice keeps the group and the index.
const ElementMenuItem& ChooseElement(ElementChoice& choice, ElementGroup group, int index);

enum class ElementKey {
    PageUp,    // wind -> weather -> sea -> wind
    PageDown,  // wind -> sea -> weather -> wind
    Up,        // next item of the group
    Down       // previous item of the group
};

// The element a key chooses from the current one; the group changes keep the index.
const ElementMenuItem& ElementForKey(ElementChoice& choice, ElementKey key);

// Which of the chart's buttons and menu entries the edition has.
struct EditionControls {
    bool TBStrom = false;           // current
    bool TBRegion4 = false;         // sea areas: visible
    bool TBRegion4Enabled = false;  // and usable, when the sea-area lines were read
    bool TBGPS = false;
    bool TBKarte = false;     // choice of north or south Europe
    bool Sichtweite = false;  // the visibility entry is enabled
    bool Ausblick = false;    // the outlook is offered
};
EditionControls ControlsOfEdition(Edition edition, bool regionLinesRead);
