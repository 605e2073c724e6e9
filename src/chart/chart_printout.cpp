#include "chart/chart_printout.h"

#include "data/drawing_font.h"
#include "printing/picture_series.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>

QImage ChartPrintPicture(const QImage& background, const MapProjection& projection,
                         const ChartScene& scene)
{
    QImage picture(background.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawChart(painter, background, projection, scene);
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
    for (const int step : PicturedSteps(time.StepCount)) {
        scene.step = step;
        QImage picture = ChartPrintPicture(background, projection, scene);
        QPainter painter(&picture);
        DrawSeriesLegend(painter, picture.size(), time.StepTime(step), legendCorner);
        painter.end();
        const QString file = QDir(folder).filePath(SeriesPictureName(firstNumber + result.written));
        if (!picture.save(file, "BMP")) {
            result.failedFile = file;
            return result;
        }
        ++result.written;
    }
    return result;
}
