/*
 * Checks how a plain-text sea weather report is parsed into the texts of a TRegion4 and how those
 * areas are then shown and hit on the chart. Each region comes from FillSeaAreas before anything
 * is parsed or measured. Text before the outlook line goes to TextA and text after it to TextB,
 * and the hint, the file reader and the ellipse functions then work on that same structure by area
 * index. The menu mapping needs no region and is tested on its own.
 */
#include "chart/sea_area_forecast.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kGermanBight = 11;
constexpr int kFisher = 9;

// An area name that is not known ends the text of the area before it, so "south 3" must not reach
// Fisher. The second German Bight line ends in CR LF and must still be recognised, and the closing
// "a" serves the hint's length rule.
const char* const kForecast =
    "Seewetterbericht\n"
    "Issued at 12:00 UTC 15.12.2026\n"
    "Forecasts for the areas until midnight:\n"
    "German Bight:\n"
    "west 5, showers,\n"
    "sea 2 m\n"
    "Fisher:\n"
    "northwest 4\n"
    "Unknown water:\n"
    "south 3\n"
    "Outlook until tomorrow noon:\n"
    "German Bight:\r\n"
    "west 6, rain, a\n";

TRegion4 Areas()
{
    TRegion4 areas;
    FillSeaAreas(areas);
    return areas;
}

}  // namespace

TEST(SeaAreaForecast, ReadsDateAndTextsOfTheAreas)
{
    TRegion4 areas = Areas();
    using K = ForecastLineKind;
    EXPECT_EQ(ParseSeaAreaForecast(areas, QString::fromLatin1(kForecast)),
              (std::vector<K>{K::Other, K::Date, K::Heading, K::Area, K::Continuation,
                              K::Continuation, K::Area, K::Continuation, K::Other, K::Other,
                              K::Outlook, K::Area, K::Continuation}));
    // Only the date of the issue line counts: 12:00 is dropped and midnight UTC is kept.
    EXPECT_EQ(areas.ValidFrom, QDateTime(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(areas.TextA[kGermanBight], "west 5, showers, sea 2 m");
    EXPECT_EQ(areas.TextB[kGermanBight], "west 6, rain, a");
    EXPECT_EQ(areas.TextA[kFisher], "northwest 4");
    EXPECT_TRUE(areas.TextB[kFisher].isEmpty());
}

TEST(SeaAreaForecast, HintUntilMidnightOrTomorrowNoon)
{
    TRegion4 areas = Areas();
    ParseSeaAreaForecast(areas, QString::fromLatin1(kForecast));
    // The flag picks text and end time together: false takes TextA and ValidFrom itself, true
    // takes TextB and a time 36 hours later. Each comma starts a new line.
    EXPECT_EQ(SeaAreaHintText(areas, kGermanBight, false),
              "GERMAN BIGHT: til 15.12.2026 00\nwest 5\nshowers\nsea 2 m");
    // Parts shorter than two characters are left out.
    EXPECT_EQ(SeaAreaHintText(areas, kGermanBight, true),
              "GERMAN BIGHT: til 16.12.2026 12\nwest 6\nrain");
    EXPECT_EQ(SeaAreaHintText(areas, 0, false), "ENGLISH CHANNEL WEST: til 15.12.2026 00");
}

TEST(SeaAreaForecast, FileInTheDataDirectory)
{
    QTemporaryDir dir;
    TRegion4 areas = Areas();
    // A failed read must also clear texts left from before, or an outdated forecast would remain.
    areas.TextA[kFisher] = QStringLiteral("old");
    EXPECT_FALSE(ReadSeaAreaForecast(areas, dir.path()));
    EXPECT_TRUE(areas.TextA[kFisher].isEmpty());

    QFile file(dir.filePath("lagee.xxn"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kForecast);
    file.close();
    EXPECT_TRUE(ReadSeaAreaForecast(areas, dir.path()));
    EXPECT_EQ(areas.TextA[kFisher], "northwest 4");
    // Reading again does not repeat the texts.
    EXPECT_TRUE(ReadSeaAreaForecast(areas, dir.path()));
    EXPECT_EQ(areas.TextA[kFisher], "northwest 4");
}

TEST(SeaAreaForecast, EllipseOfAnArea)
{
    const TRegion4 areas = Areas();
    MapProjection projection;
    const double scale = projection.FitProjection(700, 900, 700, 62, 48, 11, -6);
    projection.SetProjection(7, scale, 62, 48, 11, -6);
    // German Bight: corner 55.90 N 4.30 E, centre 54.90 N 5.90 E.
    const QRect box = SeaAreaEllipse(areas, kGermanBight, projection);
    const QPoint centre(projection.LonToX(5.9), projection.LatToY(54.9));
    EXPECT_EQ(box.center(), centre);
    EXPECT_EQ(box.topLeft(), QPoint(projection.LonToX(4.3), projection.LatToY(55.9)));

    EXPECT_EQ(SeaAreaAt(areas, projection, centre), kGermanBight);
    EXPECT_EQ(SeaAreaAt(areas, projection, centre + QPoint(box.width() / 2 - 1, 0)), kGermanBight);
    // Two pixels in from the corner is still inside the rectangle but outside the ellipse, so a
    // plain rectangle test would fail here.
    EXPECT_EQ(SeaAreaAt(areas, projection, box.topLeft() + QPoint(2, 2)), -1);
    EXPECT_EQ(SeaAreaAt(areas, projection, QPoint(5, 5)), -1);
}

TEST(SeaAreaForecast, MenuEntries)
{
    EXPECT_EQ(SeaAreaLinesOf(SeaAreaMenu::NorthSeaNoon), SeaAreaLines::NorthSea);
    EXPECT_EQ(SeaAreaLinesOf(SeaAreaMenu::BalticMidnight), SeaAreaLines::Baltic);
    EXPECT_EQ(SeaAreaLinesOf(SeaAreaMenu::Off), SeaAreaLines::None);
    EXPECT_TRUE(UntilTomorrowNoon(SeaAreaMenu::BalticNoon));
    EXPECT_FALSE(UntilTomorrowNoon(SeaAreaMenu::NorthSeaMidnight));
    const GeoArea baltic = SeaAreaChartArea(SeaAreaMenu::BalticNoon);
    EXPECT_EQ((std::vector<double>{baltic.north, baltic.south, baltic.west, baltic.east}),
              (std::vector<double>{62.0, 53.0, 7.0, 23.56}));
    const GeoArea northSea = SeaAreaChartArea(SeaAreaMenu::NorthSeaMidnight);
    EXPECT_EQ((std::vector<double>{northSea.north, northSea.south, northSea.west, northSea.east}),
              (std::vector<double>{62.0, 48.0, -6.0, 11.0}));
}
