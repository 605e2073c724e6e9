#pragma once

#include "ferry/route_database.h"
#include "ferry/table_handle.h"

#include <QString>

// The owner of the route database for the whole program run: the database handle and one
// table handle per table. Every other part of the program reaches the tables through
// TblShip and TblStrecke, so each table has one current record shared by all its users.
class TDModulef {
public:
    TDModulef();

    TRouteDatabase Database;
    TTable TblShip;     // on Ferries
    TTable TblStrecke;  // on Wegpkte

    // At program start: opens the database in the program directory. A table that cannot
    // be opened is created empty; Ferries is then open, Wegpkte open when it existed and
    // closed when it was just created (its first user opens it).
    RouteDatabaseOpening OpenRouteDatabase(const QString& programDir);
};
