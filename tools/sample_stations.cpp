#include "sample_stations.h"

std::unique_ptr<TStation> MakeSampleStation(int number, int steps, const QDateTime& firstTime,
                                            int stepHours)
{
    auto s = std::make_unique<TStation>();
    s->Id = (number % 2 == 0 ? QStringLiteral("D") : QStringLiteral("K")) +
            QString::number(10000 + number % 90000);
    s->Name = QStringLiteral("Point %1").arg(number).left(12);
    s->Lat = 50.0 + (number % 160) * 0.125;
    s->Lon = -10.0 + (number % 320) * 0.125;
    for (int k = 1; k <= steps; ++k) {
        // Distinct per station and slot; amounts stay within what the weather can be, which
        // is all a reader passes on.
        const int v = number * 100 + k;
        s->Time[k] = firstTime.addSecs(qint64(k - 1) * stepHours * 3600);
        s->WindDir[k] = (v * 7) % 360;
        s->WindSpeed[k] = (v % 60) + 0.5;
        s->Visibility[k] = v + 1;
        s->Weather[k] = v + 2;
        s->Int3[k] = v + 3;
        s->CloudTotal[k] = v % 9;
        s->CloudLow[k] = (v + 1) % 9;
        s->CloudMedium[k] = (v + 2) % 9;
        s->CloudHigh[k] = (v + 3) % 9;
        s->Pressure[k] = 980.0 + (v % 50) + 0.25;
        s->TendencyCode[k] = v % 9;
        s->TendencyAmount[k] = v + 4;
        s->AirTemp[k] = (v % 40) - 10.5;
        s->DewPoint[k] = (v % 30) - 12.25;
        s->SeaTemp[k] = (v % 20) + 0.75;
        s->Precip[k] = v % 9000 + 5;
        s->Int11[k] = v + 6;
        s->Gust[k] = v % 250 + 7;
        s->PlotValueX[k] = v + 8;
        s->WaveHeight[k] = v % 300 + 9;
        s->WindSeaHeight[k] = v % 300 + 10;
        s->WindSeaDir[k] = v % 900 + 11;
        s->WindSeaPeriod[k] = v % 80 + 12;
        s->SwellHeight[k] = v % 300 + 13;
        s->SwellDir[k] = v % 900 + 14;
        s->SwellPeriod[k] = v % 80 + 15;
        s->WindSeaLength[k] = v % 4000 + 16;
        s->SwellLength[k] = v % 4000 + 17;
        s->CurrentSpeed[k] = (v % 8) * 0.5;
        s->CurrentDir[k] = (v * 3) % 360;
    }
    return s;
}
