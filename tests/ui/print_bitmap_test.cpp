/*
 * Prints small test pictures to PDF files and checks the page, the progress dialog and the
 * warnings that come out. The layout tests turn the PDF back into an image with pdftoppm and probe
 * it at positions in millimetres; the others look at the recorded warnings and at whether the file
 * exists. PrintBitmap returns when the print is over, so anything that must happen during it is
 * queued beforehand as a zero timer on the owner widget and runs when the print processes events.
 * Printer, owner, messages and folder are shared within one test, so warnings are cleared between
 * prints.
 */
#include "printing/print_bitmap.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"
#include "widgets/window_texts.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Expected both when another PrintBitmap call is running and when the printer itself is in use by
// another painter. These two constants hold the English wording, so they match while English is
// selected.
const QString kAlreadyPrinting = QStringLiteral("Already printing... Please try again later!");
const QString kPrinterMissing = QStringLiteral("Printer corrupt or not installed!");

// Four coloured quarters show which part of the picture landed where.
const QColor kTopLeft(0, 0, 200);
const QColor kTopRight(0, 160, 0);
const QColor kBottomLeft(200, 0, 0);
const QColor kBottomRight(230, 200, 0);
const QColor kPaper(255, 255, 255);

// Paints the four colours without gaps. The right and lower parts take the remainder, so an odd
// width of 5 splits into 2 and 3 and no pixel stays unpainted.
QImage Quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, kTopLeft);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, kTopRight);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, kBottomLeft);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, kBottomRight);
    return image;
}

// Allows 48 per channel for shifts on the way through PDF and rendering. The colours stay
// distinguishable: each two of the quarters and the paper differ by at least 200 in some channel,
// such as green 0 against 200 for the two bottom ones.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 48 && std::abs(a.green() - b.green()) <= 48 &&
           std::abs(a.blue() - b.blue()) <= 48;
}

// Dark in all three channels, as black text is. Each quarter colour has a channel of 160 or more,
// so the picture does not count as ink, and neither do the light grey edges of letters.
bool IsInk(const QColor& c)
{
    return c.red() < 128 && c.green() < 128 && c.blue() < 128;
}

std::string Describe(const QColor& c)
{
    return c.name().toStdString();
}

// findExecutable returns an empty string when the program is not on the search path. The layout
// tests then skip instead of failing.
bool HavePdftoppm()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Resolution of the rendered page: about two pixels to the millimetre.
constexpr int kRenderDpi = 50;

// Presses Cancel in the print's dialog once the dialog shows the given percentage (0: as soon
// as it is shown, before the first band).
void PressCancelAt(QWidget& owner, int percent)
{
    QTimer::singleShot(0, &owner, [&owner, percent] {
        auto* dialog = owner.findChild<PrintProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        const auto press = [dialog] { QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton); };
        if (percent == 0) {
            press();
            return;
        }
        // Progress need not hit the percentage exactly, so the first value at or above it presses.
        // The signal can arrive again after that, and a disabled button is then left alone. With
        // the dialog as context the connection ends with it.
        QObject::connect(dialog, &PrintProgressDialog::ProgressShown, dialog, [=](int shown) {
            if (shown >= percent && dialog->CancelButton()->isEnabled())
                press();
        });
    });
}

class PrintBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ends the test early when there is no folder to print into.
        ASSERT_TRUE(dir_.isValid());
        WindowTexts::SelectEverywhere(Language::English);
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(PdfPath());
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setPageOrientation(QPageLayout::Portrait);
        // Uneven margins: the widest, 20 mm on the right, is kept on every side, which leaves
        // 170 x 257 mm from (20, 20) mm on the 210 x 297 mm paper.
        printer_.setPageMargins(QMarginsF(10, 15, 20, 5), QPageLayout::Millimeter);
    }

    QString PdfPath() const { return dir_.filePath("page.pdf"); }

    // The printed page as pdftoppm draws it.
    QImage RenderedPage()
    {
        QProcess pdftoppm;
        pdftoppm.start("pdftoppm", {"-r", QString::number(kRenderDpi), "-png", "-singlefile",
                                    PdfPath(), dir_.filePath("page")});
        EXPECT_TRUE(pdftoppm.waitForFinished(30000));
        EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
        return QImage(dir_.filePath("page.png"));
    }

    // Converts millimetres to pixels at 25.4 mm to the inch and cuts off the fraction: 20 mm is
    // 39.37 and becomes 39.
    static QPoint Pixel(double xMm, double yMm)
    {
        return QPoint(static_cast<int>(xMm / 25.4 * kRenderDpi),
                      static_cast<int>(yMm / 25.4 * kRenderDpi));
    }

    static QColor At(const QImage& page, double xMm, double yMm)
    {
        return page.pixelColor(Pixel(xMm, yMm));
    }

    // Pixels of ink in a rectangle of the page given in millimetres.
    static int InkIn(const QImage& page, double left, double top, double right, double bottom)
    {
        const QPoint from = Pixel(left, top);
        const QPoint to = Pixel(right, bottom);
        int ink = 0;
        for (int y = from.y(); y < to.y(); ++y)
            for (int x = from.x(); x < to.x(); ++x)
                ink += IsInk(page.pixelColor(x, y)) ? 1 : 0;
        return ink;
    }

    // A new folder for each test, so a PDF left by one test cannot satisfy an existence check in
    // another.
    QTemporaryDir dir_;
    QPrinter printer_{QPrinter::HighResolution};
    // Parent of the progress dialog, which is how the tests find it and see that it has gone.
    QWidget owner_;
    RecordingMessages messages_;
};

}  // namespace

TEST_F(PrintBitmapTest, FillsThePrintableAreaWithoutDistortionAndCentred)
{
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // The smaller of the two scales decides. For 400 x 200 these are 170 / 400 = 0.425 and 257 /
    // 200 = 1.285 mm per pixel, so the picture becomes 170 x 85 mm and its top is 20 + (257 - 85)
    // / 2 = 106. For 200 x 600 the height decides: 85.7 mm wide, with the left edge at 20 + (170 -
    // 85.7) / 2 = 62.2.
    const struct {
        QSize image;
        // Where the picture must land, in millimetres on the paper.
        double left, top, right, bottom;
    } cases[] = {
        // Twice as wide as high: the full 170 mm width, 85 mm high, centred vertically.
        {{400, 200}, 20, 106, 190, 191},
        // Three times as high as wide: the full 257 mm height, 85.7 mm wide, centred.
        {{200, 600}, 62.2, 20, 147.8, 277},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.width() << "x" << c.image.height());
        PrintBitmap(Quarters(c.image.width(), c.image.height()), QString(), &owner_, messages_,
                    &printer_);
        EXPECT_TRUE(messages_.warnings.isEmpty()) << messages_.warnings.join('|').toStdString();
        const QImage page = RenderedPage();
        ASSERT_FALSE(page.isNull());
        // 210 mm is 413.4 pixels. Pixel cuts that to 413, while the rendered page is rounded up to
        // 414.
        EXPECT_EQ(page.width(), Pixel(210, 0).x() + 1);

        const double midX = (c.left + c.right) / 2;
        const double midY = (c.top + c.bottom) / 2;
        // The probes keep 3 mm, about 6 pixels, away from each edge, so that rounding and blended
        // edge pixels do not decide the result.
        const struct {
            double x, y;
            QColor colour;
        } probes[] = {
            // Inside, near each corner: the quarters in their places.
            {c.left + 3, c.top + 3, kTopLeft},
            {c.right - 3, c.top + 3, kTopRight},
            {c.left + 3, c.bottom - 3, kBottomLeft},
            {c.right - 3, c.bottom - 3, kBottomRight},
            // Just outside each edge: paper.
            {c.left - 3, midY, kPaper},
            {c.right + 3, midY, kPaper},
            {midX, c.top - 3, kPaper},
            {midX, c.bottom + 3, kPaper},
        };
        for (const auto& p : probes)
            EXPECT_TRUE(Near(At(page, p.x, p.y), p.colour))
                << "at " << p.x << "," << p.y << " mm: " << Describe(At(page, p.x, p.y))
                << " instead of " << Describe(p.colour);
    }
}

TEST_F(PrintBitmapTest, WritesTheTitleAtTheTopLeftOfThePrintableArea)
{
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // Uses the wide picture because it leaves the space from 20 to 106 mm free for the title.
    PrintBitmap(Quarters(400, 200), "KLD marine weather information system", &owner_, messages_,
                &printer_);
    EXPECT_TRUE(messages_.warnings.isEmpty());
    const QImage page = RenderedPage();
    ASSERT_FALSE(page.isNull());
    // A line of 10 point text from (20, 20) mm, above the picture that starts at 106 mm.
    EXPECT_GT(InkIn(page, 20, 20, 60, 24.5), 20);
    // Nothing between the paper's edge and the printable area, nor below the line.
    EXPECT_EQ(InkIn(page, 0, 0, 210, 19.5), 0);
    // Stops at 19.5 mm, pixel 38, just short of the printable area at pixel 39, so that the first
    // letter is not counted.
    EXPECT_EQ(InkIn(page, 0, 0, 19.5, 100), 0);
    EXPECT_EQ(InkIn(page, 20, 26, 190, 100), 0);
}

TEST_F(PrintBitmapTest, ShowsTheProgressInPercentUpToAHundred)
{
    QStringList shown;
    // Takes the text as it stands before any progress signal, then adds one entry for each signal.
    // Without this first reading the 0% could be missed.
    QTimer::singleShot(0, &owner_, [&] {
        auto* dialog = owner_.findChild<PrintProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        shown << dialog->Text();
        QObject::connect(dialog, &PrintProgressDialog::ProgressShown, dialog,
                         [&shown, dialog] { shown << dialog->Text(); });
    });
    PrintBitmap(Quarters(40, 300), "title", &owner_, messages_, &printer_);

    EXPECT_TRUE(messages_.warnings.isEmpty());
    EXPECT_TRUE(QFileInfo(PdfPath()).size() > 0);
    // At least the start, one step in between and the end. It also guards front() and back()
    // against an empty list.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.front(), "Printing - 0%");
    EXPECT_EQ(shown.back(), "Printing - 100%");
    const QRegularExpression form("^Printing - (\\d+)%$");
    // Starts below zero so that 0% passes the strict comparison. Repeating a percentage would fail
    // just as going back would.
    int previous = -1;
    for (const QString& text : shown) {
        const auto match = form.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        EXPECT_GT(match.captured(1).toInt(), previous) << text.toStdString();
        previous = match.captured(1).toInt();
    }
    // The dialog belongs to the print only.
    EXPECT_TRUE(owner_.findChildren<PrintProgressDialog*>().isEmpty());
}

// Cancels at the start, midway and at the end, and expects exactly one warning each time. A cancel
// before the first band has its own message. The missing file and the idle printer show that no
// document was begun and left open.
TEST_F(PrintBitmapTest, CancellingPrintsNothing)
{
    const struct {
        int pressAt;
        const char* message;
    } cases[] = {
        {0, "Printing Aborted!"},
        {30, "USER ABORT OR OTHER ERROR!"},
        // Even after the last band nothing has gone to the printer yet.
        {100, "USER ABORT OR OTHER ERROR!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressAt);
        messages_.warnings.clear();
        // Queued anew for each case, since the timer fires once and the dialog it acts on goes
        // away with its print.
        PressCancelAt(owner_, c.pressAt);
        PrintBitmap(Quarters(400, 200), "title", &owner_, messages_, &printer_);
        EXPECT_EQ(messages_.warnings, QStringList{c.message});
        EXPECT_FALSE(QFileInfo::exists(PdfPath()));
        EXPECT_EQ(printer_.printerState(), QPrinter::Idle);
        EXPECT_TRUE(owner_.findChildren<PrintProgressDialog*>().isEmpty());
    }
    // Cancelling leaves nothing behind that would stop the next print.
    messages_.warnings.clear();
    // The same printer and owner are used again, with no cancel queued, so this print must run
    // through and write the file.
    PrintBitmap(Quarters(400, 200), "title", &owner_, messages_, &printer_);
    EXPECT_TRUE(messages_.warnings.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(PdfPath()));
}

// A null image gives two warnings in this order: the first does not end the call, the second comes
// from the stretching step. No file may be left behind.
TEST_F(PrintBitmapTest, AMissingBitmapIsToldAndRefusedByTheStretch)
{
    PrintBitmap(QImage(), "title", &owner_, messages_, &printer_);
    EXPECT_EQ(messages_.warnings, (QStringList{"load error", "BAD PARAMETER"}));
    EXPECT_FALSE(QFileInfo::exists(PdfPath()));
}

// Two ways for the document to fail at the start: no output name at all, and a name in a folder
// that does not exist. Both must give the same single warning and leave no dialog, and the missing
// folder must not be created on the way.
TEST_F(PrintBitmapTest, APrinterThatCannotTakeTheDocumentIsTold)
{
    QPrinter withoutFile;
    withoutFile.setOutputFormat(QPrinter::PdfFormat);
    QPrinter intoMissingFolder;
    intoMissingFolder.setOutputFormat(QPrinter::PdfFormat);
    intoMissingFolder.setOutputFileName(dir_.filePath("missing/page.pdf"));
    for (QPrinter* printer : {&withoutFile, &intoMissingFolder}) {
        messages_.warnings.clear();
        PrintBitmap(Quarters(400, 200), "title", &owner_, messages_, printer);
        EXPECT_EQ(messages_.warnings, QStringList{kPrinterMissing})
            << printer->outputFileName().toStdString();
        EXPECT_TRUE(owner_.findChildren<PrintProgressDialog*>().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("missing")));
}

TEST_F(PrintBitmapTest, ASecondPrintWhileOneRunsIsTurnedAway)
{
    // Started from the event processing of the running print.
    QPrinter second;
    second.setOutputFormat(QPrinter::PdfFormat);
    second.setOutputFileName(dir_.filePath("second.pdf"));
    // Runs inside the first call, before that has returned. It is refused although it has a
    // printer of its own, so a running print blocks further ones whatever printer they use. The
    // first print must still finish and write its file.
    QTimer::singleShot(0, &owner_, [&] {
        PrintBitmap(Quarters(400, 200), "second", &owner_, messages_, &second);
    });
    PrintBitmap(Quarters(400, 200), "first", &owner_, messages_, &printer_);
    EXPECT_EQ(messages_.warnings, QStringList{kAlreadyPrinting});
    EXPECT_TRUE(QFileInfo::exists(PdfPath()));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("second.pdf")));

    // A printer busy with another document.
    messages_.warnings.clear();
    QFile::remove(PdfPath());
    // A painter opened on the printer makes it active, with no PrintBitmap running. The refusal
    // then has to come from the state of the printer itself.
    QPainter other(&printer_);
    PrintBitmap(Quarters(400, 200), "title", &owner_, messages_, &printer_);
    EXPECT_EQ(messages_.warnings, QStringList{kAlreadyPrinting});
    // Releases the printer; until then it counts as busy.
    other.end();

    // Once the print has ended the next one runs.
    messages_.warnings.clear();
    // Uses the printer that was turned away before, which shows that the refusal left it usable.
    PrintBitmap(Quarters(400, 200), "second", &owner_, messages_, &second);
    EXPECT_TRUE(messages_.warnings.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath("second.pdf")));
}

TEST_F(PrintBitmapTest, SpeaksTheLanguageTheProgramShows)
{
    WindowTexts::SelectEverywhere(Language::German);
    QStringList dialogTexts;
    // Queued ahead of the cancel press so that the texts are read while the dialog still shows its
    // starting state.
    QTimer::singleShot(0, &owner_, [&] {
        auto* dialog = owner_.findChild<PrintProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialogTexts << dialog->Text() << dialog->CancelButton()->text();
    });
    // Cancelling at once serves two ends: it brings up the abort message in German and ends the
    // print early.
    PressCancelAt(owner_, 0);
    PrintBitmap(Quarters(400, 200), "Titel", &owner_, messages_, &printer_);
    EXPECT_EQ(dialogTexts, (QStringList{"Drucken - 0%", "Abbrechen"}));
    EXPECT_EQ(messages_.warnings, QStringList{"Drucken abgebrochen!"});

    messages_.warnings.clear();
    // Has no output name, which brings up the printer warning in its German wording.
    QPrinter withoutFile;
    withoutFile.setOutputFormat(QPrinter::PdfFormat);
    PrintBitmap(Quarters(400, 200), "Titel", &owner_, messages_, &withoutFile);
    EXPECT_EQ(messages_.warnings, QStringList{"Drucker defekt oder nicht installiert!"});
    // The language outlives the test, so English is put back for whatever runs next.
    WindowTexts::SelectEverywhere(Language::English);
}
