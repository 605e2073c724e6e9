#pragma once

#include "base/text_table.h"
#include "data/station.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// The cloud cover in words ("Sky clear" to "Sky obscured"); empty for other values.
QString CoverWords(int octas, const TextTable& texts, Language language);

// The present weather in words ("Haze", "after Rain", ...); empty for codes without words.
QString WeatherWords(int ww, const TextTable& texts, Language language);

// The lines of the value panel of the station at slot t, each only when it has content: wind
// in the unit of "FF Unit" (0 knots, 1 m/s, 2 Beaufort), gusts in Beaufort ("Bft"), cover and
// weather, air and water temperature, pressure ("hPa") and the total sea. Water temperature and sea
// are given for marine points only.
QStringList ValuePanelLines(const TStation& station, int t, int ffUnit, const TextTable& texts,
                            Language language);

// The panel's place beside the station at `station`: 1.5 line heights per line (at least two
// lines), three quarters of three font sizes per character of the longest line, 12 pixels to
// the right; its top lies half its height below the station, or half its height above when
// it would reach below the window.
QRect ValuePanelRect(QPoint station, int lineCount, int longestLineLength, int fontHeight,
                     int fontSize, int windowHeight);
