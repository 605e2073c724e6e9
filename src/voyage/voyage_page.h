#pragma once

#include "base/edition.h"
#include "base/text_table.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;

// The landscape voyage forecast page: everything it shows, gathered before drawing so that the
// printer, the preview and the command line draw the same page.

// Which voyage fills the table: a ferry voyage between two harbours (the rows are the points in
// between, local times) or the chart's route (every point a row, UTC times).
enum class VoyageBody { Ferry, Route };

// The trip columns of a route row after the first: the leg that ends at the row's point.
struct TripCells {
    double speedKt = 0;
    double distanceNm = 0;
};

// One row of the table. Heights in decimetres, current speed in tenths of a knot; a missing
// value is negative.
struct SheetRow {
    int number = 0;  // the point's number as the row shows it
    double lat = 0;
    double lon = 0;
    QDateTime time;  // the page's time (local or UTC), shown with its suffix
    double windSpeed = -1;
    double windDir = -1;
    double windSeaHeight = -1;
    double windSeaDir = -1;
    int windSeaPeriod = -1;
    int windSeaLength = -1;
    double swellHeight = -1;
    double swellDir = -1;
    int swellPeriod = -1;
    int swellLength = -1;
    double currentSpeed = -1;
    double currentDir = -1;
    std::optional<TripCells> trip;
};

struct VoyagePage {
    VoyageBody body = VoyageBody::Route;
    Edition edition = Edition::MAREVA;
    Language language = Language::German;
    // The points of the route as the frame and the symbols count them: the route's points for
    // a ferry voyage, the table's rows for the chart's route.
    int pointCount = 0;

    QString shipName;
    QDateTime departure;  // local for a ferry voyage, else UTC
    QDateTime arrival;
    QString fromName;
    QString arrivalName;  // the second harbour, or "Waypoint N" where the voyage ends early
    double distanceNm = 0;
    double runningHours = 0;
    double meanSpeedKt = 0;

    QImage routePicture;  // null draws no picture
    std::vector<SheetRow> rows;
    // A step check ended the table: nothing is drawn after the rows.
    bool endsAfterRows = false;

    QDateTime forecastBaseTime;  // UTC
    QDateTime compiledAt;        // UTC
    QStringList warnings;
    QStringList trend;
    QStringList navigationTexts;
    // The first line of "navmin.txt", empty when it cannot be read.
    QString navminFirstLine;

    bool degreesAndMinutes = false;  // setting "Grad Min"
    int printerFontPoints = 10;      // setting "FontSize" of "Drucker"
};

// Where the page is drawn: the printer's rows sit a little lower than the preview's, and font
// sizes follow the device's resolution.
enum class VoyageSurface { Printer, Preview };

// G1 editions write "Start" and "End" and size the frame by the table's rows; G2 editions show
// the trip instead of the current and name only KLD as the forecast's source.
bool IsSheetGroup1(Edition edition);
bool IsSheetGroup2(Edition edition);

// Row height (0.01 mm) and number of row lines of the table's frame. The frame follows the
// body, so that its lines and the rows agree in every edition: a ferry voyage has a line per
// point between the harbours, the chart's route one per row.
struct SheetFrame {
    int rowHeight = 0;
    int lineCount = 0;
};
SheetFrame FrameOf(const VoyagePage& page);

// Draws the page onto a painter whose logical units are 0.01 mm of the landscape page, its
// origin the top left corner. `pixelsPerInch` is the device's resolution, which sets the size
// of the fonts given in points.
void DrawVoyagePage(QPainter& painter, const VoyagePage& page, VoyageSurface surface,
                    int pixelsPerInch);
