#include "ferry/route_database.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

// SQLite's result codes for a file that is no database and for a damaged one, and for a file
// another connection holds locked.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

QString NewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("RouteDB-%1").arg(++counter);
}

}  // namespace

TRouteDatabase::TRouteDatabase() : connectionName_(NewConnectionName()) {}

TRouteDatabase::~TRouteDatabase()
{
    Close();
    // The connection may be removed only when no handle refers to it any more.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

RouteDatabaseOpening TRouteDatabase::Open(const QString& directory)
{
    RouteDatabaseOpening result;
    Close();
    filePath_ = QDir(directory).filePath(kRouteDatabaseFileName);
    if (!db_.isValid())
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    if (!db_.isValid()) {
        result.Error = QStringLiteral("The SQLite driver of Qt is missing.");
        return result;
    }
    db_.setDatabaseName(filePath_);
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_.open()) {
            result.Error = db_.lastError().text();
            return result;
        }
        QString error;
        const Check check = CheckReadable(&error);
        switch (check) {
            case Check::Usable:
                result.Opened = true;
                return result;
            case Check::Locked:  // in another program's hands, or no permission: leave it be
            case Check::Unreadable:
                result.Locked = check == Check::Locked;
                result.Error = error;
                db_.close();
                return result;
            case Check::Damaged:
                db_.close();
                if (attempt > 0 || !MoveDamagedFileAside(&result.DamagedFileMovedTo)) {
                    result.Error = error;
                    return result;
                }
                break;  // open again: a new, empty file
        }
    }
    return result;
}

TRouteDatabase::Check TRouteDatabase::CheckReadable(QString* error)
{
    // Opening alone reads nothing; the first query finds out what the file holds.
    QSqlQuery query(db_);
    if (query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return Check::Usable;
    const QSqlError sqlError = query.lastError();
    *error = sqlError.text();
    // The primary code, without the detail an extended code adds in its higher bits.
    const int code = sqlError.nativeErrorCode().toInt() & 0xff;
    if (code == kSqliteNotADatabase || code == kSqliteCorrupt)
        return Check::Damaged;
    return (code == kSqliteBusy || code == kSqliteLocked) ? Check::Locked : Check::Unreadable;
}

bool TRouteDatabase::MoveDamagedFileAside(QString* movedTo)
{
    QString target = filePath_ + QStringLiteral(".damaged");
    for (int n = 2; QFile::exists(target); ++n)
        target = filePath_ + QStringLiteral(".damaged%1").arg(n);
    if (!QFile::rename(filePath_, target))
        return false;
    // SQLite's journal of the damaged file belongs to it, never to the new one.
    const QString journal = filePath_ + QStringLiteral("-journal");
    if (QFile::exists(journal))
        QFile::rename(journal, target + QStringLiteral("-journal"));
    *movedTo = target;
    return true;
}

void TRouteDatabase::Close()
{
    if (db_.isValid() && db_.isOpen())
        db_.close();
}

bool TRouteDatabase::IsOpen() const
{
    return db_.isValid() && db_.isOpen();
}

bool TRouteDatabase::CreateTable(const TableDef& table)
{
    if (!IsOpen() || HasTable(table.Name))
        return false;
    QStringList columns;
    for (const FieldDef& field : table.Fields) {
        QString type;
        switch (field.Type) {
            case FieldType::String:
                type = QStringLiteral("VARCHAR(%1)").arg(field.Size);
                break;
            case FieldType::Integer:
                type = QStringLiteral("INTEGER");
                break;
            case FieldType::Float:
                type = QStringLiteral("REAL");
                break;
        }
        columns << QuoteIdentifier(field.Name) + QLatin1Char(' ') + type;
    }
    columns << QuoteIdentifier(kRecordOrderColumn) + QStringLiteral(" INTEGER NOT NULL");
    QSqlQuery query(db_);
    return query.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                          .arg(QuoteIdentifier(table.Name), columns.join(QStringLiteral(", "))));
}

bool TRouteDatabase::HasTable(const QString& name) const
{
    if (!IsOpen())
        return false;
    QSqlQuery query(db_);
    query.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    query.addBindValue(name);
    return query.exec() && query.next();
}
