/*
 * Checks where the printing functions put text and rules, mostly without drawing. The functions
 * call NewPage, Text and Rule on a recording surface, and the tests then read back which string
 * landed on which page and where. Positions are in millimetres, with y negative and falling down
 * the page. Two tests use the painter surface on an image instead and look at its pixels, to check
 * the scale and the font size.
 */
#include "printing/text_pages.h"
#include "support/qt_printers.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// What was printed, page by page.
struct PrintedText {
    int page;
    double x;
    double y;
    QString text;
    PageFont font;
    bool rightAligned;
};
struct PrintedRule {
    int page;
    double fromX;
    double toX;
    double y;
    double width;
};

// Keeps the calls in the order they came, so front() and back() are the first and last thing
// printed. Each entry is stamped with the current page, so a page change made too early or too
// late shows as lines on the wrong page.
class RecordingSurface : public TextPageSurface {
public:
    void NewPage() override { ++page; }
    void Text(double x, double y, const QString& text, PageFont font, bool rightAligned) override
    {
        texts.push_back({page, x, y, text, font, rightAligned});
    }
    void Rule(double fromX, double toX, double y, double width) override
    {
        rules.push_back({page, fromX, toX, y, width});
    }

    // The regular lines of one page.
    std::vector<PrintedText> LinesOf(int onPage, PageFont font) const
    {
        // The font tells the parts of a page apart: one call fetches the body lines and another
        // the header, each in printing order.
        std::vector<PrintedText> lines;
        for (const PrintedText& t : texts)
            if (t.page == onPage && t.font == font)
                lines.push_back(t);
        return lines;
    }

    // Starts at 1 because the first page is there before any NewPage call; after printing it is
    // also the number of pages used.
    int page = 1;
    std::vector<PrintedText> texts;
    std::vector<PrintedRule> rules;
};

QStringList Numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

}  // namespace

TEST(TextPages, AOneHundredAndFiftyLineTextPuts51LinesOnAnA4Page)
{
    RecordingSurface surface;
    PrintAllTextPages(surface, "KLD FX NV MAREVA / Nordeuropa Wetterlage", Numbered(150),
                      QSizeF(200, 297));
    // 150 lines make 51 + 51 + 48. The last line of a full page stands at -33 - 50 x 5 = -283; the
    // next would be at -288, below the 287 mm limit.
    EXPECT_EQ(surface.page, 3);
    const std::vector<PrintedText> first = surface.LinesOf(1, PageFont::Printer);
    ASSERT_EQ(first.size(), 51u);
    // 33 mm below the top, 5 mm apart, the last no lower than 287 mm less a step.
    EXPECT_DOUBLE_EQ(first.front().y, -33.0);
    EXPECT_DOUBLE_EQ(first[1].y, -38.0);
    EXPECT_DOUBLE_EQ(first.back().y, -283.0);
    EXPECT_EQ(first.front().text, "line 1");
    EXPECT_DOUBLE_EQ(first.front().x, 20.0);
    EXPECT_EQ(surface.LinesOf(2, PageFont::Printer).size(), 51u);
    const std::vector<PrintedText> third = surface.LinesOf(3, PageFont::Printer);
    ASSERT_EQ(third.size(), 48u);
    EXPECT_EQ(third.front().text, "line 103");
    EXPECT_DOUBLE_EQ(third.front().y, -33.0);
    EXPECT_EQ(third.back().text, "line 150");
}

TEST(TextPages, EveryPageIsHeadedWithTitlePageNumberAndRule)
{
    RecordingSurface surface;
    PrintAllTextPages(surface, "KLD FX NV MAREVA / Titel", Numbered(60), QSizeF(190, 287));
    ASSERT_EQ(surface.page, 2);
    for (int page = 1; page <= 2; ++page) {
        const std::vector<PrintedText> header = surface.LinesOf(page, PageFont::PrinterBold);
        ASSERT_EQ(header.size(), 2u) << page;
        EXPECT_EQ(header[0].text, "KLD FX NV MAREVA / Titel");
        EXPECT_DOUBLE_EQ(header[0].x, 20.0);
        EXPECT_DOUBLE_EQ(header[0].y, -20.0);
        EXPECT_EQ(header[1].text, QStringLiteral("Seite %1").arg(page));
        EXPECT_DOUBLE_EQ(header[1].x, 170.0);
        EXPECT_DOUBLE_EQ(header[1].y, -20.0);
    }
    // One rule a page, 8 mm below the title, from the text margin at 20 to the full width of 190.
    ASSERT_EQ(surface.rules.size(), 2u);
    for (const PrintedRule& rule : surface.rules) {
        EXPECT_DOUBLE_EQ(rule.fromX, 20.0);
        EXPECT_DOUBLE_EQ(rule.toX, 190.0);
        EXPECT_DOUBLE_EQ(rule.y, -28.0);
        EXPECT_DOUBLE_EQ(rule.width, 0.3);
    }
}

TEST(TextPages, FurtherPagesCanCarryAnotherTitle)
{
    RecordingSurface surface;
    // This overload takes the title of page 1, then the one for the further pages. They differ
    // only in the case of one letter, which QString's == does tell apart.
    PrintAllTextPages(surface, "KLD FX NV NAVIRO / NavText", "KLD FX NV NAVIRO / Navtext",
                      Numbered(120), QSizeF(190, 287));
    ASSERT_EQ(surface.page, 3);
    const char* titles[] = {"KLD FX NV NAVIRO / NavText", "KLD FX NV NAVIRO / Navtext",
                            "KLD FX NV NAVIRO / Navtext"};
    for (int page = 1; page <= 3; ++page) {
        const std::vector<PrintedText> header = surface.LinesOf(page, PageFont::PrinterBold);
        ASSERT_EQ(header.size(), 2u) << page;
        EXPECT_EQ(header[0].text, titles[page - 1]) << page;
        EXPECT_EQ(header[1].text, QStringLiteral("Seite %1").arg(page));
    }
}

TEST(TextPages, AFullLastPageLeavesNoEmptyPageBehind)
{
    // 51 lines fill the page exactly, so a new page may begin only when another line is waiting,
    // not after the last one that fits. No lines at all still leave one page, without body text.
    for (const int count : {51, 1, 0}) {
        RecordingSurface surface;
        PrintAllTextPages(surface, "T", Numbered(count), QSizeF(200, 297));
        EXPECT_EQ(surface.page, 1) << count;
        EXPECT_EQ(surface.LinesOf(1, PageFont::Printer).size(), size_t(count));
    }
    RecordingSurface surface;
    PrintAllTextPages(surface, "T", Numbered(52), QSizeF(200, 297));
    EXPECT_EQ(surface.page, 2);
}

TEST(TextPages, TheHeaderRoutineMovesTheRunningPositionBelowTheRule)
{
    RecordingSurface surface;
    TextPagePrinter printer(surface);
    double y = -20.0;
    // y goes in as the height of the title and comes back as the height of the first text line, 13
    // mm lower. The caller has to set it again before the next header, as happens below.
    printer.PrintPageHeader(y, 20.0, "KLD FX NV NAVIRO / NavText", 5.0, 210.0);
    EXPECT_DOUBLE_EQ(y, -33.0);
    // The page change must reach both the printer's own count, which the header prints, and the
    // surface, which files the header under page 2.
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    y = -20.0;
    printer.PrintPageHeader(y, 20.0, "KLD FX NV NAVIRO / Navtext", 5.0, 210.0);
    EXPECT_EQ(surface.texts.back().text, "Seite 2");
    EXPECT_EQ(surface.texts.back().page, 2);
}

TEST(TextPages, TheReportHoldsEveryLineFromTheFirstOn)
{
    RecordingSurface surface;
    const QSizeF inside(210 - 2 * kReportMargin, 297 - 2 * kReportMargin);
    const QStringList lines = Numbered(130);
    PrintTextReport(surface, "KLD FX NV MAREVA / Nordeuropa Wetterlage", "Seite ", lines, inside);
    QStringList printed;
    for (const PrintedText& t : surface.texts)
        if (t.font == PageFont::ReportLine)
            printed << t.text;
    EXPECT_EQ(printed, lines);
    // floor((271.6 - 10) / 4.5) = 58 lines a page.
    EXPECT_EQ(surface.page, 3);
    const std::vector<PrintedText> first = surface.LinesOf(1, PageFont::ReportLine);
    ASSERT_EQ(first.size(), 58u);
    EXPECT_DOUBLE_EQ(first.front().y, -10.0);
    EXPECT_EQ(surface.LinesOf(3, PageFont::ReportLine).front().text, "line 117");
    const std::vector<PrintedText> heading = surface.LinesOf(3, PageFont::ReportTitle);
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[0].text, "KLD FX NV MAREVA / Nordeuropa Wetterlage");
    EXPECT_FALSE(heading[0].rightAligned);
    EXPECT_EQ(heading[1].text, "Seite 3");
    EXPECT_TRUE(heading[1].rightAligned);
    // The page number is placed by its right end, at the full usable width.
    EXPECT_DOUBLE_EQ(heading[1].x, inside.width());
}

TEST(TextPages, ThePainterDrawsTheRuleAndTextsWhereThePageSaysInMillimetres)
{
    // Two dots to the millimetre on a page of 200 x 120 mm.
    QImage page(400, 240, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        // At 2 dots a millimetre the 20 mm margin is column 40 and the rule 28 mm down is row 56.
        // The pixel checks below stay a dot or two away from such edges.
        PainterTextPageSurface surface(painter, nullptr, 2.0, {QStringLiteral("DejaVu Sans Mono")});
        PrintAllTextPages(surface, "TITLE", {"XXXXXXXX"}, QSizeF(200, 120));
    }
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    // The rule 28 mm below the top, from 20 mm to the right edge.
    EXPECT_TRUE(dark(41, 56));
    EXPECT_TRUE(dark(300, 56));
    EXPECT_FALSE(dark(36, 56));
    // The line of text between 33 and 37 mm below the top, from 20 mm on.
    bool inked = false;
    for (int y = 66; y < 74 && !inked; ++y)
        for (int x = 40; x < 70 && !inked; ++x)
            inked = dark(x, y);
    EXPECT_TRUE(inked);
    // Nothing left of the margin or between rule and line.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 38; ++x)
            ASSERT_FALSE(dark(x, y)) << x << "," << y;
    for (int x = 0; x < 400; ++x)
        EXPECT_FALSE(dark(x, 62)) << x;
}

// The lines follow the printer font size of the settings, 1.5 font heights apart, from 35 mm
// down to 260 mm below the top.
TEST(TextPages, ATableOf80LinesFillsItsPagesByThePrinterFontSize)
{
    const struct {
        int points;
        int perPage;
        int pages;
    } cases[] = {
        {8, 54, 2},
        {10, 43, 2},
        {12, 36, 3},
    };
    // With the first line at 35 mm, a page holds floor(225 / step) + 1 lines. At 10 points the
    // step is 1.5 x 10 x 25.4 / 72 = 5.29 mm, which gives 42 + 1 = 43. At 12 points 36 + 36 + 8
    // lines take three pages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        RecordingSurface surface;
        PrintTablePages(surface, "KLD MAREVA 2000", Numbered(80), c.points);
        EXPECT_EQ(surface.page, c.pages);
        for (int page = 1; page <= c.pages; ++page) {
            const std::vector<PrintedText> heading = surface.LinesOf(page, PageFont::TableHeading);
            ASSERT_EQ(heading.size(), 1u) << page;
            EXPECT_EQ(heading.front().text, "KLD MAREVA 2000");
            EXPECT_DOUBLE_EQ(heading.front().x, 30.0);
            EXPECT_DOUBLE_EQ(heading.front().y, -20.0);
        }
        const std::vector<PrintedText> first = surface.LinesOf(1, PageFont::TableLine);
        ASSERT_EQ(first.size(), std::size_t(c.perPage));
        EXPECT_DOUBLE_EQ(first.front().x, 10.0);
        EXPECT_DOUBLE_EQ(first.front().y, -35.0);
        EXPECT_NEAR(first[1].y, -35.0 - 1.5 * c.points * 25.4 / 72.0, 1e-9);
        // The line that did not fit begins the next page; none is lost or repeated.
        const std::vector<PrintedText> second = surface.LinesOf(2, PageFont::TableLine);
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(second.front().text, QStringLiteral("line %1").arg(c.perPage + 1));
        EXPECT_DOUBLE_EQ(second.front().y, -35.0);
        EXPECT_EQ(surface.LinesOf(c.pages, PageFont::TableLine).back().text, "line 80");
    }
}

// The table's lines are drawn at the printer font's size: 20 points stand twice as high as 10.
TEST(TextPages, TableLinesAreDrawnAtThePrinterFontSize)
{
    // Measures from the topmost to the lowest dark row. Capital H has a flat top and foot and no
    // descender, so this height follows the font size closely.
    const auto inkHeight = [](int points) {
        QImage page(400, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            PainterTextPageSurface surface(painter, nullptr, 4.0,
                                           {QStringLiteral("DejaVu Sans Mono"), points});
            surface.Text(5.0, -5.0, "HHHH", PageFont::TableLine);
        }
        // If nothing is drawn these start values remain and the height becomes -1 - 400 + 1 =
        // -400, which the check for more than 5 dots catches.
        int top = page.height();
        int bottom = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    const int small = inkHeight(10);
    ASSERT_GT(small, 5);
    // Heights are whole dots and doubling the small one doubles its rounding error, hence the
    // tolerance of 2.
    EXPECT_NEAR(inkHeight(20), 2 * small, 2);
}
