/*
 * Checks how the GPS settings become a source: a port number or device name gives a path, a
 * host:port text gives a gpsd address, and GpsSourceOf picks between them. The last test changes
 * one Settings object step by step, so the order of its steps matters.
 */
#include "gps/gps_source.h"
#include "gps/gps_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(GpsDevicePath, MapsPortNumbersAndPrefersANamedDevice)
{
    // Ports 1 to 8 count from ttyUSB0 and 9 to 15 from ttyS0, so 8 gives 8 - 1 = 7 and 15 gives 15
    // - 9 = 6; 0 and 16 give an empty path. A name is trimmed and wins even over port 99.
    const struct {
        int port;
        const char* named;
        const char* path;
    } cases[] = {
        {1, "", "/dev/ttyUSB0"},
        {8, "", "/dev/ttyUSB7"},
        {9, "", "/dev/ttyS0"},
        {15, "", "/dev/ttyS6"},
        {0, "", ""},
        {16, "", ""},
        {3, " /dev/ttyACM0 ", "/dev/ttyACM0"},
        {99, "/dev/serial/by-id/usb-u-blox_GNSS-if00", "/dev/serial/by-id/usb-u-blox_GNSS-if00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(GpsDevicePath(c.port, QString::fromUtf8(c.named)), QString::fromUtf8(c.path));
    }
}

TEST(GpsdAddress, TakesHostAndPortOnly)
{
    const std::optional<GpsSource> local = GpsdAddress(QStringLiteral("127.0.0.1:2947"));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->kind, GpsSource::Kind::Gpsd);
    EXPECT_EQ(local->host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(local->port, 2947);
    EXPECT_EQ(GpsSourceText(*local), QStringLiteral("gpsd 127.0.0.1:2947"));
    for (const char* bad : {"127.0.0.1", ":2947", "localhost:0", "localhost:65536", "host:x"})
        EXPECT_FALSE(GpsdAddress(QString::fromUtf8(bad))) << bad;
}

TEST(GpsSourceOf, PrefersGpsdThenANamedDeviceThenThePortNumber)
{
    Settings settings;
    settings.GpsPort = 2;
    ASSERT_TRUE(GpsSourceOf(settings));
    EXPECT_EQ(GpsSourceOf(settings)->device, QStringLiteral("/dev/ttyUSB1"));
    settings.GpsDevice = QStringLiteral("/dev/ttyACM0");
    EXPECT_EQ(GpsSourceOf(settings)->device, QStringLiteral("/dev/ttyACM0"));
    settings.GpsGpsd = QStringLiteral("127.0.0.1:2947");
    ASSERT_TRUE(GpsSourceOf(settings));
    EXPECT_EQ(GpsSourceOf(settings)->kind, GpsSource::Kind::Gpsd);
    // Without a port the address is invalid, and the device still set above is not used instead.
    settings.GpsGpsd = QStringLiteral("127.0.0.1");
    EXPECT_FALSE(GpsSourceOf(settings));
    settings.GpsGpsd.clear();
    settings.GpsDevice.clear();
    settings.GpsPort = 0;
    EXPECT_FALSE(GpsSourceOf(settings));
}

}  // namespace
