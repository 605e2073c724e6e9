#include "forecast/meteogram.h"
#include "data/units.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDateTime kFirstTime(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// The window all pictures are drawn for; the picture is 10 pixels less high.
const QSize kWindow(1024, 768);

// With one panel of a 1024 x 768 window: the panel's values stand above the base line 642
// over a plot height of 598 pixels, and its frame's bottom is at 55 + 598.
constexpr int kBase = 642;
constexpr int kFrameBottom = 653;

// X of the steps of twelve six-hourly steps: 98 + round((i - 1) x 956 / 13).
int SixHourlyX(int step)
{
    return 98 + RoundHalfEven((step - 1) * 956 / 13.0);
}

// X of the steps of 48 hourly forecast steps, which start at step 2.
int HourlyX(int step)
{
    return 26 + RoundHalfEven((step - 2) * 956 / 48.0);
}

// A land point (its identifier does not start with D, E, S or W) with every element steady:
// wind 10 kt from the east, 10 degrees, dew point 5 degrees, 1013 hPa, no weather, no rain.
std::unique_ptr<TStation> SteadyPoint(int steps, int hours)
{
    auto point = std::make_unique<TStation>();
    point->Id = QStringLiteral("10147");
    point->Name = QStringLiteral("Hamburg");
    point->Lat = 53.63;
    point->Lon = 9.99;
    for (int i = 1; i <= steps; ++i) {
        point->Time.Set(i, kFirstTime.addSecs(qint64(i - 1) * hours * 3600));
        point->WindDir.Set(i, 90);
        point->WindSpeed.Set(i, 10);
        point->AirTemp.Set(i, 10);
        point->DewPoint.Set(i, 5);
        point->Pressure.Set(i, 1013);
        point->Precip.Set(i, 0);
        point->Weather.Set(i, 2);
        point->CloudTotal.Set(i, 8);
    }
    return point;
}

// The options with only the chosen panels on.
MeteogramOptions Only(bool wind, bool temperature, bool pressure, bool last,
                      WindMode mode = WindMode::OnePanel)
{
    MeteogramOptions options;
    options.wind = wind;
    options.windMode = mode;
    options.temperature = temperature;
    options.pressure = pressure;
    options.lastPanel = last;
    return options;
}

MeteogramScene SceneOf(const TStation& point, int steps, int hours, const MeteogramOptions& options)
{
    MeteogramScene scene;
    scene.station = &point;
    scene.steps.count = steps;
    scene.steps.hours = hours;
    scene.options = options;
    scene.language = Language::English;
    return scene;
}

QImage Draw(const MeteogramScene& scene)
{
    QImage image(kWindow.width(), kWindow.height() - 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMeteogram(painter, kWindow, scene);
    painter.end();
    return image;
}

// The pixels of one row between two x, both included.
int CountInRow(const QImage& image, const QColor& colour, int y, int fromX, int toX)
{
    return CountOf(image, colour, QRect(QPoint(fromX, y), QPoint(toX, y)));
}

// Text is drawn smoothed: its pixels are shades of its colour, the lightest of them too, so
// that the count holds for any size and smoothing of the font.
bool IsBluish(const QColor& c)
{
    return c.blue() > c.red() + 40 && c.blue() > c.green() + 40;
}

int CountWhere(const QImage& image, const QRect& area, bool (*test)(const QColor&))
{
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}

int NonWhite(const QImage& image, const QRect& area)
{
    return area.intersected(image.rect()).width() * area.intersected(image.rect()).height() -
           CountOf(image, kWhite, area);
}

}  // namespace

TEST(DrawMeteogram, TemperatureInRedAndDewPointInGreenOnTheirCommonAxis)
{
    auto point = SteadyPoint(12, 6);
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(false, true, false, false)));
    // The axis runs from -5 to 20: 10 degrees lie 359 pixels, 5 degrees 239 above the base.
    const int between = (SixHourlyX(2) + SixHourlyX(3)) / 2;
    EXPECT_TRUE(IsColour(image, between, kBase - 359, kRed));
    EXPECT_TRUE(IsColour(image, between, kBase - 239, kGreen));
    EXPECT_EQ(CountInRow(image, kRed, kBase - 359, SixHourlyX(1), SixHourlyX(12)),
              SixHourlyX(12) - SixHourlyX(1) + 1);
}

TEST(DrawMeteogram, MissingValuesBreakTheCurveAndALoneValueIsACircle)
{
    auto point = SteadyPoint(12, 6);
    for (int step : {5, 6, 8}) {
        point->AirTemp.Set(step, kMissingReal);
        point->DewPoint.Set(step, kMissingReal);
    }
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(false, true, false, false)));
    const int y = kBase - 359;
    EXPECT_GT(CountInRow(image, kRed, y, SixHourlyX(3) + 3, SixHourlyX(4) - 3), 0);
    EXPECT_EQ(CountInRow(image, kRed, y, SixHourlyX(4) + 3, SixHourlyX(7) - 4), 0);
    EXPECT_EQ(CountInRow(image, kRed, y, SixHourlyX(7) + 4, SixHourlyX(9) - 3), 0);
    // Step 7 stands alone: a circle of radius 2 around its point, without a label.
    const QRect around(SixHourlyX(7) - 3, y - 3, 7, 7);
    EXPECT_GT(CountOf(image, kRed, around), 4);
    EXPECT_FALSE(IsColour(image, SixHourlyX(7), y, kRed));
    EXPECT_EQ(CountOf(image, kRed, QRect(SixHourlyX(7) - 2, y - 30, 20, 25)), 0);
    // The steps after the gaps carry on the curve.
    EXPECT_GT(CountInRow(image, kRed, y, SixHourlyX(9) + 3, SixHourlyX(10) - 3), 0);
}

TEST(DrawMeteogram, UnobservedSlotsAreGapsInObservationMode)
{
    auto point = SteadyPoint(12, 6);
    MeteogramScene scene = SceneOf(*point, 12, 6, Only(false, true, false, false));
    scene.forecastMode = false;
    scene.observed.fill(true);
    scene.observed[5] = false;
    const QImage image = Draw(scene);
    const int y = kBase - 359;
    EXPECT_GT(CountInRow(image, kRed, y, SixHourlyX(3) + 3, SixHourlyX(4) - 3), 0);
    EXPECT_EQ(CountInRow(image, kRed, y, SixHourlyX(4) + 3, SixHourlyX(6) - 3), 0);
    EXPECT_GT(CountInRow(image, kRed, y, SixHourlyX(6) + 3, SixHourlyX(7) - 3), 0);
}

TEST(DrawMeteogram, WindSpeedInRedAndDirectionInGreenWithDirectionsBeyond360AsGaps)
{
    auto point = SteadyPoint(12, 6);
    point->WindDir.Set(5, 361);
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(true, false, false, false)));
    // Speed: axis 0 to 20 kt, 10 kt at 299 pixels; direction: -30 to 330, 90 at 199.
    const int speedY = kBase - 299;
    const int directionY = kBase - 199;
    EXPECT_EQ(CountInRow(image, kRed, speedY, SixHourlyX(1), SixHourlyX(12)),
              SixHourlyX(12) - SixHourlyX(1) + 1);
    EXPECT_GT(CountInRow(image, kGreen, directionY, SixHourlyX(1) + 3, SixHourlyX(4) - 3), 0);
    EXPECT_EQ(CountInRow(image, kGreen, directionY, SixHourlyX(4) + 3, SixHourlyX(6) - 3), 0);
    EXPECT_GT(CountInRow(image, kGreen, directionY, SixHourlyX(6) + 3, SixHourlyX(12) - 3), 0);

    // In two panels the speed goes to the first and the direction to the second.
    const QImage two =
        Draw(SceneOf(*point, 12, 6, Only(true, false, false, false, WindMode::TwoPanels)));
    // Two panels of 356 pixels: the first from base 356 (h 312), the second from base 690.
    EXPECT_TRUE(IsColour(two, SixHourlyX(2) + 5, 356 - 156, kRed));
    EXPECT_TRUE(IsColour(two, SixHourlyX(2) + 5, 690 - RoundHalfEven(120 * 312 / 360.0), kGreen));
}

TEST(DrawMeteogram, DirectionsPastNorthStayInThePanelAndTheCurveBreaksWhereItWraps)
{
    auto point = SteadyPoint(12, 6);
    for (int i = 1; i <= 12; ++i)
        point->WindDir.Set(i, i <= 6 ? 320 : 345);
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(true, false, false, false)));
    // 345 stands 15 below north: 15 above the axis' foot at -30, not above its top at 330.
    EXPECT_GT(CountInRow(image, kGreen, kBase - RoundHalfEven(15 * 598 / 360.0), SixHourlyX(8) + 3,
                         SixHourlyX(11) - 3),
              0);
    // Nothing of the curve or its labels above the panel, over the weather row: there it
    // looks as it does for directions in the middle of the axis.
    auto steady = SteadyPoint(12, 6);
    const QImage middle = Draw(SceneOf(*steady, 12, 6, Only(true, false, false, false)));
    const QRect weatherRow(0, 0, kWindow.width(), 58);
    EXPECT_EQ(CountOf(image, kGreen, weatherRow), CountOf(middle, kGreen, weatherRow));
    EXPECT_EQ(NonWhite(image, weatherRow), NonWhite(middle, weatherRow));
    // From 320 to 345 the curve wraps: no line runs through the middle of the panel.
    const int between = (SixHourlyX(6) + SixHourlyX(7)) / 2;
    EXPECT_EQ(CountOf(image, kGreen, QRect(between - 1, kBase - 500, 3, 400)), 0);
}

TEST(DrawMeteogram, PressureInBlueAndNoCurveWithoutPressures)
{
    auto point = SteadyPoint(12, 6);
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(false, false, true, false)));
    // 1013 hPa on an axis of 1005 to 1020: 319 pixels above the base.
    EXPECT_EQ(CountInRow(image, kBlue, kBase - 319, SixHourlyX(1), SixHourlyX(12)),
              SixHourlyX(12) - SixHourlyX(1) + 1);

    for (int i = 1; i <= 12; ++i)
        point->Pressure.Set(i, kMissingReal);
    const QImage empty = Draw(SceneOf(*point, 12, 6, Only(false, false, true, false)));
    EXPECT_EQ(CountOf(empty, kBlue, QRect(QPoint(11, 80), QPoint(1000, kFrameBottom))), 0);
    EXPECT_GT(CountOf(empty, kBlack, QRect(QPoint(10, 60), QPoint(10, kFrameBottom))), 500);
}

TEST(DrawMeteogram, HourlyStepsStartWeatherAndCurvesAtStepFourAndTickEvenHours)
{
    auto point = SteadyPoint(48, 1);
    for (int i = 1; i <= 48; ++i)
        point->Weather.Set(i, 63);  // rain: a green dot
    const QImage image = Draw(SceneOf(*point, 48, 1, Only(false, true, false, false)));
    // Weather symbols half a step left of their step, 33 pixels down.
    const auto symbolArea = [](int step) { return QRect(HourlyX(step) - 10 - 4, 29, 9, 9); };
    EXPECT_EQ(CountOf(image, kGreen, symbolArea(2)), 0);
    EXPECT_EQ(CountOf(image, kGreen, symbolArea(3)), 0);
    EXPECT_GT(CountOf(image, kGreen, symbolArea(4)), 5);
    EXPECT_GT(CountOf(image, kGreen, symbolArea(5)), 5);

    const int y = kBase - 359;
    EXPECT_EQ(CountInRow(image, kRed, y, HourlyX(2), HourlyX(4) - 1), 0);
    EXPECT_EQ(CountInRow(image, kRed, y, HourlyX(4), HourlyX(48)), HourlyX(48) - HourlyX(4) + 1);

    // Step i is 06 UTC + (i - 1) hours: step 3 is 08 UTC, step 19 midnight.
    EXPECT_TRUE(IsColour(image, HourlyX(3), kFrameBottom + 3, kBlack));
    EXPECT_TRUE(IsColour(image, HourlyX(2), kFrameBottom + 3, kWhite));
    EXPECT_TRUE(IsColour(image, HourlyX(4), kFrameBottom + 3, kWhite));
    EXPECT_TRUE(IsColour(image, HourlyX(19), kFrameBottom + 8, kBlack));
    EXPECT_TRUE(IsColour(image, HourlyX(17), kFrameBottom + 8, kWhite));
}

TEST(DrawMeteogram, TheVerticalRasterDrawsMidnightUpToThePanelTop)
{
    auto point = SteadyPoint(12, 6);
    MeteogramScene scene = SceneOf(*point, 12, 6, Only(false, true, false, false));
    const int midnight = SixHourlyX(4);  // 06, 12, 18, 00 UTC
    const QRect column(QPoint(midnight, 60), QPoint(midnight, 200));
    EXPECT_EQ(CountOf(Draw(scene), kBlack, column), 0);
    scene.options.rasterVertical = true;
    const QImage raster = Draw(scene);
    EXPECT_GT(CountOf(raster, kBlack, column), 50);
    EXPECT_LT(CountOf(raster, kBlack, column), 100);  // dashed
}

TEST(DrawMeteogram, AllPanelsOffLeaveOnlyTheWeatherRow)
{
    auto point = SteadyPoint(12, 6);
    for (int i = 1; i <= 12; ++i)
        point->Weather.Set(i, 63);
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(false, false, false, false)));
    EXPECT_GT(CountOf(image, kGreen, QRect(0, 0, 1024, 50)), 50);
    EXPECT_EQ(NonWhite(image, QRect(0, 50, 1024, 708)), 0);
}

TEST(DrawMeteogram, PrecipitationBarsFilledByTheRainStyle)
{
    auto point = SteadyPoint(12, 6);
    point->Precip.Set(6, 50);  // 5 mm: half way up the axis of 0 to 10 mm
    MeteogramScene scene = SceneOf(*point, 12, 6, Only(false, false, false, true));
    // The bar of step 6 spans one step to its left: 2 x 37 pixels.
    const QRect inside(QPoint(SixHourlyX(6) - 70, kBase - 290),
                       QPoint(SixHourlyX(6) - 4, kBase - 4));
    const int area = inside.width() * inside.height();
    const int styles[][2] = {{0, area}, {1, -1}, {2, -1}, {3, 0}};
    for (const auto& [style, greens] : styles) {
        scene.options.rainStyle = style;
        const QImage image = Draw(scene);
        const int count = CountOf(image, kGreen, inside);
        if (greens >= 0)
            EXPECT_EQ(count, greens) << "style " << style;
        else
            EXPECT_TRUE(count > area / 10 && count < area * 3 / 4) << "style " << style;
        EXPECT_TRUE(IsColour(image, SixHourlyX(6), kBase - 100, kGreen)) << "outline " << style;
        EXPECT_TRUE(IsColour(image, SixHourlyX(6) - 60, kBase - 310, kWhite)) << "above " << style;
    }
}

TEST(DrawMeteogram, LittlePrecipitationStillHasAnAxisOfTenMillimetres)
{
    auto point = SteadyPoint(12, 6);
    point->Precip.Set(6, 9);
    const QImage image = Draw(SceneOf(*point, 12, 6, Only(false, false, false, true)));
    // 0.9 mm of 10 mm: 54 of 598 pixels.
    EXPECT_TRUE(IsColour(image, SixHourlyX(6) - 60, kBase - 50, kGreen));
    EXPECT_TRUE(IsColour(image, SixHourlyX(6) - 60, kBase - 58, kWhite));
}

TEST(DrawMeteogram, SeaPointsShowTheSeaStateOrSayThatThereIsNone)
{
    auto point = SteadyPoint(12, 6);
    point->Id = QStringLiteral("D10147");
    const QRect panel(QPoint(11, 60), QPoint(1000, kFrameBottom - 1));
    const QRect message(SixHourlyX(4), 99, 200, 16);  // x0 + round(3 dx), 55 + round(44)

    const QImage none = Draw(SceneOf(*point, 12, 6, Only(false, false, false, true)));
    EXPECT_GT(NonWhite(none, message), 20);
    EXPECT_EQ(CountOf(none, kRed, panel), 0);
    EXPECT_EQ(CountOf(none, kGreen, panel), 0);  // no precipitation panel either

    for (int i = 1; i <= 12; ++i) {
        point->WindSeaHeight.Set(i, 15);
        point->WindSeaDir.Set(i, 270);
        point->WindSeaPeriod.Set(i, 6);
        point->SwellHeight.Set(i, 20);
        point->SwellDir.Set(i, 300);
        point->SwellPeriod.Set(i, 9);
    }
    const QImage waves = Draw(SceneOf(*point, 12, 6, Only(false, false, false, true)));
    EXPECT_GT(CountOf(waves, kRed, panel), 50);  // heights
    // The periods: two figures at each of the twelve steps, a few pixels each at the least.
    EXPECT_GT(CountWhere(waves, panel, IsBluish), 24 * 4);
}

// At 48 steps in 1024 pixels the arrows' heights and periods would run together: the arrows
// stand at every second step, so waves at the steps between change nothing. Twelve steps have
// room for all.
TEST(DrawMeteogram, SeaArrowsAreThinnedWhereTheirNumbersWouldTouch)
{
    const struct {
        int steps;
        int hours;
        bool thinned;
    } cases[] = {{48, 3, true}, {12, 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        auto point = SteadyPoint(c.steps, c.hours);
        point->Id = QStringLiteral("D10147");
        for (int i = 1; i <= c.steps; ++i) {
            point->WindSeaHeight.Set(i, 15);
            point->WindSeaDir.Set(i, 270);
            point->WindSeaPeriod.Set(i, 6);
        }
        const MeteogramOptions seaOnly = Only(false, false, false, true);
        const QImage every = Draw(SceneOf(*point, c.steps, c.hours, seaOnly));
        for (int i = 2; i <= c.steps; i += 2)
            point->WindSeaHeight.Set(i, -99);
        const QImage odd = Draw(SceneOf(*point, c.steps, c.hours, seaOnly));
        EXPECT_EQ(every == odd, c.thinned);
    }
}

TEST(DrawMeteogram, AbsurdValuesStillGiveAPicture)
{
    // Values no reader passes on: the axes once counted hundreds of millions of ticks (and
    // labels) and the drawing did not end.
    auto point = SteadyPoint(12, 6);
    for (int i = 1; i <= 12; ++i) {
        point->WindSpeed.Set(i, i == 3 ? 1e37 : 1e30 * i);
        point->Gust.Set(i, 2147483647);
        point->AirTemp.Set(i, -1e30);
        point->Pressure.Set(i, 1e300);
        point->Precip.Set(i, 2147483647);
    }
    for (const bool last : {false, true}) {
        const QImage image =
            Draw(SceneOf(*point, 12, 6, Only(true, true, true, last, WindMode::TwoPanels)));
        // The frames and the time axis are there as always.
        EXPECT_GT(CountOf(image, kBlack), 1000);
    }
}

TEST(DrawMeteogram, ArrowsWithTheCoverSymbolOnlyInTheFourthModeAndHourlyFromStepSix)
{
    auto point = SteadyPoint(48, 1);
    for (int i = 1; i <= 48; ++i)
        point->WindDir.Set(i, 360);  // the arrow points up, away from the cover symbol's right
    // The symbols stand at 55 + round(50 s) = 110.
    const auto coverAt = [](const QImage& image, int step) {
        return IsColour(image, HourlyX(step) + 4, 110, kBlack);
    };
    const QImage cover =
        Draw(SceneOf(*point, 48, 1, Only(true, false, false, false, WindMode::ArrowsAndCover)));
    EXPECT_FALSE(coverAt(cover, 4));
    EXPECT_FALSE(coverAt(cover, 5));
    EXPECT_TRUE(coverAt(cover, 6));
    EXPECT_FALSE(coverAt(cover, 7));
    EXPECT_TRUE(coverAt(cover, 8));

    const QImage arrows =
        Draw(SceneOf(*point, 48, 1, Only(true, false, false, false, WindMode::Arrows)));
    EXPECT_FALSE(coverAt(arrows, 6));
    EXPECT_TRUE(IsColour(arrows, HourlyX(6), 100, kBlack));  // the shaft
    EXPECT_FALSE(IsColour(arrows, HourlyX(5), 100, kBlack));

    // Without a wind direction there is no cover symbol either.
    point->WindDir.Set(6, kMissingReal);
    const QImage noDirection =
        Draw(SceneOf(*point, 48, 1, Only(true, false, false, false, WindMode::ArrowsAndCover)));
    EXPECT_FALSE(coverAt(noDirection, 6));
    EXPECT_TRUE(coverAt(noDirection, 8));
}

TEST(MeteogramTemperatureRange, FromTheDewPointTheTemperatureOrTheSeaSurface)
{
    auto point = SteadyPoint(12, 6);
    MeteogramScene scene = SceneOf(*point, 12, 6, Only(false, true, false, false));
    const auto range = [&] { return TemperatureRange(scene); };
    ASSERT_TRUE(range());
    EXPECT_EQ(range()->low, -5);
    EXPECT_EQ(range()->high, 20);

    for (int i = 1; i <= 12; ++i)
        point->DewPoint.Set(i, kMissingReal);
    ASSERT_TRUE(range());
    EXPECT_EQ(range()->low, 0);  // the lowest temperature, 10
    EXPECT_EQ(range()->high, 20);

    for (int i = 1; i <= 12; ++i) {
        point->AirTemp.Set(i, kMissingReal);
        point->SeaTemp.Set(i, 4 + i);
    }
    EXPECT_FALSE(range());  // a land point has no sea surface
    point->Id = QStringLiteral("W1");
    ASSERT_TRUE(range());
    EXPECT_EQ(range()->low, -5);  // 5 .. 16
    EXPECT_EQ(range()->high, 25);
}

TEST(MeteogramTexts, HeadingSetsInShortNamesFurther)
{
    auto point = SteadyPoint(1, 6);
    EXPECT_EQ(MeteogramHeading(*point, false), QString(20, u' ') + "Hamburg (  53.63N      9.99E)");
    point->Name = QStringLiteral("Elbe 1 Feuer");
    point->Lon = -1.5;
    EXPECT_EQ(MeteogramHeading(*point, true),
              QString(15, u' ') + QString::fromUtf8("Elbe 1 Feuer (53° 38'N   1° 30'W)"));
}

TEST(MeteogramTexts, PrintHeadingNamesServiceEditionTimeAndPoint)
{
    const QString time = QStringLiteral("24/12/03 06:00:00");
    const struct {
        Edition edition;
        Language language;
        bool forecast;
        const char* heading;
    } cases[] = {
        {Edition::MAREVA, Language::German, true,
         "KLD Marevadienst MAREVA: Vorhersage vom:  24/12/03 06UTC: Kiel"},
        {Edition::NAVIRO, Language::English, true,
         "KLD marine weather information system NAVIRO: forecast at: 24/12/03 06UTC: Kiel"},
        {Edition::VELIRA, Language::German, true,
         "KLD Marevadienst VELIRA: Vorhersage vom:  24/12/03 06UTC: Kiel"},
        {Edition::LITORA, Language::German, true,
         "KLD Marevadienst LITORA: Vorhersage vom:  24/12/03 06UTC: Kiel"},
        {Edition::LITORA, Language::English, false,
         "KLD marine weather information system LITORA:  Current reports : Kiel"},
        {Edition::SUPPLA, Language::English, true,
         "KLD marine weather information system MAREVA: forecast at: 24/12/03 06UTC: Kiel"},
        {Edition::EXPLORA, Language::German, false,
         "KLD Marevadienst MAREVA: Vorhersage vom:  24/12/03 06UTC: Kiel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeteogramPrintHeading(c.edition, c.language, c.forecast, time, "Kiel"),
                  QString::fromUtf8(c.heading));
}

TEST(MeteogramTexts, FontSizeFollowsTheScreenResolution)
{
    EXPECT_EQ(MeteogramFontPoints(96), 8);
    EXPECT_EQ(MeteogramFontPoints(120), 6);  // 6.4
    EXPECT_EQ(MeteogramFontPoints(72), 11);  // 10.67
    EXPECT_EQ(MeteogramFontPoints(0), 8);
}

TEST(DrawMeteogram, GustsAndTheirCaptionShareTheUnit)
{
    auto point = SteadyPoint(12, 6);
    for (int i = 1; i <= 12; ++i)
        point->Gust.Set(i, 45);
    const auto drawnWithUnit = [&](int unit) {
        MeteogramOptions options = Only(true, false, false, false, WindMode::Arrows);
        options.FFUnit = unit;
        return Draw(SceneOf(*point, 12, 6, options));
    };
    const QImage knots = drawnWithUnit(0);
    EXPECT_NE(drawnWithUnit(1), knots);
    EXPECT_NE(drawnWithUnit(2), knots);
    EXPECT_NE(drawnWithUnit(2), drawnWithUnit(1));
    // A unit the settings file should not hold is shown as knots, caption and values alike.
    EXPECT_EQ(drawnWithUnit(3), knots);
    EXPECT_EQ(drawnWithUnit(-1), knots);
}
