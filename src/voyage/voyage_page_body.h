#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "data/station.h"
#include "data/weather_file.h"
#include "state/startup.h"
#include "voyage/voyage_page.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a voyage page takes besides its voyage, whichever voyage fills the table.
struct SheetContext {
    Edition edition = Edition::MAREVA;
    Language language = Language::German;
    const TobsList* forecastList = nullptr;
    // The forecast points chosen along the route: indexes into the forecast list, in order.
    std::vector<int> selected;
    QDateTime forecastBaseTime;  // UTC
    TimeSteps steps;
    bool degreesAndMinutes = false;  // setting "Grad Min"
    int printerFontPoints = 10;      // setting "FontSize" of "Drucker"
    QStringList navigationTexts;
    QString navminFirstLine;
    QImage routePicture;
    QDateTime compiledAt;  // UTC
};

// A page made ready to draw, or none where a check stopped it before anything was drawn, and
// the messages the checks gave on the way, in the context's language.
struct VoyageSheet {
    std::optional<VoyagePage> page;
    QStringList messages;
};

// The context of the started program: its edition, the language shown, the loaded forecast,
// the settings "Grad Min" and the printer's font size, the navigation texts of its data
// directory and the time now; the chosen points and the route's picture as given.
SheetContext SheetContextOf(const StartedState& started, Language language,
                            std::vector<int> selected, QImage routePicture);

// The page with everything of the context filled in and no voyage yet.
VoyagePage PageOfContext(const SheetContext& context);

// The navigation texts of the data directory: the lines of "navtex.txt" (none when it is
// missing) and the first line of "navmin.txt" (empty when it cannot be read).
struct NavigationTexts {
    QStringList lines;
    QString navminFirstLine;
};
NavigationTexts ReadNavigationTexts(const QString& dataDir);
