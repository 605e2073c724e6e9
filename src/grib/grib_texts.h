#pragma once

#include "base/text_table.h"

#include <QString>
#include <QStringList>

// The texts of the GRIB import and of the window that opens GRIB files, in both languages.
const TextTable& GribTexts();

// A text of the import kept as its key and the values of its placeholders %1, %2, ...: the
// program switches language at run time, so a text is worded only when it is shown.
struct GribText {
    QString key;
    QStringList args;

    bool IsEmpty() const { return key.isEmpty(); }
    // The text in the language with its placeholders filled; a placeholder without a value is
    // left as it is.
    QString In(Language language) const;
};

// The element names of the import's summary ("wind", "wave height") in the language.
QString GribElementName(const QString& englishName, Language language);
