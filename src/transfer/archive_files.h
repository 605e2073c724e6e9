#pragma once

#include <QString>
#include <QStringList>

// Where the fetched archives lie on disk. Their names are built in mixed case and land
// lower-cased, and a copy placed by hand may be spelled either way, so names are matched
// without regard to case.
//
// A fetched archive arrives under a hidden name beside its own and takes its own name only
// once it was unpacked whole. Until then the archive of the last good fetch stays where it
// was, so a failed transfer or a refused archive leaves the data directory as it was.

// The file in `dir` named `name` without regard to case (the exact spelling first); empty
// when there is none.
QString FindArchive(const QString& dir, const QString& name);

// Where the transfer puts the archive `name` in the data directory until it is taken in:
// ".<lower-cased name>.incoming", hidden from every mask that looks for data files.
QString IncomingArchivePath(const QString& dataDir, const QString& name);

// True when every name of the list has arrived under its incoming name.
bool AllArchivesArrived(const QString& dataDir, const QStringList& names);

// Deletes whatever arrived of the list and was not taken in.
void DiscardIncomingArchives(const QString& dataDir, const QStringList& names);

// The incoming archive takes its own, lower-cased name in the data directory. The copy it
// replaces moves into the backup directory, where the unpacking falls back on it, but only
// when it can be read whole: a damaged copy never takes the place of a good one there.
// False when the incoming archive could not be renamed.
bool TakeInArchive(const QString& name, const QString& dataDir, const QString& backupDir);
