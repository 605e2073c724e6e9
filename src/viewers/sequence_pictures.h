#pragma once

#include "base/messages.h"
#include "state/startup.h"

#include <QString>
#include <QStringList>

#include <optional>

// What making the weather sequence's pictures gave.
struct SequencePictureRun {
    int fieldCount = 0;    // field pictures, numbered from 0
    int pictureCount = 0;  // field pictures and meteograms
    QStringList stations;  // the stations of the meteogram list, for the settings dialog
};

// Loads the forecast and, when it loads, deletes the pictures of an earlier run from the folder
// and writes the field chart of the forecast's steps ("Felddarstellung") and then the meteograms
// of the stations listed in the folder ("Meteogramme"), at the size of the screen. None when
// the forecast could not be loaded (the user has been told): the earlier pictures stay. The
// marker of new data is deleted either way, as the pictures now answer it.
std::optional<SequencePictureRun> MakeSequencePictures(StartedState& started, MessageSink& messages,
                                                       const QString& folder);
