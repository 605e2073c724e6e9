/*
 * Turns the text typed into an editor field into the text to store, or into the key of the message
 * that refuses it. Blank input and plain text are settled first; the other kinds are parsed and
 * written out again in one form, so "7,50" and "7.5" are both stored as "7.5". Nothing here keeps
 * state between calls.
 */
#include "voyage/record_editor_fields.h"

#include <QTime>

#include <cmath>

namespace {

FieldCheck Refused(const char* key)
{
    return {std::nullopt, QString::fromLatin1(key)};
}

// A decimal number as a user types it: a comma serves as the decimal point too.
std::optional<double> ReadNumber(const QString& text)
{
    QString plain = text;
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

FieldCheck CheckDegrees(const QString& text, double limit, const char* refusal)
{
    const std::optional<double> value = ReadNumber(text);
    if (!value || std::abs(*value) > limit)
        return Refused(refusal);
    return {QString::number(*value, 'g', 15), {}};
}

}  // namespace

FieldCheck CheckFieldText(FieldKind kind, const QString& typed)
{
    const QString text = typed.trimmed();
    // Blank input gives an empty value, not a refusal; Text keeps its outer spaces.
    if (text.isEmpty() || kind == FieldKind::Text)
        return {kind == FieldKind::Text ? typed : QString(), {}};
    switch (kind) {
        case FieldKind::Integer: {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok)
                return Refused("BadNumber");
            return {QString::number(value), {}};
        }
        case FieldKind::Float: {
            const std::optional<double> value = ReadNumber(text);
            if (!value)
                return Refused("BadNumber");
            return {QString::number(*value, 'g', 15), {}};
        }
        case FieldKind::Latitude:
            return CheckDegrees(text, 90.0, "BadLatitude");
        case FieldKind::Longitude:
            return CheckDegrees(text, 180.0, "BadLongitude");
        case FieldKind::TimeOfDay: {
            // "h:mm" is taken too; the timetable keeps the five characters "hh:mm".
            const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
            if (!time.isValid())
                return Refused("BadTime");
            // "7:05" is stored as "07:05".
            return {time.toString(QStringLiteral("HH:mm")), {}};
        }
        case FieldKind::Text:
            break;
    }
    return {typed, {}};
}
