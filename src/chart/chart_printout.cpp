#include "chart/chart_printout.h"

#include "data/drawing_font.h"
#include "printing/bitmap_file.h"
#include "printing/picture_series.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

#include <future>

QImage ChartPrintPicture(const QImage& background, const MapProjection& projection,
                         const ChartScene& scene)
{
    // The background copied as it is, rather than drawn onto a new picture: the series draws
    // many of these.
    QImage picture = background.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    DrawChartLayers(painter, projection, scene);
    return picture;
}

void DrawSeriesLegend(QPainter& painter, QSize picture, const QDateTime& validTime,
                      int legendCorner)
{
    const QString time = SeriesLegendTime(validTime);
    // The pictures' font, bold and red, grown for the legend.
    QFont font = DrawingFont(25);
    font.setBold(true);
    const QFontMetrics metrics(font, painter.device());
    const QRect box = SeriesLegendBox(legendCorner, picture,
                                      QSize(metrics.horizontalAdvance(time), metrics.height()));
    painter.save();
    painter.setFont(font);
    painter.setPen(kSeriesTextColour);
    painter.fillRect(box, Qt::white);
    painter.drawText(box, Qt::AlignCenter, time + u'\n' + SeriesLegendUnit());
    painter.restore();
}

ChartPicturesResult WriteChartPictures(const QString& folder, int firstNumber,
                                       const QImage& background, const MapProjection& projection,
                                       ChartScene scene, const ChartTime& time, int legendCorner)
{
    ChartPicturesResult result;
    // Wind barbs alone: the sequence's pictures show the wind field, not the sea areas.
    scene.plotCode = QStringLiteral("F");
    scene.seaAreaLines = SeaAreaLines::None;
    QFont font = DrawingFont(10);
    font.setBold(true);
    scene.font = font;
    scene.textColour = kSeriesTextColour;
    // Writing a bitmap takes a good part of the time of drawing the picture; the one drawn last
    // is written on a second thread while the next is drawn.
    std::future<bool> saving;
    QString savingFile;
    const auto saved = [&] {
        if (!saving.valid())
            return true;
        if (!saving.get()) {
            result.failedFile = savingFile;
            return false;
        }
        ++result.written;
        return true;
    };
    int number = firstNumber;
    for (const int step : PicturedSteps(time.StepCount)) {
        scene.step = step;
        QImage picture = ChartPrintPicture(background, projection, scene);
        QPainter painter(&picture);
        DrawSeriesLegend(painter, picture.size(), time.StepTime(step), legendCorner);
        painter.end();
        if (!saved())
            return result;
        savingFile = QDir(folder).filePath(SeriesPictureName(number++));
        saving = std::async(std::launch::async, [picture = std::move(picture), file = savingFile] {
            return WriteBitmapFile(picture, file);
        });
    }
    saved();
    return result;
}
