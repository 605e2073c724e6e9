/*
 * Prints the window's navigational texts, either on a printer chosen in a dialog or on a paged
 * device handed in.
 */
#include "voyage/ferries_window.h"

#include "printing/text_pages.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

void TFerries::PrintNavText(QPagedPaintDevice& pages, double dotsPerMm)
{
    // The printable area without the margins, in millimetres; dotsPerMm turns such lengths into
    // device dots.
    const QSizeF pageMm = pages.pageLayout().paintRect(QPageLayout::Millimeter).size();
    PaintTextPages(pages, dotsPerMm, {started_.settings.FontName, started_.settings.FontSize},
                   [&](TextPageSurface& surface) {
                       PrintAllTextPages(surface, QStringLiteral("KLD FX NV NAVIRO / NavText"),
                                         QStringLiteral("KLD FX NV NAVIRO / Navtext"), navTexts_,
                                         pageMm);
                   });
}

void TFerries::PrintNavTextDialog()
{
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Resolution is in dots per inch and an inch has 25.4 mm, so 600 dpi gives about 23.6 dots per
    // mm. It is read after the dialog, which may change it.
    PrintNavText(printer, printer.resolution() / 25.4);
}
