/*
 * Builds sources from a device path or an address text and turns a source back into display text.
 * Unusable input gives an empty path or no source, which the caller has to test.
 */
#include "gps/gps_source.h"

namespace {

constexpr int kUsbPorts = 8;
constexpr int kLastPort = 15;

}  // namespace

GpsSource SerialGps(const QString& device)
{
    return {.kind = GpsSource::Kind::Serial, .device = device, .host = {}, .port = 0};
}

QString GpsDevicePath(int portNumber, const QString& namedDevice)
{
    if (!namedDevice.trimmed().isEmpty())
        return namedDevice.trimmed();
    if (portNumber < 1 || portNumber > kLastPort)
        return {};
    if (portNumber <= kUsbPorts)
        return QStringLiteral("/dev/ttyUSB%1").arg(portNumber - 1);
    // Port 9 gives 9 - 8 - 1 = 0, so /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - kUsbPorts - 1);
}

std::optional<GpsSource> GpsdAddress(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    // Refuses a missing colon (-1) and an empty host (0). Splitting at the last colon leaves
    // earlier ones in the host: "::1:2947" gives "::1".
    if (colon <= 0)
        return std::nullopt;
    bool ok = false;
    const uint port = text.sliced(colon + 1).toUInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return GpsSource{.kind = GpsSource::Kind::Gpsd,
                     .device = {},
                     .host = text.left(colon),
                     .port = quint16(port)};
}

QString GpsSourceText(const GpsSource& source)
{
    if (source.kind == GpsSource::Kind::Serial)
        return source.device;
    return QStringLiteral("gpsd %1:%2").arg(source.host).arg(source.port);
}
