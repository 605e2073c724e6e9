#pragma once

#include "base/edition.h"
#include "base/messages.h"
#include "state/startup.h"

#include <QString>

class PasswordStore;

// Runs the edition: sets up the global state and the settings, makes sure only one copy
// runs and serves the main menu until it ends. Returns the exit code: 0 after a normal end,
// 255 when another copy runs. Needs the application object.
int RunProgram(const LaunchInfo& launch, Edition edition, PasswordStore* passwords,
               MessageSink& messages, const QString& lockDirectory);
