#include "state/load_data_set.h"

#include "base/main_menu_texts.h"
#include "state/data_file_names.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString MenuText(const Settings& settings, const char* key)
{
    return MainMenuTexts().Text(QLatin1String(key), LanguageOf(settings.Language));
}

QString InDataDir(const Settings& settings, const QString& name)
{
    return QDir(settings.DataDir).filePath(name);
}

void ReadInto(TobsList& list, const QString& path, int slot, bool forecast, AppState& state,
              Language language, MessageSink& messages)
{
    const WeatherFileRead read = ReadWeatherFile(list, path, slot, forecast, state.Steps);
    if (read.status != ReadStatus::Complete)
        state.DataSetInterrupted = true;
    if (!read.message.isEmpty())
        messages.Warning(read.Message(language));
}

// Reads the newest file of the kind that holds any station. A newer file that holds none
// (empty, unreadable, cut inside its first station, no data file at all) must not hide a
// good older one: it is skipped, and one message tells what was wrong with it and which
// file is shown instead. The file read, or none when no file holds a station; the list and
// the steps are then left as they were, since the views may still show them.
std::optional<QString> ReadNewestUsable(TobsList& list, const QStringList& files, int slot,
                                        bool forecast, AppState& state, const Settings& settings,
                                        MessageSink& messages)
{
    QStringList problems;
    for (const QString& file : files) {
        TobsList read;
        TimeSteps steps = state.Steps;
        const WeatherFileRead result =
            ReadWeatherFile(read, InDataDir(settings, file), slot, forecast, steps);
        if (!result.message.isEmpty())
            problems << result.Message(LanguageOf(settings.Language));
        if (read.Count() == 0)
            continue;
        list = std::move(read);
        state.Steps = steps;
        if (result.status != ReadStatus::Complete)
            state.DataSetInterrupted = true;
        if (file != files.front())
            problems << MenuText(settings, "OlderFileShown") + u' ' + file;
        if (!problems.isEmpty())
            messages.Warning(problems.join(u'\n'));
        return file;
    }
    state.DataSetInterrupted = true;
    if (!problems.isEmpty())
        messages.Warning(problems.join(u'\n'));
    return std::nullopt;
}

const char* ObservationHeadingKey(Edition edition)
{
    switch (edition) {
        case Edition::EXPLORA:
            return "STR5";
        case Edition::LITORA:
            return "STR6";
        case Edition::SUPPLA:
            return "STR20";
        default:
            return "STR4";
    }
}

// The heading keys of the outlook and of the forecast.
std::pair<const char*, const char*> ForecastHeadingKeys(Edition edition)
{
    switch (edition) {
        case Edition::MAREVA:
            return {"STR3", "STR3"};
        case Edition::LITORA:
            return {"STR8", "STR2"};
        case Edition::VELIRA:
            return {"STR24", "STR10"};
        case Edition::ZONARIS:
            return {"STR25", "STR12"};
        case Edition::EXPLORA:
            return {"STR26", "STR1"};
        case Edition::NAVIRO:
        case Edition::SUPPLA:
            break;
    }
    return {"STR28", "STR27"};
}

QString ForecastNotFoundText(AppState& state, const Settings& settings)
{
    if (state.edition == Edition::VELIRA || state.edition == Edition::ZONARIS)
        return u'<' + settings.Paketname + u'>' + MenuText(settings, "STR17");
    if (settings.EastWestPart == u"w")
        return MenuText(settings, "STR13");
    if (settings.EastWestPart == u"e")
        return MenuText(settings, "STR14");
    return MenuText(settings, "STR15");
}

bool LoadObservations(AppState& state, const Settings& settings, MessageSink& messages)
{
    const QStringList files =
        DataFilesNewestFirst(settings.DataDir, ObservationExtension(state.edition, settings));
    const std::optional<QString> file = ReadNewestUsable(state.ObservationList, files, kSlotCount,
                                                         false, state, settings, messages);
    if (!file) {
        messages.Warning(MenuText(settings, "STR9"));
        return false;
    }
    state.ObservationTime = DataFileTime(*file);
    state.ObservationTimeText = DataFileTimeText(*file);
    state.ObservationAvailable.fill(false);
    state.ObservationAvailable[kSlotCount] = true;
    if (state.edition == Edition::LITORA)
        LoadEarlierObservations(state, settings, messages);
    state.Steps.count = kSlotCount;
    state.StationCount = state.ObservationList.Count();
    state.ObservationHeading = MenuText(settings, ObservationHeadingKey(state.edition)) + u' ' +
                               state.ObservationTimeText + QStringLiteral(" UTC");
    return true;
}

bool LoadForecasts(AppState& state, const Settings& settings, MessageSink& messages)
{
    const bool outlook = state.OutlookMode;
    const auto [outlookKey, forecastKey] = ForecastHeadingKeys(state.edition);
    const QString heading = MenuText(settings, outlook ? outlookKey : forecastKey);
    const QStringList files =
        DataFilesNewestFirst(settings.DataDir, ForecastExtension(state.edition, settings, outlook));
    std::optional<QString> file;
    // A run chosen in the data menu comes first, whichever region's name it has; one that
    // cannot be read is no longer chosen, and the newest usable file is shown instead.
    const QString& chosen = state.ChosenForecastRun;
    if (!outlook && !chosen.isEmpty() &&
        DataFilesNewestFirst(settings.DataDir, EditionForecastPatterns(state.edition, settings))
            .contains(chosen)) {
        file = ReadNewestUsable(state.ForecastList, {chosen}, 1, true, state, settings, messages);
        if (!file) {
            state.ChosenForecastRun.clear();
            state.DataSetInterrupted = false;
        }
    }
    if (!file)
        file = ReadNewestUsable(state.ForecastList, files, 1, true, state, settings, messages);
    if (!file) {
        messages.Warning(ForecastNotFoundText(state, settings));
        return false;
    }
    // The few points read before a break would fit the chart to a strip of them, and the
    // area chosen would be kept for the next start: such a read gives no extent.
    if (!outlook)
        state.ForecastExtent =
            state.DataSetInterrupted ? GeoExtent{} : ComputeForecastExtent(state.ForecastList);
    state.ForecastFileName = *file;
    state.ForecastTimeText = DataFileTimeText(*file);
    state.ForecastHeading = heading + u' ' + state.ForecastTimeText + QStringLiteral(" UTC");
    state.ForecastTimeText += QStringLiteral(":00:00");
    state.StationCount = state.ForecastList.Count();
    const int count = state.ForecastList.Count();
    state.ForecastBaseTime = count > 0 ? state.ForecastList.Get(count - 1)->Time[1] : QDateTime();
    return true;
}

}  // namespace

bool LoadDataSet(AppState& state, const Settings& settings, MessageSink& messages)
{
    state.DataSetInterrupted = false;
    return state.ForecastMode ? LoadForecasts(state, settings, messages)
                              : LoadObservations(state, settings, messages);
}

void LoadEarlierObservations(AppState& state, const Settings& settings, MessageSink& messages)
{
    // Every earlier file is one step further back; the step is that of the newest file.
    const qint64 stepSeconds = qint64(state.Steps.hours) * 3600;
    for (int i = 1; i < kSlotCount; ++i) {
        const QDateTime t = state.ObservationTime.addSecs(-i * stepSeconds);
        const QString name = t.toString(QStringLiteral("yyMMddhh")) + QStringLiteral(".aok");
        const QString path = InDataDir(settings, name);
        if (!QFileInfo::exists(path))
            continue;
        ReadInto(state.ObservationList, path, kSlotCount - i, false, state,
                 LanguageOf(settings.Language), messages);
        state.ObservationAvailable[kSlotCount - i] = true;
    }
}

GeoExtent ComputeForecastExtent(const TobsList& list)
{
    if (list.Count() == 0)
        return {};
    GeoExtent e{list.Get(0)->Lat, list.Get(0)->Lat, list.Get(0)->Lon, list.Get(0)->Lon};
    for (int i = 1; i < list.Count(); ++i) {
        const TStation* s = list.Get(i);
        e.latMin = std::min(e.latMin, s->Lat);
        e.latMax = std::max(e.latMax, s->Lat);
        e.lonMin = std::min(e.lonMin, s->Lon);
        e.lonMax = std::max(e.lonMax, s->Lon);
    }
    return WidenedExtent(e);
}
