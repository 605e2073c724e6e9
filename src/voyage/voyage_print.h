#pragma once

#include "base/messages.h"
#include "base/text_table.h"
#include "voyage/voyage_page.h"

#include <QSize>

#include <functional>

class QPrinter;

// How a printout gets its printer: the default printer, unless replaced (by tests that print
// into a file).
using VoyagePrinterSetup = std::function<void(QPrinter&)>;

// Sets the printer to the voyage forecast's landscape document.
void PrepareVoyagePrinter(QPrinter& printer);

// The printer's landscape page in 0.01 mm, as the preview shapes its page area by it.
QSize VoyagePrinterPageUnits(QPrinter& printer);

// Prints the page as the document "Voyage Forecast" in landscape. A printer that is still
// printing prints nothing; one that cannot begin or end the document is told in the language.
// True when the page was printed.
bool PrintVoyagePage(const VoyagePage& page, QPrinter& printer, MessageSink& messages,
                     Language language);
