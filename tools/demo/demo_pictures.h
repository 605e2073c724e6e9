#pragma once

#include "demo_writer.h"
#include "situation.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

class SeaMask;

// The charts and pictures of the demo data set, as the picture window finds them in the data
// directory: the surface analysis "nk00.png", the forecast charts "nk04.png" (+24 h),
// "nk08.jpg" (+48 h) and "nk12.pdf" (+72 h), the ice chart "Eiskarte.png", the sea-state chart
// "nk_Seegang.pdf", and a satellite film of pictures named yymmddhh.jpg every three hours up to
// the base time, the latest of them also as "akt.jpg".

struct DemoPicture {
    QString fileName;
    QByteArray bytes;
};

// The weather charts' size: lower than the usual 768-pixel screen, so they open fitted.
inline constexpr QSize kDemoChartSize(1000, 720);

// How many film pictures, and the hours between them.
inline constexpr int kFilmFrames = 12;
inline constexpr int kFilmStepHours = 3;

// Every picture of the situation's base time. The coastlines come from the map files in
// mapDir ("seeall" for the weather charts and the satellite pictures, "mapono" for the ice
// and sea-state charts).
std::vector<DemoPicture> MakeDemoPictures(const Situation& situation, const SeaMask& mask,
                                          const QString& mapDir);

// Writes the pictures into dataDir; stops at the first that cannot be written (`failed` then
// names it).
std::vector<WrittenFile> WriteDemoPictures(const std::vector<DemoPicture>& pictures,
                                           const QString& dataDir, QString* failed);
