/*
 * Writes the demo's weather bulletins as lists of lines and returns them as named, encoded files.
 * Each builder samples the situation at fixed hours after its base time and words the values with
 * the helpers of demo_text_parts. MakeDemoTexts calls the builders, chooses an encoding for each
 * file name and reuses the same builders for several editions. It then appends the texts that
 * MakeEditionTexts supplies. The builders share no changing state, so their order affects only the
 * order of the result.
 */
#include "demo_texts.h"

#include "data/units.h"
#include "demo_edition_texts.h"
#include "demo_points.h"
#include "demo_products.h"
#include "demo_text_parts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// These names are German and go into German texts only. They are plain char strings holding UTF-8,
// so they must pass through QString::fromUtf8 or "Ägäis" would be garbled.
constexpr Place kSouthAreas[] = {
    {"Golfe du Lion", 42.5, 4.5}, {"Balearen", 39.5, 3.0},        {"Ligurisches Meer", 43.5, 9.0},
    {"Adria", 43.0, 15.0},        {"Ionisches Meer", 38.0, 19.0}, {"Ägäis", 38.0, 25.0},
};

QStringList NorthSituation(const Situation& s)
{
    const GeoPoint low = s.MainLowCentre(0);
    // The low moves, so its centre is looked up again for the later time, and the pressure below
    // is read at that centre and that same hour.
    const GeoPoint later = s.MainLowCentre(24);
    // The high is not searched for: its pressure is read at a fixed point, 38.5 N 28 W, and the
    // wording stays the same whatever the value.
    QStringList lines{
        QStringLiteral("Seewetterbericht für Nord- und Ostsee"),
        Issued(s, true),
        QString(),
        QStringLiteral("Wetterlage:"),
        QStringLiteral("Tief %1 bei %2 (%3), ostwärts ziehend,")
            .arg(Pressure(s, low, 0), SeaAreaName(low.Lat, low.Lon), Position(low, true)),
        QStringLiteral("morgen früh %1 über %2.")
            .arg(Pressure(s, later, 24), SeaAreaName(later.Lat, later.Lon)),
        QStringLiteral("Hoch %1 bei den Azoren.").arg(Pressure(s, {38.5, -28.0}, 0)),
        QString(),
        QStringLiteral("Vorhersagen bis Mitternacht:")};
    // One sample 12 hours after the base time stands for the whole period until midnight.
    for (const Place& area : kNorthAreas)
        lines << QStringLiteral("%1: %2").arg(QString::fromUtf8(area.name),
                                              AreaForecast(s, area, 12, true));
    return lines;
}

// Laid out as the sea-area bulletin: the date as the fifth word of the line naming UTC, an
// area's forecast on the line under its name, the outlook after its own heading.
QStringList EnglishBulletin(const Situation& s)
{
    const GeoPoint low = s.MainLowCentre(0);
    const QDateTime t = s.BaseTime().toUTC();
    // The date line is written out here instead of using Issued, whose English form has the date
    // as its third word. Here "Issued for the areas" puts four words before it; rewording that
    // line moves the date.
    QStringList lines{
        QStringLiteral("Weather and sea bulletin for the North Sea and Baltic"),
        QStringLiteral("Issued for the areas %1 at %2:00 UTC")
            .arg(t.toString(QStringLiteral("dd.MM.yyyy")), t.toString(QStringLiteral("hh"))),
        QString(),
        QStringLiteral("Synoptic situation:"),
        QStringLiteral("Low %1 near %2 moving east, high %3 over the Azores")
            .arg(Pressure(s, low, 0), SeaAreaName(low.Lat, low.Lon), Pressure(s, {38.5, -28.0}, 0)),
        QString(),
        QStringLiteral("Forecasts until midnight:")};
    // The plus binds before the stream operator, so the name with its colon is one line and the
    // forecast the next.
    for (const Place& area : kNorthAreas)
        lines << QString::fromUtf8(area.name) + u':' << AreaForecast(s, area, 12, false);
    // The outlook repeats the areas in the same order, sampled at 30 hours, which is noon of the
    // next day for a base time of 06 UTC.
    lines << QString() << QStringLiteral("Outlook until tomorrow noon:");
    for (const Place& area : kNorthAreas)
        lines << QString::fromUtf8(area.name) + u':' << AreaForecast(s, area, 30, false);
    return lines;
}

// Areas where the gusts of the next day reach gale force.
QStringList Warnings(const Situation& s, bool german)
{
    // These three heading lines are counted again below to tell whether any warning was added.
    QStringList lines{german ? QStringLiteral("Warnungen für Nord- und Ostsee")
                             : QStringLiteral("Warnings for the North Sea and Baltic"),
                      Issued(s, german), QString()};
    for (const Place& area : kNorthAreas) {
        double strongest = 0.0;
        // Nine samples, from 0 to 24 hours inclusive; a peak between two of them is not seen. The
        // factor 1.4 is the one Gusts uses, so a warning agrees with the gusts of the area
        // forecasts.
        for (double hours = 0; hours <= 24; hours += 3)
            strongest = std::max(strongest,
                                 s.WindAt(area.lat, area.lon, hours, Surface::Sea).speedKt * 1.4);
        const int beaufort = KnotsToBeaufort(strongest);
        // Force 8 is where gales begin. A strongest mean wind of 25 kt gives gusts of 35 kt and a
        // warning; 22 kt gives 30.8 kt, force 7, and the area is left out.
        if (beaufort < 8)
            continue;
        lines << (german ? QStringLiteral("%1: Sturmböen bis %2 Beaufort")
                         : QStringLiteral("%1: gale force gusts up to %2 Beaufort"))
                     .arg(QString::fromUtf8(area.name))
                     .arg(beaufort);
    }
    // Still just the heading, so no area reached the threshold. A change to the number of heading
    // lines must be made here as well.
    if (lines.size() == 3)
        lines << (german ? QStringLiteral("Keine Warnungen.") : QStringLiteral("No warnings."));
    return lines;
}

QStringList Observations(const Situation& s, const GeoBox& region, int count)
{
    // The rules under the headings set the column widths: 13, 5, 9 and 10 characters with two
    // spaces between. The padding further down has to match them.
    QStringList lines{QStringLiteral("Wettermeldungen"), Issued(s, true), QString(),
                      QStringLiteral("Station        Wind   Luftdruck  Temperatur"),
                      QStringLiteral("-------------  -----  ---------  ----------")};
    const std::vector<DemoPoint> stations = CoastalStations(region);
    // A region with fewer stations than asked for gives a shorter table, and one with none leaves
    // the headings alone.
    for (int i = 0; i < std::min(count, int(stations.size())); ++i) {
        const DemoPoint& p = stations[size_t(i)];
        // leftJustified pads but never cuts, so a longer value would push the later columns right;
        // names of at most 12 characters fit. The temperature is right-aligned in three places,
        // which lines up " 12" and " -3". Wind and temperature use the station's own surface, not
        // the sea.
        lines << QStringLiteral("%1  %2  %3  %4 Grad")
                     .arg(p.name.leftJustified(13))
                     .arg(Wind(s.WindAt(p.lat, p.lon, 0, p.surface), true).leftJustified(5))
                     .arg(Pressure(s, {p.lat, p.lon}, 0).leftJustified(9))
                     .arg(std::lround(s.AirTempAt(p.lat, p.lon, 0, p.surface)), 3);
    }
    return lines;
}

QStringList Development(const Situation& s)
{
    QStringList lines{QStringLiteral("Wetterentwicklung"), Issued(s, true), QString()};
    for (const int hours : {24, 48, 72}) {
        // Centre and pressure are taken for the same hour, so the value is the pressure in the low
        // itself and not at a place it has left.
        const GeoPoint low = s.MainLowCentre(hours);
        // The number fills %1 first; the three strings then take the remaining places %2 to %4 in
        // order.
        lines << QStringLiteral("+%1 Std: Tief %2 bei %3 (%4)")
                     .arg(hours)
                     .arg(Pressure(s, low, hours), SeaAreaName(low.Lat, low.Lon),
                          Position(low, true));
    }
    return lines;
}

QStringList Coast(const Situation& s)
{
    QStringList lines{QStringLiteral("Ausgewählte Küstenstationen, Vorhersage für morgen Mittag"),
                      Issued(s, true), QString()};
    const std::vector<DemoPoint> stations = CoastalStations(kNorthRegion);
    // The first ten stations in the order CoastalStations returns them, or fewer if it has fewer.
    // The template argument is needed because 10 and size() have different types.
    for (size_t i = 0; i < std::min<size_t>(10, stations.size()); ++i) {
        const DemoPoint& p = stations[i];
        // Hour 30 is noon of the next day from a base time of 06 UTC, as the title says. Padding
        // to 14 leaves at least two spaces after a name of up to 12 characters.
        lines << p.name.leftJustified(14) + Wind(s.WindAt(p.lat, p.lon, 30, p.surface), true);
    }
    return lines;
}

QStringList SouthSituation(const Situation& s)
{
    // The Mistral is fixed wording; in this sentence only the pressure of the high comes from the
    // situation.
    QStringList lines{QStringLiteral("Seewetterbericht für das Mittelmeer"),
                      Issued(s, true),
                      QString(),
                      QStringLiteral("Wetterlage:"),
                      QStringLiteral("Hoch %1 bei den Azoren, Mistral im Golfe du Lion.")
                          .arg(Pressure(s, {38.5, -28.0}, 0)),
                      QString(),
                      QStringLiteral("Vorhersagen bis Mitternacht:")};
    for (const Place& area : kSouthAreas)
        lines << QStringLiteral("%1: %2").arg(QString::fromUtf8(area.name),
                                              AreaForecast(s, area, 12, true));
    return lines;
}

}  // namespace

std::vector<DemoPicture> MakeDemoTexts(const Situation& situation)
{
    const Situation& s = situation;
    // The encoding belongs to the file name, not to the builder: the northern situation is written
    // in code page 437 for "n" and "k" but as UTF-8 for "p". Upper and lower case in the names
    // differ between entries and count on file systems that tell them apart.
    std::vector<DemoPicture> texts{
        {QStringLiteral("lage.xxn"), DosLines(NorthSituation(s))},
        {QStringLiteral("lagee.xxn"), Utf8Lines(EnglishBulletin(s))},
        {QStringLiteral("warn.xxn"), Windows1252Lines(Warnings(s, true))},
        {QStringLiteral("warne.xxn"), Utf8Lines(Warnings(s, false))},
        {QStringLiteral("meld.xxn"), Utf8Lines(Observations(s, kNorthRegion, 16))},
        {QStringLiteral("mifrin.xxn"),
         Windows1252Lines(MediumRange(s, QStringLiteral("Westteil"), {56.0, 2.0}))},
        {QStringLiteral("Mifrio.xxn"),
         Utf8Lines(MediumRange(s, QStringLiteral("Ostteil"), {55.5, 15.0}))},
        {QStringLiteral("Mifri.xxn"), Utf8Lines(Development(s))},
        {QStringLiteral("Kueste.xxn"), Utf8Lines(Coast(s))},
        {QStringLiteral("lage.xxs"), DosLines(SouthSituation(s))},
        {QStringLiteral("meld.xxs"), Utf8Lines(Observations(s, kSouthRegion, 16))},
        {QStringLiteral("mifrin.xxs"),
         Utf8Lines(MediumRange(s, QStringLiteral("Westteil"), {40.0, 4.0}))},
        {QStringLiteral("Mifrio.xxs"),
         Utf8Lines(MediumRange(s, QStringLiteral("Ostteil"), {37.5, 20.0}))},
        // LITORA's texts end in "k": its coast's situation and warnings, the coastal stations
        // it opens with, then development and the medium range of both parts.
        {QStringLiteral("lage.xxk"), DosLines(NorthSituation(s))},
        {QStringLiteral("warn.xxk"), Windows1252Lines(Warnings(s, true))},
        {QStringLiteral("mifri1.xxk"), Utf8Lines(Coast(s))},
        {QStringLiteral("mifri2.xxk"), Utf8Lines(Development(s))},
        {QStringLiteral("mifri3.xxk"),
         Utf8Lines(MediumRange(s, QStringLiteral("Westteil"), {56.0, 2.0}))},
        {QStringLiteral("mifri4.xxk"),
         Utf8Lines(MediumRange(s, QStringLiteral("Ostteil"), {55.5, 15.0}))},
        // EXPLORA's end in "p".
        {QStringLiteral("lage.xxp"), Utf8Lines(NorthSituation(s))},
        {QStringLiteral("warn.xxp"), Utf8Lines(Warnings(s, true))},
        {QStringLiteral("meld.xxp"), Utf8Lines(Observations(s, kNorthRegion, 16))},
        {QStringLiteral("mifrin.xxp"),
         Utf8Lines(MediumRange(s, QStringLiteral("Westteil"), {56.0, 2.0}))},
        {QStringLiteral("Mifrio.xxp"),
         Utf8Lines(MediumRange(s, QStringLiteral("Ostteil"), {55.5, 15.0}))},
        {QStringLiteral("Mifri.xxp"), Utf8Lines(Development(s))},
    };
    // The non-const reference lets the texts be moved into the list, which spares copying their
    // bytes.
    for (DemoPicture& text : MakeEditionTexts(s))
        texts.push_back(std::move(text));
    return texts;
}
