#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// The pictures of the forecast steps that the weather sequence shows between its charts.

// The steps pictured out of 1..stepCount: all of them below 31 steps, else the even ones, so
// that a long forecast does not hold the sequence up too long.
std::vector<int> PicturedSteps(int stepCount);

// The legend's first line: the valid time, two blanks before the hour, and " UTC".
QString SeriesLegendTime(const QDateTime& validTime);

// The legend's text under the time.
QString SeriesLegendUnit();

// The box of the legend in the corner chosen by the "Legende" setting (0 top right, 1 top
// left, 2 bottom right, 3 bottom left; other values count as 0) for a picture of that size and
// a legend text whose first line is `lineSize` large.
QRect SeriesLegendBox(int corner, QSize picture, QSize lineSize);

// The file of the picture with the running number n: "pic<n>.bmp".
QString SeriesPictureName(int n);
