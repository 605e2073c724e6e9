/*
 * Checks the opening of the route database: what a first start creates, what a later start finds
 * again, and what happens to a damaged file or a missing directory. Each test opens a TDModulef on
 * its own temporary directory and looks at the result, the two table handles and, where needed,
 * the file itself through SQL. Ending one module and opening another on the same directory stands
 * for a restart of the program.
 */
#include "ferry/route_schema.h"
#include "ferry/route_table.h"
#include "ferry/td_modulef.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The column names of a table in the file, in their order.
QStringList ColumnsInFile(const TRouteDatabase& db, const QString& table)
{
    QSqlQuery query(db.Connection());
    EXPECT_TRUE(query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
    QStringList names;
    while (query.next())
        names << query.value(1).toString();
    return names;
}

CurrentRoute TwoPointRoute(const QString& name)
{
    CurrentRoute route;
    route.RouteName = name;
    route.FromName = QStringLiteral("Kiel");
    route.ToName = QStringLiteral("Oslo");
    route.PointCount = 2;
    route.RouteLat = {54.3, 59.9};
    route.RouteLon = {10.1, 10.7};
    return route;
}

void StoreNew(TDModulef& module, const QString& name)
{
    // The search comes first because it leaves the table open for StoreRoute. Its false answer
    // also proves the name new.
    ASSERT_FALSE(FindRouteForStore(module.TblStrecke, name));
    ASSERT_TRUE(StoreRoute(module.TblStrecke, TwoPointRoute(name), StoreMode::Append));
}

}  // namespace

TEST(RouteDatabase, FirstStartCreatesBothTablesEmptyInTheProgramDirectory)
{
    // Declared before the module, so it is destroyed after it and the directory outlasts the
    // database.
    QTemporaryDir dir;
    TDModulef module;
    const RouteDatabaseOpening opening = module.OpenRouteDatabase(dir.path());
    ASSERT_TRUE(opening.Opened);
    EXPECT_TRUE(opening.DamagedFileMovedTo.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(kRouteDatabaseFileName)));

    // Ferries is open at once; Wegpkte, created just now, waits for its first user.
    EXPECT_TRUE(module.TblShip.IsOpen());
    EXPECT_EQ(module.TblShip.RecordCount(), 0);
    EXPECT_FALSE(module.TblStrecke.IsOpen());
    ASSERT_TRUE(module.TblStrecke.Open());
    EXPECT_EQ(module.TblStrecke.RecordCount(), 0);
    EXPECT_EQ(RouteSchema::StoredVersion(module.Database), RouteSchema::Version);
}

TEST(RouteDatabase, TablesHoldTheirFieldsInOrder)
{
    QTemporaryDir dir;
    TDModulef module;
    ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);

    QStringList wegpkte{"RouteName", "From", "To"};
    // Longitude comes before latitude in each pair of columns.
    for (int k = 1; k <= 12; ++k)
        wegpkte << QStringLiteral("Lon_%1").arg(k) << QStringLiteral("Lat_%1").arg(k);
    wegpkte << "Anzahl";
    QStringList ferries{"Name",    "Call_sgn",  "FaxNr",   "RouteName", "Speed",
                        "Waves_h", "Waves_dir", "Wind_ff", "Wind_dir"};
    for (const char* day : {"Mon", "Die", "Mit", "Don", "Fre", "Sam", "Son"}) {
        for (int slot = 1; slot <= 12; ++slot)
            ferries << QLatin1String(day) + QString::number(slot);
    }
    // 3 names, 12 pairs and the count make 28; 9 ship fields and 7 days of 12 slots make 93. A
    // slip in building the lists shows here, before they are compared with the file.
    ASSERT_EQ(wegpkte.size(), 28);
    ASSERT_EQ(ferries.size(), 93);

    // The file holds the hidden order column after the table's own fields.
    EXPECT_EQ(ColumnsInFile(module.Database, "Wegpkte"), wegpkte + QStringList{"RecordOrder"});
    EXPECT_EQ(ColumnsInFile(module.Database, "Ferries"), ferries + QStringList{"RecordOrder"});
}

TEST(RouteDatabase, RequestsWaitTenSecondsForALock)
{
    QTemporaryDir dir;
    TDModulef module;
    ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);
    // The timeout belongs to a connection, not to the file, so the module's own connection has to
    // be asked. The value is in milliseconds.
    QSqlQuery query(module.Database.Connection());
    ASSERT_TRUE(query.exec("PRAGMA busy_timeout"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 10000);
}

TEST(RouteDatabase, ReopeningKeepsRecordsAndTheirOrder)
{
    QTemporaryDir dir;
    // Deliberately not alphabetical, so a sorted list would not pass for the stored order.
    const QStringList names{"Zeebrugge", "Amrum", "Mitte"};
    {
        // This module ends with the block, so the names read later come from the file.
        TDModulef module;
        ASSERT_TRUE(module.OpenRouteDatabase(dir.path()).Opened);
        for (const QString& name : names)
            StoreNew(module, name);
    }
    TDModulef module;
    const RouteDatabaseOpening opening = module.OpenRouteDatabase(dir.path());
    ASSERT_TRUE(opening.Opened);
    EXPECT_TRUE(opening.DamagedFileMovedTo.isEmpty());
    EXPECT_EQ(ListRouteNames(module.TblStrecke), names);
}

TEST(RouteDatabase, AFileThatIsNoDatabaseIsMovedAsideAndANewOneMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kRouteDatabaseFileName);
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 251));
    {
        // The file closes at the end of the block, so the bytes are written out before the
        // database is opened.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }

    TDModulef module;
    const RouteDatabaseOpening opening = module.OpenRouteDatabase(dir.path());
    // Damage does not make the opening fail; only the path of the moved file tells of it.
    ASSERT_TRUE(opening.Opened);
    ASSERT_EQ(opening.DamagedFileMovedTo, path + ".damaged");
    QFile kept(opening.DamagedFileMovedTo);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);

    // The new database works as on a first start.
    EXPECT_TRUE(module.TblShip.IsOpen());
    EXPECT_EQ(module.TblShip.RecordCount(), 0);
    StoreNew(module, "Nach Bruch");
    EXPECT_EQ(ListRouteNames(module.TblStrecke), QStringList{"Nach Bruch"});

    // A second damaged file does not replace the first one moved aside.
    module.Database.Close();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 512 bytes instead of 4096, so the size shows below which damaged file lies under which
        // name.
        file.write(garbage.left(512));
    }
    TDModulef again;
    const RouteDatabaseOpening second = again.OpenRouteDatabase(dir.path());
    ASSERT_TRUE(second.Opened);
    EXPECT_EQ(second.DamagedFileMovedTo, path + ".damaged2");
    EXPECT_EQ(QFile(path + ".damaged").size(), garbage.size());
}

TEST(RouteDatabase, AMissingDirectoryIsReportedNotCreated)
{
    QTemporaryDir dir;
    TDModulef module;
    const RouteDatabaseOpening opening = module.OpenRouteDatabase(dir.filePath("gone/away"));
    EXPECT_FALSE(opening.Opened);
    EXPECT_FALSE(opening.Error.isEmpty());
    // After a failed opening the handles can still be called: they report failure or an empty
    // list, and the caller's route keeps its values.
    EXPECT_FALSE(module.TblShip.Open());
    CurrentRoute route = TwoPointRoute("Bleibt");
    EXPECT_FALSE(LoadRoute(module.TblStrecke, route));
    EXPECT_EQ(route.RouteName, "Bleibt");
    EXPECT_TRUE(ListRouteNames(module.TblStrecke).isEmpty());
}
