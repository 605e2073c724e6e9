#include "chart/chart_area.h"
#include "chart/chart_background.h"
#include "chart/chart_layers.h"
#include "chart/chart_texts.h"
#include "chart/coastlines.h"
#include "chart/plot_elements.h"
#include "chart/projection.h"
#include "chart/sea_area_forecast.h"
#include "chart/station_hit.h"
#include "chart/station_selection.h"
#include "chart/time_navigation.h"
#include "chart/value_panel.h"
#include "data/places.h"
#include "data/weather_file.h"
#include "forecast/meteogram.h"
#include "settings/ini_document.h"
#include "settings/settings_file.h"
#include "state/app_state.h"
#include "state/load_data_set.h"
#include "state/startup.h"
#include "symbols/symbols.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A data file and a settings file as the chart and the meteogram windows use them: the data
// are read as a forecast (and as observations), the settings applied, and then the stations
// are selected, the chart is drawn with its overlays, the time is stepped and the meteogram
// of one point is drawn, all on small pictures so that one run stays quick.
//
// The input:
//   byte 0    flags: bit 0 also read the data as observations into slot 48 (and, in LITORA,
//             into an earlier slot), bit 1 show the observations, bits 2-4 the edition,
//             bit 5 route planning, bit 6 plot the marked station alone, bit 7 the sea-area
//             lines of the menu
//   byte 1    low 5 bits the plot code, high 3 bits the time steps taken
//   byte 2    the point of the meteogram and the marked station
//   byte 3    low 2 bits the screen, the rest the remembered step and the clock's hour
//   byte 4    low 3 bits the size of the chart window, bits 4-6 that of the meteogram window
//   byte 5-6  length of the settings part (little-endian), at most 4096
//   then the settings file, then the data file (at most 64 KB)

namespace {

constexpr size_t kHeaderBytes = 7;
constexpr size_t kMaxSettingsBytes = 4096;
constexpr size_t kMaxDataBytes = 64 * 1024;
// Plotting a station costs far more than selecting it; a few dozen show every path.
constexpr size_t kMaxDrawnStations = 40;
// Window sizes, small so that drawing stays quick, down to sizes that leave no room at all.
constexpr QSize kChartSizes[] = {{200, 150}, {41, 30},   {40, 150}, {16, 16},
                                 {320, 100}, {120, 400}, {1, 1},    {600, 60}};
constexpr QSize kMeteogramSizes[] = {{200, 150}, {1, 1},   {30, 400},  {400, 40},
                                     {160, 120}, {64, 64}, {300, 250}, {100, 20}};

// Each element alone (drawn at the station point), the menus' combined codes, all letters at
// once, and codes with nothing or an unknown letter.
const char* const kPlotCodes[] = {"F",  "M",   "R",     "B",   "N",
                                  "T",  "P",   "w",     "V",   "W",
                                  "a",  "d",   "H",     "D",   "A",
                                  "s",  "S",   "NFTPw", "HDs", "FB",
                                  "MR", "TPw", "",      "x",   "FMRBNTPwVWadHDAsS"};
constexpr int kPlotCodeCount = int(std::size(kPlotCodes));

constexpr Edition kEditions[] = {Edition::MAREVA,  Edition::NAVIRO, Edition::SUPPLA,
                                 Edition::LITORA,  Edition::VELIRA, Edition::ZONARIS,
                                 Edition::EXPLORA, Edition::SUPPLA};

constexpr QSize kScreens[] = {{640, 480}, {800, 600}, {1024, 768}, {1920, 1080}};

// What the program directory would hold: the place lists, read once, and a small coastline
// kept in memory so that no map file is read on every run.
struct Fixtures {
    std::vector<TStadt> harbours;
    std::vector<GeoPolyline> regionLines;
    std::vector<GeoPolyline> seaRouteLines;
    MapData map;
    QString resourceDir;
};

MapData SmallCoastline()
{
    MapData map;
    for (int block = 0; block < 6; ++block) {
        const double lat0 = 48.0 + 2.5 * block;
        const double lon0 = -8.0 + 5.0 * block;
        map.firstRecord.push_back(map.points.size());
        constexpr int kPoints = 24;
        for (int i = 0; i < kPoints; ++i) {
            const double lat = lat0 + 0.1 * i;
            const double lon = lon0 + ((i % 2) ? 0.4 : -0.3) + 0.05 * i;
            map.points.push_back({lon, lat, MeridionalParts(lat)});
        }
        map.index.push_back({kPoints, int(lat0), int(lon0)});
    }
    return map;
}

const Fixtures& TheFixtures()
{
    static const Fixtures fixtures = [] {
        Fixtures f;
        f.resourceDir = QStringLiteral(MAREVA_SOURCE_DIR "/resources/");
        TStadtList list;
        ReadHarbourList(list, f.resourceDir + QStringLiteral("Haefen.txt"));
        for (int i = 0; i < list.Count(); ++i)
            f.harbours.push_back(*list.Get(i));
        ReadRegionIV(f.regionLines, f.resourceDir);
        ReadSeaRoutes(f.seaRouteLines, f.resourceDir);
        f.map = SmallCoastline();
        return f;
    }();
    return fixtures;
}

uint16_t LittleEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The time moves of the high bits of byte 1: none, or a sequence that reaches every step.
void StepThrough(ChartTime& time, int moves, int& density, const QString& plotCode)
{
    switch (moves) {
        case 1:
            GoToStep(time, StepMove::Next);
            GoToStep(time, StepMove::Next);
            break;
        case 2:
            GoToStep(time, StepMove::Last);
            GoToStep(time, StepMove::Previous);
            break;
        case 3:
            GoToStep(time, StepMove::First);
            GoToStep(time, StepMove::Previous);
            break;
        case 4: {
            AutomaticRun run;
            if (run.Start(time, density, plotCode)) {
                for (int i = 0; i < 3 && run.Advance(time, density); ++i) {
                }
                run.Stop(density);
            }
            break;
        }
        case 5: {
            AutomaticRun run;
            if (run.Start(time, density, plotCode)) {
                while (run.Advance(time, density)) {
                }
            }
            break;
        }
        case 6: {
            const QStringList entries = TimeListEntries(time);
            if (!entries.isEmpty())
                ChooseTime(time, entries.last());
            break;
        }
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "chart_meteogram_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    TheFixtures();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeaderBytes)
        return 0;
    const uint8_t flags = data[0];
    const uint8_t plotByte = data[1];
    const uint8_t pointByte = data[2];
    const uint8_t clockByte = data[3];
    const QSize chartSize = kChartSizes[data[4] & 7];
    const QSize meteogramSize = kMeteogramSizes[(data[4] >> 4) & 7];
    const size_t settingsSize = std::min<size_t>(LittleEndian16(data + 5), size - kHeaderBytes);
    if (settingsSize > kMaxSettingsBytes)
        return 0;
    const size_t dataSize = size - kHeaderBytes - settingsSize;
    if (dataSize > kMaxDataBytes)
        return 0;
    const char* settingsBytes = reinterpret_cast<const char*>(data + kHeaderBytes);
    const QByteArray dataBytes =
        QByteArray::fromRawData(settingsBytes + settingsSize, static_cast<qsizetype>(dataSize));

    const Fixtures& fixtures = TheFixtures();
    const Edition edition = kEditions[(flags >> 2) & 7];
    const bool withObservations = flags & 1;
    const bool showObservations = withObservations && (flags & 2);

    SettingsContext context;
    context.edition = edition;
    context.programFileDir = QStringLiteral("/nonexistent/mareva-fuzz/");
    context.createDirectories = false;
    Settings settings;
    ApplySettingsDocument(
        IniDocument::Parse(QByteArray::fromRawData(settingsBytes, qsizetype(settingsSize))),
        settings, context);
    // Nothing outside the input is read: the program directory does not exist, so the area
    // comes from the data (the settings_use target reads the maps' indexes).
    settings.ProgramDir = QStringLiteral("/nonexistent/mareva-fuzz/");
    const Language language = LanguageOf(settings.Language);

    StartedState started;
    AppState& state = started.state;
    state.edition = edition;
    state.RouteMode = flags & 0x20;
    ApplyScreenLayout(state, LayoutForScreen(kScreens[clockByte & 3]));
    for (const TStadt& place : fixtures.harbours)
        state.HarbourList.Add(std::make_unique<TStadt>(place));
    if (edition == Edition::SUPPLA) {
        state.RegionLines = fixtures.regionLines;
        state.SeaRouteLines = fixtures.seaRouteLines;
        FillSeaAreas(state.SeaAreas);
    }

    // The data set as the loader leaves it.
    TimeSteps forecastSteps;
    ParseWeatherData(state.ForecastList, dataBytes, QStringLiteral("24121506.vhn"), 1, true,
                     forecastSteps);
    state.ForecastExtent = ComputeForecastExtent(state.ForecastList);
    state.ForecastTimeText = QStringLiteral("15/12/24 06:00:00");
    if (const int count = state.ForecastList.Count(); count > 0)
        state.ForecastBaseTime = state.ForecastList.Get(count - 1)->Time[1];
    TimeSteps observationSteps;
    if (withObservations) {
        state.ObservationTime = QDateTime(QDate(2024, 12, 15), QTime(6, 0), Qt::UTC);
        ParseWeatherData(state.ObservationList, dataBytes, QStringLiteral("24121506.aon"),
                         kSlotCount, false, observationSteps);
        state.ObservationAvailable[kSlotCount] = true;
        if (edition == Edition::LITORA) {
            const int slot = 1 + pointByte % (kSlotCount - 1);
            ParseWeatherData(state.ObservationList, dataBytes, QStringLiteral("24121505.aok"), slot,
                             false, observationSteps);
            state.ObservationAvailable[slot] = true;
        }
        observationSteps.count = kSlotCount;
    }
    state.ForecastMode = !showObservations;
    state.Steps = showObservations ? observationSteps : forecastSteps;
    const TobsList& list = state.ForecastMode ? state.ForecastList : state.ObservationList;

    // Opening the chart: area, time, density and the stations shown.
    const AreaChoice choice = ChooseArea(state, settings);
    ChartTime time = SetUpChartTime(state, clockByte >> 2,
                                    {QTime((clockByte >> 2) % 24, 30), (clockByte & 3) / 24.0});
    int density = DensityAtStart(settings.Dichte, edition);
    const QString plotCode = QString::fromLatin1(kPlotCodes[(plotByte & 0x1f) % kPlotCodeCount]);
    StepThrough(time, plotByte >> 5, density, plotCode);
    TimeStatusText(time, language);
    RememberedStep(time);
    std::vector<int> shown =
        SelectStations(list, ChartAreaOf(settings), density, SeededRandomIndex(pointByte));
    StationCountText(int(shown.size()), time.kind != DataKind::Observations, language);
    if (shown.size() > kMaxDrawnStations)
        shown.resize(kMaxDrawnStations);

    // The chart as the window draws it.
    QImage chart(chartSize, QImage::Format_RGB32);
    QPainter painter(&chart);
    GeoArea area = ChartAreaOf(settings);
    ChartBackground background;
    BackgroundStyle style = BackgroundStyleOf(settings, choice.baseName);
    style.mapBase = QStringLiteral("/nonexistent/mareva-fuzz/map");  // the coastline follows
    // The window's map leaves 40 pixels of its width to the symbols' margin.
    const QSize mapSize(std::max(1, chartSize.width() - 40), chartSize.height());
    background.Update(chartSize, mapSize, chartSize.height(), area, style);
    SetChartArea(settings, area);
    const MapProjection& projection = background.Projection();
    ChartScene scene = ChartSceneOf(state, settings);
    scene.shownStations = shown;
    scene.step = time.CurrentStep;
    scene.plotCode = plotCode;
    const int marked = list.Count() > 0 ? pointByte % list.Count() : -1;
    scene.markedStation = marked;
    scene.markedOnly = flags & 0x40;
    if (flags & 0x80)
        scene.seaAreaLines = SeaAreaLinesOf(SeaAreaMenu(1 + pointByte % 4));
    painter.setFont(scene.font);
    DrawChart(painter, background.Picture(), projection, scene);
    DrawCoastlines(fixtures.map, QStringLiteral("seemap"), painter, projection,
                   CoastPenOf(settings));

    // Pointing at the chart: the station under the cursor, its value panel, a zoom rectangle
    // and the sea area under the cursor.
    const int zoom =
        ZoomFactor(choice.fullArea.north, choice.fullArea.south, choice.fullArea.east,
                   choice.fullArea.west, settings.Nord, settings.Sued, settings.Ost, settings.West);
    const QPoint cursor(pointByte % chartSize.width(), clockByte % chartSize.height());
    FindStationAt(list, projection, cursor.x(), cursor.y(), zoom);
    if (marked >= 0) {
        const TStation& station = *list.Get(marked);
        const QPoint at(projection.LonToX(station.Lon), projection.LatToY(station.Lat));
        DrawMarker(at.x(), at.y(), MarkerKind::Triangle, Qt::red, painter);
        const QStringList lines =
            ValuePanelLines(station, time.CurrentStep, settings.FFUnit, ChartTexts(), language);
        int longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, int(line.size()));
        ValuePanelRect(at, int(lines.size()), longest, 14, 12, chartSize.height());
    }
    ZoomRectangleArea(ClampZoomStart(cursor, projection, 0), QPoint(chartSize.width() - 1, 1),
                      projection);
    if (edition == Edition::SUPPLA) {
        const int at = SeaAreaAt(state.SeaAreas, projection, cursor);
        if (at >= 0)
            SeaAreaHintText(state.SeaAreas, at, flags & 0x80);
    }
    ElementChoice element;
    const ElementMenuItem& item = ChooseElement(element, ElementGroup(plotByte % 3), plotByte);
    ElementStatusText(item, settings.FFUnit, language);
    painter.end();

    // The meteogram of one point.
    if (list.Count() > 0) {
        const TStation& point = *list.Get(pointByte % list.Count());
        const MeteogramScene meteogram =
            MeteogramSceneOf(state, settings, point, state.ForecastMode, language);
        MeteogramHeading(point, settings.GradMin);
        TemperatureRange(meteogram);
        QImage picture(meteogramSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter meteogramPainter(&picture);
        DrawMeteogram(meteogramPainter, meteogramSize, meteogram);
    }
    return 0;
}
