/*
 * Takes the user from choosing files through the area and spacing question to the import and a
 * message on its outcome. OpenGribFiles runs the whole path and repeats the question while the
 * import reports too many points; ImportGribWithProgress enters at the import with files and
 * choice given. Both go through Import, which shows the progress, reports failures itself and
 * changes the shared StartedState only after a successful import.
 */
#include "grib/grib_open_window.h"

#include "grib/grib_file_kind.h"
#include "grib/grib_import.h"
#include "grib/grib_summary.h"
#include "widgets/window_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProgressDialog>
#include <QSortFilterProxyModel>

#include <algorithm>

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

// Builds the success message, one line per statement. The area's bounds come from the options the
// import ran with, while the choice only picks the wording; without an area in the options that
// line is left out.
QString Summary(const GribDataSet& data, const GribImportOptions& options,
                const GribImportChoice& choice, Language language)
{
    QString text = Text("TakenOver", language,
                        {CentreName(data, language), GribTimeText(data.run, language),
                         GribStepsText(data, language), QString::number(data.pointCount)});
    if (options.area) {
        const bool chart = choice.area == GribImportChoice::Area::Chart;
        text += u'\n' + Text(chart ? "ChartAreaTaken" : "EditionAreaTaken", language,
                             {GribAreaText(*options.area, language)});
    }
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

// Lists what ListedAsGrib takes for GRIB under the GRIB filter, everything under the other.
class GribFileFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The proxy keeps the rows it has already judged, so a changed all_ shows in the list only
    // after the filter is invalidated.
    void ListAll(bool all)
    {
        all_ = all;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // File details can be had only from a file system model; with any other source each row is
        // let through.
        if (all_ || files == nullptr)
            return true;
        return ListedAsGrib(files->fileInfo(files->index(row, 0, parent)));
    }

private:
    bool all_ = false;
};

QStringList ChooseGribFiles(QWidget* parent, Language language)
{
    QFileDialog dialog(parent, Text("OpenTitle", language));
    // The content decides what is listed, which the platform's dialog cannot be told.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The dialog is the parent and so deletes the filter. setProxyModel also makes the dialog's
    // own file system model the filter's source, which listFor relies on.
    auto* filter = new GribFileFilter(&dialog);
    dialog.setProxyModel(filter);
    // The translated text holds the captions separated by ";;". The first must be the GRIB filter,
    // since listFor lists everything for any caption that differs from it.
    const QStringList filters = Text("FileFilter", language).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    // The names stand in the filter's caption only: the source lists every file, the proxy
    // chooses.
    auto listFor = [filter, filters](const QString& chosen) {
        if (auto* files = qobject_cast<QFileSystemModel*>(filter->sourceModel()))
            files->setNameFilters({});
        filter->ListAll(chosen != filters.front());
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, listFor);
    dialog.selectNameFilter(filters.front());
    // Selecting a filter from code does not emit filterSelected, so the first listing is set up by
    // hand. It has to follow selectNameFilter, which puts the caption's name patterns back into
    // the model.
    listFor(filters.front());
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

// Runs one import and returns its error code, so that OpenGribFiles can tell too many points from
// other failures. By then the user has already seen any warning.
GribImportError Import(QWidget* parent, StartedState& started, MessageSink& messages,
                       const QStringList& files, const GribImportAreas& areas,
                       const GribImportChoice& choice)
{
    const Language language = WindowTexts::Selected();
    QProgressDialog progress(Text("Reading", language), Text("Cancel", language), 0, 1000, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);  // a small file is read before the dialog would show
    // The fraction from 0 to 1 is scaled to the bar's 1000 steps, so 0.25 shows as 250. Events are
    // processed before the cancel flag is read, so that a click on Cancel made during the reading
    // is noticed; the callback then returns false.
    const GribProgress onProgress = [&progress](double fraction) {
        progress.setValue(int(fraction * 1000));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };

    const Settings& settings = started.settings;
    GribImportOptions options = OptionsOf(areas, choice);
    options.seaMaskPath = QDir(settings.ProgramDir).filePath(QStringLiteral("seamask.pbm"));
    const GribImportResult result =
        ImportGribFiles(files, settings.DataDir, EditionRunNaming(started.state.edition, settings),
                        options, onProgress);
    // Takes the progress dialog down before any message follows.
    progress.reset();
    // Tested ahead of the general failure, so that a user who cancelled gets no warning about it.
    if (result.error == GribImportError::Cancelled)
        return result.error;
    if (!result.Ok()) {
        messages.Warning(result.message.In(language));
        return result.error;
    }
    // The run imported is what the user wants to see, older than the service's newest or not.
    started.state.ChosenForecastRun = QFileInfo(result.writtenPath).fileName();
    messages.Information(Summary(result.dataSet, options, choice, language));
    return GribImportError::None;
}

}  // namespace

bool OpenGribFiles(QWidget* parent, StartedState& started, MessageSink& messages,
                   const GribImportAreas& areas)
{
    const Language language = WindowTexts::Selected();
    const QStringList files = ChooseGribFiles(parent, language);
    if (files.isEmpty())
        return false;
    // Kept outside the loop, so that a repeated question opens with the last answer as its preset.
    GribImportChoice choice;
    for (;;) {
        GribImportDialog dialog(parent, areas, language, choice);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice = dialog.Choice();
        const GribImportError error = Import(parent, started, messages, files, areas, choice);
        // Any outcome but too many points ends the loop. Otherwise the spacing index goes up by
        // one and stops at the last entry: with four spacings 1 becomes 2, but 3 stays 3. At the
        // coarsest spacing the loop therefore goes on until the user picks a smaller area or
        // cancels.
        if (error != GribImportError::TooManyPoints)
            return error == GribImportError::None;
        // The advice just given is followed here: the choice again, a spacing coarser.
        choice.spacing = std::min(choice.spacing + 1, int(GribSpacings().size()) - 1);
    }
}

// Cancelling and every failure alike give false; too many points is not followed by another
// question here.
bool ImportGribWithProgress(QWidget* parent, StartedState& started, MessageSink& messages,
                            const QStringList& files, const GribImportAreas& areas,
                            const GribImportChoice& choice)
{
    return Import(parent, started, messages, files, areas, choice) == GribImportError::None;
}
