#pragma once

#include "base/messages.h"
#include "voyage/voyage_page.h"
#include "voyage/voyage_print.h"

#include <QDialog>
#include <QSize>

// The preview of the voyage forecast page: as large as the main window's client area, a bar
// with "zurück" and "drucken" on the left, the page drawn into an area of the printer page's
// proportions.
class Tpreview : public QDialog {
    Q_OBJECT

public:
    Tpreview(const VoyagePage& page, QSize pageUnits, QWidget* mainWindow);

    // "drucken" closed the window: the page is to be printed.
    bool PrintChosen() const { return printChosen_; }
    QWidget* PageArea() const { return pageArea_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* bar_;
    QWidget* pageArea_;
    QSize pageUnits_;
    bool printChosen_ = false;
};

// Shows the page in the preview, modal over the main window, shaped by the printer's page;
// "drucken" prints it there (the default printer unless `setUpPrinter` prepares another).
void PreviewVoyagePage(const VoyagePage& page, MessageSink& messages, Language language,
                       QWidget* mainWindow, const VoyagePrinterSetup& setUpPrinter = {});
