#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// Missing values in every series; views also treat most negative values as missing.
constexpr int kMissingInt = -99;
constexpr double kMissingReal = -99.0;

// Number of time slots of a station record. Slot numbers run from 1 to kSlotCount.
constexpr int kSlotCount = 48;

// A series of one value per time slot, indexed by slot number 1..48.
template <typename T>
class Series {
public:
    // Every value T(); for QDateTime the null time, made in place rather than copied.
    Series() : values_{} {}
    explicit Series(T initial) { values_.fill(initial); }
    T& operator[](int slot) { return values_[slot - 1]; }
    const T& operator[](int slot) const { return values_[slot - 1]; }
    void fill(T value) { values_.fill(value); }

private:
    std::array<T, kSlotCount> values_;
};

// One observing station or forecast grid point with up to 48 time slots.
// Fields are in the declared order of the record (the order the dump lists them).
struct TStation {
    QString Id;              // up to 6 characters; D, E, S or W first marks a marine point
    Series<QDateTime> Time;  // valid time of the slot, UTC; null until filled
    double Lat = 0.0;        // decimal degrees, north positive
    double Lon = 0.0;        // decimal degrees, east positive
    Series<double> WindDir{kMissingReal};
    Series<double> WindSpeed{kMissingReal};
    Series<int> Visibility{kMissingInt};
    Series<int> Weather{kMissingInt};
    Series<int> Int3{kMissingInt};
    Series<int> CloudTotal{kMissingInt};
    Series<int> CloudLow{kMissingInt};
    Series<int> CloudMedium{kMissingInt};
    Series<int> CloudHigh{kMissingInt};
    Series<double> Pressure{kMissingReal};
    Series<int> TendencyCode{kMissingInt};
    Series<int> TendencyAmount{kMissingInt};
    Series<double> AirTemp{kMissingReal};
    Series<double> DewPoint{kMissingReal};
    Series<double> SeaTemp{kMissingReal};
    Series<int> Precip{kMissingInt};
    Series<int> Int11{kMissingInt};
    Series<int> Gust{kMissingInt};
    Series<int> PlotValueX{kMissingInt};
    QString Name;  // up to 12 characters
    Series<int> WaveHeight{kMissingInt};
    Series<int> WindSeaHeight{kMissingInt};
    Series<int> WindSeaDir{kMissingInt};
    Series<int> WindSeaPeriod{kMissingInt};
    Series<int> SwellHeight{kMissingInt};
    Series<int> SwellDir{kMissingInt};
    Series<int> SwellPeriod{kMissingInt};
    Series<int> WindSeaLength{kMissingInt};
    Series<int> SwellLength{kMissingInt};
    Series<double> CurrentSpeed{kMissingReal};
    Series<double> CurrentDir{kMissingReal};

    // True for marine points, which carry sea-surface temperature and wave data.
    bool IsMarinePoint() const;

    // Records come from large blocks of memory rather than one allocation each: a data file
    // makes thousands of them at once, and the first touch of every fresh page of memory costs
    // more than filling the record.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

// An ordered list of station records that owns them. Records keep their address
// while they are in the list, so views may hold pointers to them.
class TobsList {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    TStation* Get(int position) const { return records_[position].get(); }
    TStation* Add(std::unique_ptr<TStation> record);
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
