#pragma once

#include "base/messages.h"
#include "state/startup.h"

#include <QStringList>

class QWidget;

// "GRIB-Datei öffnen …": asks for one or more GRIB files of one model run, imports them as the
// edition's forecast file with a progress dialog that can be cancelled, and says what came of
// it in the language shown. True when a forecast file was written; it is then the forecast run
// chosen for the views (AppState::ChosenForecastRun).
bool OpenGribFiles(QWidget* parent, StartedState& started, MessageSink& messages);

// The import of files already chosen, with the progress dialog and the messages.
bool ImportGribWithProgress(QWidget* parent, StartedState& started, MessageSink& messages,
                            const QStringList& files);
