#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPagedPaintDevice;

// Printed pages of plain text: the text window's printout of all pages, its single-page
// report, and the navigation texts of the voyage forecast.

// The fonts a text page uses.
enum class PageFont {
    Printer,       // the "Font Name" setting, 4 mm high
    PrinterBold,   // the same, bold: page headers
    ReportTitle,   // Arial, bold and underlined: the report's page headers
    ReportLine,    // Courier New: the report's lines
    TableHeading,  // the "Font Name" setting, 14 points bold: a table printout's heading
    TableLine,     // the "Font Name" setting at the "Font Size" setting: a table's lines
};

// The printer font of the settings section "Drucker".
struct PrinterFont {
    QString name;
    int points = 10;
};

// Where printed text goes. Coordinates are millimetres from the top left corner of the
// printable area, x to the right and y downwards as negative numbers, as the page routines
// count them.
class TextPageSurface {
public:
    virtual ~TextPageSurface() = default;
    virtual void NewPage() = 0;
    // The text with the top of its line at y; right-aligned texts end at x.
    virtual void Text(double x, double y, const QString& text, PageFont font,
                      bool rightAligned = false) = 0;
    virtual void Rule(double fromX, double toX, double y, double widthMm) = 0;
};

// The page routines, counting the pages they begin.
class TextPagePrinter {
public:
    explicit TextPagePrinter(TextPageSurface& surface) : surface_(surface) {}

    // The title bold at (left, y) and "Seite " and the page number at (width - 20, y); a rule
    // 0.3 mm wide from left to width 8 mm lower; y is left `gap` below the rule.
    void PrintPageHeader(double& y, double left, const QString& title, double gap, double width);
    void PrintLineAt(double x, double y, const QString& text);
    void NewPage();
    int Page() const { return page_; }

private:
    TextPageSurface& surface_;
    int page_ = 1;
};

// Page geometry of a printout of all pages, in millimetres.
inline constexpr double kTextPageTop = -20.0;
inline constexpr double kTextPageLeft = 20.0;
inline constexpr double kTextPageGap = 5.0;
inline constexpr double kTextLineStep = 5.0;
// A new page begins when the next line would come closer than this to the bottom.
inline constexpr double kTextPageBottomRoom = 10.0;

// Prints every line under the title page after page on a printable area of pageMm: each page
// headed by PrintPageHeader, its lines 5 mm apart from 5 mm under the rule. A new page begins
// only for a line that would lie lower than 10 mm above the bottom, so no page is left empty.
void PrintAllTextPages(TextPageSurface& surface, const QString& title, const QStringList& lines,
                       QSizeF pageMm);
// The same with the first page headed by firstTitle and every further one by laterTitle.
void PrintAllTextPages(TextPageSurface& surface, const QString& firstTitle,
                       const QString& laterTitle, const QStringList& lines, QSizeF pageMm);

// The single-page report on A4 portrait with 12.7 mm margins (the surface's origin at the
// margins' corner): on every page the title at the left and pageLabel and the page number at
// the right, then the lines one under the other.
inline constexpr double kReportMargin = 12.7;
inline constexpr double kReportHeaderHeight = 10.0;
inline constexpr double kReportLineStep = 4.5;
void PrintTextReport(TextPageSurface& surface, const QString& title, const QString& pageLabel,
                     const QStringList& lines, QSizeF pageMm);

// Page geometry of a table printout, in millimetres: the heading, the lines' left edge and the
// first line's top, and the lowest top a line may have.
inline constexpr double kTableHeadingX = 30.0;
inline constexpr double kTableHeadingY = -20.0;
inline constexpr double kTableLeft = 10.0;
inline constexpr double kTableTop = -35.0;
inline constexpr double kTableLowest = -260.0;

// The height in millimetres of text of that many points (the sign ignored).
double PointsToMm(int points);

// Prints a fixed-width table page after page: on every page the heading, then as many lines
// in the printer font of `fontPoints` as fit from the top downward, 1.5 font heights apart; a
// line that would lie below the lowest begins the next page.
void PrintTablePages(TextPageSurface& surface, const QString& heading, const QStringList& lines,
                     int fontPoints);

// Draws text pages with a painter whose device has `dotsPerMm` dots to the millimetre; new
// pages are begun on the paged device (a printer), or not at all without one.
class PainterTextPageSurface : public TextPageSurface {
public:
    PainterTextPageSurface(QPainter& painter, QPagedPaintDevice* pages, double dotsPerMm,
                           PrinterFont printerFont);

    void NewPage() override;
    void Text(double x, double y, const QString& text, PageFont font,
              bool rightAligned = false) override;
    void Rule(double fromX, double toX, double y, double widthMm) override;

private:
    QPainter& painter_;
    QPagedPaintDevice* pages_;
    double dotsPerMm_;
    PrinterFont printerFont_;
};

// Paints on the pages (a printer, a PDF) through a surface in the printer font; nothing when
// they cannot be painted on.
void PaintTextPages(QPagedPaintDevice& pages, double dotsPerMm, const PrinterFont& printerFont,
                    const std::function<void(TextPageSurface&)>& paint);
