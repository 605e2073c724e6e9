/*
 * Checks the station plot by painting it twice: once through DrawStationPlot and once from the
 * basic drawing functions with the expected positions, colours and values. Both pictures come from
 * Paint(), with the same canvas, font and render hints, and must match pixel for pixel. A code
 * string selects the elements, one letter each and case-sensitive: "W" is water temperature, "w"
 * is weather. With a single letter the element stands at the station point; with several, many
 * elements move aside by multiples of the unit u, and the text colour carries over from one letter
 * to the next.
 */
#include "chart/station_plot.h"

#include "data/station.h"
#include "symbols/symbols.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "support/image_probes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The station stands at (100, 100); with SymbolScale 1 the offset unit u is 10.
constexpr int kX = 100;
constexpr int kY = 100;
// The time slot that the tests fill and plot. It has to be a valid one, because slot 0 and slots
// past kSlotCount draw nothing.
constexpr int kT = 3;

QFont PlotFont()
{
    // The size is set in pixels, not points, so the text does not change with the screen
    // resolution.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// Runs draw on a white 200 x 200 image and returns the result. The pen is a parameter because some
// elements take their colour from the pen that is set when plotting starts.
QImage Paint(const std::function<void(QPainter&)>& draw, const QColor& pen = kBlack)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Smoothing would blend edge pixels into mixed colours, and CountOf could then no longer find
    // text and lines by their exact colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(PlotFont());
    painter.setPen(pen);
    draw(painter);
    painter.end();
    return image;
}

bool IsBlank(const QImage& image)
{
    return CountOf(image, kWhite, image.rect()) == image.width() * image.height();
}

SymbolStyle Style()
{
    SymbolStyle style;
    style.SymbolScale = 1.0;
    return style;
}

// The default id starts with a digit, which makes this a land station: water temperature stays
// hidden for it unless observations are shown. Tests of sea elements pass an id with a leading
// letter where that matters.
TStation Station(const QString& id = QStringLiteral("10384"))
{
    TStation station;
    station.Id = id;
    station.Name = QStringLiteral("Kiel");
    return station;
}

QImage Plot(const TStation& station, const QString& code, const SymbolStyle& style = Style(),
            const QColor& pen = kBlack)
{
    return Paint([&](QPainter& p) { DrawStationPlot(station, kT, code, kX, kY, p, style); }, pen);
}

// One expected piece of text. Without a position it stands on the station point, where a single
// element is drawn.
struct Text {
    QString text;
    QColor colour;
    QPoint topLeft{kX, kY};
};

QImage Texts(const std::vector<Text>& texts)
{
    return Paint([&](QPainter& p) {
        for (const Text& t : texts)
            DrawTextTopLeft(p, t.topLeft, t.text, t.colour);
    });
}

// The plot must equal a drawing of exactly the expected parts; an expectation without any
// part means nothing is drawn.
void ExpectDrawing(const QImage& plotted, const QImage& expected, const std::string& what)
{
    // Comparing whole images also catches stray marks and wrong colours anywhere on the canvas,
    // not just missing text.
    EXPECT_TRUE(plotted == expected) << what;
}

}  // namespace

TEST(StationPlot, PressureShowsTheLastTwoDigitsInPurple)
{
    const struct {
        double hPa;
        // The value is cut to its last two digits and keeps a leading zero: 1000.2 gives "00" and
        // 1007.0 gives "07". A pressure of 0.0 still counts as a value.
        const char* text;
    } cases[] = {{1013.4, "13"}, {998.0, "98"},  {1000.2, "00"},
                 {1012.5, "12"}, {1007.0, "07"}, {0.0, "00"}};
    for (const auto& c : cases) {
        TStation station = Station();
        station.Pressure.Set(kT, c.hPa);
        const QImage plotted = Plot(station, QStringLiteral("P"));
        ExpectDrawing(plotted, Texts({{QString::fromLatin1(c.text), kPurple}}), c.text);
        // Written with its top-left corner on the station.
        EXPECT_GT(CountOf(plotted, kPurple, QRect(kX, kY, 30, 16)), 0) << c.text;
        EXPECT_EQ(CountOf(plotted, kPurple, QRect(0, 0, 200, kY)), 0) << c.text;
        EXPECT_EQ(CountOf(plotted, kPurple, QRect(0, 0, kX, 200)), 0) << c.text;
    }
    // Any negative pressure means missing, so -0.5 is left out and not rounded to "00".
    for (double missing : {-99.0, -0.5}) {
        TStation station = Station();
        station.Pressure.Set(kT, missing);
        EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("P")))) << missing;
    }
}

TEST(StationPlot, TemperatureColourBySignAndMissingBelowMinus89)
{
    const struct {
        double celsius;
        const char* text;
        // Halves round to the even number: 12.5 gives "12" but 13.5 gives "14". Zero is red, so
        // blue starts below it, and -89.0 is the lowest value shown here, while -89.5 counts as
        // missing.
        QColor colour;
    } cases[] = {{-3.4, "-3", kBlue},
                 {0.0, "0", kRed},
                 {12.5, "12", kRed},
                 {13.5, "14", kRed},
                 {-89.0, "-89", kBlue}};
    for (const auto& c : cases) {
        TStation station = Station();
        station.AirTemp.Set(kT, c.celsius);
        ExpectDrawing(Plot(station, QStringLiteral("T")),
                      Texts({{QString::fromLatin1(c.text), c.colour}}), c.text);
    }
    for (double missing : {-89.5, -99.0}) {
        TStation station = Station();
        station.AirTemp.Set(kT, missing);
        EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("T")))) << missing;
    }
}

TEST(StationPlot, SeveralElementsTakeTheirOffsets)
{
    TStation station = Station();
    station.AirTemp.Set(kT, 15.2);
    station.Pressure.Set(kT, 1021.0);
    // Temperature at (x - 3u, y - 2u - u div 2), pressure at (x + 2u, y - 2u - u div 2).
    ExpectDrawing(Plot(station, QStringLiteral("TP")),
                  Texts({{QStringLiteral("15"), kRed, QPoint(70, 75)},
                         {QStringLiteral("21"), kPurple, QPoint(120, 75)}}),
                  "TP");

    // u = round(10 x 1.25) = 12 (12.5 rounds to the even 12): dy = -24 - 6.
    SymbolStyle style = Style();
    style.SymbolScale = 1.25;
    // With u = 12 the temperature lies at 100 - 36 = 64, the pressure at 100 + 24 = 124, and both
    // at 100 - 30 = 70 down.
    ExpectDrawing(Plot(station, QStringLiteral("TP"), style),
                  Texts({{QStringLiteral("15"), kRed, QPoint(64, 70)},
                         {QStringLiteral("21"), kPurple, QPoint(124, 70)}}),
                  "TP at scale 1.25");
}

TEST(StationPlot, WindValuesInTheChosenUnit)
{
    const struct {
        const char* code;
        int unit;
        double speed;
        int gust;
        double direction;
        const char* text;  // nullptr: no text
        // Unit 0 shows the stored number, unit 1 turns 20 into 10 and 30 into 15, unit 2 turns
        // them into 5 and 7. Halves go to the even number here too: 245.5 gives 246 and 244.5
        // gives 244. The colour is left empty where no text is expected.
        QColor colour;
    } cases[] = {
        {"M", 0, 20, -99, 90, "20", kNavy},     {"M", 1, 20, -99, 90, "10", kNavy},
        {"M", 2, 20, -99, 90, "5", kNavy},      {"M", 0, 12.5, -99, 90, "12", kNavy},
        {"M", 0, -99, -99, 90, nullptr, {}},    {"B", 0, 20, 30, 90, "30", kRed},
        {"B", 1, 20, 30, 90, "15", kRed},       {"B", 2, 20, 30, 90, "7", kRed},
        {"B", 0, 20, -1, 90, nullptr, {}},      {"R", 0, 20, -99, 245.5, "246", kNavy},
        {"R", 0, 20, -99, 244.5, "244", kNavy}, {"R", 0, 20, -99, -99, nullptr, {}},
    };
    for (const auto& c : cases) {
        TStation station = Station();
        // Speed, gust and direction are set in every case, so a mixed-up element would show a
        // wrong number instead of passing as blank.
        station.WindSpeed.Set(kT, c.speed);
        station.Gust.Set(kT, c.gust);
        station.WindDir.Set(kT, c.direction);
        SymbolStyle style = Style();
        style.FFUnit = c.unit;
        const QImage plotted = Plot(station, QString::fromLatin1(c.code), style);
        // A std::string must not be built from a null pointer, so cases without text are labelled
        // "none".
        const std::string what = std::string(c.code) + " unit " + std::to_string(c.unit) + " " +
                                 (c.text ? c.text : "none");
        if (c.text)
            ExpectDrawing(plotted, Texts({{QString::fromLatin1(c.text), c.colour}}), what);
        else
            EXPECT_TRUE(IsBlank(plotted)) << what;
    }
}

TEST(StationPlot, WaterTemperatureOnlyAtSeaUnlessObservations)
{
    const struct {
        const char* id;
        bool observations;
        // A leading W, D, E or S in the id lets the water temperature through. For the numeric id
        // only observationsShown decides, as the last two cases show with the same station.
        bool shown;
    } cases[] = {
        {"W1234", false, true}, {"D0001", false, true},  {"E4411", false, true},
        {"S0815", false, true}, {"10384", false, false}, {"10384", true, true},
    };
    for (const auto& c : cases) {
        TStation station = Station(QString::fromLatin1(c.id));
        station.SeaTemp.Set(kT, 8.6);
        SymbolStyle style = Style();
        style.observationsShown = c.observations;
        const QImage plotted = Plot(station, QStringLiteral("W"), style);
        if (c.shown)
            ExpectDrawing(plotted, Texts({{QStringLiteral("9"), kBlue}}), c.id);
        else
            EXPECT_TRUE(IsBlank(plotted)) << c.id;
    }
    // An id that allows the element does not help when the value itself is missing.
    TStation missing = Station(QStringLiteral("W1234"));
    missing.SeaTemp.Set(kT, -99);
    EXPECT_TRUE(IsBlank(Plot(missing, QStringLiteral("W"))));
}

TEST(StationPlot, StationNameOrRouteMarker)
{
    TStation station = Station();
    station.Name = QStringLiteral("Helgoland Reede");  // 15 characters: 14 are written
    // The name starts half a line height below the station, so the height has to come from the
    // same font that Paint() sets.
    const int halfHeight = QFontMetrics(PlotFont()).height() / 2;
    // The red pen proves that the name is written in black whatever colour was set before.
    const QImage plotted = Plot(station, QStringLiteral("S"), Style(), kRed);
    ExpectDrawing(
        plotted, Texts({{QStringLiteral("+ Helgoland Reed"), kBlack, QPoint(kX, kY + halfHeight)}}),
        "name");
    EXPECT_EQ(CountOf(plotted, kBlack, QRect(0, 0, 200, kY + halfHeight)), 0);

    // In route planning the same letter draws a blue triangle on the station, and the name
    // disappears.
    SymbolStyle planning = Style();
    planning.routePlanning = true;
    ExpectDrawing(Plot(station, QStringLiteral("S"), planning),
                  Paint([](QPainter& p) { DrawMarker(kX, kY, MarkerKind::Triangle, kBlue, p); }),
                  "route marker");
}

TEST(StationPlot, ValuesWithoutColourTakeTheCurrentTextColour)
{
    TStation station = Station();
    station.Visibility.Set(kT, 8);
    station.WaveHeight.Set(kT, 13);
    station.AirTemp.Set(kT, -2);
    station.SwellHeight.Set(kT, 0);  // no arrow, yet the text colour turns black
    const struct {
        // V and A have no colour of their own. Alone they use the green pen from the start; after
        // T they inherit the blue of a negative temperature, and after D the black of the swell
        // element. V stays on the station point even when T moves away.
        const char* code;
        QColor pen;
        std::vector<Text> texts;
    } cases[] = {
        {"V", kGreen, {{QStringLiteral("8"), kGreen}}},
        {"A", kGreen, {{QStringLiteral("1.5"), kGreen}}},
        {"TV",
         kGreen,
         {{QStringLiteral("-2"), kBlue, QPoint(70, 75)}, {QStringLiteral("8"), kBlue}}},
        {"DV", kGreen, {{QStringLiteral("8"), kBlack}}},
    };
    for (const auto& c : cases) {
        ExpectDrawing(Plot(station, QString::fromLatin1(c.code), Style(), c.pen), Texts(c.texts),
                      c.code);
    }
}

TEST(StationPlot, TotalSeaAndVisibilityTexts)
{
    // Wave height is stored in decimetres and written in steps of half a metre: 3 gives "0.5" and
    // 13 gives "1.5". Zero is a real value and is written, while negative values are missing.
    const struct {
        int decimetres;
        const char* text;
    } seas[] = {{3, "0.5"}, {13, "1.5"}, {0, "0.0"}, {-99, nullptr}, {-1, nullptr}};
    for (const auto& c : seas) {
        TStation station = Station();
        station.WaveHeight.Set(kT, c.decimetres);
        const QImage plotted = Plot(station, QStringLiteral("A"));
        if (c.text)
            ExpectDrawing(plotted, Texts({{QString::fromLatin1(c.text), kBlack}}), c.text);
        else
            EXPECT_TRUE(IsBlank(plotted)) << c.decimetres;
    }
    TStation station = Station();
    station.Visibility.Set(kT, -1);
    EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("V"))));
}

TEST(StationPlot, TendencyAndAmount)
{
    // The tendency code also sets the colour of the amount: 5 and 8 give red, the other codes here
    // blue. Codes 0 and -99 have no symbol, yet the amount is still written in blue.
    const struct {
        int a;
        int amount;
        QColor colour;
        bool symbol;
    } cases[] = {{3, 12, kBlue, true}, {4, 0, kBlue, true},  {5, 7, kRed, true},
                 {8, 25, kRed, true},  {0, 5, kBlue, false}, {-99, 5, kBlue, false}};
    for (const auto& c : cases) {
        TStation station = Station();
        station.TendencyCode.Set(kT, c.a);
        station.TendencyAmount.Set(kT, c.amount);
        // Together the symbol moves to (x - u, y + u); the amount keeps the station point.
        const QImage expected = Paint([&](QPainter& p) {
            // The offset of 10 pixels is one u at scale 1.
            if (c.symbol)
                DrawTendency(c.a, kX - 10, kY + 10, p, Style());
            DrawTextTopLeft(p, QPoint(kX, kY), QString::number(c.amount), c.colour);
        });
        ExpectDrawing(Plot(station, QStringLiteral("ad")), expected, "a " + std::to_string(c.a));
    }
    TStation station = Station();
    station.TendencyCode.Set(kT, 2);
    station.TendencyAmount.Set(kT, -99);
    // The symbol keeps its shifted place even though no amount is drawn, because the number of
    // letters in the code decides the layout and not what is visible.
    ExpectDrawing(Plot(station, QStringLiteral("ad")),
                  Paint([](QPainter& p) { DrawTendency(2, kX - 10, kY + 10, p, Style()); }),
                  "amount missing");
    ExpectDrawing(Plot(station, QStringLiteral("a")),
                  Paint([](QPainter& p) { DrawTendency(2, kX, kY, p, Style()); }), "alone");
}

TEST(StationPlot, SymbolsAtTheStationOrBesideIt)
{
    TStation station = Station();
    station.WindSpeed.Set(kT, 25);
    station.WindDir.Set(kT, 240);
    station.CloudTotal.Set(kT, -99);
    station.Weather.Set(kT, 61);
    station.AirTemp.Set(kT, -99);
    const SymbolStyle style = Style();
    const struct {
        const char* code;
        std::function<void(QPainter&)> expected;
    } cases[] = {
        {"F", [&](QPainter& p) { DrawWindBarb(kX, kY, p, style, 1, true, true, 25, 240); }},
        {"NF",
         [&](QPainter& p) {
             DrawCloudCover(10, kX, kY, p, style);
             DrawWindBarb(kX, kY, p, style, 1, false, true, 25, 240);
         }},
        {"N", [&](QPainter& p) { DrawCloudCover(10, kX, kY, p, style); }},
        {"w", [&](QPainter& p) { DrawWeather(61, kX, kY, p, style); }},
        {"Tw", [&](QPainter& p) { DrawWeather(61, kX - 30, kY, p, style); }},
    };
    for (const auto& c : cases)
        ExpectDrawing(Plot(station, QString::fromLatin1(c.code), style), Paint(c.expected), c.code);

    // The plot leaves out slight weather (ww 10 and below) that the symbol itself would draw.
    station.Weather.Set(kT, 5);
    EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("w"))));

    // A barb needs one of the three wind units.
    SymbolStyle otherUnit = Style();
    otherUnit.FFUnit = 3;
    EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("F"), otherUnit)));
    // Units 1 and 2 are checked only for drawing something; unit 0 is the one compared with an
    // exact picture above.
    for (int unit : {1, 2}) {
        otherUnit.FFUnit = unit;
        EXPECT_FALSE(IsBlank(Plot(station, QStringLiteral("F"), otherUnit))) << unit;
    }
}

TEST(StationPlot, SeaArrowsWithPeriodsByEdition)
{
    TStation station = Station(QStringLiteral("W1234"));
    station.WindSeaHeight.Set(kT, 15);
    station.WindSeaDir.Set(kT, 270);
    station.WindSeaPeriod.Set(kT, 5);
    station.SwellHeight.Set(kT, 25);
    station.SwellDir.Set(kT, 300);
    station.SwellPeriod.Set(kT, 9);
    const struct {
        Edition edition;
        const char* code;
        // The style is handed in because the edition set in the loop must also reach the expected
        // arrow. Two of the four editions pass the period on, the other two replace it with
        // kMissingInt, although the station has both periods set.
        std::function<void(QPainter&, const SymbolStyle&)> expected;
    } cases[] = {
        {Edition::MAREVA, "H",
         [](QPainter& p, const SymbolStyle& s) {
             DrawSeaArrow(kX, kY, p, s, 1, true, 5, 15, 270);
         }},
        {Edition::NAVIRO, "H",
         [](QPainter& p, const SymbolStyle& s) {
             DrawSeaArrow(kX, kY, p, s, 1, true, kMissingInt, 15, 270);
         }},
        {Edition::SUPPLA, "D",
         [](QPainter& p, const SymbolStyle& s) {
             DrawSeaArrow(kX, kY, p, s, 1, true, kMissingInt, 25, 300);
         }},
        {Edition::LITORA, "D",
         [](QPainter& p, const SymbolStyle& s) {
             DrawSeaArrow(kX, kY, p, s, 1, true, 9, 25, 300);
         }},
        {Edition::MAREVA, "HD",  // together both move 2u to the right
         [](QPainter& p, const SymbolStyle& s) {
             // Wind sea and swell share one position when shown together; only direction, height
             // and period tell them apart.
             DrawSeaArrow(kX + 20, kY, p, s, 1, true, 5, 15, 270);
             DrawSeaArrow(kX + 20, kY, p, s, 1, true, 9, 25, 300);
         }},
    };
    for (const auto& c : cases) {
        SymbolStyle style = Style();
        style.edition = c.edition;
        // The brackets in the label join " in " to a std::string first; adding it directly to
        // c.code would be a sum of two pointers and would not compile.
        ExpectDrawing(Plot(station, QString::fromLatin1(c.code), style),
                      Paint([&](QPainter& p) { c.expected(p, style); }),
                      c.code + (" in " + EditionName(c.edition).toStdString()));
    }
    // Less than 1 dm of sea has no arrow.
    station.WindSeaHeight.Set(kT, 0);
    EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("H"))));
}

TEST(StationPlot, CurrentArrowPointsDownstream)
{
    const struct {
        double tenths;
        double direction;
        bool drawn;
    } cases[] = {{12, 90, true}, {12, 0, true},    {12, 270, true},
                 {0, 90, false}, {-99, 90, false}, {12, -99, false}};
    for (const auto& c : cases) {
        TStation station = Station(QStringLiteral("D0001"));
        station.CurrentSpeed.Set(kT, c.tenths);
        station.CurrentDir.Set(kT, c.direction);
        const QImage plotted = Plot(station, QStringLiteral("s"));
        if (c.drawn) {
            ExpectDrawing(plotted, Paint([&](QPainter& p) {
                              // A current is stored by where it flows to, the opposite of what the
                              // sea arrow expects, hence the half turn: 90 becomes 270. The sum is
                              // not reduced to 360, so 270 is passed as 450.
                              DrawSeaArrow(kX, kY, p, Style(), kCurrentArrow, true, kMissingInt,
                                           c.tenths, c.direction + 180);
                          }),
                          "current to " + std::to_string(c.direction));
        } else {
            EXPECT_TRUE(IsBlank(plotted)) << c.tenths << " from " << c.direction;
        }
    }
    // A current setting east: the head stands east of the station.
    TStation station = Station(QStringLiteral("D0001"));
    station.CurrentSpeed.Set(kT, 12);
    station.CurrentDir.Set(kT, 90);
    const QImage plotted = Plot(station, QStringLiteral("s"));
    // The head is looked for 20 to 25 pixels right of the station, and the area 6 to 30 pixels
    // left of it must stay empty. This fixes the direction independently of the picture
    // comparison, which would miss an error shared by both sides.
    EXPECT_GT(CountOf(plotted, kBlack, QRect(kX + 20, kY - 4, 6, 9)), 0);
    EXPECT_EQ(CountOf(plotted, kBlack, QRect(kX - 30, kY - 4, 25, 9)), 0);
}

TEST(StationPlot, LeavesThePainterAsItWasAndIgnoresBadSlots)
{
    TStation station = Station();
    station.WindSpeed.Set(kT, 25);
    station.WindDir.Set(kT, 240);
    station.AirTemp.Set(kT, 5);
    station.CloudTotal.Set(kT, 4);
    station.Weather.Set(kT, 95);
    QPen penAfter;
    QBrush brushAfter;
    Paint([&](QPainter& p) {
        // Colours and a pen width that differ from the painter's starting state, so a plot that
        // merely resets to defaults would be noticed.
        p.setPen(QPen(kGreen, 3));
        p.setBrush(kNavy);
        DrawStationPlot(station, kT, QStringLiteral("NFTPwS"), kX, kY, p, Style());
        // Pen and brush are copied inside the callback, because the painter exists only while
        // Paint() runs.
        penAfter = p.pen();
        brushAfter = p.brush();
    });
    EXPECT_EQ(penAfter, QPen(kGreen, 3));
    EXPECT_EQ(brushAfter, QBrush(kNavy));

    // Slots just below and above the valid range must draw nothing, even with a station full of
    // values and a long code.
    for (int t : {0, -1, kSlotCount + 1}) {
        const QImage plotted = Paint([&](QPainter& p) {
            DrawStationPlot(station, t, QStringLiteral("NFTPwS"), kX, kY, p, Style());
        });
        EXPECT_TRUE(IsBlank(plotted)) << t;
    }
    EXPECT_TRUE(IsBlank(Plot(station, QString())));
    // Letters without an element are skipped silently, just as an empty code is.
    EXPECT_TRUE(IsBlank(Plot(station, QStringLiteral("xyz"))));
}
