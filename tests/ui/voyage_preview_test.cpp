/*
 * Checks the voyage preview and the printout, both fed with the two-row page from SmallPage. The
 * preview tests look at the geometry, captions and grabbed pixels of Tpreview and at what its two
 * buttons leave in PrintChosen. The printout tests send the page through PrintVoyagePage into a
 * PDF file. One loads that file again to inspect its shape, title and words; the other makes the
 * output fail, reads the recorded warning and prints again.
 */
#include "voyage/voyage_preview.h"
#include "support/pdf_words.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"
#include "voyage/voyage_page_output.h"
#include "voyage/voyage_print.h"

#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

VoyagePage SmallPage()
{
    VoyagePage page;
    page.edition = Edition::MAREVA;
    page.language = Language::English;
    page.pointCount = 2;
    page.shipName = QStringLiteral("Seeschwalbe");
    page.departure = QDateTime(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC);
    page.arrival = page.departure.addSecs(2 * 3600);
    page.forecastBaseTime = QDateTime(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC);
    page.compiledAt = page.forecastBaseTime;
    // Row r lies r * 2 hours after departure: row 0 at 06:00 and row 1 at 08:00, which is the
    // arrival set above. pointCount equals the number of rows pushed here, so change the two
    // together.
    for (int r = 0; r < 2; ++r) {
        SheetRow row;
        row.number = r;
        row.lat = 54.5;
        row.lon = 10.2 + r;
        row.time = page.departure.addSecs(r * 2 * 3600);
        row.windSpeed = 15;
        row.windDir = 270;
        page.rows.push_back(row);
    }
    return page;
}

TEST(VoyagePreviewWindow, ShowsThePageBesideItsButtonsInThePrinterPagesProportions)
{
    QWidget mainWindow;
    mainWindow.setGeometry(50, 60, 1200, 700);
    const QSize pageUnits(29700, 21000);
    Tpreview preview(SmallPage(), pageUnits, &mainWindow);
    preview.show();
    // The sizes and the grabbed picture below are reliable only once the window is really on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.windowTitle(), "Preview");
    EXPECT_EQ(preview.size(), mainWindow.size());
    const auto* back = preview.findChild<QPushButton*>("zurueck");
    const auto* print = preview.findChild<QPushButton*>("drucken");
    // Both pointers are used below, so a renamed button has to end the test here.
    ASSERT_TRUE(back && print);
    EXPECT_EQ(back->text(), QString::fromUtf8("zurück"));
    EXPECT_EQ(print->text(), "drucken");

    // The page area keeps the page's shape, a fiftieth of the room above it.
    const QRect area = preview.PageArea()->geometry();
    EXPECT_NEAR(double(area.width()) / area.height(), 29700.0 / 21000, 0.01);
    // With the main window's height of 700 this is 14 pixels; the division drops any remainder.
    EXPECT_EQ(area.top(), preview.height() / 50);
    EXPECT_GT(area.left(), back->geometry().right());
    // White paper with the frame and texts drawn on it.
    const QImage shown = preview.PageArea()->grab().toImage();
    // Samples every second pixel in both directions, a quarter of them, and counts those with a
    // grey value below 100. An empty white page would give 0.
    int dark = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            dark += qGray(shown.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
    // Three pixels above the lower edge, in the middle, the paper must still be blank, so the
    // frame may not reach that far down.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() - 3), QColor(Qt::white));
}

TEST(VoyagePreviewWindow, PrintClosesAndAsksForThePrintout)
{
    Tpreview preview(SmallPage(), QSize(29700, 21000), nullptr);
    preview.show();
    QTest::mouseClick(preview.findChild<QPushButton*>("drucken"), Qt::LeftButton);
    // The answer is read after the window has closed, so it has to outlast the closing.
    EXPECT_TRUE(preview.PrintChosen());
    EXPECT_FALSE(preview.isVisible());

    // A fresh window, because the first one already holds a choice.
    Tpreview again(SmallPage(), QSize(29700, 21000), nullptr);
    again.show();
    QTest::mouseClick(again.findChild<QPushButton*>("zurueck"), Qt::LeftButton);
    EXPECT_FALSE(again.PrintChosen());
    EXPECT_FALSE(again.isVisible());
}

TEST(VoyagePrintout, IsOneLandscapePageTitledVoyageForecast)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    RecordingMessages messages;
    ASSERT_TRUE(PrintVoyagePage(SmallPage(), printer, messages, Language::English));
    EXPECT_TRUE(messages.warnings.isEmpty());

    QPdfDocument document;
    ASSERT_EQ(document.load(file), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    // Wider than high means landscape, whatever the paper size.
    EXPECT_GT(document.pagePointSize(0).width(), document.pagePointSize(0).height());
    EXPECT_EQ(document.metaData(QPdfDocument::MetaDataField::Title).toString(), "Voyage Forecast");
    QStringList labels;
    // Picks words by their place on the paper in millimetres: a strip from 101 to just under 108
    // across and between 35 and 170 down. Moving that column in the page layout means moving these
    // limits too.
    for (const PdfWord& word : ReadPdfWords(file))
        if (word.xMm >= 101 && word.xMm < 108 && word.yMm > 35 && word.yMm < 170)
            labels << word.text;
    EXPECT_EQ(labels, QStringList({"Start", "End"}));
}

TEST(VoyagePrintout, APrinterThatFailsIsToldAndNothingIsLost)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot create its file and the printout fails.
    printer.setOutputFileName("/nonexistent-folder/printed.pdf");
    RecordingMessages messages;
    const VoyagePage page = SmallPage();
    EXPECT_FALSE(PrintVoyagePage(page, printer, messages, Language::German));
    // Exactly one warning is expected, and index 0 below needs it to be there.
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("Die Reisevorhersage konnte nicht gedruckt"));
    // The page is still there to be printed on another printer.
    QTemporaryDir dir;
    // The same printer object is used again, so the failure may not leave it or the page unusable.
    printer.setOutputFileName(dir.filePath("again.pdf"));
    EXPECT_TRUE(PrintVoyagePage(page, printer, messages, Language::German));
}

}  // namespace
