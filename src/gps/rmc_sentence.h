#pragma once

#include <QByteArrayView>
#include <QDateTime>

// One position fix of a receiver: UTC time, decimal degrees (north and east positive),
// speed over ground in knots, course over ground in degrees.
struct GpsFix {
    QDateTime time;
    double latitude = 0;
    double longitude = 0;
    double speedKnots = 0;
    double courseDegrees = 0;
};

// What a sentence said. Only Valid carries a fix; NoFix is a well-formed RMC whose receiver
// reports no usable position (status "V" or mode "N"). The refusals keep a broken sentence
// from drawing the ship at a wrong place.
enum class RmcOutcome {
    Valid,
    NoFix,
    NotRmc,       // another sentence, or no sentence at all
    BadChecksum,  // missing or not matching
    BadFields,    // wrong field count or a value out of its range
};

struct RmcReading {
    RmcOutcome outcome = RmcOutcome::NotRmc;
    GpsFix fix;
};

// Reads one NMEA 0183 sentence ("$GPRMC,...*hh", line end already removed). RMC of any
// talker (GP, GN, GL, GA, ...) is taken; the checksum is required.
RmcReading ParseRmc(QByteArrayView sentence);

// True when the sentence has an RMC name, whatever its state.
bool IsRmcSentence(QByteArrayView sentence);
