#pragma once

#include "chart/chart_layers.h"
#include "chart/time_navigation.h"

#include <QImage>
#include <QString>

// The chart drawn once more off the window, for a printout or a picture file: the one drawing
// of the chart on a picture of the background's size.
QImage ChartPrintPicture(const QImage& background, const MapProjection& projection,
                         const ChartScene& scene);

// How the picture series went: the pictures written, and the file that could not be written,
// empty when none failed.
struct ChartPicturesResult {
    int written = 0;
    QString failedFile;
};

// The forecast's wind barbs at every pictured step (all below 31 steps, else the even ones),
// each with the step's valid time and "Wind in Knoten" in a box in the corner chosen by the
// "Legende" setting, written into the folder as pic<n>.bmp with n counted on from firstNumber.
// Stops at the first picture that cannot be written.
ChartPicturesResult WriteChartPictures(const QString& folder, int firstNumber,
                                       const QImage& background, const MapProjection& projection,
                                       ChartScene scene, const ChartTime& time, int legendCorner);

// The colour of the series' texts: the plots' and the legend's.
inline const QColor kSeriesTextColour = Qt::red;

// Writes the legend's box onto a picture of the series.
void DrawSeriesLegend(QPainter& painter, QSize picture, const QDateTime& validTime,
                      int legendCorner);
