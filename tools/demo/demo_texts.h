#pragma once

#include "demo_pictures.h"
#include "situation.h"

#include <vector>

// The text products of the demo data set, told from the situation at its base time, under the
// names the text window opens: for the north the situation "lage.xxn" (written by a DOS
// program: code page 437) and its English "lagee.xxn" (laid out as the sea-area bulletin the
// chart reads), the warnings "warn.xxn" (Windows-1252) and "warne.xxn", the observations
// "meld.xxn", the medium range of the west and east parts "mifrin.xxn" and "Mifrio.xxn", the
// development "Mifri.xxn" and the coastal stations "Kueste.xxn" (UTF-8); for the south
// "lage.xxs", "meld.xxs", "mifrin.xxs" and "Mifrio.xxs"; the same bulletins under LITORA's
// names ending in "k" and EXPLORA's in "p"; and the texts of the other editions' windows
// (demo_edition_texts.h). Written into the data directories as the pictures are.
std::vector<DemoPicture> MakeDemoTexts(const Situation& situation);
