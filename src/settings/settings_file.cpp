/*
 * Loads the settings from their ini file, fills them for a first run and writes them back,
 * completely or only where they changed. Reading goes through the key table into the members;
 * writing turns the members into entries and puts these into the file's current content, so
 * foreign lines survive. Passwords take a side path: the keyring gets them if it can, otherwise
 * the file holds them scrambled. Iniwrite, compared with its state at reading, decides whether
 * writing happens at all.
 */
#include "settings/settings_file.h"

#include "settings/ini_document.h"
#include "settings/password_store.h"
#include "settings/settings_key_values.h"
#include "settings/settings_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>
#include <map>
#include <utility>

namespace {

// Characters of a scrambled password: printable ASCII turns into Latin-1 letters and signs,
// never into a blank, a line break or an equals sign that the ini form would swallow.
constexpr char16_t kScrambleKey = 0x80;

// Reading and writing must build the same key, or a stored password is not found again. Moving or
// renaming the settings file changes the key as well.
QString PasswordKey(const SettingsContext& context, const QString& section, const QString& key)
{
    // The file's path keeps two installations on one account apart.
    return QFileInfo(context.filePath).absoluteFilePath() + u' ' + section + u'/' + key;
}

bool KeyringAvailable(const SettingsContext& context)
{
    // The store is optional; a null pointer counts as having no keyring.
    return context.passwords && context.passwords->Available();
}

// A value in the file wins, so that a file written without a keyring keeps working.
void ReadKey(const SettingsKey& key, const IniDocument& document, const SettingsContext& context,
             Settings& settings)
{
    ReadKeyValue(key, document, context.programFileDir, settings);
    if (key.kind != SettingsKind::Password)
        return;
    QString& password = settings.*std::get<QString Settings::*>(key.member);
    // The keyring is asked only when the file left the password empty, which is also the state
    // PasswordForFile leaves after storing it there.
    if (password.isEmpty() && KeyringAvailable(context)) {
        password = context.passwords
                       ->Read(PasswordKey(context, key.section.toString(), key.key.toString()))
                       .value_or(QString());
    }
}

// What the file holds for a password: nothing when the keyring took it, else the
// scrambled form.
QString PasswordForFile(const SettingsEntry& entry, const SettingsContext& context)
{
    if (KeyringAvailable(context)) {
        const QString key = PasswordKey(context, entry.section, entry.key);
        // An emptied password is removed from the keyring; left there, it would come back at the
        // next reading, because the file's value is empty too. If storing fails, the scrambled
        // form goes to the file and takes precedence when read.
        if (entry.value.isEmpty() ? context.passwords->Remove(key)
                                  : context.passwords->Write(key, entry.value))
            return QString();
    }
    return ScramblePassword(entry.value);
}

// QSaveFile collects the bytes in a temporary file and replaces the target only in commit(), so a
// failure before that leaves the previous settings file intact.
bool SaveOwnerOnly(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // It holds passwords, even if scrambled.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

QString SettingsFilePath(const QString& programFile, Edition edition, bool startedWithArgument)
{
    const QFileInfo program(programFile);
    // The suffix is appended to the full file name: "prog.bin" gives "prog.bin.ini", not
    // "prog.ini".
    const QString name = program.fileName() + QStringLiteral(".ini");
    // These two editions use the user's configuration directory unless started with an argument;
    // in the other cases the file lies beside the program.
    if ((edition == Edition::VELIRA || edition == Edition::ZONARIS) && !startedWithArgument) {
        QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        // The XDG base directory rules demand an absolute path, so a relative one is ignored like
        // an unset one.
        if (configHome.isEmpty() || QDir::isRelativePath(configHome))
            configHome = QDir::homePath() + QStringLiteral("/.config");
        return QDir(configHome).filePath(name);
    }
    return QDir(program.absolutePath()).filePath(name);
}

void ApplySettingsDocument(const IniDocument& document, Settings& settings,
                           const SettingsContext& context)
{
    // The directories below the program directory are read once it is known.
    for (const bool followsProgramDir : {false, true}) {
        // Each key of the edition is read in exactly one of the two passes, so its place in the
        // table does not matter for the directories.
        for (const SettingsKey& key : SettingsKeys()) {
            if (KeyInEdition(key, context.edition) &&
                FollowsProgramDirectory(key) == followsProgramDir)
                ReadKey(key, document, context, settings);
        }
    }
    // Must come after both passes, when Iniwrite has its value from the file. WritingSwitchedOff
    // later compares the two.
    settings.IniwriteAtRead = settings.Iniwrite;
}

QStringList CreateSettingsDirectories(const Settings& settings)
{
    QStringList notCreated;
    for (const QString& dir : {settings.BackupDir, settings.UpdateDir, settings.DataDir}) {
        // An empty path counts as not created and appears in the result as an empty string. One
        // failure does not stop the remaining directories.
        if (dir.isEmpty() || !QDir().mkpath(dir))
            notCreated.append(dir);
    }
    return notCreated;
}

// False means that the file could not be read, and settings is then untouched. Directories that
// could not be created do not make the call fail; they are reported through directoriesNotCreated,
// which may be null and is left alone when createDirectories is off.
bool ReadSettings(Settings& settings, const SettingsContext& context,
                  QStringList* directoriesNotCreated)
{
    const std::optional<IniDocument> document = ReadIniFile(context.filePath);
    if (!document)
        return false;
    ApplySettingsDocument(*document, settings, context);
    if (context.createDirectories) {
        const QStringList notCreated = CreateSettingsDirectories(settings);
        if (directoriesNotCreated)
            *directoriesNotCreated = notCreated;
    }
    return true;
}

InstallationDefaults ReadInstallationDefaults(const QString& programDir)
{
    const std::optional<IniDocument> document =
        ReadIniFile(QDir(programDir).filePath(QStringLiteral("Installation.ini")));
    // Without the file the defaults are empty, just as single missing keys are below.
    if (!document)
        return {};
    const QString server = QStringLiteral("Server");
    return {document->Value(server, QStringLiteral("DFÜ")).value_or(QString()),
            document->Value(server, QStringLiteral("Gruppen Pw")).value_or(QString()),
            document->Value(server, QStringLiteral("LoginName")).value_or(QString())};
}

QString DialCodeOf(QLocale::Territory territory)
{
    // The code also selects the language, and only "49" means German; Austria and Switzerland
    // therefore get it instead of their own 43 and 41.
    static const std::pair<QLocale::Territory, const char*> kCodes[] = {
        {QLocale::Germany, "49"},       {QLocale::Austria, "49"},     {QLocale::Switzerland, "49"},
        {QLocale::UnitedKingdom, "44"}, {QLocale::Ireland, "353"},    {QLocale::UnitedStates, "1"},
        {QLocale::Canada, "1"},         {QLocale::Netherlands, "31"}, {QLocale::Belgium, "32"},
        {QLocale::Luxembourg, "352"},   {QLocale::France, "33"},      {QLocale::Spain, "34"},
        {QLocale::Portugal, "351"},     {QLocale::Italy, "39"},       {QLocale::Greece, "30"},
        {QLocale::Denmark, "45"},       {QLocale::Sweden, "46"},      {QLocale::Norway, "47"},
        {QLocale::Finland, "358"},      {QLocale::Iceland, "354"},    {QLocale::Poland, "48"},
        {QLocale::Estonia, "372"},      {QLocale::Latvia, "371"},     {QLocale::Lithuania, "370"},
        {QLocale::Russia, "7"},
    };
    for (const auto& [code, dial] : kCodes) {
        if (code == territory)
            return QString::fromLatin1(dial);
    }
    // A territory outside the table is treated as German.
    return QStringLiteral("49");
}

// Discards whatever s held before, so values to be kept must be set after this call.
void ApplyFirstRunDefaults(Settings& s, Edition edition, const QString& programDir,
                           const InstallationDefaults& installation)
{
    // The first run differs from absent keys in the values set below.
    s = Settings{};
    // The slash has to be there first: the three directories below are formed by plain appending.
    s.ProgramDir = WithTrailingSlash(programDir);
    s.DataDir = s.ProgramDir + QStringLiteral("Daten/");
    s.BackupDir = s.ProgramDir + QStringLiteral("bak/");
    s.UpdateDir = s.ProgramDir + QStringLiteral("update/");
    s.Language = DialCodeOf(QLocale().territory());
    s.DatenExport = (edition == Edition::VELIRA || edition == Edition::ZONARIS) ? 1 : 0;
    s.Grid = 50;
    s.BreiteKueste = 0;

    s.PackageNumber = 1;
    s.Nord = s.Sued = s.West = s.Ost = 0.0;
    s.Karte.clear();

    s.Class = 0;
    s.Motor = 0.0;
    s.Limitsea = 0;
    s.Limitff = 0;
    s.MitMotor = false;
    s.Schiffstyp = true;

    s.Device = QStringLiteral("Provider");
    s.Dfue = installation.Dfue;
    s.GruppenName = QStringLiteral("mareva");
    s.GruppenPw = installation.GruppenPw;
    s.LoginName = installation.LoginName;
    s.FtpPassiveMode = false;

    s.Color = false;
    s.KartenIntervall = 0;
    s.BildIntervall = 0;
    s.GpsPort = 0;
}

void AddTrailingSeparators(Settings& settings)
{
    for (const SettingsKey& key : SettingsKeys()) {
        if (IsDirectory(key)) {
            QString& dir = settings.*std::get<QString Settings::*>(key.member);
            dir = WithTrailingSlash(dir);
        }
    }
}

// Passwords leave here in plain text with their flag set; WriteEntries turns them into the file's
// form. The comparison in WriteChangedSettings relies on seeing the plain values.
std::vector<SettingsEntry> SettingsEntries(const Settings& settings, Edition edition)
{
    std::vector<SettingsEntry> entries;
    for (const SettingsKey& key : SettingsKeys()) {
        if (!KeyInEdition(key, edition))
            continue;
        const QString value = WrittenValue(key, settings);
        // An optional key without a value yields no entry, so writing does not add it to a file
        // that lacks it.
        if (key.writtenOnlyWhenSet && value.isEmpty())
            continue;
        entries.push_back({key.section.toString(), key.key.toString(), value,
                           key.kind == SettingsKind::Password});
    }
    return entries;
}

namespace {

bool WritingSwitchedOff(const Settings& settings)
{
    // Both flags are needed: when Iniwrite is switched on during a run, IniwriteAtRead is still
    // false, so that change itself reaches the file. After the next reading both are true and the
    // file is left alone.
    return settings.Iniwrite && settings.IniwriteAtRead;
}

// Writes the entries `take` chooses, keeping everything else the file holds.
bool WriteEntries(Settings& settings, const SettingsContext& context,
                  const std::function<bool(const SettingsEntry&, const IniDocument&)>& take)
{
    // Changes the caller's settings too, so the directories in memory match those written.
    AddTrailingSeparators(settings);
    // Starting from the file as it is keeps keys of others, such as "LoginPw", in place.
    IniDocument document = ReadIniFile(context.filePath).value_or(IniDocument());
    for (const SettingsEntry& entry : SettingsEntries(settings, context.edition)) {
        // A skipped entry keeps the line that the file has now, including an edit made by someone
        // else since it was read.
        if (!take(entry, document))
            continue;
        document.SetValue(entry.section, entry.key,
                          entry.password ? PasswordForFile(entry, context) : entry.value);
    }
    return SaveOwnerOnly(context.filePath, document.ToBytes());
}

}  // namespace

bool WriteSettings(Settings& settings, const SettingsContext& context)
{
    if (WritingSwitchedOff(settings))
        return true;
    return WriteEntries(settings, context,
                        [](const SettingsEntry&, const IniDocument&) { return true; });
}

bool WriteChangedSettings(Settings& settings, Settings& lastWritten, const SettingsContext& context)
{
    if (WritingSwitchedOff(settings))
        return true;
    // Both sides need the same form; otherwise a directory differing only in its final slash would
    // count as changed.
    AddTrailingSeparators(lastWritten);
    std::map<std::pair<QString, QString>, QString> writtenValues;
    for (const SettingsEntry& entry : SettingsEntries(lastWritten, context.edition))
        writtenValues[{entry.section, entry.key}] = entry.value;
    const bool written = WriteEntries(
        settings, context, [&](const SettingsEntry& entry, const IniDocument& document) {
            const auto found = writtenValues.find({entry.section, entry.key});
            // An entry is written when it is new, when its value differs, or when the file lacks
            // the key. Only presence is tested in the file, so a password line left empty for the
            // keyring does not cause a new write each time.
            return found == writtenValues.end() || found->second != entry.value ||
                   !document.Value(entry.section, entry.key);
        });
    // Updated only after success, so that changes from a failed attempt still differ and are
    // written by the next call.
    if (written)
        lastWritten = settings;
    return written;
}

QString ScramblePassword(const QString& text)
{
    QString scrambled = text;
    // Exclusive or with a fixed value undoes itself, so a second pass restores the text: "A"
    // (0x41) becomes 0xC1 and then 0x41 again. The length stays the same, and empty text stays
    // empty.
    for (QChar& c : scrambled)
        c = QChar(static_cast<char16_t>(c.unicode() ^ kScrambleKey));
    return scrambled;
}
