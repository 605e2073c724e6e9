#include "cli/commands.h"

#include "chart/chart_background.h"
#include "chart/station_plot.h"
#include "data/weather_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <optional>

namespace {

const char* const kUsage =
    "Usage: mareva-cli render map --map BASE --area N,S,W,E --size WxH [--grid SETTING]\n"
    "                             [--data FILE --step N --plot CODE] --out FILE.png\n";

int UsageError(const char* problem)
{
    std::fprintf(stderr, "render: %s\n%s", problem, kUsage);
    return 2;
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
    QString map, out, data, plot = QStringLiteral("F");
    std::optional<GeoArea> area;
    QSize size(1024, 768);
    int grid = 50;
    int step = 1;
    for (int i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return UsageError("every option needs a value");
        const QString value = args[++i];
        bool ok = true;
        if (option == u"--map")
            map = value;
        else if (option == u"--out")
            out = value;
        else if (option == u"--data")
            data = value;
        else if (option == u"--plot")
            plot = value;
        else if (option == u"--grid")
            grid = value.toInt(&ok);
        else if (option == u"--step")
            step = value.toInt(&ok);
        else if (option == u"--area")
            ok = (area = ParseArea(value)).has_value();
        else if (option == u"--size") {
            const std::optional<QSize> parsed = ParseSize(value);
            ok = parsed.has_value();
            size = parsed.value_or(size);
        } else
            return UsageError("unknown option");
        if (!ok)
            return UsageError("a value is not understood");
    }
    if (map.isEmpty() || out.isEmpty() || !area)
        return UsageError("--map, --area and --out are needed");
    if (step < 1 || step > kSlotCount)
        return UsageError("--step lies outside 1..48");

    TobsList stations;
    if (!data.isEmpty()) {
        TimeSteps steps;
        const WeatherFileRead read = ReadWeatherFile(stations, data, 1, true, steps);
        if (!read.message.isEmpty())
            std::fprintf(stderr, "%s\n", read.message.toLocal8Bit().constData());
        if (read.status == ReadStatus::Missing || read.status == ReadStatus::Unreadable)
            return 2;
    }

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    BackgroundStyle style;
    style.mapBase = MapBasePath(map);
    style.gridSetting = grid;
    const MapProjection projection = DrawBackground(painter, size, size.height(), *area, style);

    SymbolStyle symbols;
    symbols.SymbolScale = std::min(size.width(), 1024) / 640.0 * 0.55;
    for (int i = 0; i < stations.Count(); ++i) {
        const TStation& s = *stations.Get(i);
        if (s.Lat <= area->south || s.Lat >= area->north || s.Lon <= area->west ||
            s.Lon >= area->east)
            continue;
        DrawStationPlot(s, step, plot, projection.LonToX(s.Lon), projection.LatToY(s.Lat), painter,
                        symbols);
    }
    painter.end();
    if (!image.save(out)) {
        std::fprintf(stderr, "render: cannot write %s\n", out.toLocal8Bit().constData());
        return 2;
    }
    return 0;
}

}  // namespace

int RunRenderCommand(const QStringList& args)
{
    if (args.value(0) == u"map")
        return RenderMap(args.mid(1));
    return UsageError("unknown picture");
}
