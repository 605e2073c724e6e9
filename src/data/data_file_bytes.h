#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

// The bytes of a data file for records to decode their values from, read into memory that
// belongs to the program. Records therefore keep their values whatever another program does
// to the file while they are shown: cuts it short, writes over it or replaces it.
class DataFileBytes {
public:
    enum class Failure { None, Missing, Unreadable, TooLarge };

    // The whole of the file, or nullptr and why not. Only a regular file (links followed) is
    // read: a named pipe would block the program until some writer appears, and a device
    // such as /dev/zero never ends.
    static std::shared_ptr<DataFileBytes> Load(const QString& path, qint64 maxBytes,
                                               Failure& failure);
    // Bytes already in memory, shared rather than copied.
    static std::shared_ptr<DataFileBytes> Hold(const QByteArray& bytes);

    DataFileBytes(const DataFileBytes&) = delete;
    DataFileBytes& operator=(const DataFileBytes&) = delete;

    const unsigned char* Data() const
    {
        return reinterpret_cast<const unsigned char*>(bytes_.constData());
    }
    std::size_t Size() const { return std::size_t(bytes_.size()); }

private:
    explicit DataFileBytes(const QByteArray& bytes) : bytes_(bytes) {}

    const QByteArray bytes_;
};
