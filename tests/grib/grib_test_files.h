#pragma once

#include "grib/grib_texts.h"
#include "grib/grib_writer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Small GRIB files made with ecCodes from its samples: fields whose values are a known function
// of the position, written in any scanning mode.

inline const QDateTime kRun(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);

using PositionValue = std::function<double(double lat, double lon)>;

// A field of ni x nj nodes whose first node is (latFirst, lonFirst), the values in the order the
// scanning mode gives.
inline GribFieldToWrite MakeField(const QString& shortName, double latFirst, double lonFirst,
                                  double dLat, double dLon, int ni, int nj,
                                  const PositionValue& value, long stepHours = 0, int edition = 2,
                                  bool iNegative = false, bool jPositive = false,
                                  bool jConsecutive = false)
{
    GribFieldToWrite f;
    f.edition = edition;
    f.shortName = shortName;
    f.centre = QStringLiteral("ecmf");
    f.reference = kRun;
    f.endStepHours = stepHours;
    f.latFirst = latFirst;
    f.lonFirst = lonFirst;
    f.dLat = dLat;
    f.dLon = dLon;
    f.ni = ni;
    f.nj = nj;
    f.iScansNegatively = iNegative;
    f.jScansPositively = jPositive;
    f.jPointsAreConsecutive = jConsecutive;
    const int count = ni * nj;
    f.values.resize(size_t(count));
    for (int k = 0; k < count; ++k) {
        const int is = jConsecutive ? k / nj : k % ni;  // steps from the first node
        const int js = jConsecutive ? k % nj : k / ni;
        const double lat = latFirst + (jPositive ? js : -js) * dLat;
        const double lon = lonFirst + (iNegative ? -is : is) * dLon;
        f.values[size_t(k)] = value(lat, lon);
    }
    return f;
}

// A text of the import as failure output shows it.
inline std::string English(const GribText& text)
{
    return text.In(Language::English).toStdString();
}

inline QByteArray Encode(const GribFieldToWrite& field)
{
    QString error;
    const QByteArray bytes = EncodeGribMessage(field, &error);
    EXPECT_FALSE(bytes.isEmpty()) << field.shortName.toStdString() << ": " << error.toStdString();
    return bytes;
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

inline bool WriteGrib(const QString& path, const std::vector<GribFieldToWrite>& fields)
{
    QByteArray bytes;
    for (const GribFieldToWrite& f : fields)
        bytes += Encode(f);
    return WriteBytes(path, bytes);
}
