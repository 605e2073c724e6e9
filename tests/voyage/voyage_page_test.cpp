/*
 * Checks the printed voyage page, its frame and the place of the page in the preview. The text
 * tests fill a VoyagePage by hand, write it to a PDF and read the words back with their positions
 * in millimetres, so they see both wording and layout. The frame tests draw an empty page as a
 * picture and look for dark lines along one pixel column. The expected positions belong to the
 * landscape A4 layout, so a shift in the layout has to be followed here.
 */
#include "voyage/voyage_page.h"
#include "voyage/voyage_page_output.h"

#include <QTemporaryDir>

#include "support/pdf_words.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// An 8-point route across the Skagerrak as the chart computes it: departure 06 UTC, a leg of
// about 20 nm every two hours, wind sea and swell everywhere, a current at three points.
VoyagePage RoutePage(Edition edition)
{
    VoyagePage page;
    page.body = VoyageBody::Route;
    page.edition = edition;
    page.language = Language::English;
    page.pointCount = 8;
    page.shipName = QStringLiteral("Seeschwalbe");
    page.departure = QDateTime(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC);
    page.arrival = page.departure.addSecs(14 * 3600);
    page.fromName = QStringLiteral("Hirtshals");
    page.arrivalName = QStringLiteral("Kristiansand");
    // Distance, hours and speed have decimals on purpose: the headings must show them rounded,
    // 139.6 as 140 nm, 14.2 as 14 h and 9.8 as 10 kt.
    page.distanceNm = 139.6;
    page.runningHours = 14.2;
    page.meanSpeedKt = 9.8;
    page.forecastBaseTime = QDateTime(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC);
    page.compiledAt = QDateTime(QDate(2026, 12, 18), QTime(5, 12), Qt::UTC);
    for (int r = 0; r < 8; ++r) {
        SheetRow row;
        row.number = r;
        row.lat = 57.6 + 0.05 * r;
        row.lon = 9.9 - 0.2 * r;
        row.time = page.departure.addSecs(r * 2 * 3600);
        row.windSpeed = 22;
        row.windDir = 250;
        row.windSeaHeight = 14;
        row.windSeaDir = 250;
        row.windSeaPeriod = 5;
        row.windSeaLength = 39;
        row.swellHeight = 21;
        row.swellDir = 300;
        row.swellPeriod = 9;
        row.swellLength = 126;
        // Row 0 is the start and has no leg behind it. Each other leg is 20 nm at 10 kt, printed
        // as a time of 2 hours.
        if (r > 0)
            row.trip = TripCells{10, 20};
        page.rows.push_back(row);
    }
    // Speeds in tenths of a knot: a whole one with a fraction, one below 1 kt, and a zero that
    // must leave its cell empty.
    page.rows[2].currentSpeed = 12;
    page.rows[2].currentDir = 90;
    page.rows[3].currentSpeed = 7;
    page.rows[3].currentDir = 90;
    page.rows[4].currentSpeed = 0;
    page.rows[4].currentDir = 90;
    page.warnings = {QStringLiteral("Risk of gusts up to 7-8 Bft (16 m/s)")};
    page.trend = {QStringLiteral("18.12/01   2 m      6 Bft (13 m/s)")};
    return page;
}

// The PDF lives in a temporary folder that is deleted on return, so the words are read before
// that. A failed write is recorded but does not stop the test.
std::vector<PdfWord> PrintedWords(const VoyagePage& page)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("voyage.pdf"));
    EXPECT_TRUE(WriteVoyagePdf(page, file));
    return ReadPdfWords(file);
}

// The words whose left edge lies within the column (millimetres), top to bottom.
std::vector<PdfWord> WordsIn(const std::vector<PdfWord>& words, double left, double right,
                             double top, double bottom)
{
    // The left and top limits belong to the window, the right and bottom ones do not, so a word is
    // never counted in two adjoining windows.
    std::vector<PdfWord> found;
    for (const PdfWord& word : words)
        if (word.xMm >= left && word.xMm < right && word.yMm >= top && word.yMm < bottom)
            found.push_back(word);
    // Stable, so words at the same height keep the order in which they were read and a line can be
    // joined again from its words.
    std::stable_sort(found.begin(), found.end(),
                     [](const PdfWord& a, const PdfWord& b) { return a.yMm < b.yMm; });
    return found;
}

QStringList TextsOf(const std::vector<PdfWord>& words)
{
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.text;
    return texts;
}

// Joins the words with single spaces, which lets a test look for whole phrases without knowing
// where they stand.
QString AllText(const std::vector<PdfWord>& words)
{
    return TextsOf(words).join(u' ');
}

TEST(VoyagePagePdf, ChartRouteRowsRunFromStartToEndSeventeenMillimetresApart)
{
    // The number column of the table. The first and last of the eight rows are labelled by words,
    // and those between by their numbers 1 to 6.
    const std::vector<PdfWord> labels =
        WordsIn(PrintedWords(RoutePage(Edition::MAREVA)), 101, 108, 35, 170);
    EXPECT_EQ(TextsOf(labels), QStringList({"Start", "1", "2", "3", "4", "5", "6", "End"}));
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_NEAR(labels[i].yMm - labels[i - 1].yMm, 17.0, 0.3) << i;
}

TEST(VoyagePagePdf, HeadingsNameShipVoyageAndSource)
{
    const QString text = AllText(PrintedWords(RoutePage(Edition::MAREVA)));
    for (const char* expected :
         {"Seeschwalbe", "18 Dec 06:00 UTC Departure from: Hirtshals",
          "18 Dec 20:00 UTC Arrival at: Kristiansand", "Distance: 140 nm", "Running time: 14 h",
          "Mean speed: 10 kt", "KLD Marine Weather Info System", "Voyage Forecast",
          "Based on forecast supplied by:", "KLD: 18/Dec/2026 00 UTC",
          "compiled at 18/Dec/2026 05:12 UTC", "Estimated time of arrival"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

// The last column: the trip in MAREVA and ZONARIS, the current with its speed elsewhere.
TEST(VoyagePagePdf, LastColumnShowsTripOrCurrentByEdition)
{
    const struct {
        Edition edition;
        QStringList headings;
        QStringList values;  // the lower line of rows 2 to 4 at 262.5 mm or 258.5 mm
        const char* absentHeading;
    } cases[] = {
        {Edition::MAREVA, {"Trip", "spd", "dist", "time"}, {"2", "2", "2"}, "Current"},
        {Edition::ZONARIS, {"Trip", "spd", "dist", "time"}, {"2", "2", "2"}, "Current"},
        // A current of 12 tenths is 1.2 knots, 7 tenths 0.7, none is written for 0.
        {Edition::EXPLORA, {"Current", "[kt]"}, {"1.2", "0.7"}, "Trip"},
        {Edition::VELIRA, {"Current", "[kt]"}, {"1.2", "0.7"}, "Trip"},
    };
    for (const auto& c : cases) {
        // Each edition prints the same data, so only the choice of the last column can differ.
        const std::vector<PdfWord> words = PrintedWords(RoutePage(c.edition));
        const QString headings = TextsOf(WordsIn(words, 240, 270, 24, 36)).join(u' ');
        for (const QString& heading : c.headings)
            EXPECT_TRUE(headings.contains(heading))
                << int(c.edition) << " " << heading.toStdString();
        EXPECT_FALSE(headings.contains(QString::fromLatin1(c.absentHeading))) << int(c.edition);
        // Rows 2 to 4 have their lower line at 35 + 17 × (r + 1) mm.
        const std::vector<PdfWord> lower = WordsIn(words, 257, 270, 84, 125);
        EXPECT_EQ(TextsOf(lower), c.values) << int(c.edition);
    }
}

TEST(VoyagePagePdf, WarningsStandInTheirBoxUnderTheirHeading)
{
    const std::vector<PdfWord> words = PrintedWords(RoutePage(Edition::MAREVA));
    const std::vector<PdfWord> heading = WordsIn(words, 39, 42, 171, 174);
    ASSERT_EQ(TextsOf(heading), QStringList{"Warnings"});
    EXPECT_EQ(TextsOf(WordsIn(words, 12, 95, 176, 180)).join(u' '),
              "Risk of gusts up to 7-8 Bft (16 m/s)");
    // The trend stands in the next box to the right. Its text is padded with several spaces, which
    // vanish here because the words are joined with one.
    EXPECT_EQ(TextsOf(WordsIn(words, 104, 175, 181, 185)).join(u' '),
              "18.12/01 2 m 6 Bft (13 m/s)");
}

// The navigation block: three lines and the first line of "navmin.txt" (or the hint where
// there is none); fewer lines print alone.
TEST(VoyagePagePdf, NavigationTextsEndWithTheNavminLineOnlyAfterThreeLines)
{
    // Two lines print without the navmin line. Of four, the fourth is dropped and the navmin line
    // follows the third. With three and an empty navmin line, the hint takes that place.
    const struct {
        QStringList navigation;
        QString navmin;
        QStringList printed;
    } cases[] = {
        {{"NAVTEX 1", "NAVTEX 2"}, "Nautical warnings 18.12.", {"NAVTEX 1", "NAVTEX 2"}},
        {{"NAVTEX 1", "NAVTEX 2", "NAVTEX 3", "NAVTEX 4"},
         "Nautical warnings 18.12.",
         {"NAVTEX 1", "NAVTEX 2", "NAVTEX 3", "Nautical warnings 18.12."}},
        {{"NAVTEX 1", "NAVTEX 2", "NAVTEX 3"},
         "",
         {"NAVTEX 1", "NAVTEX 2", "NAVTEX 3", "More details: hints/navtext"}},
    };
    for (const auto& c : cases) {
        VoyagePage page = RoutePage(Edition::MAREVA);
        page.navigationTexts = c.navigation;
        page.navminFirstLine = c.navmin;
        const std::vector<PdfWord> words = WordsIn(PrintedWords(page), 181, 290, 176, 200);
        QStringList lines;
        // Starts far above the window, so the first word always opens a line and lines.last() is
        // never called on an empty list.
        double lineTop = -10;
        for (const PdfWord& word : words) {
            // A step down of more than 2 mm starts a new line; smaller differences count as the
            // same line.
            if (word.yMm - lineTop > 2) {
                lines << word.text;
                lineTop = word.yMm;
            } else {
                lines.last() += u' ' + word.text;
            }
        }
        EXPECT_EQ(lines, c.printed);
    }
}

TEST(VoyagePagePdf, FerryRowsAreNumberedInLocalTime)
{
    VoyagePage page = RoutePage(Edition::NAVIRO);
    page.body = VoyageBody::Ferry;
    // Five points and three rows belong together, as the two harbours have no row on a ferry page.
    page.pointCount = 5;
    page.rows.resize(3);
    for (int r = 0; r < 3; ++r)
        page.rows[size_t(r)].number = r + 1;
    const std::vector<PdfWord> words = PrintedWords(page);
    EXPECT_EQ(TextsOf(WordsIn(words, 101, 108, 35, 170)), QStringList({"1", "2", "3"}));
    const QString text = AllText(words);
    // The departure was set as 06:00 and is printed as 06:00 with LT: the page writes the time it
    // is given and converts nothing.
    EXPECT_TRUE(text.contains(QStringLiteral("06:00 LT Departure from: Hirtshals")));
    // One LT for each of the three rows, counted in the time column so that the LT of the heading
    // is left out.
    EXPECT_EQ(TextsOf(WordsIn(words, 132, 150, 35, 170)).count(QStringLiteral("LT")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("KLD and HYD: 18/Dec/2026 00 UTC")));
}

// Where the frame's horizontal lines cross the number column of an empty table, left of its
// texts, in
// millimetres from the page's top.
std::vector<double> FrameLinesAt(const VoyagePage& page)
{
    // With ten pixels to a millimetre, the column 1010 read below is 101 mm from the left edge.
    const QImage picture = VoyagePagePicture(page);  // 0.1 mm pixels
    std::vector<double> lines;
    int runStart = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const bool dark = qGray(picture.pixel(1010, y)) < 128;
        if (dark && runStart < 0)
            runStart = y;
        if (!dark && runStart >= 0) {
            // The middle of the dark run, in millimetres. Rows 249 to 251 end at y = 252 and give
            // (249 + 251) / 20 = 25.0, so the thickness of a line does not shift its position.
            lines.push_back((runStart + y - 1) / 20.0);
            runStart = -1;
        }
    }
    return lines;
}

TEST(VoyagePageFrame, FerryFrameHasALinePerPointBetweenTheHarbours)
{
    // Row heights are in hundredths of a millimetre. The fewer rows there are, the taller they
    // get: 3 of 22.9 mm or 10 of 12.75 mm.
    const struct {
        int points;
        int rowHeight;
        int lineCount;
    } cases[] = {
        {5, 2290, 3},
        {12, 1275, 10},
    };
    for (const auto& c : cases) {
        VoyagePage page;
        page.body = VoyageBody::Ferry;
        page.edition = Edition::NAVIRO;
        page.pointCount = c.points;
        const SheetFrame frame = FrameOf(page);
        EXPECT_EQ(frame.rowHeight, c.rowHeight) << c.points;
        EXPECT_EQ(frame.lineCount, c.lineCount) << c.points;

        // The top edge of the heading is at 25 mm and the first row starts at 39.5 mm. With five
        // points the lines below follow at 62.4, 85.3 and 108.2 mm, five lines in all.
        std::vector<double> expected{25.0};
        for (int j = 0; j <= c.lineCount; ++j)
            expected.push_back((3950 + j * c.rowHeight) / 100.0);
        const std::vector<double> drawn = FrameLinesAt(page);
        ASSERT_EQ(drawn.size(), expected.size()) << c.points;
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_NEAR(drawn[i], expected[i], 0.3) << c.points << " line " << i;
    }
}

TEST(VoyagePageFrame, ChartRouteFrameHasALinePerRow)
{
    // The body is not set, so this also relies on a new page being a chart route page.
    VoyagePage page;
    page.edition = Edition::MAREVA;
    page.pointCount = 8;
    const SheetFrame frame = FrameOf(page);
    EXPECT_EQ(frame.rowHeight, 1700);
    EXPECT_EQ(frame.lineCount, 8);
    // Eight rows have nine borders, and the top edge of the heading makes ten.
    EXPECT_EQ(FrameLinesAt(page).size(), 10u);
}

TEST(VoyagePreview, PageAreaKeepsThePageProportions)
{
    // A4 landscape in hundredths of a millimetre; the proportion 29700 to 21000 is what the
    // preview must keep.
    const QSize a4(29700, 21000);
    // In the first case the height is 800 - 16 = 784 and the width 784 * 29700 / 21000 = 1109;
    // centring gives 245.5, and 20 more make 266. In the last, the width is 970 and centring plus
    // 20 would give 35, ending at 1005 of 1000 pixels, so the left edge is pulled back to 30.
    const struct {
        QSize client;
        QRect area;
    } cases[] = {
        // Wide: as high as the client less a fiftieth, centred across, 20 pixels to the right.
        {QSize(1600, 800), QRect(266, 16, 1109, 784)},
        // Narrow: as wide as the client less the margins, centred upright.
        {QSize(800, 1000), QRect(36, 236, 748, 529)},
        // Barely wide: the page keeps inside the right edge.
        {QSize(1000, 700), QRect(30, 14, 970, 686)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewPageArea(c.client, a4), c.area) << c.client.width();
}

}  // namespace
