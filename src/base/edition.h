#pragma once

#include <QString>

#include <optional>

enum class Edition { MAREVA, NAVIRO, SUPPLA, LITORA, VELIRA, ZONARIS, EXPLORA };

// What an edition fixes at start-up: titles, help files and the start picture.
struct EditionInfo {
    Edition edition;
    const char* key;    // searched in the lower-cased program file name
    const char* name;   // lower-case name of the edition's program link
    const char* title;  // application title
    const char* helpGerman;
    const char* helpEnglish;
    const char* startPicture;
    const char* caption;  // window caption before the version text; empty for MAREVA
};

const EditionInfo& InfoOf(Edition edition);

// The edition whose key occurs first in the search order in the program file's name
// (its directory left out, compared in lower case), or none.
std::optional<Edition> DetectEdition(const QString& programFileName);

// The edition's lower-case program name ("mareva", "naviro", ...), for options and messages.
QString EditionName(Edition edition);

// Parses an edition name as given on a command line ("litora", "LITORA"); none when unknown.
std::optional<Edition> EditionFromName(const QString& name);
