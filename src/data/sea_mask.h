#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The land/sea grid of both chart regions that the demo data are placed by and imported GRIB
// forecasts are cut to, read from the
// file "seamask.pbm" of the program directory (built by tools/build_sea_mask from the GSHHG
// shorelines). Cells of 0.1 degree; a position belongs to the cell that contains it.
class SeaMask {
public:
    static constexpr const char* kFileName = "seamask.pbm";

    // A binary PBM (P4) whose comment line "area W E S N" gives its edges in degrees; a set
    // bit is land. None when the bytes are not of that form.
    static std::optional<SeaMask> FromBytes(const QByteArray& bytes);
    static std::optional<SeaMask> Load(const QString& path);

    bool Covers(double lat, double lon) const;

    // Positions outside the grid count as land, so nothing is ever placed there.
    bool IsSea(double lat, double lon) const;

    // How far open water reaches from the position (at sea) in the direction `bearingDeg`
    // (0 north, clockwise) before land, in kilometres, at most `limitKm`. Water that reaches
    // the edge of the grid goes on to the limit: the open ocean lies beyond it.
    double OpenWaterKm(double lat, double lon, double bearingDeg, double limitKm) const;

private:
    double west_ = 0, east_ = 0, south_ = 0, north_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<bool> land_;  // row by row from the north
};
