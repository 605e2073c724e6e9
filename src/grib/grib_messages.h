#pragma once

#include <QByteArray>

#include <cstdio>
#include <vector>

// The messages of a GRIB file as bytes, found and checked before ecCodes sees them: ecCodes
// allocates whatever length a header claims, mishandles lengths shorter than a header, and
// keeps state of its own for messages that pack several fields. Here a message is taken only
// when its length fits the file and it ends in "7777", and a GRIB 2 message of several fields is
// cut into messages of one field each.

enum class GribFraming {
    Message,     // `bytes` holds the next message
    End,         // no message follows
    Damaged,     // a message whose length or end does not hold together
    LargeGrib1,  // a GRIB 1 message above 8 MB, whose length only ecCodes works out; the file
                 // is left at its start
};

// Reads the next message from the file, skipping bytes before "GRIB" as ecCodes does.
GribFraming ReadNextMessage(std::FILE* file, long fileSize, QByteArray& bytes);

// The fields of a GRIB 2 message as messages of their own, each with the sections that apply to
// it (the grid and the bitmap last given before it); empty when the sections do not hold
// together.
std::vector<QByteArray> SplitGrib2Fields(const QByteArray& message);

// The bytes of the message's grid section (GRIB 2's section 3, GRIB 1's grid description), which
// tell fields on the same grid; empty when the message has none or it runs past the message.
QByteArray GridSectionOf(const QByteArray& message);

// The bytes that name a GRIB 2 field's parameter and level (its discipline, identification,
// local use and product definition), with the run's and the step's times blanked: the same for
// the fields of one parameter and level at every step of a run. Empty for GRIB 1 and for product
// templates other than 0, 1, 8 and 11, whose times lie elsewhere.
QByteArray ParameterBytesOf(const QByteArray& field);
