#include "data/weather_file.h"

#include "data/data_file_bytes.h"

#include <algorithm>
#include <initializer_list>
#include <variant>

BlockLayout LayoutOfBlockType(int32_t blockType)
{
    switch (blockType) {
        case 1:
            return {true, false};
        case 2:
            return {true, true};
        case 3:
            return {false, true};
        default:
            return {false, false};
    }
}

namespace {

// BlockLayout::GroupSize where the reader can inline it.
int GroupBytes(BlockLayout layout)
{
    return kTimeRecordSize + (layout.element ? kElementRecordSize : 0) +
           (layout.wave ? kWaveRecordSize : 0);
}

}  // namespace

int BlockLayout::GroupSize() const
{
    return GroupBytes(*this);
}

namespace {

// Names repeat from station to station, as the points of one sea area follow each other: a
// name like the one before shares that one's text instead of holding a copy of its own.
class RepeatedName {
public:
    // The short text at `p`: a length byte and `capacity` character bytes, of which `length`
    // count.
    QString Get(const unsigned char* p, int capacity)
    {
        const QByteArrayView bytes(p + 1, std::min<int>(p[0], capacity));
        if (!filled_ || bytes != lastBytes_) {
            lastBytes_ = bytes.toByteArray();
            last_ = QString::fromLatin1(bytes);
            filled_ = true;
        }
        return last_;
    }

private:
    bool filled_ = false;
    QByteArray lastBytes_;
    QString last_;
};

// Walks the records of a file's bytes, keeping the position at the end of the last record
// that is there completely.
class BlockReader {
public:
    explicit BlockReader(const DataFileBytes& file) : data_(file.Data()), end_(qint64(file.Size()))
    {
    }

    qint64 Position() const { return position_; }
    qint64 Size() const { return end_; }
    bool AtEnd() const { return position_ == end_; }

    // The next `length` bytes, or nullptr when the file ends before them.
    const unsigned char* Take(qint64 length)
    {
        if (end_ - position_ < length)
            return nullptr;
        const unsigned char* p = data_ + position_;
        position_ += length;
        return p;
    }

    // The number of whole records of `size` bytes, at most `wanted`, from the position on;
    // moves past them.
    qint64 TakeWhole(qint64 wanted, qint64 size)
    {
        const qint64 whole = std::min(wanted, (end_ - position_) / size);
        position_ += whole * size;
        return whole;
    }

    // After Take failed at the end of the file: moves past those of the records of the given
    // sizes, in order, that are there completely.
    void SkipWholeRecords(std::initializer_list<int> sizes)
    {
        for (int size : sizes) {
            if (end_ - position_ < size)
                return;
            position_ += size;
        }
    }

private:
    const unsigned char* data_;
    qint64 position_ = 0;
    qint64 end_;
};

// Directions are angles, but views use values of 361 and more as marks of their own.
constexpr int16_t kMaxDirection = 999;

enum class Record { Time, Element, Wave };

// Every element of the time groups: its series, its record and how it is coded there. Codes
// (weather, visibility, cloud, tendency) are kept as they are, as every view looks them up in
// its own table; amounts that are drawn to scale are checked.
struct GroupField {
    std::variant<Series<QDateTime> TStation::*, Series<double> TStation::*, Series<int> TStation::*>
        member;
    Record record;
    FieldCoding coding;
};

constexpr FieldCoding Plain(uint16_t offset)
{
    return {offset, FieldCoding::Int, 0, 0};
}

constexpr FieldCoding Checked(uint16_t offset, int16_t low, int16_t high)
{
    return {offset, FieldCoding::CheckedInt, low, high};
}

constexpr FieldCoding CheckedReal(uint16_t offset, int16_t low, int16_t high)
{
    return {offset, FieldCoding::CheckedReal, low, high};
}

const std::vector<GroupField>& GroupFields()
{
    using R = Record;
    static const std::vector<GroupField> fields{
        {&TStation::Time, R::Time, {0, FieldCoding::Time, 0, 0}},
        {&TStation::WindDir, R::Time, CheckedReal(16, 0, kMaxDirection)},
        {&TStation::WindSpeed, R::Time, CheckedReal(22, 0, 300)},
        {&TStation::Pressure, R::Time, CheckedReal(28, 800, 1100)},
        {&TStation::Gust, R::Time, Checked(36, 0, 300)},
        {&TStation::TendencyCode, R::Time, Plain(40)},
        {&TStation::TendencyAmount, R::Time, Plain(44)},
        {&TStation::Visibility, R::Element, Plain(0)},
        {&TStation::Weather, R::Element, Plain(4)},
        {&TStation::Int3, R::Element, Plain(8)},
        {&TStation::CloudTotal, R::Element, Plain(12)},
        {&TStation::CloudLow, R::Element, Plain(16)},
        {&TStation::CloudMedium, R::Element, Plain(20)},
        {&TStation::CloudHigh, R::Element, Plain(24)},
        {&TStation::AirTemp, R::Element, CheckedReal(28, -90, 70)},
        {&TStation::DewPoint, R::Element, CheckedReal(34, -90, 70)},
        {&TStation::SeaTemp, R::Element, CheckedReal(40, -5, 45)},
        {&TStation::Precip, R::Element, Checked(48, 0, 10000)},  // tenths of mm in one step
        {&TStation::Int11, R::Element, Plain(52)},
        {&TStation::PlotValueX, R::Element, Plain(56)},
        // Heights in decimetres, periods in seconds, lengths in metres.
        {&TStation::WaveHeight, R::Wave, Checked(0, 0, 400)},
        {&TStation::WindSeaHeight, R::Wave, Checked(4, 0, 400)},
        {&TStation::WindSeaDir, R::Wave, Checked(8, 0, kMaxDirection)},
        {&TStation::WindSeaPeriod, R::Wave, Checked(12, 0, 99)},
        {&TStation::SwellHeight, R::Wave, Checked(16, 0, 400)},
        {&TStation::SwellDir, R::Wave, Checked(20, 0, kMaxDirection)},
        {&TStation::SwellPeriod, R::Wave, Checked(24, 0, 99)},
        {&TStation::WindSeaLength, R::Wave, Checked(28, 0, 5000)},
        {&TStation::SwellLength, R::Wave, Checked(32, 0, 5000)},
        {&TStation::CurrentSpeed, R::Wave, CheckedReal(36, 0, 20)},
        {&TStation::CurrentDir, R::Wave, CheckedReal(42, 0, kMaxDirection)},
    };
    return fields;
}

// The coding of the field within a whole time group of the layout; false when the layout
// has no record of the field.
bool PlaceInGroup(const GroupField& field, BlockLayout layout, FieldCoding& coding)
{
    coding = field.coding;
    switch (field.record) {
        case Record::Time:
            return true;
        case Record::Element:
            coding.offset += kTimeRecordSize;
            return layout.element;
        case Record::Wave:
            coding.offset += kTimeRecordSize + (layout.element ? kElementRecordSize : 0);
            return layout.wave;
    }
    return false;
}

// Lets the record's series decode their values from the time groups of `source`.
void AttachGroups(TStation& station, const GroupSource* source, BlockLayout layout)
{
    for (const GroupField& field : GroupFields()) {
        FieldCoding coding;
        if (PlaceInGroup(field, layout, coding))
            std::visit([&](auto member) { (station.*member).Attach(source, coding); },
                       field.member);
    }
}

// Sets the slot of the record's series to the values of one time group.
void StoreGroup(TStation& station, int slot, const unsigned char* group, BlockLayout layout)
{
    for (const GroupField& field : GroupFields()) {
        FieldCoding coding;
        if (!PlaceInGroup(field, layout, coding))
            continue;
        std::visit(
            [&](auto member) {
                auto& series = station.*member;
                using Value = std::decay_t<decltype(series[1])>;
                series.Set(slot, DecodeField<Value>(group, coding));
            },
            field.member);
    }
}

bool OnTheGlobe(double lat, double lon)
{
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 360;
}

// Whether a read fills one slot of the records already in the list.
bool IsUpdate(int slot, bool forecast)
{
    return !forecast && slot >= 1 && slot < kSlotCount;
}

WeatherFileRead Unreadable()
{
    WeatherFileRead result;
    result.status = ReadStatus::Unreadable;
    result.message = QStringLiteral("Error with file");
    result.germanMessage = QStringLiteral("Datei defekt");
    return result;
}

WeatherFileRead TooLarge(const QString& fileName)
{
    WeatherFileRead result;
    result.status = ReadStatus::TooLarge;
    result.message = QStringLiteral("%1: not a data file, too large").arg(fileName);
    result.germanMessage = QStringLiteral("%1: keine Datendatei, zu groß").arg(fileName);
    return result;
}

// A new record of the station whose block starts at `header`, its slots in the `groups` whole
// time groups that follow: a forecast's from slot 1 on (those above 48 dropped), the newest
// observations' last group in slot 48.
std::unique_ptr<TStation> NewRecord(const unsigned char* header, BlockLayout layout, qint64 groups,
                                    bool forecast, const std::shared_ptr<DataFileBytes>& file,
                                    RepeatedName& names)
{
    auto station = std::make_unique<TStation>();
    station->Id = StationId(header + 13, header[12]);
    station->Name = names.Get(header + 19, 12);
    station->Lat = Real6At(header + 32);
    station->Lon = Real6At(header + 38);
    if (groups == 0)
        return station;
    GroupSource& source = station->Groups;
    source.stride = GroupBytes(layout);
    source.firstGroup = header + kHeaderSize;
    if (forecast) {
        source.slots = int(std::min<qint64>(groups, kSlotCount));
    } else {
        source.firstGroup += (groups - 1) * source.stride;
        source.firstSlot = kSlotCount;
        source.slots = 1;
    }
    AttachGroups(*station, &source, layout);
    station->File = file;
    return station;
}

// How many stations a file of `fileBytes` holds when all blocks are as long as the first: the
// stations of one file share their steps and layout; a few more are allowed for those that
// differ.
int ExpectedStations(qint64 fileBytes, qint64 blockBytes)
{
    const qint64 stations = fileBytes / blockBytes;
    return int(std::min<qint64>(stations + stations / 8 + 1, kMaxStationsPerFile));
}

// The reading of a data file's bytes; the list is cleared first unless the read updates
// slots of the records there.
WeatherFileRead ParseBlocks(TobsList& list, const std::shared_ptr<DataFileBytes>& file,
                            const QString& fileName, int slot, bool forecast, TimeSteps& steps)
{
    WeatherFileRead result;
    const bool update = IsUpdate(slot, forecast);
    if (!update)
        list.Clear();

    BlockReader in(*file);
    RepeatedName names;
    // An empty file is one cut before its first station.
    bool truncated = in.AtEnd();
    int blocksLeftOut = 0;
    while (!in.AtEnd() && !truncated) {
        if (!update && result.blocks >= kMaxStationsPerFile) {
            list.Clear();
            return TooLarge(fileName);
        }
        const unsigned char* header = in.Take(kHeaderSize);
        if (header == nullptr) {
            truncated = true;
            break;
        }
        const BlockLayout layout = LayoutOfBlockType(Int32At(header));
        const int groups = ShortNumberAt(header + 8);
        steps.hours = ShortNumberAt(header + 4);
        // Views index slots by step number: a count above the 48 slots is not passed on.
        steps.count = static_cast<uint16_t>(std::min(groups, kSlotCount));

        if (update) {
            if (result.blocks >= list.Count())
                return result;  // more stations than the list holds: stop quietly
            // Only the first group counts; the slot is left as it was when it is cut off.
            if (const unsigned char* group = in.Take(GroupBytes(layout)))
                StoreGroup(*list.Get(result.blocks), slot, group, layout);
            else
                truncated = true;
        } else {
            const int groupBytes = GroupBytes(layout);
            if (result.blocks == 0)
                list.Reserve(
                    ExpectedStations(in.Size(), kHeaderSize + qint64(groups) * groupBytes));
            const qint64 whole = in.TakeWhole(groups, groupBytes);
            truncated = whole < groups;
            auto station = NewRecord(header, layout, whole, forecast, file, names);
            if (OnTheGlobe(station->Lat, station->Lon))
                list.Add(std::move(station));
            else
                ++blocksLeftOut;
        }
        if (truncated)
            // The position names the end of the last record that is there completely.
            in.SkipWholeRecords({kTimeRecordSize, layout.element ? kElementRecordSize : 0,
                                 layout.wave ? kWaveRecordSize : 0});
        ++result.blocks;
    }

    if (truncated) {
        result.status = ReadStatus::Truncated;
        result.message = QStringLiteral("Error reading %1 at position: %2 of  %3")
                             .arg(fileName)
                             .arg(in.Position())
                             .arg(in.Size());
        result.germanMessage = QStringLiteral("Fehler beim Lesen von %1 an Position: %2 von  %3")
                                   .arg(fileName)
                                   .arg(in.Position())
                                   .arg(in.Size());
    } else if (blocksLeftOut > 0) {
        result.message = QStringLiteral("%1: %2 stations without a valid position left out")
                             .arg(fileName)
                             .arg(blocksLeftOut);
        result.germanMessage = QStringLiteral("%1: %2 Stationen ohne gültige Position übergangen")
                                   .arg(fileName)
                                   .arg(blocksLeftOut);
    }
    return result;
}

}  // namespace

WeatherFileRead ParseWeatherData(TobsList& list, const QByteArray& data, const QString& fileName,
                                 int slot, bool forecast, TimeSteps& steps)
{
    return ParseBlocks(list, DataFileBytes::Hold(data), fileName, slot, forecast, steps);
}

WeatherFileRead ReadWeatherFile(TobsList& list, const QString& fileName, int slot, bool forecast,
                                TimeSteps& steps)
{
    DataFileBytes::Failure failure;
    const std::shared_ptr<DataFileBytes> bytes =
        DataFileBytes::Load(fileName, kMaxWeatherFileBytes, failure);
    if (failure == DataFileBytes::Failure::Missing) {
        WeatherFileRead result;
        result.status = ReadStatus::Missing;
        result.message =
            forecast ? QStringLiteral("No forecasts found") : QStringLiteral("No actuals found");
        result.germanMessage = forecast ? QStringLiteral("Keine Vorhersagedaten gefunden")
                                        : QStringLiteral("Keine aktuellen Daten gefunden");
        return result;
    }
    if (failure == DataFileBytes::Failure::TooLarge)
        return TooLarge(fileName);
    if (bytes == nullptr)
        return Unreadable();
    // Read into a list of its own: a file that cannot be read leaves the list as it was.
    TobsList read;
    TimeSteps readSteps = steps;
    const WeatherFileRead parsed = ParseBlocks(IsUpdate(slot, forecast) ? list : read, bytes,
                                               fileName, slot, forecast, readSteps);
    if (!IsUpdate(slot, forecast))
        list = std::move(read);
    steps = readSteps;
    return parsed;
}
