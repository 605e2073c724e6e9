/*
 * Checks ParseRmc against two tables, one of sentences that must give a fix and one of sentences
 * that must be refused with a certain outcome. WithChecksum frames the bodies with a matching
 * checksum, so that a refusal of such a sentence comes from its content and not from its
 * transmission.
 */
#include "gps/rmc_sentence.h"

#include <gtest/gtest.h>

namespace {

// The checksum is the XOR of the characters between the dollar and the asterisk, written as two
// upper-case hex digits; a sum of 10 becomes "0A".
QByteArray WithChecksum(const QByteArray& body)
{
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

struct ValidCase {
    const char* body;
    double latitude;
    double longitude;
    double speed;
    double course;
    QDateTime time;
};

TEST(ParseRmc, ReadsFixesOfEveryTalkerAndHemisphere)
{
    const QDateTime kiel(QDate(2026, 12, 14), QTime(10, 15, 30), Qt::UTC);
    // Angles come as degrees and minutes run together: 5412.3456 is 54 + 12.3456 / 60 = 54.205760,
    // and S or W makes it negative. The date is day, month, two-digit year, so 141226 is 14
    // December 2026. An empty course reads as 0, and 180 W stays -180.
    const ValidCase cases[] = {
        {"GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,", 54.205760, 10.146090, 5.2,
         87.5, kiel},
        {"GPRMC,101530,A,5412.3456,S,01008.7654,W,5.2,87.5,141226,,", -54.205760, -10.146090, 5.2,
         87.5, kiel},
        // NMEA 4.1 with mode and navigational status, fractions of a second.
        {"GNRMC,101530.00,A,5412.34560,N,01008.76540,E,5.2,87.5,141226,,,A,V", 54.205760, 10.146090,
         5.2, 87.5, kiel},
        // A receiver at rest leaves the course empty.
        {"GLRMC,000003,A,3345.1300,S,07036.5000,W,0.0,,010127,3.1,E,A", -33.752167, -70.608333, 0,
         0, QDateTime(QDate(2027, 1, 1), QTime(0, 0, 3), Qt::UTC)},
        {"GARMC,235959,A,0000.0000,N,18000.0000,W,12.4,359.9,290228,,,D", 0, -180, 12.4, 359.9,
         QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59), Qt::UTC)},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.body);
        const RmcReading r = ParseRmc(WithChecksum(c.body));
        ASSERT_EQ(r.outcome, RmcOutcome::Valid);
        // The expected angles are rounded to six decimals, so an exact comparison would fail.
        EXPECT_NEAR(r.fix.latitude, c.latitude, 1e-6);
        EXPECT_NEAR(r.fix.longitude, c.longitude, 1e-6);
        EXPECT_DOUBLE_EQ(r.fix.speedKnots, c.speed);
        EXPECT_DOUBLE_EQ(r.fix.courseDegrees, c.course);
        EXPECT_EQ(r.fix.time, c.time);
    }
}

struct RefusedCase {
    QByteArray sentence;
    RmcOutcome outcome;
};

TEST(ParseRmc, RefusesWhatWouldPlaceTheShipWrongly)
{
    // This body is also the first of the valid table, so a row made from it is refused for what
    // was changed in it.
    const QByteArray good =
        WithChecksum("GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,");
    QByteArray flipped = good;
    flipped[20] = '7';  // one digit of the latitude changed on the line
    // Status V or mode N means no fix, even beside a full position. A checksum that is cut or
    // absent counts as a bad one. The valid table has 12 to 14 fields, while 10 and 15 are refused
    // here. Range checks catch 72 minutes, 91 degrees north, a course of 387.5, 31 November and
    // minute 60 of the hour. A sentence without its dollar, or with a longer name such as GPRMCX,
    // is not RMC at all.
    const RefusedCase cases[] = {
        {WithChecksum("GPRMC,101530,V,,,,,,,141226,,"), RmcOutcome::NoFix},
        {WithChecksum("GNRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,,N"),
         RmcOutcome::NoFix},
        {flipped, RmcOutcome::BadChecksum},
        {good.left(good.size() - 3), RmcOutcome::BadChecksum},
        {good.left(good.size() - 1), RmcOutcome::BadChecksum},
        {good.left(30), RmcOutcome::BadChecksum},
        {WithChecksum("GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,,A,V,X"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5472.3456,N,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,9112.3456,N,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5412.3456,X,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,54123.456,N,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5412.3456,N,18108.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5412.3456,N,01008.7654,E,-5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,387.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,311126,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,106030,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,X,5412.3456,N,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::BadFields},
        {WithChecksum("GPRMC,101530,A,,,,,5.2,87.5,141226,,"), RmcOutcome::BadFields},
        {WithChecksum("GPGGA,101530,5412.3456,N,01008.7654,E,1,08,1.0,12.3,M,40.1,M,,"),
         RmcOutcome::NotRmc},
        {WithChecksum("GPRMCX,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,"),
         RmcOutcome::NotRmc},
        {"GPRMC,101530,A,5412.3456,N,01008.7654,E,5.2,87.5,141226,,", RmcOutcome::NotRmc},
        {"", RmcOutcome::NotRmc},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        const RmcReading r = ParseRmc(c.sentence);
        EXPECT_EQ(r.outcome, c.outcome);
        // A refused reading carries no time, even where the sentence held a good one, as in the
        // row with 72 minutes of latitude.
        EXPECT_FALSE(r.fix.time.isValid());
    }
}

}  // namespace
