#pragma once

#include "base/text_table.h"

// The keyed texts of the meteogram: the captions drawn on the picture, the messages drawn in
// empty panels and the words of the printed heading.
const TextTable& MeteogramTexts();
