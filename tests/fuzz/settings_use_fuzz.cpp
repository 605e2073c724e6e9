/*
 * Turns each input into a Settings value and puts it through four consumers in a fixed order:
 * chart area, wind unit, meteogram, dialog rules. LLVMFuzzerInitialize first makes the one
 * QGuiApplication, the sample stations and the map directory, which live until the process ends.
 * Settings and AppState are new for each input, but the stations are shared: UseChartArea gives
 * them new positions, and the two steps after it read them. Many results are dropped, because the
 * call itself is the test; FUZZ_CHECK holds the properties that must be true whatever the file
 * says.
 */
#include "base/help_topics.h"
#include "chart/chart_area.h"
#include "chart/chart_background.h"
#include "chart/chart_layers.h"
#include "chart/chart_texts.h"
#include "chart/coastlines.h"
#include "chart/grid.h"
#include "chart/plot_elements.h"
#include "chart/projection.h"
#include "chart/station_plot.h"
#include "chart/station_selection.h"
#include "chart/time_navigation.h"
#include "chart/value_panel.h"
#include "data/units.h"
#include "data/weather_file_writer.h"
#include "forecast/meteogram.h"
#include "forecast/meteogram_layout.h"
#include "sample_stations.h"
#include "settings/ini_document.h"
#include "settings/settings_file.h"
#include "settings/settings_rules.h"
#include "state/app_state.h"
#include "state/data_file_names.h"
#include "state/startup.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

// The settings values as the windows use them: a settings file is applied and every value
// that the chart, the meteogram or the settings dialog computes with is put to that use (the
// chart area and its projection, the grid, the density, the wind unit, the meteogram's plot
// options, the rules of the dialog). The first byte chooses the edition (bits 0-2), the
// extent of the loaded data (bits 4-5), the forecast mode (bit 6) and whether the program
// directory holds maps (bits 3 and 7 both set: reading a map's index costs far more than all
// the rest, so only a few runs do); the rest is the settings file.

namespace {

// Aborts in every build, unlike assert, which NDEBUG removes. The do-while makes it a single
// statement, so it can be the body of a loop without braces.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition))     \
            std::abort();     \
    } while (false)

constexpr QSize kChartSize(120, 90);
constexpr QSize kMeteogramSize(160, 120);
constexpr int kStationCount = 120;

// Eight entries, so that three bits of the first byte are an index without a range check; SUPPLA
// stands at 2 and again at 7 to fill the table.
constexpr Edition kEditions[] = {Edition::MAREVA,  Edition::NAVIRO, Edition::SUPPLA,
                                 Edition::LITORA,  Edition::VELIRA, Edition::ZONARIS,
                                 Edition::EXPLORA, Edition::SUPPLA};

// No data loaded, the northern and the southern region, and points in a single place.
constexpr GeoExtent kExtents[] = {
    {}, {47.0, 66.0, -15.0, 31.0}, {30.0, 46.0, -6.0, 36.0}, {54.5, 54.5, 10.0, 10.0}};

// A program directory whose maps have small indexes of the regions' extents and no points,
// made once, so that choosing the area reads a map's index without reading a real map.
QString MapDirectory()
{
    // The statics are made in this order at the first call, as the lambda writes into dir.
    // QTemporaryDir deletes the directory when it is destroyed at exit, so the returned path is
    // good for all runs.
    static QTemporaryDir dir;
    static const bool written = [] {
        // The second and third number of a line are latitude and longitude, the south-west corner
        // first. The lines of seemap span 47 to 66 and -15 to 31, as the second entry of kExtents
        // does; seemed matches the third.
        const struct {
            const char* name;
            const char* index;
        } maps[] = {{"seemap", "5 47 -15\n5 66 31\n"},    {"mapono", "5 48 -10\n5 66 30\n"},
                    {"seemed", "5 30 -6\n5 46 36\n"},     {"mapmed", "5 31 -5\n5 45 35\n"},
                    {"seeall", "5 -60 -180\n5 80 180\n"}, {"mapnord", "5 50 -30\n5 80 40\n"},
                    {"mapmean", "5 30 -10\n5 46 37\n"}};
        for (const auto& map : maps) {
            const QString base = dir.filePath(QString::fromLatin1(map.name));
            WriteFileBytes(base + QStringLiteral(".anz"), QByteArray(map.index));
            WriteFileBytes(base + QStringLiteral(".blk"), QByteArray());
        }
        return true;
    }();
    // Ends in a slash, like the other value that ProgramDir can get.
    return written ? dir.path() + u'/' : QString();
}

// Stations whose values cover every element; their positions follow the area of each run.
TobsList& Stations()
{
    // Filled once and changed by later runs. UseChartArea sets every position anew before anything
    // else reads the list, so a run does not depend on the positions left by the input before it.
    static TobsList list = [] {
        TobsList l;
        const QDateTime first(QDate(2024, 12, 15), QTime(6, 0), Qt::UTC);
        for (int i = 0; i < kStationCount; ++i)
            l.Add(MakeSampleStation(i, kSlotCount, first, 6));
        return l;
    }();
    return list;
}

MapData SmallCoastline()
{
    // One block of 40 points, from 50.0, -5.0 to 61.7, 30.1 in latitude and longitude. The index
    // entry must agree with the loop: it gives the number of points and the place of the first,
    // and firstRecord says that the block begins at record 0.
    MapData map;
    map.firstRecord.push_back(0);
    for (int i = 0; i < 40; ++i) {
        const double lat = 50.0 + 0.3 * i;
        map.points.push_back({-5.0 + 0.9 * i, lat, MeridionalParts(lat)});
    }
    map.index.push_back({40, 50, -5});
    return map;
}

// Takes the settings by non-const reference because the area drawn is stored back into them. The
// area is read only after ChooseArea has run, and widened before a projection is fitted to it,
// since loaded data can lie in one place, as in the last entry of kExtents.
void UseChartArea(Settings& settings, const AppState& state, Edition edition)
{
    const AreaChoice choice = ChooseArea(state, settings);
    GeoArea area = ChartAreaOf(settings);
    WidenCollapsedArea(area);

    QImage image(kChartSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(ChartFont());
    BackgroundStyle style = BackgroundStyleOf(settings, choice.baseName);
    style.mapBase = QStringLiteral("/nonexistent/mareva-fuzz/map");  // no map file is read
    ChartBackground background;
    background.Update(kChartSize, MapSizeOf(kChartSize, 0), kChartSize.height(), area, style);
    SetChartArea(settings, area);
    const MapProjection& projection = background.Projection();
    static const MapData map = SmallCoastline();
    DrawCoastlines(map, QStringLiteral("seemap"), painter, projection, CoastPenOf(settings));

    ZoomFactor(choice.fullArea.north, choice.fullArea.south, choice.fullArea.east,
               choice.fullArea.west, area.north, area.south, area.east, area.west);
    const QPoint start = ClampZoomStart(QPoint(5, 5), projection, 0);
    ZoomRectangleArea(start, QPoint(kChartSize.width() - 5, kChartSize.height() - 5), projection);
    // The edges go to picture coordinates and back. The results are not compared, as rounding may
    // move them; the conversions only have to get through.
    for (const double lat : {area.north, area.south})
        projection.YToLat(projection.LatToY(lat));
    for (const double lon : {area.west, area.east})
        projection.XToLon(projection.LonToX(lon));
    MapProjection fitted;
    fitted.FitProjection(768, 984, 768, area.north, area.south, area.east, area.west);

    // The grid menu shows the setting as a choice and stores the choice back.
    const GridChoice grid = GridChoiceOf(settings.Grid);
    // Compares choices, not settings: the file may hold a number that no menu entry stands for,
    // and that number need not come back. Once turned into a choice, though, it must stay the same
    // choice.
    const GridChoice again = GridChoiceOf(GridSettingOf(grid));
    FUZZ_CHECK(again.lines == grid.lines && again.spacingTenths == grid.spacingTenths);
    GridLabel(area.north);
    GridLabel(area.west);

    // The stations shown at the density of the settings, spread over the area.
    TobsList& list = Stations();
    for (int i = 0; i < list.Count(); ++i) {
        TStation& s = *list.Get(i);
        // 37 and 53 have no factor in common with 120, so each product modulo 120 takes every
        // value from 0 to 119 once, and no two stations share a fraction of the height or width.
        // Station 4 lies at 28/120 of the height (148 % 120) and 92/120 of the width (212 % 120).
        s.Lat = area.south + (area.north - area.south) * ((i * 37) % kStationCount) / kStationCount;
        s.Lon = area.west + (area.east - area.west) * ((i * 53) % kStationCount) / kStationCount;
    }
    int density = DensityAtStart(settings.Dichte, edition);
    // The generator is seeded anew in each call, so the same density meets the same random
    // numbers. The selection must keep to the limit, name no station twice (a set of the indexes
    // is as large as the list) and stay within the list. FewerStations below gets this function
    // too, so the checks also hold for the densities it tries.
    const auto select = [&](int d) {
        const std::vector<int> shown = SelectStations(list, area, d, SeededRandomIndex(7));
        FUZZ_CHECK(int(shown.size()) <= kMaxShownStations);
        FUZZ_CHECK(std::set<int>(shown.begin(), shown.end()).size() == shown.size());
        for (const int index : shown)
            FUZZ_CHECK(index >= 0 && index < list.Count());
        return int(shown.size());
    };
    const int count = select(density);
    for (const bool forecastPoints : {false, true})
        StationCountText(count, forecastPoints, LanguageOf(settings.Language));
    for (int k = 0; k <= kStationsPerCell; ++k)
        StationsKept(k, density);
    MoreStations(density, false);
    FewerStations(density, false, count, select);
    ChartTime time;
    time.StepCount = kSlotCount;
    AutomaticRun run;
    // An automatic run may change the density while it lasts. Stop has to bring back the earlier
    // one, and a Start that returns false must have left it alone; the one check after the if
    // covers both.
    const int before = density;
    if (run.Start(time, density, QStringLiteral("F")))
        run.Stop(density);
    FUZZ_CHECK(density == before);

    // The stations plotted in the settings' wind unit and colours.
    ChartScene scene = ChartSceneOf(state, settings);
    scene.plotCode = QStringLiteral("FMBN");
    // The mask makes a negative setting positive before the remainder is taken, so the step is in
    // 1..kSlotCount. -1 becomes 65535; without the mask its remainder would be negative or zero.
    scene.step = 1 + (settings.Dichte & 0xffff) % kSlotCount;
    for (int i = 0; i < 6; ++i)
        scene.shownStations.push_back(i * 17);
    DrawChartLayers(painter, projection, scene);
}

// Hands the wind unit from the settings to the status texts, the value panel and the station
// symbol, and uses the warning limits as sample numbers for the conversions.
void UseWindUnit(const Settings& settings, Language language)
{
    for (const ElementGroup group : {ElementGroup::Wind, ElementGroup::Weather, ElementGroup::Sea})
        for (const ElementMenuItem& item : ElementMenu(group))
            ElementStatusText(item, settings.FFUnit, language);
    ElementStatusText(StationNamesElement(), settings.FFUnit, language);
    const TStation& station = *Stations().Get(3);
    // The cast to unsigned keeps the remainder from being negative, so a negative Info still gives
    // a slot in 1..kSlotCount.
    ValuePanelLines(station, 1 + int(unsigned(settings.Info) % kSlotCount), settings.FFUnit,
                    ChartTexts(), language);
    KnotsToMetresPerSecond(settings.Limitff);
    KnotsToBeaufort(settings.Limitff);
    KnotsToBeaufortText(settings.Limitff);
    BeaufortToKnots(settings.Limitsea);

    QImage image(60, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    SymbolStyle style;
    style.FFUnit = settings.FFUnit;
    DrawStationPlot(station, 2, QStringLiteral("FMB"), 30, 30, painter, style);
}

void UseMeteogramOptions(const Settings& settings, const AppState& state, Language language)
{
    const MeteogramOptions options = MeteogramOptionsOf(settings);
    const int panels = PanelCount(options);
    // Whatever plots the file turns on or off, one to five panels must result. This is checked
    // before the layout gets the number.
    FUZZ_CHECK(panels >= 1 && panels <= 5);
    const MeteogramLayout layout =
        ComputeMeteogramLayout(kMeteogramSize, state.SymbolScale, 24, 6, true, panels);
    PanelPlaces(layout, options);

    const TStation& point = *Stations().Get(8);
    const MeteogramScene scene = MeteogramSceneOf(state, settings, point, true, language);
    MeteogramHeading(point, options.degreesAndMinutes);
    QImage picture(kMeteogramSize, QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill gives the drawing a known ground to blend with.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawMeteogram(painter, kMeteogramSize, scene);
}

// Rules that write work on the copy `changed`, so `settings` stays as it was applied and can serve
// for comparison.
void UseDialogRules(const Settings& settings, Edition edition)
{
    ShipSpeed(settings, edition);
    HullSpeedOfClass(settings.Class);
    const int lengthClass = LengthClassOf(settings.Class);
    FUZZ_CHECK(lengthClass >= 0 && lengthClass <= 7);
    MotorVesselSpeed(settings.Class, edition);
    MotorAfterLengthClass(lengthClass, settings.Motor, false);
    MotorThresholdFrom(QString::number(settings.Motor), HullSpeedOfClass(lengthClass));
    WarningLimitFrom(QString::number(settings.Limitff), kDefaultWindLimit);
    WarningLimitFrom(QString::number(settings.Limitsea), kDefaultSeaLimit);

    Settings changed = settings;
    ApplyEditionShipType(changed, edition);
    SetWindDisplay(changed, WindDisplayOf(settings));
    PlotChoice plots = PlotChoiceOf(settings);
    PlotCount(plots);
    TickPlotBox(plots, PlotBox::Rain);
    ChooseWindDisplay(plots, WindDisplay::LinesSeparate);
    // Ticking a box and choosing a wind display must not lead above kMaxPlots. Only a file that
    // already asked for more is excused, which is why the untouched settings are counted again.
    FUZZ_CHECK(PlotCount(plots) <= kMaxPlots || PlotCount(PlotChoiceOf(settings)) > kMaxPlots);

    const int chart = OpeningChartInterval(settings.KartenIntervall);
    const int picture = OpeningPictureInterval(settings.BildIntervall);
    WrapChartInterval(chart + 1);
    WrapPictureInterval(picture - 1);
    // Only intervals from 0 to 599999 seconds, or 9999 minutes 59 seconds, have to survive the way
    // through text. 125 is written as 2 minutes 5 seconds and must be read as 125 again.
    if (chart >= 0 && chart < 10000 * 60) {
        const std::optional<int> parsed = ParseMinSec(MinSecText(chart));
        FUZZ_CHECK(parsed && *parsed == chart);
    }

    ApplyConnectionChoice(changed, ConnectionChoiceOf(settings.Devicenr), settings.DfueEintrag);
    ConnectionShown(changed);
    ProxyAccountNeeded(settings.Protocol);
    ProxyAccountMissing(settings.Protocol, settings.ProxyUser, settings.ProxyPass);
    ProxyPortFrom(QString::number(settings.ProxyPort));
    const int colour = CoastColourIndex(settings.FarbeKueste);
    // Either -1 or a valid index into CoastColours() is accepted.
    FUZZ_CHECK(colour >= -1 && colour < int(CoastColours().size()));
    const int width = CoastWidthChoice(settings.BreiteKueste);
    FUZZ_CHECK(width >= 1 && width <= 3);
    ExportBoxShown(edition, settings.DatenExport);
    TakeCustomerName(changed, edition, settings.LoginName);

    ObservationExtension(edition, settings);
    ForecastExtension(edition, settings, false);
    ForecastExtension(edition, settings, true);
    HelpFileFor(edition, settings.Language);
}

}  // namespace

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Has to come before the QGuiApplication, which picks its platform when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "settings_use_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // Fills the statics now, so that their cost does not fall on the first input.
    Stations();
    MapDirectory();
    return 0;
}

// A first byte of 0xD9, for example, chooses edition 1 (NAVIRO), extent 1 (the northern region),
// forecast mode and the directory with maps.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > static_cast<size_t>(IniDocument::kMaxFileBytes))
        return 0;
    const Edition edition = kEditions[data[0] & 7];
    SettingsContext context;
    context.edition = edition;
    context.programFileDir = QStringLiteral("/nonexistent/mareva-fuzz/");
    context.createDirectories = false;
    Settings settings;
    ApplySettingsDocument(IniDocument::Parse(QByteArray::fromRawData(
                              reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))),
                          settings, context);
    // Set after the file is applied, so that no path from the input decides where maps are read.
    // Both bits of 0x88 are needed: 0x80 alone gives the missing directory.
    settings.ProgramDir =
        (data[0] & 0x88) == 0x88 ? MapDirectory() : QStringLiteral("/nonexistent/mareva-fuzz/");
    const Language language = LanguageOf(settings.Language);

    StartedState started;
    AppState& state = started.state;
    state.edition = edition;
    state.ForecastMode = data[0] & 0x40;
    state.ForecastExtent = kExtents[(data[0] >> 4) & 3];
    ApplyScreenLayout(state, LayoutForScreen(QSize(1024, 768)));

    // Must come first, as it places the stations that the next two steps draw.
    UseChartArea(settings, state, edition);
    UseWindUnit(settings, language);
    UseMeteogramOptions(settings, state, language);
    UseDialogRules(settings, edition);
    return 0;
}
