#include "printing/print_bitmap.h"

#include "data/drawing_font.h"
#include "printing/print_layout.h"
#include "widgets/window_texts.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// What the print tells, in the language the program shows.
const TextTable& PrintTexts()
{
    static const TextTable table{
        {"AlreadyPrinting", "Already printing... Please try again later!",
         QString::fromUtf8(
             "Es wird bereits gedruckt... Bitte versuchen Sie es später noch einmal!")},
        {"LoadError", "load error", "Ladefehler"},
        {"PrinterMissing", "Printer corrupt or not installed!",
         "Drucker defekt oder nicht installiert!"},
        {"NoAbortDialog", "Abort dialog could not be created!",
         "Der Abbruchdialog konnte nicht erstellt werden!"},
        {"Aborted", "Printing Aborted!", "Drucken abgebrochen!"},
        {"BadParameter", "BAD PARAMETER", QString::fromUtf8("UNGÜLTIGER PARAMETER")},
        {"NoMemory", "MEMORY ALLOC FAILED", "NICHT GENUG SPEICHER"},
        {"UserAbort", "USER ABORT OR OTHER ERROR!",
         "ABBRUCH DURCH DEN BENUTZER ODER ANDERER FEHLER!"},
        {"Cancel", "Cancel", "Abbrechen"},
        {"Printing", "Printing - %1%", "Drucken - %1%"},
    };
    return table;
}

QString PrintText(const char* key)
{
    return PrintTexts().Text(QLatin1String(key), WindowTexts::Selected());
}

// Bands of the stretch: the dialog shows progress and takes a Cancel between two of them.
constexpr int kBandCount = 16;

// One document at a time in the whole process; a print started from the event processing of
// a running one is turned away.
bool printing = false;

class PrintingFlag {
public:
    PrintingFlag() { printing = true; }
    ~PrintingFlag() { printing = false; }
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;
};

enum class StretchResult {
    Done = 0,
    BadParameter = -1,
    MemoryAllocFailed = -2,
    UserAbort = -5,
};

QString StretchMessage(StretchResult result)
{
    switch (result) {
        case StretchResult::BadParameter:
            return PrintText("BadParameter");
        case StretchResult::MemoryAllocFailed:
            return PrintText("NoMemory");
        case StretchResult::UserAbort:
            return PrintText("UserAbort");
        case StretchResult::Done:
            break;
    }
    return {};
}

// Rows of the picture and where they go on the page.
struct Band {
    QRect target;
    QImage rows;
};

// 32-bit RGB on white paper whatever the bitmap's format, so that transparent parts print
// as paper. Null when there is no bitmap or no memory for the copy.
QImage PrintableImage(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    QImage image(bitmap.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(image.rect(), bitmap, bitmap.rect());
    return image;
}

// Cuts the image into bands stretched into the target, showing the progress after each band
// and stopping when the user cancels.
StretchResult StretchInBands(const QImage& image, const QRect& target, PrintProgressDialog& dialog,
                             std::vector<Band>& bands)
{
    if (image.isNull() || target.isEmpty())
        return StretchResult::BadParameter;
    const qint64 rows = image.height();
    const qint64 height = target.height();
    const int count = static_cast<int>(std::min<qint64>(kBandCount, rows));
    for (int i = 0; i < count; ++i) {
        // Whole rows on both sides, so that neighbouring bands meet without a gap.
        const int first = static_cast<int>(rows * i / count);
        const int end = static_cast<int>(rows * (i + 1) / count);
        const int top = target.top() + static_cast<int>(height * first / rows);
        const int bottom = target.top() + static_cast<int>(height * end / rows);
        QImage band = image.copy(0, first, image.width(), end - first);
        if (band.isNull())
            return StretchResult::MemoryAllocFailed;
        bands.push_back({QRect(target.left(), top, target.width(), bottom - top), std::move(band)});

        dialog.ShowProgress((i + 1) * 100 / count);
        QCoreApplication::processEvents();
        if (dialog.Cancelled())
            return StretchResult::UserAbort;
    }
    return StretchResult::Done;
}

// What can be known before a document begins: there is a printer, or a file to print into.
bool CanTakeDocument(const QPrinter& printer)
{
    return printer.isValid() &&
           (printer.outputFormat() != QPrinter::PdfFormat || !printer.outputFileName().isEmpty());
}

bool SendPage(QPrinter& printer, const QRect& area, const std::vector<Band>& bands,
              const QString& title)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setClipRect(area);
    for (const Band& band : bands)
        painter.drawImage(band.target, band.rows);
    // Points of the printer's own resolution.
    painter.setFont(DrawingFont(10));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, title);
    return painter.end();
}

}  // namespace

PrintProgressDialog::PrintProgressDialog(QWidget* owner)
    : QDialog(owner), text_(new QLabel(this)), cancel_(new QPushButton(PrintText("Cancel"), this))
{
    // While the print runs the user can only watch it or cancel it.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);
    connect(cancel_, &QPushButton::clicked, this, &PrintProgressDialog::reject);
}

void PrintProgressDialog::ShowProgress(int percent)
{
    text_->setText(PrintText("Printing").arg(percent));
    Q_EMIT ProgressShown(percent);
}

QString PrintProgressDialog::Text() const
{
    return text_->text();
}

// Cancel, Escape and the close box only mark the print as cancelled; the print closes the
// dialog when it has stopped.
void PrintProgressDialog::reject()
{
    cancelled_ = true;
    cancel_->setEnabled(false);
}

void PrintBitmap(const QImage& bitmap, const QString& title, QWidget* owner, MessageSink& messages,
                 QPrinter* printer)
{
    std::optional<QPrinter> defaultPrinter;
    if (printer == nullptr)
        printer = &defaultPrinter.emplace(QPrinter::HighResolution);
    if (printing || printer->printerState() == QPrinter::Active) {
        messages.Warning(PrintText("AlreadyPrinting"));
        return;
    }
    const PrintingFlag flag;

    // A missing image is told here; the stretch then refuses it.
    const QImage image = PrintableImage(bitmap);
    if (image.isNull())
        messages.Warning(PrintText("LoadError"));

    if (!CanTakeDocument(*printer)) {
        messages.Warning(PrintText("PrinterMissing"));
        return;
    }
    // Dialogs need the widget application; a program with only the GUI one cannot show it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        messages.Warning(PrintText("NoAbortDialog"));
        return;
    }
    PrintProgressDialog dialog(owner);
    dialog.show();

    const PrintArea area = PrintableArea(printer->paperRect(QPrinter::DevicePixel).toRect(),
                                         printer->pageRect(QPrinter::DevicePixel).toRect());
    const QRect target = FitImage(area.rect.size(), image.size()).translated(area.rect.topLeft());

    dialog.ShowProgress(0);
    QCoreApplication::processEvents();
    if (dialog.Cancelled()) {
        dialog.hide();
        messages.Warning(PrintText("Aborted"));
        return;
    }

    // The page goes to the printer only once it is complete: Qt's print engines cannot take
    // back a begun document (QPrinter::abort() is refused by the PDF and CUPS engines), so a
    // cancelled or failed print never begins one and no paper comes out.
    std::vector<Band> bands;
    const StretchResult result = StretchInBands(image, target, dialog, bands);
    if (result != StretchResult::Done) {
        dialog.hide();
        messages.Warning(StretchMessage(result));
        return;
    }
    const bool sent = SendPage(*printer, area.rect, bands, title);
    dialog.hide();
    if (!sent)
        messages.Warning(PrintText("PrinterMissing"));
}
