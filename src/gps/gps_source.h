#pragma once

#include <QString>

#include <optional>

// Where the position comes from: a receiver on a serial port, or gpsd's NMEA stream.
struct GpsSource {
    enum class Kind { Serial, Gpsd };
    Kind kind = Kind::Serial;
    QString device;  // serial device path
    QString host;    // gpsd
    quint16 port = 0;
};

// A receiver on the given serial device.
GpsSource SerialGps(const QString& device);

// The serial device of a port number 1 to 15 of the settings: 1 to 8 are the USB receivers
// /dev/ttyUSB0 to /dev/ttyUSB7 (most receivers today), 9 to 15 the built-in ports /dev/ttyS0
// to /dev/ttyS6. A device named in the settings wins over the number. Empty for a number out
// of range.
QString GpsDevicePath(int portNumber, const QString& namedDevice);

// "HOST:PORT" with a port of 1 to 65535; nothing for anything else.
std::optional<GpsSource> GpsdAddress(const QString& text);

// What the status bar says about the source: "/dev/ttyUSB0" or "gpsd 127.0.0.1:2947".
QString GpsSourceText(const GpsSource& source);
