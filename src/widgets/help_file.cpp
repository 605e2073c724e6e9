#include "widgets/help_file.h"

#include "state/startup.h"

#include <QDesktopServices>

void OpenHelpFile(const StartedState& started, HelpTopic topic)
{
    const std::optional<QUrl> url = HelpUrl(started.state.edition, started.settings.Language,
                                            started.settings.ProgramDir, topic);
    if (url)
        QDesktopServices::openUrl(*url);
}
