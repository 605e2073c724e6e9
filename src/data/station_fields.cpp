/*
 * Ties the names of a station record's int and double series to member pointers, so that code can
 * loop over the elements without naming each one. SeriesValue takes an entry of that table and
 * reads one slot of it from a given record.
 */
#include "data/station_fields.h"

const std::vector<SeriesField>& SeriesFields()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. TStation::Time cannot be listed, as the variant holds int and double series only.
    static const std::vector<SeriesField> fields{
        {"WindDir", &TStation::WindDir},
        {"WindSpeed", &TStation::WindSpeed},
        {"Visibility", &TStation::Visibility},
        {"Weather", &TStation::Weather},
        {"Int3", &TStation::Int3},
        {"CloudTotal", &TStation::CloudTotal},
        {"CloudLow", &TStation::CloudLow},
        {"CloudMedium", &TStation::CloudMedium},
        {"CloudHigh", &TStation::CloudHigh},
        {"Pressure", &TStation::Pressure},
        {"TendencyCode", &TStation::TendencyCode},
        {"TendencyAmount", &TStation::TendencyAmount},
        {"AirTemp", &TStation::AirTemp},
        {"DewPoint", &TStation::DewPoint},
        {"SeaTemp", &TStation::SeaTemp},
        {"Precip", &TStation::Precip},
        {"Int11", &TStation::Int11},
        {"Gust", &TStation::Gust},
        {"PlotValueX", &TStation::PlotValueX},
        {"WaveHeight", &TStation::WaveHeight},
        {"WindSeaHeight", &TStation::WindSeaHeight},
        {"WindSeaDir", &TStation::WindSeaDir},
        {"WindSeaPeriod", &TStation::WindSeaPeriod},
        {"SwellHeight", &TStation::SwellHeight},
        {"SwellDir", &TStation::SwellDir},
        {"SwellPeriod", &TStation::SwellPeriod},
        {"WindSeaLength", &TStation::WindSeaLength},
        {"SwellLength", &TStation::SwellLength},
        {"CurrentSpeed", &TStation::CurrentSpeed},
        {"CurrentDir", &TStation::CurrentDir},
    };
    return fields;
}

double SeriesValue(const TStation& station, const SeriesField& field, int slot)
{
    // The lambda is compiled once for each pointer type. The slot goes to the series unchecked.
    return std::visit([&](auto member) { return double((station.*member)[slot]); }, field.member);
}
