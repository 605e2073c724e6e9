#pragma once

#include <QByteArray>
#include <QString>

// Text files written on Windows come in Windows-1252; newer ones in UTF-8.

// Decodes Windows-1252: Latin-1 apart from the typographic characters in 0x80-0x9F.
QString DecodeWindows1252(const QByteArray& bytes);

// Valid UTF-8 (a leading byte-order mark is dropped) is read as UTF-8, anything else as
// Windows-1252, so that an old file never loses its umlauts.
QString DecodeTextBytes(const QByteArray& bytes);

// Text products come from DOS (code page 437), Windows and newer UTF-8 producers alike and
// carry no mark of which. Valid UTF-8 is read as UTF-8. Otherwise the German letters decide:
// where those of code page 437 outnumber those of Windows-1252 and its quotation marks (each
// counted only beside an ASCII letter, so that box-drawing lines do not count), the text is
// DOS text and its umlauts are turned into Windows-1252 (OemToAnsiUmlauts) before it
// is read as Windows-1252, as every other text is.
QString DecodeTextProduct(const QByteArray& bytes);
