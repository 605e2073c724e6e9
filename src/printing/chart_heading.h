#pragma once

#include "base/edition.h"
#include "base/text_table.h"

#include <QDateTime>
#include <QString>

// What the heading of a printed chart is made of.
struct ChartHeadingInput {
    Edition edition = Edition::MAREVA;
    Language language = Language::English;
    bool forecast = true;
    QString forecastTimeText;  // the data set's base time, of which the first 11 characters
    QDateTime shownTime;       // the time the chart shows, in UTC
    QString elementText;       // status panel 1; empty when it shows nothing
};

// The heading of the printed chart: the service and edition, the kind of data with their
// times, and the element text of status panel 1 in brackets.
QString PrintHeading(const ChartHeadingInput& input);

// A time as the printed headings write it, "ddd dd/MM/yyyy hh" with the day's name in the
// language; `hourGap` blanks stand before the hour.
QString PrintedTime(const QDateTime& time, Language language, int hourGap = 1);
