/*
 * Draws a gathered VoyagePage through a painter whose units are 0.01 mm, starting with the route
 * picture and going on to the frame, the headings, the table rows and the text blocks at the foot.
 * DrawVoyagePage sets the order, and its helpers share the painter and one PageWriter, so a font
 * or colour set in one helper stays in force in the next. FrameOf turns the number of points into
 * a row height, and both the frame's lines and the rows' texts are placed from it, which keeps
 * them together. The edition and the voyage body choose the last column, the row labels and the
 * time suffix.
 */
#include "voyage/voyage_page.h"

#include "data/navigation.h"
#include "data/text_helpers.h"
#include "data/units.h"
#include "printing/metric_page.h"
#include "symbols/symbol_style.h"
#include "symbols/symbols.h"
#include "voyage/voyage_page_texts.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace {

const QColor kNavy(0, 0, 128);
constexpr int kPenWidth = 50;  // 0.5 mm

// The frame's edges and columns.
constexpr int kFrameLeft = 10000;
constexpr int kFrameTop = 2500;
constexpr int kFrameRight = 27000;
// The first row's upper edge. The texts are placed from kRowsTop, 450 units higher, because their
// offsets of half a row and a whole row are added to it.
constexpr int kFirstLine = 3950;
constexpr int kRowsTop = 3500;

// The printed face; fontconfig stands in a metric twin where Arial itself is missing.
constexpr const char* kPageFace = "Arial";

// Dates and months are written in English, as every other word of the page.
QString PageTime(const QDateTime& time, const QString& format)
{
    return QLocale::c().toString(time, format);
}

// Holds the colour itself and passes it with each text, while the font is set on the painter. The
// lines drawn between texts can therefore change the pen without changing the text colour.
class PageWriter {
public:
    PageWriter(QPainter& painter, int pixelsPerInch) : painter_(painter), ppi_(pixelsPerInch) {}

    void SetFont(int points, bool bold = false)
    {
        QFont font(QString::fromLatin1(kPageFace));
        // A size in points becomes the font size of the 0.01 mm units, and that the height in
        // those units the device draws it with.
        font.setPixelSize(std::max(1, PrintFontPixels(SetPrintFontPoints(points, ppi_), ppi_)));
        font.setBold(bold);
        painter_.setFont(font);
    }
    void SetColour(const QColor& colour) { colour_ = colour; }
    void Text(int x, int y, const QString& text)
    {
        DrawTextTopLeft(painter_, QPoint(x, y), text, colour_);
    }

private:
    QPainter& painter_;
    int ppi_;
    QColor colour_ = Qt::black;
};

// Each pass of the loop draws a row's upper edge, the first one parting the headings from the
// rows. The last row's lower edge is the rectangle's own. Five rows of 2000 put the bottom at 3950
// + 5 * 2000 = 13950, just above the source texts at 14000.
void DrawFrame(QPainter& painter, const SheetFrame& frame)
{
    painter.setPen(QPen(Qt::black, kPenWidth));
    painter.setBrush(Qt::NoBrush);
    const int bottom = kFirstLine + frame.lineCount * frame.rowHeight;
    painter.drawRect(QRect(kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, bottom - kFrameTop));
    for (int j = 0; j < frame.lineCount; ++j) {
        const int y = kFirstLine + j * frame.rowHeight;
        painter.drawLine(kFrameLeft, y, kFrameRight, y);
    }
    for (const int x : {11000, 13000, 15000, 18000, 21000, 24000})
        painter.drawLine(x, kFrameTop, x, bottom);
}

// Writes in the font and colour the caller has set. The choice of the last column must match the
// one in DrawRow, or the headings would name other values than the cells show.
void DrawColumnHeadings(PageWriter& out, bool group2)
{
    const struct {
        int x;
        int y;
        const char* text;
    } headings[] = {
        {10300, 2950, "No"},         {11300, 2950, "Position"},   {13300, 2550, "Estimated"},
        {13400, 3000, "time of"},    {13500, 3400, "arrival"},    {16000, 2950, "Wind[kt]"},
        {15250, 3450, "[Bft]"},      {17000, 3450, "[m/s]"},      {18500, 2950, "Wind waves"},
        {19250, 2550, "height [m]"}, {18250, 3450, "[s]"},        {19200, 3450, "Length [m]"},
        {21500, 2950, "Swell"},      {22250, 2550, "height [m]"}, {21250, 3450, "[s]"},
        {22200, 3450, "Length [m]"},
    };
    for (const auto& heading : headings)
        out.Text(heading.x, heading.y, QString::fromLatin1(heading.text));
    if (group2) {
        out.Text(24500, 2950, QStringLiteral("Trip"));
        out.Text(24200, 2550, QStringLiteral("spd [kt]"));
        out.Text(24200, 3450, QStringLiteral("dist [nm]"));
        out.Text(25800, 3450, QStringLiteral("time [h]"));
    } else {
        out.Text(24500, 2950, QStringLiteral("Current"));
        out.Text(26250, 3450, QStringLiteral("[kt]"));
    }
}

void DrawFixedTexts(PageWriter& out, const VoyagePage& page)
{
    out.SetColour(kNavy);
    out.SetFont(14, true);
    out.Text(1100, 970, QStringLiteral("KLD Marine Weather Info System"));
    out.SetFont(20, true);
    out.Text(2000, 1700, QStringLiteral(" Voyage Forecast"));

    out.SetColour(Qt::black);
    out.SetFont(page.printerFontPoints);
    const bool group2 = IsSheetGroup2(page.edition);
    DrawColumnHeadings(out, group2);

    const TextTable& texts = VoyagePageTexts();
    out.Text(1500, 14000, texts.Text(QStringLiteral("STR27"), page.language));
    out.Text(1500, 14500,
             (group2 ? QStringLiteral("KLD: ") : QStringLiteral("KLD and HYD: ")) +
                 PageTime(page.forecastBaseTime, QStringLiteral("dd/MMM/yyyy hh")) +
                 QStringLiteral(" UTC"));
    out.Text(1500, 15000,
             texts.Text(QStringLiteral("STR26"), page.language) +
                 PageTime(page.compiledAt, QStringLiteral("dd/MMM/yyyy hh:mm")) +
                 QStringLiteral(" UTC"));
}

// Draws the empty box and its heading; the warnings themselves come later from DrawTextBlocks, and
// only if the table was not cut short. The bold font is left set, so the next helper has to choose
// its own.
void DrawWarningsBox(QPainter& painter, PageWriter& out, int fontPoints)
{
    painter.setPen(QPen(Qt::black, kPenWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(1000, 17000, 8100, 3000));
    out.SetFont(fontPoints, true);
    const QString heading = QStringLiteral("Warnings");
    out.Text(4000, 17200, heading);
    // Underlined by hand: Qt draws the underline of a laid-out text in device pixels, away
    // from the text, when the painter maps other units.
    const FontMeasures measures = MeasureFont(painter);
    const int width = QFontMetrics(painter.font(), painter.device()).horizontalAdvance(heading);
    // The text is placed by its top edge, so the ascent leads down to the baseline and a twelfth
    // of the height sets the line below it. With an ascent of 400 and a height of 480, the line
    // lies at 17200 + 400 + 40 = 17640 and is 30 thick.
    const int y = 17200 + measures.ascent + measures.height / 12;
    // At least 1, since Qt takes a pen of width 0 as one device pixel wide whatever the scale.
    painter.setPen(QPen(Qt::black, std::max(1, measures.height / 16)));
    painter.drawLine(4000, y, 4000 + width, y);
}

void DrawHeadingLines(PageWriter& out, const VoyagePage& page)
{
    const QString zone =
        page.body == VoyageBody::Ferry ? QStringLiteral(" LT") : QStringLiteral(" UTC");
    // Navy stays the writer's colour after this helper, so the rows and the text blocks are
    // written in it too.
    out.SetColour(kNavy);
    out.SetFont(14);
    out.Text(10500, 500, page.shipName);
    out.Text(10500, 1200,
             PageTime(page.departure, QStringLiteral("dd MMM hh:mm")) + zone +
                 QStringLiteral("   Departure from: ") + page.fromName);
    out.Text(10500, 1900,
             PageTime(page.arrival, QStringLiteral("dd MMM hh:mm")) + zone +
                 QStringLiteral("   Arrival at: ") + page.arrivalName);
    out.Text(21000, 500, QStringLiteral("Distance: %1 nm").arg(RoundHalfEven(page.distanceNm)));
    out.Text(21000, 1200,
             QStringLiteral("Running time: %1 h").arg(RoundHalfEven(page.runningHours)));
    out.Text(21000, 1900, QStringLiteral("Mean speed: %1 kt").arg(RoundHalfEven(page.meanSpeedKt)));
}

// The three lines a row is written on.
struct RowLines {
    int label = 0;  // B: the number and the symbols
    int upper = 0;  // C
    int lower = 0;  // D
};

// Places the texts of a row from its height v. With v = 2000 the first row has its upper text at
// 1000 + 3500 = 4500 and its lower one at 5500, and each further row adds 2000. The font size
// matters only to the label line of a ferry row.
RowLines LinesOfRow(const VoyagePage& page, int index, int rowHeight, int fontSize,
                    VoyageSurface surface)
{
    const int v = rowHeight;
    RowLines lines;
    lines.upper = v / 2 + kRowsTop + index * v;
    lines.lower = v + kRowsTop + index * v;
    if (page.body == VoyageBody::Ferry) {
        lines.label = (fontSize + v) / 2 + kRowsTop + index * v;
    } else {
        const int x = kRowsTop + v / 2;
        const int percent = surface == VoyageSurface::Printer ? 15 : 10;
        // The percentage is taken from the first row's middle and not from the row's own, so the
        // shift is the same in every row. With v = 2000, x is 4500 and the label line lies at 5175
        // on the printer and at 4950 in the preview, before the row's offset is added.
        lines.label = x + (percent * x) / 100 + index * v;
    }
    return lines;
}

void DrawRow(QPainter& painter, PageWriter& out, const SymbolStyle& style, const VoyagePage& page,
             int index, const RowLines& lines)
{
    const SheetRow& row = page.rows[size_t(index)];
    const bool group1 = IsSheetGroup1(page.edition);
    const bool group2 = IsSheetGroup2(page.edition);
    // Taken from the rows present, not from pointCount. A table with a single row is labelled
    // "Start", as the first index is tested before the last.
    const bool last = index + 1 == int(page.rows.size());
    if (group1 && (index == 0 || last))
        out.Text(10200, lines.label, index == 0 ? QStringLiteral("Start") : QStringLiteral("End"));
    else
        out.Text(10500, lines.label, QString::number(row.number));

    out.Text(11200, lines.upper, PositionText(0, row.lat, page.degreesAndMinutes));
    out.Text(11200, lines.lower, PositionText(1, row.lon, page.degreesAndMinutes));
    const QString zone =
        page.body == VoyageBody::Ferry ? QStringLiteral(" LT") : QStringLiteral(" UTC");
    out.Text(13200, lines.upper, PageTime(row.time, QStringLiteral("dd.MMM")));
    out.Text(13200, lines.lower, PageTime(row.time, QStringLiteral("hh:mm")) + zone);

    const int symbolY = lines.label - 150;
    // Zero is a real value and draws the calm symbol's call with its texts; -1 leaves the barb and
    // both texts out.
    if (row.windSpeed > -1) {
        DrawWindBarb(16500, symbolY, painter, style, 1, false, false, row.windSpeed, row.windDir);
        out.Text(15500, lines.lower, KnotsToBeaufortText(row.windSpeed));
        out.Text(17250, lines.lower,
                 QString::number(RoundHalfEven(KnotsToMetresPerSecond(row.windSpeed))));
    }

    // The ferry rows take any negative height as missing, the route's rows -1 and below.
    const auto present = [&page](double height) {
        return page.body == VoyageBody::Ferry ? height >= 0 : height > -1;
    };
    // One routine serves the wind sea and the swell, which differ only in their columns. A missing
    // height drops the whole cell group, whereas a missing period or length leaves just its own
    // text blank.
    const auto sea = [&](int arrowX, int periodX, int valueX, double height, double dir, int period,
                         int length) {
        if (!present(height))
            return;
        DrawSeaArrow(arrowX, symbolY, painter, style, 1, false, -1, height, dir);
        if (period >= 0)
            out.Text(periodX, lines.lower, QString::number(period) + u's');
        out.Text(valueX, lines.upper, TenthsText(height));
        if (length >= 0)
            out.Text(valueX, lines.lower, QString::number(length));
    };
    sea(19500, 18500, 20250, row.windSeaHeight, row.windSeaDir, row.windSeaPeriod,
        row.windSeaLength);
    sea(22500, 21500, 23250, row.swellHeight, row.swellDir, row.swellPeriod, row.swellLength);

    if (group2) {
        // The first row has no leg behind it and stays blank here. A group 2 edition without trip
        // values does not fall back to the current, because its column is headed for the trip.
        if (index > 0 && row.trip) {
            const TripCells& trip = *row.trip;
            out.Text(24400, lines.upper, QString::number(RoundHalfEven(trip.speedKt)));
            out.Text(24400, lines.lower, QString::number(RoundHalfEven(trip.distanceNm)));
            // The hours are distance over speed, so 36 nm at 12 kt shows 3. A speed of zero writes
            // a blank instead of dividing.
            out.Text(25850, lines.lower,
                     trip.speedKt == 0
                         ? QStringLiteral(" ")
                         : QString::number(RoundHalfEven(trip.distanceNm / trip.speedKt)));
        }
    } else if (row.currentSpeed > -1) {
        // The arrow is given the opposite of the stored direction: 90 goes in as 270, and 200 as
        // 380, as the sum is not brought back below 360. A current of zero still gets its arrow
        // but no number.
        DrawSeaArrow(25500, symbolY, painter, style, kCurrentArrow, false, -1, row.currentSpeed,
                     row.currentDir + 180);
        if (row.currentSpeed > 0)
            out.Text(26250, lines.lower, TenthsText(row.currentSpeed));
    }
}

// The blocks step down by 500 a line. At most three navigation texts are written, at 17700, 18200
// and 18700, and the line at 19200 follows only when all three are there. It holds the first line
// of "navmin.txt", or the standard text when that is empty.
void DrawTextBlocks(PageWriter& out, const VoyagePage& page)
{
    for (int i = 0; i < page.warnings.size(); ++i)
        out.Text(1250, 17700 + 500 * i, page.warnings[i]);
    for (int i = 0; i < page.trend.size(); ++i)
        out.Text(10500, 18200 + 500 * i, page.trend[i]);
    const int navLines = std::min<int>(3, int(page.navigationTexts.size()));
    for (int i = 0; i < navLines; ++i)
        out.Text(18200, 17700 + 500 * i, page.navigationTexts[i]);
    if (navLines == 3)
        out.Text(18200, 19200,
                 page.navminFirstLine.isEmpty()
                     ? VoyagePageTexts().Text(QStringLiteral("Str16"), page.language)
                     : page.navminFirstLine);
}

}  // namespace

bool IsSheetGroup1(Edition edition)
{
    return edition == Edition::MAREVA || edition == Edition::VELIRA ||
           edition == Edition::ZONARIS || edition == Edition::EXPLORA;
}

// Both editions here are in group 1 as well, so they combine the "Start" and "End" labels with the
// trip columns. VELIRA and EXPLORA have the labels but keep the current.
bool IsSheetGroup2(Edition edition)
{
    return edition == Edition::MAREVA || edition == Edition::ZONARIS;
}

// More points give lower rows. A ferry route of 7 points has 5 rows between its harbours, each
// 3015 - 1015 = 2000 high; a chart route of 5 points also gets 2500 - 500 = 2000. The height stays
// positive up to 20 points for a ferry voyage and 24 for the chart's route. Fewer than two ferry
// points give no row lines.
SheetFrame FrameOf(const VoyagePage& page)
{
    const int n = page.pointCount;
    if (page.body == VoyageBody::Ferry)
        return {3015 - 145 * n, std::max(0, n - 2)};
    return {2500 - 100 * n, n};
}

// The picture goes first so that the frame and texts lie over it. The painter's state is saved and
// restored around the whole page, so the caller gets back its own pen, brush and font.
void DrawVoyagePage(QPainter& painter, const VoyagePage& page, VoyageSurface surface,
                    int pixelsPerInch)
{
    painter.save();
    PageWriter out(painter, pixelsPerInch);
    if (!page.routePicture.isNull())
        painter.drawImage(QRect(1000, 3200, 8500, 10000), page.routePicture);

    const SheetFrame frame = FrameOf(page);
    DrawFrame(painter, frame);
    DrawFixedTexts(out, page);
    DrawWarningsBox(painter, out, page.printerFontPoints);
    DrawHeadingLines(out, page);

    // The symbols are drawn large in these units, sized by the number of the route's points.
    SymbolStyle style;
    style.largeModeFlag = page.pointCount > 1;
    style.routePointCount = page.pointCount;
    // Set again because the heading lines left the font at 14 points.
    out.SetFont(page.printerFontPoints);
    const int fontSize = SetPrintFontPoints(page.printerFontPoints, pixelsPerInch);
    for (int i = 0; i < int(page.rows.size()); ++i)
        DrawRow(painter, out, style, page, i,
                LinesOfRow(page, i, frame.rowHeight, fontSize, surface));

    // When the table was cut short, the warnings box still stands with its heading, but stays
    // empty.
    if (!page.endsAfterRows)
        DrawTextBlocks(out, page);
    painter.restore();
}
