#include "demo_texts.h"

#include "data/navigation.h"
#include "data/units.h"
#include "demo_points.h"
#include "demo_products.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The German letters as code page 437 writes them; the texts hold no other letters beyond
// ASCII.
QByteArray DosBytes(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'ü':
                bytes += '\x81';
                break;
            case u'ä':
                bytes += '\x84';
                break;
            case u'Ä':
                bytes += '\x8E';
                break;
            case u'ö':
                bytes += '\x94';
                break;
            case u'Ö':
                bytes += '\x99';
                break;
            case u'Ü':
                bytes += '\x9A';
                break;
            case u'ß':
                bytes += '\xE1';
                break;
            default:
                bytes += c.toLatin1();
        }
    }
    return bytes;
}

QByteArray DosLines(const QStringList& lines)
{
    return DosBytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray Windows1252Lines(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QByteArray Utf8Lines(const QStringList& lines)
{
    return (lines.join(u'\n') + u'\n').toUtf8();
}

struct Place {
    const char* name;
    double lat;
    double lon;
};

// The sea areas the bulletins speak of, each at a point in its middle.
constexpr Place kNorthAreas[] = {
    {"German Bight", 54.5, 7.5}, {"Dogger", 55.0, 2.0},          {"Fisher", 57.0, 6.0},
    {"Forties", 57.5, 1.0},      {"Viking", 60.0, 2.0},          {"Skagerrak", 58.0, 9.0},
    {"Kattegat", 57.0, 11.5},    {"Western Baltic", 54.5, 11.5}, {"Southern Baltic", 55.0, 15.5},
};
constexpr Place kSouthAreas[] = {
    {"Golfe du Lion", 42.5, 4.5}, {"Balearen", 39.5, 3.0},        {"Ligurisches Meer", 43.5, 9.0},
    {"Adria", 43.0, 15.0},        {"Ionisches Meer", 38.0, 19.0}, {"Ägäis", 38.0, 25.0},
};

QString Wind(const SurfaceWind& wind, bool german)
{
    QString direction = CompassText(wind.fromDeg);
    if (german)
        direction.replace(u'E', u'O');
    return QStringLiteral("%1 %2").arg(direction).arg(KnotsToBeaufort(wind.speedKt));
}

QString Gusts(const SurfaceWind& wind, bool german)
{
    return (german ? QStringLiteral("Böen %1") : QStringLiteral("gusts %1"))
        .arg(KnotsToBeaufort(wind.speedKt * 1.4));
}

QString Weather(AirMass airMass, bool german)
{
    switch (airMass) {
        case AirMass::Fair:
            return german ? QStringLiteral("heiter") : QStringLiteral("fair");
        case AirMass::CloudShield:
            return german ? QStringLiteral("bewölkt") : QStringLiteral("cloudy");
        case AirMass::WarmFrontRain:
            return german ? QStringLiteral("Regen") : QStringLiteral("rain");
        case AirMass::WarmSector:
            return german ? QStringLiteral("Sprühregen, Nebelfelder")
                          : QStringLiteral("drizzle, fog patches");
        case AirMass::ColdFront:
            return german ? QStringLiteral("starker Regen, Sturmböen")
                          : QStringLiteral("heavy rain, squalls");
        case AirMass::ColdAir:
            return german ? QStringLiteral("Schauer") : QStringLiteral("showers");
        case AirMass::LowCentre:
            return german ? QStringLiteral("anhaltender Regen") : QStringLiteral("persistent rain");
    }
    return {};
}

QString AreaForecast(const Situation& s, const Place& area, double hours, bool german)
{
    const SurfaceWind wind = s.WindAt(area.lat, area.lon, hours, Surface::Sea);
    return Wind(wind, german) + QStringLiteral(", ") + Gusts(wind, german) + QStringLiteral(", ") +
           Weather(s.AirMassAt(area.lat, area.lon, hours), german);
}

QString Pressure(const Situation& s, const GeoPoint& at, double hours)
{
    return QStringLiteral("%1 hPa").arg(std::lround(s.PressureAt(at.Lat, at.Lon, hours)));
}

QString Position(const GeoPoint& at, bool german)
{
    const QString east = german ? QStringLiteral("O") : QStringLiteral("E");
    return QStringLiteral("%1 %2 %3 %4")
        .arg(std::abs(at.Lat), 0, 'f', 1)
        .arg(at.Lat >= 0 ? QStringLiteral("N") : QStringLiteral("S"))
        .arg(std::abs(at.Lon), 0, 'f', 1)
        .arg(at.Lon >= 0 ? east : QStringLiteral("W"));
}

QString Issued(const Situation& s, bool german)
{
    const QDateTime t = s.BaseTime().toUTC();
    return german ? QStringLiteral("ausgegeben am %1 um %2 UTC")
                        .arg(t.toString(QStringLiteral("dd.MM.yyyy")),
                             t.toString(QStringLiteral("hh")))
                  : QStringLiteral("issued on %1 at %2 UTC")
                        .arg(t.toString(QStringLiteral("dd.MM.yyyy")),
                             t.toString(QStringLiteral("hh")));
}

QStringList NorthSituation(const Situation& s)
{
    const GeoPoint low = s.MainLowCentre(0);
    const GeoPoint later = s.MainLowCentre(24);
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
    for (const Place& area : kNorthAreas)
        lines << QString::fromUtf8(area.name) + u':' << AreaForecast(s, area, 12, false);
    lines << QString() << QStringLiteral("Outlook until tomorrow noon:");
    for (const Place& area : kNorthAreas)
        lines << QString::fromUtf8(area.name) + u':' << AreaForecast(s, area, 30, false);
    return lines;
}

// Areas where the gusts of the next day reach gale force.
QStringList Warnings(const Situation& s, bool german)
{
    QStringList lines{german ? QStringLiteral("Warnungen für Nord- und Ostsee")
                             : QStringLiteral("Warnings for the North Sea and Baltic"),
                      Issued(s, german), QString()};
    for (const Place& area : kNorthAreas) {
        double strongest = 0.0;
        for (double hours = 0; hours <= 24; hours += 3)
            strongest = std::max(strongest,
                                 s.WindAt(area.lat, area.lon, hours, Surface::Sea).speedKt * 1.4);
        const int beaufort = KnotsToBeaufort(strongest);
        if (beaufort < 8)
            continue;
        lines << (german ? QStringLiteral("%1: Sturmböen bis %2 Beaufort")
                         : QStringLiteral("%1: gale force gusts up to %2 Beaufort"))
                     .arg(QString::fromUtf8(area.name))
                     .arg(beaufort);
    }
    if (lines.size() == 3)
        lines << (german ? QStringLiteral("Keine Warnungen.") : QStringLiteral("No warnings."));
    return lines;
}

QStringList Observations(const Situation& s, const GeoBox& region, int count)
{
    QStringList lines{QStringLiteral("Wettermeldungen"), Issued(s, true), QString(),
                      QStringLiteral("Station        Wind   Luftdruck  Temperatur"),
                      QStringLiteral("-------------  -----  ---------  ----------")};
    const std::vector<DemoPoint> stations = CoastalStations(region);
    for (int i = 0; i < std::min(count, int(stations.size())); ++i) {
        const DemoPoint& p = stations[size_t(i)];
        lines << QStringLiteral("%1  %2  %3  %4 Grad")
                     .arg(p.name.leftJustified(13))
                     .arg(Wind(s.WindAt(p.lat, p.lon, 0, p.surface), true).leftJustified(5))
                     .arg(Pressure(s, {p.lat, p.lon}, 0).leftJustified(9))
                     .arg(std::lround(s.AirTempAt(p.lat, p.lon, 0, p.surface)), 3);
    }
    return lines;
}

// Five days of wind at noon for one point of a part of the region.
QStringList MediumRange(const Situation& s, const QString& part, const GeoPoint& at)
{
    const QLocale german(QLocale::German);
    QStringList lines{QStringLiteral("5-Tage-Vorhersage ") + part, Issued(s, true), QString()};
    const QDateTime base = s.BaseTime().toUTC();
    for (int day = 1; day <= 5; ++day) {
        const QDateTime noon(base.date().addDays(day), QTime(12, 0), Qt::UTC);
        const double hours = double(base.secsTo(noon)) / 3600.0;
        lines << QStringLiteral("%1: %2, %3")
                     .arg(german.dayName(noon.date().dayOfWeek()),
                          Wind(s.WindAt(at.Lat, at.Lon, hours, Surface::Sea), true),
                          Weather(s.AirMassAt(at.Lat, at.Lon, hours), true));
    }
    return lines;
}

QStringList Development(const Situation& s)
{
    QStringList lines{QStringLiteral("Wetterentwicklung"), Issued(s, true), QString()};
    for (const int hours : {24, 48, 72}) {
        const GeoPoint low = s.MainLowCentre(hours);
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
    for (size_t i = 0; i < std::min<size_t>(10, stations.size()); ++i) {
        const DemoPoint& p = stations[i];
        lines << p.name.leftJustified(14) + Wind(s.WindAt(p.lat, p.lon, 30, p.surface), true);
    }
    return lines;
}

QStringList SouthSituation(const Situation& s)
{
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
    return {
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
    };
}
