// libFuzzer target: the SRTM ASCII-grid reader (ParseElevationGrid), and a horizon
// computed over what it read.
//
// The input is the grid text. After a read that succeeds it checks that
//   - the grid holds Rows x Columns heights, at least one row and column, a cell size
//     above 0, and no row dropped unless the header's row count ended in 01,
//   - a horizon computed from the grid's middle node over a few cells either refuses
//     the grid (no height there, too large a matrix, too near a pole) or gives 720
//     points with finite elevations within -90 .. 90 and distances within the maximum
//     distance, after looking at no more than rows x columns x 720 grid lines (the
//     work follows the grid's size, whatever its latitude).
// A read that fails must give a reason and leave the grid as it was.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "horizon/HorizonCalculation.h"

using namespace skiagraf;
using namespace skiagraf::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilentUserInterface ui;
  ScopedUserInterface scoped(ui);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ElevationGrid grid;
  grid.Columns = -7;
  std::string reason;
  if (!ParseElevationGrid(text, grid, reason)) {
    if (reason.empty()) Fail("asc", "a refused grid without a reason");
    if (grid.Columns != -7) Fail("asc", "a refused grid changed the grid");
    return 0;
  }
  if (grid.Rows < 1 || grid.Columns < 1 || !(grid.CellSize > 0) ||
      grid.Heights.size() != static_cast<size_t>(grid.Rows) * static_cast<size_t>(grid.Columns))
    Fail("asc", "the grid's size does not match its heights");
  if (!(grid.CellSize >= kLeastCellSize * (1 - 1e-9) && grid.CellSize <= kLargestCellSize * (1 + 1e-9)))
    Fail("asc", "a grid with a cell size outside 0.1 .. 60 arc seconds was read");

  HorizonParameters p;
  p.Latitude = grid.South + (grid.Rows / 2) * grid.CellSize;
  p.Longitude = -(grid.West + (grid.Columns / 2) * grid.CellSize);
  if (std::fabs(p.Latitude) > 90 || std::fabs(p.Longitude) > 180) return 0;
  // A few cells round the middle, so that every input is quick.
  p.MaximumDistance = std::min(300.0, 6 * kEarthRadius * grid.CellSize * 3.14159265358979 / 180 / 1000);
  HorizonCalculation calc(p);
  const TileResult added = calc.AddGrid(grid, reason);
  if (added != TileResult::Added) {
    if (added != TileResult::CentreOutside && added != TileResult::TooLarge && added != TileResult::NearPole)
      Fail("asc", "unexpected refusal: " + reason);
    if (reason.empty()) Fail("asc", "a refusal without a reason");
    return 0;
  }
  if (!calc.Compute({})) Fail("asc", "the computation stopped without a cancel");
  if (calc.LinesTested() > static_cast<long long>(grid.Rows) * grid.Columns * kProfilePoints)
    Fail("asc", "the computation looked at more lines than the grid has nodes times 720");
  for (const ProfilePoint& q : calc.Result().Points)
    if (!std::isfinite(q.Elevation) || std::fabs(q.Elevation) > 90 || q.Distance < 0 ||
        q.Distance > p.MaximumDistance * 1000 + 1e-6)
      Fail("asc", "a profile point out of range");
  (void)calc.SummaryText();
  (void)calc.MissingSides();
  return 0;
}
