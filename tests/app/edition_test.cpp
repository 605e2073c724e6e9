/*
 * Checks that the edition is recognised from a key anywhere in the program's file name, in upper
 * or lower case, and that edition names convert back to the same edition. Detection accepts extra
 * characters around the key, while conversion from a name needs the whole name.
 */
#include "base/edition.h"

#include <gtest/gtest.h>

TEST(Edition, DetectedFromTheProgramFileName)
{
    // Results are optional: a file name without a key, or an empty one, gives no edition rather
    // than a default.
    const struct {
        const char* file;
        std::optional<Edition> edition;
    } cases[] = {
        {"/opt/mareva/mareva", Edition::MAREVA},
        {"/opt/mareva/naviro", Edition::NAVIRO},
        {"suppla", Edition::SUPPLA},
        {"/x/LITORA", Edition::LITORA},
        {"velira", Edition::VELIRA},
        {"zonaris", Edition::ZONARIS},
        {"Explora32", Edition::EXPLORA},
        // The more specific key is searched before "marev".
        {"MAREVA-LITORA.exe", Edition::LITORA},
        {"marevazonar", Edition::ZONARIS},
        // Only the file name counts, not its directory.
        {"/home/naviro/bin/mareva", Edition::MAREVA},
        {"/opt/mareva/weather", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEdition(QString::fromLatin1(c.file)), c.edition) << c.file;
}

TEST(Edition, NamesRoundTrip)
{
    for (Edition e : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                      Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        EXPECT_EQ(EditionFromName(EditionName(e)), e);
        // A name must also be detected as its own edition, which would fail if another edition's
        // key were found in it first.
        EXPECT_EQ(DetectEdition(EditionName(e)), e);
    }
    EXPECT_EQ(EditionFromName("Litora"), Edition::LITORA);
    // Upper and lower case may differ, but an abbreviation is not accepted.
    EXPECT_EQ(EditionFromName("lit"), std::nullopt);
}
