/*
 * Sets single settings from text in two steps. Parsing splits the text at the equals sign, looks
 * the name up in the key table, checks the edition and then the value against the key's kind, and
 * stops at the first problem. Applying takes the accepted result and sends the value through the
 * same reading code as the settings file, except for passwords. Parsing changes no settings, so a
 * caller can check several assignments before applying one.
 */
#include "settings/settings_assignment.h"

#include "data/units.h"
#include "settings/ini_document.h"
#include "settings/server_address.h"
#include "settings/settings_key_values.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using K = SettingsKind;

// Text that is no whole number, or one too large for an int, gives none instead of the 0 that
// toInt returns on failure.
std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool WholeNumberInRange(const QString& text, const SettingsKey& key)
{
    const std::optional<int> number = WholeNumber(text);
    // Both bounds belong to the range.
    return number && *number >= key.low && *number <= key.high;
}

QString RangeText(const SettingsKey& key)
{
    return QStringLiteral("%1 to %2").arg(key.low).arg(key.high);
}

// Empty when reading the file takes the value as it is given.
QString ValueProblem(const SettingsKey& key, const QString& value)
{
    switch (key.kind) {
        case K::Text:
        case K::TrimmedText:
        case K::Password:
        case K::ProgramDirectory:
        case K::DataDirectory:
            return {};
        case K::Letter:
            return value.size() <= 1 ? QString() : QStringLiteral("takes one letter or none");
        case K::ServerAddress:
            return ParseServerAddress(value) ? QString()
                                             : QStringLiteral("takes host or host:port");
        case K::FixedDirectory:
            // Refused whatever the value is, since this directory is derived from another setting.
            return QStringLiteral("follows the program directory and is not set by itself");
        case K::Flag:
            return value == u"0" || value == u"1" ? QString() : QStringLiteral("takes 1 or 0");
        case K::Number:
        case K::Choice:
            return WholeNumberInRange(value, key)
                       ? QString()
                       : QStringLiteral("takes a whole number from ") + RangeText(key);
        case K::OneOf: {
            const std::optional<int> number = WholeNumber(value);
            if (number && std::ranges::find(key.values, *number) != key.values.end())
                return {};
            // The message lists the permitted values in the order of the key table.
            QStringList values;
            for (int v : key.values)
                values << QString::number(v);
            return QStringLiteral("takes one of ") + values.join(QStringLiteral(", "));
        }
        case K::Package: {
            // Digits only, as reading takes them: a sign makes it no package.
            static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
            // At most nine digits, so the largest number, 999999999, still fits an int.
            return digits.match(value).hasMatch()
                       ? QString()
                       : QStringLiteral("takes a package number of digits");
        }
        case K::Edge:
            // The value is checked in the file's unit, not in degrees: 655 stands for 65.5
            // degrees.
            return WholeNumberInRange(value, key)
                       ? QString()
                       : QStringLiteral("takes tenths of a degree from ") + RangeText(key);
        case K::Decimal: {
            const std::optional<double> number = ParseNumber(value);
            return number && *number >= key.low && *number <= key.high
                       ? QString()
                       : QStringLiteral("takes a number from ") + RangeText(key);
        }
    }
    return {};
}

}  // namespace

SettingsAssignment ParseSettingsAssignment(const QString& text, Edition edition)
{
    SettingsAssignment refused;
    // Only the first equals sign separates; later ones belong to the value, so a password may
    // contain them.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        refused.problem = QStringLiteral("is not SECTION/KEY=VALUE");
        return refused;
    }
    // Section names hold slashes of their own ("Proxy/GPS"), so the name is matched whole.
    const QString name = text.left(equals).trimmed();
    const auto keys = SettingsKeys();
    const auto found = std::ranges::find_if(keys, [&](const SettingsKey& key) {
        // "Proxy/GPS/Port" is compared with section "Proxy/GPS", a slash and key "Port"; splitting
        // at the first slash would look for a section "Proxy".
        return name.compare(key.section.toString() + u'/' + key.key.toString(),
                            Qt::CaseInsensitive) == 0;
    });
    if (found == keys.end()) {
        refused.problem = QStringLiteral("names no setting");
        return refused;
    }
    if (!KeyInEdition(*found, edition)) {
        refused.problem = QStringLiteral("is no setting of ") + EditionName(edition);
        return refused;
    }
    // Blanks around a password may be part of it and are kept; around other values they are
    // dropped.
    const QString value =
        found->kind == K::Password ? text.mid(equals + 1) : text.mid(equals + 1).trimmed();
    refused.problem = ValueProblem(*found, value);
    if (!refused.problem.isEmpty())
        return refused;
    return {&*found, value, {}};
}

// The assignment must have been accepted: its key is dereferenced without a check for null.
void ApplySettingsAssignment(const SettingsAssignment& assignment, const QString& programFileDir,
                             Settings& settings)
{
    const SettingsKey& key = *assignment.key;
    if (key.kind == K::Password) {
        // Passwords skip the document below, because the file's form is scrambled and plain text
        // would be misread as such. The key's member must be a QString.
        settings.*std::get<QString Settings::*>(key.member) = assignment.value;
        return;
    }
    // A document holding just this one key lets ReadKeyValue convert the value exactly as it does
    // for the real file.
    IniDocument document;
    document.SetValue(key.section.toString(), key.key.toString(), assignment.value);
    ReadKeyValue(key, document, programFileDir, settings);
}
