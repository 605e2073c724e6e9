#pragma once

#include <QDateTime>

#include <algorithm>

// The first step of a fresh forecast: an hour ago, but not before today, so that the data set
// never counts as old however close to midnight the test runs.
inline QDateTime RecentFirstStep()
{
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QDateTime today(QDate::currentDate(), QTime(0, 0), Qt::UTC);
    return std::max(hourAgo, today);
}
