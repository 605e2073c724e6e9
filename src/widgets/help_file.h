#pragma once

#include "base/help_topics.h"

struct StartedState;

// Opens the edition's help file in the language setting at the topic with the desktop's
// viewer; a missing file is passed over, as the help is not shipped with every edition.
void OpenHelpFile(const StartedState& started, HelpTopic topic);
