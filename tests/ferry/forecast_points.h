#pragma once

#include "data/station.h"

#include <QDateTime>

#include <memory>

// Forecast points as a forecast file brings them: every slot timed from the base time, calm
// sea and no gusts unless a test sets them.
class ForecastPoints {
public:
    ForecastPoints(QDateTime baseUtc, int stepHours) : base_(baseUtc), stepHours_(stepHours) {}

    TStation& Add(double lat, double lon)
    {
        auto s = std::make_unique<TStation>();
        s->Id = QStringLiteral("D%1").arg(list.Count());
        s->Name = QStringLiteral("Point %1").arg(list.Count());
        s->Lat = lat;
        s->Lon = lon;
        for (int t = 1; t <= kSlotCount; ++t) {
            s->Time.Set(t, base_.addSecs(qint64(t - 1) * stepHours_ * 3600));
            s->WindDir.Set(t, 270);
            s->WindSpeed.Set(t, 12);
            s->Gust.Set(t, 0);
            s->WindSeaHeight.Set(t, 0);
            s->WaveHeight.Set(t, 0);
            s->Weather.Set(t, 2);
        }
        return *list.Add(std::move(s));
    }

    TobsList list;

private:
    QDateTime base_;
    int stepHours_;
};
