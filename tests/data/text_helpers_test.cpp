/*
 * Compares short texts, formatted numbers and converted bytes with the exact strings expected for
 * fixed-width display. The tables mix ordinary values with the edges where padding, rounding or
 * sign handling could go wrong. No state is shared, so the tests can run in any order.
 */
#include "data/text_helpers.h"

#include <gtest/gtest.h>

// Width is a minimum, so longer text is kept whole. The marker -99 is blanked after padding: five
// blanks at width 5, but three at width 2, while -990 is ordinary text.
TEST(TextPadding, PadLeftRightAlignsAndBlanksTheMissingMarker)
{
    const struct {
        const char* text;
        int width;
        const char* padded;
    } cases[] = {
        {"5", 3, "  5"},      {"-99", 5, "     "},   {"-99", 2, "   "},
        {"-990", 5, " -990"}, {"12345", 3, "12345"}, {"", 2, "  "},
        {"abc", 3, "abc"},    {"7", 0, "7"},         {"7", -4, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadLeft(c.text, c.width), c.padded) << c.text << " in " << c.width;
}

// The fill is added once per missing character, whatever its own length: "7" at width 3 lacks two,
// so "ab" gives "abab7". Here -99 is not blanked.
TEST(TextPadding, PadLeftWithRepeatsTheFillPerMissingCharacter)
{
    EXPECT_EQ(PadLeftWith("7", 3, "0"), "007");
    EXPECT_EQ(PadLeftWith("7", 3, "ab"), "abab7");
    EXPECT_EQ(PadLeftWith("1234", 3, "0"), "1234");
    EXPECT_EQ(PadLeftWith("-99", 5, " "), "  -99");
}

// A negative number of decimals counts as 0.
TEST(NumberText, FormatFixedRightAlignsWithTheGivenDecimals)
{
    const struct {
        double value;
        int width;
        int decimals;
        const char* text;
    } cases[] = {
        {1.5, 3, 1, "1.5"},       {1.25, 6, 2, "  1.25"}, {-3.14159, 7, 3, " -3.142"},
        {123.456, 3, 1, "123.5"}, {2.0, 4, 0, "   2"},    {0, 5, 2, " 0.00"},
        {1e6, 3, 1, "1000000.0"}, {2.0, 3, -1, "  2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

// Halves go to the even tenth first: 24.5 becomes 24 and "2.4", 25.5 becomes 26 and "2.6". The
// lowest int is included because its positive counterpart does not fit an int.
TEST(NumberText, TenthsGetAPointBeforeTheLastDigit)
{
    const struct {
        double tenths;
        const char* text;
    } cases[] = {
        {25, "2.5"},   {5, "0.5"},    {0, "0.0"},   {123, "12.3"}, {10, "1.0"},
        {24.5, "2.4"}, {25.5, "2.6"}, {-5, "-0.5"}, {-25, "-2.5"}, {-2147483648.0, "-214748364.8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TenthsText(c.tenths), c.text) << c.tenths;
}

TEST(NumberText, TwoDigitsPadsSingleDigits)
{
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(9), "09");
    EXPECT_EQ(TwoDigits(10), "10");
    EXPECT_EQ(TwoDigits(123), "123");
}

// Heights go to the nearest 5 dm, ties to the even step: 12.5 is 2.5 steps and gives 1.0, 17.5 is
// 3.5 steps and gives 2.0. A positive height shows at least 0.5, so 0.1 does not look like a calm
// sea.
TEST(NumberText, WaveHeightInHalfMetres)
{
    const struct {
        double decimetres;
        const char* text;
    } cases[] = {
        {14, "1.5"},   {12, "1.0"},   {2, "0.5"},  {3, "0.5"}, {13, "1.5"},
        {0, "0.0"},    {0.1, "0.5"},  {5, "0.5"},  {8, "1.0"}, {12.5, "1.0"},
        {17.5, "2.0"}, {100, "10.0"}, {-1, "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaveHeightText(c.decimetres), c.text) << c.decimetres;
}

TEST(CodePages, GermanLettersOfCodePage437BecomeWindows1252)
{
    EXPECT_EQ(OemToAnsiUmlauts(QByteArray("\x81\x84\x8E\x94\x99\x9A\xE1")),
              QByteArray("\xFC\xE4\xC4\xF6\xD6\xDC\xDF"));
    // The literal is split because the letter e is a hex digit and would otherwise be read as part
    // of the \xE1 escape.
    EXPECT_EQ(OemToAnsiUmlauts(QByteArray("Stra\xE1"
                                          "e")),
              QByteArray("Stra\xDF"
                         "e"));
}

TEST(CodePages, OtherBytesStayAsTheyAre)
{
    // Each byte value sits at its own index, so the index is also the expected value after
    // conversion.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QByteArray converted = OemToAnsiUmlauts(all);
    ASSERT_EQ(converted.size(), 256);
    const QByteArray german("\x81\x84\x8E\x94\x99\x9A\xE1");
    for (int b = 0; b < 256; ++b) {
        if (!german.contains(char(b))) {
            EXPECT_EQ(converted[b], char(b)) << b;
        }
    }
}
