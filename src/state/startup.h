#pragma once

#include "ferry/td_modulef.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "state/app_state.h"

#include <QSize>
#include <QString>
#include <QStringList>

// How the program was started: the program file by the name it was called with (made
// absolute, links not resolved, so a link named after an edition runs that edition) and
// whether any argument followed it.
struct LaunchInfo {
    QString programFile;
    bool startedWithArgument = false;
};
LaunchInfo LaunchInfoFromArguments(const QStringList& arguments);

// The directory of the program file, ending with "/".
QString ProgramDirOf(const LaunchInfo& launch);

// The main window's size and the scales that follow from the screen: the screen's size
// capped at 1024 x 768.
struct ScreenLayout {
    int width = 1024;
    int height = 768;
    float scaleFactor = 1.6f;   // width / 640, for the main menu's fonts
    float symbolScale = 0.88f;  // scaleFactor x 0.55, for the chart's symbols
};
ScreenLayout LayoutForScreen(QSize screen);
void ApplyScreenLayout(AppState& state, const ScreenLayout& layout);

// Everything the run keeps from start-up: the edition's state and the settings with where
// they are kept.
struct StartedState {
    AppState state;
    Settings settings;
    TDModulef DModulef;  // the route and ferry database; opened by the program at its start
    SettingsContext settingsContext;
    // The settings as the file held them when they were last read or written.
    Settings settingsWritten;
    bool settingsFileFound = false;
    QStringList directoriesNotCreated;
};

// Gives the global state its start values for the edition: directories, the settings (from
// the file, or the first-run defaults with the directories created below the program
// directory when there is none), the language, the modes, the lists and the palette.
void InitGlobalState(StartedState& started, Edition edition, const LaunchInfo& launch,
                     PasswordStore* passwords);

// Writes the settings the run changed since they were last read or written, leaving keys edited
// in the file meanwhile as they are. False when the file could not be written.
bool SaveSettings(StartedState& started);

// The help files of the editions that receive them through updates are moved into the
// program directory from the update directory when they are missing there.
void MoveHelpFilesFromUpdateDir(Edition edition, const Settings& settings);

// Reads the harbour list and, for SUPPLA, the sea-area boundaries and sea routes from the
// program directory; a faulty harbour list switches the town layer off.
void ReadPlaceLists(AppState& state, Settings& settings);
