#include "printing/picture_series.h"

#include "printing/chart_heading.h"

// At this many steps and more only every second one is pictured.
constexpr int kAllStepsBelow = 31;

std::vector<int> PicturedSteps(int stepCount)
{
    std::vector<int> steps;
    for (int step = 1; step <= stepCount; ++step) {
        if (stepCount < kAllStepsBelow || step % 2 == 0)
            steps.push_back(step);
    }
    return steps;
}

QString SeriesLegendTime(const QDateTime& validTime)
{
    // The legend is written on pictures for display screens, in English day names whatever
    // the program's language, as the unit line below is German whatever the language.
    return PrintedTime(validTime, Language::English, 2) + QStringLiteral(" UTC");
}

QString SeriesLegendUnit()
{
    return QStringLiteral("Wind in Knoten");
}

QRect SeriesLegendBox(int corner, QSize picture, QSize lineSize)
{
    const int w = lineSize.width();
    const int h = 2 * lineSize.height();
    const int right = picture.width() - w - 20;
    const int bottom = picture.height() - h - 30;
    QPoint at(right, 10);
    if (corner == 1)
        at = QPoint(20, 10);
    else if (corner == 2)
        at = QPoint(right, bottom);
    else if (corner == 3)
        at = QPoint(20, bottom);
    return QRect(at, QSize(w + 20, h + 10));
}

QString SeriesPictureName(int n)
{
    return QStringLiteral("pic%1.bmp").arg(n);
}
