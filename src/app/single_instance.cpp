#include "app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SingleInstanceLock::SingleInstanceLock(const QString& directory)
    : lock_(QDir(directory).filePath(QStringLiteral("MAREVA2000.lock")))
{
    // Only a lock whose process has gone counts as stale, however old it is.
    lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::Acquire()
{
    QDir().mkpath(QFileInfo(lock_.fileName()).path());
    return lock_.tryLock(0);
}

QString SingleInstanceLock::DefaultDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
