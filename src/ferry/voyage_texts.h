#pragma once

#include "base/text_table.h"

// The keyed messages of the voyage computation, in both languages (the ferry window's keys).
const TextTable& VoyageTexts();
