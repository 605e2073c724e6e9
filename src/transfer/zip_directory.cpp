#include "transfer/zip_directory.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace {

constexpr qint64 kEndRecordBytes = 22;
constexpr qint64 kZip64LocatorBytes = 20;
constexpr qint64 kZip64EndRecordBytes = 56;
constexpr qsizetype kCentralHeaderBytes = 46;
constexpr qint64 kLocalHeaderBytes = 30;
constexpr quint64 kNoValue32 = 0xffffffffu;  // a 32-bit field whose value is in the Zip64 field
constexpr quint16 kZip64ExtraField = 0x0001;

quint64 Le(const QByteArray& b, qsizetype at, int bytes)
{
    quint64 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Up to `size` bytes at `offset`; fewer when the file ends there.
QByteArray ReadAt(QFile& file, quint64 offset, qint64 size)
{
    if (offset > static_cast<quint64>(file.size()) || !file.seek(static_cast<qint64>(offset)))
        return {};
    return file.read(size);
}

ZipDirectory Refused(ZipDirectory::Fault fault, const QString& detail)
{
    ZipDirectory directory;
    directory.fault = fault;
    directory.detail = detail;
    return directory;
}

ZipDirectory Damaged(const QString& detail)
{
    return Refused(ZipDirectory::Fault::Damaged, detail);
}

// Where the directory lies and how many members it lists, as the end record tells.
struct DirectoryPlace {
    quint64 members = 0;
    quint64 size = 0;
    quint64 offset = 0;
    quint64 followedAt = 0;  // where the record after the directory begins
};

// The end record is the last "PK\5\6" whose comment reaches exactly to the end of the file;
// an archive cut anywhere after its directory's start has none. A Zip64 locator just before
// it leads to the Zip64 end record, whose fields replace the 16- and 32-bit ones.
bool FindDirectory(QFile& file, DirectoryPlace& place)
{
    const qint64 fileSize = file.size();
    if (fileSize < kEndRecordBytes)
        return false;
    const qint64 tailSize = std::min<qint64>(fileSize, kEndRecordBytes + 0xffff);
    const QByteArray tail = ReadAt(file, static_cast<quint64>(fileSize - tailSize), tailSize);
    if (tail.size() != tailSize)
        return false;
    qsizetype end = tail.lastIndexOf("PK\x05\x06", tail.size() - kEndRecordBytes);
    while (end >= 0 &&
           end + kEndRecordBytes + static_cast<qsizetype>(Le(tail, end + 20, 2)) != tail.size())
        end = end > 0 ? tail.lastIndexOf("PK\x05\x06", end - 1) : -1;
    if (end < 0)
        return false;
    const quint64 endAt = static_cast<quint64>(fileSize - tailSize + end);
    const QByteArray locator = endAt >= kZip64LocatorBytes
                                   ? ReadAt(file, endAt - kZip64LocatorBytes, kZip64LocatorBytes)
                                   : QByteArray();
    if (!locator.startsWith("PK\x06\x07")) {
        if (Le(tail, end + 4, 2) != 0 || Le(tail, end + 6, 2) != 0 ||
            Le(tail, end + 8, 2) != Le(tail, end + 10, 2))
            return false;  // spread over several disks
        place = {Le(tail, end + 10, 2), Le(tail, end + 12, 4), Le(tail, end + 16, 4), endAt};
        return true;
    }
    const quint64 recordAt = Le(locator, 8, 8);
    const QByteArray record = ReadAt(file, recordAt, kZip64EndRecordBytes);
    if (record.size() != kZip64EndRecordBytes || !record.startsWith("PK\x06\x06") ||
        recordAt + kZip64EndRecordBytes > endAt - kZip64LocatorBytes || Le(record, 16, 4) != 0 ||
        Le(record, 20, 4) != 0 || Le(record, 24, 8) != Le(record, 32, 8))
        return false;
    place = {Le(record, 32, 8), Le(record, 40, 8), Le(record, 48, 8), recordAt};
    return true;
}

bool HoldsControlCharacter(const QByteArray& name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// Reads the directory record at `at` into `entry` and returns where the next one begins, or
// -1 when the record does not fit or lacks a value its 32-bit fields leave to the Zip64 field.
qsizetype ReadRecord(const QByteArray& directory, qsizetype at, ZipDirectoryEntry& entry)
{
    if (at + kCentralHeaderBytes > directory.size() || directory.mid(at, 4) != "PK\x01\x02")
        return -1;
    const qsizetype nameLength = static_cast<qsizetype>(Le(directory, at + 28, 2));
    const qsizetype extraAt = at + kCentralHeaderBytes + nameLength;
    const qsizetype extraEnd = extraAt + static_cast<qsizetype>(Le(directory, at + 30, 2));
    const qsizetype next = extraEnd + static_cast<qsizetype>(Le(directory, at + 32, 2));
    if (next > directory.size())
        return -1;
    entry.name = directory.mid(at + kCentralHeaderBytes, nameLength);
    entry.madeOnUnix = static_cast<unsigned char>(directory[at + 5]) == 3;
    entry.unixType = static_cast<quint32>(Le(directory, at + 38, 4) >> 16) & 0170000;
    entry.compressedSize = Le(directory, at + 20, 4);
    entry.localHeaderOffset = Le(directory, at + 42, 4);
    const bool sizeInZip64 = Le(directory, at + 24, 4) == kNoValue32;
    bool compressedInZip64 = entry.compressedSize == kNoValue32;
    bool offsetInZip64 = entry.localHeaderOffset == kNoValue32;
    if (Le(directory, at + 34, 2) != 0)
        return -1;  // on another disk
    // The Zip64 field holds, in this order, only the values whose 32-bit fields are all ones.
    for (qsizetype field = extraAt; field + 4 <= extraEnd;) {
        const qsizetype fieldEnd = field + 4 + static_cast<qsizetype>(Le(directory, field + 2, 2));
        if (fieldEnd > extraEnd)
            return -1;
        if (Le(directory, field, 2) == kZip64ExtraField) {
            qsizetype value = field + 4 + (sizeInZip64 ? 8 : 0);
            if (compressedInZip64 && value + 8 <= fieldEnd) {
                entry.compressedSize = Le(directory, value, 8);
                compressedInZip64 = false;
                value += 8;
            }
            if (offsetInZip64 && value + 8 <= fieldEnd) {
                entry.localHeaderOffset = Le(directory, value, 8);
                offsetInZip64 = false;
            }
        }
        field = fieldEnd;
    }
    return compressedInZip64 || offsetInZip64 ? -1 : next;
}

}  // namespace

ZipDirectory ReadZipDirectory(const QString& archivePath, int maxMembers)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Damaged(archivePath + QStringLiteral(": ") + file.errorString());
    DirectoryPlace place;
    if (!FindDirectory(file, place))
        return Damaged(QStringLiteral("no end record of the central directory"));
    if (place.members > static_cast<quint64>(maxMembers))
        return Refused(ZipDirectory::Fault::TooManyMembers, QStringLiteral("too many members"));
    if (place.offset > place.followedAt || place.size != place.followedAt - place.offset ||
        place.members * kCentralHeaderBytes > place.size)
        return Damaged(QStringLiteral("the central directory is cut or lies elsewhere"));
    const QByteArray directory = ReadAt(file, place.offset, static_cast<qint64>(place.size));
    if (directory.size() != static_cast<qsizetype>(place.size))
        return Damaged(QStringLiteral("the central directory cannot be read"));

    ZipDirectory result;
    result.entries.resize(place.members);
    qsizetype at = 0;
    for (ZipDirectoryEntry& entry : result.entries) {
        at = ReadRecord(directory, at, entry);
        if (at < 0)
            return Damaged(QStringLiteral("a damaged record in the central directory"));
        if (HoldsControlCharacter(entry.name))
            return Refused(
                ZipDirectory::Fault::UnsafeName,
                QString::fromUtf8(entry.name) + QStringLiteral(": control characters in the name"));
    }
    if (at != directory.size())
        return Damaged(QStringLiteral("the central directory holds more than its members"));

    // In the order of their local headers, each member with its data must end before the
    // next begins, and the last before the directory.
    std::vector<size_t> byOffset(result.entries.size());
    std::iota(byOffset.begin(), byOffset.end(), size_t(0));
    std::sort(byOffset.begin(), byOffset.end(), [&](size_t a, size_t b) {
        return result.entries[a].localHeaderOffset < result.entries[b].localHeaderOffset;
    });
    for (size_t i = 0; i < byOffset.size(); ++i) {
        const ZipDirectoryEntry& entry = result.entries[byOffset[i]];
        const quint64 limit = i + 1 < byOffset.size()
                                  ? result.entries[byOffset[i + 1]].localHeaderOffset
                                  : place.offset;
        const QString name = QString::fromUtf8(entry.name);
        if (entry.localHeaderOffset > limit || entry.compressedSize > limit)
            return Damaged(name + QStringLiteral(": lies past the central directory"));
        const QByteArray local = ReadAt(file, entry.localHeaderOffset,
                                        kLocalHeaderBytes + static_cast<qint64>(entry.name.size()));
        if (local.size() < kLocalHeaderBytes || !local.startsWith("PK\x03\x04"))
            return Damaged(name + QStringLiteral(": no local header"));
        const quint64 localNameLength = Le(local, 26, 2);
        if (localNameLength != static_cast<quint64>(entry.name.size()) ||
            local.mid(kLocalHeaderBytes) != entry.name)
            return Damaged(name + QStringLiteral(": another name in the local header"));
        const quint64 end = entry.localHeaderOffset + kLocalHeaderBytes + localNameLength +
                            Le(local, 28, 2) + entry.compressedSize;
        if (end > limit)
            return Damaged(name + QStringLiteral(": overlaps the next member"));
    }
    return result;
}
