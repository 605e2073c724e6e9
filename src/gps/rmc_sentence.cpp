/*
 * Turns one sentence into a reading by checks in a fixed order: name, checksum, field count,
 * status and mode, then the values. The first check that fails settles the outcome, and later ones
 * rely on the earlier. The field helpers return nothing for malformed text, so the fix is filled
 * only once all its values have parsed. No state is kept between calls.
 */
#include "gps/rmc_sentence.h"

#include <QByteArrayList>

#include <optional>

namespace {

// "$" + two letters of the talker + "RMC".
constexpr qsizetype kNameLength = 6;

bool HexDigitValue(char c, int& value)
{
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else
        return false;
    return true;
}

// The text between "$" and "*" when the two hex digits after "*" are the XOR of its bytes.
std::optional<QByteArrayView> CheckedBody(QByteArrayView sentence)
{
    const qsizetype star = sentence.lastIndexOf('*');
    // A star at 1 or later keeps the body's length from going negative; the exact size puts both
    // digits in range and lets nothing follow them.
    if (star < 1 || sentence.size() != star + 3)
        return std::nullopt;
    int high = 0;
    int low = 0;
    if (!HexDigitValue(sentence[star + 1], high) || !HexDigitValue(sentence[star + 2], low))
        return std::nullopt;
    const QByteArrayView body = sentence.sliced(1, star - 1);
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    // The digits "4A" stand for 4 * 16 + 10 = 74.
    if (sum != high * 16 + low)
        return std::nullopt;
    return body;
}

// A number of plain digits with an optional fraction, as NMEA writes them: no sign, no
// exponent, no blanks, "." as the separator.
std::optional<double> PlainNumber(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    if (points > 1 || text == ".")
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> TwoDigits(const QByteArray& text, qsizetype from)
{
    if (text.size() < from + 2)
        return std::nullopt;
    const char a = text[from];
    const char b = text[from + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

// Degrees and minutes "DDMM.mmmm" (degreeDigits 2) or "DDDMM.mmmm" (3) to decimal degrees,
// negative on the hemisphere named by negativeSide.
std::optional<double> Angle(const QByteArray& text, const QByteArray& side, int degreeDigits,
                            char positiveSide, char negativeSide, double limit)
{
    if (side.size() != 1 || (side[0] != positiveSide && side[0] != negativeSide))
        return std::nullopt;
    const qsizetype point = text.indexOf('.');
    // The whole part must have its exact length, or the split below would fall between the wrong
    // digits. "4807.038" has its point at 4 and gives 48 + 7.038 / 60 = 48.1173.
    if ((point < 0 ? text.size() : point) != degreeDigits + 2)
        return std::nullopt;
    const std::optional<double> degrees = PlainNumber(text.left(degreeDigits));
    const std::optional<double> minutes = PlainNumber(text.mid(degreeDigits));
    if (!degrees || !minutes || *minutes >= 60)
        return std::nullopt;
    const double value = *degrees + *minutes / 60;
    // The limit itself passes: "9000.000" is accepted as a latitude, "9000.001" is not.
    if (value > limit)
        return std::nullopt;
    return side[0] == negativeSide ? -value : value;
}

// "hhmmss" with optional fractions of a second, and "ddmmyy" of the years 2000 to 2099.
std::optional<QDateTime> FixTime(const QByteArray& time, const QByteArray& date)
{
    if (date.size() != 6 || time.size() < 6 || (time.size() > 6 && time[6] != '.'))
        return std::nullopt;
    const auto hour = TwoDigits(time, 0);
    const auto minute = TwoDigits(time, 2);
    const auto second = TwoDigits(time, 4);
    const auto day = TwoDigits(date, 0);
    const auto month = TwoDigits(date, 2);
    const auto year = TwoDigits(date, 4);
    if (!hour || !minute || !second || !day || !month || !year)
        return std::nullopt;
    // The fraction is only checked, and the result keeps whole seconds. The text here begins with
    // the point, so ".00" passes and a lone "." is refused.
    if (time.size() > 6 && !PlainNumber(time.mid(6)))
        return std::nullopt;
    const QDate d(2000 + *year, *month, *day);
    const QTime t(*hour, *minute, *second);
    // Two digits can still name no real date or time, such as 30 February or second 60.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t, Qt::UTC);
}

// Speed and course may be left empty by a receiver that stands still.
std::optional<double> OptionalNumber(const QByteArray& text)
{
    return text.isEmpty() ? std::optional<double>(0) : PlainNumber(text);
}

}  // namespace

bool IsRmcSentence(QByteArrayView sentence)
{
    // The size is tested first so that the index and the slice stay within the sentence.
    return sentence.size() >= kNameLength && sentence[0] == '$' &&
           sentence.sliced(3, 3) == QByteArrayView("RMC") &&
           (sentence.size() == kNameLength || sentence[kNameLength] == ',');
}

RmcReading ParseRmc(QByteArrayView sentence)
{
    RmcReading reading;
    if (!IsRmcSentence(sentence))
        return reading;
    const std::optional<QByteArrayView> body = CheckedBody(sentence);
    if (!body) {
        reading.outcome = RmcOutcome::BadChecksum;
        return reading;
    }
    // Set in advance, so each plain return below reports bad fields unless a later line changes
    // the outcome.
    reading.outcome = RmcOutcome::BadFields;
    // The name and eleven fields up to the magnetic variation (NMEA 2.0); 2.3 adds the mode,
    // 4.1 the navigational status.
    const QByteArrayList fields = body->toByteArray().split(',');
    // Empty fields count too, since split keeps them.
    if (fields.size() < 12 || fields.size() > 14)
        return reading;
    const QByteArray& status = fields[2];
    // A sentence without the mode field is read as mode "A", which leaves the decision to the
    // status.
    const QByteArray mode = fields.size() > 12 ? fields[12] : QByteArray("A");
    if (status != "A" && status != "V")
        return reading;
    if (mode.size() != 1)
        return reading;
    // Decided before the values are read, so empty position fields without a fix are not reported
    // as bad fields.
    if (status == "V" || mode == "N") {
        reading.outcome = RmcOutcome::NoFix;
        return reading;
    }
    const auto time = FixTime(fields[1], fields[9]);
    const auto latitude = Angle(fields[3], fields[4], 2, 'N', 'S', 90);
    const auto longitude = Angle(fields[5], fields[6], 3, 'E', 'W', 180);
    const auto speed = OptionalNumber(fields[7]);
    const auto course = OptionalNumber(fields[8]);
    // A course of exactly 360 is kept as it is. Negative speeds and courses have already failed,
    // because a sign is not a plain digit.
    if (!time || !latitude || !longitude || !speed || !course || *course > 360)
        return reading;
    reading.outcome = RmcOutcome::Valid;
    reading.fix = {.time = *time,
                   .latitude = *latitude,
                   .longitude = *longitude,
                   .speedKnots = *speed,
                   .courseDegrees = *course};
    return reading;
}
