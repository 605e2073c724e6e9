#pragma once

#include "base/messages.h"
#include "grib/grib_import_dialog.h"
#include "state/startup.h"

#include <QStringList>

class QWidget;

// "GRIB-Datei öffnen …": asks for one or more GRIB files of one model run, then for the area
// and the spacing to take over, imports them as the edition's forecast file with a progress
// dialog that can be cancelled, and says what came of it in the language shown. Files that give
// more points than a forecast holds bring the choice back with a coarser spacing. True when a
// forecast file was written; it is then the forecast run chosen for the views
// (AppState::ChosenForecastRun).
bool OpenGribFiles(QWidget* parent, StartedState& started, MessageSink& messages,
                   const GribImportAreas& areas);

// The import of files already chosen, with the progress dialog and the messages. The file is
// named by the region its points lie in, whichever region is shown, and a run the data
// directory holds under any of the edition's forecast names is not written again.
bool ImportGribWithProgress(QWidget* parent, StartedState& started, MessageSink& messages,
                            const QStringList& files, const GribImportAreas& areas,
                            const GribImportChoice& choice = {});
