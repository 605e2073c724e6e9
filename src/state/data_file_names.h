#pragma once

#include "base/edition.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Extensions of the data files. Every name is an eight-digit stem yymmddhh of the data time,
// a dot and the extension, which names product, area and edition.
QString ObservationExtension(Edition edition, const Settings& settings);
QString ForecastExtension(Edition edition, const Settings& settings, bool outlook);

// The newest file "????????." + extension in the directory, by its numeric stem; stems of
// the years 2000-2009 (a leading "0") sort after those of the 1990s. None when no file matches.
std::optional<QString> FindNewestDataFile(const QString& directory, const QString& extension);

// All such files, newest first by the same rule.
QStringList DataFilesNewestFirst(const QString& directory, const QString& extension);

// The time of a data file from its stem yymmddhh (years 2000 + yy), invalid when it is none.
QDateTime DataFileTime(const QString& fileName);

// The stem rearranged for headings: "24/12/03 06" for 03122406.
QString DataFileTimeText(const QString& fileName);
