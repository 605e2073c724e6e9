/*
 * Gathers what a meteogram is drawn from and builds the texts that head it. MeteogramSceneOf takes
 * steps, observations and symbol data from the application state and the choices from the
 * settings, and puts them into one MeteogramScene, which is then passed on in place of both. The
 * two headings are built independently: one gives the point with its position, the other depends
 * on edition, language and mode.
 */
#include "forecast/meteogram.h"

#include "data/drawing_font.h"
#include "data/navigation.h"
#include "data/units.h"
#include "forecast/meteogram_texts.h"

#include <algorithm>

// What a meteogram shows and how it is headed; the drawing itself is in meteogram.cpp.

int MeteogramFontPoints(int pixelsPerInch)
{
    if (pixelsPerInch <= 0)
        return kMeteogramFontPoints;
    // 768 is 8 x 96. Fewer points at a higher resolution keep the text about equally tall in
    // pixels: 120 pixels per inch give 6.4, so 6 points.
    return std::max(1, RoundHalfEven(768.0 / pixelsPerInch));
}

QFont MeteogramFont(int points)
{
    return DrawingFont(points);
}

MeteogramScene MeteogramSceneOf(const AppState& state, const Settings& settings,
                                const TStation& point, bool forecastMode, Language language)
{
    MeteogramScene scene;
    // Only the address is kept, so the point must outlive the scene. fontPoints is not set here
    // and stays at kMeteogramFontPoints until the caller changes it.
    scene.station = &point;
    scene.forecastMode = forecastMode;
    scene.steps = state.Steps;
    scene.observed = state.ObservationAvailable;
    scene.options = MeteogramOptionsOf(settings);
    scene.symbols.SymbolScale = state.SymbolScale;
    scene.symbols.CurrentColours = state.CurrentColours;
    scene.symbols.FFUnit = settings.FFUnit;
    scene.symbols.observationsShown = !forecastMode;
    scene.symbols.edition = state.edition;
    scene.language = language;
    return scene;
}

QString MeteogramHeading(const TStation& point, bool degreesAndMinutes)
{
    const QString indent(point.Name.size() <= 10 ? 20 : 15, u' ');
    return indent + point.Name + QStringLiteral(" (") +
           PositionText(0, point.Lat, degreesAndMinutes) + QStringLiteral("   ") +
           PositionText(1, point.Lon, degreesAndMinutes) + u')';
}

QString MeteogramPrintHeading(Edition edition, Language language, bool forecastMode,
                              const QString& forecastTimeText, const QString& pointName)
{
    const TextTable& texts = MeteogramTexts();
    QString heading = texts.Text(QStringLiteral("Service"), language);
    switch (edition) {
        case Edition::NAVIRO:
            heading += QStringLiteral(" NAVIRO: ");
            break;
        case Edition::VELIRA:
            heading += QStringLiteral(" VELIRA: ");
            break;
        case Edition::LITORA:
            heading += QStringLiteral(" LITORA: ");
            break;
        default:
            heading += QStringLiteral(" MAREVA: ");
            break;
    }
    if (edition == Edition::LITORA && !forecastMode)
        return heading + texts.Text(QStringLiteral("CurrentReports"), language) + pointName;
    // The time text is cut to 11 characters and "UTC" follows without a blank of its own.
    return heading + texts.Text(QStringLiteral("ForecastAt"), language) + u' ' +
           forecastTimeText.left(11) + QStringLiteral("UTC: ") + pointName;
}
