#include "cli/commands.h"

#include "state/load_data_set.h"
#include "state/startup.h"
#include "chart/chart_background.h"
#include "chart/chart_data_set.h"
#include "chart/chart_layers.h"
#include "chart/map_file.h"
#include "chart/station_plot.h"
#include "chart/station_selection.h"
#include "chart/time_navigation.h"
#include "cli/program_setup.h"
#include "data/local_time.h"
#include "data/weather_file.h"
#include "forecast/meteogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <cstdio>
#include <optional>

namespace {

const char* const kUsage =
    "Usage: mareva-cli render map --map BASE --area N,S,W,E --size WxH [--grid SETTING]\n"
    "                             [--data FILE --step N --plot CODE] --out FILE.png\n"
    "       mareva-cli render chart --program-dir DIR [--edition NAME]\n"
    "                             [--observations|--outlook] [--step N] [--plot CODE]\n"
    "                             [--area N,S,W,E] [--size WxH] --out FILE.png\n"
    "       mareva-cli render meteogram --program-dir DIR --station NAME [--edition NAME]\n"
    "                             [--observations] [--size WxH] --out FILE.png\n";

// The stations of a chart picture are thinned with this seed, so the same data give the same
// picture.
constexpr uint32_t kSelectionSeed = 1;

int UsageError(const char* problem)
{
    std::fprintf(stderr, "render: %s\n%s", problem, kUsage);
    return 2;
}

// The options of a picture: "--name value" pairs and flags without a value.
struct Options {
    QHash<QString, QString> values;
    QSet<QString> flags;
};

// Reads the options a picture knows; none, with the problem set, on any other option or a
// value missing.
std::optional<Options> ReadOptions(const QStringList& args, const QStringList& valued,
                                   const QStringList& flags, const char*& problem)
{
    Options options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (flags.contains(option)) {
            options.flags.insert(option);
        } else if (!valued.contains(option)) {
            problem = "unknown option";
            return std::nullopt;
        } else if (i + 1 >= args.size()) {
            problem = "every option needs a value";
            return std::nullopt;
        } else {
            options.values.insert(option, args[++i]);
        }
    }
    return options;
}

std::optional<GeoArea> ParseArea(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!(v[0] > v[1] && v[3] > v[2] && v[0] < 89 && v[1] > -89))
        return std::nullopt;
    return GeoArea{v[0], v[1], v[2], v[3]};
}

std::optional<QSize> ParseSize(const QString& text)
{
    const QStringList parts = text.toLower().split(u'x');
    bool okW = false, okH = false;
    if (parts.size() != 2)
        return std::nullopt;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 16 || h < 16 || w > 8000 || h > 8000)
        return std::nullopt;
    return QSize(w, h);
}

// The values shared by the pictures, each checked when it is given.
struct PictureOptions {
    std::optional<GeoArea> area;
    QSize size{1024, 768};
    std::optional<int> step;
    QString plot = QStringLiteral("F");
    QString out;
};

std::optional<PictureOptions> ReadPictureOptions(const Options& options, const char*& problem)
{
    PictureOptions picture;
    problem = "a value is not understood";
    const QHash<QString, QString>& v = options.values;
    if (v.contains(QStringLiteral("--area")) &&
        !(picture.area = ParseArea(v.value(QStringLiteral("--area")))))
        return std::nullopt;
    if (v.contains(QStringLiteral("--size"))) {
        const std::optional<QSize> size = ParseSize(v.value(QStringLiteral("--size")));
        if (!size)
            return std::nullopt;
        picture.size = *size;
    }
    if (v.contains(QStringLiteral("--step"))) {
        bool ok = false;
        picture.step = v.value(QStringLiteral("--step")).toInt(&ok);
        if (!ok)
            return std::nullopt;
        if (*picture.step < 1 || *picture.step > kSlotCount) {
            problem = "--step lies outside 1..48";
            return std::nullopt;
        }
    }
    picture.plot = v.value(QStringLiteral("--plot"), picture.plot);
    picture.out = v.value(QStringLiteral("--out"));
    return picture;
}

// A picture that cannot be drawn as asked: the reason, and no picture.
int Failure(const char* reason)
{
    std::fprintf(stderr, "render: %s\n", reason);
    return 2;
}

int SaveImage(const QImage& image, const QString& out)
{
    if (!image.save(out)) {
        std::fprintf(stderr, "render: cannot write %s\n", out.toLocal8Bit().constData());
        return 2;
    }
    return 0;
}

// A map named without a directory is looked up beside the program when it is not in the
// current directory.
QString MapBasePath(const QString& base)
{
    if (base.contains(u'/') || QFileInfo::exists(base + QStringLiteral(".blk")))
        return base;
    return QDir(QCoreApplication::applicationDirPath()).filePath(base);
}

int RenderMap(const QStringList& args)
{
    const char* problem = nullptr;
    const std::optional<Options> options = ReadOptions(
        args, {"--map", "--out", "--data", "--plot", "--grid", "--step", "--area", "--size"}, {},
        problem);
    if (!options)
        return UsageError(problem);
    const std::optional<PictureOptions> picture = ReadPictureOptions(*options, problem);
    if (!picture)
        return UsageError(problem);
    bool gridRead = true;
    const int grid =
        options->values.value(QStringLiteral("--grid"), QStringLiteral("50")).toInt(&gridRead);
    if (!gridRead)
        return UsageError("a value is not understood");
    const QString map = options->values.value(QStringLiteral("--map"));
    const QString data = options->values.value(QStringLiteral("--data"));
    if (map.isEmpty() || picture->out.isEmpty() || !picture->area)
        return UsageError("--map, --area and --out are needed");
    GeoArea area = *picture->area;
    const QSize size = picture->size;
    const int step = picture->step.value_or(1);

    TobsList stations;
    ReadStatus dataRead = ReadStatus::Complete;
    if (!data.isEmpty()) {
        TimeSteps steps;
        const WeatherFileRead read = ReadWeatherFile(stations, data, 1, true, steps);
        if (!read.message.isEmpty())
            std::fprintf(stderr, "%s\n", read.message.toLocal8Bit().constData());
        dataRead = read.status;
        if (stations.Count() == 0)
            return Failure("the data file holds no station");
    }
    if (!ReadMapExtent(MapBasePath(map)))
        return Failure("the map files cannot be read");

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(ChartFont());
    BackgroundStyle style;
    style.mapBase = MapBasePath(map);
    style.gridSetting = grid;
    const MapProjection projection = DrawBackground(painter, size, size.height(), area, style);

    SymbolStyle symbols;
    symbols.SymbolScale = std::min(size.width(), 1024) / 640.0 * 0.55;
    int drawn = 0;
    for (int i = 0; i < stations.Count(); ++i) {
        const TStation& s = *stations.Get(i);
        if (s.Lat <= area.south || s.Lat >= area.north || s.Lon <= area.west || s.Lon >= area.east)
            continue;
        DrawStationPlot(s, step, picture->plot, projection.LonToX(s.Lon), projection.LatToY(s.Lat),
                        painter, symbols);
        ++drawn;
    }
    painter.end();
    if (stations.Count() > 0 && drawn == 0)
        return Failure("no station of the data file lies in the area");
    const int saved = SaveImage(image, picture->out);
    // A picture of what was read before a break is written, but it is not the whole picture.
    return saved == 0 && dataRead != ReadStatus::Complete ? 2 : saved;
}

// The chart as the program in the directory shows it when it opens: its settings, its newest
// data set, its area, density and step, the overlays that are switched on.
int RenderChart(const QStringList& args)
{
    const char* problem = nullptr;
    const std::optional<Options> options = ReadOptions(
        args, {"--program-dir", "--edition", "--step", "--plot", "--area", "--size", "--out"},
        {"--observations", "--outlook"}, problem);
    if (!options)
        return UsageError(problem);
    const std::optional<PictureOptions> picture = ReadPictureOptions(*options, problem);
    if (!picture)
        return UsageError(problem);
    const QString programDir = options->values.value(QStringLiteral("--program-dir"));
    if (programDir.isEmpty() || picture->out.isEmpty())
        return UsageError("--program-dir and --out are needed");
    const bool observations = options->flags.contains(QStringLiteral("--observations"));
    const bool outlook = options->flags.contains(QStringLiteral("--outlook"));
    if (observations && outlook)
        return UsageError("--observations and --outlook exclude each other");
    const std::optional<Edition> edition = EditionFromName(
        options->values.value(QStringLiteral("--edition"), QStringLiteral("mareva")));
    if (!edition)
        return UsageError("unknown edition");
    if (outlook && *edition == Edition::MAREVA)
        return UsageError("the MAREVA edition has no outlook");

    StartedState started;
    StartProgram(started, programDir, *edition, picture->size);
    AppState& state = started.state;
    Settings& settings = started.settings;
    ReadPlaceLists(state, settings);

    ErrorStreamMessages messages;
    const std::optional<AreaChoice> choice =
        LoadChartDataSet(started, messages, !observations, outlook);
    if (!choice)
        return 2;
    if (picture->area)
        SetChartArea(settings, *picture->area);

    ChartTime time = SetUpChartTime(state, 1, {QTime::currentTime(), LocalUtcOffset()});
    if (picture->step) {
        if (*picture->step > time.StepCount)
            return UsageError("--step lies beyond the steps of the data set");
        time.CurrentStep = *picture->step;
    }

    const QSize size = picture->size;
    GeoArea area = ChartAreaOf(settings);
    ChartBackground background;
    background.Update(size, MapSizeOf(size, 0), size.height(), area,
                      BackgroundStyleOf(settings, choice->baseName));

    ChartScene scene = ChartSceneOf(state, settings);
    scene.step = time.CurrentStep;
    scene.plotCode = picture->plot;
    scene.shownStations =
        SelectStations(*scene.stations, area, DensityAtStart(settings.Dichte, *edition),
                       SeededRandomIndex(kSelectionSeed));
    if (scene.stations->Count() == 0)
        return Failure("the data set holds no station");
    if (scene.shownStations.empty())
        return Failure("no station of the data set lies in the chart area");

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawChart(painter, background.Picture(), background.Projection(), scene);
    painter.end();
    const int saved = SaveImage(image, picture->out);
    return saved == 0 && state.DataSetInterrupted ? 2 : saved;
}

// The meteogram window's picture of the first point of the newest data set whose name holds
// the station text, for a window of the picture's size.
int RenderMeteogram(const QStringList& args)
{
    const char* problem = nullptr;
    const std::optional<Options> options =
        ReadOptions(args, {"--program-dir", "--station", "--edition", "--size", "--out"},
                    {"--observations"}, problem);
    if (!options)
        return UsageError(problem);
    const std::optional<PictureOptions> picture = ReadPictureOptions(*options, problem);
    if (!picture)
        return UsageError(problem);
    const QString programDir = options->values.value(QStringLiteral("--program-dir"));
    const QString stationText = options->values.value(QStringLiteral("--station"));
    if (programDir.isEmpty() || stationText.isEmpty() || picture->out.isEmpty())
        return UsageError("--program-dir, --station and --out are needed");
    const std::optional<Edition> edition = EditionFromName(
        options->values.value(QStringLiteral("--edition"), QStringLiteral("mareva")));
    if (!edition)
        return UsageError("unknown edition");
    const bool forecast = !options->flags.contains(QStringLiteral("--observations"));

    StartedState started;
    StartProgram(started, programDir, *edition, picture->size);
    AppState& state = started.state;
    state.ForecastMode = forecast;
    state.OutlookMode = false;
    ErrorStreamMessages messages;
    if (!LoadDataSet(state, started.settings, messages))
        return 1;

    const TobsList& list = forecast ? state.ForecastList : state.ObservationList;
    const TStation* point = FindFirstMatch(
        list, [&](const TStation& s) { return s.Name.contains(stationText, Qt::CaseInsensitive); });
    if (point == nullptr) {
        std::fprintf(stderr, "render: no station named %s\n",
                     stationText.toLocal8Bit().constData());
        return 1;
    }

    const MeteogramScene scene = MeteogramSceneOf(state, started.settings, *point, forecast,
                                                  LanguageOf(started.settings.Language));
    QImage image(picture->size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMeteogram(painter, picture->size, scene);
    painter.end();
    const int saved = SaveImage(image, picture->out);
    return saved == 0 && state.DataSetInterrupted ? 1 : saved;
}

}  // namespace

int RunRenderCommand(const QStringList& args)
{
    if (args.value(0) == u"map")
        return RenderMap(args.mid(1));
    if (args.value(0) == u"chart")
        return RenderChart(args.mid(1));
    if (args.value(0) == u"meteogram")
        return RenderMeteogram(args.mid(1));
    return UsageError("unknown picture");
}
