/*
 * Draws the elements of one station, one per letter of a plot code, around its pixel position.
 * DrawStationPlot builds a StationPlot for the call and feeds it the letters from left to right.
 * The letters share a text colour that some set and others only use, so their order in the code
 * can change the picture. Painter changes are undone at the end.
 */
#include "chart/station_plot.h"

#include "data/station.h"
#include "data/text_helpers.h"
#include "data/units.h"
#include "symbols/symbols.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Values below this are missing and get no text.
constexpr double kLowestValue = -89;

constexpr int kMaxNameLength = 14;

// The limit itself counts as a value: -89 is plotted, -89.5 is not.
bool Present(double value)
{
    return value >= kLowestValue;
}

// A wind speed in the unit of the "FF Unit" setting.
QString SpeedText(double knots, int unit)
{
    switch (unit) {
        case 1:
            return QString::number(RoundHalfEven(KnotsToMetresPerSecond(knots)));
        case 2:
            return QString::number(KnotsToBeaufort(knots));
        default:
            return QString::number(RoundHalfEven(knots));
    }
}

// In these editions the sea arrows are drawn with the period marked as missing.
bool WithoutWavePeriods(Edition edition)
{
    return edition == Edition::NAVIRO || edition == Edition::SUPPLA;
}

// Keeps references to the station, painter and style, so it must not outlive the call that
// supplies them. The unit u_ scales the offsets with the symbols: a SymbolScale of 1.5 gives 15
// pixels. The text colour starts as the pen colour at construction.
class StationPlot {
public:
    StationPlot(const TStation& station, int t, bool singleElement, int x, int y, QPainter& painter,
                const SymbolStyle& style)
        : st_(station),
          t_(t),
          single_(singleElement),
          x_(x),
          y_(y),
          u_(RoundHalfEven(10 * style.SymbolScale)),
          painter_(painter),
          style_(style),
          fontColour_(painter.pen().color())
    {
    }

    void draw(QChar letter);

private:
    // Where an element with these offsets goes: a lone element stands on the station.
    QPoint placed(int dx, int dy) const
    {
        return single_ ? QPoint(x_, y_) : QPoint(x_ + dx, y_ + dy);
    }

    // Texts keep the last colour set, as later elements without their own colour use it.
    void write(const QString& text, int dx = 0, int dy = 0)
    {
        DrawTextTopLeft(painter_, placed(dx, dy), text, fontColour_);
    }

    void write(const QString& text, ChartColour colour, int dx = 0, int dy = 0)
    {
        fontColour_ = style_.colour(colour);
        write(text, dx, dy);
    }

    void drawSea(int height, int direction, int period)
    {
        // A height below 1 draws no arrow at all, whatever the direction and period.
        if (height < 1)
            return;
        if (WithoutWavePeriods(style_.edition))
            period = kMissingInt;
        const QPoint at = placed(2 * u_, 0);
        DrawSeaArrow(at.x(), at.y(), painter_, style_, 1, true, period, height, direction);
    }

    void drawName();

    const TStation& st_;
    int t_;
    bool single_;
    int x_;
    int y_;
    int u_;
    QPainter& painter_;
    const SymbolStyle& style_;
    QColor fontColour_;
};

void StationPlot::draw(QChar letter)
{
    const int u = u_;
    // Temperature and pressure share this height above the station. The halving is integer
    // division: u = 10 gives -25, u = 15 gives -30 - 7 = -37.
    const int aboveDy = -2 * u - u / 2;
    switch (letter.unicode()) {
        case 'F':
            // Another unit setting suppresses the barb, whereas SpeedText falls back to knots for
            // it.
            if (style_.FFUnit >= 0 && style_.FFUnit <= 2)
                DrawWindBarb(x_, y_, painter_, style_, 1, single_, true, st_.WindSpeed[t_],
                             st_.WindDir[t_]);
            break;
        case 'M':
            // Written without offsets, like the other plain numbers below, so it stands at the
            // station point even in a longer code.
            if (Present(st_.WindSpeed[t_]))
                write(SpeedText(st_.WindSpeed[t_], style_.FFUnit), kColourNavy);
            break;
        case 'R':
            if (Present(st_.WindDir[t_]))
                write(QString::number(RoundHalfEven(st_.WindDir[t_])), kColourNavy);
            break;
        case 'B':
            // Zero is a valid gust and is written; negative values are skipped.
            if (st_.Gust[t_] >= 0)
                write(SpeedText(st_.Gust[t_], style_.FFUnit), kColourRed);
            break;
        case 'N': {
            const int cover = st_.CloudTotal[t_];
            // A negative cover is handed on as 10 instead of being skipped as missing values are
            // elsewhere.
            DrawCloudCover(cover < 0 ? 10 : cover, x_, y_, painter_, style_);
            break;
        }
        case 'T': {
            const double temp = st_.AirTemp[t_];
            // The colour follows the unrounded value: -0.3 is written as 0 but in blue.
            if (Present(temp))
                write(QString::number(RoundHalfEven(temp)), temp < 0 ? kColourBlue : kColourRed,
                      -3 * u, aboveDy);
            break;
        }
        case 'P': {
            const double pressure = st_.Pressure[t_];
            // Only the tens and units of the hectopascals are plotted: 1013 as 13, 998 as 98.
            if (pressure >= 0)
                write(TwoDigits(RoundHalfEven(pressure) % 100), kColourPurple, 2 * u, aboveDy);
            break;
        }
        case 'w': {
            const int ww = st_.Weather[t_];
            // Codes up to 10 get no symbol.
            if (ww > 10)
                DrawWeather(ww, single_ ? x_ : x_ - 3 * u, y_, painter_, style_);
            break;
        }
        case 'V':
            // Has no colour of its own: in the code "TV" the visibility takes the red or blue of
            // the temperature if that was written.
            if (st_.Visibility[t_] >= 0)
                write(QString::number(st_.Visibility[t_]));
            break;
        case 'W':
            // Other stations show a sea temperature only while observations are displayed.
            if ((st_.IsMarinePoint() || style_.observationsShown) && Present(st_.SeaTemp[t_]))
                write(QString::number(RoundHalfEven(st_.SeaTemp[t_])), kColourBlue);
            break;
        case 'a': {
            const int a = st_.TendencyCode[t_];
            if (a > 0) {
                const QPoint at = single_ ? QPoint(x_, y_) : QPoint(x_ - u, y_ + u);
                DrawTendency(a, at.x(), at.y(), painter_, style_);
            }
            break;
        }
        case 'd': {
            const int amount = st_.TendencyAmount[t_];
            // The colour comes from the tendency code, not from the sign of the amount: code 3
            // gives blue, code 7 red.
            if (amount != kMissingInt && Present(amount))
                write(QString::number(amount), st_.TendencyCode[t_] < 5 ? kColourBlue : kColourRed);
            break;
        }
        case 'H':
            drawSea(st_.WindSeaHeight[t_], st_.WindSeaDir[t_], st_.WindSeaPeriod[t_]);
            break;
        case 'D':
            drawSea(st_.SwellHeight[t_], st_.SwellDir[t_], st_.SwellPeriod[t_]);
            // Set even when no swell was drawn, so a total sea height following D is black rather
            // than in the colour of an earlier element.
            fontColour_ = style_.colour(kColourBlack);
            break;
        case 'A':
            if (st_.WaveHeight[t_] >= 0)
                write(WaveHeightText(st_.WaveHeight[t_]));
            break;
        case 's': {
            const double speed = st_.CurrentSpeed[t_];
            const double direction = st_.CurrentDir[t_];
            // A current without a direction has no arrow to draw.
            if (speed > 0 && Present(direction)) {
                const QPoint at = placed(2 * u, 0);
                // Unlike the wind sea and swell directions, this one is turned by half a circle.
                // The sum is not reduced to 360: 270 is passed as 450.
                DrawSeaArrow(at.x(), at.y(), painter_, style_, kCurrentArrow, true, kMissingInt,
                             speed, direction + 180);
            }
            break;
        }
        case 'S':
            drawName();
            break;
        default:
            break;
    }
}

void StationPlot::drawName()
{
    // In route planning a triangle replaces the name, and the shared text colour stays as it was.
    if (style_.routePlanning) {
        DrawMarker(x_, y_, MarkerKind::Triangle, style_.colour(kColourBlue), painter_);
        return;
    }
    fontColour_ = style_.colour(kColourBlack);
    // Starts at the station's x and half a font height below its y, in short and long codes alike.
    // The "+ " comes on top of the 14 characters of the name.
    DrawTextTopLeft(painter_, QPoint(x_, y_ + MeasureFont(painter_).height / 2),
                    QStringLiteral("+ ") + st_.Name.left(kMaxNameLength), fontColour_);
}

}  // namespace

void DrawStationPlot(const TStation& station, int t, const QString& plotCode, int x, int y,
                     QPainter& painter, const SymbolStyle& style)
{
    // Slots count from 1, and t indexes the station's arrays unchecked from here on. Returning
    // before save() keeps save and restore paired.
    if (t < 1 || t > kSlotCount)
        return;
    painter.save();
    // The length of the code, not the number of elements that have values, decides whether an
    // element is centred: "TP" keeps its offsets even if the pressure is missing.
    StationPlot plot(station, t, plotCode.size() == 1, x, y, painter, style);
    for (const QChar letter : plotCode)
        plot.draw(letter);
    painter.restore();
}
