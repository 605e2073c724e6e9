#pragma once

#include "base/edition.h"
#include "settings/settings.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

class IniDocument;
class PasswordStore;

// Where the settings are kept and what reading and writing them may touch.
struct SettingsContext {
    QString filePath;  // the configuration file, see SettingsFilePath
    Edition edition = Edition::MAREVA;
    QString programFileDir;  // directory of the program file, ending with "/"
    // The keyring for the three passwords; without one (or when it does not answer) they
    // are kept scrambled in the file.
    PasswordStore* passwords = nullptr;
    // Off when the settings are only looked at, so that looking creates nothing.
    bool createDirectories = true;
};

// "<program name>.ini" beside the program file; VELIRA and ZONARIS started without an
// argument keep it in the user's configuration directory ($XDG_CONFIG_HOME, else ~/.config).
QString SettingsFilePath(const QString& programFile, Edition edition, bool startedWithArgument);

// Reads the configuration file into settings; absent keys take the default member values of
// Settings. False, with settings untouched, when the file is missing, unreadable or larger
// than an ini file can be. Creates the backup, update and data directories unless the
// context says not to; those that could not be created are listed in directoriesNotCreated.
bool ReadSettings(Settings& settings, const SettingsContext& context,
                  QStringList* directoriesNotCreated = nullptr);

// The reading steps on a document already in memory, without touching the disk.
void ApplySettingsDocument(const IniDocument& document, Settings& settings,
                           const SettingsContext& context);

// Creates the backup, update and data directories in that order where missing; returns
// those that could not be created.
QStringList CreateSettingsDirectories(const Settings& settings);

// Values that belong to one installation rather than to the program: they come from the
// file "Installation.ini" in the program directory (section "Server", keys "DFÜ",
// "Gruppen Pw" and "LoginName", plain text) and are empty when it is missing.
struct InstallationDefaults {
    QString Dfue;
    QString GruppenPw;
    QString LoginName;
};
InstallationDefaults ReadInstallationDefaults(const QString& programDir);

// The international dialling code that stands for a country in the "Language" setting;
// German-speaking countries give "49", unknown ones "49" too.
QString DialCodeOf(QLocale::Territory territory);

// The settings of a first run, when there is no configuration file yet. "Language" follows
// the country of the default locale.
void ApplyFirstRunDefaults(Settings& settings, Edition edition, const QString& programDir,
                           const InstallationDefaults& installation);

// One key as it is written. Passwords are given plain and flagged: the writer scrambles them
// or moves them to the keyring, a listing masks them.
struct SettingsEntry {
    QString section;
    QString key;
    QString value;
    bool password = false;
};

// Every key in the order it is written, values in their written form.
std::vector<SettingsEntry> SettingsEntries(const Settings& settings, Edition edition);

// Makes the program, data, backup and update directories end with "/"; empty ones stay empty.
void AddTrailingSeparators(Settings& settings);

// Writes all settings, keeping whatever else the file holds. Does nothing (and succeeds)
// while "Iniwrite" is on and was on when the file was read. The file is replaced atomically
// and readable by its owner only.
bool WriteSettings(Settings& settings, const SettingsContext& context);

// Writes only the settings whose written form differs from `lastWritten`, the settings as the
// file held them when they were last read or written (and those the file does not hold yet),
// so that a key edited in the file meanwhile, by hand or by another program, stays as it is
// unless it was changed here too. `lastWritten` becomes the settings once they are written.
// "Iniwrite" counts as in WriteSettings.
bool WriteChangedSettings(Settings& settings, Settings& lastWritten,
                          const SettingsContext& context);

// Scrambles or unscrambles a password as it is kept in the file (the operation is its own
// inverse).
QString ScramblePassword(const QString& text);
