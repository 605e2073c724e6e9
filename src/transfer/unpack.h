#pragma once

#include "base/messages.h"
#include "settings/settings.h"
#include "state/app_state.h"
#include "transfer/forecast_csv.h"

#include <QString>
#include <QStringList>

#include <functional>

// "zip-archiv " + name + " corrupt": a package or backup that cannot be unpacked whole.
QString CorruptArchiveText(const QString& archiveName);

// STR2 + ": " + the path where the archive was expected.
QString MissingArchiveText(const QString& expectedPath, const QString& language);

// The gauge of the data-access window: shown with a label, fed percents, hidden.
struct UnpackGauge {
    std::function<void(const QString& label)> show;
    std::function<void(int percent)> progress;
    std::function<void()> hide;
};

// Where the archives of the list are taken from.
enum class ArchiveSource {
    // In the data directory, or moved there from the program or the backup directory: a copy
    // placed by hand, or the one of the last fetch unpacked again ("Archiv entpacken").
    Kept,
    // Fetched just now: waiting under its incoming name (archive_files.h). Each one takes its
    // own name once it was unpacked whole; a refused one is deleted.
    Fetched,
};

struct UnpackOutcome {
    bool completed = false;         // every archive of the list was unpacked
    int unpacked = 0;               // archives unpacked before the list ended
    bool quitForUpdate = false;     // an update script runs: end the program at once
    bool exported = false;          // the CSV export was written
    bool showOperatorInfo = false;  // the operator's information changed: show it
};

// Unpacks every archive of the package list in order: a package into the data directory, an
// update (a name containing "updat") into the update directory after its signature was
// checked. The first missing, damaged or refused archive is reported through `messages` and
// ends the unpacking without any of the steps after it; what it would have unpacked stays as
// it was. After the last archive: an update is installed when the user agrees (STR41);
// ZONARIS, VELIRA and LITORA write the CSV export of the selection `exported` when "Daten
// Export" is 2; the operator's information is checked ("Info" is updated). The update replaces
// `programFile` in the program directory, by default the running program's own file.
UnpackOutcome UnpackPackages(const QStringList& packageList, ArchiveSource source, AppState& state,
                             Settings& settings, const ExportChoice& exported,
                             MessageSink& messages, const UnpackGauge& gauge = {},
                             const QString& programFile = {});
