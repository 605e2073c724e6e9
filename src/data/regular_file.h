#pragma once

#include <QFile>

// Opens a file for reading only when it is a regular file (links followed). A named pipe
// would block the program until some writer appears, and a device such as /dev/zero never
// ends: neither is ever a file the program should read.
bool OpenRegularFile(QFile& file);

// Whether the path names a regular file (links followed).
bool IsRegularFile(const QString& path);
