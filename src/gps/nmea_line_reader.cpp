#include "gps/nmea_line_reader.h"

QByteArrayList NmeaLineReader::Feed(QByteArrayView data)
{
    QByteArrayList lines;
    for (char c : data) {
        if (c == '\r' || c == '\n') {
            if (!discarding_) {
                // A sentence starts at its "$", which no sentence holds inside: bytes before
                // it are the rest of a line broken off when the receiver was plugged in.
                const qsizetype start = line_.lastIndexOf('$');
                const QByteArray line = line_.sliced(start < 0 ? 0 : start).trimmed();
                if (!line.isEmpty())
                    lines << line;
            }
            line_.clear();
            discarding_ = false;
            continue;
        }
        if (discarding_)
            continue;
        if (line_.size() >= kLongestLine) {
            line_.clear();
            discarding_ = true;
            ++overlong_;
            continue;
        }
        line_ += c;
    }
    return lines;
}

int NmeaLineReader::TakeOverlongCount()
{
    const int count = overlong_;
    overlong_ = 0;
    return count;
}

void NmeaLineReader::Clear()
{
    line_.clear();
    discarding_ = false;
    overlong_ = 0;
}
