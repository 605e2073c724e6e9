/*
 * Checks the text side of the FTP client without a network: bytes fed to FtpReplyParser must come
 * out as codes and texts, error codes must become the message shown to the user, and a STAT reply
 * must yield the archive's size. The later tests read a server address from one text or from host
 * and port apart, and write it back. Most tests walk a table and print the failing row's input or
 * code. The parser keeps state between Feed calls, so a test starts with a new parser or calls
 * Reset before it reuses one.
 */
#include "transfer/ftp_reply.h"
#include "settings/server_address.h"
#include "transfer/ftp_texts.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this function by argument-dependent lookup on FtpReply, so a failed comparison
// shows a reply as 220 "ready" rather than as raw bytes.
void PrintTo(const FtpReply& reply, std::ostream* os)
{
    *os << reply.code << " \"" << reply.text.toStdString() << '"';
}

namespace {

// Each call has its own parser, so an unfinished row such as "230-welcome" cannot run into the
// next row.
std::vector<FtpReply> FeedAll(const QByteArray& bytes)
{
    FtpReplyParser parser;
    return parser.Feed(bytes);
}

TEST(FtpReplyParserTest, CutsTheStreamIntoReplies)
{
    // In the 211 row the opening "211-" fixes the code, and only "211 end", the same code followed
    // by a space, closes the reply. The code and its separator are cut from the first and last
    // lines, inner lines stay whole, and the lines are joined by \n instead of \r\n.
    const struct {
        const char* bytes;
        std::vector<FtpReply> replies;
    } cases[] = {
        {"220 ready\r\n", {{220, "ready"}}},
        {"331 password\n230 in\r\n", {{331, "password"}, {230, "in"}}},
        // A line without text after the code.
        {"200\r\n", {{200, ""}}},
        // Multi-line: inner lines keep their text as sent, a line with another code or a
        // dash does not close it.
        {"213-Status of \"/a.zip\":\r\n-rw-r--r--   1 owner group 1234 Dec 16 01:00 a.zip\r\n"
         "213 End of status.\r\n",
         {{213,
           "Status of \"/a.zip\":\n-rw-r--r--   1 owner group 1234 Dec 16 01:00 a.zip\n"
           "End of status."}}},
        {"211-first\r\n 200 inner\r\n211-still\r\n226 other\r\n211 end\r\n",
         {{211, "first\n 200 inner\n211-still\n226 other\nend"}}},
        // A reply not yet complete gives nothing.
        {"230-welcome\r\n", {}},
        {"230 no end of line", {}},
        // Lines that open no reply are passed on with code 0.
        {"hello\r\n", {{0, "hello"}}},
        {"99 low\r\n600 high\r\n", {{0, "99 low"}, {0, "600 high"}}},
        {"2300 long\r\n", {{0, "2300 long"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeedAll(c.bytes), c.replies) << c.bytes;
}

// TCP may break the stream at any byte, even inside a code or between \r and \n. The stream is
// therefore fed in three pieces, and the replies gathered from them must equal those of a single
// Feed.
TEST(FtpReplyParserTest, AnySplitOfTheBytesGivesTheSameReplies)
{
    const QByteArray stream =
        "220 MAREVA ready\r\n331 Username ok\r\n230-Welcome\r\n line two\r\n230 Login ok\r\n"
        "213-Status of \"/b.zip\":\r\n-rw-r--r-- 1 a b 99 Dec 16 01:00 b.zip\r\n213 End\r\n";
    const std::vector<FtpReply> whole = FeedAll(stream);
    // The four are 220, 331, the 230 block and the 213 block. Without this check a parser that
    // returned nothing at all would pass the comparisons below.
    ASSERT_EQ(whole.size(), 4u);
    for (qsizetype cut = 1; cut < stream.size(); ++cut) {
        // The second cut starts at the first, so the middle piece is empty in the first round:
        // feeding no bytes must change nothing.
        for (qsizetype second = cut; second < stream.size(); second += 7) {
            FtpReplyParser parser;
            std::vector<FtpReply> got = parser.Feed(stream.left(cut));
            for (const QByteArray& piece : {stream.mid(cut, second - cut), stream.mid(second)}) {
                std::vector<FtpReply> more = parser.Feed(piece);
                got.insert(got.end(), more.begin(), more.end());
            }
            EXPECT_EQ(got, whole) << "cut at " << cut << " and " << second;
        }
    }
}

TEST(FtpReplyParserTest, AHostileServerCannotGrowALineOrAReplyWithoutEnd)
{
    FtpReplyParser parser;
    // The replies before an overlong line count; the line and all after it are refused.
    const QByteArray endless(FtpReplyParser::kMaxLineBytes - 4, 'x');
    // "331 " takes the four bytes left free, so the open line is exactly kMaxLineBytes long and
    // still allowed.
    const std::vector<FtpReply> before = parser.Feed("220 ready\r\n331 " + endless);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].code, 220);
    EXPECT_FALSE(parser.Overlong()) << "a line of the greatest length is still a line";
    // The "y" takes the line one byte over the limit. The complete 230 reply behind it in the same
    // piece is dropped too, and the next Feed shows that the refusal lasts.
    EXPECT_TRUE(parser.Feed("y\r\n230 logged in\r\n").empty());
    EXPECT_TRUE(parser.Overlong());
    EXPECT_TRUE(parser.Feed("230 logged in\r\n").empty());

    // Reset lifts the refusal and drops the unfinished 331 line, so the 213 line below is read as
    // the start of a new reply.
    parser.Reset();
    EXPECT_FALSE(parser.Overlong());
    std::vector<FtpReply> closed = parser.Feed("213-open\r\n");
    // No line with 213 and a space is ever sent, so only the limit on lines can close this reply.
    // The loop stops as soon as that happens.
    for (int i = 0; i < FtpReplyParser::kMaxReplyLines && closed.empty(); ++i)
        closed = parser.Feed("line\r\n");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].code, 213);
    // The parser has left the reply it closed by itself, so a following line would open a new one.
    EXPECT_FALSE(parser.InsideReply());
}

// The size is the fifth word of the second line, after rights, link count, owner and group; a run
// of spaces counts as one gap. With "1.234" the dot turns into 0, which gives 10234, and "12k"
// gives 120. Anything that yields no number is -1, which stays distinct from a real size.
TEST(StatReplySizeTest, TakesTheSizeColumnOfTheLineAfterTheFirstLineFeed)
{
    const struct {
        const char* text;
        qint64 size;
    } cases[] = {
        {"Status of \"/a.zip\":\n-rw-r--r--   1 owner group 123456 Dec 16 01:00 a.zip\nEnd",
         123456},
        // Each non-digit becomes a zero: a thousands separator gives a larger number.
        {"Status:\n-rw-r--r-- 1 owner group 1.234 Dec 16 01:00 a.zip", 10234},
        {"Status:\n-rw-r--r-- 1 owner group 12k Dec 16 01:00 a.zip", 120},
        {"Status:\n-rw-r--r-- 1 owner group 5 Dec 16 01:00 tiny.zip", 5},
        // Without a line feed, or too few words, the size is unknown.
        {"No such file", -1},
        {"Status:", -1},
        {"Status:\n", -1},
        {"Status:\n-rw-r--r-- 1 owner group", -1},
        // Too large for a number.
        {"Status:\n- 1 o g 99999999999999999999999 Dec 16 01:00 a.zip", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatReplySize(QString::fromUtf8(c.text)), c.size) << c.text;
}

TEST(ErrorReplyMessageTest, EveryCodeHasItsTextInBothLanguagesNamingTheServer)
{
    // The trailing space belongs to the text. Since the server note begins with a space as well,
    // the full message has two spaces before the bracket.
    const QString notFoundEn =
        QStringLiteral("Requested data not found; check choice in <select data region> ");
    const QString notFoundDe = QStringLiteral(
        "Angeforderte Datei nicht gefunden. Prüfen Sie die Auswahl in <Wahl des Datengebietes>. "
        "Klicken Sie auf den mittleren Knopf, falls Ihre Daten nicht in West/Ost aufgeteilt "
        "sind .");
    const struct {
        int code;
        QString english;
        QString german;
    } cases[] = {
        {421, "Service not available", "Dienst nicht verfügbar"},
        {425, "Connection failed, check user data.",
         " Verbindung konnte nicht hergestellt werden. Prüfen Sie Benutzerdaten"},
        {426, "Connection closed, transfer aborted",
         "Verbindung getrennt, Übertragung abgebrochen"},
        {450, notFoundEn, notFoundDe},
        {505, notFoundEn, notFoundDe},
        {550, notFoundEn, notFoundDe},
        {522, "Download failure!", "Fehler beim herunterladen."},
        {530, "Error in user login. Check your login data.",
         "Fehlerhafte Logindaten! Prüfen Sie Ihre Zugangsdaten."},
        {451, "FTP Problem: local error Errorcode: 451",
         "FTP-Problem: local error Fehlercode: 451"},
        {0, "Unknown FTP Error", "Unbekannter FTP-Fehler"},
    };
    const QString server = QStringLiteral("data.example.org:2121");
    for (const auto& c : cases) {
        // The reply text shows up only in the 451 row; the other codes have fixed texts that
        // ignore it. Code 0 stands here with an empty reply.
        const QString reply = c.code == 0 ? QString() : QStringLiteral("local error");
        EXPECT_EQ(ErrorReplyMessage(c.code, reply, Language::English, server),
                  c.english + " (data server data.example.org:2121)")
            << c.code;
        EXPECT_EQ(ErrorReplyMessage(c.code, reply, Language::German, server),
                  c.german + " (Datenserver data.example.org:2121)")
            << c.code;
    }
    // A reply holding a place marker is shown as it came.
    EXPECT_EQ(ErrorReplyMessage(500, "%1 %2 unknown", Language::English, server),
              "FTP Problem: %1 %2 unknown Errorcode: 500 (data server data.example.org:2121)");
    // Codes that report no error give no message at all, not an empty one, so a caller can tell
    // the two apart.
    EXPECT_EQ(ErrorReplyMessage(213, "x", Language::English, server), std::nullopt);
    EXPECT_EQ(ErrorReplyMessage(226, "x", Language::German, server), std::nullopt);
}

// A missing port means 21, while a colon with nothing behind it is an error. Ports run from 1 to
// 65535 and must be digits to the end, so "21x" fails. A bare "::1" is refused because its last
// colon could also introduce a port; brackets settle that.
TEST(ServerAddressTest, HostAndOptionalPort)
{
    const struct {
        const char* text;
        std::optional<ServerAddress> address;
    } cases[] = {
        {"127.0.0.1", ServerAddress{"127.0.0.1", 21}},
        {"data.example.org:2121", ServerAddress{"data.example.org", 2121}},
        {"[::1]:2121", ServerAddress{"::1", 2121}},
        {"[::1]", ServerAddress{"::1", 21}},
        {"", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:-1", std::nullopt},
        {"host:21x", std::nullopt},
        {"::1", std::nullopt},
        {"two words", std::nullopt},
        {"user@host", std::nullopt},
        {"ftp://host", std::nullopt},
        {":21", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseServerAddress(QString::fromUtf8(c.text)), c.address) << c.text;
}

// With the port in its own field a bare "::1" is clear and accepted. Outer spaces and the brackets
// of an IPv6 address are removed, but a host that carries a port of its own is refused, even
// inside brackets.
TEST(ServerAddressTest, HostAndPortEnteredApart)
{
    const struct {
        const char* host;
        int port;
        std::optional<ServerAddress> address;
    } cases[] = {
        {"data.example.org", 21, ServerAddress{"data.example.org", 21}},
        {" 127.0.0.1 ", 2121, ServerAddress{"127.0.0.1", 2121}},
        {"::1", 2121, ServerAddress{"::1", 2121}},
        {"[fe80::1]", 21, ServerAddress{"fe80::1", 21}},
        {"", 21, std::nullopt},
        {"two words", 21, std::nullopt},
        {"host:2121", 21, std::nullopt},
        {"[host:2121]", 21, std::nullopt},
        {"ftp://host", 21, std::nullopt},
        {"host", 0, std::nullopt},
        {"host", 65536, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerAddressFrom(QString::fromUtf8(c.host), c.port), c.address) << c.host;
}

// Port 21 is left out of the text, and an IPv6 host is put in brackets even then, because the
// parser would refuse it bare.
TEST(ServerAddressTest, WrittenAsTheSettingHoldsItAndReadBackTheSame)
{
    const struct {
        ServerAddress address;
        const char* text;
    } cases[] = {
        {{"127.0.0.1", 21}, "127.0.0.1"},
        {{"data.example.org", 2121}, "data.example.org:2121"},
        {{"::1", 21}, "[::1]"},
        {{"fe80::1", 990}, "[fe80::1]:990"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ServerAddressText(c.address), c.text);
        EXPECT_EQ(ParseServerAddress(ServerAddressText(c.address)), c.address) << c.text;
    }
}

}  // namespace
