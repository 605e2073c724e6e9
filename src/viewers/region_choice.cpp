/*
 * Keeps the region lists and texts of eight windows in constant tables and runs one opening of
 * such a window as a small state machine. The free functions find a window by its base number and
 * answer with an empty value when there is none, so a RegionChoice on an unknown window simply has
 * no entries. The constructor turns the region number it is given into an entry index. Clicks then
 * move only selection and highlight, while checks also write the run state, which is held by
 * reference and outlives the object. Close builds its number from that run state.
 */
#include "viewers/region_choice.h"

#include <algorithm>
#include <array>

namespace {

// A table row with fewer entries than this would still compile and end in null names, so the count
// and the rows have to change together.
constexpr int kEntriesPerWindow = 9;
// Every window owns ten region numbers, base to base + 9; the last of them has no entry.
constexpr int kNumbersPerWindow = 10;

// entries[k] belongs to region number baseNumber + k, so reordering a row renumbers its regions.
// The names point to string literals and stay valid for the whole run.
struct RegionWindowData {
    int baseNumber;
    const char* name;
    std::array<RegionEntry, kEntriesPerWindow> entries;
};

// The windows by the first region number they hand out. The names are those the regions'
// archives are known by, odd spacing included: they become Paketname and are stored.
const std::array<RegionWindowData, 8> kWindows{{
    {1,
     "TFVeliraOst",
     {{{"Lübecker Bucht", "Lübeck bay"},
       {"Kieler Bucht", "Kiel bay"},
       {"Südwestl. Ostsee", "Southwesterly Baltic"},
       {"Rügen Bornholm", "Rügen Bornholm"},
       {"Rund Skagen", "Around Jütland"},
       {"Rund Fünen", "Around Fünen"},
       {"Kattegatt", "Kattegatt"},
       {"Velira 1", "Velira 1"},
       {"Velira 2", "Velira 2"}}}},
    {11,
     "TFZonarisOst",
     {{{"OstseeWestteil", "BalticWest Part"},
       {"OstseeNordostteil", "BalticNortheastern Part"},
       {"Zonaris 1", "Zonaris 1"},
       {"Skagerak", "Skagerak"},
       {"Kattegatt", "Kattegatt"},
       {"Westliche Ostsee", "Western Baltic"},
       {"Zentrale Ostsee", "Central Baltic"},
       {"Nördliche Ostsee", "Northern Baltic"},
       {"Bottn. Meerbusen", "Botten sea"}}}},
    {21,
     "TFveliraWest",
     {{{"Velira 3", "Velira 3"},
       {"Velira 4", "Velira 4"},
       {"Velira 5", "Velira 5"},
       {"Velira 6", "Velira 6"},
       {"IJsselmeer", "Issle Sea"},
       {"Westfriesische Inseln", "West frisia islands"},
       {"Deutsche Bucht", "German Bight"},
       {"Westl Jütland", "West Jütland"},
       {"Velira 7", "Velira 7"}}}},
    {31,
     "TFZonarisWest",
     {{{"Keltische See", "Keltic Sea"},
       {"Irland", "Ireland"},
       {"Orkneys", "Orkney/Shetland"},
       {"Westl Norwegen", "West of Norway"},
       {"Mittl Nordsee", "Central North Sea"},
       {"Engl Kanal", "engl channel"},
       {"Zonaris 3", "Zonaris 3"},
       {"Zonaris 4", "Zonaris 4"},
       {"Zonaris 5", "Zonaris 5"}}}},
    {51,
     "TFVeliraOstS",
     {{{"Velira 12", "Velira 12"},
       {"Adria Nord", "Adria North"},
       {"Adria Süd", "Adria South"},
       {"Adria West", "Adria West"},
       {"Velira 14", "Velira 14"},
       {"Velira 15", "Velira 15"},
       {"Velira 16", "Velira 16"},
       {"Velira 17", "Velira 17"},
       {"Velira 18", "Velira 18"}}}},
    {61,
     "TFZonarisOstS",
     {{{"Adria", "Adria"},
       {"Ionisches Meer", "Ionic Sea"},
       {"Malta", "Malta"},
       {"Ägäis", "Ägäis"},
       {"Kreta", "Creta"},
       {"Golf von Antalya", "Antalya"},
       {"Zonaris 7", "Zonaris 7"},
       {"Zonaris 8", "Zonaris 8"},
       {"Zonaris 9", "Zonaris 9"}}}},
    {71,
     "TFveliraWestS",
     {{{"Velira 8", "Velira 8"},
       {"Velira 9", "Velira 9"},
       {"Balearen", "Balearen"},
       {"Cote d'Azur", "Cote d'Azur"},
       {"Corse", "Corse"},
       {"Sardinien", "Sardinien"},
       {"Tyrrhenisches Meer", "Tyrrhenic sea"},
       {"Elba ", "Elba"},
       {"Velira 11", "Velira 11"}}}},
    {81,
     "TFZonarisWestS",
     {{{"Biskaya", "Gulf of Biscaya"},
       {"Portugal", "Portugal"},
       {"Kanaren", "Canarian islands"},
       {"Alboran Meer", "Alboran Sea"},
       {"Balearen", "Baleares"},
       {"Korsika", "Liguruian Sea"},
       {"Tyrrhenisches Meer", "Tyrhennian Sea"},
       {"Malta", "Malta"},
       {"Zonaris  6", "Zonaris 6"}}}},
}};

// Compares the base number alone; the window's edition plays no part. The pointer leads into the
// constant table, so callers may keep it, and it is null for a base the table lacks, such as 41.
const RegionWindowData* DataOf(const RegionWindow& window)
{
    const auto found = std::find_if(kWindows.begin(), kWindows.end(), [&](const auto& data) {
        return data.baseNumber == window.baseNumber;
    });
    return found == kWindows.end() ? nullptr : &*found;
}

}  // namespace

std::span<const RegionEntry> RegionEntries(const RegionWindow& window)
{
    const RegionWindowData* data = DataOf(window);
    if (data == nullptr)
        return {};
    // The span views the constant table and owns nothing, which is why RegionChoice can hold it as
    // a member.
    return data->entries;
}

QString EntryName(const RegionWindow& window, int entry, Language language)
{
    // The range check below also covers an unknown window, whose span has size 0. EntryHasArea
    // relies on the empty name returned for a bad index.
    const std::span<const RegionEntry> entries = RegionEntries(window);
    if (entry < 0 || entry >= static_cast<int>(entries.size()))
        return {};
    const RegionEntry& e = entries[entry];
    return QString::fromUtf8(language == Language::German ? e.german : e.english);
}

QString EditionWord(Edition edition)
{
    return edition == Edition::VELIRA ? QStringLiteral("Velira") : QStringLiteral("Zonaris");
}

// Tests the German name whatever language is shown, so the answer does not change with the
// language. In a VELIRA window "Velira 1" has no area but "Kieler Bucht" has one. Index -1 yields
// an empty name and so false.
bool EntryHasArea(const RegionWindow& window, int entry)
{
    const QString name = EntryName(window, entry, Language::German);
    return !name.isEmpty() && !name.contains(EditionWord(window.edition));
}

QString RegionWindowName(const RegionWindow& window)
{
    const RegionWindowData* data = DataOf(window);
    return data == nullptr ? QString() : QString::fromLatin1(data->name);
}

QString RegionWindowTitle(const RegionWindow& window, Language language)
{
    return RegionWindowTexts().Text(RegionWindowName(window), language);
}

QString CaptionPrefix(Edition edition)
{
    return edition == Edition::VELIRA ? QStringLiteral(" Velira / ")
                                      : QStringLiteral(" Mareva Zonaris Gebiete / ");
}

const TextTable& RegionWindowTexts()
{
    // Built on the first call and kept, so the returned reference stays valid. Each row holds the
    // key, the English text and the German text, in that order.
    static const TextTable table{
        {"STR1", "No region selected", QString::fromUtf8("Kein Gebiet gewählt")},
        {"Label1", "The actual position and size of the region might be different.",
         QString::fromUtf8(
             "Die tatsächliche Lage und Größe der Gebiete kann von den hier gezeigten "
             "abweichen!")},
        {"TBSchliessen", "Close", "Schliessen"},
        {"TBSchliessenHint", "Close selection", QString::fromUtf8("Übernimmt und beendet Auswahl")},
        {"TFVeliraOst", "Velira Regions East", "Velira Gebiete Ost"},
        {"TFZonarisOst", "Regions Northern Europe East", "Gebiete Nordeuropa Ost"},
        {"TFveliraWest", "Velira Regions West", "Velira Gebiete West"},
        {"TFZonarisWest", "Regions Northern Europe West", "Gebiete Nordeuropa West"},
        {"TFVeliraOstS", "Velira Regions East Southern Europe",
         QString::fromUtf8("Velira Gebiete Ost Südeuropa")},
        {"TFZonarisOstS", "Regions  Southern Europe East",
         QString::fromUtf8("Gebiete Südeuropa Ost")},
        {"TFveliraWestS", "Velira Regions West Southern Europe",
         QString::fromUtf8("Velira Gebiete West Südeuropa")},
        {"TFZonarisWestS", "Regions Southern Europe West",
         QString::fromUtf8("Gebiete  Südeuropa West")},
    };
    return table;
}

RegionChoice::RegionChoice(const RegionWindow& window, RegionRunState& kept, Language language,
                           int packageNumber, const QString& paketname)
    : window_(window),
      entries_(RegionEntries(window)),
      kept_(kept),
      language_(language),
      openedWith_(packageNumber),
      paketname_(paketname)
{
    caption_ = CaptionPrefix(window_.edition) + NoRegionText();
    // With base 11, number 14 gives index 3, "Skagerak". Number 20 gives index 9, which still
    // belongs to the window although its last entry is 8. A number below the base gives a negative
    // index and is turned away.
    const int index = packageNumber - window_.baseNumber;
    if (index < 0 || index >= kNumbersPerWindow || EntryCount() == 0)
        return;  // another window's region: nothing checked, ChosenEntry as left last time

    const int last = EntryCount() - 1;
    if (window_.edition == Edition::VELIRA) {
        // The number past the entries stands for the last one, checked without a highlight.
        const int entry = std::min(index, last);
        // With base 1, number 10 gives index 9 and entry 8: "Velira 2" is checked, but selected_
        // stays -1, so a double-click on the map does nothing until something is selected.
        if (index <= last) {
            HighlightEntry(entry);
            selected_ = entry;
        }
        kept_.ChosenEntry = entry;
        kept_.HasChoice = true;
        // Has to be set before ShowChosenName, which takes the name from checked_.
        checked_ = entry;
        ShowChosenName();
        return;
    }
    if (index > last) {
        // Closing then hands back the number the window came with rather than an entry the
        // user never saw checked.
        kept_.ChosenEntry = -1;
        kept_.HasChoice = false;
        return;
    }
    kept_.ChosenEntry = index;
    selected_ = index;
    checked_ = index;
    // Set here for every entry, since ShowChosenName below runs only for those with an area.
    // Opened with 13 on base 11, the window hands back "Zonaris 1" while its caption still says
    // that no region is selected.
    paketname_ = NameOf(index);
    kept_.HasChoice = true;
    // An entry named after the edition is no sea area: no highlight, and the caption goes on
    // saying that no region is chosen.
    if (EntryHasArea(window_, index)) {
        HighlightEntry(index);
        ShowChosenName();
    }
}

QString RegionChoice::NameOf(int entry) const
{
    return EntryName(window_, entry, language_);
}

QString RegionChoice::NoRegionText() const
{
    return RegionWindowTexts().Text(QStringLiteral("STR1"), language_);
}

void RegionChoice::HighlightEntry(int entry)
{
    // Assigning -1 also takes away the highlight of the entry shown before.
    highlighted_ = EntryHasArea(window_, entry) ? entry : -1;
}

void RegionChoice::ShowChosenName()
{
    paketname_ = NameOf(checked_);
    caption_ = CaptionPrefix(window_.edition) + paketname_;
}

// Selects without checking: the run state, the caption and the name to hand back stay as they are
// until CheckEntry. An area of -1 is refused by EntryHasArea.
void RegionChoice::ClickArea(int area)
{
    if (!EntryHasArea(window_, area))
        return;  // a click beside every area changes nothing
    highlighted_ = area;
    selected_ = area;
}

// Takes the selected entry, as no position is passed in. The test keeps out the -1 that stands for
// nothing selected.
void RegionChoice::DoubleClickArea()
{
    if (Contains(selected_))
        CheckEntry(selected_);
}

// Unlike ClickArea this accepts entries without an area; they become selected and the map loses
// its highlight.
void RegionChoice::ClickEntry(int entry)
{
    if (!Contains(entry))
        return;
    selected_ = entry;
    HighlightEntry(entry);
}

void RegionChoice::CheckEntry(int entry)
{
    if (!Contains(entry))
        return;
    // One choice at a time: the entry checked before is unchecked by taking this one's place.
    checked_ = entry;
    // Written together with HasChoice, so that the choice survives this object and Close finds it.
    kept_.ChosenEntry = entry;
    kept_.HasChoice = true;
    ShowChosenName();
    HighlightEntry(entry);
}

void RegionChoice::UncheckEntry(int entry)
{
    // Only the entry checked now can be unchecked. If entry 2 was replaced by entry 5, a late
    // uncheck of 2 is ignored and 5 stays. The first test is needed because -1 would otherwise
    // equal an empty checked_.
    if (checked_ < 0 || entry != checked_)
        return;
    checked_ = -1;
    kept_.HasChoice = false;
    // The -1 makes Close fall back to the number the window was opened with. Selection and
    // highlight are left alone.
    kept_.ChosenEntry = -1;
    paketname_.clear();
    caption_ = CaptionPrefix(window_.edition) + NoRegionText();
}

RegionWindowResult RegionChoice::Close() const
{
    // Entry 3 of the window with base 11 gives 14, the reverse of the subtraction in the
    // constructor. Entry 0 is a valid choice, hence the comparison with >= 0.
    const int number =
        kept_.ChosenEntry >= 0 ? window_.baseNumber + kept_.ChosenEntry : openedWith_;
    return {number, paketname_};
}
