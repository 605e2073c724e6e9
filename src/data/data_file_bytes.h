#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

// The bytes of a data file for records to decode their values from: the file mapped into
// memory where that works, else read into memory. Mapping shares the page cache's copy
// instead of copying 14 MB and touching as much fresh memory.
//
// A mapped file that another program shortens in place would end the program with SIGBUS on
// the next look at a record. Every mapping is therefore guarded: the part of it that is no
// longer backed by the file reads as bytes of 0xFF, which decode as no valid time, checked
// values out of range (missing) and negative codes (drawn as nothing), and the views show the
// gap instead of crashing.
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
    ~DataFileBytes();

    const unsigned char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    DataFileBytes() = default;
    void Keep(const QByteArray& bytes);

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    int guard_ = -1;  // the mapping's entry in the guard's table
    QByteArray held_;
};
