#include "grib/grib_open_window.h"

#include "grib/grib_import.h"
#include "state/data_file_names.h"
#include "widgets/window_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

QString Text(const char* key, Language language, const QStringList& args = {})
{
    return GribText{QLatin1String(key), args}.In(language);
}

// The centre's description, or its abbreviation; the code 255 names none.
QString CentreName(const GribDataSet& data, Language language)
{
    if (data.centre == QLatin1String("255"))
        return Text("UnknownCentre", language);
    return data.centreName.isEmpty() ? data.centre : data.centreName;
}

QString Summary(const GribDataSet& data, Language language)
{
    QString text =
        Text("TakenOver", language,
             {CentreName(data, language),
              data.run.toString(QStringLiteral("dd.MM.yyyy hh")) + QStringLiteral(" UTC"),
              QString::number(data.stepCount), QString::number(data.stepHours),
              QString::number(data.pointCount)});
    if (!data.missing.isEmpty()) {
        QStringList missing;
        for (const QString& element : data.missing)
            missing << GribElementName(element, language);
        text += u'\n' + Text("NotInFile", language, {missing.join(QStringLiteral(", "))});
    }
    for (const GribText& note : data.notes)
        text += u'\n' + note.In(language);
    return text;
}

}  // namespace

bool OpenGribFiles(QWidget* parent, StartedState& started, MessageSink& messages)
{
    const Language language = WindowTexts::Selected();
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, Text("OpenTitle", language), QString(), Text("FileFilter", language));
    return !files.isEmpty() && ImportGribWithProgress(parent, started, messages, files);
}

bool ImportGribWithProgress(QWidget* parent, StartedState& started, MessageSink& messages,
                            const QStringList& files)
{
    const Language language = WindowTexts::Selected();
    QProgressDialog progress(Text("Reading", language), Text("Cancel", language), 0, 1000, parent);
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
        messages.Warning(result.message.In(language));
        return false;
    }
    // The run imported is what the user wants to see, older than the service's newest or not.
    started.state.ChosenForecastRun = QFileInfo(result.writtenPath).fileName();
    messages.Information(Summary(result.dataSet, language));
    return true;
}
