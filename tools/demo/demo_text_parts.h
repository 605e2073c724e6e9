#pragma once

#include "situation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The pieces the demo's text products are written from: the encodings their senders write and
// the weather told in words, German or English.

// Lines as a DOS program writes them (code page 437, CR LF), as Windows writes them
// (Windows-1252, CR LF), and as UTF-8 with LF.
QByteArray DosLines(const QStringList& lines);
QByteArray Windows1252Lines(const QStringList& lines);
QByteArray Utf8Lines(const QStringList& lines);

struct Place {
    const char* name;
    double lat;
    double lon;
};

// The sea areas the bulletins speak of, each at a point in its middle.
inline constexpr Place kNorthAreas[] = {
    {"German Bight", 54.5, 7.5}, {"Dogger", 55.0, 2.0},          {"Fisher", 57.0, 6.0},
    {"Forties", 57.5, 1.0},      {"Viking", 60.0, 2.0},          {"Skagerrak", 58.0, 9.0},
    {"Kattegat", 57.0, 11.5},    {"Western Baltic", 54.5, 11.5}, {"Southern Baltic", 55.0, 15.5},
};

// The wind in Beaufort with its direction ("SW 6", German "O" for east), the gusts, the weather
// of the air mass, an area's forecast of all three, the pressure ("998 hPa"), a position
// ("54.5 N 7.5 E") and the line that dates a text.
QString Wind(const SurfaceWind& wind, bool german);
QString Gusts(const SurfaceWind& wind, bool german);
QString Weather(AirMass airMass, bool german);
QString AreaForecast(const Situation& s, const Place& area, double hours, bool german);
QString Pressure(const Situation& s, const GeoPoint& at, double hours);
QString Position(const GeoPoint& at, bool german);
QString Issued(const Situation& s, bool german);

// Five days of wind and weather at noon at one point, headed "5-Tage-Vorhersage " + part.
QStringList MediumRange(const Situation& s, const QString& part, const GeoPoint& at);
