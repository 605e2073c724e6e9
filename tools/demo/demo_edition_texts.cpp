/*
 * Turns one weather situation into the texts of a demo data folder: notes, water levels, ferry
 * notes and medium-range forecasts. The builders sample the situation at fixed places and at hours
 * counted from its base time, then put the values into German sentences or table rows. They share
 * no changing state, so their order affects only the order of the result. MakeEditionTexts calls
 * them, pairs their lines with a file name and picks the encoding function for that file.
 */
#include "demo_edition_texts.h"

#include "data/units.h"
#include "demo_points.h"
#include "demo_text_parts.h"
#include "sea_state.h"
#include "viewers/region_windows.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The strongest wind of the next day over the North Sea and Baltic, and where it blows.
struct StrongestWind {
    SurfaceWind wind;
    // Points into kNorthAreas and owns nothing; it is null only until the first sample has been
    // taken.
    const Place* area = nullptr;
    double hours = 0.0;
};

// Compares nine samples per area, at 0, 3 and so on up to 24 hours. ForecasterNote reads the name
// of the area without a test, so kNorthAreas must hold at least one place.
StrongestWind StrongestOfNextDay(const Situation& s)
{
    StrongestWind strongest;
    for (const Place& area : kNorthAreas)
        for (double hours = 0; hours <= 24; hours += 3) {
            const SurfaceWind wind = s.WindAt(area.lat, area.lon, hours, Surface::Sea);
            // The null test accepts the first sample whatever its speed, so an area is named even
            // in a calm. The strict comparison keeps the earlier sample on a tie: first by the
            // order of the areas, then by the hour.
            if (strongest.area == nullptr || wind.speedKt > strongest.wind.speedKt)
                strongest = {wind, &area, hours};
        }
    return strongest;
}

QString TimeText(const Situation& s, double hours)
{
    // Fractions of an hour survive as whole seconds, but the format shows the hour without
    // rounding: 2.6 hours after midnight is 02:36 and prints as "02 UTC". The conversion to UTC is
    // needed because the suffix is fixed text.
    const QDateTime t = s.BaseTime().toUTC().addSecs(qint64(std::lround(hours * 3600)));
    return QLocale(QLocale::German).toString(t, QStringLiteral("dddd, hh 'UTC'"));
}

// The low is said to deepen only if the pressure at its later centre after 24 hours is below that
// at its present centre now; equal pressures count as filling.
QStringList ForecasterNote(const Situation& s)
{
    const GeoPoint low = s.MainLowCentre(0);
    const GeoPoint later = s.MainLowCentre(24);
    const StrongestWind strongest = StrongestOfNextDay(s);
    const int beaufort = KnotsToBeaufort(strongest.wind.speedKt);
    QStringList lines{
        QStringLiteral("Hinweis des Seemeteorologen"), Issued(s, true), QString(),
        QStringLiteral("Das Tief bei %1 (%2) zieht bis morgen nach %3 und %4 sich dabei auf "
                       "%5.")
            .arg(SeaAreaName(low.Lat, low.Lon), Pressure(s, low, 0),
                 SeaAreaName(later.Lat, later.Lon),
                 s.PressureAt(later.Lat, later.Lon, 24) < s.PressureAt(low.Lat, low.Lon, 0)
                     ? QStringLiteral("vertieft")
                     : QStringLiteral("füllt"),
                 Pressure(s, later, 24)),
        QStringLiteral("Den stärksten Wind erwarten wir %1 im Seegebiet %2: %3, %4.")
            .arg(TimeText(s, strongest.hours), QString::fromUtf8(strongest.area->name),
                 Wind(strongest.wind, true), Gusts(strongest.wind, true))};
    // The closing advice follows the single strongest sample, so force 7 in one area at one hour
    // is enough for the warning to small craft.
    lines << (beaufort >= 7 ? QStringLiteral("Kleine Fahrzeuge sollten bis dahin einen Hafen "
                                             "aufsuchen.")
                            : QStringLiteral("Für die Sportschifffahrt keine besonderen "
                                             "Gefahren."));
    return lines;
}

// The places of LITORA's water-level folder, in its order, each at its gauge. At the North Sea
// water is driven up by winds from the west-north-west, at the Baltic coast by winds from the
// north-east.
struct Gauge {
    const char* coast;
    const char* gauge;
    double lat;
    double lon;
    // Wind from this direction raises the water most, from the opposite one it lowers it most.
    // WaterLevel also takes a value below 90 as the mark of a Baltic gauge.
    double raisingFromDeg;
};

// The order matters twice: the position gives the number in the file name and delays the tide by
// 0.6 hours per entry. Moving a gauge changes both.
constexpr Gauge kGauges[] = {
    {"Nordseeküste", "Helgoland", 54.18, 7.89, 295},
    {"Emsrevier", "Emden", 53.34, 7.19, 295},
    {"Jaderevier", "Wilhelmshaven", 53.51, 8.15, 300},
    {"Weserrevier", "Bremerhaven", 53.55, 8.57, 300},
    {"Elberevier", "Cuxhaven", 53.87, 8.72, 300},
    {"Nordfriesland", "Husum", 54.47, 9.03, 285},
    {"Ostseeküste", "Travemünde", 53.96, 10.87, 45},
};

constexpr double kPi = 3.14159265358979323846;
// Hours between two high waters of the semidiurnal tide.
constexpr double kTidePeriodHours = 12.42;

// The deviation grows with the square of the wind speed and with the share of the wind that blows
// along the raising direction. At Cuxhaven 25 kt from 300 degrees gives 0.08 * 625 * 1 = 50 cm
// higher, the same wind from 120 degrees 50 cm lower, and one from 30 degrees no change.
QStringList WaterLevel(const Situation& s, const Gauge& gauge, int index)
{
    QStringList lines{
        QStringLiteral("Wasserstandsvorhersage %1").arg(QString::fromUtf8(gauge.coast)),
        Issued(s, true), QString()};
    const bool baltic = gauge.raisingFromDeg < 90;
    // The high waters come later the further the tide has run along the coast.
    double hours = 2.0 + 0.6 * index;
    // A North Sea gauge gets two high waters, a Baltic one a single time. Cuxhaven, index 4, is
    // told for 4.4 and 16.82 hours after the base time, Travemünde, index 6, for 5.6 hours.
    for (int tide = 0; tide < (baltic ? 1 : 2); ++tide, hours += kTidePeriodHours) {
        const SurfaceWind wind = s.WindAt(gauge.lat, gauge.lon, hours, Surface::Sea);
        // The difference of the angles needs no wrapping, since the cosine repeats every 360
        // degrees: -285 gives the same as 75.
        const double onshore = std::cos((wind.fromDeg - gauge.raisingFromDeg) * kPi / 180.0);
        // Rounded before the choice of words, so 9.6 cm becomes 10 and is told as a number. Zero
        // falls under the 10 cm limit and never reaches the choice between higher and lower.
        const int centimetres = int(std::lround(0.08 * wind.speedKt * wind.speedKt * onshore));
        // The Baltic has next to no tide: its level is told against the mean water level.
        const QString level =
            std::abs(centimetres) < 10
                ? (baltic ? QStringLiteral("etwa in Höhe des mittleren Wasserstands")
                          : QStringLiteral("etwa in Höhe des mittleren Hochwassers"))
                : QStringLiteral("etwa %1 cm %2 als %3")
                      .arg(std::abs(centimetres))
                      .arg(centimetres > 0 ? QStringLiteral("höher") : QStringLiteral("niedriger"),
                           baltic ? QStringLiteral("der mittlere Wasserstand")
                                  : QStringLiteral("das mittlere Hochwasser"));
        lines << (baltic ? QStringLiteral("%1: Der Wasserstand in %2 liegt %3.")
                         : QStringLiteral("%1: Das Hochwasser in %2 tritt %3 ein."))
                     .arg(TimeText(s, hours), QString::fromUtf8(gauge.gauge), level);
    }
    return lines;
}

QStringList WaterLevelNote(const Situation& s)
{
    return {QStringLiteral("Allgemeiner Hinweis zu den Wasserstandsvorhersagen"),
            Issued(s, true),
            QString(),
            QStringLiteral("Die Vorhersagen gelten für die genannten Pegel und geben die "
                           "Abweichung vom mittleren"),
            QStringLiteral("Hochwasser (Ostsee: vom mittleren Wasserstand) in Zentimetern an. "
                           "Auflandiger Wind"),
            QStringLiteral("hebt den Wasserstand, ablandiger senkt ihn. Bei Sturmflutgefahr "
                           "gelten die Warnungen.")};
}

// Ferry routes, each at the middle of its crossing with the open water a wind sea grows over.
struct Crossing {
    const char* route;
    double lat;
    double lon;
    double fetchKm;
};

constexpr Crossing kCrossings[] = {
    {"Cuxhaven - Helgoland", 54.0, 8.3, 150},     {"Puttgarden - Rødby", 54.57, 11.3, 40},
    {"Rostock - Gedser", 54.3, 12.0, 60},         {"Kiel - Oslo", 57.5, 10.8, 200},
    {"Hirtshals - Kristiansand", 57.8, 8.5, 250}, {"Sassnitz - Trelleborg", 55.0, 13.3, 120},
};

// The widths of 26, 7 and 4 characters keep the rows in line with the heading, so they must change
// together with it. A longer name is not cut but pushes its row to the right.
QStringList FerryNotes(const Situation& s)
{
    QStringList lines{
        QStringLiteral("Zusatzinformationen für die Fährschifffahrt"), Issued(s, true), QString(),
        QStringLiteral("Strecke                     Wind     Windsee  (morgen früh)")};
    for (const Crossing& crossing : kCrossings) {
        const SurfaceWind wind = s.WindAt(crossing.lat, crossing.lon, 24, Surface::Sea);
        const WaveSystem sea = GrowWindSea(wind, crossing.fetchKm);
        // The name is decoded before it is padded, so that "ø" counts as one character and not as
        // two bytes. The height goes from decimetres to metres: 23 prints as " 2.3".
        lines << QStringLiteral("%1  %2  %3 m")
                     .arg(QString::fromUtf8(crossing.route).leftJustified(26))
                     .arg(Wind(wind, true).leftJustified(7))
                     .arg(sea.heightDm / 10.0, 4, 'f', 1);
    }
    return lines;
}

// Only the sentence about the low follows the situation, 48 hours ahead; the lines on cyclones and
// ice are fixed.
QStringList AdditionalInformation(const Situation& s)
{
    const GeoPoint low = s.MainLowCentre(48);
    return {QStringLiteral("Zusatzinformationen"),
            Issued(s, true),
            QString(),
            QStringLiteral("Tropische Wirbelstürme: im Nordatlantik zurzeit keine."),
            QStringLiteral("Das Tief der Nordsee liegt übermorgen bei %1 (%2).")
                .arg(Position(low, true), Pressure(s, low, 48)),
            QStringLiteral("Eisberge und Treibeis: südlich von 60 N nicht gemeldet.")};
}

// A point in the middle of a VELIRA region: the windows' parts of the sea (north or south, west
// or east), their nine regions three by three.
GeoPoint RegionPoint(const RegionWindow& window, int entry)
{
    const GeoPoint centre = window.south
                                ? (window.east ? GeoPoint{37.5, 20.0} : GeoPoint{40.0, 4.0})
                                : (window.east ? GeoPoint{55.5, 15.0} : GeoPoint{56.0, 2.0});
    // Entries run from west to east, then southwards, 2 degrees of longitude and 1.5 of latitude
    // apart. In the north-western window entry 0 lies at 57.5 N 0 E, entry 4 on the centre and
    // entry 8 at 54.5 N 4 E. An entry above 8 would leave the three rows.
    return {centre.Lat + 1.5 * (1 - entry / 3), centre.Lon + 2.0 * (entry % 3 - 1)};
}

}  // namespace

std::vector<DemoPicture> MakeEditionTexts(const Situation& situation)
{
    const Situation& s = situation;
    std::vector<DemoPicture> texts{
        {QStringLiteral("seemet.txt"), Windows1252Lines(ForecasterNote(s))},
        {QStringLiteral("ZusatzF.txt"), Utf8Lines(FerryNotes(s))},
        {QStringLiteral("zusatz.txt"), Utf8Lines(AdditionalInformation(s))},
    };
    texts.push_back({QStringLiteral("hyd_wvd0.xxk"), Windows1252Lines(WaterLevelNote(s))});
    // Number 0 belongs to the general note, so the gauges count from 1.
    for (int i = 0; i < int(std::size(kGauges)); ++i)
        texts.push_back({QStringLiteral("hyd_wvd%1.xxk").arg(i + 1),
                         Windows1252Lines(WaterLevel(s, kGauges[i], i))});
    for (const RegionWindow& window : RegionWindows()) {
        if (window.edition != Edition::VELIRA)
            continue;
        for (int entry = 0; entry < window.entries; ++entry) {
            // Region numbers run on from the base number of the window. The file name pads them to
            // two digits, the title does not: region 7 is "mifri07.xxr" but "Region 7".
            const int number = window.baseNumber + entry;
            texts.push_back({QStringLiteral("mifri%1.xxr").arg(number, 2, 10, QLatin1Char('0')),
                             Utf8Lines(MediumRange(s, QStringLiteral("Region %1").arg(number),
                                                   RegionPoint(window, entry)))});
        }
    }
    return texts;
}
