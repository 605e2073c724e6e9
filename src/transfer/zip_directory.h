#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One member as the central directory at the end of a zip archive lists it.
struct ZipDirectoryEntry {
    QByteArray name;  // the bytes as stored
    quint64 localHeaderOffset = 0;
    quint64 compressedSize = 0;
    bool madeOnUnix = false;
    quint32 unixType = 0;  // the file type bits (S_IFMT) of the Unix mode, 0 when none is kept
};

struct ZipDirectory {
    enum class Fault {
        None,
        Damaged,         // no end record, a directory cut or pointing elsewhere, a bad local header
        UnsafeName,      // a name holding control characters
        TooManyMembers,  // more members than the caller allows
    };
    Fault fault = Fault::None;
    QString detail;                          // what was wrong, with the member's name
    std::vector<ZipDirectoryEntry> entries;  // in the directory's order
    bool Ok() const { return fault == Fault::None; }
};

// Reads the central directory of the archive and checks it against the members' local
// headers. Readers differ in which of the two they trust: one that walks the local headers
// unpacks a cut archive, or members the directory does not list, without noticing. So the
// archive must end in its end record (Zip64 included), the directory must lie wholly
// between the members and that record and list exactly the members it counts, and every
// member's local header must lie before the directory, carry the same name as its
// directory record and not overlap another member. Names with control characters are
// refused. The members are visited once in the directory's order and once in the order of
// their local headers, so the time grows with their number, not with its square.
ZipDirectory ReadZipDirectory(const QString& archivePath, int maxMembers);
