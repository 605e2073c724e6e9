/*
 * Checks the demo weather along the way it is made: land-sea mask, pressure, the wind derived from
 * it, sky, waves and currents, then the points, the product names and the finished forecasts. A
 * Situation built from kBase answers for a place and a number of hours, and the tests compare its
 * answers with each other and with rules of weather rather than with stored tables. The last test
 * encodes a forecast and reads it back with ParseWeatherData(). Positions around the low come from
 * Moved(), and AngleBetween() compares directions across the step from 360 to 0.
 */
#include "data/navigation.h"
#include "data/sea_mask.h"
#include "data/weather_file.h"
#include "demo_points.h"
#include "demo_products.h"
#include "demo_writer.h"
#include "sea_state.h"
#include "situation.h"
#include "state/data_file_names.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

const SeaMask& ShippedMask()
{
    static const std::optional<SeaMask> mask =
        SeaMask::Load(QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm"));
    EXPECT_TRUE(mask.has_value());
    return *mask;
}

// The difference of two directions, 0 to 180 degrees.
double AngleBetween(double a, double b)
{
    // 350 and 10 differ by 340, which is more than half a circle, so the short way of 20 is
    // returned. Without fmod() angles more than a turn apart would give wrong results.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// Goes km kilometres from a point, with the bearing counted clockwise from north. A degree of
// latitude is taken as 111.195 km and a degree of longitude as that times the cosine of the
// starting latitude: 111.195 km due east from 60 N changes the longitude by 2 degrees. The earth
// is treated as flat around the start, so the error grows with the distance, and near the poles
// the cosine goes to 0.
GeoPoint Moved(GeoPoint from, double bearingDeg, double km)
{
    const double rad = bearingDeg * M_PI / 180.0;
    const double lat = from.Lat + km * std::cos(rad) / 111.195;
    return {lat, from.Lon + km * std::sin(rad) / (111.195 * std::cos(from.Lat * M_PI / 180.0))};
}

}  // namespace

TEST(SeaMask, KnowsLandFromSea)
{
    // Lakes count as land, and so does anything beyond the grid, which is how IsSea() answers for
    // 70 N.
    const struct {
        double lat, lon;
        bool sea;
        const char* where;
    } cases[] = {
        {55.0, 5.0, true, "central North Sea"},     {52.0, 10.0, false, "Lower Saxony"},
        {54.5, 10.25, true, "Kiel Bight"},          {47.0, 2.0, false, "central France"},
        {43.0, 5.0, true, "Gulf of Lion"},          {58.9, 13.5, false, "lake Vaenern"},
        {36.0, -5.45, true, "Strait of Gibraltar"}, {70.0, 5.0, false, "north of the grid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShippedMask().IsSea(c.lat, c.lon), c.sea) << c.where;
}

TEST(SeaMask, MeasuresOpenWaterToTheNextCoast)
{
    // OpenWaterKm() takes latitude, longitude, bearing and the distance at which it stops looking.
    // The first case checks out by hand: from 5 E to 1.5 W are 6.5 degrees, at 55 N about 63.8 km
    // each, together some 415 km.
    const SeaMask& mask = ShippedMask();
    // From the middle of the North Sea westwards to the English coast near 1.5 W.
    EXPECT_NEAR(mask.OpenWaterKm(55.0, 5.0, 270.0, 1000.0), 420.0, 40.0);
    // Kiel Bight is closed to the south within a few kilometres.
    EXPECT_LT(mask.OpenWaterKm(54.5, 10.25, 180.0, 1000.0), 25.0);
    EXPECT_DOUBLE_EQ(mask.OpenWaterKm(58.0, -12.0, 270.0, 200.0), 200.0);  // the limit
    // The Atlantic goes on beyond the grid's western edge.
    EXPECT_DOUBLE_EQ(mask.OpenWaterKm(55.0, -19.0, 270.0, 1000.0), 1000.0);
    EXPECT_DOUBLE_EQ(mask.OpenWaterKm(52.0, 10.0, 0.0, 200.0), 0.0);  // on land
}

TEST(SeaMask, RefusesWhatIsNoMask)
{
    const QByteArray bits(2, '\0');
    // Eight cells of a row fill one byte, so the two bytes are right for a size of 8 x 2, and each
    // entry after the empty one spoils a single thing in an otherwise valid file. The area is read
    // as west, east, south, north, so 1 0 0 1 has its western edge east of the eastern one.
    const QByteArray bad[] = {
        QByteArray(),
        "P1\n# area 0 1 0 1\n8 2\n" + bits,  // a text PBM
        "P4\n8 2\n" + bits,                  // no area
        "P4\n# area 0 1 0 1\n8 3\n" + bits,  // a row short
        "P4\n# area 1 0 0 1\n8 2\n" + bits,  // east of west
        "P4\n# area 0 1 0 1\n0 2\n" + bits,
    };
    for (const QByteArray& bytes : bad)
        EXPECT_FALSE(SeaMask::FromBytes(bytes).has_value()) << bytes.left(20).toStdString();

    // One land cell in the north-west of a 2 x 2 grid of one degree.
    const auto mask = SeaMask::FromBytes("P4\n# area 0 2 0 2\n2 2\n" + QByteArray("\x80\x00", 2));
    // A row starts with a new byte and its highest bit is the westernmost cell; the first row is
    // the northern one. So 0x80 makes land of the cell from 1 to 2 N and 0 to 1 E and leaves the
    // rest sea.
    ASSERT_TRUE(mask.has_value());
    EXPECT_FALSE(mask->IsSea(1.5, 0.5));
    EXPECT_TRUE(mask->IsSea(1.5, 1.5));
    EXPECT_TRUE(mask->IsSea(0.5, 0.5));
}

TEST(Situation, LowestPressureLiesAtTheMainLowsCentre)
{
    const Situation situation(kBase);
    for (double hours : {0.0, 24.0, 48.0}) {
        GeoPoint lowest;
        double pressure = 2000.0;
        // A quarter of a degree is about 28 km from row to row, so the search finds the minimum
        // far more finely than the 150 km allowed below.
        for (double lat = 47.0; lat <= 66.0; lat += 0.25)
            for (double lon = -15.0; lon <= 32.0; lon += 0.25)
                if (const double p = situation.PressureAt(lat, lon, hours); p < pressure) {
                    pressure = p;
                    lowest = {lat, lon};
                }
        const GeoPoint centre = situation.MainLowCentre(hours);
        // DistanceAndCourse() takes longitude before latitude, unlike the calls on the situation.
        EXPECT_LT(DistanceAndCourse(lowest.Lon, lowest.Lat, centre.Lon, centre.Lat).distance, 150.0)
            << hours;
        EXPECT_GT(pressure, 960.0);
        EXPECT_LT(pressure, 1000.0);
    }
}

TEST(Situation, WindBlowsAnticlockwiseRoundTheLow)
{
    const Situation situation(kBase);
    const GeoPoint centre = situation.MainLowCentre(24.0);
    // Bearing of the point from the centre, and the direction the wind comes from there: the
    // geostrophic wind turned 20 degrees towards the low.
    const struct {
        double bearing;
        double windFrom;
    } cases[] = {{180.0, 250.0}, {270.0, 340.0}, {0.0, 70.0}, {90.0, 160.0}};
    // Each expected direction is the bearing plus 70: south of the low, at 180, the geostrophic
    // wind is a westerly from 270, and turned by 20 degrees it comes from 250. The 45 degrees of
    // tolerance leave room for isobars that are not circles round the low.
    for (const auto& c : cases) {
        const GeoPoint p = Moved(centre, c.bearing, 400.0);
        const SurfaceWind wind = situation.WindAt(p.Lat, p.Lon, 24.0, Surface::Sea);
        EXPECT_LT(AngleBetween(wind.fromDeg, c.windFrom), 45.0)
            << "at bearing " << c.bearing << " the wind comes from " << wind.fromDeg;
        EXPECT_GT(wind.speedKt, 10.0);
    }
    // South of the low: south-westerly to westerly.
    const GeoPoint south = Moved(centre, 180.0, 500.0);
    const double from = situation.WindAt(south.Lat, south.Lon, 24.0, Surface::Sea).fromDeg;
    EXPECT_GE(from, 200.0);
    EXPECT_LE(from, 290.0);
}

TEST(WindFromGradient, FollowsTheIsobarsAndTheirSpacing)
{
    // Pressure falling towards the north by 1 hPa per 100 km at 55 N: a geostrophic westerly of
    // about 16 m/s (31 kt), at sea 70 % of it from 20 degrees south of west.
    const SurfaceWind sea = WindFromGradient(0.0, -1e-3, 55.0, Surface::Sea);
    EXPECT_NEAR(sea.fromDeg, 250.0, 0.5);
    // The gradients are in Pa per metre, positive where pressure rises to the east or north, so 1
    // hPa per 100 km is 1e-3. Divided by air density times the Coriolis parameter, about 1.49e-4,
    // that is 6.7 m/s, and 70 % of it gives 9.1 kt.
    EXPECT_NEAR(sea.speedKt,
                0.7 * 1e-3 / (1.25 * 2 * 7.292e-5 * std::sin(55.0 * M_PI / 180)) * 1.943844, 0.1);
    const SurfaceWind land = WindFromGradient(0.0, -1e-3, 55.0, Surface::Land);
    EXPECT_NEAR(land.fromDeg, 240.0, 0.5);
    EXPECT_LT(land.speedKt, sea.speedKt);

    // Low pressure to the east gives northerlies; to the west, southerlies.
    EXPECT_NEAR(AngleBetween(WindFromGradient(-1e-3, 0.0, 55.0, Surface::Sea).fromDeg, 340.0), 0,
                0.5);
    EXPECT_NEAR(WindFromGradient(1e-3, 0.0, 55.0, Surface::Sea).fromDeg, 160.0, 0.5);

    // Tighter isobars, stronger wind, in proportion.
    double previous = 0.0;
    for (double gradient : {0.5e-3, 1e-3, 2e-3, 3e-3}) {
        const double speed = WindFromGradient(gradient, gradient, 55.0, Surface::Sea).speedKt;
        EXPECT_GT(speed, previous);
        previous = speed;
    }
    EXPECT_NEAR(WindFromGradient(0, -2e-3, 55, Surface::Sea).speedKt, 2 * sea.speedKt, 0.01);
}

TEST(Situation, WindIsStrongestWhereTheIsobarsAreTightest)
{
    const Situation situation(kBase);
    const GeoPoint centre = situation.MainLowCentre(24.0);
    // Along a line south of the low, the wind follows the pressure gradient.
    double strongestWind = 0.0, gradientThere = 0.0, steepestGradient = 0.0;
    for (double km = 100.0; km <= 1500.0; km += 50.0) {
        const GeoPoint p = Moved(centre, 200.0, km);
        // A central difference over 0.4 degrees of latitude, so only the north-south part of the
        // gradient is seen. The wind follows the whole gradient, which is why 70 % of the steepest
        // value is enough below.
        const double gradient = std::fabs(situation.PressureAt(p.Lat + 0.2, p.Lon, 24.0) -
                                          situation.PressureAt(p.Lat - 0.2, p.Lon, 24.0));
        const double wind = situation.WindAt(p.Lat, p.Lon, 24.0, Surface::Sea).speedKt;
        steepestGradient = std::max(steepestGradient, gradient);
        if (wind > strongestWind) {
            strongestWind = wind;
            gradientThere = gradient;
        }
    }
    EXPECT_GT(gradientThere, 0.7 * steepestGradient);
    EXPECT_GT(strongestWind, 30.0);
    EXPECT_LT(strongestWind, 65.0);
}

TEST(Situation, WeatherFollowsTheFronts)
{
    const Situation situation(kBase);
    // Collects which air masses the grid has met. The switch checks only those that occur, so the
    // set is tested after the loops to make sure that the main ones did.
    QSet<AirMass> seen;
    for (double lat = 47.0; lat <= 66.0; lat += 0.5) {
        for (double lon = -15.0; lon <= 32.0; lon += 0.5) {
            const Sky sky = situation.SkyAt(lat, lon, 24.0, Surface::Sea);
            seen.insert(sky.airMass);
            const int ww = sky.ww;
            switch (sky.airMass) {
                case AirMass::WarmFrontRain:
                case AirMass::LowCentre:
                    EXPECT_TRUE((ww >= 60 && ww < 80)) << ww;  // continuous rain or snow
                    EXPECT_EQ(sky.cloudTotal, 8);
                    break;
                case AirMass::WarmSector:
                    EXPECT_TRUE(ww == 2 || ww == 41 || ww == 45 || ww == 51) << ww;
                    break;
                case AirMass::ColdAir:
                    EXPECT_TRUE(ww == 2 || ww >= 80) << ww;  // showers or nothing
                    if (ww == 2) {
                        EXPECT_GE(sky.visibilityKm, 20);
                    }
                    break;
                case AirMass::ColdFront:
                    EXPECT_GT(sky.precipMmPerHour, 1.0);
                    break;
                case AirMass::Fair:
                case AirMass::CloudShield:
                    EXPECT_EQ(sky.precipMmPerHour, 0.0);
                    break;
            }
            // Ties the code to the amount over the whole region: codes from 50 on are
            // precipitation, and there must be an amount with them and none without.
            EXPECT_EQ(sky.precipMmPerHour > 0.0, (ww >= 50 && ww != 2)) << ww;
        }
    }
    // The low of the first day shows all its parts in the northern region.
    for (AirMass a : {AirMass::WarmFrontRain, AirMass::WarmSector, AirMass::ColdFront,
                      AirMass::ColdAir, AirMass::LowCentre})
        EXPECT_TRUE(seen.contains(a)) << int(a);

    // Ahead of the low the pressure falls, behind it rises.
    const GeoPoint centre = situation.MainLowCentre(24.0);
    const GeoPoint ahead = Moved(centre, 100.0, 500.0);
    const GeoPoint behind = Moved(centre, 260.0, 600.0);
    const Tendency falling = situation.TendencyAt(ahead.Lat, ahead.Lon, 24.0);
    const Tendency rising = situation.TendencyAt(behind.Lat, behind.Lon, 24.0);
    // Codes 0 to 3 stand for a rise and 5 to 8 for a fall. The amount has no sign, so both cases
    // expect more than 5 tenths, which is 0.5 hPa.
    EXPECT_GE(falling.code, 5);
    EXPECT_LE(rising.code, 3);
    EXPECT_GT(falling.amountTenths, 5);
    EXPECT_GT(rising.amountTenths, 5);
}

TEST(Situation, SameTimeSameWeather)
{
    // Two objects built from the same base time must agree to the last bit, so nothing may depend
    // on the clock or on a random seed of the run. The third starts six hours later and must
    // differ at the same hour offset.
    const Situation a(kBase), b(kBase), later(kBase.addSecs(6 * 3600));
    EXPECT_EQ(a.PressureAt(55.0, 5.0, 12.0), b.PressureAt(55.0, 5.0, 12.0));
    EXPECT_EQ(a.Patchiness(55.0, 5.0, 12.0), b.Patchiness(55.0, 5.0, 12.0));
    EXPECT_NE(a.PressureAt(55.0, 5.0, 12.0), later.PressureAt(55.0, 5.0, 12.0));
}

TEST(SeaState, WindSeaGrowsWithWindAndFetch)
{
    WaveSystem previous;
    for (double knots = 5.0; knots <= 60.0; knots += 5.0) {
        const WaveSystem sea = GrowWindSea({300.0, knots}, 300.0);
        EXPECT_GT(sea.heightDm, previous.heightDm) << knots;
        EXPECT_GE(sea.periodS, previous.periodS) << knots;
        EXPECT_GT(sea.lengthM, 0);
        EXPECT_EQ(sea.fromDeg, 300);
        previous = sea;
    }
    // 30 kt: about 3.5 m over the open North Sea, much less in a sheltered bay.
    const WaveSystem open = GrowWindSea({270.0, 30.0}, 400.0);
    const WaveSystem bay = GrowWindSea({270.0, 30.0}, 10.0);
    EXPECT_NEAR(open.heightDm, 35, 8);
    EXPECT_LT(bay.heightDm, open.heightDm / 3);
    EXPECT_LT(bay.periodS, open.periodS);
    // Twelve hours of wind limit the sea, however wide the ocean.
    EXPECT_EQ(GrowWindSea({270.0, 30.0}, 2000.0).heightDm,
              GrowWindSea({270.0, 30.0}, 5000.0).heightDm);
    EXPECT_EQ(GrowWindSea({270.0, 0.5}, 300.0).heightDm, 0);
}

TEST(SeaState, SwellReachesOpenWatersOnly)
{
    const Situation situation(kBase);
    const SeaMask& mask = ShippedMask();
    // The Atlantic's swell off Ireland and in the Norwegian Sea, long and from the west-north-west.
    for (const GeoPoint& open : {GeoPoint{54.0, -14.0}, GeoPoint{62.0, 4.0}}) {
        const WaveSystem swell = SwellAt(situation, mask, open.Lat, open.Lon, 24.0);
        EXPECT_GT(swell.heightDm, 10);
        EXPECT_GE(swell.periodS, 10);
        EXPECT_LT(AngleBetween(swell.fromDeg, 295.0), 30.0);
    }
    // Downwind of the storm over the North Sea the German Bight gets its swell from the west.
    const WaveSystem bight = SwellAt(situation, mask, 54.0, 7.0, 24.0);
    EXPECT_GT(bight.heightDm, 5);
    EXPECT_LT(AngleBetween(bight.fromDeg, 280.0), 30.0);
    // The Baltic and its gulfs lie in the lee of Scandinavia and Denmark.
    EXPECT_LT(SwellAt(situation, mask, 64.0, 22.0, 24.0).heightDm, 3);
    EXPECT_LT(SwellAt(situation, mask, 55.0, 15.0, 24.0).heightDm, 3);
}

TEST(SeaState, TidalStreamTurnsInTheDoverStrait)
{
    const SurfaceWind calm{360.0, 0.0};
    QSet<int> directions;
    double strongest = 0.0;
    // Thirteen hourly values span about one tide of 12.4 hours, so the stream must show both its
    // directions.
    for (int hour = 0; hour < 13; ++hour) {
        const SeaCurrent c = CurrentAt(51.0, 1.45, kBase.addSecs(hour * 3600), calm);
        strongest = std::max(strongest, c.speedTenthsKt);
        // Below half a knot the stream is near its turn, and its direction is not looked at.
        if (c.speedTenthsKt > 5)
            directions.insert(int(std::lround(c.towardsDeg)));
    }
    EXPECT_GT(strongest, 15.0);
    EXPECT_TRUE(directions.contains(40));   // towards the North Sea
    EXPECT_TRUE(directions.contains(220));  // and back
    // Far from any strait a calm leaves the sea still; wind drives a drift to its right.
    EXPECT_EQ(CurrentAt(57.0, -12.0, kBase, calm).speedTenthsKt, 0.0);
    const SeaCurrent drift = CurrentAt(57.0, -12.0, kBase, {270.0, 30.0});
    // Wind from 270 blows towards 90, and the drift goes 30 degrees to the right of that, towards
    // 120. Its 0.8 kt are a little under 3 % of the 30 kt of wind.
    EXPECT_NEAR(drift.speedTenthsKt, 8.0, 1.0);
    EXPECT_NEAR(drift.towardsDeg, 120.0, 1.0);
}

TEST(DemoPoints, GridPointsLieAtSeaWithNamesOfTheirArea)
{
    const SeaMask& mask = ShippedMask();
    // The box is given as south, north, west, east, followed by the two grid steps in degrees.
    const std::vector<DemoPoint> points = SeaGridPoints(mask, {53.0, 56.0, 6.0, 12.0}, 0.5, 0.5);
    ASSERT_GT(points.size(), 20u);
    QSet<QString> ids;
    for (const DemoPoint& p : points) {
        EXPECT_TRUE(mask.IsSea(p.lat, p.lon)) << p.lat << " " << p.lon;
        EXPECT_TRUE(p.id.startsWith(u'D'));
        ids.insert(p.id);
    }
    EXPECT_EQ(ids.size(), qsizetype(points.size()));
    EXPECT_EQ(SeaAreaName(54.0, 7.5), "German Bight");
    EXPECT_EQ(SeaAreaName(57.0, 11.5), "Kattegat");
    EXPECT_EQ(SeaAreaName(54.5, 10.3), "Kiel Bight");
    EXPECT_EQ(SeaAreaName(42.8, 4.5), "Gulf of Lion");
}

TEST(DemoPoints, StationsHaveShortNamesAndSeaStationsLieAtSea)
{
    const SeaMask& mask = ShippedMask();
    const GeoBox everywhere{27.0, 66.0, -20.0, 42.0};
    const std::vector<DemoPoint> stations = ObservingStations(everywhere);
    ASSERT_GT(stations.size(), 150u);
    for (const DemoPoint& s : stations) {
        EXPECT_FALSE(s.name.isEmpty());
        EXPECT_LE(s.name.size(), 12) << s.name.toStdString();
        EXPECT_LE(s.id.size(), 6);
        if (s.surface == Surface::Sea) {
            EXPECT_TRUE(s.id.startsWith(u'S'));
            EXPECT_TRUE(mask.IsSea(s.lat, s.lon)) << s.name.toStdString();
        } else {
            // A land station: not an Id of the marine points, and on the coast.
            EXPECT_FALSE(QStringLiteral("DESW").contains(s.id.at(0))) << s.id.toStdString();
            // Searches 24 bearings, 15 degrees apart. OpenWaterKm() gives more than 0 only where
            // the station's own cell is sea; for a station on a land cell the points 15 km away
            // decide.
            bool seaNearby = false;
            for (double bearing = 0; bearing < 360; bearing += 15)
                seaNearby = seaNearby || mask.OpenWaterKm(s.lat, s.lon, bearing, 20.0) > 0 ||
                            mask.IsSea(Moved({s.lat, s.lon}, bearing, 15.0).Lat,
                                       Moved({s.lat, s.lon}, bearing, 15.0).Lon);
            EXPECT_TRUE(seaNearby) << s.name.toStdString();
        }
    }
    // The same station keeps its Id in every area.
    const std::vector<DemoPoint> north = ObservingStations({53.0, 56.0, 6.0, 12.0});
    const auto helgoland = std::find_if(north.begin(), north.end(),
                                        [](const DemoPoint& p) { return p.name == "Helgoland"; });
    ASSERT_NE(helgoland, north.end());
    EXPECT_TRUE(std::any_of(stations.begin(), stations.end(), [&](const DemoPoint& p) {
        return p.id == helgoland->id && p.name == "Helgoland";
    }));
}

TEST(DemoProducts, CoverTheNamesEveryEditionLooksFor)
{
    Settings settings;
    settings.LoginName = "kundeab";
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        QSet<QString> written;
        // The products are made once from the unvaried settings. The loops then change only the
        // copy s, so one set of files has to serve every choice of region, part and package.
        for (const DemoProduct& p : DemoProductsFor(edition, settings))
            written.insert(p.extension);
        Settings s = settings;
        for (const char* region : {"n", "s"}) {
            s.RegionLetter = region;
            EXPECT_TRUE(written.contains(ObservationExtension(edition, s))) << int(edition);
            for (const char* eastWest : {"", "e", "w"}) {
                s.EastWestPart = eastWest;
                for (int package : kDemoPackages) {
                    s.PackageNumber = package;
                    EXPECT_TRUE(written.contains(ForecastExtension(edition, s, false)))
                        << ForecastExtension(edition, s, false).toStdString();
                    // Names with the last argument true are not asked of MAREVA, and of LITORA
                    // only when no east or west part is set.
                    if (edition != Edition::MAREVA && (edition != Edition::LITORA || !*eastWest)) {
                        EXPECT_TRUE(written.contains(ForecastExtension(edition, s, true)))
                            << ForecastExtension(edition, s, true).toStdString();
                    }
                }
            }
        }
    }
    // Without a login the files carry the demo suffix; a chosen region number of its own is
    // written too.
    settings.LoginName.clear();
    settings.PackageNumber = 23;
    QSet<QString> naviro, velira;
    for (const DemoProduct& p : DemoProductsFor(Edition::NAVIRO, settings))
        naviro.insert(p.extension);
    for (const DemoProduct& p : DemoProductsFor(Edition::VELIRA, settings))
        velira.insert(p.extension);
    EXPECT_TRUE(naviro.contains("fx3"));
    EXPECT_TRUE(naviro.contains("bx3"));
    EXPECT_TRUE(velira.contains("r23"));
    EXPECT_TRUE(velira.contains("z23"));
}

TEST(DemoWriter, ForecastRecordsCarryPlausibleValues)
{
    const Situation situation(kBase);
    const SeaMask& mask = ShippedMask();
    const auto sea = MakeDemoForecast({"D00001", "German Bight", 54.5, 7.5, Surface::Sea},
                                      situation, mask, 48, 3);
    const auto land =
        MakeDemoForecast({"K001", "Helgoland", 54.18, 7.89, Surface::Land}, situation, mask, 48, 3);
    // The arrays count from 1: step 1 is the base time and step 48 lies 47 * 3 = 141 hours after
    // it.
    for (int k = 1; k <= 48; ++k) {
        EXPECT_EQ(sea->Time[k], kBase.addSecs(qint64(k - 1) * 3 * 3600));
        // A wind from north is written as 360, so 0 stays out of the valid range.
        EXPECT_GT(sea->WindDir[k], 0.0);
        EXPECT_LE(sea->WindDir[k], 360.0);
        EXPECT_GE(sea->Gust[k], int(sea->WindSpeed[k]));
        EXPECT_LE(sea->DewPoint[k], sea->AirTemp[k]);
        EXPECT_GE(sea->WindSeaHeight[k], 0);
        // Wind sea and swell add by their energy, so the heights combine as a root of squares: 30
        // and 40 dm give 50. The expected value is computed from the stored heights.
        EXPECT_EQ(sea->WaveHeight[k],
                  int(std::lround(std::hypot(sea->WindSeaHeight[k], sea->SwellHeight[k]))));
        EXPECT_EQ(sea->WindSeaDir[k], int(sea->WindDir[k]));
        EXPECT_GE(sea->CurrentSpeed[k], 0.0);
        EXPECT_GT(sea->SeaTemp[k], -2.0);
        EXPECT_EQ(land->WaveHeight[k], kMissingInt);  // land points carry no sea data
        EXPECT_EQ(land->SeaTemp[k], kMissingReal);
        EXPECT_GT(land->AirTemp[k], -30.0);
    }
    // The tendency amount is the change of the last three hours.
    for (int k = 2; k <= 48; ++k)
        EXPECT_NEAR(sea->TendencyAmount[k] / 10.0,
                    std::fabs(sea->Pressure[k] - sea->Pressure[k - 1]), 0.15);
}

TEST(DemoWriter, LargeForecastsForMeasurements)
{
    const SeaMask& mask = ShippedMask();
    for (int points : {1, 250}) {
        TobsList list;
        TimeSteps steps;
        const WeatherFileRead read = ParseWeatherData(list, EncodeDemoForecast(mask, kBase, points),
                                                      "large.vhn", 1, true, steps);
        EXPECT_EQ(read.status, ReadStatus::Complete);
        ASSERT_EQ(list.Count(), points);
        EXPECT_EQ(steps.count, 48);
        EXPECT_EQ(steps.hours, 3);
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_TRUE(list.Get(i)->IsMarinePoint());
            EXPECT_TRUE(mask.IsSea(list.Get(i)->Lat, list.Get(i)->Lon));
            // Step 48 is the last; a value there shows that no record was cut short.
            EXPECT_GT(list.Get(i)->WindSeaHeight[48], kMissingInt);
        }
    }
}
