/*
 * Checks what opening the route database at program start tells the user and leaves on disk when
 * the file is locked, damaged or free. OtherProgram holds the lock through an SQLite connection of
 * its own. The tests point a StartedState at a temporary directory, call
 * OpenRouteDatabaseAtStart() and look at the warnings, the files and whether the database is open.
 */
#include "state/route_database_start.h"
#include "support/recording_messages.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Another program's connection to the database file, holding it as a writer in the middle of
// its transaction would.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db_.setDatabaseName(path);
        EXPECT_TRUE(db_.open());
        QSqlQuery query(db_);
        // Outside a transaction this is committed at once, so the file is a real database before
        // the next statement locks it.
        EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE Notizen (Text VARCHAR(40))")));
        EXPECT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    ~OtherProgram()
    {
        QSqlQuery(db_).exec(QStringLiteral("COMMIT"));
        db_.close();
        // Qt wants no QSqlDatabase object left on a connection that is being removed, so the
        // member is emptied first; otherwise removeDatabase() warns that the connection is still
        // in use.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kName);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    // The name is fixed, so only one object may live at a time: adding a connection under a name
    // in use replaces the older one.
    static constexpr const char* kName = "other program";
    QSqlDatabase db_;
};

}  // namespace

TEST(RouteDatabaseAtStart, ALockedOrDamagedFileIsToldInTheLanguageShown)
{
    const struct {
        const char* what;
        const char* language;
        bool locked;  // else damaged
        const char* told;
    } cases[] = {
        {"locked, German", "49", true,
         "Die Routendatenbank %1 ist von einem anderen Programm gesperrt."},
        {"locked, English", "44", true, "The route database %1 is locked by another program."},
        {"damaged, English", "44", false,
         "The route database was damaged and has been moved to %1.damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath("RouteDB");
        // Declared after dir and so destroyed before it: the lock lasts through the checks, and
        // the connection is closed before the directory is deleted.
        std::unique_ptr<OtherProgram> other;
        if (c.locked) {
            other = std::make_unique<OtherProgram>(file);
        } else {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            // These bytes lack the header of an SQLite file. The QFile closes at the end of this
            // block, so they are written out before the database is opened.
            damaged.write(QByteArray(4096, 'x'));
        }
        StartedState started;
        started.settingsContext.programFileDir = dir.path() + u'/';
        started.settings.Language = c.language;
        // The other program keeps its lock; waiting for it would change nothing here.
        started.DModulef.Database.SetBusyTimeout(0);
        RecordingMessages messages;
        OpenRouteDatabaseAtStart(started, messages);

        ASSERT_EQ(messages.warnings.size(), 1);
        EXPECT_TRUE(messages.warnings[0].startsWith(QString::fromUtf8(c.told).arg(file)))
            << messages.warnings[0].toStdString();
        // A locked file is the other program's: it is neither moved nor replaced.
        EXPECT_EQ(QFile::exists(file + ".damaged"), !c.locked);
        // A damaged file ends with an open database, because a new one takes the place of the file
        // moved away.
        EXPECT_EQ(started.DModulef.Database.IsOpen(), !c.locked);
    }
}

TEST(RouteDatabaseAtStart, AFreeDatabaseOpensWithoutAWord)
{
    QTemporaryDir dir;
    StartedState started;
    started.settingsContext.programFileDir = dir.path() + u'/';
    RecordingMessages messages;
    OpenRouteDatabaseAtStart(started, messages);
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_TRUE(started.DModulef.Database.IsOpen());
    EXPECT_TRUE(started.DModulef.TblShip.IsOpen());
}
