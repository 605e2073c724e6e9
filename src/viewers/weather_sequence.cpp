/*
 * Works out what the weather sequence shows, as a list of fades from one picture to the next.
 * SequenceCharts() collects the charts that are switched on and present, and SequenceRound() joins
 * them with the generated pictures. File lookups go through FilesAnyCase(), so the spelling of
 * names on disk does not matter. No state is kept between calls.
 */
#include "viewers/weather_sequence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

constexpr int kGeneratedPictureLimit = 100;

// The files of the folder named `name` under any case; the exact name first when it exists.
QStringList FilesAnyCase(const QString& folder, const QString& name)
{
    // entryList() takes the name as a wildcard pattern, which ChartFile() uses to search for
    // "nk04.*".
    const QDir dir(folder);
    QStringList found;
    for (const QString& entry : dir.entryList({name}, QDir::Files))  // without regard to case
        found << dir.filePath(entry);
    const QString exact = dir.filePath(name);
    if (found.removeAll(exact) > 0)
        found.prepend(exact);
    return found;
}

struct ChartEntry {
    bool Settings::*setting;
    const char* file;
    const char* title;
};

// The order here is the order of showing. The member pointer ties each chart to its switch in the
// settings.
const ChartEntry kCharts[] = {
    {&Settings::Analyse, "nk00.bmp", "Analyse"},
    {&Settings::Std24, "nk04.bmp", "24 Std Vorhersage"},
    {&Settings::Std48, "nk08.bmp", "48 Std Vorhersage"},
    {&Settings::Std72, "nk12.bmp", "72 Std Vorhersage"},
    {&Settings::Satbild, "akt.jpg", "Satellitenbild"},
};

// The chart under its bitmap name, or else under the same stem in another picture format, as
// the pictures window shows charts delivered as PNG or JPEG too. Empty when there is none.
QString ChartFile(const QString& dataDir, const QString& bitmapName)
{
    const QStringList bitmaps = FilesAnyCase(dataDir, bitmapName);
    if (!bitmaps.isEmpty())
        return bitmaps.first();
    // For "nk04.bmp" the stem is "nk04", so "NK04.PNG" is found, while "nk04.txt" is dropped by
    // the format check below.
    const QString stem = QFileInfo(bitmapName).completeBaseName();
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    for (const QString& candidate : FilesAnyCase(dataDir, stem + QStringLiteral(".*"))) {
        if (readable.contains(QFileInfo(candidate).suffix().toLower().toLatin1()))
            return candidate;
    }
    return {};
}

int ChartMilliseconds(const Settings& settings)
{
    // The setting counts seconds: 3 gives 3000.
    return settings.KartenIntervall * 1000;
}

}  // namespace

QString SequenceRunningCaption()
{
    return QStringLiteral("W e t t e r a b l a u f ");
}

QString SequenceEndCaption()
{
    return QStringLiteral(" A b l a u f   b e e n d e t!  M i t  M a u s k l i c k  w e i t e r.");
}

QString SequencePreparationCaption()
{
    return QStringLiteral(" Bitte Moment warten, Bilder werden geladen!");
}

// A chart that is switched on but has no file is left out silently, so the result can be empty.
std::vector<SequenceChart> SequenceCharts(const Settings& settings, const QString& dataDir)
{
    std::vector<SequenceChart> charts;
    for (const ChartEntry& entry : kCharts) {
        if (!(settings.*entry.setting))
            continue;
        const QString file = ChartFile(dataDir, QString::fromLatin1(entry.file));
        if (!file.isEmpty())
            charts.push_back({file, QString::fromLatin1(entry.title)});
    }
    return charts;
}

// Meteogramme is not asked here: without chosen stations it does not start the sequence by itself.
bool SequenceRuns(const Settings& settings, bool stationsChosen)
{
    return settings.Analyse || settings.Std24 || settings.Std48 || settings.Std72 ||
           settings.Satbild || stationsChosen || settings.Felddarstellung;
}

bool SequenceMakesPictures(const Settings& settings)
{
    return settings.Felddarstellung || settings.Meteogramme;
}

// When nothing matches, the path is built from the name as given, so the result need not exist.
QString PathAnyCase(const QString& folder, const QString& name)
{
    const QStringList files = FilesAnyCase(folder, name);
    return files.isEmpty() ? QDir(folder).filePath(name) : files.first();
}

QString GeneratedPicturePath(const QString& folder, int n)
{
    return PathAnyCase(folder, QStringLiteral("Pic%1.bmp").arg(n));
}

// With charts A, B and pictures 0 to 2 the round is A-B, B-0, 0-1, 1-2, 2-A.
std::vector<SequenceTransition> SequenceRound(const Settings& settings,
                                              const std::vector<SequenceChart>& charts,
                                              const GeneratedPictures& pictures)
{
    std::vector<SequenceTransition> round;
    const int chartTime = ChartMilliseconds(settings);
    for (size_t k = 0; k + 1 < charts.size(); ++k)
        round.push_back(
            {charts[k].file, charts[k].title, charts[k + 1].file, charts[k + 1].title, chartTime});
    // Without pictures the last chart fades to the first; a single chart fades to itself.
    if (!SequenceMakesPictures(settings)) {
        if (!charts.empty())
            round.push_back({charts.back().file, charts.back().title, charts.front().file,
                             charts.front().title, chartTime});
        return round;
    }

    const QString running = SequenceRunningCaption();
    const auto picture = [&](int n) { return GeneratedPicturePath(pictures.folder, n); };
    // Only one kind of picture and no chart: the pictures run round on their own.
    const bool oneKind = settings.Felddarstellung != settings.Meteogramme;
    const int last = pictures.pictureCount - 1;
    for (int n = 0; n <= last; ++n) {
        // The time belongs to the picture faded from: at n = fieldCount that is still the last
        // field picture, so the first meteogram's fade keeps the field pictures' time.
        int time = settings.Felddarstellung && n <= pictures.fieldCount
                       ? settings.BildIntervall * 100
                       : chartTime;
        // With fieldCount 4 and BildIntervall 5, the fades up to n = 4 take 500 ms, and from n = 5
        // on the chart time.
        if (n > 0) {
            round.push_back({picture(n - 1), running, picture(n), running, time});
        } else if (!charts.empty()) {
            // This fade starts from a chart, so the chart time replaces the one chosen above.
            time = chartTime;
            round.push_back({charts.back().file, charts.back().title, picture(0), running, time});
        } else if (oneKind) {
            // The closing fade comes first here: three pictures give 2-0, 0-1, 1-2.
            round.push_back({picture(last), running, picture(0), running, time});
        }
        // Not part of the chain above, because a single picture needs both the fade from the last
        // chart and the one back to the first.
        if (n == last && !charts.empty())
            round.push_back({picture(n), running, charts.front().file, charts.front().title, time});
    }
    return round;
}

bool NewDataMarked(const QString& folder)
{
    return !FilesAnyCase(folder, QString::fromLatin1(kNewDataMarker)).isEmpty();
}

// Removes each spelling of the marker, since one left over would still count in NewDataMarked().
void DeleteNewDataMarker(const QString& folder)
{
    for (const QString& file : FilesAnyCase(folder, QString::fromLatin1(kNewDataMarker)))
        QFile::remove(file);
}

// Tries pic0 to pic99 in any case, so a gap in the numbers does not end the search.
void DeleteGeneratedPictures(const QString& folder)
{
    for (int n = 0; n < kGeneratedPictureLimit; ++n) {
        for (const QString& file : FilesAnyCase(folder, QStringLiteral("pic%1.bmp").arg(n)))
            QFile::remove(file);
    }
}
