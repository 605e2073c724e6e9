#pragma once

#include "data/field_decoding.h"
#include "data/station_id.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Number of time slots of a station record. Slot numbers run from 1 to kSlotCount.
constexpr int kSlotCount = 48;

// A series of one value per time slot, indexed by slot number 1..48. The values of a record
// read from a data file are decoded from the file's bytes when asked for: a view shows one slot
// of many records or many slots of one, never all of a large file, so decoding it all on
// reading would keep the user waiting for values nobody looks at. Values that are set are held
// by the series itself. Slots without a value are missing (the null time for times).
template <typename T>
class Series {
public:
    Series() = default;
    // A copy holds its values: the time groups a series decodes from are its record's, and a
    // copy may outlive that record.
    Series(const Series& other) : coding_(other.coding_)
    {
        if (other.state_ != 0)
            state_ = Tag(other.Decoded());
    }
    Series& operator=(const Series& other)
    {
        if (this != &other) {
            Series copy(other);
            std::swap(state_, copy.state_);
            coding_ = copy.coding_;
        }
        return *this;
    }
    ~Series() { Release(); }

    T operator[](int slot) const
    {
        if (Held())
            return (*HeldValues())[slot - 1];
        if (state_ != 0)
            if (const unsigned char* group = Source()->Group(slot))
                return DecodeField<T>(group, coding_);
        return MissingValue<T>();
    }

    void Set(int slot, T value)
    {
        Hold();
        (*HeldValues())[slot - 1] = std::move(value);
    }

    // Takes the values from the time groups of `source`, as `coding` says; the source must
    // outlive the series (it is the record's own, and the record keeps its file).
    void Attach(const GroupSource* source, FieldCoding coding)
    {
        Release();
        state_ = reinterpret_cast<std::uintptr_t>(source) | kFromFile;
        coding_ = coding;
    }

private:
    using Values = std::array<T, kSlotCount>;

    // One word, as a file makes thousands of records of 31 series each: the values held, or
    // (marked by the low bit) the source they are decoded from, or 0 for none.
    static constexpr std::uintptr_t kFromFile = 1;
    static std::uintptr_t Tag(Values* values) { return reinterpret_cast<std::uintptr_t>(values); }
    bool Held() const { return state_ != 0 && (state_ & kFromFile) == 0; }
    Values* HeldValues() const { return reinterpret_cast<Values*>(state_); }
    const GroupSource* Source() const
    {
        return reinterpret_cast<const GroupSource*>(state_ & ~kFromFile);
    }
    void Release()
    {
        if (Held())
            delete HeldValues();
        state_ = 0;
    }

    // The values of every slot, held or decoded.
    Values* Decoded() const
    {
        auto* values = new Values;
        for (int slot = 1; slot <= kSlotCount; ++slot)
            (*values)[slot - 1] = (*this)[slot];
        return values;
    }

    // Copies the decoded values into the series before the first is changed.
    void Hold()
    {
        if (!Held())
            state_ = Tag(Decoded());
    }

    std::uintptr_t state_ = 0;
    FieldCoding coding_;
};

class DataFileBytes;

// One observing station or forecast grid point with up to 48 time slots.
// Fields are in the declared order of the record (the order the dump lists them).
struct TStation {
    StationId Id;            // D, E, S or W first marks a marine point
    Series<QDateTime> Time;  // valid time of the slot, UTC; null until filled
    double Lat = 0.0;        // decimal degrees, north positive
    double Lon = 0.0;        // decimal degrees, east positive
    Series<double> WindDir;
    Series<double> WindSpeed;
    Series<int> Visibility;
    Series<int> Weather;
    Series<int> Int3;
    Series<int> CloudTotal;
    Series<int> CloudLow;
    Series<int> CloudMedium;
    Series<int> CloudHigh;
    Series<double> Pressure;
    Series<int> TendencyCode;
    Series<int> TendencyAmount;
    Series<double> AirTemp;
    Series<double> DewPoint;
    Series<double> SeaTemp;
    Series<int> Precip;
    Series<int> Int11;
    Series<int> Gust;
    Series<int> PlotValueX;
    QString Name;  // up to 12 characters
    Series<int> WaveHeight;
    Series<int> WindSeaHeight;
    Series<int> WindSeaDir;
    Series<int> WindSeaPeriod;
    Series<int> SwellHeight;
    Series<int> SwellDir;
    Series<int> SwellPeriod;
    Series<int> WindSeaLength;
    Series<int> SwellLength;
    Series<double> CurrentSpeed;
    Series<double> CurrentDir;
    // The file whose bytes the series decode their values from, and where in it the record's
    // time groups lie; null when all values are set. The place is part of the record, so that
    // a record of a file is one allocation.
    std::shared_ptr<const DataFileBytes> File;
    GroupSource Groups;

    // True for marine points, which carry sea-surface temperature and wave data.
    bool IsMarinePoint() const;
};

// An ordered list of station records that owns them. Records keep their address
// while they are in the list, so views may hold pointers to them.
class TobsList {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    TStation* Get(int position) const { return records_[position].get(); }
    TStation* Add(std::unique_ptr<TStation> record);
    // Room for `count` records, so that a large read does not move the list as it grows.
    void Reserve(int count) { records_.reserve(std::size_t(count)); }
    void Clear() { records_.clear(); }

private:
    std::vector<std::unique_ptr<TStation>> records_;
};

using StationScore = std::function<double(const TStation&)>;
using StationTest = std::function<bool(const TStation&)>;

// The record with the smallest score that is 0 or more (the first on ties), or nullptr.
TStation* FindBest(const TobsList& list, const StationScore& score);

// The first record that passes the test, or nullptr.
TStation* FindFirstMatch(const TobsList& list, const StationTest& test);

// Searches from `position` onward. Returns the first match and sets `position` one past it;
// without a match returns nullptr and sets `position` one past the last position examined.
TStation* FindNextMatch(const TobsList& list, const StationTest& test, int& position);
