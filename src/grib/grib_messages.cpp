#include "grib/grib_messages.h"

#include <algorithm>
#include <cstring>

namespace {

// Indicator, identification and end sections at least.
constexpr long kShortest = 40;

quint64 BigEndian(const char* bytes, int count)
{
    quint64 value = 0;
    for (int k = 0; k < count; ++k)
        value = value << 8 | quint64(static_cast<unsigned char>(bytes[k]));
    return value;
}

// The offset of the next "GRIB" from the file's position, or -1.
long FindStart(std::FILE* file, long fileSize)
{
    char window[4] = {};
    int filled = 0;
    for (long at = std::ftell(file); at < fileSize; ++at) {
        const int c = std::fgetc(file);
        if (c == EOF)
            return -1;
        std::memmove(window, window + 1, 3);
        window[3] = char(c);
        if (++filled >= 4 && std::memcmp(window, "GRIB", 4) == 0)
            return at - 3;
    }
    return -1;
}

}  // namespace

GribFraming ReadNextMessage(std::FILE* file, long fileSize, QByteArray& bytes)
{
    bytes.clear();
    const long start = FindStart(file, fileSize);
    if (start < 0)
        return GribFraming::End;
    char header[16] = {};
    std::fseek(file, start, SEEK_SET);
    const size_t got = std::fread(header, 1, sizeof(header), file);
    const long left = fileSize - start;
    quint64 length = 0;
    if (got >= 8 && header[7] == 1) {
        length = BigEndian(header + 4, 3);
        // ECMWF marks a GRIB 1 message above 8 MB by the top bit and counts its length in
        // units of 120 bytes, less a correction found in its last section.
        if ((length & 0x800000) != 0) {
            std::fseek(file, start, SEEK_SET);
            return left > 0x800000 ? GribFraming::LargeGrib1 : GribFraming::Damaged;
        }
    } else if (got == 16 && header[7] == 2) {
        length = BigEndian(header + 8, 8);
    } else {
        return GribFraming::Damaged;
    }
    if (length < quint64(kShortest) || length > quint64(left))
        return GribFraming::Damaged;
    bytes.resize(qsizetype(length));
    std::fseek(file, start, SEEK_SET);
    if (std::fread(bytes.data(), 1, size_t(length), file) != size_t(length) ||
        !bytes.endsWith("7777")) {
        bytes.clear();
        return GribFraming::Damaged;
    }
    return GribFraming::Message;
}

std::vector<QByteArray> SplitGrib2Fields(const QByteArray& message)
{
    // The sections in force: those of the last field, and the last bitmap given.
    QByteArray sections[8];
    QByteArray bitmap;
    std::vector<QByteArray> fields;
    const qsizetype end = message.size() - 4;  // "7777"
    qsizetype at = 16;
    int last = 0;
    bool inOrder = true;  // each section once, in the order of their numbers
    while (at < end) {
        if (end - at < 5)
            return {};
        const quint64 length = BigEndian(message.constData() + at, 4);
        const int number = static_cast<unsigned char>(message[at + 4]);
        if (length < 5 || length > quint64(end - at) || number < 1 || number > 7)
            return {};
        QByteArray section = message.mid(at, qsizetype(length));
        at += qsizetype(length);
        if (number == 6 && length >= 6) {
            const int indicator = static_cast<unsigned char>(section[5]);
            if (indicator == 0)
                bitmap = section;
            else if (indicator == 254) {  // the bitmap given before in this message
                if (bitmap.isEmpty())
                    return {};
                section = bitmap;
            }
        }
        sections[number] = section;
        inOrder = inOrder && number > last;
        last = number;
        if (number != 7)
            continue;
        for (int needed : {1, 3, 4, 5, 6})
            if (sections[needed].isEmpty())
                return {};
        if (inOrder && at == end)  // the message's one field, as it stands
            return {message};
        QByteArray field = message.left(16);
        for (int n = 1; n <= 7; ++n)
            field += sections[n];
        field += "7777";
        const quint64 total = quint64(field.size());
        for (int k = 0; k < 8; ++k)
            field[8 + k] = char(total >> (8 * (7 - k)) & 0xff);
        fields.push_back(field);
        // A field's own sections do not carry over to the next.
        sections[4].clear();
        sections[5].clear();
        sections[6].clear();
        sections[7].clear();
    }
    return fields;
}

QByteArray GridSectionOf(const QByteArray& message)
{
    const qsizetype size = message.size();
    if (size < 16)
        return {};
    if (message[7] == 1) {
        // The product definition follows the 8 bytes of the indicator; the grid description
        // follows it when its flag says so.
        const qsizetype pds = qsizetype(BigEndian(message.constData() + 8, 3));
        const bool hasGrid = (static_cast<unsigned char>(message[8 + 7]) & 0x80) != 0;
        const qsizetype at = 8 + pds;
        if (!hasGrid || pds < 28 || at + 3 > size)
            return {};
        const qsizetype length = qsizetype(BigEndian(message.constData() + at, 3));
        return length >= 3 && at + length <= size ? message.mid(at, length) : QByteArray();
    }
    for (qsizetype at = 16; at + 5 <= size;) {
        const qsizetype length = qsizetype(BigEndian(message.constData() + at, 4));
        if (length < 5 || at + length > size)
            return {};
        if (message[at + 4] == 3)
            return message.mid(at, length);
        at += length;
    }
    return {};
}

namespace {

void Blank(QByteArray& section, qsizetype from, qsizetype to)
{
    std::memset(section.data() + from, 0, size_t(to - from + 1));
}

}  // namespace

QByteArray ParameterBytesOf(const QByteArray& field)
{
    if (field.size() < 16 || field[7] != 2)
        return {};
    QByteArray named(1, field[6]);  // the discipline
    const qsizetype end = field.size() - 4;
    for (qsizetype at = 16; at + 5 <= end;) {
        const qsizetype length = qsizetype(BigEndian(field.constData() + at, 4));
        if (length < 5 || at + length > end)
            return {};
        QByteArray section = field.mid(at, length);
        at += length;
        // Offsets from the section's start, the octets counted from 0.
        switch (section[4]) {
            case 1:  // the reference time: year to second
                if (length < 21)
                    return {};
                Blank(section, 12, 18);
                break;
            case 2:
                break;
            case 3:  // the grid does not name the parameter
                continue;
            case 4: {
                const int templateNumber = int(BigEndian(section.constData() + 7, 2));
                // The unit of the step and the forecast time, then in templates 8 and 11 the
                // end of the time range; a range's length stays, as it may name the parameter
                // (a gust of the last 3 or 6 hours).
                const qsizetype rangeEnd = templateNumber == 8 ? 40 : templateNumber == 11 ? 43 : 0;
                if ((templateNumber > 1 && rangeEnd == 0) ||
                    length < std::max<qsizetype>(34, rangeEnd + 1))
                    return {};
                Blank(section, 17, 21);
                if (rangeEnd > 0)
                    Blank(section, rangeEnd - 6, rangeEnd);
                return named + section;
            }
            default:
                return {};
        }
        named += section;
    }
    return {};
}
