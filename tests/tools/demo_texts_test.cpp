/*
 * Generates the demo texts for a situation at 06:00 UTC on 18 December 2026 and checks them
 * through the program's own readers, not against stored copies. The first test asks the text
 * windows' functions which file names they would open and looks these up among the generated
 * names. The second decodes the raw bytes as a viewer would. The third writes the files to a
 * temporary directory and lets the sea area forecast reader load them. No state passes between the
 * tests, so they may run in any order.
 */
#include "demo_texts.h"
#include "chart/sea_area_forecast.h"
#include "data/places.h"
#include "data/text_codec.h"
#include "viewers/region_windows.h"
#include "viewers/text_products.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<QString, QByteArray> TextsOf(const Situation& situation)
{
    // Keyed by file name so that a test can look up the very name a window would open. If two
    // texts had the same name, the later one would stay.
    std::map<QString, QByteArray> texts;
    for (const DemoPicture& text : MakeDemoTexts(situation))
        texts[text.fileName] = text.bytes;
    return texts;
}

}  // namespace

// Every item of every edition's text window opens a demo text, in both regions, and so do the
// texts the windows open with; VELIRA's forecast is that of the region chosen, any of them.
TEST(DemoTexts, EveryProductOfEveryEditionsWindowIsThereInBothRegions)
{
    const std::map<QString, QByteArray> texts =
        TextsOf(Situation(QDateTime(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC)));
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        // One package number is enough for the other editions. VELIRA is run through its whole
        // region list, because there the package number in the context is the region.
        std::vector<int> packages{1};
        if (edition == Edition::VELIRA)
            packages = RegionNumbersOf(edition);
        for (const char* letter : {"n", "s"})
            for (int package : packages) {
                const TextProductContext context{edition, QString::fromLatin1(letter), package,
                                                 false, QString()};
                SCOPED_TRACE(InfoOf(edition).name + std::string(" ") + letter + " " +
                             std::to_string(package));
                const std::vector<TextFolder> folders = TextFolders(edition, context.regionLetter);
                for (int f = 0; f < int(folders.size()); ++f)
                    for (int i = 0; i < int(folders[f].items.size()); ++i) {
                        // f and i index the folders fetched above for the same edition and letter,
                        // so each pair must give a name. The ASSERT stops the test before an empty
                        // optional is dereferenced.
                        const std::optional<QString> product = TextProductName(context, f, i);
                        ASSERT_TRUE(product.has_value());
                        const QString file = TextFileName(context, *product);
                        EXPECT_TRUE(texts.contains(file)) << file.toStdString();
                    }
                if (edition == Edition::LITORA) {
                    EXPECT_TRUE(texts.contains(QString::fromLatin1(kWaterLevelNoteFile)));
                }
                // The text a window starts with depends on this flag, so both values are looked
                // up.
                for (bool reports : {true, false}) {
                    const QString file =
                        TextFileName(context, StartProductOf(context, reports).productName);
                    EXPECT_TRUE(texts.contains(file)) << file.toStdString();
                }
            }
    }
}

TEST(DemoTexts, EncodingsDifferButEveryTextReadsRight)
{
    const std::map<QString, QByteArray> texts =
        TextsOf(Situation(QDateTime(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC)));
    // The situation comes from a DOS program, the warnings from Windows.
    const QByteArray& dos = texts.at("lage.xxn");
    // Byte 0x81 is ü in the DOS code pages 437 and 850, while Windows-1252 has it at 0xFC. The hex
    // escape ends where it should because 'r' is no hex digit.
    EXPECT_TRUE(dos.contains("f\x81r Nord- und Ostsee"));
    EXPECT_TRUE(dos.contains("\r\n"));
    EXPECT_TRUE(texts.at("warn.xxn").contains("f\xFCr"));
    for (const auto& [name, bytes] : texts) {
        // The characters refused below each betray one mistake: Ã is the first byte of a UTF-8
        // umlaut read as Latin-1, and U+0081, U+201E and U+201D are the DOS bytes of ü, ä and ö
        // read as Windows-1252. A demo text can therefore not use „ or ” as quotation marks.
        const QString text = DecodeTextProduct(bytes);
        EXPECT_FALSE(text.contains(u'\uFFFD')) << name.toStdString();
        // Mojibake of a German letter read in the wrong code page.
        EXPECT_FALSE(text.contains(u'\u00C3') || text.contains(u'\u0081') ||
                     text.contains(u'\u201E') || text.contains(u'\u201D'))
            << name.toStdString();
    }
    EXPECT_TRUE(DecodeTextProduct(dos).startsWith("Seewetterbericht für Nord- und Ostsee\r\n"));
    EXPECT_TRUE(DecodeTextProduct(texts.at("lage.xxs")).contains("Ägäis"));
    // Positions read as degrees and hemispheres.
    EXPECT_TRUE(DecodeTextProduct(texts.at("Mifri.xxn"))
                    .contains(QRegularExpression(R"(\(\d+\.\d [NS] \d+\.\d [OW]\))")));
}

TEST(DemoTexts, TheEnglishSituationIsABulletinTheChartReads)
{
    const QDateTime base(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC);
    QTemporaryDir dir;
    for (const DemoPicture& text : MakeDemoTexts(Situation(base))) {
        // The file is closed at the end of each turn, when the QFile goes out of scope, so its
        // bytes are on disk before the forecast is read.
        QFile file(dir.filePath(text.fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.bytes);
    }
    TRegion4 areas;
    FillSeaAreas(areas);
    ASSERT_TRUE(ReadSeaAreaForecast(areas, dir.path()));
    // The bulletin is valid from six hours before the situation: 06:00 less 6 h is 00:00 UTC of
    // the same day.
    EXPECT_EQ(areas.ValidFrom, base.addSecs(-6 * 3600));
    for (const char* name : {"german bight", "dogger", "viking", "kattegat", "western baltic"}) {
        // -1 stands for a name that is not in the table; the ASSERT below keeps it from being used
        // as an index.
        int area = -1;
        for (int i = 0; i < kSeaAreaCount; ++i)
            if (areas.AreaName[i] == QLatin1String(name))
                area = i;
        ASSERT_GE(area, 0) << name;
        EXPECT_FALSE(areas.TextA[area].isEmpty()) << name;
        EXPECT_FALSE(areas.TextB[area].isEmpty()) << name;
    }
}
