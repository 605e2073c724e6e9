#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdlib>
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

    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    struct FreeMemory {
        void operator()(unsigned char* memory) const { std::free(memory); }
    };

    DataFileBytes() = default;

    std::unique_ptr<unsigned char, FreeMemory> read_;  // the bytes Load read
    QByteArray held_;                                  // the bytes Hold was given
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
