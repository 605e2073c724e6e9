/*
 * Decodes a time from four 4-byte slots; an impossible date or an hour above 23 gives the null
 * time.
 */
#include "data/field_decoding.h"

template <>
QDateTime DecodeField<QDateTime>(const unsigned char* group, FieldCoding coding)
{
    const unsigned char* p = group + coding.offset;
    const QDate date(ShortNumberAt(p), ShortNumberAt(p + 4), ShortNumberAt(p + 8));
    const int hour = ShortNumberAt(p + 12);
    if (!date.isValid() || hour > 23)
        return QDateTime();
    return QDateTime(date, QTime(hour, 0), Qt::UTC);
}
