#pragma once

#include "base/text_table.h"

// The keyed texts of the voyage forecast page in both languages.
const TextTable& VoyagePageTexts();
