/*
 * Checks the reader of binary weather files against bytes encoded from sample stations. A file is
 * a row of station blocks: a 44-byte header, then time groups of a 48-byte record plus, depending
 * on the block type, a 60-byte element record and a 48-byte wave record. The bytes are parsed into
 * a TobsList, directly or from a path, and compared slot by slot with the samples. Forecasts fill
 * a fresh list from slot 1. Observations at slot 48 replace the list, and those at earlier slots
 * update the stations already in it, so slot 48 has to be read first.
 */
#include "data/weather_file.h"
#include "data/station_fields.h"
#include "data/weather_file_writer.h"
#include "sample_stations.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Held in UTC so that the expected slot times do not depend on the time zone of the machine
// running the tests.
const QDateTime kFirstTime(QDate(2024, 12, 3), QTime(6, 0), Qt::UTC);

// Stations are numbered from 1 and their slots lie three hours apart, so slot 1 is 06:00 and slot
// 2 is 09:00.
std::vector<std::unique_ptr<TStation>> SampleStations(int count, int steps)
{
    std::vector<std::unique_ptr<TStation>> stations;
    for (int i = 0; i < count; ++i)
        stations.push_back(MakeSampleStation(i + 1, steps, kFirstTime, 3));
    return stations;
}

// Borrows the stations for the encoder. The vector that owns them must outlive the returned
// pointers.
std::vector<const TStation*> Pointers(const std::vector<std::unique_ptr<TStation>>& stations)
{
    std::vector<const TStation*> out;
    for (const auto& s : stations)
        out.push_back(s.get());
    return out;
}

// The two slot numbers are separate because a group can land in another slot than the one it was
// encoded from. Going through SeriesFields() covers a newly listed field without a change here,
// and the message names the field that differs.
void ExpectSlotEqual(const TStation& actual, int actualSlot, const TStation& expected,
                     int expectedSlot)
{
    EXPECT_EQ(actual.Time[actualSlot], expected.Time[expectedSlot]);
    for (const SeriesField& field : SeriesFields()) {
        EXPECT_EQ(SeriesValue(actual, field, actualSlot),
                  SeriesValue(expected, field, expectedSlot))
            << field.name << " slot " << actualSlot;
    }
}

// A slot is empty when its time is invalid and each series holds the missing marker. The values
// are compared as doubles, so the one marker serves integer and real series alike.
bool SlotIsEmpty(const TStation& s, int slot)
{
    if (s.Time[slot].isValid())
        return false;
    for (const SeriesField& field : SeriesFields()) {
        const double v = SeriesValue(s, field, slot);
        if (v != kMissingInt)
            return false;
    }
    return true;
}

QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

}  // namespace

// The first byte is the exponent with a bias of 129, the top bit of the last byte is the sign, and
// the other 39 bits are the fraction after an implied 1. For 86 00 00 00 00 5A the exponent is 134
// - 129 = 5 and the fraction 90/128, so the value is 1.703125 * 32 = 54.5. In the second case E0
// sets the sign and leaves 96/128, which gives -1.75 * 2 = -3.5.
TEST(Real6, DecodesTheWorkedValues)
{
    const struct {
        const char* hex;
        double value;
    } cases[] = {
        {"86000000005A", 54.5},
        {"8200000000E0", -3.5},
        {"810000000000", 1.0},
        {"00FFFFFFFFFF", 0.0},  // exponent 0 is zero whatever follows
        {"800000000000", 0.5},
        {"FF0000000000", std::ldexp(1.0, 126)},
        {"01FFFFFFFFFF", -std::ldexp(2.0 - std::ldexp(1.0, -39), -128)},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Hex(c.hex);
        EXPECT_EQ(Real6At(reinterpret_cast<const unsigned char*>(bytes.constData())), c.value)
            << c.hex;
    }
}

// With 39 fraction bits the relative rounding error stays near 1e-12, so a tolerance of 1e-11
// leaves some room. For 0.0 the tolerance is 0 and the value must come back exactly.
TEST(Real6, WriterAndReaderAgree)
{
    for (double v : {54.5, -3.5, 1.0, 0.0, 1013.25, -99.0, 0.1, 359.9, 1e-30, -123456.789}) {
        const QByteArray bytes = EncodeReal6(v);
        ASSERT_EQ(bytes.size(), 6);
        const double back = Real6At(reinterpret_cast<const unsigned char*>(bytes.constData()));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-11) << v;
    }
    EXPECT_EQ(EncodeReal6(54.5), Hex("86000000005A"));
}

// Type 2 is used because its groups carry all three records, so no series can be skipped
// unnoticed. The step length and the group count must reach the caller through steps.
TEST(WeatherFile, ForecastReadFillsEveryFieldOfEverySlot)
{
    const auto stations = SampleStations(3, 12);
    const QByteArray bytes = EncodeWeatherFile(Pointers(stations), 2, 3, 12);
    ASSERT_EQ(bytes.size(), 3 * (44 + 12 * 156));

    TobsList list;
    list.Add(std::make_unique<TStation>());  // a forecast read starts from an empty list
    TimeSteps steps;
    const WeatherFileRead read = ParseWeatherData(list, bytes, "f.vhn", 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    EXPECT_TRUE(read.message.isEmpty());
    EXPECT_EQ(read.blocks, 3);
    EXPECT_EQ(steps.hours, 3);
    EXPECT_EQ(steps.count, 12);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TStation& s = *list.Get(i);
        EXPECT_EQ(s.Id, stations[i]->Id);
        EXPECT_EQ(s.Name, stations[i]->Name);
        EXPECT_EQ(s.Lat, stations[i]->Lat);
        EXPECT_EQ(s.Lon, stations[i]->Lon);
        for (int k = 1; k <= 12; ++k)
            ExpectSlotEqual(s, k, *stations[i], k);
        // Slots past the last group must hold the missing marker, not zeros, which would pass for
        // real values.
        for (int k = 13; k <= kSlotCount; ++k)
            EXPECT_TRUE(SlotIsEmpty(s, k)) << "slot " << k;
    }
    EXPECT_EQ(list.Get(0)->Time[2], QDateTime(QDate(2024, 12, 3), QTime(9, 0), Qt::UTC));
}

// The group sizes are sums of records: 48 + 60 = 108 for type 1, 48 + 60 + 48 = 156 for type 2 and
// 48 + 48 = 96 for type 3. The other types tried, 0 and 7, are read as time records alone.
TEST(WeatherFile, BlockTypeDecidesWhichRecordsEachGroupHolds)
{
    const auto stations = SampleStations(2, 4);
    const struct {
        int type;
        int groupSize;
        bool element;
        bool wave;
    } cases[] = {{1, 108, true, false},
                 {2, 156, true, true},
                 {3, 96, false, true},
                 {0, 48, false, false},
                 {7, 48, false, false}};
    for (const auto& c : cases) {
        const QByteArray bytes = EncodeWeatherFile(Pointers(stations), c.type, 6, 4);
        ASSERT_EQ(bytes.size(), 2 * (44 + 4 * c.groupSize)) << c.type;
        TobsList list;
        TimeSteps steps;
        const WeatherFileRead read = ParseWeatherData(list, bytes, "f", 1, true, steps);
        ASSERT_EQ(read.status, ReadStatus::Complete) << c.type;
        ASSERT_EQ(list.Count(), 2);
        // The last slot of the second station lies behind all other groups, so a wrong group size
        // would shift the bytes read here.
        const TStation& s = *list.Get(1);
        EXPECT_EQ(s.Pressure[4], stations[1]->Pressure[4]) << c.type;
        EXPECT_EQ(s.AirTemp[4], c.element ? stations[1]->AirTemp[4] : kMissingReal) << c.type;
        EXPECT_EQ(s.PlotValueX[4], c.element ? stations[1]->PlotValueX[4] : kMissingInt);
        EXPECT_EQ(s.WaveHeight[4], c.wave ? stations[1]->WaveHeight[4] : kMissingInt) << c.type;
        EXPECT_EQ(s.CurrentDir[4], c.wave ? stations[1]->CurrentDir[4] : kMissingReal);
    }
}

// A block is 44 + 12 * 156 = 1916 bytes, so the cut is at 2 * 1916 + 44 + 780 + 48 + 20 = 4724.
// The third station is kept with its five whole groups and also counts as a block.
TEST(WeatherFile, TruncatedInTheThirdBlockKeepsWhatWasRead)
{
    const auto stations = SampleStations(4, 12);
    const QByteArray whole = EncodeWeatherFile(Pointers(stations), 2, 3, 12);
    const int block = 44 + 12 * 156;
    // Cut inside the element record of the sixth group of the third block.
    const int cut = 2 * block + 44 + 5 * 156 + 48 + 20;
    TobsList list;
    TimeSteps steps;
    const WeatherFileRead read =
        ParseWeatherData(list, whole.left(cut), "/data/24120306.vhn", 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Truncated);
    EXPECT_EQ(read.blocks, 3);
    // The message gives the end of the last whole record, not of the last whole group: 4704 of
    // 4724.
    const int completeRecords = 2 * block + 44 + 5 * 156 + 48;  // the sixth time record counts
    EXPECT_EQ(read.Message(Language::English),
              QStringLiteral("Error reading /data/24120306.vhn at position: %1 of  %2")
                  .arg(completeRecords)
                  .arg(cut));
    EXPECT_EQ(read.Message(Language::German),
              QStringLiteral("Fehler beim Lesen von /data/24120306.vhn an Position: %1 von  %2")
                  .arg(completeRecords)
                  .arg(cut));
    ASSERT_EQ(list.Count(), 3);
    const TStation& third = *list.Get(2);
    EXPECT_EQ(third.Id, stations[2]->Id);
    for (int k = 1; k <= 5; ++k)
        ExpectSlotEqual(third, k, *stations[2], k);
    // Slot 6 stays empty although its time record was whole, because a group is taken over as a
    // unit.
    for (int k = 6; k <= kSlotCount; ++k)
        EXPECT_TRUE(SlotIsEmpty(third, k)) << "slot " << k;
}

// A block here is 44 + 2 * 108 = 260 bytes. With one extra byte the message says 520 of 521: the
// position stays at the start of the header that could not be read.
TEST(WeatherFile, CutInsideAHeaderAddsNoStation)
{
    const auto stations = SampleStations(3, 2);
    const QByteArray whole = EncodeWeatherFile(Pointers(stations), 1, 6, 2);
    const int block = 44 + 2 * 108;
    for (int extra : {1, 20, 43}) {
        TobsList list;
        TimeSteps steps;
        const WeatherFileRead read =
            ParseWeatherData(list, whole.left(2 * block + extra), "x", 1, true, steps);
        EXPECT_EQ(read.status, ReadStatus::Truncated);
        EXPECT_EQ(read.blocks, 2);
        EXPECT_EQ(list.Count(), 2);
        EXPECT_TRUE(read.message.endsWith(
            QStringLiteral("at position: %1 of  %2").arg(2 * block).arg(2 * block + extra)));
    }
}

// The station put into the list beforehand must be gone after the read, since slot 48 starts a new
// list.
TEST(WeatherFile, ObservationReadGoesToSlot48AndReplacesTheList)
{
    auto newest = SampleStations(3, 1);
    // Observation files hold the one observation of each station in the block's only group.
    std::vector<std::unique_ptr<TStation>> observed;
    for (const auto& s : newest) {
        auto o = std::make_unique<TStation>(*s);
        // The values are repeated at slot 48 so that the sample carries them in the slot where
        // observations are kept.
        o->Time.Set(kSlotCount, s->Time[1]);
        o->WindSpeed.Set(kSlotCount, s->WindSpeed[1]);
        o->Pressure.Set(kSlotCount, s->Pressure[1]);
        o->AirTemp.Set(kSlotCount, s->AirTemp[1]);
        observed.push_back(std::move(o));
    }
    const QByteArray bytes = EncodeWeatherFile(Pointers(observed), 1, 3, 1, true);

    TobsList list;
    list.Add(MakeSampleStation(99, 1, kFirstTime, 3));
    TimeSteps steps;
    const WeatherFileRead read = ParseWeatherData(list, bytes, "o.aon", kSlotCount, false, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(steps.count, 1);
    for (int i = 0; i < 3; ++i) {
        const TStation& s = *list.Get(i);
        EXPECT_EQ(s.Time[kSlotCount], newest[i]->Time[1]);
        EXPECT_EQ(s.Pressure[kSlotCount], newest[i]->Pressure[1]);
        EXPECT_EQ(s.AirTemp[kSlotCount], newest[i]->AirTemp[1]);
        // The group is the first in its block but must not show up in slot 1: the start slot
        // passed to the reader decides where it goes.
        EXPECT_TRUE(SlotIsEmpty(s, 1));
    }
}

// An update pairs blocks and stations by their order, so the earlier file has to list the stations
// in the same order as the list.
TEST(WeatherFile, ObservationUpdateFillsEarlierSlotsByPosition)
{
    const auto stations = SampleStations(3, kSlotCount);
    TobsList list;
    TimeSteps steps;
    ParseWeatherData(list, EncodeWeatherFile(Pointers(stations), 2, 3, kSlotCount, true), "n",
                     kSlotCount, false, steps);
    ASSERT_EQ(list.Count(), 3);

    // An earlier file with the same stations, whose block holds the values of slot 10.
    QByteArray earlier;
    // Encodes one group taken from slot 10. The read below starts at slot 45, so the values of
    // slot 10 are expected there.
    for (const auto& s : stations)
        earlier.append(EncodeStationBlock(*s, 2, 3, 10, 1));
    const WeatherFileRead read = ParseWeatherData(list, earlier, "e", 45, false, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    EXPECT_EQ(read.blocks, 3);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ExpectSlotEqual(*list.Get(i), 45, *stations[i], 10);
        // The newest observation must survive an update of an earlier slot.
        ExpectSlotEqual(*list.Get(i), kSlotCount, *stations[i], kSlotCount);
    }
}

// The file has four stations and the list two. An update does not add stations, so reading ends
// after the second block, and the rest of the file is no error: the status is Complete and the
// message empty.
TEST(WeatherFile, ObservationUpdateStopsQuietlyAtTheEndOfTheList)
{
    const auto stations = SampleStations(4, kSlotCount);
    TobsList list;
    TimeSteps steps;
    ParseWeatherData(
        list, EncodeWeatherFile({stations[0].get(), stations[1].get()}, 2, 3, kSlotCount, true),
        "n", kSlotCount, false, steps);
    const WeatherFileRead read = ParseWeatherData(
        list, EncodeWeatherFile(Pointers(stations), 2, 3, 1), "e", 47, false, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    EXPECT_TRUE(read.message.isEmpty());
    EXPECT_EQ(read.blocks, 2);
    EXPECT_EQ(list.Count(), 2);
    ExpectSlotEqual(*list.Get(1), 47, *stations[1], 1);
}

// The last 10 bytes belong to the wave record of the second station's group. Its time and element
// records are whole, yet none of their values may enter slot 40, or the slot would mix old and new
// data. The first station's update stays in place.
TEST(WeatherFile, TruncatedUpdateLeavesTheInterruptedSlotAsItWas)
{
    const auto stations = SampleStations(2, kSlotCount);
    TobsList list;
    TimeSteps steps;
    ParseWeatherData(list, EncodeWeatherFile(Pointers(stations), 2, 3, kSlotCount, true), "n",
                     kSlotCount, false, steps);
    const QByteArray update = EncodeWeatherFile(Pointers(stations), 2, 3, 1);
    const WeatherFileRead read =
        ParseWeatherData(list, update.left(update.size() - 10), "e", 40, false, steps);
    EXPECT_EQ(read.status, ReadStatus::Truncated);
    ExpectSlotEqual(*list.Get(0), 40, *stations[0], 1);
    EXPECT_TRUE(SlotIsEmpty(*list.Get(1), 40));
}

TEST(WeatherFile, GroupCountAbove48IsReadPastAndNotPassedOn)
{
    auto big = MakeSampleStation(1, kSlotCount, kFirstTime, 1);
    // A block that claims 50 groups: the two beyond slot 48 repeat the last slot's values.
    QByteArray bytes = EncodeStationBlock(*big, 2, 1, 1, kSlotCount);
    // Byte 8 of a header holds the group count. It must agree with the two groups appended next,
    // or the reader would look for the second station in the wrong place.
    bytes[8] = 50;
    bytes.append(bytes.right(2 * 156));
    const auto next = MakeSampleStation(2, 2, kFirstTime, 1);
    bytes.append(EncodeStationBlock(*next, 2, 1, 1, 2));
    bytes[bytes.size() - 2 * 156 - 44 + 8] = 2;

    TobsList list;
    TimeSteps steps;
    const WeatherFileRead read = ParseWeatherData(list, bytes, "f", 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    ASSERT_EQ(list.Count(), 2);
    ExpectSlotEqual(*list.Get(0), kSlotCount, *big, kSlotCount);
    // The second station reads correctly only if the reader steps over all 50 groups, 44 + 50 *
    // 156 = 7844 bytes, and not just over the 48 it can store.
    ExpectSlotEqual(*list.Get(1), 2, *next, 2);

    // With the first block alone, the count in steps can come from no other header: 50 is passed
    // on as 48, so that callers looping over it stay within the slots.
    TobsList alone;
    ParseWeatherData(alone, bytes.left(44 + 50 * 156), "f", 1, true, steps);
    EXPECT_EQ(steps.count, kSlotCount);
}

// A text is stored as a length byte followed by a fixed number of bytes: the Id length is at 12
// with 6 bytes behind it, the Name length at 19 with 12 bytes behind it. A length of 200 is cut to
// 12, which brings out the three blanks that fill up the nine letters of "Helgoland".
TEST(WeatherFile, ShortTextsKeepOnlyTheirLengthAndCapacity)
{
    TStation s;
    s.Id = "ABCDEF";
    s.Name = "Helgoland";
    s.Time.Set(1, kFirstTime);
    QByteArray bytes = EncodeStationBlock(s, 0, 6, 1, 1);
    bytes[12] = 3;    // Id length 3: "ABC"
    bytes[19] = 200;  // a Name length beyond its 12 bytes reads no further than them
    TobsList list;
    TimeSteps steps;
    ParseWeatherData(list, bytes, "f", 1, true, steps);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Id, "ABC");
    EXPECT_EQ(list.Get(0)->Name, "Helgoland   ");
}

// The same missing path gives two texts: the flag that marks a forecast read chooses between
// forecasts and actuals.
TEST(WeatherFile, MissingAndUnreadableFilesAreReportedInBothLanguages)
{
    QTemporaryDir dir;
    TobsList list;
    list.Add(std::make_unique<TStation>());
    TimeSteps steps;
    const QString missing = dir.filePath("24120306.vhn");
    WeatherFileRead read = ReadWeatherFile(list, missing, 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Missing);
    EXPECT_EQ(read.Message(Language::English), "No forecasts found");
    EXPECT_EQ(read.Message(Language::German), "Keine Vorhersagedaten gefunden");
    read = ReadWeatherFile(list, missing, kSlotCount, false, steps);
    EXPECT_EQ(read.Message(Language::English), "No actuals found");
    EXPECT_EQ(read.Message(Language::German), "Keine aktuellen Daten gefunden");
    EXPECT_EQ(list.Count(), 1);  // a failed read leaves the list alone

    // A directory exists but cannot be read as a data file, so the status is Unreadable and not
    // Missing.
    read = ReadWeatherFile(list, dir.path(), 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Unreadable);
    EXPECT_EQ(read.Message(Language::English), "Error with file");
    EXPECT_EQ(read.Message(Language::German), "Datei defekt");
}

TEST(WeatherFile, ReadsAFileFromDisk)
{
    QTemporaryDir dir;
    const auto stations = SampleStations(2, 3);
    const QString path = dir.filePath("24120306.vhn");
    ASSERT_TRUE(WriteFileBytes(path, EncodeWeatherFile(Pointers(stations), 2, 3, 3)));
    TobsList list;
    TimeSteps steps;
    const WeatherFileRead read = ReadWeatherFile(list, path, 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    EXPECT_EQ(read.blocks, 2);
    // The last slot of the last station lies at the end of the file, so the whole file must have
    // arrived.
    ExpectSlotEqual(*list.Get(1), 3, *stations[1], 3);
}

// The limits are applied value by value. A number far outside the range of its series becomes the
// missing marker, while the read still counts as Complete.
TEST(WeatherFile, ValuesNoWeatherCanHaveReadAsMissing)
{
    using Set = void (*)(TStation&, int slot);
    using Get = double (*)(const TStation&, int slot);
    // Lambdas without captures convert to plain function pointers, so a case fits in one row.
    // Integer series are returned as double so that one comparison with kMissingReal covers both
    // kinds.
    const struct {
        const char* name;
        Set damage;
        Get value;
    } cases[] = {
        {"wind speed", [](TStation& s, int k) { s.WindSpeed.Set(k, 1e30); },
         [](const TStation& s, int k) { return s.WindSpeed[k]; }},
        {"wind direction", [](TStation& s, int k) { s.WindDir.Set(k, -40); },
         [](const TStation& s, int k) { return s.WindDir[k]; }},
        {"pressure", [](TStation& s, int k) { s.Pressure.Set(k, 3.0e7); },
         [](const TStation& s, int k) { return s.Pressure[k]; }},
        {"air temperature", [](TStation& s, int k) { s.AirTemp.Set(k, 500); },
         [](const TStation& s, int k) { return s.AirTemp[k]; }},
        {"dew point", [](TStation& s, int k) { s.DewPoint.Set(k, -1e20); },
         [](const TStation& s, int k) { return s.DewPoint[k]; }},
        {"sea temperature", [](TStation& s, int k) { s.SeaTemp.Set(k, 99); },
         [](const TStation& s, int k) { return s.SeaTemp[k]; }},
        {"gust", [](TStation& s, int k) { s.Gust.Set(k, 2147483647); },
         [](const TStation& s, int k) { return double(s.Gust[k]); }},
        {"precipitation", [](TStation& s, int k) { s.Precip.Set(k, -2147483647 - 1); },
         [](const TStation& s, int k) { return double(s.Precip[k]); }},
        {"wave height", [](TStation& s, int k) { s.WaveHeight.Set(k, 100000); },
         [](const TStation& s, int k) { return double(s.WaveHeight[k]); }},
        {"swell period", [](TStation& s, int k) { s.SwellPeriod.Set(k, 5000); },
         [](const TStation& s, int k) { return double(s.SwellPeriod[k]); }},
        {"current speed", [](TStation& s, int k) { s.CurrentSpeed.Set(k, 1e9); },
         [](const TStation& s, int k) { return s.CurrentSpeed[k]; }},
    };
    for (const auto& c : cases) {
        auto station = MakeSampleStation(1, 3, kFirstTime, 3);
        // The damage sits in the middle of three slots, so a neighbour on either side would show
        // if more than the one value were dropped.
        c.damage(*station, 2);
        TobsList list;
        TimeSteps steps;
        const WeatherFileRead read = ParseWeatherData(
            list, EncodeWeatherFile({station.get()}, 2, 3, 3), "x", 1, true, steps);
        ASSERT_EQ(read.status, ReadStatus::Complete) << c.name;
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(c.value(*list.Get(0), 2), kMissingReal) << c.name;
        // Only the damaged value is lost.
        EXPECT_EQ(c.value(*list.Get(0), 1), c.value(*station, 1)) << c.name;
        EXPECT_EQ(c.value(*list.Get(0), 3), c.value(*station, 3)) << c.name;
    }
}

// A station without a usable position is dropped whole, and the next one moves up to index 1. The
// status remains Complete, so the message is the only sign of the loss: callers should not take
// Complete to mean an empty message.
TEST(WeatherFile, AStationOffTheGlobeIsLeftOutAndSaidSo)
{
    auto stations = SampleStations(3, 2);
    stations[1]->Lat = 1e12;
    TobsList list;
    TimeSteps steps;
    const WeatherFileRead read = ParseWeatherData(
        list, EncodeWeatherFile(Pointers(stations), 1, 6, 2), "/data/24120306.vhn", 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Complete);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1)->Name, stations[2]->Name);
    EXPECT_TRUE(read.message.startsWith("/data/24120306.vhn: 1 stations"))
        << read.message.toStdString();
}

// One station over the limit rejects the whole file: the list ends empty instead of holding the
// first kMaxStationsPerFile stations. The limit itself is still accepted.
TEST(WeatherFile, MoreStationsThanAnyDataFileHoldsAreNotKept)
{
    // Zero bytes read as headers of stations without time groups: 44 bytes a station.
    const QByteArray zeros((kMaxStationsPerFile + 1) * kHeaderSize, '\0');
    TobsList list;
    TimeSteps steps;
    const WeatherFileRead read =
        ParseWeatherData(list, zeros, "/data/24120306.vhn", 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::TooLarge);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(read.message.startsWith("/data/24120306.vhn")) << read.message.toStdString();

    // Exactly the limit is still a data file.
    const WeatherFileRead atLimit =
        ParseWeatherData(list, zeros.left(kMaxStationsPerFile * kHeaderSize), "x", 1, true, steps);
    EXPECT_EQ(atLimit.status, ReadStatus::Complete);
    EXPECT_EQ(list.Count(), kMaxStationsPerFile);
}

TEST(WeatherFile, OnlyRegularFilesOfADataFileSizeAreRead)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath("24120306.vhn");
    {
        // The inner scope closes the file before the reader opens it. One byte over the limit is
        // enough to be refused.
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxWeatherFileBytes + 1));  // sparse: no disk is used
    }
    TobsList list;
    TimeSteps steps;
    WeatherFileRead read = ReadWeatherFile(list, huge, 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::TooLarge);
    EXPECT_TRUE(read.message.contains(huge)) << read.message.toStdString();

    // A pipe would block until a writer comes, a device never ends.
    const QString pipe = dir.filePath("24120309.vhn");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.filePath("24120312.vhn");
    // The link has the name of a data file, so the reader must judge the target of the link and
    // not the link itself.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {pipe, device}) {
        read = ReadWeatherFile(list, path, 1, true, steps);
        EXPECT_EQ(read.status, ReadStatus::Unreadable) << path.toStdString();
    }

    // An empty file passes the checks on type and size and then fails as Truncated, since it does
    // not hold even one header.
    const QString empty = dir.filePath("24120315.vhn");
    ASSERT_TRUE(WriteFileBytes(empty, QByteArray()));
    read = ReadWeatherFile(list, empty, 1, true, steps);
    EXPECT_EQ(read.status, ReadStatus::Truncated);
    EXPECT_EQ(read.message, QStringLiteral("Error reading %1 at position: 0 of  0").arg(empty));
}

TEST(WeatherFile, AFileOnDiskGivesWhatItsBytesGive)
{
    // A large file whole, cut inside a group, a header and a record, and cut at and near the
    // sizes of large pages of memory.
    QTemporaryDir dir;
    constexpr int kStations = 600;
    const auto stations = SampleStations(kStations, kSlotCount);
    const QByteArray whole = EncodeWeatherFile(Pointers(stations), 2, 3, kSlotCount);
    ASSERT_GT(whole.size(), 4 << 20);
    const qsizetype block = whole.size() / kStations;
    // A block is 44 + 48 * 156 = 7532 bytes and the file 4519200, so the largest cut, 4 MiB plus
    // one block, still lies inside it. The cut at 40 blocks + 144 falls into the element record of
    // a first group, the one at 40 blocks + 20 into a header.
    const qsizetype sizes[] = {whole.size(),      whole.size() - 10, 40 * block + 44 + 100,
                               40 * block + 20,   (2 << 20) + 7,     (4 << 20) - 3,
                               (4 << 20) + block, 256 * 1024 + 7};
    for (const qsizetype size : sizes) {
        const QString path = dir.filePath("24120306.vhn");
        ASSERT_TRUE(WriteFileBytes(path, whole.left(size)));
        TobsList fromFile;
        TobsList fromBytes;
        TimeSteps fileSteps;
        TimeSteps byteSteps;
        const WeatherFileRead file = ReadWeatherFile(fromFile, path, 1, true, fileSteps);
        // The path is passed as the name here too, because it appears in the message and the
        // messages are compared.
        const WeatherFileRead bytes =
            ParseWeatherData(fromBytes, whole.left(size), path, 1, true, byteSteps);
        EXPECT_EQ(file.status, bytes.status) << size;
        EXPECT_EQ(file.blocks, bytes.blocks) << size;
        EXPECT_EQ(file.message, bytes.message) << size;
        EXPECT_EQ(fileSteps.count, byteSteps.count) << size;
        // Stops the test when the counts differ, since the loop below uses the same index in both
        // lists.
        ASSERT_EQ(fromFile.Count(), fromBytes.Count()) << size;
        for (int i = 0; i < fromFile.Count(); ++i) {
            EXPECT_EQ(fromFile.Get(i)->Name, fromBytes.Get(i)->Name);
            for (int slot = 1; slot <= kSlotCount; ++slot)
                ExpectSlotEqual(*fromFile.Get(i), slot, *fromBytes.Get(i), slot);
        }
    }
}

// A copied station must not depend on the list it came from or on the file behind it, so both are
// removed before the copy is looked at.
TEST(WeatherFile, ACopiedRecordKeepsItsValuesWhenListAndFileAreGone)
{
    QTemporaryDir dir;
    const auto stations = SampleStations(3, 5);
    const QString path = dir.filePath("24120306.vhn");
    ASSERT_TRUE(WriteFileBytes(path, EncodeWeatherFile(Pointers(stations), 2, 3, 5)));
    auto list = std::make_unique<TobsList>();
    TimeSteps steps;
    ASSERT_EQ(ReadWeatherFile(*list, path, 1, true, steps).status, ReadStatus::Complete);
    const TStation copy = *list->Get(2);
    list.reset();
    ASSERT_TRUE(QFile::remove(path));
    // The records of the next read take the memory of those gone.
    const auto others = SampleStations(6, 8);
    TobsList next;
    // Other stations with more slots are read in reverse order, so values picked up from reused
    // memory would differ from the expected ones.
    ParseWeatherData(
        next, EncodeWeatherFile({others[5].get(), others[4].get(), others[3].get()}, 2, 3, 8),
        "next", 1, true, steps);
    ASSERT_EQ(next.Count(), 3);
    for (int slot = 1; slot <= 5; ++slot)
        ExpectSlotEqual(copy, slot, *stations[2], slot);
    // The stations read afterwards have eight slots and the copy five, so a filled slot 6 would
    // mean that foreign data had reached the copy.
    EXPECT_TRUE(SlotIsEmpty(copy, 6));
}

// A write to one slot must carry along the values that the series got from the file. Slot 7 lies
// beyond the four groups of the file and must still accept a time.
TEST(WeatherFile, SettingOneSlotKeepsTheOthersOfTheFile)
{
    const auto stations = SampleStations(1, 4);
    TobsList list;
    TimeSteps steps;
    ParseWeatherData(list, EncodeWeatherFile(Pointers(stations), 2, 3, 4), "t", 1, true, steps);
    ASSERT_EQ(list.Count(), 1);
    TStation& s = *list.Get(0);
    s.WindSpeed.Set(2, 33.0);
    s.Time.Set(7, kFirstTime);
    EXPECT_EQ(s.WindSpeed[2], 33.0);
    EXPECT_EQ(s.Time[7], kFirstTime);
    for (int slot : {1, 3, 4}) {
        EXPECT_EQ(s.WindSpeed[slot], stations[0]->WindSpeed[slot]) << slot;
        EXPECT_EQ(s.Time[slot], stations[0]->Time[slot]) << slot;
    }
    // The wind series has been written to by now, but a slot that had no group in the file must
    // still read as missing.
    EXPECT_EQ(s.WindSpeed[5], kMissingReal);
    EXPECT_EQ(s.Pressure[2], stations[0]->Pressure[2]);  // other series stay with the file
}

// If the records still pointed into a memory mapping of the file, reading past its new end would
// raise SIGBUS, and bytes written over it would appear as weather values.
TEST(WeatherFile, RecordsKeepTheirValuesWhenTheirFileIsChangedWhileShown)
{
    // Another program may cut a data file short or write another over it in place while the
    // chart shows it: the records shown keep the values they were read with.
    constexpr int kStations = 40;
    const auto stations = SampleStations(kStations, kSlotCount);
    const QByteArray original = EncodeWeatherFile(Pointers(stations), 2, 3, kSlotCount);
    std::vector<std::unique_ptr<TStation>> others;
    // Different station numbers and times three days later make it visible when a value comes from
    // the overwriting file.
    for (int i = 0; i < kStations; ++i)
        others.push_back(MakeSampleStation(500 + i, kSlotCount, kFirstTime.addDays(3), 3));
    const QByteArray other = EncodeWeatherFile(Pointers(others), 2, 3, kSlotCount);
    // With equal sizes the new blocks lie exactly where the old ones were, so values read from
    // them would look plausible and not like garbage.
    ASSERT_EQ(other.size(), original.size());

    struct Change {
        const char* what;
        qsizetype keptBytes;     // the file is cut to these
        QByteArray writtenOver;  // then these are written from its start on
    };
    const Change changes[] = {
        {"cut to nothing", 0, {}},
        {"cut inside the first station", 100, {}},
        {"cut in half", original.size() / 2, {}},
        {"written over", original.size(), other},
        {"cut and written over with a part", original.size() / 3, other.left(40)},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("24120306.vhn");
    for (const Change& change : changes) {
        // The file is written afresh for each case, because the case before has left it cut or
        // overwritten.
        ASSERT_TRUE(WriteFileBytes(path, original));
        TobsList list;
        TimeSteps steps;
        ASSERT_EQ(ReadWeatherFile(list, path, 1, true, steps).status, ReadStatus::Complete);
        ASSERT_EQ(list.Count(), kStations);

        QFile file(path);
        // Opening with ReadWrite keeps the content and changes the same file in place, as the
        // cases need. WriteOnly alone would empty it first.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << change.what;
        ASSERT_TRUE(file.resize(change.keptBytes)) << change.what;
        ASSERT_EQ(file.write(change.writtenOver), change.writtenOver.size()) << change.what;
        file.close();

        // Takes the first, a middle and the last station, so that parts before and behind the
        // various cuts are covered.
        for (int i : {0, kStations / 2, kStations - 1}) {
            // ExpectSlotEqual reports just the field and slot; the trace adds which change and
            // station a failure belongs to.
            SCOPED_TRACE(testing::Message() << change.what << ", station " << i);
            EXPECT_EQ(list.Get(i)->Id, stations[i]->Id);
            for (int slot : {1, 10, kSlotCount})
                ExpectSlotEqual(*list.Get(i), slot, *stations[i], slot);
        }
    }
}
