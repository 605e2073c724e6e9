/*
 * Turns a help topic into a page address and shows it in the asking window's help window.
 */
#include "widgets/help_file.h"

#include "state/startup.h"
#include "widgets/help_window.h"

void ShowHelp(QWidget* asker, const StartedState& started, HelpTopic topic)
{
    const std::optional<QUrl> url = HelpUrl(started.state.edition, started.settings.Language,
                                            started.settings.ProgramDir, topic);
    if (!url)
        return;
    // Direct children only, so a help window belonging to a nested window is not taken for this
    // one's.
    auto* window = asker->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new HelpWindow(asker);
    window->ShowPage(*url, LanguageOf(started.settings.Language));
}
