/*
 * Opens the help file of the running edition and language from the program directory with the
 * desktop's own viewer, and does nothing when it is missing.
 */
#include "app/help_file.h"

#include "app/startup.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void OpenHelpFile(const StartedState& started)
{
    const QString help =
        QDir(started.settings.ProgramDir)
            .filePath(HelpFileFor(started.state.edition, started.settings.Language));
    if (QFileInfo::exists(help))
        QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}
