/*
 * Feeds chunks of raw bytes to NmeaLineReader and checks which lines come out, as the reader keeps
 * an unfinished line from one call to the next.
 */
#include "gps/nmea_line_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(NmeaLineReader, CutsAtEitherLineEndAcrossChunks)
{
    NmeaLineReader reader;
    EXPECT_TRUE(reader.Feed("$GPGGA,1").isEmpty());
    EXPECT_EQ(reader.Feed("23*00\r\n$GPRMC,4\n\n \r$GPV"),
              (QByteArrayList{"$GPGGA,123*00", "$GPRMC,4"}));
    EXPECT_EQ(reader.Feed("TG*11\r"), QByteArrayList{"$GPVTG*11"});
}

TEST(NmeaLineReader, StartsASentenceAtItsDollar)
{
    NmeaLineReader reader;
    // The length 21 is given because the zero byte would end a plain C string.
    EXPECT_EQ(reader.Feed(QByteArray("\x8a\x00,2,A*3$GPRMC,x*00\r\n", 21)),
              QByteArrayList{"$GPRMC,x*00"});
}

TEST(NmeaLineReader, DropsALineWithoutEndUpToItsEnd)
{
    NmeaLineReader reader;
    const QByteArray flood(1 << 20, 'A');
    EXPECT_TRUE(reader.Feed(flood).isEmpty());
    // No line end has come yet, so this dollar still belongs to the flood and the count stays at
    // 1.
    EXPECT_TRUE(reader.Feed("$GPRMC,tail-of-the-flood*00").isEmpty());
    EXPECT_EQ(reader.TakeOverlongCount(), 1);
    EXPECT_EQ(reader.Feed("\r\n$GPRMC,next*00\r\n"), QByteArrayList{"$GPRMC,next*00"});
    EXPECT_EQ(reader.TakeOverlongCount(), 0);

    // A line of exactly the limit passes, even without a dollar.
    const QByteArray longest(NmeaLineReader::kLongestLine, 'B');
    EXPECT_EQ(reader.Feed(longest + "\n"), QByteArrayList{longest});
}

}  // namespace
