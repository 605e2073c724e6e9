#pragma once

#include "grib/grib_forecast.h"
#include "grib/grib_import.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class SeaMask;
struct GribMessageInfo;

// The lattice forecast points are chosen on: rows every latSpacing degrees from lat0, columns
// every lonSpacing degrees east of lon0. Whatever the grid, a point stands for one cell of it.
struct GribLattice {
    double lat0 = -90.0;
    double lon0 = -180.0;
    double latSpacing = 0.5;
    double lonSpacing = 0.75;

    struct Cell {
        long row = 0;
        long column = 0;  // 0 up to the columns once round the globe
        bool operator==(const Cell&) const = default;
    };
    // The cell a position belongs to and its distance (degrees along a great circle, near
    // enough) from the cell's centre.
    Cell CellOf(double lat, double lon, double* distance = nullptr) const;
    // The cell `rows` and `columns` away, round the globe where the columns go round it.
    Cell Neighbour(const Cell& cell, long rows, long columns) const;
    static std::int64_t Key(const Cell& cell);
};

// Degrees along a great circle between two positions, as a plane near them measures it.
double GribDistance(double lat1, double lon1, double lat2, double lon2);

// The nodes of one grid kept as forecast points: in each cell of the lattice, of the nodes in
// the area and at sea, the one nearest the cell's centre; ordered from south to north, west to
// east.
class GribGridPoints {
public:
    // `lats` and `lons` are the grid's nodes in the order of its values.
    GribGridPoints(const std::vector<double>& lats, const std::vector<double>& lons,
                   const GribMessageInfo& grid, const GribLattice& lattice,
                   const std::optional<GribArea>& area, const SeaMask* mask);

    size_t Count() const { return nodes_.size(); }
    long NodeOf(size_t point) const { return nodes_[point]; }
    const GribForecast::Position& PositionOf(size_t point) const { return positions_[point]; }
    const std::vector<GribForecast::Position>& Positions() const { return positions_; }
    // Degrees clockwise from true north to the grid's north at a point; 0 for grids whose axes
    // run along the meridians.
    double TurnOf(size_t point) const { return turns_.empty() ? 0.0 : turns_[point]; }
    // Degrees between neighbouring nodes.
    double Spacing() const { return spacing_; }

    // The point of the cell the position lies in, else the one nearest it within `radius`
    // degrees; none when there is neither.
    std::optional<size_t> Find(const GribForecast::Position& at, double radius) const;

private:
    void ComputeTurns(const std::vector<double>& lats, const std::vector<double>& lons,
                      const GribMessageInfo& grid);

    GribLattice lattice_;
    std::vector<long> nodes_;
    std::vector<GribForecast::Position> positions_;
    std::vector<double> turns_;
    std::unordered_map<std::int64_t, size_t> pointOfCell_;
    double spacing_ = 0.0;
};
