/*
 * Checks how GPS fixes become the ship's marker on the chart. An OwnShipTrack keeps state between
 * calls: after Restart, fixes and losses go in one by one, and the returned change says whether to
 * redraw and whether the chart should follow the fix, while Marker and Signal show what was kept.
 * StepOfFix matches the time of a fix to a forecast step. DrawOwnShip paints a marker into a small
 * image whose pixels are then probed.
 */
#include "chart/own_ship.h"
#include "support/image_probes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The fixes at 52 N and 60 N used below fall outside these limits, the others inside.
const GeoArea kWesternBaltic{.north = 56, .south = 53, .west = 9, .east = 14};
const QColor kLime(0, 255, 0);
const QColor kGrey(128, 128, 128);

// Time and course are the same in the fixes made here, so the track tests differ in position and
// speed alone.
GpsFix Fix(double latitude, double longitude, double speed, int minute = 0)
{
    return {.time = QDateTime(QDate(2026, 12, 14), QTime(10, minute), Qt::UTC),
            .latitude = latitude,
            .longitude = longitude,
            .speedKnots = speed,
            .courseDegrees = 87.5};
}

// One event of a voyage and what the chart must show after it.
struct TrackStep {
    const char* what;
    std::optional<GpsFix> fix;  // nothing: the signal was lost as `loss` says
    GpsSignal loss;
    OwnShipChange change;
    double markerLongitude;  // 0: no marker
    QColor colour;
    GpsSignal signal;
};

// One track takes all rows in order, so a row's result depends on those before it. From 10.2 to
// 10.2016 is about 100 m and leaves the marker; to 10.2156 is 1 km and moves it. The step to
// 10.2160 is only some 26 m, but the ship has stopped, which is enough for a redraw. A loss turns
// the marker grey where it stands; the second loss changes the signal but needs no redraw, as the
// marker is grey already.
TEST(OwnShipTrack, MovesTheMarkerOnlyWhenTheShipMovedOrTheSignalCameBack)
{
    // Off Kiel at 54.5 N a kilometre east is about 0.0156 degrees of longitude.
    const TrackStep voyage[] = {
        {"first fix", Fix(54.5, 10.2, 5), {}, {true, false}, 10.2, kLime, GpsSignal::Ok},
        {"100 m further", Fix(54.5, 10.2016, 5), {}, {false, false}, 10.2, kLime, GpsSignal::Ok},
        {"1 km further", Fix(54.5, 10.2156, 5), {}, {true, true}, 10.2156, kFuchsia, GpsSignal::Ok},
        {"outside the chart",
         Fix(52.0, 10.3, 5),
         {},
         {false, false},
         10.2156,
         kFuchsia,
         GpsSignal::Ok},
        {"stopped close by",
         Fix(54.5, 10.2160, 0),
         {},
         {true, true},
         10.2160,
         kFuchsia,
         GpsSignal::Ok},
        {"still at rest",
         Fix(54.5, 10.2161, 0),
         {},
         {false, false},
         10.2160,
         kFuchsia,
         GpsSignal::Ok},
        {"void fix", {}, GpsSignal::Bad, {true, false}, 10.2160, kGrey, GpsSignal::Bad},
        {"silence after it", {}, GpsSignal::None, {false, false}, 10.2160, kGrey, GpsSignal::None},
        {"back close by",
         Fix(54.5, 10.2161, 0),
         {},
         {true, true},
         10.2161,
         kFuchsia,
         GpsSignal::Ok},
    };
    OwnShipTrack track;
    track.Restart();
    EXPECT_EQ(track.Signal(), GpsSignal::Waiting);
    EXPECT_FALSE(track.Marker());
    for (const TrackStep& step : voyage) {
        SCOPED_TRACE(step.what);
        const OwnShipChange change =
            step.fix ? track.TakeFix(*step.fix, kWesternBaltic) : track.TakeLoss(step.loss);
        EXPECT_EQ(change.redraw, step.change.redraw);
        EXPECT_EQ(change.followFix, step.change.followFix);
        EXPECT_EQ(track.Signal(), step.signal);
        // Ends the test here if there is no marker, because the next lines dereference it.
        ASSERT_TRUE(track.Marker());
        EXPECT_DOUBLE_EQ(track.Marker()->longitude, step.markerLongitude);
        EXPECT_EQ(track.Marker()->colour, step.colour);
    }
    track.Restart();
    EXPECT_FALSE(track.Marker());
}

TEST(OwnShipTrack, LossBeforeAnyFixDrawsNothing)
{
    OwnShipTrack track;
    track.Restart();
    // With no earlier fix there is no position at which a grey marker could stand.
    EXPECT_FALSE(track.TakeLoss(GpsSignal::None).redraw);
    EXPECT_FALSE(track.Marker());
    EXPECT_FALSE(track.TakeFix(Fix(60, 10, 5), kWesternBaltic).redraw);
    EXPECT_FALSE(track.Marker());
}

// Steps count from 1, stepTimes from 0. The four steps lie at 0, 6, 12 and 18 hours, so 13 hours
// gives step 3. A fix before the first step gives 1, one after the last gives 4.
TEST(StepOfFix, TakesTheStepAtOrBeforeTheFixWithinTheSteps)
{
    ChartTime time;
    time.StepCount = 4;
    time.CurrentStep = 3;
    const QDateTime base(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC);
    for (int s = 0; s < 4; ++s)
        time.stepTimes.push_back(base.addSecs(6 * 3600 * s));
    const struct {
        QDateTime fix;
        int step;
    } cases[] = {
        {base.addSecs(-3600), 1},     {base, 1},
        {base.addSecs(5 * 3600), 1},  {base.addSecs(6 * 3600), 2},
        {base.addSecs(13 * 3600), 3}, {base.addDays(3), 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepOfFix(time, c.fix), c.step) << c.fix.toString(Qt::ISODate).toStdString();
    // Invalid step times cannot be compared with the fix, so the result falls back to CurrentStep,
    // which is 3.
    time.stepTimes.assign(4, QDateTime());
    EXPECT_EQ(StepOfFix(time, base), 3);
}

// Image y grows downwards, so course 0 must colour (0, -7). Course 359.6 has to point up as well,
// not fall out of range at the full circle. At rest the pixel 5 to the right is coloured and the
// one at 3 is white, which tells a ring around a centre dot from a filled disc.
TEST(DrawOwnShip, PointsTheTriangleAlongTheCourseAndRingsAShipAtRest)
{
    const struct {
        double course;
        bool moving;
        QPoint coloured;  // offset from the centre that the marker covers
        QPoint blank;     // and one it leaves white
    } cases[] = {
        {0, true, {0, -7}, {0, 7}},   {90, true, {7, 0}, {-7, 0}},    {180, true, {0, 7}, {0, -7}},
        {270, true, {-7, 0}, {7, 0}}, {359.6, true, {0, -7}, {0, 7}}, {0, false, {5, 0}, {3, 0}},
    };
    const QPoint centre(20, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.course);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawOwnShip(painter, centre,
                    {.latitude = 0,
                     .longitude = 0,
                     .course = c.course,
                     .moving = c.moving,
                     .colour = kFuchsia});
        // Black pen and no brush are QPainter's defaults: drawing must leave the painter as it
        // found it, or later drawing would inherit the marker's colours.
        EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
        // Painting is finished before the pixels are read.
        painter.end();
        EXPECT_TRUE(IsColour(image, centre.x(), centre.y(), kFuchsia));
        EXPECT_TRUE(
            IsColour(image, centre.x() + c.coloured.x(), centre.y() + c.coloured.y(), kFuchsia));
        EXPECT_TRUE(IsColour(image, centre.x() + c.blank.x(), centre.y() + c.blank.y(), kWhite));
    }
}

}  // namespace
