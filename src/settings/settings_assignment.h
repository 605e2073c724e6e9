#pragma once

#include "base/edition.h"
#include "settings/settings.h"
#include "settings/settings_keys.h"

#include <QString>

// One "SECTION/KEY=VALUE" that sets a key of the settings file without the program's window,
// as `mareva-cli config --set` takes it.
struct SettingsAssignment {
    const SettingsKey* key = nullptr;  // null when the text was refused
    QString value;
    QString problem;  // why it was refused
};

// Finds the key (section and key without regard to case, as the file finds them) among the
// edition's keys. Refused: a text without "=" or naming no key of the edition, a key the
// program derives itself, and a value that reading the file would not take as given (a number
// outside its range, a choice not offered, an address that is none), since the file would then
// quietly hold something else than what was asked for.
SettingsAssignment ParseSettingsAssignment(const QString& text, Edition edition);

// Sets the key's member as reading the file sets it; a password is taken as plain text, as the
// settings dialog takes it, so that writing the settings keeps it as every password is kept.
// programFileDir is the directory of the program file.
void ApplySettingsAssignment(const SettingsAssignment& assignment, const QString& programFileDir,
                             Settings& settings);
