/*
 * Checks the CSV export of point forecasts at two levels. The first test builds a point in memory
 * and compares the header, weather and current lines as exact text, so padding, rounding, quotes
 * and line ends all count. The fixture stores a small weather file in a temporary directory, and
 * its tests run the whole export on it and then look at which files appear there and what they
 * hold.
 */
#include "transfer/forecast_csv.h"
#include "data/weather_file_writer.h"

#include "support/recording_messages.h"
#include "transfer_fixtures.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TStation> Point(double lat, double lon, int steps)
{
    auto p = std::make_unique<TStation>();
    p->Id = "D1";
    p->Name = "Dogger";
    p->Lat = lat;
    p->Lon = lon;
    // Steps count from 1, so step 1 gets an offset of 0 and falls on midnight, step 2 on 03:00 and
    // step 4 on 09:00.
    for (int step = 1; step <= steps; ++step)
        p->Time.Set(
            step,
            QDateTime(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC).addSecs(3600 * 3 * (step - 1)));
    return p;
}

TEST(ForecastCsv, LinesQuoteEveryFieldAndRoundHalvesToEven)
{
    // The longitude -3.125 is expected as -3.13, so coordinates do not share the halves-to-even
    // rule of the whole numbers, which would give -3.12.
    auto p = Point(54.5, -3.125, 2);
    p->CloudTotal.Set(1, 8);
    p->WindDir.Set(1, 272.5);  // halves go to the even neighbour
    p->WindSpeed.Set(1, 13.5);
    p->AirTemp.Set(1, -1.6);
    p->Pressure.Set(1, 1013.49);
    p->CurrentDir.Set(1, 90.4);
    p->CurrentSpeed.Set(1, 0.5);
    // step 2 keeps the missing values

    EXPECT_EQ(ForecastCsvHeader(*p, TimeSteps{3, 2}, "."),
              "\"54.50\",\"-3.13\",\"12.15 00\",\"3\",\"2\",\r\n");
    EXPECT_EQ(ForecastCsvHeader(*Point(5.0, 10.0, 1), TimeSteps{6, 1}, "/"),
              "\" 5.00\",\"10.00\",\"12/15 00\",\"6\",\"1\",\r\n");
    EXPECT_EQ(ForecastCsvWeather(*p, 2),
              "\"8\",\"272\",\"14\",\"-2\",\"1013\","
              "\"-99\",\"-99\",\"-99\",\"-99\",\"-99\",\r\n");
    EXPECT_EQ(ForecastCsvCurrents(*p, 2), "\"90\",\"0.5\",\"-99\",\"-99\",\r\n");
}

class ForecastExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        s_.ProgramDir = dir_.path() + "/";
        s_.DataDir = dir_.path() + "/";
        // Stored by the window when it last closed; the export names its files after the
        // selection it is given.
        s_.Paketname = "Helgoland";
        state_.edition = Edition::ZONARIS;
        auto a = Point(54.0, 7.5, 4);
        auto b = Point(55.25, 8.0, 4);
        ASSERT_TRUE(WriteFileBytes(dir_.filePath("26121500.r07"),
                                   EncodeWeatherFile({a.get(), b.get()}, 2, 3, 4)));
    }
    QTemporaryDir dir_;
    Settings s_;
    AppState state_;
    RecordingMessages messages_;
};

TEST_F(ForecastExportTest, ARegionEditionWritesWeatherAndCurrentsOfEveryPoint)
{
    ASSERT_TRUE(
        ExportForecastCsv(state_, s_, {7, "Deutsche Bucht"}, messages_, QLocale(QLocale::German)))
        << messages_.warnings.join('\n').toStdString();
    EXPECT_EQ(s_.PackageNumber, 1);
    const QList<QByteArray> weather = ReadBytes(dir_.filePath("Deutsche Bucht.csv")).split('\n');
    const QList<QByteArray> currents = ReadBytes(dir_.filePath("Deutsche Bucht.csw")).split('\n');
    ASSERT_EQ(weather.size(), 5);  // two points of two lines, and nothing after the last CR LF
    ASSERT_EQ(currents.size(), 5);
    EXPECT_EQ(weather[0], "\"54.00\",\" 7.50\",\"12.15 00\",\"3\",\"4\",\r");
    EXPECT_EQ(weather[2], "\"55.25\",\" 8.00\",\"12.15 00\",\"3\",\"4\",\r");
    EXPECT_EQ(currents[2], weather[2]);
    // Each value ends in a comma, the last one too: 4 steps of 5 weather values make 20, and 4
    // steps of 2 current values make 8.
    EXPECT_EQ(weather[1].count(','), 4 * 5);
    EXPECT_EQ(currents[1].count(','), 4 * 2);
}

TEST_F(ForecastExportTest, NothingIsWrittenForChartPackagesOrWithoutAForecast)
{
    struct Case {
        const char* what;
        QString paketname;
        int region;
    };
    // The first two cases use region 7, which has a forecast, so only the package name can stop
    // them; the third has a name that exports in the test above and fails on region 3 alone.
    for (const Case& c : {Case{"charts", "Karten", 7}, Case{"pdat", "NVupdat", 7},
                          Case{"no forecast of the region", "Deutsche Bucht", 3}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ExportForecastCsv(state_, s_, {c.region, c.paketname}, messages_));
        EXPECT_TRUE(QDir(dir_.path()).entryList({"*.csv", "*.csw"}).isEmpty());
    }
}

}  // namespace
