#pragma once

#include "settings/settings_keys.h"

#include <QString>

class IniDocument;

// Whether the edition's file holds the key at all.
bool KeyInEdition(const SettingsKey& key, Edition edition);

// Whether the key names a directory, kept with a trailing separator.
bool IsDirectory(const SettingsKey& key);

// Whether the key's value follows the program directory, so that it is read after it.
bool FollowsProgramDirectory(const SettingsKey& key);

// Reads the key's value from the document into its member, in the key's form and range;
// programFileDir is the directory of the program file. A password is read as the file holds
// it, unscrambled; the keyring is the file's business.
void ReadKeyValue(const SettingsKey& key, const IniDocument& document,
                  const QString& programFileDir, Settings& settings);

// The member's value in the form the key is written; a password plain.
QString WrittenValue(const SettingsKey& key, const Settings& settings);

// A directory as the settings keep it: ending with "/", unless it is empty.
QString WithTrailingSlash(const QString& dir);
