#pragma once

#include "base/edition.h"
#include "settings/settings.h"

#include <QStringView>

#include <span>
#include <variant>

// How a key's value stands in the file and what reading it accepts. A value that is absent or
// not of the key's form takes the key's default: the initial value of its member in Settings.
enum class SettingsKind {
    Text,              // as it stands
    TrimmedText,       // blanks at both ends dropped
    Letter,            // its first character only
    ServerAddress,     // "host" or "host:port"; one the client could not even try is the default
    Password,          // plain here; scrambled in the file, or kept in the keyring instead
    ProgramDirectory,  // relative to the program file's directory; unset: that directory
    DataDirectory,     // relative to the program directory; unset: `below` it
    FixedDirectory,    // written only: always `below` the program directory
    Flag,              // 1 or 0; any integer but 0 is on
    Number,            // an integer held to [low, high]
    Choice,            // an integer of [low, high]; any other is the default
    OneOf,             // one of `values`; any other is the default
    Package,           // digits only, written with at least two; anything else is package 0
    Edge,              // degrees, written in tenths and held to [low, high] tenths
    Decimal,           // a real number (point or comma) held to [low, high]
};

using SettingsMember =
    std::variant<QString Settings::*, int Settings::*, bool Settings::*, double Settings::*>;

// One key of the settings file and the member of Settings it is read into and written from.
struct SettingsKey {
    QStringView section;
    QStringView key;
    SettingsKind kind = SettingsKind::Text;
    SettingsMember member;
    int low = 0;  // Number, Choice, Edge, Decimal
    int high = 0;
    std::span<const int> values;  // OneOf
    QStringView below;            // DataDirectory, FixedDirectory: the folder's name and "/"
    bool (*inEdition)(Edition) = nullptr;  // read and written only where true; null: everywhere
    bool writtenOnlyWhenSet = false;       // an empty text leaves the key out of the file
};

// Every key in the order it is written.
std::span<const SettingsKey> SettingsKeys();
