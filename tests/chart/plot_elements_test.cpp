/*
 * Checks the menu of plot elements: which element a choice leads to, the status text shown for it,
 * and the controls an edition offers. An ElementChoice holds a group and an index; ChooseElement
 * and ElementForKey change it in place and return the item now chosen, so successive calls in a
 * test build on each other. ElementStatusText then turns an item, a wind unit and a language into
 * text. ControlsOfEdition is independent of the choice and is compared row by row with a table.
 */
#include "chart/plot_elements.h"

#include <gtest/gtest.h>

namespace {

// Searches the three group menus, then falls back to the two elements kept outside them. Codes
// differ by case: "s" is the current, "S" the station names. An unknown code also ends at the
// station names, so callers must check the code of the result. The item is returned by reference
// and has to outlive the call.
const ElementMenuItem& ItemWithCode(const QString& code)
{
    for (ElementGroup group : {ElementGroup::Wind, ElementGroup::Weather, ElementGroup::Sea}) {
        for (const ElementMenuItem& item : ElementMenu(group)) {
            if (item.plotCode == code)
                return item;
        }
    }
    return code == u"s" ? CurrentElement() : StationNamesElement();
}

}  // namespace

// Units are 0 for kt, 1 for m/s and 2 for Bft. Not all wind texts follow them: "F" stays in kt
// with unit 1, and so does the current with unit 2. In the combined "NFTPw" only the last bracket
// changes.
TEST(PlotElements, StatusTextFollowsTheWindUnitAndLanguage)
{
    struct Case {
        const char* code;
        int unit;
        Language language;
        const char* text;
    } cases[] = {
        {"F", 0, Language::German, "Wind [kt]"},
        {"F", 1, Language::English, "Wind [kt]"},
        {"M", 0, Language::German, "Windgeschwindigkeit [kt]"},
        {"M", 1, Language::English, "10 min mean [m/s]"},
        {"M", 2, Language::German, "Windgeschwindigkeit [Bft]"},
        {"R", 2, Language::German, "Windrichtung [°]"},
        {"B", 0, Language::German, "Böen [kt]"},
        {"B", 2, Language::English, "Gusts [Bft]"},
        {"NFTPw", 0, Language::German, "Druck, Temp. und  Wind[hPa][°C][kt]"},
        {"NFTPw", 1, Language::English, "Pressure, temp. and wind[hPa][°C][m/s]"},
        {"N", 0, Language::German, "Bedeckung in 1/8"},
        {"V", 0, Language::English, "Visibility [km]"},
        {"ad", 0, Language::German, "Drucktendenz [1/10 hPa]"},
        {"W", 0, Language::German, "Wassertemperatur [°C]"},
        {"w", 1, Language::German, "Wetter Erscheinung"},
        {"T", 0, Language::English, "Air temperature [°C]"},
        {"H", 0, Language::German, "Windsee [m][s]"},
        {"D", 0, Language::English, "Swell [m][s]"},
        {"A", 0, Language::German, "Gesamthöhe [m]"},
        {"s", 0, Language::English, "Current [kt]"},
        {"s", 2, Language::German, "Strom [kt]"},
        {"S", 0, Language::German, "Stationsnamen"},
    };
    for (const Case& c : cases) {
        const ElementMenuItem& item = ItemWithCode(QString::fromLatin1(c.code));
        // Catches a mistyped code, for which the lookup would otherwise hand back the station
        // names.
        ASSERT_EQ(item.plotCode, QString::fromLatin1(c.code));
        EXPECT_EQ(ElementStatusText(item, c.unit, c.language), QString::fromUtf8(c.text))
            << c.code << " unit " << c.unit;
    }
}

// An index outside the group is wrapped and the wrapped value stored. The weather group has seven
// items, so -1 becomes 6; the sea group has three, so 3 becomes 0.
TEST(PlotElements, MenuIndexWrapsAround)
{
    ElementChoice choice;
    EXPECT_EQ(ChooseElement(choice, ElementGroup::Weather, -1).plotCode, "T");
    EXPECT_EQ(choice.ElementIndex, 6);
    EXPECT_EQ(ChooseElement(choice, ElementGroup::Sea, 3).plotCode, "H");
    EXPECT_EQ(choice.ElementIndex, 0);
    EXPECT_EQ(ChooseElement(choice, ElementGroup::Wind, 2).plotCode, "R");
    EXPECT_EQ(choice.group, ElementGroup::Wind);
    EXPECT_EQ(choice.ElementIndex, 2);
}

// PageUp goes from wind to weather to sea and back to wind, PageDown the other way round.
TEST(PlotElements, PageKeysMoveBetweenGroupsKeepingTheIndex)
{
    ElementChoice choice{ElementGroup::Wind, 3};
    EXPECT_EQ(ElementForKey(choice, ElementKey::PageUp).plotCode, "ad");
    EXPECT_EQ(choice.ElementIndex, 3);
    // The sea group has no index 3: its first item.
    EXPECT_EQ(ElementForKey(choice, ElementKey::PageUp).plotCode, "H");
    EXPECT_EQ(choice.ElementIndex, 0);
    // The index was reset to 0 in the sea group and the old 3 is not remembered, so wind comes
    // back with its first item, not with "B".
    EXPECT_EQ(ElementForKey(choice, ElementKey::PageUp).plotCode, "F");

    choice = {ElementGroup::Wind, 1};
    EXPECT_EQ(ElementForKey(choice, ElementKey::PageDown).plotCode, "D");
    EXPECT_EQ(ElementForKey(choice, ElementKey::PageDown).plotCode, "N");
    EXPECT_EQ(ElementForKey(choice, ElementKey::PageDown).plotCode, "M");
}

// Up raises the index and Down lowers it, both wrapping. In the wind group of four, Up from 3
// gives 0, and Down from 0 gives 3 again.
TEST(PlotElements, UpAndDownStepThroughTheGroup)
{
    ElementChoice choice{ElementGroup::Wind, 3};
    EXPECT_EQ(ElementForKey(choice, ElementKey::Up).plotCode, "F");
    EXPECT_EQ(ElementForKey(choice, ElementKey::Up).plotCode, "M");
    EXPECT_EQ(ElementForKey(choice, ElementKey::Down).plotCode, "F");
    EXPECT_EQ(ElementForKey(choice, ElementKey::Down).plotCode, "B");

    choice = {ElementGroup::Weather, 0};
    EXPECT_EQ(ElementForKey(choice, ElementKey::Down).plotCode, "T");
    EXPECT_EQ(choice.ElementIndex, 6);
}

// A new edition needs a row here.
TEST(PlotElements, ControlsOfTheEditions)
{
    struct Case {
        Edition edition;
        bool strom, region4, gps, karte, visibility, outlook;
    } cases[] = {
        {Edition::MAREVA, false, false, true, true, true, false},
        {Edition::NAVIRO, true, false, true, true, false, true},
        {Edition::SUPPLA, true, true, true, true, false, true},
        {Edition::LITORA, true, false, false, false, true, true},
        {Edition::VELIRA, true, false, true, false, false, true},
        {Edition::ZONARIS, false, false, true, false, false, true},
        {Edition::EXPLORA, false, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        // The second argument says that the sea-area lines are there, so in this loop the button
        // is enabled wherever it is shown.
        const EditionControls controls = ControlsOfEdition(c.edition, true);
        // Names the edition in a failure message, since the loop runs the same checks for each
        // row.
        const std::string name = EditionName(c.edition).toStdString();
        EXPECT_EQ(controls.TBStrom, c.strom) << name;
        EXPECT_EQ(controls.TBRegion4, c.region4) << name;
        EXPECT_EQ(controls.TBRegion4Enabled, c.region4) << name;
        EXPECT_EQ(controls.TBGPS, c.gps) << name;
        EXPECT_EQ(controls.TBKarte, c.karte) << name;
        EXPECT_EQ(controls.Sichtweite, c.visibility) << name;
        EXPECT_EQ(controls.Ausblick, c.outlook) << name;
    }
    // Without its lines the sea-area button is shown but cannot be used.
    const EditionControls withoutLines = ControlsOfEdition(Edition::SUPPLA, false);
    EXPECT_TRUE(withoutLines.TBRegion4);
    EXPECT_FALSE(withoutLines.TBRegion4Enabled);
}
