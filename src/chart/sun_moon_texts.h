#pragma once

#include "astro/sun_moon.h"
#include "base/text_table.h"

#include <QDateTime>
#include <QString>

// The texts of the sun and moon table (TFSrSSMoon): its labels, the moon's phase and the words
// that stand in for a time a day does not have.
const TextTable& SunMoonTexts();

// Which row a rising or setting belongs to; each has its own words for a day without it.
enum class HorizonRow { Sun, Twilight, Moon };

// "hh:mm" of the rise (or the set) of the day, or the words for a day without one: polar day or
// night, no moonrise.
QString RiseText(const HorizonTimes& times, HorizonRow row, Language language);
QString SetText(const HorizonTimes& times, HorizonRow row, Language language);

// The moment rounded to the nearest minute, as the times are shown to the minute.
QDateTime ToNearestMinute(const QDateTime& moment);

// Minutes as "hh:mm"; a whole day of light is "24:00".
QString DurationText(int minutes);

// "moon is waxing:  45 %" for a fraction from -1 to 1, negative while waning.
QString MoonPhaseText(double fraction, Language language);

// A moment as "dd/NNN hh:mm", the month abbreviated in the language: "03/Mar 11:38".
QString DayAndTimeText(const QDateTime& moment, Language language);

// The position line: "18/Dec 12:00 Lat:  54.3°  Lon:  10.1°".
QString PositionLineText(const QDateTime& moment, double latitude, double longitude,
                         Language language);
