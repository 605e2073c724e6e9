/*
 * Prepares a printer for the landscape forecast, measures its page and paints the forecast on it.
 * Measuring and printing both go through PrepareVoyagePrinter, so the preview and the printout
 * rest on the same orientation.
 */
#include "voyage/voyage_print.h"

#include "printing/metric_page.h"
#include "voyage/voyage_page_output.h"

#include <QApplication>
#include <QPrinter>

namespace {

const TextTable& PrintTexts()
{
    static const TextTable texts{
        {"PrintFailed", "The voyage forecast could not be printed: the printer refused it.",
         "Die Reisevorhersage konnte nicht gedruckt werden: der Drucker nahm sie nicht an."},
    };
    return texts;
}

}  // namespace

void PrepareVoyagePrinter(QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Voyage Forecast"));
    printer.setPageOrientation(QPageLayout::Landscape);
}

QSize VoyagePrinterPageUnits(QPrinter& printer)
{
    // The orientation comes first because width() and height() follow it; measured in portrait,
    // the two sides would be swapped.
    PrepareVoyagePrinter(printer);
    const MetricPage page = MetricPageOf(QSize(printer.width(), printer.height()),
                                         printer.logicalDpiX(), printer.logicalDpiY());
    return QSize(page.width, page.height);
}

bool PrintVoyagePage(const VoyagePage& page, QPrinter& printer, MessageSink& messages,
                     Language language)
{
    // Left before the settings are touched, as a QPrinter's settings must not change while it is
    // printing.
    if (printer.printerState() == QPrinter::Active)
        return false;
    PrepareVoyagePrinter(printer);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = PaintVoyagePage(printer, page);
    // Qt stacks override cursors, so the one set above is taken back on success and failure alike,
    // before any warning.
    QApplication::restoreOverrideCursor();
    if (!printed)
        messages.Warning(PrintTexts().Text(QStringLiteral("PrintFailed"), language));
    return printed;
}
