/*
 * Turns a station list found in a directory into numbered bitmap files beside it, one for each
 * listed name that has a forecast point. ExportMeteograms reads the list, looks up each name, and
 * lets DrawMeteogram and then DrawTitle paint on one shared image before saving it. The picture
 * number travels in the result and comes back as the next free one, so a later export can continue
 * from it.
 */
#include "forecast/meteogram_export.h"

#include "data/drawing_font.h"
#include "data/navigation.h"
#include "data/station_choice.h"
#include "settings/settings_rules.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kTitlePoints = 16;
constexpr int kTitleTop = 15;

// The list in the directory under any case of its name, or an empty path.
QString ListPath(const QString& directory)
{
    const QString path = SelectionFilePathIn(directory, QString::fromLatin1(kMeteogramListName));
    return QFile::exists(path) ? path : QString();
}

void DrawTitle(QPainter& painter, int width, const QString& title)
{
    const QFont font = DrawingFont(kTitlePoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Measured for the painter's device, so that the width fits the resolution the text is drawn
    // at.
    const QFontMetrics metrics(font, painter.device());
    const int x = (width - metrics.horizontalAdvance(title)) / 2;
    // drawText takes the baseline, so the ascent is added to bring the top of the text to
    // kTitleTop.
    painter.drawText(x, kTitleTop + metrics.ascent(), title);
}

}  // namespace

QString ExportTitle(const TStation& point, bool degreesAndMinutes)
{
    const QString upper = point.Name.trimmed().toUpper();
    // Three letters let the pair start at the first or the second one: "Anvik" gives "ANV" and so
    // a position.
    const QString start = upper.left(3);
    if (start.contains(QStringLiteral("NV")) || start.contains(QStringLiteral("RE")))
        return PositionText(0, point.Lat, degreesAndMinutes) + QStringLiteral("  ") +
               PositionText(1, point.Lon, degreesAndMinutes);
    return upper;
}

MeteogramExport ExportMeteograms(int pictureNumber, const QString& directory,
                                 const TobsList& forecastList, const MeteogramScene& scene,
                                 QSize window, QSize picture)
{
    MeteogramExport result;
    result.pictureNumber = pictureNumber;
    const QString listPath = ListPath(directory);
    if (listPath.isEmpty())
        return result;
    result.listFound = true;
    result.stations = ReadStationSelection(listPath);

    // The pictures are drawn as the meteogram window draws them, whatever the sequence shows.
    MeteogramScene exported = scene;
    exported.forecastMode = true;
    exported.fontPoints = kMeteogramFontPoints;
    exported.symbols.fieldDisplayDoubling = false;

    // At least 1 x 1, because an empty size would give a null image that cannot be painted on.
    QImage image(picture.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    for (const QString& name : result.stations) {
        const QString key = name.trimmed().left(12);
        const TStation* point = FindFirstMatch(
            forecastList, [&key](const TStation& s) { return s.Name.contains(key); });
        if (point == nullptr)
            continue;
        exported.station = point;
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawMeteogram(painter, window, exported);
        DrawTitle(painter, image.width(), ExportTitle(*point, scene.options.degreesAndMinutes));
        // The painter has to release the image before the next round fills it and opens another
        // painter on it.
        painter.end();
        const QString file = QStringLiteral("Pic%1.bmp").arg(result.pictureNumber);
        if (image.save(QDir(directory).filePath(file), "BMP"))
            ++result.pictureNumber;
    }
    return result;
}
