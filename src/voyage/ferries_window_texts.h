#pragma once

#include "base/text_table.h"

// The keyed texts of the ferry window and its ship and route editors.
const TextTable& FerriesTexts();
