/*
 * Supplies the ferry window's demo data: four services for the route database and two texts of
 * nautical warnings. WriteDemoFerries opens the database, takes the services from DemoFerries and
 * stores for each the route first and then its ship, stopping at the first failure. A ship names
 * its route by text, so the route name must be spelled alike in both. MakeDemoNavtex is
 * independent of the database and takes only the time from the situation.
 */
#include "demo_ferries.h"

#include "ferry/route_table.h"
#include "ferry/table_handle.h"
#include "ferry/td_modulef.h"

namespace {

// Departures of every day of the week: the outbound ones, then the return ones.
FerryShip Ship(const char* name, const char* callSign, const char* routeName, int speed,
               double wavesM, double windBft, const QStringList& outbound, const QStringList& back,
               int daysRunning = 7)
{
    // Each running day gets the same departures. Both directions share one row of the timetable,
    // the return ones starting at kSlotsPerDirection, so an outbound list longer than that would
    // run into the return slots. The count of days must not exceed the seven of the week; with 6,
    // the row of day index 6 stays as FerryShip creates it.
    FerryShip ship;
    ship.Name = QString::fromUtf8(name);
    ship.Call_sgn = QString::fromLatin1(callSign);
    ship.FaxNr = QStringLiteral("12345");
    ship.RouteName = QString::fromUtf8(routeName);
    ship.Speed = speed;
    ship.Waves_h = wavesM;
    ship.Waves_dir = 270.0;
    ship.Wind_ff = windBft;
    ship.Wind_dir = 270.0;
    for (int day = 0; day < daysRunning; ++day) {
        for (int i = 0; i < outbound.size(); ++i)
            ship.Timetable[day][i] = outbound[i];
        for (int i = 0; i < back.size(); ++i)
            ship.Timetable[day][kSlotsPerDirection + i] = back[i];
    }
    return ship;
}

bool StoreFerryRoute(TTable& table, const DemoFerry& ferry)
{
    CurrentRoute route;
    route.RouteName = ferry.routeName;
    route.FromName = ferry.from;
    route.ToName = ferry.to;
    // Tells how many leading entries of the two coordinate arrays are filled, so it has to match
    // the loop below.
    route.PointCount = int(ferry.points.size());
    for (int k = 0; k < route.PointCount; ++k) {
        route.RouteLat[k] = ferry.points[k].first;
        route.RouteLon[k] = ferry.points[k].second;
    }
    // The lookup by name makes a second run replace the route instead of adding it twice.
    const StoreMode mode =
        FindRouteForStore(table, route.RouteName) ? StoreMode::Overwrite : StoreMode::Append;
    return StoreRoute(table, route, mode);
}

// Ships are found by name alone, so two services with a ship of the same name would end up sharing
// one record.
bool StoreShip(TTable& table, const FerryShip& ship)
{
    if (!OpenWritable(table))
        return false;
    const bool stored =
        table.Locate(QStringLiteral("Name"), ship.Name) ? table.Edit() : table.Append();
    // The fields may be written only once Edit or Append has succeeded, and Post is what stores
    // them; the short-circuit keeps that order.
    if (stored && WriteFerryShip(table, ship) && table.Post())
        return true;
    // Drops the half-written record, so that the table is not left in the middle of an edit.
    table.Cancel();
    return false;
}

}  // namespace

std::vector<DemoFerry> DemoFerries()
{
    // The inner braces fill DemoFerry in the order of its members, with the points as latitude,
    // then longitude. Names with letters outside ASCII go through fromUtf8.
    return {
        {QStringLiteral("Kiel-Oslo"),
         QStringLiteral("Kiel"),
         QStringLiteral("Oslo"),
         // Through the Great Belt, the Kattegat and round the Skaw into the Oslofjord.
         {{54.40, 10.20},
          {54.60, 10.45},
          {54.95, 10.95},
          {55.35, 11.05},
          {55.85, 10.90},
          {56.70, 11.35},
          {57.85, 10.80},
          {58.60, 10.45},
          {59.05, 10.50},
          {59.45, 10.55},
          {59.88, 10.72}},
         Ship("Color Fantasy", "LAJV7", "Kiel-Oslo", 20, 5.0, 8.0, {"14:00"}, {"14:00"})},
        {QString::fromUtf8("Puttg.-Rødby"),
         QStringLiteral("Puttgarden"),
         QString::fromUtf8("Rødby"),
         {{54.51, 11.23}, {54.58, 11.29}, {54.64, 11.35}},
         Ship("Deutschland", "DAQR", "Puttg.-Rødby", 12, 3.5, 8.0,
              {"06:15", "08:45", "11:15", "13:45", "16:15", "18:45"},
              {"07:30", "10:00", "12:30", "15:00", "17:30", "20:00"})},
        {QStringLiteral("Rostock-Gedser"),
         QStringLiteral("Rostock"),
         QStringLiteral("Gedser"),
         {{54.19, 12.09}, {54.30, 12.05}, {54.45, 11.98}, {54.56, 11.94}},
         Ship("Berlin", "DDQY2", "Rostock-Gedser", 17, 4.0, 7.0,
              {"07:00", "09:00", "11:00", "13:00", "17:00", "21:00"},
              {"09:00", "11:00", "13:00", "15:00", "19:00", "23:00"})},
        {QStringLiteral("Trave-Helsinki"),
         QString::fromUtf8("Travemünde"),
         QStringLiteral("Helsinki"),
         // Past Fehmarn, the Kadet Channel, Arkona and Bornholm, east of Gotland and into the
         // Gulf of Finland.
         {{53.99, 10.90},
          {54.25, 11.15},
          {54.45, 11.55},
          {54.50, 12.25},
          {54.80, 13.60},
          {55.40, 14.70},
          {56.40, 17.00},
          {57.60, 19.70},
          {59.00, 21.80},
          {59.60, 22.90},
          {59.95, 24.30},
          {60.14, 24.96}},
         Ship("Finnlady", "OJPV", "Trave-Helsinki", 21, 6.0, 9.0, {"03:00"}, {"17:00"}, 6)},
    };
}

// Needs a valid pointer for the failure text, which is written without a test. Services stored
// before a failure stay in the database, as each record is posted on its own.
bool WriteDemoFerries(const QString& programDir, QString* failed)
{
    TDModulef module;
    if (!module.OpenRouteDatabase(programDir).Opened) {
        *failed = module.Database.FilePath();
        return false;
    }
    for (const DemoFerry& ferry : DemoFerries()) {
        // A ship is not stored when its route failed. The message names the database file and the
        // route, such as "... (Kiel-Oslo)", but not which of the two steps failed.
        if (!StoreFerryRoute(module.TblStrecke, ferry) || !StoreShip(module.TblShip, ferry.ship)) {
            *failed = module.Database.FilePath() + QStringLiteral(" (") + ferry.routeName + u')';
            return false;
        }
    }
    return true;
}

std::vector<DemoPicture> MakeDemoNavtex(const Situation& situation)
{
    const QDateTime t = situation.BaseTime().toUTC();
    // Day, hour and minute without separators, then month and year: 06:30 on the fifth of March
    // gives "050630 UTC MAR" and the two-digit year. In the format "mm" means minutes and "MMM"
    // the month, so the case of the letters matters.
    const QString dtg = t.toString(QStringLiteral("ddhhmm")) + QStringLiteral(" UTC ") +
                        t.toString(QStringLiteral("MMM yy")).toUpper();
    // A message runs from its ZCZC line to its NNNN line, with an empty line before the next one.
    // The same time group stands in all of them.
    const QStringList navtex{
        QStringLiteral("ZCZC SA14"),
        dtg,
        QStringLiteral("WESTERN BALTIC. FEHMARNBELT."),
        QStringLiteral("CABLE LAYING VESSEL AT WORK BETWEEN"),
        QStringLiteral("54-33.8N 011-16.9E AND 54-36.2N 011-19.4E."),
        QStringLiteral("WIDE BERTH REQUESTED. CONTACT ON VHF CH 16."),
        QStringLiteral("NNNN"),
        QString(),
        QStringLiteral("ZCZC SA21"),
        dtg,
        QStringLiteral("KADET CHANNEL."),
        QStringLiteral("LIGHT BUOY KADETRINNE 3 54-29.6N 012-11.2E UNLIT."),
        QStringLiteral("NNNN"),
        QString(),
        QStringLiteral("ZCZC LA37"),
        dtg,
        QStringLiteral("SKAGERRAK. OSLOFJORD APPROACHES."),
        QStringLiteral("MILITARY EXERCISES WITH FIRING IN AREA"),
        QStringLiteral("58-55N 010-30E 58-55N 010-45E 59-05N 010-45E 59-05N 010-30E"),
        QStringLiteral("DAILY 0700 TO 1500 UTC. VESSELS ARE REQUESTED TO KEEP CLEAR."),
        QStringLiteral("NNNN"),
        QString(),
        QStringLiteral("ZCZC UA52"),
        dtg,
        QStringLiteral("GULF OF FINLAND. PORKKALA."),
        QStringLiteral("DRIFTING CONTAINER REPORTED 59-53N 024-12E AT ") +
            t.toString(QStringLiteral("ddhhmm")) + QStringLiteral(" UTC."),
        QStringLiteral("NNNN"),
    };
    // The count and the places are typed by hand and must be changed along with the messages
    // above.
    const QStringList navmin{
        QStringLiteral("NAVTEX Ostsee und Skagerrak vom ") +
            t.toString(QStringLiteral("dd.MM. hh")) + QStringLiteral(" UTC"),
        QStringLiteral("4 Meldungen: Fehmarnbelt, Kadetrinne, Oslofjord, Finnischer Meerbusen"),
    };
    // Joining puts line ends only between the lines, so the last one is added separately.
    // Characters outside Latin-1 would be lost here.
    return {
        {QStringLiteral("navtex.txt"), (navtex.join(QStringLiteral("\r\n")) + "\r\n").toLatin1()},
        {QStringLiteral("navmin.txt"), (navmin.join(QStringLiteral("\r\n")) + "\r\n").toLatin1()}};
}
