/*
 * Decides which forecast value a GRIB field supplies, and which elements of a forecast were found
 * or are missing. The two GribLevelOfEdition functions reduce each edition's level codes to one
 * GribLevel, which GribTargetOf matches together with the short name against kParameters. The
 * targets found are the keys of the GribSources that SummariseElements later holds against
 * Elements(). A new target therefore needs a row in kParameters, and one in Elements() as well if
 * the summary is to mention it.
 */
#include "grib/grib_parameters.h"

namespace {

// Where a parameter is read: on any level, or only on the levels named.
enum class Levels {
    Any,
    TwoMetres,        // 2 m above ground; ECMWF's GRIB 1 codes it as the surface
    TenMetres,        // 10 m above ground, likewise
    WholeAtmosphere,  // the total cloud: the atmosphere as one layer, or the surface in GRIB 1
    LowCloud,
    MiddleCloud,
    HighCloud,
};

// One row of the lookup: name and level must both match. A row that gives no levels accepts the
// parameter on any level, so it suits only names that need no level to tell them apart.
struct Parameter {
    const char* shortName;
    GribTarget target;
    Levels levels = Levels::Any;
};

// ecCodes' short names of the parameters we read, several names for one element where the
// centres differ. Cloud comes as "tcc" on several layers (NCEP): the layer says which cloud.
constexpr Parameter kParameters[] = {
    {"10u", GribTarget::WindU, Levels::TenMetres},
    {"10v", GribTarget::WindV, Levels::TenMetres},
    {"10fg", GribTarget::Gust},
    {"gust", GribTarget::Gust},
    {"i10fg", GribTarget::Gust},
    {"prmsl", GribTarget::Pressure},
    {"msl", GribTarget::Pressure},
    {"2t", GribTarget::AirTemp, Levels::TwoMetres},
    {"2d", GribTarget::DewPoint, Levels::TwoMetres},
    {"tp", GribTarget::Precip},
    {"tcc", GribTarget::CloudTotal, Levels::WholeAtmosphere},
    {"tcc", GribTarget::CloudLow, Levels::LowCloud},
    {"tcc", GribTarget::CloudMedium, Levels::MiddleCloud},
    {"tcc", GribTarget::CloudHigh, Levels::HighCloud},
    {"lcc", GribTarget::CloudLow},
    {"mcc", GribTarget::CloudMedium},
    {"hcc", GribTarget::CloudHigh},
    {"vis", GribTarget::Visibility},
    {"sst", GribTarget::SeaTemp},
    {"swh", GribTarget::WaveHeight},
    {"shww", GribTarget::WindSeaHeight},
    {"mdww", GribTarget::WindSeaDir},
    {"mpww", GribTarget::WindSeaPeriod},
    {"shts", GribTarget::SwellHeight},
    {"mdts", GribTarget::SwellDir},
    {"mpts", GribTarget::SwellPeriod},
    {"mwd", GribTarget::SeaDir},
    {"mwp", GribTarget::SeaPeriod},
    {"ucurr", GribTarget::CurrentU},
    {"vcurr", GribTarget::CurrentV},
    // The WMO's names of the wave parameters that ECMWF sends under its own.
    {"wvdir", GribTarget::WindSeaDir},
    {"swell", GribTarget::SwellHeight},
    {"swdir", GribTarget::SwellDir},
    {"swper", GribTarget::SwellPeriod},
    {"dirpw", GribTarget::SeaDir},
    {"perpw", GribTarget::SeaPeriod},
};

// A surface level passes whatever the metres asked for, so "10u" is taken at 10 m or at the
// surface, but not at 80 m.
bool HeightOrSurface(const GribLevel& level, long metres)
{
    return (level.kind == GribLevelKind::HeightAboveGround && level.value == metres) ||
           level.kind == GribLevelKind::Surface;
}

bool OnLevels(Levels levels, const GribLevel& level)
{
    switch (levels) {
        case Levels::Any:
            return true;
        case Levels::TwoMetres:
            return HeightOrSurface(level, 2);
        case Levels::TenMetres:
            return HeightOrSurface(level, 10);
        case Levels::WholeAtmosphere:
            return level.kind == GribLevelKind::EntireAtmosphere ||
                   level.kind == GribLevelKind::Surface;
        case Levels::LowCloud:
            return level.kind == GribLevelKind::LowCloudLayer;
        case Levels::MiddleCloud:
            return level.kind == GribLevelKind::MiddleCloudLayer;
        case Levels::HighCloud:
            return level.kind == GribLevelKind::HighCloudLayer;
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new enumerator has no case.
    return false;
}

// The cloud layers have the same codes in both editions' tables.
std::optional<GribLevelKind> CloudLayer(long code)
{
    // An empty result tells both callers to go on to their own edition's codes.
    switch (code) {
        case 214:
            return GribLevelKind::LowCloudLayer;
        case 224:
            return GribLevelKind::MiddleCloudLayer;
        case 234:
            return GribLevelKind::HighCloudLayer;
        default:
            return std::nullopt;
    }
}

// The elements of the summary and the targets each needs.
struct Element {
    const char* name;
    // All of these must be present for the element to count as found: a file with WindU but no
    // WindV has no wind.
    std::vector<GribTarget> needs;
};
const std::vector<Element>& Elements()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the summary. SummariseElements compares against the
    // name "wind sea", so the two must change together. Wind sea and swell ask for their height
    // only; a missing direction or period is not reported.
    static const std::vector<Element> elements = {
        {"wind", {GribTarget::WindU, GribTarget::WindV}},
        {"gusts", {GribTarget::Gust}},
        {"pressure", {GribTarget::Pressure}},
        {"air temperature", {GribTarget::AirTemp}},
        {"dew point", {GribTarget::DewPoint}},
        {"precipitation", {GribTarget::Precip}},
        {"total cloud", {GribTarget::CloudTotal}},
        {"low cloud", {GribTarget::CloudLow}},
        {"medium cloud", {GribTarget::CloudMedium}},
        {"high cloud", {GribTarget::CloudHigh}},
        {"visibility", {GribTarget::Visibility}},
        {"sea temperature", {GribTarget::SeaTemp}},
        {"wave height", {GribTarget::WaveHeight}},
        {"wind sea", {GribTarget::WindSeaHeight}},
        {"swell", {GribTarget::SwellHeight}},
        {"current", {GribTarget::CurrentU, GribTarget::CurrentV}},
    };
    return elements;
}

}  // namespace

GribLevel GribLevelOfEdition2(long firstSurface, long secondSurface, long value)
{
    // The code for a second surface that is not given: the field lies on a single level, not in a
    // layer between two.
    constexpr long kNone = 255;
    // Cloud layers are settled by the first surface alone. Their value is set to 0, as for the
    // other kinds that need no number, so that two levels of one kind compare equal.
    if (const std::optional<GribLevelKind> cloud = CloudLayer(firstSurface))
        return {*cloud, 0};
    switch (firstSurface) {
        case 1:
            if (secondSurface == 8)  // ground or water surface to the top of the atmosphere
                return {GribLevelKind::EntireAtmosphere, 0};
            // A layer that merely starts at the ground must not pass for the surface: 1 with 255
            // is Surface, 1 with 8 is the whole atmosphere, and 1 with any other second surface is
            // Other.
            return {secondSurface == kNone ? GribLevelKind::Surface : GribLevelKind::Other, 0};
        case 10:  // the entire atmosphere as a single layer
            return {GribLevelKind::EntireAtmosphere, 0};
        case 101:
            return {GribLevelKind::MeanSea, 0};
        // Only a single height counts: 103 with 255 and value 10 gives 10 m above ground, while a
        // layer between two heights becomes Other and fails the 2 m and 10 m checks.
        case 103:
            return {
                secondSurface == kNone ? GribLevelKind::HeightAboveGround : GribLevelKind::Other,
                value};
        default:
            return {GribLevelKind::Other, value};
    }
}

// This edition has one code for the type of level, so no second surface is weighed. The value is
// kept for heights and unknown types only: 105 with 2 gives 2 m above ground, 1 with any value
// gives Surface with 0.
GribLevel GribLevelOfEdition1(long typeOfLevel, long value)
{
    if (const std::optional<GribLevelKind> cloud = CloudLayer(typeOfLevel))
        return {*cloud, 0};
    switch (typeOfLevel) {
        case 1:
            return {GribLevelKind::Surface, 0};
        case 102:
            return {GribLevelKind::MeanSea, 0};
        case 105:
            return {GribLevelKind::HeightAboveGround, value};
        case 200:
            return {GribLevelKind::EntireAtmosphere, 0};
        default:
            return {GribLevelKind::Other, value};
    }
}

QString GribLevelName(const GribLevel& level)
{
    switch (level.kind) {
        case GribLevelKind::Surface:
            return QStringLiteral("surface");
        case GribLevelKind::MeanSea:
            return QStringLiteral("mean sea level");
        case GribLevelKind::HeightAboveGround:
            return QStringLiteral("%1 m above ground").arg(level.value);
        case GribLevelKind::EntireAtmosphere:
            return QStringLiteral("entire atmosphere");
        case GribLevelKind::LowCloudLayer:
            return QStringLiteral("low cloud layer");
        case GribLevelKind::MiddleCloudLayer:
            return QStringLiteral("middle cloud layer");
        case GribLevelKind::HighCloudLayer:
            return QStringLiteral("high cloud layer");
        case GribLevelKind::Other:
            // Leaves the switch for the general wording below, which shows just the number, such
            // as "level 850".
            break;
    }
    return QStringLiteral("level %1").arg(level.value);
}

// Walks the table from the top and returns the first row that fits. The four "tcc" rows accept
// different kinds of level, so their order does not matter: on the low cloud layer the
// whole-atmosphere row fails and CloudLow is returned. "2t" at 80 m fits no row and gives none.
std::optional<GribTarget> GribTargetOf(const QString& shortName, const GribLevel& level)
{
    for (const Parameter& p : kParameters)
        if (shortName == QLatin1String(p.shortName) && OnLevels(p.levels, level))
            return p.target;
    return std::nullopt;
}

GribElements SummariseElements(const GribSources& sources, bool seaStandsForWindSea)
{
    GribElements elements;
    for (const Element& e : Elements()) {
        const QLatin1String name(e.name);
        // The whole sea can stand in only if its wave height was read. Without that, the wind sea
        // goes through the ordinary check below and is found only by a height of its own.
        if (name == QLatin1String("wind sea") && seaStandsForWindSea &&
            sources.contains(GribTarget::WaveHeight)) {
            elements.found << QStringLiteral("wind sea (the whole sea: swh, mwd, mwp)");
            continue;
        }
        // Collects the short names over all targets the element needs, each name once. The names
        // of one target come in the set's sorted order, so gusts read from both "gust" and "10fg"
        // give "gusts (10fg gust)".
        QStringList names;
        bool all = true;
        for (GribTarget t : e.needs) {
            const auto source = sources.find(t);
            // Once a target is absent this stays false, even if later ones are present.
            all = all && source != sources.end();
            if (source != sources.end())
                for (const QString& shortName : source->second)
                    if (!names.contains(shortName))
                        names << shortName;
        }
        // A partly covered element is listed as missing by its bare name, and the short names
        // collected for it are dropped.
        if (all)
            elements.found << QStringLiteral("%1 (%2)").arg(name, names.join(u' '));
        else
            elements.missing << name;
    }
    return elements;
}
