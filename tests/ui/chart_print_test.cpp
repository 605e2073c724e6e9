#include "chart_window_fixture.h"
#include "support/qt_printers.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>

namespace {

// Prints the chart window through its print button into a PDF file instead of a printer the
// user chooses.
class ChartPrintTest : public ChartWindowTest {
protected:
    void ClickPrint(bool confirmed)
    {
        chart->SetPrinterChoice([&](QPrinter& printer, QWidget* owner) {
            owners << owner;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(PdfPath());
            return confirmed;
        });
        chart->Button(QStringLiteral("DruckButton"))->click();
    }

    QString PdfPath() const { return dir.filePath("chart.pdf"); }

    // The text of the printed page, blanks run together.
    QString PrintedText()
    {
        QPdfDocument document;
        EXPECT_EQ(document.load(PdfPath()), QPdfDocument::Error::None);
        EXPECT_EQ(document.pageCount(), 1);
        return document.getAllText(0).text().simplified();
    }

    QList<QWidget*> owners;
};

TEST_F(ChartPrintTest, ThePrintButtonPrintsTheChartUnderItsHeading)
{
    const QString heading = chart->ChartPrintHeading();
    // The shown step's valid time in the window's language, and the element of status panel 1.
    const QString shown = chart->Time().ShownTime.toUTC().toString("dd/MM/yyyy hh");
    EXPECT_TRUE(heading.startsWith("KLD marine weather information system MAREVA: Forecast of: " +
                                   started.state.ForecastTimeText.left(11) + " For: "))
        << heading.toStdString();
    EXPECT_TRUE(heading.endsWith(shown + " UTC (Wind [kt])")) << heading.toStdString();

    ClickPrint(true);
    EXPECT_EQ(owners, QList<QWidget*>{chart.get()});
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(PrintedText().contains(heading.simplified())) << PrintedText().toStdString();
}

TEST_F(ChartPrintTest, TheHeadingFollowsTheShownStep)
{
    chart->GoTo(StepMove::Next);
    const QString shown = chart->Time().StepTime(2).toUTC().toString("dd/MM/yyyy hh");
    ClickPrint(true);
    EXPECT_TRUE(PrintedText().contains(shown + " UTC")) << PrintedText().toStdString();
}

TEST_F(ChartPrintTest, CancellingThePrinterChoicePrintsNothing)
{
    ClickPrint(false);
    EXPECT_EQ(owners.size(), 1);
    EXPECT_FALSE(QFile::exists(PdfPath()));
}

}  // namespace
