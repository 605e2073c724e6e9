/*
 * Turns GRIB files into the forecast file of an edition and prints a summary of them. The options
 * are checked first, before anything is written. Then the program's state is started from the
 * given directory, because its settings name the data directory and the edition's charts, from
 * which the sea mask and the default area are completed. The import gets all of this in one
 * options object. Errors and warnings go to standard error, so standard output carries nothing but
 * the summary.
 */
#include "base/edition.h"
#include "chart/chart_area.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/program_setup.h"
#include "data/sea_mask.h"
#include "grib/grib_import_choice.h"
#include "grib/grib_summary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Comma-separated decimal numbers, exactly `count` of them.
std::optional<std::vector<double>> Numbers(const QString& text, int count)
{
    // Empty parts are kept and counted: "0.5," has two parts and passes the count of 2, but its
    // empty second part then fails as a number.
    const QStringList parts = text.split(u',');
    if (parts.size() != count)
        return std::nullopt;
    std::vector<double> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        numbers.push_back(part.trimmed().toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

// The sea mask of the program directory, else the one beside this program; empty when neither
// has one (every node then counts as sea).
QString SeaMaskPath(const QString& programDir)
{
    // The program directory comes first, so a mask placed there wins over the one installed beside
    // this program.
    for (const QString& dir : {programDir, QCoreApplication::applicationDirPath()}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(SeaMask::kFileName));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// The area the edition's charts cover, from the maps of the program directory, else from those
// beside this program.
std::optional<GribArea> EditionGribArea(Edition edition, const Settings& settings,
                                        const QString& programDir)
{
    // The first directory that yields an area decides; the two are not merged. The four values go
    // in by position, in the same order as --area takes them: north, south, west, east.
    for (const QString& dir : {programDir, QCoreApplication::applicationDirPath()})
        if (const std::optional<GeoArea> area = EditionArea(edition, settings, dir))
            return GribArea{area->north, area->south, area->west, area->east};
    return std::nullopt;
}

// Uses the locale's encoding, as the messages on standard error do. fputs adds no line end, so the
// text has to bring its own.
void Print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

}  // namespace

// Imports GRIB files of one model run as the edition's forecast file in the data directory
// of the program directory and prints what they held.
int RunImportGribCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("import-grib"),
        .usage = QStringLiteral(
            "Usage: mareva-cli import-grib FILE... --program-dir DIR [--edition NAME]\n"
            "                              [--spacing LAT,LON] [--area N,S,W,E]\n"),
        .about = QStringLiteral(
            "Imports GRIB files of one model run as the edition's forecast file in the data\n"
            "directory of DIR and prints what they held. Without --area it takes the area\n"
            "the edition's charts cover.\n"
            "Exit status: 0 written, 1 the import failed, 2 bad options.\n"),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory whose data directory gets the file"),
                     true},
                    {QStringLiteral("edition"), QStringLiteral("NAME"),
                     QStringLiteral("the edition whose forecast file is written (default mareva)")},
                    {QStringLiteral("spacing"), QStringLiteral("LAT,LON"),
                     QStringLiteral("the grid thinned to this spacing in degrees (default "
                                    "0.5,0.75)")},
                    {QStringLiteral("area"), QStringLiteral("N,S,W,E"),
                     QStringLiteral("the grid cut to this area in degrees, north and east "
                                    "positive (default: the area of the edition's charts)")}},
        .maxArguments = -1,
        .argumentsArePaths = true,
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QStringList files = line.Arguments();
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    // Spacing and area keep the defaults of this type unless an option below sets them.
    GribImportOptions options;
    if (line.IsSet(QStringLiteral("spacing"))) {
        const auto spacing = Numbers(line.Value(QStringLiteral("spacing")), 2);
        if (!spacing || !((*spacing)[0] > 0) || !((*spacing)[1] > 0) || (*spacing)[0] > 90 ||
            (*spacing)[1] > 360)
            return line.Refuse(
                QStringLiteral("the spacing is not of the form LAT,LON in degrees above 0"));
        options.latSpacing = (*spacing)[0];
        options.lonSpacing = (*spacing)[1];
    }
    if (line.IsSet(QStringLiteral("area"))) {
        const auto area = Numbers(line.Value(QStringLiteral("area")), 4);
        // North at most 90, south at least -90 and north not below south together keep both
        // latitudes in range. West and east are not compared with each other, so 60,50,170,-170 is
        // accepted.
        if (!area || (*area)[0] > 90 || (*area)[1] < -90 || (*area)[0] < (*area)[1] ||
            std::abs((*area)[2]) > 180 || std::abs((*area)[3]) > 180)
            return line.Refuse(QStringLiteral("the area is not of the form N,S,W,E in degrees"));
        options.area = GribArea{(*area)[0], (*area)[1], (*area)[2], (*area)[3]};
    }
    if (files.isEmpty() || programDir.isEmpty())
        return line.Refuse(QStringLiteral("at least one FILE and --program-dir are needed"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("mareva")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    // Has to come before the mkpath below, which creates parent directories too and could turn a
    // mistyped DIR into a new tree. It counts as a bad option, hence status 2.
    if (!QFileInfo(programDir).isDir()) {
        std::fprintf(stderr, "import-grib: no directory %s\n",
                     programDir.toLocal8Bit().constData());
        return 2;
    }

    StartedState started;
    // No window is opened; the screen size is only there because the start lays the state out for
    // one.
    StartProgram(started, programDir, *edition, QSize(1024, 768));
    const Settings& settings = started.settings;
    options.seaMaskPath = SeaMaskPath(programDir);
    // Only a warning: the import goes on with an empty path.
    if (options.seaMaskPath.isEmpty())
        std::fputs("import-grib: no sea mask found; every grid node is taken\n", stderr);
    // mkpath also succeeds when the directory is already there, so a repeated import passes.
    if (!QDir().mkpath(settings.DataDir)) {
        std::fprintf(stderr, "import-grib: cannot create the data directory %s\n",
                     settings.DataDir.toLocal8Bit().constData());
        return 1;
    }
    // Noted before the next step may fill the area in, since the summary tells a given area from a
    // derived one.
    const bool areaGiven = options.area.has_value();
    // This may still leave the area empty when neither directory has a map of the edition; the
    // import then runs without one and the summary says so.
    if (!areaGiven)
        options.area = EditionGribArea(*edition, settings, programDir);
    const GribImportResult result =
        ImportGribFiles(files, settings.DataDir, EditionRunNaming(*edition, settings), options);
    if (!result.Ok()) {
        // In the language of the program directory's settings, as the program would say it.
        std::fprintf(stderr, "import-grib: %s\n",
                     result.message.In(LanguageOf(settings.Language)).toLocal8Bit().constData());
        return 1;
    }
    const GribDataSet& d = result.dataSet;
    // Gathered as a whole and printed once, after the import has succeeded, so a failed run leaves
    // standard output empty.
    QString out;
    out += QStringLiteral("model: %1\n").arg(d.heading);
    out += QStringLiteral("run: %1\n").arg(GribTimeText(d.run, Language::English));
    // The summary's form is fixed for scripts: English whatever the settings' language.
    out += QStringLiteral("steps: %1\n").arg(GribStepsText(d, Language::English));
    out += QStringLiteral("points: %1\n").arg(d.pointCount);
    if (!options.area)
        out += QStringLiteral("area: the whole file (no map of the edition found)\n");
    else
        out += QStringLiteral("area: %1 (%2)\n")
                   .arg(GribAreaText(*options.area, Language::English),
                        areaGiven ? QStringLiteral("as given")
                                  : QStringLiteral("the area of the edition's charts"));
    // The found and missing lines are printed even when their lists are empty, so a script can
    // count on both; note lines appear once per note, or not at all.
    out += QStringLiteral("found: %1\n").arg(d.found.join(QStringLiteral(", ")));
    out += QStringLiteral("missing: %1\n").arg(d.missing.join(QStringLiteral(", ")));
    for (const GribText& note : d.notes)
        out += QStringLiteral("note: %1\n").arg(note.In(Language::English));
    out += QStringLiteral("written: %1\n").arg(result.writtenPath);
    Print(out);
    return 0;
}
