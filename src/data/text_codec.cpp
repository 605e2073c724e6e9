#include "data/text_codec.h"

#include "data/text_helpers.h"

#include <QStringDecoder>

#include <array>

namespace {

// 0x80-0x9F; the five bytes Windows leaves undefined keep their C1 code points.
constexpr std::array<char16_t, 32> kHighControlRange{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// ü ä Ä ö Ö Ü ß as code page 437 writes them.
bool IsDosGermanLetter(unsigned char byte)
{
    switch (byte) {
        case 0x81:
        case 0x84:
        case 0x8E:
        case 0x94:
        case 0x99:
        case 0x9A:
        case 0xE1:
            return true;
        default:
            return false;
    }
}

// Ä Ö Ü ß ä ö ü as Windows-1252 (and Latin-1) writes them, and its quotation marks and dashes,
// which stand for French letters in code page 437.
bool IsWindowsGermanLetterOrMark(unsigned char byte)
{
    switch (byte) {
        case 0x85:
        case 0x91:
        case 0x92:
        case 0x93:
        case 0x96:
        case 0x97:
        case 0xC4:
        case 0xD6:
        case 0xDC:
        case 0xDF:
        case 0xE4:
        case 0xF6:
        case 0xFC:
            return true;
        default:
            return false;
    }
}

bool LooksLikeDosText(const QByteArray& bytes)
{
    int dos = 0;
    int windows = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool besideLetter = (i > 0 && IsAsciiLetter(bytes[i - 1])) ||
                                  (i + 1 < bytes.size() && IsAsciiLetter(bytes[i + 1]));
        if (!besideLetter)
            continue;
        const auto byte = static_cast<unsigned char>(bytes[i]);
        dos += IsDosGermanLetter(byte) ? 1 : 0;
        windows += IsWindowsGermanLetterOrMark(byte) ? 1 : 0;
    }
    return dos > windows;
}

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ =
            (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighControlRange[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString DecodeTextBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

QString DecodeTextProduct(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(LooksLikeDosText(bytes) ? OemToAnsiUmlauts(bytes) : bytes);
}
