/*
 * Small formatters for plotted and tabulated values, and a byte converter for DOS umlauts. They
 * keep no state. Numbers are rounded by RoundHalfEven where a fixed step is wanted, and widths are
 * minimums: text that is too long is never cut.
 */
#include "data/text_helpers.h"

#include "data/units.h"

#include <cstdlib>

QString PadLeft(const QString& text, int width)
{
    // Only the exact text "-99" counts as missing; "-99.0" is shown as it is.
    const QString shown = text == QLatin1String("-99") ? QStringLiteral("   ") : text;
    return shown.rightJustified(width, u' ');
}

QString PadLeftWith(const QString& text, int width, const QString& fill)
{
    const qsizetype missing = width - text.size();
    if (missing <= 0)
        return text;
    // A fill of several characters overshoots the width: "7" with width 3 and fill "ab" gives
    // "abab7".
    return fill.repeated(missing) + text;
}

QString FormatFixed(double value, int width, int decimals)
{
    // A negative precision would make arg fall back to its default number of decimals.
    return QStringLiteral("%1").arg(value, width, 'f', decimals < 0 ? 0 : decimals);
}

QString TenthsText(double tenths)
{
    // 64-bit so that the magnitude of the smallest int is representable.
    const long long rounded = RoundHalfEven(tenths);
    const long long magnitude = std::llabs(rounded);
    // The sign is written separately because -5 / 10 is 0 and would lose it: -5 gives "-0.5".
    return QStringLiteral("%1%2.%3")
        .arg(rounded < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

QString TwoDigits(int n)
{
    if (n >= 0 && n <= 9)
        return QLatin1Char('0') + QString::number(n);
    return QString::number(n);
}

QString WaveHeightText(double decimetres)
{
    // The factor 0.2 counts half metres: 13 dm gives 2.6, rounded to 3, so 1.5 m.
    double metres = RoundHalfEven(decimetres * 0.2) / 2.0;
    // A small but present sea is never shown as flat calm.
    if (metres == 0 && decimetres > 0)
        metres = 0.5;
    return FormatFixed(metres, 3, 1);
}

QByteArray OemToAnsiUmlauts(QByteArray text)
{
    for (char& byte : text) {
        // Where char is signed, these bytes are negative and would match no case without the cast.
        switch (static_cast<unsigned char>(byte)) {
            case 0x81:
                byte = char(0xFC);
                break;  // ü
            case 0x84:
                byte = char(0xE4);
                break;  // ä
            case 0x8E:
                byte = char(0xC4);
                break;  // Ä
            case 0x94:
                byte = char(0xF6);
                break;  // ö
            case 0x99:
                byte = char(0xD6);
                break;  // Ö
            case 0x9A:
                byte = char(0xDC);
                break;  // Ü
            case 0xE1:
                byte = char(0xDF);
                break;  // ß
            default:
                break;
        }
    }
    return text;
}
