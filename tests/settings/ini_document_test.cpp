/*
 * Checks reading, changing and writing back an ini document. Most tests parse bytes, look values
 * up or set them, and then compare ToBytes with the expected text or parse it again, so both
 * directions are covered. Lines that are not entries must survive a round trip, and lookups ignore
 * case and take the first match. The file reader is tested on real files in a temporary directory.
 */
#include "settings/ini_document.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds the awkward cases together: an entry before any section, blanks and a tab around a key, a
// line without an equals sign, a repeated key, and a section repeated in another case.
const QByteArray kSample =
    "; written by hand\n"
    "stray=before any section\n"
    "[Region]\n"
    "Nord = 600\n"
    "  Sued\t=\t475  \n"
    "this line is no entry\n"
    "Nord=999\n"
    "\n"
    "[Server]\n"
    "LoginPw=kept\n"
    "\n"
    "[region]\n"
    "West=-150\n";

}  // namespace

TEST(IniDocument, FindsSectionsAndKeysWithoutRegardToCaseFirstOneWins)
{
    const IniDocument doc = IniDocument::Parse(kSample);
    const struct {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    } cases[] = {
        {"Region", "Nord", QStringLiteral("600")},  // the first of two
        {"REGION", "nord", QStringLiteral("600")},
        {"Region", "Sued", QStringLiteral("475")},  // blanks and tabs around removed
        {"Region", "West", std::nullopt},           // only in the second [region]
        {"Server", "LoginPw", QStringLiteral("kept")},
        {"Server", "Nord", std::nullopt},
        {"", "stray", std::nullopt},  // lines before the first section belong to none
        {"Missing", "Nord", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doc.Value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected)
            << c.section << "/" << c.key;
    }
}

TEST(IniDocument, WritesBackWhatItReadUnchanged)
{
    EXPECT_EQ(IniDocument::Parse(kSample).ToBytes(), kSample);
    // Windows line ends are read; the document is written with plain ones.
    QByteArray windows = kSample;
    windows.replace("\n", "\r\n");
    // The line ends are the only difference between the two inputs, so both must give the same
    // bytes.
    EXPECT_EQ(IniDocument::Parse(windows).ToBytes(), kSample);
}

TEST(IniDocument, SetValueReplacesInPlaceAppendsToItsSectionOrAddsASection)
{
    IniDocument doc = IniDocument::Parse(kSample);
    doc.SetValue("region", "SUED", "480");     // in place, the key keeps its spelling
    doc.SetValue("Region", "Nord", "600");     // unchanged value: line left as it was
    doc.SetValue("Region", "Ost", "305");      // new key at the end of the first [Region]
    doc.SetValue("Abfolge", "Iniwrite", "1");  // new section at the end
    doc.SetValue("Abfolge", "Legende", "2");
    // A replaced line loses its blanks and becomes Sued=480, while the unchanged Nord line keeps
    // them. Ost goes before the blank line that closes its section, and a new section is set off
    // by a blank line.
    EXPECT_EQ(doc.ToBytes(),
              "; written by hand\n"
              "stray=before any section\n"
              "[Region]\n"
              "Nord = 600\n"
              "Sued=480\n"
              "this line is no entry\n"
              "Nord=999\n"
              "Ost=305\n"
              "\n"
              "[Server]\n"
              "LoginPw=kept\n"
              "\n"
              "[region]\n"
              "West=-150\n"
              "\n"
              "[Abfolge]\n"
              "Iniwrite=1\n"
              "Legende=2\n");
}

TEST(IniDocument, AValueCannotStartALineOfItsOwn)
{
    IniDocument doc;
    doc.SetValue("Region", "Strecke", "Kiel\n[Server]\r\nFTP Pw=stolen");
    const IniDocument reread = IniDocument::Parse(doc.ToBytes());
    EXPECT_EQ(reread.Value("Server", "FTP Pw"), std::nullopt);
    // Each line break character becomes one blank, so \n gives one and \r\n two. Otherwise the
    // rest of the value would be read back as a section and an entry.
    EXPECT_EQ(reread.Value("Region", "Strecke"), QStringLiteral("Kiel [Server]  FTP Pw=stolen"));
}

TEST(IniDocument, ReadsUtf8AndWindows1252WritesUtf8)
{
    // A lone DC or FC byte here is not valid UTF-8, so the bytes are taken as Windows-1252. The
    // lookup with a small ü shows that case is also ignored outside ASCII.
    const IniDocument legacy = IniDocument::Parse("[Server]\r\nDF\xDC=0190 \xFC\r\n");
    EXPECT_EQ(legacy.Value("Server", QStringLiteral("dfü")), QStringLiteral("0190 ü"));
    EXPECT_EQ(legacy.ToBytes(), QByteArray("[Server]\nDF\xC3\x9C=0190 \xC3\xBC\n"));
    EXPECT_EQ(IniDocument::Parse(legacy.ToBytes()).Value("Server", QStringLiteral("DFÜ")),
              QStringLiteral("0190 ü"));
}

TEST(IniDocument, ReadIniFileRefusesWhatIsNoIniFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = dir.filePath("small.ini");
    const QString large = dir.filePath("large.ini");
    {
        QFile file(small);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Region]\nNord=600\n");
    }
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes("[Region]\nNord=600\n");
        // The file starts with a valid entry and exceeds the limit by just those 18 bytes, so only
        // its size can be the reason for refusing it.
        bytes.append(IniDocument::kMaxFileBytes, ';');
        file.write(bytes);
    }
    const std::optional<IniDocument> read = ReadIniFile(small);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Value("Region", "Nord"), QStringLiteral("600"));
    EXPECT_FALSE(ReadIniFile(large));
    EXPECT_FALSE(ReadIniFile(dir.filePath("missing.ini")));
    EXPECT_FALSE(ReadIniFile(dir.path()));
}

TEST(IniDocument, SurvivesGarbage)
{
    QByteArray garbage;
    // 7919 is odd, so every 256 steps run through all byte values once, including zero, line
    // breaks and brackets.
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 7919 + 13) % 256));
    garbage.append("\n[\n]\n[]\n=\n==\n[Region\nNord=600");
    IniDocument doc = IniDocument::Parse(garbage);
    // Whatever the parser made of the unclosed [Region line, a value set afterwards must be found
    // again.
    doc.SetValue("Region", "Nord", "1");
    const IniDocument reread = IniDocument::Parse(doc.ToBytes());
    EXPECT_EQ(reread.Value("Region", "Nord"), QStringLiteral("1"));
}
