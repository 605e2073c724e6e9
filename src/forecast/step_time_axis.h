#pragma once

#include "base/text_table.h"
#include "data/station.h"

#include <QColor>

#include <functional>

class QPainter;

// A time axis under forecast steps, shared by the meteogram and the route strips.
struct StepTimeAxis {
    const Series<QDateTime>* times = nullptr;
    int firstStep = 1;
    int lastStep = 1;
    std::function<int(int)> stepX;  // the x of a step
    int bottom = 0;                 // the axis line's y
    int rasterTop = 0;              // where the dashed midnight lines end
    bool labels = true;             // hours and dates under the ticks
    bool hourly = false;            // with hourly steps only every second hour is marked
    bool rasterVertical = false;    // dashed midnight lines instead of long ticks
    int hourLabelOffset = 15;       // distance of the hours below the axis
    Language language = Language::German;
    QColor colour;
};

// Ticks at the steps' hours, long ones (or dashed raster lines) at midnight, with the hour
// under each tick and the date under each midnight. Slots without a valid time are skipped.
void DrawStepTimeAxis(QPainter& painter, const StepTimeAxis& axis);
