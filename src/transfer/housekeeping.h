#pragma once

#include <QDateTime>
#include <QString>

// Copies the source over the destination and deletes the source only when the copy
// succeeded; does nothing when the source does not exist. True when the file moved.
bool MoveFileReplacing(const QString& source, const QString& destination);

// Deletes the data files of the directory last written before today 00:00 (local time of
// `now`) minus `days` days. Returns how many were deleted.
int DeleteExpiredDataFiles(const QString& directory, int days,
                           const QDateTime& now = QDateTime::currentDateTime());
