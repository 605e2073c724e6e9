#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// Writes GRIB messages of regular latitude/longitude grids through ecCodes, from its shipped
// samples: the demo forecast as GRIB, and the GRIB files of tests and benchmarks.

struct GribFieldToWrite {
    int edition = 2;
    QString shortName;  // ecCodes' short name; sets discipline, category, number and level
    // The level where the short name leaves it open (NCEP's cloud by layer): GRIB 2's type of
    // first fixed surface, GRIB 1's type of level; 0 keeps the level the short name gives.
    long levelType = 0;
    QString centre = QStringLiteral("255");  // "ecmf", "kwbc", or a number; 255 is "missing"
    QDateTime reference;                     // the run, UTC
    long startStepHours = 0;  // an accumulation's interval; the step of an instantaneous value
    long endStepHours = 0;    // is endStepHours
    bool accumulated = false;
    // The grid: the first node given, the increments and the counts; the scanning mode says in
    // which direction the values run from the first node.
    double latFirst = 0, lonFirst = 0;
    double dLat = 1, dLon = 1;  // above 0
    int ni = 0, nj = 0;
    bool iScansNegatively = false;
    bool jScansPositively = false;
    bool jPointsAreConsecutive = false;
    // ni x nj values in scanning order; NaN is missing (written with a bitmap).
    std::vector<double> values;
    int bitsPerValue = 16;
};

// The bytes of one message, empty when ecCodes refuses the field (`error` then says why).
QByteArray EncodeGribMessage(const GribFieldToWrite& field, QString* error = nullptr);
