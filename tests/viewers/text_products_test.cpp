/*
 * These tests follow a text product from the menu to the screen: the edition and region letter
 * decide the folders and items, an item's position gives a product name, that name becomes a file
 * name in the data directory, and the file is read into lines. Tables of cases cover the
 * differences between editions. The file tests work in temporary directories, because the name
 * chosen can depend on which files exist there.
 */
#include "viewers/text_products.h"

#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The German captions of a folder's items, joined by "|".
QString ItemCaptions(const TextFolder& folder)
{
    // Joining the captions lets one comparison check number, wording and order of the items
    // together.
    QStringList captions;
    for (const TextItem& item : folder.items)
        captions << CaptionOf(item, Language::German);
    return captions.join(u'|');
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test goes on. The file is closed when
    // it goes out of scope, so the caller can read the bytes at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

}  // namespace

TEST(TextProducts, FoldersFollowEditionAndRegion)
{
    // The letter alone can change the list: MAREVA and VELIRA show Warnungen for "n" but not for
    // "s". NAVIRO keeps it for "s" too, so the rule depends on both values.
    const struct {
        Edition edition;
        const char* letter;
        QString reports;
        QString forecasts;
    } cases[] = {
        {Edition::MAREVA, "n", "Wetterlage|Warnungen|Wettermeldungen",
         "Mittelfrist Westteil|Mittelfrist Ostteil|Wetterentwicklung|Küstenstationen"},
        {Edition::MAREVA, "s", "Wetterlage|Wettermeldungen",
         "Mittelfrist Westteil|Mittelfrist Ostteil"},
        {Edition::SUPPLA, "n", "Wetterlage|Warnungen|Wettermeldungen",
         "Mittelfrist Westteil|Mittelfrist Ostteil|Wetterentwicklung"},
        {Edition::ZONARIS, "s", "Wetterlage|Wettermeldungen",
         "Mittelfrist Westteil|Mittelfrist Ostteil"},
        {Edition::EXPLORA, "n", "Wetterlage|Warnungen|Wettermeldungen|Zusatzinformationen",
         "Mittelfrist Westteil|Mittelfrist Ostteil|Wetterentwicklung"},
        {Edition::VELIRA, "n", "Wetterlage|Warnungen|Wettermeldungen|Seemeteorologe",
         "Mittelfrist"},
        {Edition::VELIRA, "s", "Wetterlage|Wettermeldungen", "Mittelfrist"},
        {Edition::NAVIRO, "s", "Wetterlage|Warnungen|Zusatzinformationen", ""},
        {Edition::LITORA, "n", "Wetterlage|Warnungen|Seemeteorologe",
         "Wetterentwicklung|Mittelfrist Westteil|Mittelfrist Ostteil"},
    };
    for (const auto& c : cases) {
        const std::vector<TextFolder> folders =
            TextFolders(c.edition, QString::fromLatin1(c.letter));
        const std::string what = EditionName(c.edition).toStdString() + " " + c.letter;
        // Both folders are indexed below, so a shorter list has to stop the test.
        ASSERT_GE(folders.size(), 2u) << what;
        EXPECT_EQ(CaptionOf(folders[0], Language::German), "Aktuelle Meldungen") << what;
        EXPECT_EQ(CaptionOf(folders[1], Language::English), "forecast") << what;
        EXPECT_EQ(ItemCaptions(folders[0]), c.reports) << what;
        EXPECT_EQ(ItemCaptions(folders[1]), c.forecasts) << what;
        // NAVIRO's forecast folder is disabled, not left out, so that folder 1 means forecasts in
        // each of these editions.
        EXPECT_EQ(folders[1].enabled, c.edition != Edition::NAVIRO) << what;
        EXPECT_EQ(folders.size(), c.edition == Edition::LITORA ? 3u : 2u) << what;
    }
}

TEST(TextProducts, ItemsCarryTheirIconsAndDescriptions)
{
    const std::vector<TextFolder> mareva = TextFolders(Edition::MAREVA, "n");
    std::vector<int> icons;
    for (const TextFolder& folder : mareva)
        for (const TextItem& item : folder.items)
            icons.push_back(item.icon);
    // The icons run on across both folders: the first three belong to the reports, the other four
    // to the forecasts.
    EXPECT_EQ(icons, (std::vector<int>{0, 9, 1, 5, 4, 3, 6}));
    EXPECT_EQ(DescriptionOf(mareva[0].items[1], Language::German), "Warnhinweise");
    EXPECT_EQ(DescriptionOf(mareva[1].items[3], Language::English), "selected coastal stations");
    // VELIRA's only forecast item is captioned Mittelfrist, but it has the icon and the
    // description of a Wetterentwicklung item; MAREVA also uses icon 3 for that one.
    EXPECT_EQ(TextFolders(Edition::VELIRA, "n")[1].items[0].icon, 3);
    EXPECT_EQ(DescriptionOf(TextFolders(Edition::VELIRA, "n")[1].items[0], Language::German),
              "Wetterentwicklung");

    // The folder is copied, because the vector it comes from is gone after this statement.
    const TextFolder water = TextFolders(Edition::LITORA, "n")[2];
    // The water level folder keeps its German captions and descriptions when English is asked for.
    EXPECT_EQ(CaptionOf(water, Language::English), "Wasserstand");
    EXPECT_EQ(ItemCaptions(water),
              "Nordseeküste|Emsrevier|Jaderevier|Weserrevier|Elberevier|"
              "Nordfriesland|Ostseeküste");
    EXPECT_EQ(DescriptionOf(water.items[6], Language::English), "Ostseeküste");
    EXPECT_EQ(water.items[0].icon, 7);
}

TEST(TextProducts, EachItemNamesItsProduct)
{
    // A product is found by position, so the same index can mean different products. Index 1 of
    // MAREVA's reports is "warn" for "n" but "meld" for "s", where the warnings are missing and
    // the rest moves up.
    const struct {
        Edition edition;
        const char* letter;
        // The package number enters VELIRA's forecast name with two digits: 7 gives mifri07.xxr
        // and 23 gives mifri23.xxr.
        int package;
        int folder;
        // For LITORA the number in the name is derived from the index. Forecast items 0 and 2 give
        // mifri2 and mifri4, that is index plus two, while water level items 0 and 6 give hyd_wvd1
        // and hyd_wvd7, index plus one.
        int index;
        // Some names are full file names, others are stems such as "lage" that still need their
        // extension from TextFileName.
        const char* expected;  // nullptr: the item opens nothing
    } cases[] = {
        {Edition::MAREVA, "n", 1, 0, 0, "lage"},
        {Edition::MAREVA, "n", 1, 0, 1, "warn"},
        {Edition::MAREVA, "s", 1, 0, 1, "meld"},
        {Edition::MAREVA, "n", 1, 0, 2, "meld"},
        {Edition::MAREVA, "n", 1, 0, 3, nullptr},
        {Edition::LITORA, "n", 1, 0, 1, "warn"},
        {Edition::LITORA, "n", 1, 0, 2, "seemet.txt"},
        {Edition::VELIRA, "s", 1, 0, 2, "seemet.txt"},
        {Edition::ZONARIS, "s", 1, 0, 2, "seemet.txt"},
        {Edition::ZONARIS, "n", 1, 0, 2, "meld"},
        {Edition::NAVIRO, "n", 1, 0, 2, "ZusatzF.txt"},
        {Edition::NAVIRO, "n", 1, 0, 3, "zusatzF.txt"},
        {Edition::VELIRA, "n", 1, 0, 3, "seemet.txt"},
        {Edition::EXPLORA, "n", 1, 0, 3, "zusatz.txt"},
        {Edition::LITORA, "n", 1, 1, 0, "mifri2.xxk"},
        {Edition::LITORA, "n", 1, 1, 2, "mifri4.xxk"},
        {Edition::VELIRA, "n", 7, 1, 0, "mifri07.xxr"},
        {Edition::VELIRA, "n", 23, 1, 0, "mifri23.xxr"},
        {Edition::MAREVA, "n", 1, 1, 0, "mifrin.xxn"},
        {Edition::MAREVA, "s", 1, 1, 1, "Mifrio.xxs"},
        {Edition::EXPLORA, "n", 1, 1, 0, "mifrin.xxp"},
        {Edition::MAREVA, "n", 1, 1, 2, "Mifri"},
        {Edition::MAREVA, "n", 1, 1, 3, "Kueste.xxn"},
        {Edition::EXPLORA, "n", 1, 1, 3, "Kueste.xxn"},
        {Edition::LITORA, "n", 1, 2, 0, "hyd_wvd1.xxk"},
        {Edition::LITORA, "n", 1, 2, 6, "hyd_wvd7.xxk"},
        {Edition::MAREVA, "n", 1, 2, 0, nullptr},
    };
    for (const auto& c : cases) {
        const TextProductContext context{c.edition, QString::fromLatin1(c.letter), c.package, false,
                                         QString()};
        const std::optional<QString> name = TextProductName(context, c.folder, c.index);
        const std::string what = EditionName(c.edition).toStdString() + " " + c.letter + " " +
                                 std::to_string(c.folder) + "/" + std::to_string(c.index);
        // An item that opens nothing must give no name at all. In the other branch "(none)" stands
        // in for a missing name, so that the failure message stays readable.
        if (c.expected == nullptr)
            EXPECT_FALSE(name.has_value()) << what;
        else
            EXPECT_EQ(name.value_or("(none)"), QString::fromLatin1(c.expected)) << what;
    }
}

// Each test gets its own empty directory, so the files touched in one cannot change the names
// found in another. Name asks for the file name of a product there, by default for MAREVA and
// region "n".
class TextFileNames : public ::testing::Test {
protected:
    QString Name(const QString& product, bool english, Edition edition = Edition::MAREVA,
                 const char* letter = "n")
    {
        return TextFileName({edition, QString::fromLatin1(letter), 1, english, dir.path()},
                            product);
    }
    void Touch(const char* name) { Write(dir.filePath(QString::fromLatin1(name)), "text\n"); }

    QTemporaryDir dir;
};

TEST_F(TextFileNames, StemsAreCompletedWithTheFileLetter)
{
    // MAREVA completes the stem with the region letter. LITORA and EXPLORA have a letter of their
    // own instead: "warn" for EXPLORA gives warn.xxp although the region is "s".
    EXPECT_EQ(Name("lage", false), "lage.xxn");
    EXPECT_EQ(Name("meld", false, Edition::MAREVA, "s"), "meld.xxs");
    EXPECT_EQ(Name("lage", false, Edition::LITORA), "lage.xxk");
    EXPECT_EQ(Name("warn", false, Edition::EXPLORA, "s"), "warn.xxp");
    EXPECT_TRUE(IsStem("Mifri"));
    EXPECT_FALSE(IsStem("seemet.txt"));
    EXPECT_FALSE(IsStem("mifri07.xxr"));
}

TEST_F(TextFileNames, EnglishTakesTheEnglishVariantWhenThereIsOne)
{
    // The order of these steps matters, as each adds one file and asks again. With no file at all,
    // and then with only the German one, the plain name comes back.
    EXPECT_EQ(Name("lage", true), "lage.xxn");
    Touch("lage.xxn");
    EXPECT_EQ(Name("lage", true), "lage.xxn");
    // The English variant has an "e" after the stem, before the extension. Once it exists English
    // takes it, while German stays with lage.xxn.
    Touch("lagee.xxn");
    EXPECT_EQ(Name("lage", true), "lagee.xxn");
    EXPECT_EQ(Name("lage", false), "lage.xxn");
    // Mifri.xxn does not exist here, so the English variant is found without a German file beside
    // it.
    Touch("Mifrie.xxn");
    EXPECT_EQ(Name("Mifri", true), "Mifrie.xxn");
}

TEST_F(TextFileNames, NamesWithAnExtensionGetNoEnglishVariant)
{
    // The "e" is tried in both places, before and after the extension, so that neither spelling
    // may be taken for an English variant.
    Touch("seemet.txt");
    Touch("seemete.txt");
    Touch("seemet.txte");
    Touch("mifrine.xxn");
    EXPECT_EQ(Name("seemet.txt", true), "seemet.txt");
    EXPECT_EQ(Name("mifrin.xxn", true), "mifrin.xxn");
}

TEST_F(TextFileNames, TheDirectoryIsSearchedWithoutRegardToCase)
{
    Touch("LAGE.XXN");
    Touch("mifrio.xxn");
    Touch("Warne.XXN");
    // The name comes back as it is spelled on disk, not as it was asked for; a file system that
    // respects case could not open it otherwise.
    EXPECT_EQ(Name("lage", false), "LAGE.XXN");
    EXPECT_EQ(Name("Mifrio.xxn", false), "mifrio.xxn");
    // Both rules work together here: the English variant is looked for, and found in spite of its
    // capitals.
    EXPECT_EQ(Name("warn", true), "Warne.XXN");
    EXPECT_EQ(Name("Kueste.xxn", false), "Kueste.xxn");  // missing: as built
}

TEST(TextProducts, TheStartTextDependsOnTheEntryAndEdition)
{
    const struct {
        Edition edition;
        // True asks for the start text of the reports, in folder 0, and false for that of the
        // forecasts, in folder 1.
        bool reports;
        int folder;
        const char* product;
        const char* captionKey;
    } cases[] = {
        {Edition::MAREVA, true, 0, "lage", "Str7"},
        {Edition::LITORA, true, 0, "lage", "Str7"},
        {Edition::MAREVA, false, 1, "mifrin.xxn", "Str16"},
        {Edition::EXPLORA, false, 1, "mifrin.xxp", "Str16"},
        {Edition::LITORA, false, 1, "mifri1.xxk", "Str1"},
        {Edition::VELIRA, false, 1, "mifri05.xxr", "Str8"},
    };
    for (const auto& c : cases) {
        // Package 5 shows in VELIRA's mifri05.xxr only. LITORA starts with mifri1.xxk, a number
        // below those of the forecast items tested above.
        const TextStartProduct start =
            StartProductOf({c.edition, QStringLiteral("n"), 5, false, QString()}, c.reports);
        const std::string what = EditionName(c.edition).toStdString();
        EXPECT_EQ(start.folder, c.folder) << what;
        EXPECT_EQ(start.productName, QString::fromLatin1(c.product)) << what;
        EXPECT_EQ(start.captionKey, QString::fromLatin1(c.captionKey)) << what;
    }
}

TEST(TextProducts, TitlesNameTheRegionExceptForRegionEditions)
{
    EXPECT_EQ(TextTitle(Edition::MAREVA, "n", "Wetterlage", Language::German),
              "Nordeuropa Wetterlage");
    EXPECT_EQ(TextTitle(Edition::MAREVA, "s", "synoptic situation", Language::English),
              "southeurope synoptic situation");
    // LITORA is titled Nordeuropa even with the letter "s". VELIRA and ZONARIS show the caption
    // alone.
    EXPECT_EQ(TextTitle(Edition::LITORA, "s", "Warnungen", Language::German),
              "Nordeuropa Warnungen");
    EXPECT_EQ(TextTitle(Edition::VELIRA, "n", "Mittelfrist", Language::German), "Mittelfrist");
    EXPECT_EQ(TextTitle(Edition::ZONARIS, "s", "Wetterlage", Language::German), "Wetterlage");
}

TEST(TextProducts, ReadingSplitsLinesAndDecodes)
{
    QTemporaryDir dir;
    const struct {
        const char* what;
        // Some literals are split after a hex escape because the next letter is itself a hex
        // digit: "\x94" followed directly by "en" would be read as one longer escape.
        QByteArray bytes;
        // Blank lines and leading spaces are kept, but the line end that closes the text adds no
        // empty line. The DOS end mark 0x1A disappears without leaving a line.
        QStringList lines;
    } cases[] = {
        {"CR LF",
         "Deutsche Bucht:\r\nNW 6, B\x94"
         "en 8\r\n\r\nEnde\r\n",
         {"Deutsche Bucht:", "NW 6, Böen 8", "", "Ende"}},
        {"LF and UTF-8",
         "S\xC3\xBC"
         "dost 4\nsp\xC3\xA4ter 5",
         {"Südost 4", "später 5"}},
        {"CR and a DOS end mark",
         "Seegang 2 m\r\rSicht gut\r\x1A",
         {"Seegang 2 m", "", "Sicht gut"}},
        {"Latin-1", "K\xFCste\n", {"Küste"}},
        {"blank first line", "\n  Wetterlage\n", {"", "  Wetterlage"}},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("t.xxn"));
        // Each case overwrites the same file; opening it for writing empties it first, so nothing
        // of a longer text remains.
        Write(path, c.bytes);
        EXPECT_EQ(ReadTextProduct(path).value_or(QStringList{"(none)"}), c.lines) << c.what;
    }
}

TEST(TextProducts, NothingToShowIsNone)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.xxn"));
    Write(empty, "");
    const QString blanks = dir.filePath(QStringLiteral("blanks.xxn"));
    // White space, line ends and the end mark together still count as no text.
    Write(blanks, " \r\n\t\r\n\x1A");
    const QString large = dir.filePath(QStringLiteral("large.xxn"));
    // One byte above the limit is enough for the file to be refused as a whole; it is not cut to
    // size.
    Write(large, QByteArray(kMaxTextProductBytes + 1, 'x'));
    const QString sub = dir.filePath(QStringLiteral("folder.xxn"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xxn")));

    // The last two can be opened by name but are no ordinary files: a directory, and a device that
    // never reaches an end, which a reader waiting for the end would read forever.
    for (const QString& path : {dir.filePath(QStringLiteral("missing.xxn")), empty, blanks, large,
                                sub, QStringLiteral("/dev/zero")})
        EXPECT_FALSE(ReadTextProduct(path).has_value()) << path.toStdString();
    EXPECT_EQ(TextProductTexts().Text("str20", Language::German),
              "Datei nicht gefunden oder keine Information vorhanden");
}
