#pragma once

#include "base/messages.h"
#include "state/startup.h"

// The end of a run through the main menu's "End": writes the settings (unless writing is
// switched off) and deletes expired data files when the user asked for it. The caller then
// ends the run loop.
void Shutdown(StartedState& started, MessageSink& messages);
