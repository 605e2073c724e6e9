/*
 * Ties both table handles to one database and, when it is opened, creates a table that cannot be
 * read.
 */
#include "ferry/td_modulef.h"

#include "ferry/route_schema.h"

TDModulef::TDModulef()
    : TblShip(Database, RouteSchema::Ferries()), TblStrecke(Database, RouteSchema::Wegpkte())
{
}

RouteDatabaseOpening TDModulef::OpenRouteDatabase(const QString& programDir)
{
    // A handle left open would return from Open at once with its earlier rows.
    TblShip.Close();
    TblStrecke.Close();
    RouteDatabaseOpening opening = Database.Open(programDir);
    if (!opening.Opened)
        return opening;

    if (!TblShip.Open()) {
        TblShip.Close();
        Database.CreateTable(RouteSchema::Ferries());
        TblShip.Open();
    }
    if (!TblStrecke.Open())
        Database.CreateTable(RouteSchema::Wegpkte());
    RouteSchema::Upgrade(Database);
    return opening;
}
