#include "data/local_time.h"

double LocalUtcOffset()
{
    return LocalUtcOffset(QDateTime::currentDateTimeUtc());
}

double LocalUtcOffset(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0;
    // The C library falls back to UTC when the zone is unknown, which yields 0 here.
    const int localMinusUtcSeconds = moment.toLocalTime().offsetFromUtc();
    return -localMinusUtcSeconds / 86400.0;
}
