#pragma once

#include "base/text_table.h"
#include "chart/route_weather.h"
#include "data/current_route.h"

#include <QByteArray>
#include <QChar>
#include <QString>

// The decimal separator of the numbers the user reads, as the language writes them: "," in
// German, "." in English.
QChar DecimalSeparatorOf(Language language);

// The route's results as CSV: a header of the sixteen quoted column names, then one line per
// waypoint 0 to lastIndex (at most 11), each field quoted and followed by "," (the last one
// too), lines ended by CR LF, text in UTF-8. Positions have up to two decimals. A field whose
// value is missing is written as "". A waypoint the forecast does not reach (no arrival text)
// gets only its position.
QByteArray ExportRouteCsv(const CurrentRoute& route, int lastIndex, const RouteWeather& weather,
                          QChar decimalSeparator);

// The route name as a file name that stays in its directory: path separators, control
// characters, dots next to another dot and leading dots become "_"; an empty name is "_".
QString RouteFileName(const QString& routeName);

struct RouteCsvFile {
    bool written = false;
    QString path;     // the file's full name
    QString message;  // what the window shows
};

// Writes the bytes to the data directory as the route name (made safe) + ".csv", replacing a
// file of that name. A link of that name is not followed: the file is then not written.
RouteCsvFile WriteRouteCsv(const QString& dataDir, const QString& routeName,
                           const QByteArray& bytes, Language language);

// The texts of the export.
const TextTable& RouteExportTexts();
