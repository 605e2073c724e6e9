/*
 * Converts between the text a key has in the settings document and the typed member of Settings it
 * stands for, steered by the key's kind. ReadKeyValue hands the text to the helper for the
 * member's type, which falls back to the member's initial value or holds the number to the key's
 * range; WrittenValue goes the other way through the WrittenForm overloads. Data, backup and
 * update directories are built on settings.ProgramDir, so that member has to be read before them,
 * although the key table lists two of them earlier.
 */
#include "settings/settings_key_values.h"

#include "data/file_system_path.h"
#include "data/units.h"
#include "settings/ini_document.h"
#include "settings/server_address.h"
#include "settings/settings_file.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace {

using K = SettingsKind;

// An empty path, or one through a descriptor of the process that wrote it, means "not set";
// a relative one is taken from base, not from whatever directory the program happens to be
// started in.
QString DirectoryFrom(const QString& path, const QString& base, const QString& fallback)
{
    if (path.isEmpty() || IsProcessLocalPath(path))
        return WithTrailingSlash(fallback);
    // With base "/opt/x/" the text "maps" becomes "/opt/x/maps/"; without a base the path stays
    // relative.
    if (QDir::isRelativePath(path) && !base.isEmpty())
        return WithTrailingSlash(QDir(base).filePath(path));
    return WithTrailingSlash(path);
}

// Any integer; an absent text or one that is not an integer gives missing.
int IntegerOr(const std::optional<QString>& text, int missing)
{
    if (!text)
        return missing;
    bool ok = false;
    // toInt gives 0 on failure or overflow, so only ok tells a real 0 from an unusable text.
    const int value = text->toInt(&ok);
    return ok ? value : missing;
}

// "07" gives 7, while "-3" and " 7" give 0. An empty text passes the digit loop but fails in
// toInt, as does a number too large for int, and both end as 0.
int PackageNumberFrom(const QString& text)
{
    // A text of digits; anything else, a sign included, is no package.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

QString ReadText(const SettingsKey& key, const std::optional<QString>& text, const QString& missing)
{
    const QString value = text.value_or(missing);
    switch (key.kind) {
        case K::TrimmedText:
            return value.trimmed();
        case K::Letter:
            return value.left(1);
        case K::ServerAddress:
            // An accepted address is kept exactly as it was written, not in its parsed form.
            return ParseServerAddress(value) ? value : missing;
        case K::Password:
            // The same call that scrambles for the file gives back the plain password here.
            return ScramblePassword(value);
        default:
            return value;
    }
}

QString ReadDirectory(const SettingsKey& key, const std::optional<QString>& text,
                      const QString& programFileDir, const QString& programDir)
{
    switch (key.kind) {
        case K::ProgramDirectory:
            return DirectoryFrom(text.value_or(QString()), programFileDir, programFileDir);
        case K::DataDirectory:
            // Appending the folder name works only because programDir already ends with "/", which
            // DirectoryFrom sees to when ProgramDir is read.
            return DirectoryFrom(text.value_or(QString()), programDir,
                                 programDir + key.below.toString());
        default:
            // The text in the file is ignored, so an edited backup or update path has no effect.
            return programDir + key.below.toString();
    }
}

int ReadInteger(const SettingsKey& key, const std::optional<QString>& text, int missing)
{
    // Only an absent package takes the default; one that is present but malformed becomes 0.
    if (key.kind == K::Package)
        return text ? PackageNumberFrom(*text) : missing;
    const int value = IntegerOr(text, missing);
    switch (key.kind) {
        case K::Choice:
            // A choice is not clamped, because the nearest number would be a different option: 7
            // for a range of 0 to 3 gives the default, not 3.
            return value >= key.low && value <= key.high ? value : missing;
        case K::OneOf:
            return std::ranges::find(key.values, value) != key.values.end() ? value : missing;
        default:
            // Here the nearest bound is taken: 45 for a range of 2 to 30 gives 30. The default
            // passes through the clamp too.
            return std::clamp(value, key.low, key.high);
    }
}

double ReadReal(const SettingsKey& key, const std::optional<QString>& text, double missing)
{
    // The bounds are in tenths, so the default is scaled up before clamping and the result divided
    // afterwards: "905" with a bound of 850 gives 85.0. A text such as "54.5" is no integer and
    // takes the default.
    if (key.kind == K::Edge)
        return std::clamp(IntegerOr(text, RoundHalfEven(missing * 10.0)), key.low, key.high) / 10.0;
    const double value = ParseNumber(text.value_or(QString())).value_or(missing);
    return std::clamp(value, double(key.low), double(key.high));
}

QString WrittenForm(const SettingsKey&, const QString& value)
{
    return value;
}

QString WrittenForm(const SettingsKey&, bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString WrittenForm(const SettingsKey& key, int value)
{
    const QString number = QString::number(value);
    // Package 7 is written "07"; 123 stays "123".
    return key.kind == K::Package ? number.rightJustified(2, u'0') : number;
}

QString WrittenForm(const SettingsKey& key, double value)
{
    // The product can land just beside a whole number in binary, so it is rounded, not cut off:
    // 54.3 is written "543".
    if (key.kind == K::Edge)
        return QString::number(RoundHalfEven(value * 10.0));
    // Fifteen significant digits keep binary noise out of the file, so 2.3 is written "2.3".
    return QString::number(value, 'g', 15);
}

}  // namespace

bool KeyInEdition(const SettingsKey& key, Edition edition)
{
    return !key.inEdition || key.inEdition(edition);
}

bool IsDirectory(const SettingsKey& key)
{
    return key.kind == K::ProgramDirectory || FollowsProgramDirectory(key);
}

bool FollowsProgramDirectory(const SettingsKey& key)
{
    return key.kind == K::DataDirectory || key.kind == K::FixedDirectory;
}

// The edition is not checked here; a caller that wants only the edition's keys has to ask
// KeyInEdition first. Each std::get relies on the member having the type its kind calls for, which
// the key table asserts at compile time.
void ReadKeyValue(const SettingsKey& key, const IniDocument& document,
                  const QString& programFileDir, Settings& settings)
{
    static const Settings defaults;  // the values of absent keys
    const std::optional<QString> text = document.Value(key.section.toString(), key.key.toString());
    switch (key.kind) {
        case K::Text:
        case K::TrimmedText:
        case K::Letter:
        case K::ServerAddress:
        case K::Password: {
            const auto member = std::get<QString Settings::*>(key.member);
            settings.*member = ReadText(key, text, defaults.*member);
            break;
        }
        case K::ProgramDirectory:
        case K::DataDirectory:
        case K::FixedDirectory:
            settings.*std::get<QString Settings::*>(key.member) =
                ReadDirectory(key, text, programFileDir, settings.ProgramDir);
            break;
        case K::Flag: {
            const auto member = std::get<bool Settings::*>(key.member);
            // The default is turned into 1 or 0 so that it can stand in for a text that is no
            // integer; "-1" and "5" both switch the flag on.
            settings.*member = IntegerOr(text, defaults.*member ? 1 : 0) != 0;
            break;
        }
        case K::Number:
        case K::Choice:
        case K::OneOf:
        case K::Package: {
            const auto member = std::get<int Settings::*>(key.member);
            settings.*member = ReadInteger(key, text, defaults.*member);
            break;
        }
        case K::Edge:
        case K::Decimal: {
            const auto member = std::get<double Settings::*>(key.member);
            settings.*member = ReadReal(key, text, defaults.*member);
            break;
        }
    }
}

QString WrittenValue(const SettingsKey& key, const Settings& settings)
{
    // The type of the member pointer selects the WrittenForm overload, so a new member type needs
    // an overload of its own.
    return std::visit([&](auto member) { return WrittenForm(key, settings.*member); }, key.member);
}

QString WithTrailingSlash(const QString& dir)
{
    // A slash added to an empty path would turn "not set" into the root directory.
    if (dir.isEmpty() || dir.endsWith(u'/'))
        return dir;
    return dir + u'/';
}
