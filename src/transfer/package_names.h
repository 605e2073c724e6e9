#pragma once

#include "transfer/download_selection.h"

#include <QString>

#include <vector>

// The archives of the data server: which one the selection fetches, under which name, and the
// updates among them.

// The update archive's stem of the edition ("NVupdat", "NVFupdat", ...).
QString UpdateStem(Edition edition);

// Every archive whose name contains "updat", in any case, is a program update and is unpacked
// into the update directory.
bool IsUpdateArchive(const QString& archiveName);

// The satellite film "NVSatFi.zip", in any case: it lands lower-cased.
bool IsSatelliteFilmArchive(const QString& archiveName);

// The package buttons the edition shows, in the order they stand.
std::vector<int> PackagesOffered(Edition edition);

// Builds the archive name of the selection (PackageFileName, ".zip" included) and sets its
// Paketname where the edition names the package (otherwise Paketname keeps its value).
// Examples: MAREVA south forecasts west NVVhsSw.zip, ZONARIS region 7 nvreg07.zip.
QString BuildPackageName(DownloadSelection& selection, Language language);

// The operator's information file in the data directory: the first five letters of the
// lower-cased application title and ".asc" (marev.asc).
QString OperatorInfoFileName(Edition edition);
