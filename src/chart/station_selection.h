#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "chart/chart_area.h"
#include "chart/projection.h"
#include "data/station.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The chart never plots more stations than this.
constexpr int kMaxShownStations = 801;
// The area is divided into this many columns and rows of cells for the thinning.
constexpr int kSelectionGridSize = 9;
// A cell holds at most this many stations; later ones in it are not shown.
constexpr int kStationsPerCell = 20;

// A uniformly chosen position among `count` (0 to count - 1), used to thin out the cells.
using RandomIndex = std::function<int(int count)>;

// A generator that repeats its choices for the same seed, for pictures that must not change.
RandomIndex SeededRandomIndex(uint32_t seed);
// A generator seeded from the clock, for the window.
RandomIndex ClockSeededRandomIndex();

// How many of the k stations of a cell stay at the density (1 to 10).
int StationsKept(int k, int density);

// The stations shown at the density: the area is cut into 9 x 9 cells, each cell keeps its
// share of at most 20 stations, chosen at random. Returns indices into the list, cell by cell
// (columns from east to west, rows from north to south within a column), at most 801.
// Stations on the eastern or northern edge or outside the area are never shown.
std::vector<int> SelectStations(const TobsList& list, const GeoArea& area, int density,
                                const RandomIndex& random);

// The shown stations, in their order, less those that would stand closer than `spacing` pixels
// to one kept before them: for plots drawn larger than the density was chosen for.
std::vector<int> KeepApart(const std::vector<int>& shown, const TobsList& list,
                           const MapProjection& projection, int spacing);

// The density after the "more stations" button; the right button jumps to 10.
int MoreStations(int density, bool rightButton);

// The density after the "fewer stations" button; the right button jumps to 1. The density
// goes down until the number of stations shown drops below shownCount or it reaches 1.
// selectAt(density) selects the stations at that density and returns how many are shown; on
// return the selection was made at the density returned.
int FewerStations(int density, bool rightButton, int shownCount,
                  const std::function<int(int density)>& selectAt);

// The density when the chart opens: an unset density (0) becomes 10 in the editions that
// have few points and 1 in the others.
int DensityAtStart(int density, Edition edition);

// The station count of the status bar: two blanks, the count, a blank and "Observations", or
// "forecast points" while forecasts or the outlook are shown.
QString StationCountText(int count, bool forecastPoints, Language language);
