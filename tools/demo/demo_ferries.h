#pragma once

#include "demo_pictures.h"
#include "ferry/ferry_ship.h"
#include "situation.h"

#include <QString>

#include <vector>

// A ferry service of the demo: its route through real waypoints at sea and a ship with its
// weekly timetable.
struct DemoFerry {
    QString routeName;
    QString from;
    QString to;
    std::vector<std::pair<double, double>> points;  // latitude, longitude
    FerryShip ship;
};

// Kiel–Oslo, Puttgarden–Rødby, Rostock–Gedser and Travemünde–Helsinki.
std::vector<DemoFerry> DemoFerries();

// Stores the routes and ships in the route database of the program directory; a route or ship
// of the same name is replaced, everything else is kept. False, with what failed, when the
// database cannot be written.
bool WriteDemoFerries(const QString& programDir, QString* failed);

// The nautical warnings of the ferry window: "navtex.txt", NAVTEX messages of the Baltic and
// Skagerrak stations, and "navmin.txt", whose first line describes them.
std::vector<DemoPicture> MakeDemoNavtex(const Situation& situation);
