#include "demo_grib.h"
#include "data/sea_mask.h"
#include "demo_points.h"
#include "demo_writer.h"
#include "grib/grib_import.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

double AngleBetween(double a, double b)
{
    return std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0);
}

}  // namespace

// The demo's northern forecast written as GRIB 2 and imported again gives the demo's records at
// every sea point and step, within the 16-bit packing of GRIB. What GRIB cannot carry differs
// as it must: the run's first step has no precipitation before it, "sky obscured" (cloud code 9)
// is overcast, and the records' periods in whole seconds come from the periods the wave lengths
// stand for. The demo's coastal stations lie off the grid and are not in the GRIB file.
TEST(DemoGrib, ImportedAgainGivesTheDemoForecast)
{
    const QString maskPath = QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm");
    const std::optional<SeaMask> mask = SeaMask::Load(maskPath);
    ASSERT_TRUE(mask);
    const Situation situation(QDateTime(QDate(2026, 12, 16), QTime(6, 0), Qt::UTC));
    DemoProduct product;  // MAREVA's northern forecast: 0.5 x 0.75 degrees, 48 steps of 3 hours
    product.area = kNorthRegion;
    QTemporaryDir dir;
    const QString path = dir.filePath("north.grib2");
    QString error;
    ASSERT_TRUE(WriteDemoGrib(product, situation, *mask, path, &error)) << error.toStdString();

    GribImportOptions options;
    options.seaMaskPath = maskPath;
    TobsList imported;
    const GribImportResult result = ConvertGribFiles({path}, options, imported);
    ASSERT_TRUE(result.Ok()) << result.message.In(Language::English).toStdString();
    EXPECT_EQ(result.dataSet.run, situation.TimeAt(0.0));
    EXPECT_EQ(result.dataSet.stepHours, 3);
    EXPECT_EQ(result.dataSet.stepCount, 48);
    EXPECT_TRUE(result.dataSet.missing.isEmpty()) << result.dataSet.missing.join(' ').toStdString();

    const std::vector<DemoPoint> points = SeaGridPoints(*mask, kNorthRegion, 0.5, 0.75);
    ASSERT_EQ(imported.Count(), int(points.size()));
    for (size_t p = 0; p < points.size(); ++p) {
        const auto demo = MakeDemoForecast(points[p], situation, *mask, 48, 3);
        const TStation& got = *imported.Get(int(p));
        ASSERT_DOUBLE_EQ(got.Lat, demo->Lat);
        ASSERT_DOUBLE_EQ(got.Lon, demo->Lon);
        for (int k = 1; k <= 48; ++k) {
            SCOPED_TRACE(testing::Message() << demo->Id << " slot " << k);
            const TStation& d = *demo;
            EXPECT_EQ(got.Time[k], d.Time[k]);
            EXPECT_NEAR(got.WindSpeed[k], d.WindSpeed[k], 0.01);
            if (d.WindSpeed[k] >= 1.0) {
                EXPECT_LT(AngleBetween(got.WindDir[k], d.WindDir[k]), 0.2);
            }
            EXPECT_EQ(got.Gust[k], d.Gust[k]);
            EXPECT_NEAR(got.Pressure[k], d.Pressure[k], 0.01);
            EXPECT_NEAR(got.AirTemp[k], d.AirTemp[k], 0.01);
            EXPECT_NEAR(got.DewPoint[k], d.DewPoint[k], 0.01);
            EXPECT_NEAR(got.SeaTemp[k], d.SeaTemp[k], 0.01);
            EXPECT_EQ(got.Precip[k], k == 1 ? kMissingInt : d.Precip[k]);
            EXPECT_EQ(got.CloudTotal[k], std::min(d.CloudTotal[k], 8));
            EXPECT_EQ(got.CloudLow[k], d.CloudLow[k]);
            EXPECT_EQ(got.CloudMedium[k], d.CloudMedium[k]);
            EXPECT_EQ(got.CloudHigh[k], d.CloudHigh[k]);
            EXPECT_EQ(got.Visibility[k], d.Visibility[k]);
            EXPECT_EQ(got.WaveHeight[k], d.WaveHeight[k]);
            EXPECT_EQ(got.WindSeaHeight[k], d.WindSeaHeight[k]);
            EXPECT_EQ(got.WindSeaDir[k], d.WindSeaDir[k]);
            EXPECT_LE(std::abs(got.WindSeaPeriod[k] - d.WindSeaPeriod[k]), 1);
            EXPECT_EQ(got.WindSeaLength[k], d.WindSeaLength[k]);
            EXPECT_EQ(got.SwellHeight[k], d.SwellHeight[k]);
            EXPECT_EQ(got.SwellDir[k], d.SwellDir[k]);
            EXPECT_LE(std::abs(got.SwellPeriod[k] - d.SwellPeriod[k]), 1);
            EXPECT_EQ(got.SwellLength[k], d.SwellLength[k]);
            EXPECT_NEAR(got.CurrentSpeed[k], d.CurrentSpeed[k], 0.01);
            if (d.CurrentSpeed[k] >= 1.0) {
                EXPECT_LT(AngleBetween(got.CurrentDir[k], d.CurrentDir[k]), 0.5);
            }
        }
    }
}
