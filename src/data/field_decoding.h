#pragma once

#include <QDateTime>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The values of the binary data files: little-endian integers, short numbers in the first two
// bytes of a 4-byte slot, and 6-byte reals (exponent byte, then a 40-bit word holding the sign
// in its top bit and a 39-bit fraction).

inline int32_t Int32At(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

inline uint16_t ShortNumberAt(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline double Real6At(const unsigned char* b)
{
    const unsigned exponent = b[0];
    if (exponent == 0)
        return 0.0;
    const uint64_t word = uint64_t(b[1]) | uint64_t(b[2]) << 8 | uint64_t(b[3]) << 16 |
                          uint64_t(b[4]) << 24 | uint64_t(b[5]) << 32;
    const uint64_t sign = word >> 39;
    const uint64_t fraction = word & ((uint64_t(1) << 39) - 1);
    // (1 + f / 2^39) * 2^(e - 129) is exactly a normal double: place the bits directly.
    const uint64_t bits = sign << 63 | uint64_t(exponent - 129 + 1023) << 52 | fraction << 13;
    return std::bit_cast<double>(bits);
}

// Where the slots of a record lie in the bytes of its data file: one time group per slot, from
// `firstSlot` on, `slots` of them.
struct GroupSource {
    const unsigned char* firstGroup = nullptr;
    int stride = 0;
    int firstSlot = 1;
    int slots = 0;

    // The group of the slot, or nullptr when the file has none for it.
    const unsigned char* Group(int slot) const
    {
        const unsigned index = unsigned(slot - firstSlot);
        return index < unsigned(slots) ? firstGroup + std::ptrdiff_t(index) * stride : nullptr;
    }
};

// How one element is coded in a time group: where it starts and what it is. A checked value
// outside [low, high] is damage and reads as missing: the limits only catch damage, never
// rare weather.
struct FieldCoding {
    enum Kind : uint8_t { Real, CheckedReal, Int, CheckedInt, Time };
    uint16_t offset = 0;
    Kind kind = Int;
    int16_t low = 0;
    int16_t high = 0;
};

// Missing values in every series; views also treat most negative values as missing.
constexpr int kMissingInt = -99;
constexpr double kMissingReal = -99.0;

// The marker of a missing value in a series of T; the null time for times.
template <typename T>
T MissingValue()
{
    if constexpr (std::is_same_v<T, QDateTime>)
        return QDateTime();
    else
        return T(kMissingInt);
}

template <typename T>
T DecodeField(const unsigned char* group, FieldCoding coding);

template <>
inline double DecodeField<double>(const unsigned char* group, FieldCoding coding)
{
    const double value = Real6At(group + coding.offset);
    if (coding.kind == FieldCoding::CheckedReal && !(value >= coding.low && value <= coding.high))
        return MissingValue<double>();
    return value;
}

template <>
inline int DecodeField<int>(const unsigned char* group, FieldCoding coding)
{
    const int value = Int32At(group + coding.offset);
    if (coding.kind == FieldCoding::CheckedInt && (value < coding.low || value > coding.high))
        return MissingValue<int>();
    return value;
}

// Four short numbers: year, month, day, hour (UTC).
template <>
QDateTime DecodeField<QDateTime>(const unsigned char* group, FieldCoding coding);
