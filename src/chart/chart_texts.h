#pragma once

#include "base/text_table.h"

// The keyed texts of the chart window: the station count, the value panel's words, the
// outlook's time text and the warning about old data.
const TextTable& ChartTexts();

// The texts of route planning on the chart, and one of them in the language.
const TextTable& RouteTexts();
QString RouteText(const char* key, Language language);
