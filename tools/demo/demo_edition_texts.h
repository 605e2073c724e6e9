#pragma once

#include "demo_pictures.h"
#include "situation.h"

#include <vector>

// The texts that only the other editions' text windows open, told from the same situation:
// the sea forecaster's note "seemet.txt" (LITORA, VELIRA), LITORA's water-level forecasts
// "hyd_wvd1.xxk" to "hyd_wvd7.xxk" and their note "hyd_wvd0.xxk", NAVIRO's notes for the
// ferries "ZusatzF.txt", EXPLORA's additional information "zusatz.txt" and VELIRA's medium
// range of each of its regions "mifriNN.xxr".
std::vector<DemoPicture> MakeEditionTexts(const Situation& situation);
