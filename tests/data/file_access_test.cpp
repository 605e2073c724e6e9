/*
 * Covers two helpers for reaching files: one opens regular files only, the other turns a raw file
 * name of any bytes into a path Qt can use. The tests create their files with system calls,
 * because a QString cannot carry a name that is not valid UTF-8 to the disk unchanged.
 */
#include "data/file_system_path.h"
#include "data/regular_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes a file by its raw name, as another program on the machine would.
bool WriteRaw(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as failure. In the return below close comes first, so the descriptor is
    // released even when the write failed.
    const bool written = write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return close(fd) == 0 && written;
}

// The marker text keeps a file that was refused apart from one that is empty.
QByteArray ReadThrough(const QString& path)
{
    QFile file(path);
    return OpenRegularFile(file) ? file.readAll() : QByteArray("<not read>");
}

}  // namespace

TEST(RegularFile, OnlyRegularFilesAreOpened)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.txt");
    ASSERT_TRUE(WriteRaw(QFile::encodeName(plain), "text"));
    const QString pipe = dir.filePath("pipe");
    // Opening a pipe for reading waits until someone writes, so a helper that opened first and
    // checked afterwards would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToPlain = dir.filePath("link");
    ASSERT_TRUE(QFile::link(plain, linkToPlain));
    const QString linkToDevice = dir.filePath("zero");
    ASSERT_TRUE(QFile::link("/dev/zero", linkToDevice));

    // A link counts as what it points to: the one to the text file is opened, the one to the
    // device is not. Both functions must agree on every path.
    const struct {
        QString path;
        bool opened;
    } cases[] = {
        {plain, true},
        {linkToPlain, true},
        {pipe, false},
        {linkToDevice, false},
        {"/dev/zero", false},
        {dir.path(), false},
        {dir.filePath("none"), false},
    };
    for (const auto& c : cases) {
        QFile file(c.path);
        EXPECT_EQ(OpenRegularFile(file), c.opened) << c.path.toStdString();
        EXPECT_EQ(IsRegularFile(c.path), c.opened) << c.path.toStdString();
    }
}

TEST(FileSystemPath, NamesOfAnyBytesReachTheirFiles)
{
    QTemporaryDir dir;
    // "Daten-Jürgen" as a Latin-1 system wrote it: not UTF-8.
    const QByteArray base = QFile::encodeName(dir.path());
    // The escape ends at the r, which is no hex digit, so the literal needs no split.
    const QByteArray raw = base + "/Daten-J\xfcrgen";
    ASSERT_EQ(mkdir(raw.constData(), 0700), 0);
    ASSERT_TRUE(WriteRaw(raw + "/24120306.vhn", "forecast"));

    // Decoded plainly the name loses its byte and names a directory that does not exist.
    EXPECT_FALSE(QDir(QFile::decodeName(raw)).exists());

    const QString directory = PathFromFileSystem(raw);
    EXPECT_TRUE(IsProcessLocalPath(directory));
    // Listing the directory and reading a file in it must both work through the substitute path,
    // not just a check that it exists.
    EXPECT_EQ(QDir(directory).entryList(QDir::Files), QStringList{"24120306.vhn"});
    EXPECT_EQ(ReadThrough(QDir(directory).filePath("24120306.vhn")), "forecast");
    EXPECT_EQ(ReadThrough(PathFromFileSystem(raw + "/24120306.vhn")), "forecast");
    // The same directory is reached through the same descriptor.
    EXPECT_EQ(PathFromFileSystem(raw), directory);
}

TEST(FileSystemPath, PathsQtCarriesStayAsTheyAre)
{
    // Valid UTF-8 survives the way into a QString and back, so these need no substitute; the
    // relative path and the closing slash are kept too.
    for (const char* path : {"/tmp/Daten/24120306.vhn", "/home/jürgen/Daten/", "relative/x"})
        EXPECT_EQ(PathFromFileSystem(path), QString::fromUtf8(path)) << path;
    EXPECT_FALSE(IsProcessLocalPath("/home/jürgen/Daten/"));
}
