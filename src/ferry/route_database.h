#pragma once

#include "ferry/table_def.h"

#include <QSqlDatabase>
#include <QString>

// The file of the route and ferry tables, in the program directory.
inline const QString kRouteDatabaseFileName = QStringLiteral("RouteDB");

// How opening the database file went. A file that is not a database (or is damaged beyond
// reading) is never overwritten: it is moved aside under DamagedFileMovedTo and a new, empty
// database takes its place, so the window can tell the user where the old one went.
struct RouteDatabaseOpening {
    bool Opened = false;
    QString DamagedFileMovedTo;  // empty unless a damaged file was moved aside
    bool Locked = false;         // another program held the file locked beyond the wait
    QString Error;               // why the file could not be opened, when it could not
};

// The database handle: one SQLite connection to the route database file. Table handles
// (TTable) work through it; the schema (RouteSchema) creates its tables.
class TRouteDatabase {
public:
    // Every request waits up to this long for a lock held by another program.
    static constexpr int kBusyTimeoutMs = 10000;

    TRouteDatabase();
    ~TRouteDatabase();
    TRouteDatabase(const TRouteDatabase&) = delete;
    TRouteDatabase& operator=(const TRouteDatabase&) = delete;

    // How long requests wait for another program's lock, for the connections opened after it;
    // kBusyTimeoutMs unless set.
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // Opens (and creates when missing) the file kRouteDatabaseFileName in directory.
    RouteDatabaseOpening Open(const QString& directory);
    void Close();
    bool IsOpen() const;

    // Path of the database file, once Open was called.
    QString FilePath() const { return filePath_; }

    // Creates the table from its definition; false when it exists already or cannot be made.
    bool CreateTable(const TableDef& table);
    bool HasTable(const QString& name) const;

    QSqlDatabase Connection() const { return db_; }

private:
    enum class Check { Usable, Damaged, Locked, Unreadable };
    Check CheckReadable(QString* error);
    bool MoveDamagedFileAside(QString* movedTo);

    QString connectionName_;
    QString filePath_;
    int busyTimeoutMs_ = kBusyTimeoutMs;
    QSqlDatabase db_;
};
