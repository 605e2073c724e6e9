#pragma once

#include "base/messages.h"
#include "settings/settings.h"
#include "state/app_state.h"

#include <QLocale>
#include <QString>

// The lines of the forecast export for one point, each field quoted and followed by a comma,
// ended by CR LF. `dateSeparator` stands between month and day of the first step's time.
QByteArray ForecastCsvHeader(const TStation& point, const TimeSteps& steps,
                             const QString& dateSeparator);
QByteArray ForecastCsvWeather(const TStation& point, int stepCount);
QByteArray ForecastCsvCurrents(const TStation& point, int stepCount);

// The separator of the locale's short date ("." in German, "/" in English).
QString DateSeparatorOf(const QLocale& locale);

// The selection the data were fetched for, as the data-access window holds it at that moment
// (the settings keep it only once the window closes).
struct ExportChoice {
    int regionNumber = 0;  // VELIRA, ZONARIS: the region whose forecast is exported
    QString packageName;   // "Paketname" of the selection: names the export's files
};

// The CSV export after unpacking (ZONARIS, VELIRA, LITORA): loads the forecast of the chosen
// region and writes LITORA's ddmmyyhh.csv, or the other editions' package name + ".csv"
// (weather) and ".csw" (currents), into the data directory, replacing them. Nothing is written
// for the packages "pdat" and "Karte" or when the forecast cannot be loaded. True when written.
bool ExportForecastCsv(AppState& state, Settings& settings, const ExportChoice& choice,
                       MessageSink& messages, const QLocale& locale = QLocale::system());
