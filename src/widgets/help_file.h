#pragma once

#include "base/help_topics.h"

class QWidget;
struct StartedState;

// Every help of the program goes through here: the edition's help file in the language
// setting, shown at the topic in the program's own help window of the asking window (one per
// window, reused). A missing file is passed over, as the help is not shipped with every
// edition.
void ShowHelp(QWidget* asker, const StartedState& started, HelpTopic topic);
