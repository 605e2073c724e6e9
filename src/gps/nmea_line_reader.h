#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// Cuts the byte stream of a receiver into sentences at carriage returns and line feeds. A
// line longer than any NMEA sentence is thrown away up to its end, so a stream without line
// ends cannot grow the buffer.
class NmeaLineReader {
public:
    // NMEA 0183 allows 82 characters; receivers with proprietary sentences write a few more.
    static constexpr qsizetype kLongestLine = 1024;

    // The complete lines in data, with blanks and control characters trimmed and empty lines
    // left out.
    QByteArrayList Feed(QByteArrayView data);

    // Lines cut because they grew beyond kLongestLine, since the last call.
    int TakeOverlongCount();

    void Clear();

private:
    QByteArray line_;
    bool discarding_ = false;
    int overlong_ = 0;
};
