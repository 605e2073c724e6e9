/*
 * Installs the built program into a temporary directory and checks the result as a user would meet
 * it: files, links, menu entries, metainfo and a real start. InstalledProgram runs the install
 * step before each test and turns relative names into paths below the prefix; UserStart adds a
 * private home and runtime directory and a process that is ended after the test. The free helpers
 * run programs and read links, listings, desktop files and XML, reporting failure as -1 or an
 * empty value so that the comparison in the test fails. The edition table drives the loops, so a
 * new edition is checked by adding a row.
 */
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct EditionEntry {
    const char* launcher;
    const char* desktopFile;
    const char* startPicture;
};

// The "mareva" row is the program itself; the tests expect the other launchers to be symbolic
// links to it and therefore skip this row when they compare link texts.
const EditionEntry kEditions[] = {
    {"mareva", "org.example.mareva.Mareva.desktop", "Mareva.bmp"},
    {"naviro", "org.example.mareva.Naviro.desktop", "Naviro.bmp"},
    {"suppla", "org.example.mareva.Suppla.desktop", "Suppla.bmp"},
    {"litora", "org.example.mareva.Litora.desktop", "Litora.bmp"},
    {"velira", "org.example.mareva.Velira.desktop", "Velira.bmp"},
    {"zonaris", "org.example.mareva.Zonaris.desktop", "Zonaris.bmp"},
    {"explora", "org.example.mareva.Explora.desktop", "Explora.bmp"},
};

const char* const kHelpFiles[] = {
    "mareva49.html",  "mareva44.html",  "Naviro49.html",  "Naviro44.html",
    "litora49.html",  "velira49.html",  "velira44.html",  "zonaris49.html",
    "zonaris44.html", "explora49.html", "explora44.html",
};

struct Finished {
    int exitCode;  // -1 when the program did not end by itself
    QString output;
};

// Blocks until the program ends. Error output is merged into the normal output, so a caller that
// expects an empty output also rules out warnings.
Finished RunToEnd(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that cannot be started, runs longer than 120 seconds or crashes ends up as -1,
    // which no caller takes for success. After a timeout the QProcess destructor kills what is
    // still running.
    const bool ended =
        process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, QString::fromLocal8Bit(process.readAll())};
}

// Gives the target as it is stored in the link, without resolving it, so a comparison with
// "mareva" proves that the link is relative and survives moving the prefix. With the error code
// the call does not throw: a path that is no link gives an empty text.
QString LinkText(const QString& path)
{
    std::error_code error;
    return QString::fromStdString(
        std::filesystem::read_symlink(path.toStdString(), error).string());
}

// Whether a file the program is to create is there within 20 seconds.
bool AppearsSoon(const QString& path)
{
    for (int i = 0; i < 400 && !QFileInfo::exists(path); ++i)
        QThread::msleep(50);
    // Asks once more, because the file may have come during the last sleep. A link whose target is
    // missing counts as absent.
    return QFileInfo::exists(path);
}

// A link that leads to that file.
bool LinksTo(const QString& link, const QString& file)
{
    // Both paths are resolved completely, so relative links, chains of links and a temporary
    // directory that is itself reached through a link compare correctly.
    return QFileInfo(link).isSymLink() &&
           QFileInfo(link).canonicalFilePath() == QFileInfo(file).canonicalFilePath();
}

QStringList Listing(const QString& dir)
{
    // The System filter also lists links that lead nowhere and Hidden the dot files, so nothing
    // left behind escapes a comparison. Sorting by name makes two listings comparable with ==.
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

// Returns the rest of the first line that begins with the key and "=", or an empty text. The "="
// belongs to the match: "Name" must not find "Name[de]=". For "Exec=naviro" the prefix is 5 bytes
// long and "naviro" remains. The offset counts the key's characters as bytes, so keys have to be
// ASCII.
QString ValueOfKey(const QString& desktopFile, const QString& key)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith((key + u'=').toUtf8()))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return {};
}

// A well-formed XML file's root element and the texts of every element of one name in it;
// an empty root when the file is missing or not well-formed.
struct XmlContent {
    QString root;
    QStringList texts;
};

XmlContent ReadXml(const QString& xmlFile, const QString& element)
{
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader reader(&file);
    XmlContent content;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first start element of a document is its root; later ones find the name already set.
        if (content.root.isEmpty())
            content.root = reader.name().toString();
        // Reading the text moves the reader on to the end tag. A child element inside the text
        // counts as an error and so empties the whole result.
        if (reader.name() == element)
            content.texts << reader.readElementText();
    }
    // An error can turn up after some texts were collected; these are dropped, so a caller never
    // sees half a file.
    if (reader.hasError())
        return {};
    return content;
}

// The build installed into a fresh prefix, as `cmake --install build --prefix PREFIX` does it.
class InstalledProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefix_.isValid());
        const Finished install =
            RunToEnd(QStringLiteral(MAREVA_CMAKE_COMMAND),
                     {"--install", MAREVA_BINARY_DIR, "--prefix", prefix_.path()});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // complete installation.
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    QString InPrefix(const QString& relative) const
    {
        // filePath returns an absolute name unchanged, so the install directories from the build
        // have to be relative to stay inside the prefix.
        return QDir(prefix_.path()).filePath(relative);
    }
    QString ProgramDir() const { return InPrefix(MAREVA_INSTALL_PROGRAM_DIR); }
    QString Bin(const QString& name) const
    {
        return QDir(InPrefix(MAREVA_INSTALL_BIN_DIR)).filePath(name);
    }
    QString Share(const QString& relative) const
    {
        return QDir(InPrefix(MAREVA_INSTALL_DATA_DIR)).filePath(relative);
    }

    // GoogleTest makes a new fixture for each test, so each one gets its own installation, which
    // is deleted along with it.
    QTemporaryDir prefix_;
};

// A user starting an installed edition: own home, data and runtime directories, no display.
class UserStart : public InstalledProgram {
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        ASSERT_TRUE(home_.isValid() && runtime_.isValid());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("QT_QPA_PLATFORM", "offscreen");
        environment_.insert("HOME", home_.path());
        // OwnDir() depends on this value: the program's own directory is expected at "mareva"
        // below it.
        environment_.insert("XDG_DATA_HOME", home_.filePath("data"));
        environment_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        // Start() looks for the lock file here. As the directory is new for each test, a copy of
        // the program running elsewhere on the machine does not hold this lock.
        environment_.insert("XDG_RUNTIME_DIR", runtime_.path());
    }

    void TearDown() override
    {
        // Runs even if an assertion has failed, so no started program outlives its test. The wait
        // makes sure it is gone before the temporary directories are removed.
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
    }

    QString OwnDir() const { return home_.filePath("data/mareva"); }

    // Starts the launcher and waits until the program holds its single-instance lock.
    void Start(const QString& launcher)
    {
        program_.setProcessEnvironment(environment_);
        program_.setProcessChannelMode(QProcess::MergedChannels);
        program_.start(Bin(launcher), {});
        ASSERT_TRUE(program_.waitForStarted());
        ASSERT_TRUE(AppearsSoon(QDir(runtime_.path()).filePath("MAREVA2000.lock")))
            << QString::fromLocal8Bit(program_.readAll()).toStdString();
        ASSERT_EQ(program_.state(), QProcess::Running);
    }

    // The name the running program was started by, as the edition is taken from it.
    QString StartedAs() const
    {
        // The process id is that of the launcher that was started. The tests expect a path in the
        // user's directory here, which requires the launcher to turn into the program within the
        // same process instead of starting a child.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(program_.processId()));
        if (!cmdline.open(QIODevice::ReadOnly))
            return {};
        // The arguments are separated by zero bytes; the first one is the name. value(0) gives an
        // empty text instead of failing when there is none.
        return QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
    }

    // Members are destroyed in reverse order: the process goes first, while its directories still
    // exist.
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QProcessEnvironment environment_;
    QProcess program_;
};

}  // namespace

TEST_F(InstalledProgram, HoldsEveryFileOfTheProgramDirectory)
{
    for (const char* program : {"mareva", "mareva-cli"}) {
        const QFileInfo file(QDir(ProgramDir()).filePath(program));
        EXPECT_TRUE(file.isFile() && !file.isSymLink() && file.isExecutable()) << program;
    }
    for (const EditionEntry& edition : kEditions) {
        if (QLatin1String(edition.launcher) != u"mareva") {
            EXPECT_EQ(LinkText(QDir(ProgramDir()).filePath(edition.launcher)), "mareva")
                << edition.launcher;
        }
        // The size of a missing file is 0, so this catches both missing and empty pictures.
        EXPECT_GT(QFileInfo(QDir(ProgramDir()).filePath(edition.startPicture)).size(), 0)
            << edition.startPicture;
    }
    for (const char* help : kHelpFiles)
        EXPECT_GT(QFileInfo(QDir(ProgramDir()).filePath(help)).size(), 0) << help;
    const QDir resources(MAREVA_SOURCE_DIR "/resources");
    // Without this check an empty or wrong source directory would let the loop below pass without
    // comparing anything.
    ASSERT_FALSE(Listing(resources.path()).isEmpty());
    for (const QString& name : Listing(resources.path())) {
        EXPECT_EQ(QFileInfo(QDir(ProgramDir()).filePath(name)).size(),
                  QFileInfo(resources.filePath(name)).size())
            << name.toStdString();
    }
}

TEST_F(InstalledProgram, BinHoldsTheLauncherItsEditionLinksAndTheCompanion)
{
    const QFileInfo launcher(Bin("mareva"));
    EXPECT_TRUE(launcher.isFile() && !launcher.isSymLink() && launcher.isExecutable());
    for (const EditionEntry& edition : kEditions) {
        if (QLatin1String(edition.launcher) != u"mareva") {
            EXPECT_EQ(LinkText(Bin(edition.launcher)), "mareva") << edition.launcher;
        }
    }
    // Here the place the link leads to counts, not its text, which depends on how the two
    // directories lie to each other.
    EXPECT_TRUE(LinksTo(Bin("mareva-cli"), QDir(ProgramDir()).filePath("mareva-cli")));
}

TEST_F(InstalledProgram, TheCompanionInBinDrawsFromTheInstalledMapFiles)
{
    // Written inside the prefix, so it disappears with it.
    const QString out = InPrefix("north_sea.png");
    const Finished render =
        RunToEnd(Bin("mareva-cli"), {"render", "map", "--map", "seemap", "--area", "58,50,0,12",
                                     "--size", "200x150", "--out", out});
    ASSERT_EQ(render.exitCode, 0) << render.output.toStdString();
    // An unreadable or missing picture loads as a null image of size 0 x 0 and fails here too.
    // Only the size is compared, not what is drawn.
    EXPECT_EQ(QImage(out).size(), QSize(200, 150));
}

TEST_F(InstalledProgram, EveryEditionHasAValidMenuEntryStartingItsLauncher)
{
    const QString applications = Share("applications");
    // The count rules out surplus entries; the loop then shows that each expected one is there.
    EXPECT_EQ(Listing(applications).size(), qsizetype(std::size(kEditions)));
    for (const EditionEntry& edition : kEditions) {
        const QString entry = QDir(applications).filePath(edition.desktopFile);
        const Finished check = RunToEnd("desktop-file-validate", {entry});
        EXPECT_EQ(check.exitCode, 0) << edition.desktopFile;
        EXPECT_EQ(check.output, "") << edition.desktopFile;
        EXPECT_EQ(ValueOfKey(entry, "Exec"), edition.launcher);
        EXPECT_EQ(ValueOfKey(entry, "Name"), QString::fromLatin1(edition.launcher).toUpper());
        // The icon's file name comes from the entry itself, so entry and installed icon cannot
        // drift apart.
        const QString icon =
            Share("icons/hicolor/scalable/apps/" + ValueOfKey(entry, "Icon") + ".svg");
        // Only the root matters here; a missing or malformed icon gives an empty one.
        EXPECT_EQ(ReadXml(icon, "title").root, "svg") << icon.toStdString();
    }
}

TEST_F(InstalledProgram, TheMetainfoIsValidAndLaunchesEveryEdition)
{
    const QStringList files = Listing(Share("metainfo"));
    ASSERT_EQ(files, QStringList{"org.example.mareva.metainfo.xml"});
    const QString metainfo = Share("metainfo/" + files.first());
    // --no-net keeps the validator from checking web addresses, so the result does not depend on a
    // connection.
    const Finished check = RunToEnd("appstreamcli", {"validate", "--no-net", metainfo});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

    const XmlContent content = ReadXml(metainfo, "launchable");
    ASSERT_EQ(content.root, "component");
    QStringList launchables = content.texts;
    QStringList desktopFiles;
    for (const EditionEntry& edition : kEditions)
        desktopFiles << edition.desktopFile;
    // Order does not matter, but after sorting a missing, surplus or doubled entry still shows.
    launchables.sort();
    desktopFiles.sort();
    EXPECT_EQ(launchables, desktopFiles);
}

TEST_F(UserStart, AnEditionRunsUnderItsNameInTheUsersOwnProgramDirectory)
{
    // Taken before the start, to show at the end that the program has added or removed nothing in
    // the installed directory.
    const QStringList installed = Listing(ProgramDir());
    Start("naviro");
    EXPECT_EQ(StartedAs(), QDir(OwnDir()).filePath("naviro"));
    // The installed files are found through links; what the program writes stays in the
    // user's directory.
    for (const char* file : {"Haefen.txt", "seemap.blk", "Naviro.bmp", "Naviro49.html"})
        EXPECT_TRUE(LinksTo(QDir(OwnDir()).filePath(file), QDir(ProgramDir()).filePath(file)))
            << file;
    for (const char* dir : {"Daten", "bak", "update"})
        EXPECT_TRUE(QFileInfo(QDir(OwnDir()).filePath(dir)).isDir()) << dir;
    // The route database is opened after the lock is taken.
    EXPECT_TRUE(AppearsSoon(QDir(OwnDir()).filePath("RouteDB")));
    EXPECT_EQ(Listing(ProgramDir()), installed);
}

TEST_F(UserStart, AStartRenewsTheLinksAndKeepsTheFilesThatArePlacedThere)
{
    // Prepares the directory as if it had been used before: a real file under the name of an
    // installed one, and a link that leads nowhere. The start has to replace the link and leave
    // the file alone.
    ASSERT_TRUE(QDir().mkpath(OwnDir()));
    QFile updatedHelp(QDir(OwnDir()).filePath("mareva49.html"));
    ASSERT_TRUE(updatedHelp.open(QIODevice::WriteOnly));
    updatedHelp.write("<html>updated</html>");
    updatedHelp.close();
    ASSERT_TRUE(QFile::link("/nonexistent/Haefen.txt", QDir(OwnDir()).filePath("Haefen.txt")));

    Start("mareva");
    EXPECT_EQ(StartedAs(), QDir(OwnDir()).filePath("mareva"));
    EXPECT_TRUE(
        LinksTo(QDir(OwnDir()).filePath("Haefen.txt"), QDir(ProgramDir()).filePath("Haefen.txt")));
    EXPECT_FALSE(QFileInfo(updatedHelp.fileName()).isSymLink());
    // The 20 bytes written above: 6 for the opening tag, 7 for the word and 7 for the closing tag.
    EXPECT_EQ(QFileInfo(updatedHelp.fileName()).size(), 20);
}
