#pragma once

#include "ferry/table_def.h"

class TRouteDatabase;

// The layout of the route database: the two tables, their fields in order, and the version
// number kept in the file (PRAGMA user_version). A later layout raises Version and teaches
// Upgrade how to bring an older file up to it; nothing else in the program writes the
// version or defines a table.
class RouteSchema {
public:
    static constexpr int Version = 1;

    // Routes: RouteName, From, To, then Lon_k and Lat_k for k = 1 to 12, then Anzahl.
    static const TableDef& Wegpkte();
    // Ships: Name, Call_sgn, FaxNr, RouteName, Speed, thresholds, then 84 timetable slots.
    static const TableDef& Ferries();

    // The version the file carries; 0 for a new file.
    static int StoredVersion(const TRouteDatabase& db);
    // Brings the file to Version; a file of a newer version is left as it is.
    static bool Upgrade(TRouteDatabase& db);
};

// The field names of the timetable: the weekday's German abbreviation and the slot 1 to 12.
QString TimetableField(int weekday, int slot);  // weekday 0 = Monday ... 6 = Sunday
