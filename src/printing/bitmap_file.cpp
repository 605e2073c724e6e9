#include "printing/bitmap_file.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kPixelsPerMetre = 2835;  // 72 dots per inch

void Append16(QByteArray& bytes, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Append32(QByteArray& bytes, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

}  // namespace

bool WriteBitmapFile(const QImage& picture, const QString& path)
{
    // A pixel of RGB32 is the word 0xffRRGGBB; in little-endian memory these are the bytes
    // blue, green, red and an unused one, as the bitmap keeps them.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const QImage rows = picture.convertToFormat(QImage::Format_RGB32);
    const qint64 rowBytes = qint64(rows.width()) * 4;
    const qint64 pixelBytes = rowBytes * rows.height();
    const quint32 offset = kFileHeaderBytes + kInfoHeaderBytes;
    QByteArray bytes;
    bytes.reserve(offset + pixelBytes);
    bytes.append("BM", 2);
    Append32(bytes, quint32(offset + pixelBytes));
    Append32(bytes, 0);
    Append32(bytes, offset);
    Append32(bytes, kInfoHeaderBytes);
    Append32(bytes, quint32(rows.width()));
    Append32(bytes, quint32(rows.height()));  // positive: bottom up
    Append16(bytes, 1);                       // planes
    Append16(bytes, 32);                      // bits a pixel
    Append32(bytes, 0);                       // uncompressed
    Append32(bytes, quint32(pixelBytes));
    Append32(bytes, kPixelsPerMetre);
    Append32(bytes, kPixelsPerMetre);
    Append32(bytes, 0);  // no palette
    Append32(bytes, 0);
    for (int y = rows.height() - 1; y >= 0; --y)
        bytes.append(reinterpret_cast<const char*>(rows.constScanLine(y)), rowBytes);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
