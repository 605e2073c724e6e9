#pragma once

#include <QFileInfo>
#include <QString>

// Which files the GRIB open dialog lists. The centres name their files as they like
// ("gfs.t00z.pgrb2.0p25.f000", "ICON_EU_single-level_..."), so a file is taken for GRIB by its
// content; the usual extensions list a file whatever it holds, and the import then says what
// it is.

// Whether the file begins as a GRIB message does, with "GRIB".
bool StartsAsGrib(const QString& path);

// Whether the name ends in one of the usual GRIB extensions (.grb .grb2 .grib .grib1 .grib2
// .gb2), in any case.
bool HasGribExtension(const QString& fileName);

// A directory, a file of a GRIB extension or a regular file that starts as GRIB.
bool ListedAsGrib(const QFileInfo& file);
