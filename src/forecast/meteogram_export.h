#pragma once

#include "data/station.h"
#include "forecast/meteogram.h"

#include <QSize>
#include <QString>
#include <QStringList>

// The name of the list of stations whose meteograms the weather sequence shows; its case does
// not matter.
inline constexpr char kMeteogramListName[] = "Aktselect.txt";

// What an export of meteograms did.
struct MeteogramExport {
    int pictureNumber = 0;  // the next free picture number
    bool listFound = false;
    QStringList stations;  // the station names of the list, for the settings dialog's list
};

// The title written over an exported meteogram: the point's name in capitals, or its position
// when "NV" or "RE" stands within the first three letters of the name.
QString ExportTitle(const TStation& point, bool degreesAndMinutes);

// Draws the meteogram of every station named in the list of the directory into the picture
// "Pic" + n + ".bmp" there, n counting on from pictureNumber: the first forecast point whose
// name contains the line's first 12 characters, as a window of the given size shows it on a
// picture of the given size, with the title above. Names without a point and pictures that
// cannot be saved get no number. Without the list nothing is drawn and the number stays.
// The scene gives the options, symbols and steps; its point is not used.
MeteogramExport ExportMeteograms(int pictureNumber, const QString& directory,
                                 const TobsList& forecastList, const MeteogramScene& scene,
                                 QSize window, QSize picture);
