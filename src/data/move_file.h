#pragma once

#include <QString>

// Copies the source over the destination and deletes the source only when the copy
// succeeded; does nothing when the source does not exist. True when the file moved.
bool MoveFileReplacing(const QString& source, const QString& destination);
