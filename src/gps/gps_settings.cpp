/*
 * Lets a gpsd setting decide alone: one that does not parse gives nothing, without trying the
 * serial device.
 */
#include "gps/gps_settings.h"

std::optional<GpsSource> GpsSourceOf(const Settings& settings)
{
    if (!settings.GpsGpsd.isEmpty())
        return GpsdAddress(settings.GpsGpsd);
    const QString device = GpsDevicePath(settings.GpsPort, settings.GpsDevice);
    if (device.isEmpty())
        return std::nullopt;
    return SerialGps(device);
}
