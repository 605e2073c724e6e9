/*
 * Holds the element menus as tables, moves the user's choice through them and words the status
 * panel. A key press goes through ElementForKey, which works out group and index, to
 * ChooseElement, which wraps the index and stores both in the shared ElementChoice. The item
 * returned carries the plot code and the parts from which ElementStatusText builds its text.
 * ControlsOfEdition stands apart and depends only on its two arguments.
 */
#include "chart/plot_elements.h"

#include "chart/chart_texts.h"

namespace {

ElementMenuItem Item(int tag, const char* english, const char* german, const char* plotCode,
                     const char* suffix, bool speedUnit = false,
                     StatusBase base = StatusBase::Caption)
{
    // The values follow the field order of ElementMenuItem, where the status base comes before the
    // suffix, unlike in the parameters. The last two stay empty for the hints.
    return {tag,
            QString::fromUtf8(english),
            QString::fromUtf8(german),
            QString::fromLatin1(plotCode),
            base,
            QString::fromUtf8(suffix),
            speedUnit,
            {},
            {}};
}

// Gusts and present weather are what happened over the past six hours, not at the hour.
ElementMenuItem WithinLastSixHours(ElementMenuItem item, const char* english)
{
    // The item came by value, so the hints go into a copy that is then returned into the table.
    item.hintEnglish = QString::fromUtf8(english);
    item.hintGerman = QStringLiteral("der letzten 6 Stunden");
    return item;
}

QString SpeedUnit(int ffUnit)
{
    switch (ffUnit) {
        case 1:
            return QStringLiteral("[m/s]");
        case 2:
            return QStringLiteral("[Bft]");
        // Any unit other than 1 and 2 counts as knots.
        default:
            return QStringLiteral("[kt]");
    }
}

int GroupSize(ElementGroup group)
{
    return static_cast<int>(ElementMenu(group).size());
}

}  // namespace

const std::vector<ElementMenuItem>& ElementMenu(ElementGroup group)
{
    // The order of entries is what ElementIndex counts, so moving one changes what an index means.
    // The tables are static, so references to their items stay valid. The wind vector has its unit
    // as fixed text, while the mean and the gusts take theirs from SpeedUnit.
    static const std::vector<ElementMenuItem> wind{
        Item(1029, "Wind vector", "Windpfeil", "F", " [kt]", false, StatusBase::Wind),
        Item(1030, "10 min mean", "Windgeschwindigkeit", "M", " ", true),
        Item(1031, "wind direction", "Windrichtung", "R", " [°]"),
        WithinLastSixHours(Item(1032, "Gusts", "Böen", "B", " ", true, StatusBase::Gusts),
                           "Gusts within last 6 hours"),
    };
    static const std::vector<ElementMenuItem> weather{
        Item(1022, "Pressure, temp. and wind", "Druck, Temp. und  Wind", "NFTPw", "[hPa][°C]",
             true),
        Item(1023, "Cloud coverage", "Bedeckung", "N", " in 1/8"),
        Item(1024, "Visibility", "Sichtweite", "V", " [km]"),
        Item(1025, "Pressure change", "Drucktendenz", "ad", " [1/10 hPa]"),
        Item(1026, "Water temperature", "Wassertemperatur", "W", " [°C]"),
        WithinLastSixHours(Item(1027, "Present weather", "Wetter Erscheinung", "w", ""),
                           "Weather within last 6 hours"),
        Item(1028, "Air temperature", "Lufttemperatur", "T", " [°C]"),
    };
    static const std::vector<ElementMenuItem> sea{
        Item(1037, "Wind waves", "Windsee", "H", " [m][s]"),
        Item(1038, "Swell", "Dünung", "D", " [m][s]"),
        Item(1039, "Total height", "Gesamthöhe", "A", " [m]"),
    };
    switch (group) {
        case ElementGroup::Weather:
            return weather;
        case ElementGroup::Sea:
            return sea;
        case ElementGroup::Wind:
            break;
    }
    return wind;
}

const ElementMenuItem& CurrentElement()
{
    // Being in no group, this item cannot be reached with the keys of ElementForKey.
    static const ElementMenuItem item = Item(0, "Current", "Strom", "s", " [kt]");
    return item;
}

const ElementMenuItem& StationNamesElement()
{
    static const ElementMenuItem item = Item(1034, "Stationname", "Stationsnamen", "S", "");
    return item;
}

QString ElementStatusText(const ElementMenuItem& item, int ffUnit, Language language)
{
    QString text;
    switch (item.statusBase) {
        case StatusBase::Caption:
            text = item.Caption(language);
            break;
        case StatusBase::Wind:
            text = QStringLiteral("Wind");
            break;
        case StatusBase::Gusts:
            text = ChartTexts().Text(QStringLiteral("STR7"), language);
            break;
    }
    // The suffix comes before the unit and brings its own space if there is one: the 10 min mean
    // at unit 1 gives "10 min mean [m/s]", the pressure entry ends in "[hPa][°C][m/s]".
    text += item.statusSuffix;
    if (item.speedUnit)
        text += SpeedUnit(ffUnit);
    return text;
}

QString WindStatusText(int ffUnit)
{
    return QStringLiteral("Wind ") + SpeedUnit(ffUnit);
}

const ElementMenuItem& ChooseElement(ElementChoice& choice, ElementGroup group, int index)
{
    const int last = GroupSize(group) - 1;
    // This is no modulo: in the wind menu of four, -1 becomes 3, and both 4 and 9 become 0.
    if (index < 0)
        index = last;
    else if (index > last)
        index = 0;
    choice.group = group;
    choice.ElementIndex = index;
    return ElementMenu(group)[index];
}

const ElementMenuItem& ElementForKey(ElementChoice& choice, ElementKey key)
{
    // Works on copies, so the choice changes only in ChooseElement, after wrapping. A page key
    // keeps the index where the new menu has it: from present weather (5), Page Up goes to the sea
    // menu of three and lands on 0. Paging back then gives weather 0, because the 5 is no longer
    // stored.
    ElementGroup group = choice.group;
    int index = choice.ElementIndex;
    switch (key) {
        case ElementKey::PageUp:
            group = group == ElementGroup::Wind      ? ElementGroup::Weather
                    : group == ElementGroup::Weather ? ElementGroup::Sea
                                                     : ElementGroup::Wind;
            break;
        case ElementKey::PageDown:
            group = group == ElementGroup::Wind  ? ElementGroup::Sea
                    : group == ElementGroup::Sea ? ElementGroup::Weather
                                                 : ElementGroup::Wind;
            break;
        case ElementKey::Up:
            ++index;
            break;
        case ElementKey::Down:
            --index;
            break;
    }
    return ChooseElement(choice, group, index);
}

EditionControls ControlsOfEdition(Edition edition, bool regionLinesRead)
{
    const auto in = [edition](std::initializer_list<Edition> editions) {
        for (Edition e : editions) {
            if (e == edition)
                return true;
        }
        return false;
    };
    using E = Edition;
    EditionControls controls;
    // Some controls list the editions that have them, others those that lack them. An edition
    // added to the enum would therefore get GPS, visibility and outlook without an entry here, but
    // neither the current nor the map choice.
    controls.TBStrom = in({E::NAVIRO, E::SUPPLA, E::LITORA, E::VELIRA});
    controls.TBRegion4 = edition == E::SUPPLA;
    // Usable implies visible: the lines alone do not enable the button in another edition.
    controls.TBRegion4Enabled = controls.TBRegion4 && regionLinesRead;
    controls.TBGPS = edition != E::LITORA;
    controls.TBKarte = in({E::MAREVA, E::NAVIRO, E::SUPPLA});
    controls.Sichtweite = !in({E::NAVIRO, E::SUPPLA, E::VELIRA, E::ZONARIS});
    controls.Ausblick = edition != E::MAREVA;
    return controls;
}
