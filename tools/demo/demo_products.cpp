/*
 * Builds the list of data files for an edition by pairing file extensions with the area, grid and
 * time steps their contents should have. DemoProductsFor works on a copy of the settings, sets the
 * region, part or package in it, and then asks the extension functions for the name, so field and
 * call must stay in that order. The small helpers cut the areas and fill the DemoProduct records.
 * LITORA has its own list and returns early; the other editions share the observations of both
 * regions and then branch.
 */
#include "demo_products.h"

#include "state/data_file_names.h"

namespace {

// LITORA's coastal area: the German, Danish and Dutch coasts.
constexpr GeoBox kCoastalArea{53.0, 58.0, 3.0, 15.5};
// The ferry and supply area of NAVIRO, SUPPLA and EXPLORA: North Sea, Skagerrak and Baltic.
constexpr GeoBox kFerryArea{50.5, 61.5, -4.0, 30.5};

// The first VELIRA regions (package numbers 1 to 7) and their grid spacing.
struct PackageArea {
    GeoBox box;
    double latSpacing;
    double lonSpacing;
};
// Indexed by package number minus one, so the rows must stay in number order without gaps.
constexpr PackageArea kPackageAreas[] = {
    {{53.85, 54.45, 10.55, 11.55}, 0.1, 0.15},  // 1 Luebeck Bay
    {{54.25, 55.00, 9.80, 11.00}, 0.1, 0.15},   // 2 Kiel Bay
    {{53.90, 55.60, 10.00, 14.60}, 0.2, 0.3},   // 3 south-western Baltic
    {{54.00, 55.70, 12.40, 16.00}, 0.2, 0.3},   // 4 Ruegen and Bornholm
    {{54.00, 58.00, 6.50, 12.30}, 0.25, 0.4},   // 5 around Jutland
    {{54.70, 55.80, 9.50, 11.20}, 0.1, 0.15},   // 6 around Funen
    {{55.80, 58.00, 10.30, 13.00}, 0.2, 0.3},   // 7 Kattegat
};
// Other region numbers: those up to 50 lie in the north, the others in the south.
constexpr PackageArea kOtherNorthPackage = {{53.5, 58.5, 3.0, 13.0}, 0.25, 0.4};
constexpr PackageArea kOtherSouthPackage = {{40.5, 44.5, 2.5, 11.0}, 0.25, 0.35};

// West and east parts overlap a little, as the areas that users choose do.
GeoBox WestPart(GeoBox box, double east)
{
    box.east = east;
    return box;
}

GeoBox EastPart(GeoBox box, double west)
{
    box.west = west;
    return box;
}

// Anything but "w" or "e" gives the whole area. With westEnds 10.5 and eastBegins 8.5, the coastal
// area splits into 3.0 to 10.5 and 8.5 to 15.5, sharing two degrees.
GeoBox PartOf(const GeoBox& whole, const QString& eastWest, double westEnds, double eastBegins)
{
    if (eastWest == u"w")
        return WestPart(whole, westEnds);
    if (eastWest == u"e")
        return EastPart(whole, eastBegins);
    return whole;
}

// The grid spacings keep their defaults, as stations lie on no grid.
DemoProduct Observations(const QString& extension, const GeoBox& area, int earlierFiles = 0,
                         int stepHours = 3)
{
    DemoProduct p;
    p.extension = extension;
    p.kind = DemoProductKind::Observation;
    p.area = area;
    p.steps = 1;
    p.stepHours = stepHours;
    p.earlierFiles = earlierFiles;
    return p;
}

// Kind, steps and stepHours stay at the DemoProduct defaults: 48 steps of 3 hours, which is six
// days.
DemoProduct Forecast(const QString& extension, const GeoBox& area, double latSpacing,
                     double lonSpacing)
{
    DemoProduct p;
    p.extension = extension;
    p.area = area;
    p.latSpacing = latSpacing;
    p.lonSpacing = lonSpacing;
    return p;
}

// Outlooks: 40 steps of 6 hours (ten days) on a grid of twice the spacing.
DemoProduct Outlook(const QString& extension, const GeoBox& area, double latSpacing,
                    double lonSpacing)
{
    // A forecast grid of 0.25 by 0.375 degrees becomes 0.5 by 0.75 here.
    DemoProduct p = Forecast(extension, area, 2 * latSpacing, 2 * lonSpacing);
    p.kind = DemoProductKind::Outlook;
    p.steps = 40;
    p.stepHours = 6;
    return p;
}

// Where an observation file's stations lie, by its extension.
GeoBox ObservationArea(const QString& extension)
{
    if (extension == u"aok")
        return kCoastalArea;
    if (extension == u"aos")
        return kSouthRegion;
    if (extension == u"aon")
        return kNorthRegion;
    // Any other extension covers both regions, latitude 27 to 66. The southern longitudes, -20 to
    // 42, already enclose the northern ones, -15 to 32.
    return {kSouthRegion.south, kNorthRegion.north, kSouthRegion.west, kSouthRegion.east};
}

const QString kEastWestChoices[] = {QString(), QStringLiteral("e"), QStringLiteral("w")};

}  // namespace

std::vector<DemoProduct> DemoProductsFor(Edition edition, const Settings& settings)
{
    // The fields that select a file are overwritten below, while the caller's settings stay as
    // they are.
    Settings s = settings;
    if (s.LoginName.size() < 2)
        s.LoginName = QString::fromLatin1(kDemoLoginSuffix);
    std::vector<DemoProduct> products;

    if (edition == Edition::LITORA) {
        // The newest observations and those of the 47 hours before, one file an hour.
        products.push_back(Observations(ObservationExtension(edition, s), kCoastalArea, 47, 1));
        for (const QString& eastWest : kEastWestChoices) {
            s.EastWestPart = eastWest;
            products.push_back(Forecast(ForecastExtension(edition, s, false),
                                        PartOf(kCoastalArea, eastWest, 10.5, 8.5), 0.25, 0.375));
        }
        // The loop ends with "w" still set; without clearing it the outlook of the whole coast
        // would ask for the name of the western part.
        s.EastWestPart.clear();
        products.push_back(Outlook(ForecastExtension(edition, s, true), kCoastalArea, 0.25, 0.375));
        return products;
    }

    // Both regions are listed whatever region the settings name. Afterwards the copy keeps "s", so
    // a branch that needs another region has to set it again.
    for (const QString& region : {QStringLiteral("n"), QStringLiteral("s")}) {
        s.RegionLetter = region;
        const QString extension = ObservationExtension(edition, s);
        products.push_back(Observations(extension, ObservationArea(extension)));
    }

    switch (edition) {
        case Edition::MAREVA:
            // Six forecasts and no outlooks: two regions, each whole, east and west. The northern
            // parts overlap from 5 to 10 degrees east, the southern from 9 to 14.
            for (const QString& region : {QStringLiteral("n"), QStringLiteral("s")}) {
                s.RegionLetter = region;
                const bool north = region == u"n";
                for (const QString& eastWest : kEastWestChoices) {
                    s.EastWestPart = eastWest;
                    const GeoBox area = north ? PartOf(kNorthRegion, eastWest, 10.0, 5.0)
                                              : PartOf(kSouthRegion, eastWest, 14.0, 9.0);
                    products.push_back(Forecast(ForecastExtension(edition, s, false), area, 0.5,
                                                north ? 0.75 : 0.6));
                }
            }
            break;
        case Edition::VELIRA:
        case Edition::ZONARIS: {
            // Changes the shared copy's PackageNumber before asking for both names, so the user's
            // own choice is taken from the settings passed in.
            auto addPackage = [&](int number, const PackageArea& area) {
                s.PackageNumber = number;
                products.push_back(Forecast(ForecastExtension(edition, s, false), area.box,
                                            area.latSpacing, area.lonSpacing));
                products.push_back(Outlook(ForecastExtension(edition, s, true), area.box,
                                           area.latSpacing, area.lonSpacing));
            };
            const int chosen = settings.PackageNumber;
            for (int number : kDemoPackages)
                addPackage(number, kPackageAreas[number - 1]);
            // Packages 1 to 7 are already in the list and would appear twice. Of the rest, 0 and 8
            // to 50 get the northern box, 51 to 99 the southern, and numbers outside 0 to 99 add
            // nothing.
            if ((chosen < 1 || chosen > 7) && chosen >= 0 && chosen <= 99)
                addPackage(chosen, chosen <= 50 ? kOtherNorthPackage : kOtherSouthPackage);
            break;
        }
        case Edition::NAVIRO:
        case Edition::SUPPLA:
        case Edition::EXPLORA:
            // Each part gets a forecast at 0.5 by 0.75 degrees and an outlook at 1.0 by 1.5.
            for (const QString& eastWest : kEastWestChoices) {
                s.EastWestPart = eastWest;
                const GeoBox area = PartOf(kFerryArea, eastWest, 10.0, 8.0);
                products.push_back(Forecast(ForecastExtension(edition, s, false), area, 0.5, 0.75));
                products.push_back(Outlook(ForecastExtension(edition, s, true), area, 0.5, 0.75));
            }
            break;
        // LITORA has returned before the switch, so nothing is added here.
        case Edition::LITORA:
            break;
    }
    return products;
}
