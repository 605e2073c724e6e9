/*
 * Lays out plain text as pages and draws it. The layout routines know only millimetres and the
 * abstract surface: they walk y downwards as negative numbers, begin a new page when one is full
 * and repeat the heading there. PainterTextPageSurface turns their calls into device dots and Qt
 * fonts, and PaintTextPages ties it to a paged device for the length of one callback. The first
 * page is taken as already begun, so NewPage is called only between pages.
 */
#include "printing/text_pages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kHeaderFontMm = 4.0;
constexpr double kHeaderRuleDrop = 8.0;
constexpr double kHeaderRuleWidth = 0.3;
constexpr double kPageNumberFromRight = 20.0;
constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kReportTitlePoints = 12.0;
constexpr double kReportLinePoints = 10.0;
constexpr int kTableHeadingPoints = 14;
constexpr double kTableLineSpacing = 1.5;

}  // namespace

// Moves the caller's y past the header, so that the first line can be printed at y straight away:
// from -20 with a gap of 5 it ends at -20 - 8 - 5 = -33.
void TextPagePrinter::PrintPageHeader(double& y, double left, const QString& title, double gap,
                                      double width)
{
    surface_.Text(left, y, title, PageFont::PrinterBold);
    surface_.Text(width - kPageNumberFromRight, y, QStringLiteral("Seite %1").arg(page_),
                  PageFont::PrinterBold);
    y -= kHeaderRuleDrop;
    surface_.Rule(left, width, y, kHeaderRuleWidth);
    y -= gap;
}

void TextPagePrinter::PrintLineAt(double x, double y, const QString& text)
{
    surface_.Text(x, y, text, PageFont::Printer);
}

// The counter feeds the "Seite" number, so pages have to be begun here and not directly on the
// surface, and before their header is printed.
void TextPagePrinter::NewPage()
{
    surface_.NewPage();
    ++page_;
}

void PrintAllTextPages(TextPageSurface& surface, const QString& title, const QStringList& lines,
                       QSizeF pageMm)
{
    PrintAllTextPages(surface, title, title, lines, pageMm);
}

void PrintAllTextPages(TextPageSurface& surface, const QString& firstTitle,
                       const QString& laterTitle, const QStringList& lines, QSizeF pageMm)
{
    TextPagePrinter printer(surface);
    double y = kTextPageTop;
    printer.PrintPageHeader(y, kTextPageLeft, firstTitle, kTextPageGap, pageMm.width());
    for (const QString& line : lines) {
        // Tested before a line is printed, not after, so the last line never leaves a headed page
        // without text behind it. On a page 277 mm high the limit is -267: lines run from -33 to
        // -263, 47 of them, and the next at -268 goes over.
        if (y < kTextPageBottomRoom - pageMm.height()) {
            printer.NewPage();
            y = kTextPageTop;
            printer.PrintPageHeader(y, kTextPageLeft, laterTitle, kTextPageGap, pageMm.width());
        }
        printer.PrintLineAt(kTextPageLeft, y, line);
        y -= kTextLineStep;
    }
}

double PointsToMm(int points)
{
    return std::abs(points) * kMmPerPoint;
}

void PrintTablePages(TextPageSurface& surface, const QString& heading, const QStringList& lines,
                     int fontPoints)
{
    // fontPoints only spaces the lines; PainterTextPageSurface sizes the letters by its own font
    // setting, so both need the same value. At 10 points a step is 1.5 × 3.53 = 5.29 mm, which
    // puts 43 lines between -35 and -260.
    const double lineStep = kTableLineSpacing * PointsToMm(fontPoints);
    surface.Text(kTableHeadingX, kTableHeadingY, heading, PageFont::TableHeading);
    double y = kTableTop;
    for (const QString& line : lines) {
        if (y < kTableLowest) {
            surface.NewPage();
            surface.Text(kTableHeadingX, kTableHeadingY, heading, PageFont::TableHeading);
            y = kTableTop;
        }
        surface.Text(kTableLeft, y, line, PageFont::TableLine);
        y -= lineStep;
    }
}

void PrintTextReport(TextPageSurface& surface, const QString& title, const QString& pageLabel,
                     const QStringList& lines, QSizeF pageMm)
{
    // At least one line a page, however small the paper.
    const int perPage =
        std::max(1, int(std::floor((pageMm.height() - kReportHeaderHeight) / kReportLineStep)));
    // Rounded up, so a part-filled last page counts: 271.6 mm of height holds 58 lines, and 100
    // lines need (100 + 57) / 58 = 2 pages. Without lines there is still one page with its header.
    const int pages = std::max(1, int((lines.size() + perPage - 1) / perPage));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            surface.NewPage();
        surface.Text(0.0, 0.0, title, PageFont::ReportTitle);
        surface.Text(pageMm.width(), 0.0, pageLabel + QString::number(page + 1),
                     PageFont::ReportTitle, true);
        const qsizetype first = qsizetype(page) * perPage;
        const qsizetype end = std::min(lines.size(), first + perPage);
        for (qsizetype i = first; i < end; ++i)
            surface.Text(0.0, -kReportHeaderHeight - double(i - first) * kReportLineStep, lines[i],
                         PageFont::ReportLine);
    }
}

// The painter and the paged device are only referred to and must outlive the surface.
PainterTextPageSurface::PainterTextPageSurface(QPainter& painter, QPagedPaintDevice* pages,
                                               double dotsPerMm, PrinterFont printerFont)
    : painter_(painter), pages_(pages), dotsPerMm_(dotsPerMm), printerFont_(std::move(printerFont))
{
}

// The painter stays active across the page change. Without a paged device the following text lands
// on the same page.
void PainterTextPageSurface::NewPage()
{
    if (pages_ != nullptr)
        pages_->newPage();
}

void PainterTextPageSurface::Text(double x, double y, const QString& text, PageFont font,
                                  bool rightAligned)
{
    QFont chosen;
    double heightMm = kHeaderFontMm;
    switch (font) {
        case PageFont::Printer:
        case PageFont::PrinterBold:
            chosen.setFamily(printerFont_.name);
            chosen.setBold(font == PageFont::PrinterBold);
            break;
        case PageFont::TableHeading:
            chosen.setFamily(printerFont_.name);
            chosen.setBold(true);
            heightMm = PointsToMm(kTableHeadingPoints);
            break;
        case PageFont::TableLine:
            chosen.setFamily(printerFont_.name);
            heightMm = PointsToMm(printerFont_.points);
            break;
        case PageFont::ReportTitle:
            chosen.setFamily(QStringLiteral("Arial"));
            chosen.setBold(true);
            chosen.setUnderline(true);
            heightMm = kReportTitlePoints * kMmPerPoint;
            break;
        case PageFont::ReportLine:
            chosen.setFamily(QStringLiteral("Courier New"));
            chosen.setStyleHint(QFont::TypeWriter);
            heightMm = kReportLinePoints * kMmPerPoint;
            break;
    }
    // Sized in pixels from dotsPerMm, so the height does not depend on the resolution the device
    // reports: 4 mm at 23.62 dots is 94 pixels. Qt takes only sizes above zero, hence the lower
    // bound.
    chosen.setPixelSize(std::max(1, int(std::lround(heightMm * dotsPerMm_))));
    painter_.setFont(chosen);
    painter_.setPen(QPen(Qt::black, 0));
    // Measured for the painter's device, since screen metrics would misplace right-aligned text
    // and the baseline.
    const QFontMetricsF metrics(chosen, painter_.device());
    double left = x * dotsPerMm_;
    if (rightAligned)
        left -= metrics.horizontalAdvance(text);
    // drawText wants the baseline, so the ascent is added to make y the top of the line; the sign
    // turns because Qt counts y downwards as positive.
    painter_.drawText(QPointF(left, -y * dotsPerMm_ + metrics.ascent()), text);
}

void PainterTextPageSurface::Rule(double fromX, double toX, double y, double widthMm)
{
    painter_.setPen(QPen(Qt::black, widthMm * dotsPerMm_));
    painter_.drawLine(QPointF(fromX * dotsPerMm_, -y * dotsPerMm_),
                      QPointF(toX * dotsPerMm_, -y * dotsPerMm_));
    // Back to the thinnest pen for what follows.
    painter_.setPen(QPen(Qt::black, 0));
}

// The surface lives only during the call to paint, which must not keep it. The painter is
// destroyed on return and thereby ends the document.
void PaintTextPages(QPagedPaintDevice& pages, double dotsPerMm, const PrinterFont& printerFont,
                    const std::function<void(TextPageSurface&)>& paint)
{
    QPainter painter(&pages);
    if (!painter.isActive())
        return;
    PainterTextPageSurface surface(painter, &pages, dotsPerMm, printerFont);
    paint(surface);
}
