#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "horizon/ComputationControl.h"

namespace skiagraf {

// A terrain grid of the SRTM ASCII-grid format: a header of ncols, nrows, xllcorner,
// yllcorner, cellsize and NODATA_value, then nrows rows of ncols integer heights in
// metres, north to south. Heights are held as 16-bit integers (a 1" tile of
// 3601 x 3601 heights in 26 MB); cells holding the NODATA value hold kNoHeight.
//
// Node (row, column) lies at longitude West + column * CellSize and latitude
// South + (Rows - 1 - row) * CellSize, east and north positive: the lower-left node is
// the lower-left corner of the header, rounded to 0.001 degree, so that a tile whose
// header corner lies half a cell outside its whole degree still sits on it.

constexpr std::int16_t kNoHeight = INT16_MIN;

// The cell sizes a grid may have, in degrees: 0.1 to 60 arc seconds, round SRTM's 1"
// and 3".
constexpr double kLeastCellSize = 0.1 / 3600.0;
constexpr double kLargestCellSize = 60.0 / 3600.0;

struct ElevationGrid {
  int Columns = 0;
  int Rows = 0;
  double West = 0;    // degrees east, rounded to 0.001
  double South = 0;   // degrees north, rounded to 0.001
  double North = 0;   // yllcorner + nrows * cellsize, rounded to 0.001
  double CellSize = 0;  // degrees; 0.000278 is taken as 1/3600
  long NoData = -9999;
  bool DroppedFirstRow = false;  // nrows ended in 01: the repeated first row was dropped
  std::vector<std::int16_t> Heights;  // Rows * Columns, row by row from the north

  double East() const { return West + Columns * CellSize; }
  // Cells of 1 arc second (below 0.00083 degree) rather than 3.
  bool OneArcSecond() const { return CellSize < 0.00083; }
  std::int16_t At(int row, int column) const {
    return Heights[static_cast<size_t>(row) * static_cast<size_t>(Columns) + static_cast<size_t>(column)];
  }
};

// Reads the text of a grid. False, with `reason` in English words, when it is no
// grid of this format (a faulty header, a cell size outside kLeastCellSize ..
// kLargestCellSize, a value that is no integer height, too few or too many values)
// or when `control` cancels; `grid` is then unchanged. A reason starts with the line
// it concerns ("line 5: cellsize 1e-300 lies outside ...") and names the value and
// what it may be.
bool ParseElevationGrid(std::string_view text, ElevationGrid& grid, std::string& reason,
                        const ComputationControl& control = {});

// Reads a grid file (a regular file of at most 1 GiB) with ordinary reads, then
// parses it. A file that shrinks or grows while it is read is refused with a reason,
// as is one that cannot be read. The progress runs over the reading and the parsing.
bool ReadElevationGrid(const std::filesystem::path& file, ElevationGrid& grid, std::string& reason,
                       const ComputationControl& control = {});

}  // namespace skiagraf
