#pragma once

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

// The identifier of a station or forecast point: up to six Latin-1 characters, held in the
// record itself. A forecast file makes thousands of records at once, and a string of its own
// for each would cost as many allocations for a value that is seldom looked at.
class StationId {
public:
    static constexpr int kMaxLength = 6;

    StationId() = default;
    // The first six characters; characters outside Latin-1 become '?'.
    StationId(const QString& text) { Assign(text.toLatin1()); }
    StationId(const char* text) { Assign(QByteArrayView(text)); }
    // The first `length` bytes of `bytes`, at most six.
    StationId(const unsigned char* bytes, int length)
    {
        Assign(QByteArrayView(bytes, std::clamp(length, 0, kMaxLength)));
    }

    QString ToString() const { return QLatin1StringView(chars_.data(), length_); }
    bool IsEmpty() const { return length_ == 0; }
    // The first character, or 0 for an empty id.
    char First() const { return length_ > 0 ? chars_[0] : '\0'; }

    friend bool operator==(const StationId& a, const StationId& b)
    {
        return a.length_ == b.length_ &&
               std::equal(a.chars_.begin(), a.chars_.begin() + a.length_, b.chars_.begin());
    }
    friend std::ostream& operator<<(std::ostream& out, const StationId& id)
    {
        return out << std::string_view(id.chars_.data(), id.length_);
    }

private:
    void Assign(QByteArrayView bytes)
    {
        length_ = static_cast<uint8_t>(std::min<qsizetype>(bytes.size(), kMaxLength));
        std::copy_n(bytes.data(), length_, chars_.begin());
    }

    std::array<char, kMaxLength> chars_{};
    uint8_t length_ = 0;
};
