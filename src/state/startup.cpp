/*
 * Works out what a run starts with: the program file's path gives the program directory and,
 * together with the edition, the settings file, and what is read from there fills the shared
 * StartedState. InitGlobalState has to come before SaveSettings, because it sets up both the
 * context and the copy of the settings that saving compares with. The steps that read place lists
 * and move help files take their directories from the settings, so they need them filled in first.
 * The place lists must also be read after InitGlobalState, which clears the harbour list.
 */
#include "state/startup.h"

#include "data/current_route.h"
#include "data/move_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

LaunchInfo LaunchInfoFromArguments(const QStringList& arguments)
{
    LaunchInfo launch;
    launch.startedWithArgument = arguments.size() > 1;
    QString called = arguments.value(0);
    if (!called.contains(u'/')) {
        // Started through PATH: find the file by that name, keeping the name.
        const QString found = QStandardPaths::findExecutable(called);
        // A name not found on PATH stays as it is and is then resolved against the current
        // directory.
        if (!found.isEmpty())
            called = found;
    }
    launch.programFile = QDir::cleanPath(QFileInfo(called).absoluteFilePath());
    return launch;
}

QString ProgramDirOf(const LaunchInfo& launch)
{
    QString dir = QFileInfo(launch.programFile).path();
    // A program file directly in the root already has the path "/", which must not become "//";
    // "/opt/x" gets its slash here.
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

ScreenLayout LayoutForScreen(QSize screen)
{
    ScreenLayout layout;
    // Width and height are capped separately, and the scales follow the width alone: 800 x 600
    // gives 1.25 and 0.6875.
    layout.width = std::min(screen.width(), 1024);
    layout.height = std::min(screen.height(), 768);
    layout.scaleFactor = float(layout.width) / 640.0f;
    layout.symbolScale = layout.scaleFactor * 0.55f;
    return layout;
}

void ApplyScreenLayout(AppState& state, const ScreenLayout& layout)
{
    state.ScreenWidth = layout.width;
    state.ScreenHeight = layout.height;
    state.ScaleFactor = layout.scaleFactor;
    state.SymbolScale = layout.symbolScale;
}

void InitGlobalState(StartedState& started, Edition edition, const LaunchInfo& launch,
                     PasswordStore* passwords)
{
    AppState& state = started.state;
    Settings& settings = started.settings;
    state.edition = edition;
    state.StartedWithArgument = launch.startedWithArgument;
    state.ForecastExtent = {};

    const QString programDir = ProgramDirOf(launch);
    SettingsContext& context = started.settingsContext;
    context.filePath = SettingsFilePath(launch.programFile, edition, launch.startedWithArgument);
    context.edition = edition;
    context.programFileDir = programDir;
    context.passwords = passwords;
    context.createDirectories = true;

    started.settingsFileFound = ReadSettings(settings, context, &started.directoriesNotCreated);
    if (!started.settingsFileFound) {
        // The defaults must be in place first, as the directories to create are taken from the
        // settings.
        ApplyFirstRunDefaults(settings, edition, programDir, ReadInstallationDefaults(programDir));
        started.directoriesNotCreated = CreateSettingsDirectories(settings);
    }
    // This copy is taken before the language is filled in below, so a language derived from the
    // system's territory differs from it and counts as a change in SaveSettings.
    started.settingsWritten = settings;

    if (settings.Language.isEmpty())
        settings.Language = DialCodeOf(QLocale().territory());

    state.OutlookMode = false;
    state.ForecastMode = false;
    state.RouteMode = false;
    // The whole route is reset before its name is set; the other way round the name would be lost.
    state.Route = CurrentRoute{};
    // A longer name written by an older version would find no route in the table.
    state.Route.RouteName = settings.Strecke.left(kRouteNameLength);
    state.ObservationList.Clear();
    state.ForecastList.Clear();
    state.Palette = DefaultPalette();
    state.CurrentColours = FirstTwelve(state.Palette);
    state.Steps = TimeSteps{};
    state.HarbourList.Clear();
    if (edition == Edition::SUPPLA)
        FillSeaAreas(state.SeaAreas);
}

bool SaveSettings(StartedState& started)
{
    return WriteChangedSettings(started.settings, started.settingsWritten, started.settingsContext);
}

void ReadPlaceLists(AppState& state, Settings& settings)
{
    const QDir programDir(settings.ProgramDir);
    if (ReadHarbourList(state.HarbourList, programDir.filePath(QStringLiteral("Haefen.txt"))))
        settings.Staedte = false;
    if (state.edition == Edition::SUPPLA) {
        ReadRegionIV(state.RegionLines, programDir.filePath(QStringLiteral("RegionIV.txt")));
        ReadSeaRoutes(state.SeaRouteLines, programDir.filePath(QStringLiteral("SeewegN.txt")));
    }
}

void MoveHelpFilesFromUpdateDir(Edition edition, const Settings& settings)
{
    const EditionInfo& info = InfoOf(edition);
    // The German file must come first, since its absence decides the move below. LITORA has just
    // that one, and editions not named here leave the list empty and return early.
    QStringList files;
    if (edition == Edition::MAREVA || edition == Edition::VELIRA || edition == Edition::ZONARIS ||
        edition == Edition::LITORA)
        files << QString::fromLatin1(info.helpGerman);
    if (edition == Edition::MAREVA || edition == Edition::VELIRA || edition == Edition::ZONARIS)
        files << QString::fromLatin1(info.helpEnglish);
    const QDir programDir(settings.ProgramDir);
    const QDir updateDir(settings.UpdateDir);
    // Both files move when the German one is missing, as they are updated together.
    if (files.isEmpty() || QFileInfo::exists(programDir.filePath(files.first())))
        return;
    for (const QString& file : files)
        MoveFileReplacing(updateDir.filePath(file), programDir.filePath(file));
}
