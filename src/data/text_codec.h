#pragma once

#include <QByteArray>
#include <QString>

// Text files written on Windows come in Windows-1252; newer ones in UTF-8.

// Decodes Windows-1252: Latin-1 apart from the typographic characters in 0x80-0x9F.
QString DecodeWindows1252(const QByteArray& bytes);

// Valid UTF-8 (a leading byte-order mark is dropped) is read as UTF-8, anything else as
// Windows-1252, so that an old file never loses its umlauts.
QString DecodeTextBytes(const QByteArray& bytes);
