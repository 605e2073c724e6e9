#include "data/text_codec.h"

#include <gtest/gtest.h>

TEST(TextCodec, Windows1252MapsTheTypographicRangeAndLatin1)
{
    const struct {
        unsigned char byte;
        char16_t expected;
    } cases[] = {
        {0x41, u'A'},
        {0x80, 0x20AC},
        {0x8A, 0x0160},
        {0x96, 0x2013},
        {0x9F, 0x0178},
        {0x81, 0x0081},
        {0x9D, 0x009D},  // undefined in Windows-1252: kept as C1
                         // controls
        {0xA0, 0x00A0},
        {0xC4, u'Ä'},
        {0xDC, u'Ü'},
        {0xDF, u'ß'},
        {0xFF, u'ÿ'},
        {0x00, 0x0000},
    };
    for (const auto& c : cases) {
        const QString text = DecodeWindows1252(QByteArray(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1) << int(c.byte);
        EXPECT_EQ(text[0].unicode(), c.expected) << int(c.byte);
    }
}

TEST(TextCodec, PicksUtf8OnlyWhenTheBytesAreValidUtf8)
{
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"DF\xC3\x9C Eintrag", QStringLiteral("DFÜ Eintrag")},
        {"\xEF\xBB\xBF[Server]", QStringLiteral("[Server]")},  // byte-order mark dropped
        {"DF\xDC Eintrag", QStringLiteral("DFÜ Eintrag")},
        {"\x80 5", QStringLiteral("€ 5")},
        // One stray byte makes the whole text Windows-1252, also the UTF-8-looking part.
        {"\xC3\x9C \xFC", QStringLiteral("Ã\u0153 ü")},
        // Overlong and surrogate forms are not UTF-8.
        {"\xC0\xAF", QStringLiteral("À¯")},
        {"\xED\xA0\x80", QStringLiteral("í\u00A0€")},
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextBytes(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(TextCodec, TextProductsAreReadInTheEncodingTheirBytesShow)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"UTF-8",
         "S\xC3\xBC"
         "d B\xC3\xB6"
         "en",
         QStringLiteral("Süd Böen")},
        {"DOS code page 437",
         "S\x81"
         "d B\x94"
         "en, Stra\xE1"
         "e, \x8E"
         "nderung",
         QStringLiteral("Süd Böen, Straße, Änderung")},
        {"Latin-1",
         "S\xFC"
         "d B\xF6"
         "en",
         QStringLiteral("Süd Böen")},
        // Latin-1 letters outnumber a lone acute a.
        {"Latin-1 with an accent",
         "Malaga (M\xE1laga), S\xFC"
         "d, N\xF6rdlich",
         QStringLiteral("Malaga (Málaga), Süd, Nördlich")},
        // Box-drawing lines are no letters: the umlauts beside letters decide.
        {"DOS with a table rule",
         "\xC4\xC4\xC4\xC4\xC4\xC4\nB\x94"
         "en",
         QStringLiteral("ÄÄÄÄÄÄ\nBöen")},
        // Windows quotation marks around a word are no DOS umlauts.
        {"Windows quotation marks",
         "\x84Nebel\x93 und \x93"
         "fog\x94",
         QStringLiteral("„Nebel“ und “fog”")},
        {"ASCII", "NW 5", QStringLiteral("NW 5")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextProduct(c.bytes), c.expected) << c.what;
}
