#include "grib/grib_open_window.h"

#include "app/data_file_names.h"
#include "app/text_table.h"
#include "grib/grib_import.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>

namespace {

bool German(const StartedState& started)
{
    return LanguageOf(started.settings.Language) == Language::German;
}

QString Summary(const GribDataSet& data, bool german)
{
    const QString run = data.run.toString(QStringLiteral("dd.MM.yyyy hh")) + QStringLiteral(" UTC");
    QString text = german ? QStringLiteral(
                                "GRIB-Vorhersage übernommen: %1, Lauf %2, %3 Termine "
                                "zu %4 Stunden, %5 Punkte.")
                          : QStringLiteral(
                                "GRIB forecast taken over: %1, run %2, %3 steps of "
                                "%4 hours, %5 points.");
    text = text.arg(data.centreName.isEmpty() ? data.centre : data.centreName, run)
               .arg(data.stepCount)
               .arg(data.stepHours)
               .arg(data.pointCount);
    if (!data.missing.isEmpty())
        text += (german ? QStringLiteral("\nNicht enthalten: ")
                        : QStringLiteral("\nNot in the file: ")) +
                data.missing.join(QStringLiteral(", "));
    for (const QString& note : data.notes)
        text += u'\n' + note;
    return text;
}

}  // namespace

bool OpenGribFiles(QWidget* parent, StartedState& started, MessageSink& messages)
{
    const bool german = German(started);
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, german ? QStringLiteral("GRIB-Datei öffnen") : QStringLiteral("Open GRIB file"),
        QString(),
        german ? QStringLiteral("GRIB-Dateien (*.grb *.grib *.grb2 *.grib2 *.gr2 *.bin);;Alle "
                                "Dateien (*)")
               : QStringLiteral(
                     "GRIB files (*.grb *.grib *.grb2 *.grib2 *.gr2 *.bin);;All files (*)"));
    return !files.isEmpty() && ImportGribWithProgress(parent, started, messages, files);
}

bool ImportGribWithProgress(QWidget* parent, StartedState& started, MessageSink& messages,
                            const QStringList& files)
{
    const bool german = German(started);
    QProgressDialog progress(german ? QStringLiteral("GRIB-Datei wird gelesen …")
                                    : QStringLiteral("Reading the GRIB file …"),
                             german ? QStringLiteral("Abbruch") : QStringLiteral("Cancel"), 0, 1000,
                             parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);  // a small file is read before the dialog would show
    const GribProgress onProgress = [&progress](double fraction) {
        progress.setValue(int(fraction * 1000));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };

    const Settings& settings = started.settings;
    GribImportOptions options;
    options.seaMaskPath = QDir(settings.ProgramDir).filePath(QStringLiteral("seamask.pbm"));
    const GribImportResult result = ImportGribFiles(
        files, settings.DataDir, ForecastExtension(started.state.edition, settings, false), options,
        onProgress);
    progress.reset();
    if (result.error == GribImportError::Cancelled)
        return false;
    if (!result.Ok()) {
        messages.Warning(result.message);
        return false;
    }
    messages.Information(Summary(result.dataSet, german));
    return true;
}
