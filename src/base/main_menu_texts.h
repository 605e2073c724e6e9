#pragma once

#include "base/text_table.h"

// The keyed texts of the main menu, which also words the headings and messages of
// loading a data set.
const TextTable& MainMenuTexts();
