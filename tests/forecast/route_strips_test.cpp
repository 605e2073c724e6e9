/*
 * Checks the route strips, a stack of per-station forecast rows, in two ways. The first tests
 * compare exact results of the functions that choose stations, lay out a window and pick gust
 * place, temperature ink and texts. The drawing tests put made-up stations into the fixture's
 * list, render them onto a white image and probe its pixels. Where to probe comes from
 * ComputeRouteStripLayout, so the pixel checks rest on the layout figures tested before them.
 * Stations are named by their position in the list, with -1 for an empty slot.
 */
#include "forecast/route_strips.h"
#include "support/image_probes.h"
#include "support/qt_printers.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace {

RouteStationSlots SlotsOf(std::initializer_list<int> entries)
{
    // Slots beyond the given entries stay at -1, so a test lists only the leading ones. There must
    // be no more entries than slots, since the copy does not check.
    RouteStationSlots slots;
    slots.fill(-1);
    std::copy(entries.begin(), entries.end(), slots.begin());
    return slots;
}

std::vector<bool> AllTicked()
{
    return std::vector<bool>(kRouteStationSlots, true);
}

TEST(RouteStripStations, RepeatsAreDroppedAndTheRestMovesUp)
{
    // Station 0 is a real entry and must survive, while -1 is dropped. The first 7 empties the
    // second, and the remaining entries close up to the front.
    RouteStationSlots slots = SlotsOf({4, -1, 7, 4, 0, 7, 4, 9});
    CompactRouteStations(slots);
    const RouteStationSlots expected = SlotsOf({4, 7, 0, 4, 9});
    // Each entry empties only its next repeat: the third 4 follows the emptied second one.
    EXPECT_EQ(slots, expected);
}

TEST(RouteStripStations, ChoosesTickedStationsInOrder)
{
    struct Case {
        const char* name;
        std::initializer_list<int> entries;
        std::vector<bool> ticked;
        std::vector<int> expected;
    };
    // The slots go in uncompacted, so RouteStripStations has to compact them itself. In the case
    // with 8 and 9 they move to slots 0 and 1, where the ticks are true and false, which leaves 8.
    // Ticks matched to the original slots would give 9 instead.
    const Case cases[] = {
        {"the same station twice is drawn once", {3, 3, 5}, AllTicked(), {3, 5}},
        {"unticked stations leave no gap", {1, 2, 3, 4}, {true, false, true, false}, {1, 3}},
        {"seven ticked give six",
         {10, 11, 12, 13, 14, 15, 16},
         AllTicked(),
         {10, 11, 12, 13, 14, 15}},
        {"none ticked gives none", {1, 2}, {false, false}, {}},
        {"ticks follow the compacted slots", {-1, 8, -1, 9}, {true, false, true, true}, {8}},
        {"a short check list ticks nothing beyond it", {1, 2, 3}, {true}, {1}},
    };
    for (const Case& c : cases) {
        RouteStationSlots slots = SlotsOf(c.entries);
        EXPECT_EQ(RouteStripStations(slots, c.ticked), c.expected) << c.name;
    }
}

TEST(RouteStripStations, TheLastTwoSlotsAreNotRead)
{
    RouteStationSlots slots;
    // Each slot holds its own number, so no entry is lost as a repeat and the result shows
    // directly which slot was read.
    for (int i = 0; i < kRouteStationSlots; ++i)
        slots[i] = i;
    std::vector<bool> ticked(kRouteStationSlots, false);
    // Slots 37, 38 and 39 are all ticked, but only 37 may come back.
    ticked[38] = ticked[39] = ticked[37] = true;
    EXPECT_EQ(RouteStripStations(slots, ticked), std::vector<int>{37});
}

TEST(RouteStripLayout, OfAWindow)
{
    const RouteStripLayout l = ComputeRouteStripLayout(QSize(1024, 768), 0.88);
    EXPECT_EQ(l.R, 1024 - 34);
    EXPECT_EQ(l.H, 107);  // 768 / 7.2 = 106.67
    // The width up to R is split into twelfths, and dx keeps its fraction so that rounding errors
    // do not add up from step to step.
    EXPECT_DOUBLE_EQ(l.dx, 990 / 12.0);
    EXPECT_EQ(l.x0, 110);  // 1.33 x 82.5 = 109.7
    EXPECT_EQ(l.d3, 27);   // 82 div 3
    EXPECT_EQ(l.r, 17);
    EXPECT_EQ(l.textLine, 9);
    // Step 2 is the first column and sits at x0, so step n lies n - 2 widths further right. Step
    // 12 is therefore 10 x 82.5 = 825 away.
    EXPECT_EQ(l.X(2), 110);
    EXPECT_EQ(l.X(12), 110 + 825);
    EXPECT_EQ(l.X(3), 110 + 82);  // 82.5 rounds to the even 82
    EXPECT_EQ(l.Base(0), 107);
    EXPECT_EQ(l.Top(2), 214);
    // Half of the height 107 is taken as a whole number, 53.
    EXPECT_EQ(l.Middle(2), 214 + 53);
    EXPECT_EQ(l.AxisY(0), 9);
    EXPECT_EQ(l.AxisY(3), 321 + 9);
}

TEST(RouteStripTexts, GustPlaceAndTemperatureColour)
{
    // The pairs 100/101 and 209/210 fix both edges of the range in which the gust stands above the
    // arrow. Directions outside it, including -1 and 0, put it below.
    const struct {
        double direction;
        bool below;
    } gusts[] = {{180, false}, {270, true},  {210, true}, {209, false},
                 {100, true},  {101, false}, {-1, true},  {0, true}};
    for (const auto& g : gusts)
        EXPECT_EQ(GustBelowArrow(g.direction), g.below) << g.direction;

    // -90 stands for no temperature and gets no ink, while -89 is already a real, blue value.
    // Between 0 and 1 the colour changes somewhere from 0.4 to 0.6.
    const struct {
        double temperature;
        TemperatureInk ink;
    } inks[] = {{0, TemperatureInk::Blue},   {1, TemperatureInk::Red},
                {-90, TemperatureInk::None}, {-89, TemperatureInk::Blue},
                {0.4, TemperatureInk::Blue}, {0.6, TemperatureInk::Red}};
    for (const auto& i : inks)
        EXPECT_EQ(TemperatureInkOf(i.temperature), i.ink) << i.temperature;
}

TEST(RouteStripTexts, HeadingAndCaptionInBothLanguages)
{
    // Only the date of the given time appears in the heading; the hour is left out. The blanks
    // count too, two after "vom:" and one at the end.
    EXPECT_EQ(RouteViewPrintHeading(Edition::NAVIRO, Language::German, "18.12.2026 06:00"),
              QStringLiteral("KLD Marevadienst NAVIRO: Vorhersage vom:  18.12.2026 UTC: "));
    EXPECT_EQ(RouteViewPrintHeading(Edition::MAREVA, Language::English, "18.12.2026 06:00"),
              QStringLiteral(
                  "KLD marine weather information system MAREVA: forecast at: 18.12.2026 UTC: "));
    // The first 25 characters end with the blank after the edition's colon, so the placeholder
    // time "x" plays no part.
    EXPECT_EQ(RouteViewPrintHeading(Edition::LITORA, Language::German, "x").left(25),
              QStringLiteral("KLD Marevadienst LITORA: "));
    EXPECT_EQ(RouteViewCaption(Language::German), QStringLiteral("Stationen an der Strecke"));
    EXPECT_EQ(RouteViewCaption(Language::English), QStringLiteral("Stations near the route"));
    EXPECT_EQ(RouteViewDrawingCaption(Language::German), QStringLiteral("Routenplanung"));
    EXPECT_EQ(RouteViewDrawingCaption(Language::English), QStringLiteral("route planning"));
}

// Twelve six-hourly steps from midnight, with a steady westerly of 20 kt.
std::unique_ptr<TStation> StripPoint(const QString& name, double temperature, double windDir)
{
    auto point = std::make_unique<TStation>();
    point->Id = QStringLiteral("10147");
    point->Name = name;
    point->Lat = 54.5;
    point->Lon = 10.15;
    const QDateTime first(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);
    for (int i = 1; i <= 12; ++i) {
        // Steps count from 1, so step 1 is midnight on the 15th and step 12 is 66 hours later,
        // 18:00 on the 17th.
        point->Time.Set(i, first.addSecs(qint64(i - 1) * 6 * 3600));
        point->WindDir.Set(i, windDir);
        point->WindSpeed.Set(i, 20);
        point->AirTemp.Set(i, temperature);
        // The -1 here and the zeros for gust, waves and weather mean there is nothing to draw. A
        // test sets only the elements it wants to see.
        point->Pressure.Set(i, -1);
        point->CloudTotal.Set(i, 4);
        point->Gust.Set(i, 0);
        point->WaveHeight.Set(i, 0);
        point->Weather.Set(i, 0);
    }
    return point;
}

// Text is drawn smoothed, so its pixels are counted by the colour that dominates them.
int Tinted(const QImage& image, const QRect& area, bool blue)
{
    int count = 0;
    // Clipping to the image keeps pixelColor from being asked for points outside it.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int lead = blue ? c.blue() - c.red() : c.red() - c.blue();
            // Black, white and grey have no lead and never count. Pure red half blended with
            // white, about (255, 128, 128), leads by 127 and counts; a quarter blend, (255, 191,
            // 191), does not.
            count += lead > 100 && c.green() < 150;
        }
    return count;
}

class RouteStripDrawing : public ::testing::Test {
protected:
    const QSize window{1024, 768};
    TobsList list;

    // The scene points at the fixture's list, so stations must be added and changed before this
    // call. The numbers passed in are positions in that list.
    QImage Draw(std::vector<int> stations)
    {
        RouteStripScene scene;
        scene.forecastList = &list;
        scene.stations = std::move(stations);
        scene.language = Language::English;
        QImage image(window, QImage::Format_RGB32);
        // A new QImage has undefined contents, so the white fill is what lets the tests treat
        // other pixels as drawn.
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawRouteStrips(painter, window, scene);
        return image;
    }
};

TEST_F(RouteStripDrawing, FramesStackAndTemperaturesTakeTheirColour)
{
    list.Add(StripPoint("Cold", -3, 270));
    list.Add(StripPoint("Warm", 12, 270));
    // The probes hit only if this layout matches the one used for drawing, hence the same window
    // and the default symbol scale.
    const RouteStripLayout l = ComputeRouteStripLayout(window, SymbolStyle().SymbolScale);
    const QImage image = Draw({0, 1});
    // Each frame's left edge runs from its top + 4 to its base + 5.
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(IsColour(image, 2, l.Top(k) + 10, kBlack)) << k;
        EXPECT_TRUE(IsColour(image, l.R, l.Middle(k), kBlack)) << k;
    }
    // Nothing is drawn below the second strip's axis labels.
    EXPECT_EQ(CountOf(image, kBlack, QRect(0, l.Base(2) + 60, 1024, 768)), 0);
    // The temperature texts: blue in the cold strip, red in the warm one.
    const QRect coldRow(l.x0 - l.d3, l.Top(0) + l.textLine, l.R - l.x0, 20);
    // Strips repeat at a distance of H, so the same row of the next strip is a plain shift.
    const QRect warmRow = coldRow.translated(0, l.H);
    EXPECT_GT(Tinted(image, coldRow, true), 0);
    // Each row is also checked for the other colour, so a strip drawn in both inks would fail.
    EXPECT_EQ(Tinted(image, coldRow, false), 0);
    EXPECT_GT(Tinted(image, warmRow, false), 0);
    EXPECT_EQ(Tinted(image, warmRow, true), 0);
}

TEST_F(RouteStripDrawing, GustsStandAboveOrBelowTheArrow)
{
    list.Add(StripPoint("South", 5, 180));
    list.Add(StripPoint("West", 5, 270));
    for (int i = 2; i <= 12; ++i) {
        list.Get(0)->Gust.Set(i, 35);
        list.Get(1)->Gust.Set(i, 35);
        // Without this the 5 degrees would be written in red, and Tinted could mistake that text
        // for the red gust.
        list.Get(0)->AirTemp.Set(i, -90);
        list.Get(1)->AirTemp.Set(i, -90);
    }
    const RouteStripLayout l = ComputeRouteStripLayout(window, SymbolStyle().SymbolScale);
    const QImage image = Draw({0, 1});
    // The gust is looked for in the d3 wide column left of step 5. Steps 2 to 12 carry the same
    // values, so another of them would serve as well.
    const int x = l.X(5) - l.d3;
    for (int k = 0; k < 2; ++k) {
        const QRect above(x, l.Middle(k) - l.r, l.d3, l.r);
        const QRect below(x, l.Middle(k) + l.r, l.d3, l.r);
        const bool south = k == 0;
        // Both places are checked in both strips: wind from 180 must leave red only above the
        // arrow, wind from 270 only below it.
        EXPECT_EQ(Tinted(image, above, false) > 0, south) << k;
        EXPECT_EQ(Tinted(image, below, false) > 0, !south) << k;
    }
}

TEST_F(RouteStripDrawing, PressureWavesAndWeatherOnlyWhenThereAreAny)
{
    // With -90 no temperature is written. Pressure is looked for in the row where the temperature
    // test finds its texts, and blue there must come from pressure alone.
    list.Add(StripPoint("Calm", -90, 270));
    list.Add(StripPoint("Rough", -90, 270));
    for (int i = 2; i <= 12; ++i) {
        list.Get(1)->Pressure.Set(i, 1013);
        list.Get(1)->WaveHeight.Set(i, 25);
        list.Get(1)->Weather.Set(i, 61);
    }
    const RouteStripLayout l = ComputeRouteStripLayout(window, SymbolStyle().SymbolScale);
    const QImage image = Draw({0, 1});
    for (int k = 0; k < 2; ++k) {
        const bool rough = k == 1;
        const QRect pressureRow(l.x0, l.Top(k) + l.textLine, l.R - l.x0, 20);
        // Below the arrows: the wave height left of each step, the weather symbol on it.
        const QRect lowerRow(l.x0 - l.d3, l.Base(k) - l.r - 8, l.R - l.x0, l.r + 8);
        EXPECT_EQ(Tinted(image, pressureRow, true) > 0, rough) << k;
        // Fewer white pixels than the area holds means something was drawn, whatever its colour.
        // The calm strip must be entirely white here, so its arrows may not reach into this row.
        EXPECT_EQ(CountOf(image, kWhite, lowerRow) < lowerRow.width() * lowerRow.height(), rough)
            << k;
    }
}

TEST_F(RouteStripDrawing, NoStationLeavesThePictureBlank)
{
    // The list is not empty, so the blank picture comes from the empty selection. Not even a frame
    // or an axis may appear.
    list.Add(StripPoint("Unused", 5, 270));
    const QImage image = Draw({});
    EXPECT_EQ(CountOf(image, kWhite), 1024 * 768);
}

}  // namespace
