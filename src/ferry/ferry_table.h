#pragma once

#include "data/current_route.h"

#include <QString>

#include <vector>

class TTable;

// The ship operations on the table Ferries (handle TblShip of TDModulef).

// One ship of the list: its name and the description "Name in RouteName".
struct FerryEntry {
    QString Name;
    QString Description;
};

// All ships in table order; the first record is current afterwards. A table that cannot be
// opened gives an empty list.
std::vector<FerryEntry> ListFerries(TTable& TblShip);

// Makes the first ship of that name (without regard to case) current; its RouteName becomes
// the current route name. False, and nothing changed, when no ship carries the name.
bool FindFerry(TTable& TblShip, const QString& name, CurrentRoute& route);

// When the ferry window opens: a table without ships gets one, named after the customer's
// login name (setting "LoginName"), its call sign the name's first three characters, on the
// current route, with the standard speed and warning thresholds. True when a ship was added.
bool EnsureFerry(TTable& TblShip, const QString& loginName, const QString& currentRouteName);

// Values of a ship created automatically, and of a ship stored without a speed.
constexpr int kDefaultFerrySpeed = 15;
