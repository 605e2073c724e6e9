/*
 * Turns values of the weather situation into short German or English phrases, and finished lists
 * of lines into encoded bytes. Wind, Gusts and Weather each word one element; AreaForecast and
 * MediumRange sample the situation and join those phrases. Times are passed as hours from the
 * situation's base time. The phrases stay QString throughout, and the encoders come last, when a
 * text is complete.
 */
#include "demo_text_parts.h"

#include "data/navigation.h"
#include "data/units.h"

#include <QLocale>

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
                // Other characters keep their Latin-1 value, which matches code page 437 only
                // within ASCII. A text that brings in another accented letter or a degree sign
                // needs its own case above.
                bytes += c.toLatin1();
        }
    }
    return bytes;
}

}  // namespace

QByteArray DosLines(const QStringList& lines)
{
    // The last line is ended too, so an empty list still gives one line break.
    return DosBytes(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray Windows1252Lines(const QStringList& lines)
{
    // Latin-1 and Windows-1252 differ only in the bytes 0x80 to 0x9F, which hold signs such as the
    // euro and curly quotes. The German letters lie above that range, so toLatin1 serves for them.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QByteArray Utf8Lines(const QStringList& lines)
{
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QString Wind(const SurfaceWind& wind, bool german)
{
    // East is the one compass letter that differs in German: "SE" becomes "SO", while N, S and W
    // stay.
    QString direction = CompassText(wind.fromDeg);
    if (german)
        direction.replace(u'E', u'O');
    return QStringLiteral("%1 %2").arg(direction).arg(KnotsToBeaufort(wind.speedKt));
}

QString Gusts(const SurfaceWind& wind, bool german)
{
    // Gusts are taken as 1.4 times the mean wind, applied in knots before the conversion because
    // Beaufort steps are uneven: 25 kt is force 6, its gusts of 35 kt force 8. Warnings in
    // demo_texts.cpp uses the same factor, and the two must agree.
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
    // Reached only by a value outside the cases above, which then adds no words.
    return {};
}

QString AreaForecast(const Situation& s, const Place& area, double hours, bool german)
{
    // One sample serves both wind and gusts, giving for example "SW 6, Böen 8, Schauer".
    const SurfaceWind wind = s.WindAt(area.lat, area.lon, hours, Surface::Sea);
    return Wind(wind, german) + QStringLiteral(", ") + Gusts(wind, german) + QStringLiteral(", ") +
           Weather(s.AirMassAt(area.lat, area.lon, hours), german);
}

QString Pressure(const Situation& s, const GeoPoint& at, double hours)
{
    // Rounds to the nearest whole hectopascal, so 997.6 reads "998 hPa".
    return QStringLiteral("%1 hPa").arg(std::lround(s.PressureAt(at.Lat, at.Lon, hours)));
}

QString Position(const GeoPoint& at, bool german)
{
    const QString east = german ? QStringLiteral("O") : QStringLiteral("E");
    // The sign goes into the letter and the number is written without it: a longitude of -28.0
    // reads "28.0 W". Zero counts as north and east.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(std::abs(at.Lat), 0, 'f', 1)
        .arg(at.Lat >= 0 ? QStringLiteral("N") : QStringLiteral("S"))
        .arg(std::abs(at.Lon), 0, 'f', 1)
        .arg(at.Lon >= 0 ? east : QStringLiteral("W"));
}

QString Issued(const Situation& s, bool german)
{
    // Converted first, so that both date and hour are UTC as the text says, even near midnight.
    const QDateTime t = s.BaseTime().toUTC();
    return german ? QStringLiteral("ausgegeben am %1 um %2 UTC")
                        .arg(t.toString(QStringLiteral("dd.MM.yyyy")),
                             t.toString(QStringLiteral("hh")))
                  : QStringLiteral("issued on %1 at %2 UTC")
                        .arg(t.toString(QStringLiteral("dd.MM.yyyy")),
                             t.toString(QStringLiteral("hh")));
}

// Five days of wind at noon for one point of a part of the region.
QStringList MediumRange(const Situation& s, const QString& part, const GeoPoint& at)
{
    // A fixed German locale keeps the day names German whatever the system's language. Its dayName
    // counts Monday as 1, as dayOfWeek does.
    const QLocale german(QLocale::German);
    QStringList lines{QStringLiteral("5-Tage-Vorhersage ") + part, Issued(s, true), QString()};
    const QDateTime base = s.BaseTime().toUTC();
    for (int day = 1; day <= 5; ++day) {
        const QDateTime noon(base.date().addDays(day), QTime(12, 0), Qt::UTC);
        // From a base time of 06 UTC the first noon lies 30 hours ahead and the fifth 126.
        const double hours = double(base.secsTo(noon)) / 3600.0;
        lines << QStringLiteral("%1: %2, %3")
                     .arg(german.dayName(noon.date().dayOfWeek()),
                          Wind(s.WindAt(at.Lat, at.Lon, hours, Surface::Sea), true),
                          Weather(s.AirMassAt(at.Lat, at.Lon, hours), true));
    }
    return lines;
}
