#pragma once

#include <QImage>
#include <QPolygon>

// The highlight of a region window's area: red dots on white, filled in NOT-XOR so that the
// map shows through and a second fill takes it away again.

// The 8 x 8 pattern: red (255, 0, 0) dots on white. From the bottom row upwards the dots stand
// at columns 0 and 4; 1, 3, 5, 7; 2 and 6; 1, 3, 5, 7; and the same four rows again.
QImage HighlightPattern();

// Fills the shape with the pattern in NOT-XOR, the pattern anchored at the picture's top left
// corner. White leaves the picture as it is; a red dot keeps its red and inverts its green and
// blue, so it shows red on white. The picture must have 32 bits a pixel.
void ToggleHighlight(QImage& picture, const QPolygon& shape);
