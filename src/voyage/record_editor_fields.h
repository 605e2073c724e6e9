#pragma once

#include <QString>

#include <optional>

// What a field of the record editors holds, and so which typed texts it takes.
enum class FieldKind {
    Text,       // any text, cut to the field's size by the table
    Integer,    // a whole number (the cruise speed)
    Float,      // a decimal number (thresholds, directions)
    Latitude,   // decimal degrees, -90 … 90
    Longitude,  // decimal degrees, -180 … 180
    TimeOfDay,  // a timetable departure "hh:mm"
};

// The typed text checked for its field: the text to store (numbers in the table's form, a
// time as "hh:mm"), or the key of the message that refuses it. An empty text empties any
// field.
struct FieldCheck {
    std::optional<QString> value;
    QString refusalKey;
};
FieldCheck CheckFieldText(FieldKind kind, const QString& typed);
