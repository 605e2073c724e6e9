#pragma once

#include "data/station.h"
#include "demo_points.h"
#include "demo_products.h"
#include "situation.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class SeaMask;

// The station records and files of the demo data.

// A forecast point with the situation's weather in slots 1 to steps; slot k is valid
// (k - 1) x stepHours after the base time. Marine points carry sea temperature, waves and
// current; land points neither.
std::unique_ptr<TStation> MakeDemoForecast(const DemoPoint& point, const Situation& situation,
                                           const SeaMask& mask, int steps, int stepHours);

// An observation in slot 48, `hours` after the base time (negative for earlier ones), with
// the small deviations of a real station from the model (the same for the same station and
// time). Precipitation is the amount of the last stepHours hours.
std::unique_ptr<TStation> MakeDemoObservation(const DemoPoint& point, const Situation& situation,
                                              const SeaMask& mask, double hours, int stepHours);

// The bytes of one product's file for the data time `hours` after the base time: a block of
// type 2 (time, element and wave records) for every marine point, type 1 for land points.
QByteArray EncodeDemoProduct(const DemoProduct& product, const Situation& situation,
                             const SeaMask& mask, double hours = 0.0);

// The file name of a data time: yymmddhh, a dot and the extension.
QString DemoFileName(const QDateTime& time, const QString& extension);

struct WrittenFile {
    QString path;
    qint64 bytes = 0;
};

// Writes the product's file dated at the base time into dataDir, and for observations with
// earlier files those of the earlier times. Stops at the first file that cannot be written
// (`failed` then names it).
std::vector<WrittenFile> WriteDemoProduct(const DemoProduct& product, const QString& dataDir,
                                          const Situation& situation, const SeaMask& mask,
                                          QString* failed);

// A large forecast file for measurements: `pointCount` sea points (taken from a 0.2-degree grid
// of both regions, repeated when more are asked for) with 48 steps of 3 hours.
QByteArray EncodeDemoForecast(const SeaMask& mask, const QDateTime& time, int pointCount);
