/*
 * Fills a station record by fixed formulas from its number and the slot, with no chance involved,
 * so equal arguments give equal records and a test can work out what it expects to read back.
 */
#include "sample_stations.h"

std::unique_ptr<TStation> MakeSampleStation(int number, int steps, const QDateTime& firstTime,
                                            int stepHours)
{
    auto s = std::make_unique<TStation>();
    // Even numbers get D and odd ones K, followed by five digits: 7 becomes K10007. The Ids repeat
    // after 90000 stations.
    s->Id = (number % 2 == 0 ? QStringLiteral("D") : QStringLiteral("K")) +
            QString::number(10000 + number % 90000);
    s->Name = QStringLiteral("Point %1").arg(number).left(12);
    // Steps of an eighth of a degree are exact in binary; latitudes run from 50 to 69.875 and
    // longitudes from -10 to 29.875.
    s->Lat = 50.0 + (number % 160) * 0.125;
    s->Lon = -10.0 + (number % 320) * 0.125;
    for (int k = 1; k <= steps; ++k) {
        // Distinct per station and slot; amounts stay within what the weather can be, which
        // is all a reader passes on.
        const int v = number * 100 + k;
        // Slots count from 1, so slot 1 falls on `firstTime`; with steps of 3 hours slot 3 lies 6
        // hours later.
        s->Time.Set(k, firstTime.addSecs(qint64(k - 1) * stepHours * 3600));
        // Station 7, slot 2 has v = 702, which gives direction 4914 % 360 = 234 and speed 42.5. Up
        // to 100 slots, two stations share no v.
        s->WindDir.Set(k, (v * 7) % 360);
        s->WindSpeed.Set(k, (v % 60) + 0.5);
        s->Visibility.Set(k, v + 1);
        s->Weather.Set(k, v + 2);
        s->Int3.Set(k, v + 3);
        s->CloudTotal.Set(k, v % 9);
        s->CloudLow.Set(k, (v + 1) % 9);
        s->CloudMedium.Set(k, (v + 2) % 9);
        s->CloudHigh.Set(k, (v + 3) % 9);
        s->Pressure.Set(k, 980.0 + (v % 50) + 0.25);
        s->TendencyCode.Set(k, v % 9);
        s->TendencyAmount.Set(k, v + 4);
        s->AirTemp.Set(k, (v % 40) - 10.5);
        s->DewPoint.Set(k, (v % 30) - 12.25);
        s->SeaTemp.Set(k, (v % 20) + 0.75);
        s->Precip.Set(k, v % 9000 + 5);
        s->Int11.Set(k, v + 6);
        s->Gust.Set(k, v % 250 + 7);
        s->PlotValueX.Set(k, v + 8);
        s->WaveHeight.Set(k, v % 300 + 9);
        s->WindSeaHeight.Set(k, v % 300 + 10);
        s->WindSeaDir.Set(k, v % 900 + 11);
        s->WindSeaPeriod.Set(k, v % 80 + 12);
        s->SwellHeight.Set(k, v % 300 + 13);
        s->SwellDir.Set(k, v % 900 + 14);
        s->SwellPeriod.Set(k, v % 80 + 15);
        s->WindSeaLength.Set(k, v % 4000 + 16);
        s->SwellLength.Set(k, v % 4000 + 17);
        s->CurrentSpeed.Set(k, (v % 8) * 0.5);
        s->CurrentDir.Set(k, (v * 3) % 360);
    }
    return s;
}
