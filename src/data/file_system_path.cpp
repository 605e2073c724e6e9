/*
 * Turns the raw bytes of a file name into text that Qt can carry back to the same bytes.
 * PathFromFileSystem tests the round trip first and returns the decoded path if it holds;
 * otherwise it opens the directory and builds an alias on the descriptor's number. Where no alias
 * can be made, the plain decoded text comes back, so callers get no sign of failure.
 */
#include "data/file_system_path.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>

namespace {

const QString kDescriptorPrefix = QStringLiteral("/proc/self/fd/");

bool SurvivesQt(const QByteArray& raw)
{
    return QFile::encodeName(QFile::decodeName(raw)) == raw;
}

QByteArray CurrentDirectory()
{
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? QByteArray(buffer) : QByteArray();
}

bool IsDirectory(const QByteArray& raw)
{
    struct stat status;
    return stat(raw.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// One descriptor per directory for the life of the process.
std::optional<QString> DescriptorPathOf(const QByteArray& directory)
{
    // Entries are never closed: an alias handed out earlier names its descriptor by number, and a
    // closed number could come to mean another directory.
    static QHash<QByteArray, int> opened;
    auto found = opened.constFind(directory);
    if (found == opened.constEnd()) {
        const int fd = open(directory.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        found = opened.insert(directory, fd);
    }
    return kDescriptorPrefix + QString::number(*found);
}

}  // namespace

QString PathFromFileSystem(const QByteArray& raw)
{
    const QString decoded = QFile::decodeName(raw);
    const bool absolute = raw.startsWith('/');
    // A relative path also depends on the current directory, so the bytes of both must survive.
    if (SurvivesQt(raw) && (absolute || SurvivesQt(CurrentDirectory())))
        return decoded;
    const QByteArray full = absolute ? raw : CurrentDirectory() + '/' + raw;

    QByteArray directory = full;
    QByteArray name;
    if (!IsDirectory(full)) {
        const qsizetype slash = full.lastIndexOf('/');
        directory = slash > 0 ? full.left(slash) : QByteArray("/");
        name = full.mid(slash + 1);
    }
    if (!SurvivesQt(name))
        return decoded;  // the name itself cannot be carried: nothing better to offer
    const std::optional<QString> alias = DescriptorPathOf(directory);
    if (!alias)
        return decoded;
    return name.isEmpty() ? *alias : *alias + u'/' + QFile::decodeName(name);
}

bool IsProcessLocalPath(const QString& path)
{
    return path.startsWith(kDescriptorPrefix);
}
