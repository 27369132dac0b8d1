#pragma once

// Synthetic terrain grids for the horizon tests: as text of the SRTM ASCII-grid
// format and as a grid in memory.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "horizon/ElevationGrid.h"
#include "text/Language.h"

namespace skiagraf::testing_support {

struct GridSpec {
  int columns = 0, rows = 0;  // as the header states them
  double xll = 0, yll = 0;    // lower-left corner, degrees east and north
  std::string cellsize = "0.000277777777778";
  long nodata = -9999;
};

// The text of a grid whose file row i (from the top) and column j hold height(i, j).
inline std::string GridText(const GridSpec& g, const std::function<long(int row, int column)>& height) {
  char header[512];
  std::snprintf(header, sizeof header,
                "ncols        %d\nnrows        %d\nxllcorner    %.12f\nyllcorner    %.12f\ncellsize     %s\n"
                "NODATA_value %ld\n",
                g.columns, g.rows, g.xll, g.yll, g.cellsize.c_str(), g.nodata);
  std::string text = header;
  text.reserve(text.size() + static_cast<size_t>(g.rows) * static_cast<size_t>(g.columns) * 5);
  for (int i = 0; i < g.rows; ++i) {
    for (int j = 0; j < g.columns; ++j) {
      if (j) text += ' ';
      text += std::to_string(height(i, j));
    }
    text += "\n";
  }
  return text;
}

// A grid in memory with node (row, column) at West + column * cell, South + (rows - 1
// - row) * cell; heights from height(row, column), kNoHeight for no data.
inline ElevationGrid MakeGrid(int rows, int columns, double west, double south, double cell,
                              const std::function<int(int row, int column)>& height) {
  ElevationGrid g;
  g.Rows = rows;
  g.Columns = columns;
  g.West = west;
  g.South = south;
  g.CellSize = cell;
  g.North = south + rows * cell;
  g.Heights.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      g.Heights[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)] =
          static_cast<std::int16_t>(height(r, c));
  return g;
}

// A fresh folder per test, removed afterwards; German texts.
class HorizonFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCurrentLanguage(Language::German);
    std::string pattern = (std::filesystem::temp_directory_path() / "skiag-horizon-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path Path(const std::string& name) const { return dir / name; }
  static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
  }
  static std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::filesystem::path dir;
};

}  // namespace skiagraf::testing_support
