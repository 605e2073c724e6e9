#pragma once

#include "base/text_table.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The computer's physical memory and how much of it is in use, as the about box shows them.
struct MemoryStatus {
    qint64 totalKb = 0;
    int loadPercent = 0;
};

// From the text of /proc/meminfo (MemTotal and MemAvailable); none when they are missing.
std::optional<MemoryStatus> ParseMemInfo(const QByteArray& meminfo);
std::optional<MemoryStatus> ReadMemoryStatus();

// "16,384,000 KB" (English) or "16.384.000 KB" (German): the kilobytes grouped as the
// language writes numbers.
QString MemoryText(qint64 kilobytes, Language language);
