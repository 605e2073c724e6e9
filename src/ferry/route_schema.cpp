/*
 * Defines the two tables of the route database and brings a file up to this layout. Each
 * definition is built once, on first use, and then shared by reference. Upgrade creates the tables
 * that are missing and writes the version number last, so a run that stops halfway is taken up
 * again by the next call.
 */
#include "ferry/route_schema.h"

#include "data/current_route.h"
#include "ferry/route_database.h"

#include <QSqlQuery>

namespace {

TableDef MakeWegpkte()
{
    TableDef t{QStringLiteral("Wegpkte"), {}};
    t.Fields.push_back({QStringLiteral("RouteName"), FieldType::String, kRouteNameLength});
    t.Fields.push_back({QStringLiteral("From"), FieldType::String, kRouteNameLength});
    t.Fields.push_back({QStringLiteral("To"), FieldType::String, kRouteNameLength});
    for (int k = 1; k <= 12; ++k) {
        // The size counts for strings alone; CreateTable ignores it for numbers, hence 0.
        t.Fields.push_back({QStringLiteral("Lon_%1").arg(k), FieldType::Float, 0});
        t.Fields.push_back({QStringLiteral("Lat_%1").arg(k), FieldType::Float, 0});
    }
    t.Fields.push_back({QStringLiteral("Anzahl"), FieldType::Integer, 0});
    return t;
}

TableDef MakeFerries()
{
    TableDef t{QStringLiteral("Ferries"), {}};
    t.Fields.push_back({QStringLiteral("Name"), FieldType::String, 22});
    t.Fields.push_back({QStringLiteral("Call_sgn"), FieldType::String, 6});
    t.Fields.push_back({QStringLiteral("FaxNr"), FieldType::String, 15});
    t.Fields.push_back({QStringLiteral("RouteName"), FieldType::String, kRouteNameLength});
    t.Fields.push_back({QStringLiteral("Speed"), FieldType::Integer, 0});
    t.Fields.push_back({QStringLiteral("Waves_h"), FieldType::Float, 0});
    t.Fields.push_back({QStringLiteral("Waves_dir"), FieldType::Float, 0});
    t.Fields.push_back({QStringLiteral("Wind_ff"), FieldType::Float, 0});
    t.Fields.push_back({QStringLiteral("Wind_dir"), FieldType::Float, 0});
    // 7 days of 12 slots make 84 fields. The limits must agree with kTimetableWeekdays and
    // kSlotsPerWeekday, by which ships are read and written.
    for (int day = 0; day < 7; ++day) {
        for (int slot = 1; slot <= 12; ++slot)
            t.Fields.push_back({TimetableField(day, slot), FieldType::String, 5});
    }
    return t;
}

}  // namespace

// Weekday 2 and slot 7 give "Mit7". The weekday indexes the array unchecked, so it must be 0 to 6.
// The results are column names in existing files and cannot change without a new Version.
QString TimetableField(int weekday, int slot)
{
    static const char* const kDays[] = {"Mon", "Die", "Mit", "Don", "Fre", "Sam", "Son"};
    return QLatin1String(kDays[weekday]) + QString::number(slot);
}

const TableDef& RouteSchema::Wegpkte()
{
    static const TableDef table = MakeWegpkte();
    return table;
}

const TableDef& RouteSchema::Ferries()
{
    static const TableDef table = MakeFerries();
    return table;
}

int RouteSchema::StoredVersion(const TRouteDatabase& db)
{
    QSqlQuery query(db.Connection());
    // A failed query also counts as version 0; on a closed database Upgrade then fails at
    // CreateTable.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool RouteSchema::Upgrade(TRouteDatabase& db)
{
    const int stored = StoredVersion(db);
    if (stored >= Version)
        return true;
    // Version 1 is the first layout: its tables are created where missing.
    for (const TableDef* table : {&Wegpkte(), &Ferries()}) {
        // CreateTable returns false for an existing table too, so HasTable has to be asked first.
        if (!db.HasTable(table->Name) && !db.CreateTable(*table))
            return false;
    }
    QSqlQuery query(db.Connection());
    return query.exec(QStringLiteral("PRAGMA user_version = %1").arg(Version));
}
