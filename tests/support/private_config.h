#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// VELIRA and ZONARIS keep their settings in the user's configuration directory: tests get one
// of their own for the whole run, so that nothing a user has there changes what they see.
class PrivateConfigDirectory {
public:
    PrivateConfigDirectory() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path())); }

private:
    QTemporaryDir dir_;
};
