// The horizon profile on a full 1" SRTM tile: 3601 x 3601 heights (about 65 MB of
// text), generated into a temporary file when the benchmark starts and removed at its
// end. Reading the grid, casting the 720 rays over 60 km, and the whole run from the
// grid file to the profile file as `skiagraf-cli horizon` does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/UserInterface.h"
#include "horizon/HorizonCalculation.h"

namespace skiagraf {
namespace {

namespace fs = std::filesystem;

// Alpine terrain: ridges of a few kilometres and heights of 400 .. 3300 m, so that
// most values have four digits, as in a real tile.
class SyntheticTile {
 public:
  SyntheticTile() {
    std::string pattern = (fs::temp_directory_path() / "skiagraf-bench-tile-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    path_ = pattern;
    std::FILE* out = std::fopen(path_.c_str(), "wb");
    std::fprintf(out,
                 "ncols        3601\nnrows        3601\nxllcorner    8.999861111111\nyllcorner    46.999861111111\n"
                 "cellsize     0.000277777777778\nNODATA_value -32768\n");
    std::string row;
    for (int i = 0; i < 3601; ++i) {
      row.clear();
      for (int j = 0; j < 3601; ++j) {
        const double h = 1800 + 900 * std::sin(i * 0.013) * std::cos(j * 0.009) + 500 * std::sin((i + 2 * j) * 0.031) +
                         ((i * 7919 + j * 104729) % 97);
        if (j) row += ' ';
        row += std::to_string(static_cast<int>(h));
      }
      row += '\n';
      std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
    bytes_ = fs::file_size(path_);
  }
  ~SyntheticTile() { fs::remove(path_); }
  const fs::path& Path() const { return path_; }
  std::uintmax_t Bytes() const { return bytes_; }

 private:
  fs::path path_;
  std::uintmax_t bytes_ = 0;
};

const SyntheticTile& Tile() {
  static const SyntheticTile tile;
  return tile;
}

HorizonParameters Site() {
  HorizonParameters p;
  p.Latitude = 47.5;
  p.Longitude = -9.5;
  p.MaximumDistance = 60;
  return p;
}

void BM_HorizonReadTile(benchmark::State& state) {
  const SyntheticTile& tile = Tile();
  for (auto _ : state) {
    ElevationGrid grid;
    std::string reason;
    if (!ReadElevationGrid(tile.Path(), grid, reason)) state.SkipWithError(reason.c_str());
    benchmark::DoNotOptimize(grid.Heights.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(tile.Bytes()));
  state.counters["heights_MB"] = 3600.0 * 3601 * 2 / 1e6;
}
BENCHMARK(BM_HorizonReadTile)->Unit(benchmark::kMillisecond);

void BM_HorizonRayCasting60km(benchmark::State& state) {
  HorizonCalculation calc(Site());
  std::string reason;
  if (calc.ReadTile(Tile().Path(), {}, reason) != TileResult::Added) state.SkipWithError(reason.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(calc.Compute({}));
}
BENCHMARK(BM_HorizonRayCasting60km)->Unit(benchmark::kMillisecond);

// From the grid file to the profile file, as the command line runs it.
void BM_HorizonWholeRun(benchmark::State& state) {
  const fs::path out = Tile().Path().string() + ".ele";
  for (auto _ : state) {
    HorizonCalculation calc(Site());
    std::string reason;
    if (calc.ReadTile(Tile().Path(), {}, reason) != TileResult::Added) state.SkipWithError(reason.c_str());
    calc.Compute({});
    benchmark::DoNotOptimize(SaveHorizonProfile(out, calc.Result()));
  }
  fs::remove(out);
}
BENCHMARK(BM_HorizonWholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skiagraf
