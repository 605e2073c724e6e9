/*
 * Checks the region windows without opening one: first the stored lists of names, then
 * RegionChoice, which holds the logic behind the clicks. A region's package number is its window's
 * base number plus the entry's index from 0, so entry 6 of base 21 is 27. A RegionChoice starts
 * from the number and name it is given, takes the steps of the user and hands back a number and a
 * name on Close. The RegionRunState passed in lives outside it and carries the choice from one
 * opening to the next.
 */
#include "viewers/region_choice.h"

#include "support/qt_printers.h"
#include "support/region_window_lookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Base numbers as WindowFrom expects them, not positions in a list.
constexpr int kVeliraEast = 1;
constexpr int kZonarisEast = 11;
constexpr int kVeliraWest = 21;
constexpr int kZonarisWestSouth = 81;

constexpr Language kDe = Language::German;
constexpr Language kEn = Language::English;

// What the user does while the window is open.
struct Step {
    enum Kind { ClickArea, DoubleClickArea, ClickEntry, Check, Uncheck } kind;
    // Not read for DoubleClickArea, which works on the selected entry. For ClickArea, -1 means a
    // click beside every area.
    int index = -1;
};

// Passes one step to the matching method of RegionChoice, so a table row can describe a whole
// sequence. A new Kind needs its case here, or the step is silently left out.
void Apply(RegionChoice& choice, const Step& step)
{
    switch (step.kind) {
        case Step::ClickArea:
            choice.ClickArea(step.index);
            break;
        case Step::DoubleClickArea:
            choice.DoubleClickArea();
            break;
        case Step::ClickEntry:
            choice.ClickEntry(step.index);
            break;
        case Step::Check:
            choice.CheckEntry(step.index);
            break;
        case Step::Uncheck:
            choice.UncheckEntry(step.index);
            break;
    }
}

}  // namespace

TEST(RegionEntries, EveryWindowListsOneNameForEachOfItsNumbers)
{
    for (const RegionWindow& window : RegionWindows()) {
        SCOPED_TRACE(window.baseNumber);
        // The loop below goes by window.entries, so a list of another length has to stop the test
        // first.
        ASSERT_EQ(static_cast<int>(RegionEntries(window).size()), window.entries);
        for (int entry = 0; entry < window.entries; ++entry) {
            EXPECT_FALSE(EntryName(window, entry, kDe).isEmpty());
            EXPECT_FALSE(EntryName(window, entry, kEn).isEmpty());
        }
        EXPECT_FALSE(RegionWindowName(window).isEmpty());
        EXPECT_FALSE(RegionWindowTitle(window, kDe).isEmpty());
        EXPECT_FALSE(RegionWindowTitle(window, kEn).isEmpty());
    }
}

// The names must come out letter by letter, including the trailing space in "Elba " and the two
// spaces in "Zonaris  6". They are also handed back as Paketname, so tidying one up changes the
// result of the window.
TEST(RegionEntries, NamesKeepTheirSpellingAndSpacingAsStored)
{
    const struct {
        int base;
        int entry;
        Language language;
        QString name;
    } cases[] = {
        {kVeliraEast, 0, kDe, QString::fromUtf8("Lübecker Bucht")},
        {kVeliraEast, 4, kEn, "Around Jütland"},  // "Rund Skagen" in German
        {kZonarisEast, 8, kDe, "Bottn. Meerbusen"},
        {31, 2, kEn, "Orkney/Shetland"},
        {61, 3, kEn, QString::fromUtf8("Ägäis")},
        {71, 7, kDe, "Elba "},
        {71, 7, kEn, "Elba"},
        {kZonarisWestSouth, 5, kEn, "Liguruian Sea"},
        {kZonarisWestSouth, 8, kDe, "Zonaris  6"},
        {kZonarisWestSouth, 8, kEn, "Zonaris 6"},
        {kVeliraEast, 9, kDe, QString()},  // past the entries
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryName(WindowFrom(c.base), c.entry, c.language), c.name)
            << c.base << " entry " << c.entry;
}

// Entries without an area can be checked and selected like the others, but they never get a
// highlight; the table of RegionChoice below relies on this.
TEST(RegionEntries, EntriesNamedAfterTheEditionHaveNoArea)
{
    const struct {
        int base;
        int entry;
        bool hasArea;
    } cases[] = {
        {kVeliraEast, 6, true},          // Kattegatt
        {kVeliraEast, 7, false},         // Velira 1
        {kVeliraWest, 0, false},         // Velira 3
        {kVeliraWest, 6, true},          // Deutsche Bucht
        {kZonarisEast, 2, false},        // Zonaris 1
        {kZonarisWestSouth, 8, false},   // Zonaris  6
        {kZonarisWestSouth, 0, true},    // Biskaya
        {kZonarisWestSouth, -1, false},  // no entry at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryHasArea(WindowFrom(c.base), c.entry), c.hasArea)
            << c.base << " entry " << c.entry;
}

// The spaces are part of the texts: the prefix ends in "/ " so that the region's name can follow
// directly. Keys are found regardless of case, as "str1" and "STR1" show.
TEST(RegionEntries, CaptionsAndTextsInBothLanguages)
{
    EXPECT_EQ(CaptionPrefix(Edition::VELIRA), " Velira / ");
    EXPECT_EQ(CaptionPrefix(Edition::ZONARIS), " Mareva Zonaris Gebiete / ");
    EXPECT_EQ(RegionWindowTitle(WindowFrom(61), kEn), "Regions  Southern Europe East");
    EXPECT_EQ(RegionWindowTitle(WindowFrom(81), kDe), QString::fromUtf8("Gebiete  Südeuropa West"));
    EXPECT_EQ(RegionWindowName(WindowFrom(kVeliraWest)), "TFveliraWest");
    const TextTable& texts = RegionWindowTexts();
    EXPECT_EQ(texts.Text("str1", kDe), QString::fromUtf8("Kein Gebiet gewählt"));
    EXPECT_EQ(texts.Text("STR1", kEn), "No region selected");
    EXPECT_EQ(texts.Text("TBSchliessenHint", kDe),
              QString::fromUtf8("Übernimmt und beendet Auswahl"));
}

// Three states are followed apart. Checking moves the highlight but not the selection: opened with
// 27 and entry 4 checked, entry 6 stays selected while 4 is checked and highlighted, and 21 + 4 =
// 25 is handed back. A click on an area moves selection and highlight without checking; a
// double-click then checks the selected entry.
TEST(RegionChoice, OpeningsClicksAndChecksHandBackTheChosenRegion)
{
    const QString veliraNone = " Velira / No region selected";
    const QString zonarisNone = " Mareva Zonaris Gebiete / No region selected";
    const struct {
        const char* what;
        int base;
        // What an earlier opening left behind. The default stands for the first opening, with
        // entry 0 and no choice.
        RegionRunState keptBefore;
        // The region the window is opened with; -1 for none. A number outside the window's entries
        // checks nothing, except that base + 9 checks the last entry in the VELIRA window opened
        // with 10.
        int packageNumber;
        // Handed back unchanged as long as nothing is checked; unchecking the choice empties it.
        QString paketname;
        Language language;
        std::vector<Step> steps;
        // Expected while the window is open.
        int checked;
        // May differ from the checked entry; -1 when nothing is selected.
        int selected;
        // Is -1 as well when the entry concerned has no area, such as "Velira 1".
        int highlighted;
        // Names the checked region after the prefix. A ZONARIS window opened on an entry named
        // after its edition still says that none is selected, while a VELIRA window names it.
        QString caption;
        // Expected from closing it.
        int handedBackNumber;
        QString handedBackName;
        // ChosenEntry decides the number handed back. At 0 or more it is added to the base, even
        // without a choice: untouched, base 21 gives 21. At -1 the number passed in comes back, as
        // 3 does after unchecking.
        RegionRunState keptAfter;
    } cases[] = {
        {"first opening of VELIRA west, untouched",
         kVeliraWest,
         {},
         -1,
         "Kieler Bucht",
         kEn,
         {},
         -1,
         -1,
         -1,
         veliraNone,
         21,
         "Kieler Bucht",
         {0, false}},
        {"unchecking the choice hands back nothing",
         kVeliraEast,
         {},
         3,
         "old",
         kEn,
         {{Step::Check, 5}, {Step::Uncheck, 5}},
         -1,
         2,
         5,
         veliraNone,
         3,
         "",
         {-1, false}},
        {"Velira 1 hands back 8 and drops the highlight",
         kVeliraEast,
         {},
         2,
         "Kiel bay",
         kEn,
         {{Step::Check, 7}},
         7,
         1,
         -1,
         " Velira / Velira 1",
         8,
         "Velira 1",
         {7, true}},
        {"region 10 checks the last entry without highlight",
         kVeliraEast,
         {},
         10,
         "x",
         kEn,
         {},
         8,
         -1,
         -1,
         " Velira / Velira 2",
         9,
         "Velira 2",
         {8, true}},
        {"another window's region checks nothing",
         kVeliraEast,
         {4, true},
         23,
         "Deutsche Bucht",
         kDe,
         {},
         -1,
         -1,
         -1,
         QString::fromUtf8(" Velira / Kein Gebiet gewählt"),
         5,
         "Deutsche Bucht",
         {4, true}},
        {"ZONARIS base + 9 selects nothing",
         kZonarisEast,
         {3, true},
         20,
         "Skagerak",
         kEn,
         {},
         -1,
         -1,
         -1,
         zonarisNone,
         20,
         "Skagerak",
         {-1, false}},
        {"ZONARIS opened on its own-named entry keeps the caption",
         kZonarisEast,
         {},
         13,
         "x",
         kEn,
         {},
         2,
         2,
         -1,
         zonarisNone,
         13,
         "Zonaris 1",
         {2, true}},
        {"ZONARIS opened on a sea area",
         61,
         {},
         64,
         "x",
         kDe,
         {},
         3,
         3,
         3,
         QString::fromUtf8(" Mareva Zonaris Gebiete / Ägäis"),
         64,
         QString::fromUtf8("Ägäis"),
         {3, true}},
        {"VELIRA opened on its own-named entry",
         kVeliraWest,
         {},
         21,
         "x",
         kEn,
         {},
         0,
         0,
         -1,
         " Velira / Velira 3",
         21,
         "Velira 3",
         {0, true}},
        {"a click on an area selects without checking",
         kVeliraWest,
         {},
         -1,
         "old",
         kEn,
         {{Step::ClickArea, 6}},
         -1,
         6,
         6,
         veliraNone,
         21,
         "old",
         {0, false}},
        {"a click beside every area changes nothing",
         kVeliraWest,
         {},
         -1,
         "old",
         kEn,
         {{Step::ClickArea, 6}, {Step::ClickArea, -1}},
         -1,
         6,
         6,
         veliraNone,
         21,
         "old",
         {0, false}},
        {"a double-click checks the selected entry",
         kVeliraWest,
         {},
         -1,
         "old",
         kEn,
         {{Step::ClickArea, 6}, {Step::DoubleClickArea}},
         6,
         6,
         6,
         " Velira / German Bight",
         27,
         "German Bight",
         {6, true}},
        {"a double-click with nothing selected checks nothing",
         kVeliraWest,
         {},
         -1,
         "old",
         kEn,
         {{Step::DoubleClickArea}},
         -1,
         -1,
         -1,
         veliraNone,
         21,
         "old",
         {0, false}},
        {"a click on an entry without area removes the highlight",
         kVeliraWest,
         {},
         -1,
         "old",
         kEn,
         {{Step::ClickArea, 6}, {Step::ClickEntry, 0}},
         -1,
         0,
         -1,
         veliraNone,
         21,
         "old",
         {0, false}},
        {"a click on an entry with area highlights it",
         kVeliraWest,
         {},
         -1,
         "old",
         kEn,
         {{Step::ClickEntry, 4}},
         -1,
         4,
         4,
         veliraNone,
         21,
         "old",
         {0, false}},
        {"checking another entry replaces the choice",
         kVeliraWest,
         {},
         27,
         "German Bight",
         kDe,
         {{Step::Check, 4}},
         4,
         6,
         4,
         " Velira / IJsselmeer",
         25,
         "IJsselmeer",
         {4, true}},
        {"unchecking an entry that is not checked changes nothing",
         kVeliraWest,
         {},
         27,
         "x",
         kDe,
         {{Step::Uncheck, 4}},
         6,
         6,
         6,
         " Velira / Deutsche Bucht",
         27,
         "Deutsche Bucht",
         {6, true}},
        {"the English name is handed back in English",
         kZonarisWestSouth,
         {},
         -1,
         "",
         kEn,
         {{Step::Check, 5}},
         5,
         -1,
         5,
         " Mareva Zonaris Gebiete / Liguruian Sea",
         86,
         "Liguruian Sea",
         {5, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the table is constant and RegionChoice changes the state it is given.
        RegionRunState kept = c.keptBefore;
        RegionChoice choice(WindowFrom(c.base), kept, c.language, c.packageNumber, c.paketname);
        for (const Step& step : c.steps)
            Apply(choice, step);
        // These four are read before Close, as they describe the open window.
        EXPECT_EQ(choice.CheckedEntry(), c.checked);
        EXPECT_EQ(choice.SelectedEntry(), c.selected);
        EXPECT_EQ(choice.HighlightedArea(), c.highlighted);
        EXPECT_EQ(choice.Caption(), c.caption);
        // The kept state is compared only after closing, when both the result and the state are
        // final.
        const RegionWindowResult result = choice.Close();
        EXPECT_EQ(result.PackageNumber, c.handedBackNumber);
        EXPECT_EQ(result.Paketname, c.handedBackName);
        EXPECT_EQ(kept.ChosenEntry, c.keptAfter.ChosenEntry);
        EXPECT_EQ(kept.HasChoice, c.keptAfter.HasChoice);
    }
}

// The number comes from the kept state and the name from the call that opened the window, so the
// second opening gives back 26 together with the name it was handed.
TEST(RegionChoice, TheChoiceOfOneOpeningIsHandedBackByTheNext)
{
    // Declared outside the inner block, so it outlives the first RegionChoice and hands its entry
    // 5 on to the second.
    RegionRunState kept;
    const RegionWindow& west = WindowFrom(kVeliraWest);
    {
        RegionChoice first(west, kept, kEn, -1, "");
        first.CheckEntry(5);
        // Entry 5 of base 21 gives 26.
        EXPECT_EQ(first.Close().PackageNumber, 26);
    }
    // Opened again with a region of the east window: nothing is checked, yet closing hands
    // back what this window holds.
    RegionChoice second(west, kept, kEn, 3, "West frisia islands");
    EXPECT_EQ(second.CheckedEntry(), -1);
    EXPECT_EQ(second.Close().PackageNumber, 26);
    // Close is called a second time here, so it has to give the same answer when repeated.
    EXPECT_EQ(second.Close().Paketname, "West frisia islands");
}
