/*
 * Draws the program's pictures without a window and prints its point table. RunRenderCommand picks
 * the kind, whose function parses its own options and mostly has ReadPictureOptions check the
 * shared ones. The map is drawn from files named in the options; the other kinds start the
 * program's state from a directory, through LoadChart, LoadNamedPoint or ComputeRouteOfLine, and
 * draw from that state. Output from data whose reading was interrupted is still written, but the
 * exit status is then not 0: 2 for map, chart and series, 1 for meteogram, route view and table.
 */
#include "cli/commands.h"

#include "chart/chart_background.h"
#include "chart/chart_data_set.h"
#include "chart/chart_layers.h"
#include "chart/chart_printout.h"
#include "chart/map_file.h"
#include "chart/point_table.h"
#include "chart/station_plot.h"
#include "chart/station_selection.h"
#include "chart/time_navigation.h"
#include "cli/command_line.h"
#include "cli/program_setup.h"
#include "cli/route_from_points.h"
#include "data/local_time.h"
#include "data/weather_file.h"
#include "forecast/meteogram.h"
#include "forecast/route_strips.h"
#include "printing/chart_heading.h"
#include "printing/page_picture.h"
#include "state/load_data_set.h"
#include "state/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

namespace {

// Each usage has to begin with the six characters "Usage:", because MoreUsage overwrites exactly
// that many when it joins them into one list.
const QString kMapUsage = QStringLiteral(
    "Usage: mareva-cli render map --map BASE --area N,S,W,E --size WxH [--grid SETTING]\n"
    "                             [--data FILE --step N --plot CODE] --out FILE.png\n");
const QString kChartUsage = QStringLiteral(
    "Usage: mareva-cli render chart --program-dir DIR [--edition NAME]\n"
    "                             [--observations|--outlook] [--step N] [--plot CODE]\n"
    "                             [--area N,S,W,E] [--size WxH]\n"
    "                             [--out FILE.png] [--print FILE.pdf]\n");
const QString kSeriesUsage = QStringLiteral(
    "Usage: mareva-cli render series --program-dir DIR [--edition NAME] [--area N,S,W,E]\n"
    "                             [--size WxH] --out OUT\n");
const QString kMeteogramUsage = QStringLiteral(
    "Usage: mareva-cli render meteogram --program-dir DIR --station NAME [--edition NAME]\n"
    "                             [--observations] [--size WxH] --out FILE.png\n");
const QString kRouteViewUsage = QStringLiteral(
    "Usage: mareva-cli render route-view --program-dir DIR --points LAT,LON;LAT,LON;...\n"
    "                             --departure YYYY-MM-DDTHH:MM [--edition NAME]\n"
    "                             [--size WxH] --out FILE.png\n");
const QString kVoyageUsage = QStringLiteral(
    "Usage: mareva-cli render voyage --program-dir DIR (--ship NAME | --points LAT,LON;...)\n"
    "                             --departure YYYY-MM-DDTHH:MM [--edition NAME]\n"
    "                             --out FILE.pdf|FILE.png\n");
const QString kTableUsage = QStringLiteral(
    "Usage: mareva-cli render table --program-dir DIR --station NAME [--edition NAME]\n"
    "                             [--observations]\n");

// A usage after the first, aligned under it.
QString MoreUsage(const QString& usage)
{
    // Six spaces take the place of "Usage:", so the command names stay in one column. Only the
    // first line changes; the continuation lines already carry their indent.
    return QString(usage).replace(0, 6, QStringLiteral("      "));
}

// The stations of a chart picture are thinned with this seed, so the same data give the same
// picture.
constexpr uint32_t kSelectionSeed = 1;

// The options the pictures share.
const CommandOption kOutOption{QStringLiteral("out"), QStringLiteral("FILE.png"),
                               QStringLiteral("the picture written"), true};
// The default told here is the initial value of PictureOptions::size; the two have to change
// together.
const CommandOption kSizeOption{QStringLiteral("size"), QStringLiteral("WxH"),
                                QStringLiteral("the picture's size (default 1024x768)")};
const CommandOption kAreaOption{QStringLiteral("area"), QStringLiteral("N,S,W,E"),
                                QStringLiteral("the area in decimal degrees, north and east "
                                               "positive")};
// The range is spelled out here and in the refusal of ReadPictureOptions, while the test itself
// uses kSlotCount, so a new slot count means changing both texts.
const CommandOption kStepOption{QStringLiteral("step"), QStringLiteral("N"),
                                QStringLiteral("the forecast step, 1 to 48 (default 1)")};
// The default letter is repeated as the initial value of PictureOptions::plot.
const CommandOption kPlotOption{QStringLiteral("plot"), QStringLiteral("CODE"),
                                QStringLiteral("the plot code, element letters (default F)")};
const CommandOption kProgramDirOption{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                                      QStringLiteral("the program directory"), true};
const CommandOption kEditionOption{QStringLiteral("edition"), QStringLiteral("NAME"),
                                   QStringLiteral("the edition started (default mareva)")};

// Reads N,S,W,E in decimal degrees, with blanks around each number allowed. Gives nothing when
// there are not exactly four numbers or when the limits at the end are not met.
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
    // North has to lie strictly above south and east strictly above west, so an area has some
    // extent and cannot cross the date line: 60,50,-5,15 passes, 60,50,170,-170 does not. Asking
    // for the good case and negating it also refuses NaN, for which every comparison is false.
    if (!(v[0] > v[1] && v[3] > v[2] && v[0] < 89 && v[1] > -89))
        return std::nullopt;
    return GeoArea{v[0], v[1], v[2], v[3]};
}

// Reads WIDTHxHEIGHT in pixels. The text is lowered first, so 800X600 works as well.
std::optional<QSize> ParseSize(const QString& text)
{
    const QStringList parts = text.toLower().split(u'x');
    bool okW = false, okH = false;
    if (parts.size() != 2)
        return std::nullopt;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    // Both sides may run from 16 to 8000, the ends included. The upper limit also bounds the
    // memory of the image: at four bytes a pixel, 8000x8000 takes 256 million bytes.
    if (!okW || !okH || w < 16 || h < 16 || w > 8000 || h > 8000)
        return std::nullopt;
    return QSize(w, h);
}

// The values shared by the pictures, each checked when it is given.
struct PictureOptions {
    // Empty when not given: RenderMap then refuses, while LoadChart keeps the area of the
    // settings.
    std::optional<GeoArea> area;
    QSize size{1024, 768};
    // Left empty when not given, so RenderChart can tell a step asked for from the step the chart
    // opens at; RenderMap takes 1 instead.
    std::optional<int> step;
    QString plot = QStringLiteral("F");
    // A file for most pictures, a folder for the series. Empty when not given; whether that is
    // allowed is for each picture to decide.
    QString out;
};

// The shared values, each checked when it is given; none, told as bad options, when one is not
// understood.
std::optional<PictureOptions> ReadPictureOptions(const CommandLine& line)
{
    PictureOptions picture;
    const QString notUnderstood = QStringLiteral("a value is not understood");
    // The assignment inside the condition stores the parsed area and tests it in one go; an area
    // that is not understood ends the function, so the emptied member is never used.
    if (line.IsSet(QStringLiteral("area")) &&
        !(picture.area = ParseArea(line.Value(QStringLiteral("area"))))) {
        // The status Refuse returns is dropped here, as the result type has no room for it; the
        // callers return kBadOptionsStatus when they get nothing.
        line.Refuse(notUnderstood);
        return std::nullopt;
    }
    if (line.IsSet(QStringLiteral("size"))) {
        const std::optional<QSize> size = ParseSize(line.Value(QStringLiteral("size")));
        if (!size) {
            line.Refuse(notUnderstood);
            return std::nullopt;
        }
        picture.size = *size;
    }
    if (line.IsSet(QStringLiteral("step"))) {
        bool ok = false;
        picture.step = line.Value(QStringLiteral("step")).toInt(&ok);
        if (!ok) {
            line.Refuse(notUnderstood);
            return std::nullopt;
        }
        // Only the widest possible range can be tested before data are loaded. RenderChart
        // compares the step with the data set's own count later.
        if (*picture.step < 1 || *picture.step > kSlotCount) {
            line.Refuse(QStringLiteral("--step lies outside 1..48"));
            return std::nullopt;
        }
    }
    // Passing the current value as the fallback keeps the default plot code when the option is not
    // given. The code itself is not checked here.
    picture.plot = line.Value(QStringLiteral("plot"), picture.plot);
    picture.out = line.Value(QStringLiteral("out"));
    return picture;
}

// A picture that cannot be drawn as asked: the reason, and no picture.
int Failure(const char* reason)
{
    // The returned 2 is the exit status, so a caller can end with "return Failure(...)". LoadChart
    // does the same, and the number becomes the status side of its variant.
    std::fprintf(stderr, "render: %s\n", reason);
    return 2;
}

// QImage::save picks the format from the file name's suffix, so a name with an unknown suffix
// fails just as an unwritable path does.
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
    // The base name carries no suffix, so one of the map's files stands for the set. A name with a
    // slash is taken as it is, even when nothing is there. A plain name not found in the current
    // directory is turned into a path beside the program without a further test; a wrong one shows
    // when the map is read.
    if (base.contains(u'/') || QFileInfo::exists(base + QStringLiteral(".blk")))
        return base;
    return QDir(QCoreApplication::applicationDirPath()).filePath(base);
}

// Works without a program directory or settings: everything comes from the options. Data and map
// are both read before the image is made, so an unreadable input leaves no picture behind.
int RenderMap(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("render map"),
        .usage = kMapUsage,
        .about = QStringLiteral("Draws the coastlines of a map and the degree grid, and the "
                                "stations of a data file.\n"),
        .options = {{QStringLiteral("map"), QStringLiteral("BASE"),
                     QStringLiteral("the map files, a name beside the program or a path"), true},
                    kAreaOption,
                    kSizeOption,
                    {QStringLiteral("grid"), QStringLiteral("SETTING"),
                     QStringLiteral("the grid spacing in tenths of a degree (default 50)")},
                    {QStringLiteral("data"), QStringLiteral("FILE"),
                     QStringLiteral("a data file whose stations are plotted"), true},
                    kStepOption,
                    kPlotOption,
                    kOutOption},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const std::optional<PictureOptions> picture = ReadPictureOptions(line);
    if (!picture)
        return kBadOptionsStatus;
    // Only this picture has a grid option, so it is read here and not among the shared values.
    bool gridRead = true;
    const int grid = line.Value(QStringLiteral("grid"), QStringLiteral("50")).toInt(&gridRead);
    if (!gridRead)
        return line.Refuse(QStringLiteral("a value is not understood"));
    const QString map = line.Value(QStringLiteral("map"));
    const QString data = line.Value(QStringLiteral("data"));
    // The area is optional in PictureOptions, but here there are no settings to take one from.
    if (map.isEmpty() || picture->out.isEmpty() || !picture->area)
        return line.Refuse(QStringLiteral("--map, --area and --out are needed"));
    GeoArea area = *picture->area;
    const QSize size = picture->size;
    const int step = picture->step.value_or(1);

    TobsList stations;
    ReadStatus dataRead = ReadStatus::Complete;
    if (!data.isEmpty()) {
        TimeSteps steps;
        const WeatherFileRead read = ReadWeatherFile(stations, data, 1, true, steps);
        // The message is printed but does not end the command: whatever stations were read are
        // still drawn.
        if (!read.message.isEmpty())
            std::fprintf(stderr, "%s\n", read.message.toLocal8Bit().constData());
        // Kept for the end, where an incomplete read turns the status of a saved picture into 2.
        dataRead = read.status;
        // An error only because a data file was named; without --data the list is empty too, and
        // the bare map is drawn.
        if (stations.Count() == 0)
            return Failure("the data file holds no station");
    }
    if (!ReadMapExtent(MapBasePath(map)))
        return Failure("the map files cannot be read");

    QImage image(size, QImage::Format_RGB32);
    // The memory of a new QImage is not initialised, so the background has to be filled before
    // anything is drawn on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(ChartFont());
    BackgroundStyle style;
    style.mapBase = MapBasePath(map);
    style.gridSetting = grid;
    // The projection returned is the one the background was drawn with. Placing the stations with
    // it is what makes them fit the coastlines.
    const MapProjection projection = DrawBackground(painter, size, size.height(), area, style);

    SymbolStyle symbols;
    // Symbols grow with the width up to 1024 pixels and then stay the same: 640 wide gives 0.55,
    // 1024 gives 1.6 * 0.55 = 0.88, and so does 2000.
    symbols.SymbolScale = std::min(size.width(), 1024) / 640.0 * 0.55;
    int drawn = 0;
    for (int i = 0; i < stations.Count(); ++i) {
        const TStation& s = *stations.Get(i);
        // Stations exactly on the edge are left out as well.
        if (s.Lat <= area.south || s.Lat >= area.north || s.Lon <= area.west || s.Lon >= area.east)
            continue;
        DrawStationPlot(s, step, picture->plot, projection.LonToX(s.Lon), projection.LatToY(s.Lat),
                        painter, symbols);
        ++drawn;
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    // Returns before the save, so no file is written when the data have stations but the area
    // shows none of them. A map drawn without data passes, as its station count is 0.
    if (stations.Count() > 0 && drawn == 0)
        return Failure("no station of the data file lies in the area");
    const int saved = SaveImage(image, picture->out);
    // A picture of what was read before a break is written, but it is not the whole picture.
    return saved == 0 && dataRead != ReadStatus::Complete ? 2 : saved;
}

// The chart of a program directory as the program shows it when it opens.
struct LoadedChart {
    // The scene and the background are built from this state, so the four members are kept
    // together for as long as a picture is drawn.
    StartedState started;
    ChartTime time;
    ChartBackground background;
    ChartScene scene;
};

// Loads the newest data set of the kind in the program directory and sets the chart up for a
// picture of that size: its settings, area, density and step, the overlays switched on. An exit
// status when it cannot be drawn.
std::variant<std::unique_ptr<LoadedChart>, int> LoadChart(const QString& programDir,
                                                          Edition edition, bool observations,
                                                          bool outlook,
                                                          const PictureOptions& picture)
{
    // Made on the heap so that the state keeps its address when the result is handed to the
    // caller; anything in the scene that refers to the state stays valid.
    auto chart = std::make_unique<LoadedChart>();
    // The picture's size stands in for the screen, so the layout is the one the program would
    // choose for a screen that large.
    StartProgram(chart->started, programDir, edition, picture.size);
    AppState& state = chart->started.state;
    Settings& settings = chart->started.settings;
    ReadPlaceLists(state, settings);

    ErrorStreamMessages messages;
    const std::optional<AreaChoice> choice =
        LoadChartDataSet(chart->started, messages, !observations, outlook);
    // Nothing is printed here; what loading had to say went to standard error through the message
    // sink.
    if (!choice)
        return 2;
    // Set after loading has made its own choice of area and before ChartAreaOf reads the settings,
    // so the area asked for is the one drawn.
    if (picture.area)
        SetChartArea(settings, *picture.area);

    // The current time goes in here, so without --step the step shown can depend on when the
    // command is run.
    chart->time = SetUpChartTime(state, 1, {QTime::currentTime(), LocalUtcOffset()});
    const QSize size = picture.size;
    GeoArea area = ChartAreaOf(settings);
    // Has to run before a caller asks the background for its picture or projection. The area and
    // the map's base name settle what it draws.
    chart->background.Update(size, MapSizeOf(size, 0), size.height(), area,
                             BackgroundStyleOf(settings, choice->baseName));

    ChartScene& scene = chart->scene;
    // This replaces the whole scene, so the plot code and the chosen stations have to be set after
    // it.
    scene = ChartSceneOf(state, settings);
    scene.plotCode = picture.plot;
    // Thins the stations of the area by the start density of the settings and edition. The random
    // choice is seeded with a constant, so repeated runs choose the same stations.
    scene.shownStations =
        SelectStations(*scene.stations, area, DensityAtStart(settings.Dichte, edition),
                       SeededRandomIndex(kSelectionSeed));
    // Tested apart from the next case, so the user learns whether the data set is empty or just
    // has nothing in the area.
    if (scene.stations->Count() == 0)
        return Failure("the data set holds no station");
    if (scene.shownStations.empty())
        return Failure("no station of the data set lies in the chart area");
    return chart;
}

// The chart page printed into a PDF file: the picture under its heading.
int PrintChartPdf(const QImage& picture, const QString& heading, const QString& file)
{
    QPdfWriter writer(file);
    writer.setTitle(heading);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Landscape only for a picture wider than high: 1024x768 is printed landscape, a square one
    // portrait.
    writer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    // Failure here covers the whole printing, from the file to the page, and is reported as a file
    // that cannot be written.
    if (!PrintPictureOnPage(writer, picture, heading)) {
        std::fprintf(stderr, "render: cannot write %s\n", file.toLocal8Bit().constData());
        return 2;
    }
    return 0;
}

// The chart as the program in the directory shows it when it opens: its settings, its newest
// data set, its area, density and step, the overlays that are switched on.
int RenderChart(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("render chart"),
        .usage = kChartUsage,
        .about = QStringLiteral("Draws the chart as the program in DIR shows it when it opens, "
                                "as a picture, a printed page with its heading, or both.\n"),
        .options = {kProgramDirOption,
                    kEditionOption,
                    {QStringLiteral("observations"),
                     {},
                     QStringLiteral("the newest observations instead of the forecast")},
                    {QStringLiteral("outlook"),
                     {},
                     QStringLiteral("the outlook instead of the forecast")},
                    kStepOption,
                    kPlotOption,
                    kAreaOption,
                    kSizeOption,
                    kOutOption,
                    {QStringLiteral("print"), QStringLiteral("FILE.pdf"),
                     QStringLiteral("the printed page, the chart under its heading"), true}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const std::optional<PictureOptions> picture = ReadPictureOptions(line);
    if (!picture)
        return kBadOptionsStatus;
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    const QString print = line.Value(QStringLiteral("print"));
    // One output is enough, and both may be given; both are then made from the same image.
    if (programDir.isEmpty() || (picture->out.isEmpty() && print.isEmpty()))
        return line.Refuse(QStringLiteral("--program-dir and --out or --print are needed"));
    const bool observations = line.IsSet(QStringLiteral("observations"));
    const bool outlook = line.IsSet(QStringLiteral("outlook"));
    if (observations && outlook)
        return line.Refuse(QStringLiteral("--observations and --outlook exclude each other"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("mareva")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    // Refused before loading, as this is known from the options alone.
    if (outlook && *edition == Edition::MAREVA)
        return line.Refuse(QStringLiteral("the MAREVA edition has no outlook"));

    auto loaded = LoadChart(programDir, *edition, observations, outlook, *picture);
    // get_if gives a pointer only when the variant holds a status, which means that loading failed
    // and has been reported.
    if (const int* status = std::get_if<int>(&loaded))
        return *status;
    // The reference points into the object that the variant owns, so "loaded" has to live to the
    // end of the function.
    LoadedChart& chart = *std::get<std::unique_ptr<LoadedChart>>(loaded);
    if (picture->step) {
        // Only now is the number of steps known: with a data set of 24 steps, --step 40 passes the
        // check of 1 to 48 and is refused here.
        if (*picture->step > chart.time.StepCount)
            return line.Refuse(QStringLiteral("--step lies beyond the steps of the data set"));
        chart.time.CurrentStep = *picture->step;
    }
    // The scene holds a step of its own. It is copied after --step has been applied, otherwise the
    // picture would show one step and the heading another.
    chart.scene.step = chart.time.CurrentStep;

    const QImage image =
        ChartPrintPicture(chart.background.Picture(), chart.background.Projection(), chart.scene);
    const AppState& state = chart.started.state;
    // Without --out there is nothing to save and the status starts at 0. A picture that cannot be
    // saved ends the work, and the page is then not printed.
    int status = picture->out.isEmpty() ? 0 : SaveImage(image, picture->out);
    if (status == 0 && !print.isEmpty()) {
        ChartHeadingInput heading;
        heading.edition = *edition;
        heading.language = LanguageOf(chart.started.settings.Language);
        heading.forecast = !observations;
        heading.forecastTimeText = state.ForecastTimeText;
        // Taken from the same current step as the picture, so the time in the heading is the one
        // drawn.
        heading.shownTime = chart.time.StepTime(chart.time.CurrentStep);
        status = PrintChartPdf(image, PrintHeading(heading), print);
    }
    // The files are complete as files by now; the 2 says that the data behind them are not. An
    // earlier failure keeps its own status.
    return status == 0 && state.DataSetInterrupted ? 2 : status;
}

// The weather sequence's pictures of the forecast: one bitmap per pictured step.
int RenderSeries(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("render series"),
        .usage = kSeriesUsage,
        .about = QStringLiteral("Writes the weather sequence's wind pictures of the newest "
                                "forecast in DIR, pic0.bmp on, into the folder OUT: every "
                                "step, or every second one from 31 steps on, with its valid "
                                "time in the corner the \"Legende\" setting chooses.\n"),
        .options = {kProgramDirOption,
                    kEditionOption,
                    kAreaOption,
                    kSizeOption,
                    {QStringLiteral("out"), QStringLiteral("OUT"),
                     QStringLiteral("the folder the pictures are written into"), true}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const std::optional<PictureOptions> picture = ReadPictureOptions(line);
    if (!picture)
        return kBadOptionsStatus;
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    if (programDir.isEmpty() || picture->out.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir and --out are needed"));
    // The folder has to exist already; it is not created here.
    if (!QFileInfo(picture->out).isDir())
        return line.Refuse(QStringLiteral("--out names no folder"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("mareva")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));

    // Neither observations nor outlook: the series is made from the forecast alone. No --step is
    // offered, as the pictures run over the steps.
    auto loaded = LoadChart(programDir, *edition, false, false, *picture);
    if (const int* status = std::get_if<int>(&loaded))
        return *status;
    LoadedChart& chart = *std::get<std::unique_ptr<LoadedChart>>(loaded);
    const ChartPicturesResult result = WriteChartPictures(
        picture->out, 0, chart.background.Picture(), chart.background.Projection(), chart.scene,
        chart.time, chart.started.settings.Legende);
    // The name of the file that failed doubles as the error flag; it is empty when all went well.
    if (!result.failedFile.isEmpty()) {
        std::fprintf(stderr, "render: cannot write %s\n",
                     result.failedFile.toLocal8Bit().constData());
        return 2;
    }
    std::printf("%d pictures written\n", result.written);
    return chart.started.state.DataSetInterrupted ? 2 : 0;
}

// A point of the newest data set found by a part of its name, and the program state it was
// loaded into.
struct NamedPoint {
    // Owns the lists that the point below refers to, so the point may be used only as long as this
    // object lives. LoadNamedPoint fills the caller's object in place and therefore copies
    // nothing.
    StartedState started;
    bool forecast = true;
    const TStation* point = nullptr;
};

// Loads the newest forecast (or, with --observations, observations) of the edition for a window
// of `windowSize` and finds the first point whose name holds `stationText`, case ignored. False
// after saying why on standard error.
bool LoadNamedPoint(const CommandLine& line, const QString& programDir, Edition edition,
                    QSize windowSize, const QString& stationText, NamedPoint& found)
{
    found.forecast = !line.IsSet(QStringLiteral("observations"));
    StartProgram(found.started, programDir, edition, windowSize);
    AppState& state = found.started.state;
    // LoadDataSet is not told the kind of data by an argument but gets the state, so the modes are
    // set before it is called, and after StartProgram, which initialises that state.
    state.ForecastMode = found.forecast;
    state.OutlookMode = false;
    ErrorStreamMessages messages;
    if (!LoadDataSet(state, found.started.settings, messages))
        return false;
    // The list of the kind just loaded; the other one is not searched.
    const TobsList& list = found.forecast ? state.ForecastList : state.ObservationList;
    // The text may stand anywhere in the name, and the list's order decides between several
    // matches: "ham" finds Hamburg or Birmingham, whichever comes first.
    found.point = FindFirstMatch(
        list, [&](const TStation& s) { return s.Name.contains(stationText, Qt::CaseInsensitive); });
    if (found.point == nullptr)
        std::fprintf(stderr, "render: no station named %s\n",
                     stationText.toLocal8Bit().constData());
    return found.point != nullptr;
}

// The meteogram window's picture of the first point of the newest data set whose name holds
// the station text, for a window of the picture's size.
int RenderMeteogram(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("render meteogram"),
        .usage = kMeteogramUsage,
        .about = QStringLiteral("Draws the meteogram window's picture of the first point whose "
                                "name holds NAME.\n"),
        .options = {kProgramDirOption,
                    {QStringLiteral("station"), QStringLiteral("NAME"),
                     QStringLiteral("a part of the point's name, case ignored")},
                    kEditionOption,
                    {QStringLiteral("observations"),
                     {},
                     QStringLiteral("the newest observations instead of the forecast")},
                    kSizeOption,
                    kOutOption},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const std::optional<PictureOptions> picture = ReadPictureOptions(line);
    if (!picture)
        return kBadOptionsStatus;
    // All three values are required, but a station text can only be checked against the data,
    // after loading.
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    const QString stationText = line.Value(QStringLiteral("station"));
    if (programDir.isEmpty() || stationText.isEmpty() || picture->out.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir, --station and --out are needed"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("mareva")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    NamedPoint found;
    // A failed load and an unknown station both end with 1, while bad options end with 2.
    if (!LoadNamedPoint(line, programDir, *edition, picture->size, stationText, found))
        return 1;
    const AppState& state = found.started.state;
    const Settings& settings = found.started.settings;

    // Texts in the picture follow the language of the directory's settings, as they do in the
    // window.
    const MeteogramScene scene = MeteogramSceneOf(state, settings, *found.point, found.forecast,
                                                  LanguageOf(settings.Language));
    QImage image(picture->size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMeteogram(painter, picture->size, scene);
    // Ends the painting before the image is saved.
    painter.end();
    const int saved = SaveImage(image, picture->out);
    // 1 means the picture was written from an interrupted data set; a picture that could not be
    // written keeps the 2 of SaveImage.
    return saved == 0 && state.DataSetInterrupted ? 1 : saved;
}

// The route forecast window's strips of the stations the computed route met, all ticked.
int RenderRouteView(const QByteArrayList& args)
{
    // ComputeRouteOfLine reads the route's options from the same command line, so they have to be
    // part of this syntax; only the size and the output are added.
    std::vector<CommandOption> options = RouteOptions();
    options.push_back(kSizeOption);
    options.push_back(kOutOption);
    CommandLine line({
        .name = QStringLiteral("render route-view"),
        .usage = kRouteViewUsage,
        .about = QStringLiteral("Draws the route forecast window's strips of the forecast points "
                                "the route from the points meets, leaving at the departure "
                                "(UTC).\n"),
        .options = options,
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const std::optional<PictureOptions> picture = ReadPictureOptions(line);
    if (!picture)
        return kBadOptionsStatus;
    if (picture->out.isEmpty())
        return line.Refuse(QStringLiteral("--out is needed"));
    RouteRun run;
    // A value means the run has ended early and is the exit status to return. Without one, "run"
    // holds the started state and the weather along the route.
    if (const std::optional<int> ended = ComputeRouteOfLine(line, picture->size, run))
        return *ended;

    const AppState& state = run.started.state;
    const Settings& settings = run.started.settings;
    RouteStationSlots slots = run.weather.RouteStations;
    // One tick for each station slot, so the vector has to be kRouteStationSlots long. The round
    // brackets matter: they mean that many copies of true, where braces would list two values.
    const RouteStripScene scene = RouteStripSceneOf(
        state, settings, RouteStripStations(slots, std::vector<bool>(kRouteStationSlots, true)));
    QImage image(picture->size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawRouteStrips(painter, picture->size, scene);
    painter.end();
    const int saved = SaveImage(image, picture->out);
    // The picture is written first and the interrupted data set told by status 1 afterwards, as
    // for the meteogram.
    return saved == 0 && state.DataSetInterrupted ? 1 : saved;
}

// The point forecast window's table of the first point whose name holds the station text, on
// standard output.
int RenderTable(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("render table"),
        .usage = kTableUsage,
        .about = QStringLiteral("Prints the point forecast table of the first point whose name "
                                "holds NAME, as its window and printout show it.\n"),
        .options = {kProgramDirOption,
                    {QStringLiteral("station"), QStringLiteral("NAME"),
                     QStringLiteral("a part of the point's name, case ignored"), true},
                    kEditionOption,
                    {QStringLiteral("observations"),
                     {},
                     QStringLiteral("the newest observations instead of the forecast")}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    const QString stationText = line.Value(QStringLiteral("station"));
    // No shared picture options are read here: the table has no size, step or output file.
    if (programDir.isEmpty() || stationText.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir and --station are needed"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("mareva")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));
    NamedPoint found;
    // The table is text, so a fixed window size is enough; it equals the default size of the
    // pictures.
    if (!LoadNamedPoint(line, programDir, *edition, QSize(1024, 768), stationText, found))
        return 1;
    const AppState& state = found.started.state;
    const QStringList lines =
        PointTableLines(*found.point, PointTableOptionsOf(state, found.started.settings));
    // Written as UTF-8 whatever the locale. join puts line ends only between the lines, so the
    // last one is added by hand.
    std::fputs((lines.join(u'\n') + u'\n').toUtf8().constData(), stdout);
    // The table has been printed in either case; 1 tells a script that the data set was
    // interrupted.
    return state.DataSetInterrupted ? 1 : 0;
}

}  // namespace

// Looks only at the first argument, the name of the picture, and passes the rest on unread to the
// function that draws it.
int RunRenderCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("render"),
        .usage = kMapUsage + MoreUsage(kChartUsage) + MoreUsage(kSeriesUsage) +
                 MoreUsage(kMeteogramUsage) + MoreUsage(kRouteViewUsage) + MoreUsage(kTableUsage) +
                 MoreUsage(kVoyageUsage),
        .about = QStringLiteral("mareva-cli render PICTURE --help tells the picture's options.\n"),
        .subcommand = true,
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    // value(0) gives an empty name for an empty list, where indexing would be out of range. No
    // picture matches it, and the refusal at the end then asks for one.
    const QByteArray picture = args.value(0);
    // mid(1) leaves out the picture's name, so each function parses only its own options.
    if (picture == "map")
        return RenderMap(args.mid(1));
    if (picture == "chart")
        return RenderChart(args.mid(1));
    if (picture == "series")
        return RenderSeries(args.mid(1));
    if (picture == "meteogram")
        return RenderMeteogram(args.mid(1));
    if (picture == "route-view")
        return RenderRouteView(args.mid(1));
    if (picture == "table")
        return RenderTable(args.mid(1));
    if (picture == "voyage")
        return RenderVoyage(args.mid(1));
    // An empty name and an unknown one get different messages. The name is decoded from the
    // locale's bytes only here, for display.
    return line.Refuse(picture.isEmpty()
                           ? QStringLiteral("a picture is needed")
                           : QStringLiteral("unknown picture ") + QString::fromLocal8Bit(picture));
}
