/*
 * Reads the kernel's memory report, reduces it to the total and the percentage in use, and writes
 * kilobyte counts the way the user's language groups them. Parsing is kept apart from reading, so
 * it works on whatever text is passed in.
 */
#include "app/memory_status.h"

#include <QFile>
#include <QLocale>

namespace {

// The value of a "Name:   1234 kB" line; -1 when there is none.
qint64 MemInfoValue(const QByteArray& meminfo, const QByteArray& name)
{
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        bool ok = false;
        const qint64 value =
            line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

}  // namespace

std::optional<MemoryStatus> ParseMemInfo(const QByteArray& meminfo)
{
    const qint64 total = MemInfoValue(meminfo, "MemTotal");
    const qint64 available = MemInfoValue(meminfo, "MemAvailable");
    if (total <= 0 || available < 0 || available > total)
        return std::nullopt;
    // Multiplied before dividing, because integer division would otherwise lose the fraction:
    // 16000 kB with 4000 available gives 12000 * 100 / 16000 = 75.
    return MemoryStatus{total, static_cast<int>((total - available) * 100 / total)};
}

std::optional<MemoryStatus> ReadMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseMemInfo(file.read(64 * 1024));
}

QString MemoryText(qint64 kilobytes, Language language)
{
    const QLocale locale(language == Language::German ? QLocale::German : QLocale::English);
    return locale.toString(kilobytes) + QStringLiteral(" KB");
}
