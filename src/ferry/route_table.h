#pragma once

#include "data/current_route.h"

#include <QString>
#include <QStringList>

class TTable;

// The route operations on the table Wegpkte (handle TblStrecke of TDModulef).

// Makes the record named route.RouteName the current route; no record of that name: the
// first record, whose name becomes the current route name. The highest point whose latitude
// and longitude are both non-zero gives PointCount, whatever Anzahl says. An empty or
// unreadable table changes nothing (false). The table is closed afterwards.
bool LoadRoute(TTable& TblStrecke, CurrentRoute& route);

// How StoreRoute writes: over the current record, or as a new record at the end.
enum class StoreMode { Overwrite, Append };

// Writes the route's names, Anzahl and points 1 … PointCount, each coordinate rounded to two
// decimals; points beyond PointCount are cleared so that an overwritten longer route leaves
// none behind. The table must be open for writing (see FindRouteForStore). A failed write is
// ignored by the caller (the result says so); the table is closed in any case.
bool StoreRoute(TTable& TblStrecke, const CurrentRoute& route, StoreMode mode);

// The store's first step: opens the table for writing and looks for the name. True when a
// record carries it; it is then the current record, and the caller lets the user choose:
// overwrite it, store under a new name (DefaultNewRouteName) or cancel (close the table).
bool FindRouteForStore(TTable& TblStrecke, const QString& routeName);

// The name offered when an existing route is kept and the new one needs another name: the
// entered one followed by "1", within the characters the table keeps.
QString DefaultNewRouteName(const QString& enteredName);

// All route names in table order; the first record is current afterwards. A table that
// cannot be opened gives an empty list.
QStringList ListRouteNames(TTable& TblStrecke);

// Deletes the first route of that name (without regard to case); closes the table. True
// when a record was deleted.
bool DeleteRoute(TTable& TblStrecke, const QString& routeName);

// A coordinate as the route table keeps it: rounded to two decimals, halves to even.
double RoundToHundredths(double value);
