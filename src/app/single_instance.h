#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the program from running beside the first: a lock file named
// "MAREVA2000" in the user's runtime directory. A lock left behind by a copy that crashed is
// recognised (its process no longer runs) and taken over.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& directory = DefaultDirectory());

    // True when this process now holds the lock.
    bool Acquire();
    QString FilePath() const { return lock_.fileName(); }

    static QString DefaultDirectory();

private:
    QLockFile lock_;
};
