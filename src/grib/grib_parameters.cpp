#include "grib/grib_parameters.h"

namespace {

struct Parameter {
    const char* shortName;
    GribTarget target;
};

// ecCodes' short names of the parameters we read, several names for one element where the
// centres differ.
constexpr Parameter kParameters[] = {
    {"10u", GribTarget::WindU},
    {"10v", GribTarget::WindV},
    {"10fg", GribTarget::Gust},
    {"gust", GribTarget::Gust},
    {"i10fg", GribTarget::Gust},
    {"prmsl", GribTarget::Pressure},
    {"msl", GribTarget::Pressure},
    {"2t", GribTarget::AirTemp},
    {"2d", GribTarget::DewPoint},
    {"tp", GribTarget::Precip},
    {"tcc", GribTarget::CloudTotal},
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

// The elements of the summary and the targets each needs.
struct Element {
    const char* name;
    std::vector<GribTarget> needs;
};
const std::vector<Element>& Elements()
{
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

std::optional<GribTarget> GribTargetOf(const QString& shortName)
{
    for (const Parameter& p : kParameters)
        if (shortName == QLatin1String(p.shortName))
            return p.target;
    return std::nullopt;
}

GribElements SummariseElements(const std::set<GribTarget>& targets,
                               const std::set<QString>& shortNames, bool seaStandsForWindSea)
{
    GribElements elements;
    for (const Element& e : Elements()) {
        const QLatin1String name(e.name);
        if (name == QLatin1String("wind sea") && seaStandsForWindSea &&
            targets.contains(GribTarget::WaveHeight)) {
            elements.found << QStringLiteral("wind sea (the whole sea: swh, mwd, mwp)");
            continue;
        }
        QStringList names;
        bool all = true;
        for (GribTarget t : e.needs) {
            all = all && targets.contains(t);
            for (const Parameter& p : kParameters)
                if (p.target == t && shortNames.contains(QLatin1String(p.shortName)))
                    names << QLatin1String(p.shortName);
        }
        if (all)
            elements.found << QStringLiteral("%1 (%2)").arg(name, names.join(u' '));
        else
            elements.missing << name;
    }
    return elements;
}
