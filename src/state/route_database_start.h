#pragma once

#include "base/messages.h"
#include "state/startup.h"

// Opens the route and ferry database beside the program file at the start of a run. A damaged
// file moved aside, a file another program holds locked and one that cannot be opened at all
// are told in the language of the settings; the program then runs without stored routes and
// ships rather than not at all.
void OpenRouteDatabaseAtStart(StartedState& started, MessageSink& messages);
