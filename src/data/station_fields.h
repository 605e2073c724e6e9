#pragma once

#include "data/station.h"

#include <variant>
#include <vector>

// The per-slot series of a station record in their declared order, by name, for code that
// walks all elements alike (the CSV dump, tests).
struct SeriesField {
    const char* name;
    std::variant<Series<int> TStation::*, Series<double> TStation::*> member;
};

const std::vector<SeriesField>& SeriesFields();

// The value of a field in a slot as a real number.
double SeriesValue(const TStation& station, const SeriesField& field, int slot);
