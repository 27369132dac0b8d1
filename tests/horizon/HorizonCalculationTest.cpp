#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <gtest/gtest.h>

#include "base/UserInterface.h"
#include "horizon/HorizonCalculation.h"
#include "horizon/HorizonTestSupport.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using testing_support::GridSpec;
using testing_support::GridText;
using testing_support::HorizonFileTest;
using testing_support::MakeGrid;

constexpr double kCell = 1.0 / 3600.0;
constexpr double kDeg = std::numbers::pi / 180.0;
// A 1" grid of 1201 x 1201 nodes from 9 E, 47 N; the observer's node is node 600/600.
constexpr int kSize = 1201, kMid = 600;
constexpr double kWest = 9, kSouth = 47;
const double kRowMetres = kEarthRadius * kCell * kDeg;
const double kCentreLat = kSouth + kMid * kCell;
const double kColumnMetres = kRowMetres * std::cos(kCentreLat * kDeg);

HorizonParameters Centre(double maxKm = 10) {
  HorizonParameters p;
  p.Latitude = kCentreLat;
  p.Longitude = -(kWest + kMid * kCell);  // the program counts east negative
  p.MaximumDistance = maxKm;
  return p;
}

// Heights by offset from the observer's node: rows north, columns east positive.
ElevationGrid Terrain(const std::function<int(int north, int east)>& height) {
  return MakeGrid(kSize, kSize, kWest, kSouth, kCell, [&](int r, int c) { return height(kMid - r, c - kMid); });
}

HorizonProfile Computed(const ElevationGrid& grid, const HorizonParameters& p = Centre()) {
  HorizonCalculation calc(p);
  std::string reason;
  EXPECT_EQ(calc.AddGrid(grid, reason), TileResult::Added) << reason;
  EXPECT_TRUE(calc.Compute({}));
  return calc.Result();
}

double Degrees(double radians) { return radians / kDeg; }

TEST(HorizonCalculation, ATowerOnAnAxisStandsAtItsClosedFormElevation) {
  const struct {
    int north, east, height, point;
  } towers[] = {{100, 0, 1000, 0}, {-250, 0, 700, 360}, {0, -150, 1500, 540}, {0, 300, 200, 180}};
  for (const auto& t : towers) {
    const ElevationGrid grid = Terrain([&](int n, int e) { return n == t.north && e == t.east ? t.height : 0; });
    const HorizonProfile p = Computed(grid);
    const double d = std::hypot(t.north * kRowMetres, t.east * kColumnMetres);
    const ProfilePoint& q = p.Points[static_cast<size_t>(t.point)];
    EXPECT_NEAR(q.Elevation, Degrees(std::atan(t.height / d)), 1e-9) << t.point;
    EXPECT_NEAR(q.Distance, d, 1e-6);
    EXPECT_EQ(q.TerrainHeight, t.height);
  }
}

TEST(HorizonCalculation, AnEastWestRidgeRisesWithTheCosineOfTheAzimuth) {
  const int ridge = 200, height = 800;
  const HorizonProfile p = Computed(Terrain([&](int n, int) { return n == ridge ? height : 0; }));
  int checked = 0;
  for (const ProfilePoint& q : p.Points) {
    if (std::fabs(q.Azimuth) < 160) continue;  // rays within 20 degrees of north
    const double d = ridge * kRowMetres / std::fabs(std::cos(q.Azimuth * kDeg));
    EXPECT_NEAR(q.Elevation, Degrees(std::atan(height / d)), 1e-9) << q.Azimuth;
    EXPECT_NEAR(q.Distance, d, 1e-6) << q.Azimuth;
    ++checked;
  }
  EXPECT_EQ(checked, 81);
  // Looking south, nothing but the flat plain at the observer's own height.
  EXPECT_NEAR(ProfileElevation(p, 0), 0, 1e-12);
}

TEST(HorizonCalculation, TerrainBelowTheObserverReplacesTheEmptyHorizon) {
  HorizonParameters at = Centre(10);
  at.PlatformHeight = 20;
  HorizonCalculation calc(at);
  std::string reason;
  ASSERT_EQ(calc.AddGrid(Terrain([](int n, int e) { return n == 0 && e == 0 ? 80 : 0; }), reason), TileResult::Added);
  EXPECT_EQ(calc.ObserverHeight(), 100);
  ASSERT_TRUE(calc.Compute({}));
  for (const ProfilePoint& q : calc.Result().Points) {
    // The farthest crossing is the least steep one down.
    EXPECT_GT(q.Distance, 9900) << q.Azimuth;
    EXPECT_LE(q.Distance, 10000) << q.Azimuth;
    EXPECT_NEAR(q.Elevation, Degrees(std::atan(-100 / q.Distance)), 1e-9);
    EXPECT_GT(q.Elevation, kNoObstruction);
  }
  EXPECT_NE(calc.DoneText().find("Standorthöhe=100"), std::string::npos);
}

TEST(HorizonCalculation, WithoutDataBeyondTheNearZoneEveryPointKeepsTheEmptyHorizon) {
  const struct {
    const char* what;
    std::function<int(int, int)> height;
  } grids[] = {
      {"no data but the centre", [](int n, int e) { return n == 0 && e == 0 ? 500 : kNoHeight; }},
      {"high terrain only in the near zone",
       [](int n, int e) { return std::abs(n) < 4 && std::abs(e) < 6 ? (n == 0 && e == 0 ? 0 : 3000) : kNoHeight; }},
  };
  for (const auto& g : grids) {
    const HorizonProfile p = Computed(Terrain(g.height));
    for (const ProfilePoint& q : p.Points) {
      EXPECT_EQ(q.Elevation, kNoObstruction) << g.what << " " << q.Azimuth;
      EXPECT_EQ(q.Distance, 0) << g.what;
    }
  }
}

TEST(HorizonCalculation, TerrainNearerThanTheMinimumDistanceIsLeftOut) {
  // Six rows are 185 m, five rows 154 m; the minimum distance is 180 m.
  for (const int rows : {5, 6}) {
    const HorizonProfile p = Computed(Terrain([&](int n, int e) { return n == rows && e == 0 ? 100 : 0; }));
    EXPECT_EQ(p.Points[0].Elevation > 1, rows == 6) << rows;
  }
  EXPECT_EQ(StoredMinimumDistance(120), 180);
  EXPECT_EQ(StoredMinimumDistance(250), 250);
  HorizonParameters p = Centre();
  const struct {
    double HorizonParameters::*field;
    double value;
    std::optional<HorizonEntry> refused;
  } entries[] = {{&HorizonParameters::MinimumDistance, 600, HorizonEntry::MinimumDistance},
                 {&HorizonParameters::MinimumDistance, 99, HorizonEntry::MinimumDistance},
                 {&HorizonParameters::MinimumDistance, 120, std::nullopt},
                 {&HorizonParameters::PlatformHeight, 301, HorizonEntry::PlatformHeight},
                 {&HorizonParameters::PlatformHeight, -1, HorizonEntry::PlatformHeight},
                 {&HorizonParameters::MaximumDistance, 300.5, HorizonEntry::MaximumDistance},
                 {&HorizonParameters::MaximumDistance, 0, std::nullopt},
                 {&HorizonParameters::Latitude, 90.5, HorizonEntry::Latitude},
                 {&HorizonParameters::Longitude, -181, HorizonEntry::Longitude}};
  for (const auto& e : entries) {
    HorizonParameters q = p;
    q.*e.field = e.value;
    EXPECT_EQ(RefusedHorizonEntry(q), e.refused) << e.value;
  }
}

// Smooth mountains that a grid of 1" samples closely: a valley round the observer.
double Mountains(double northMetres, double eastMetres) {
  struct Peak {
    double n, e, h, w;
  } const peaks[] = {{6000, 1500, 1800, 1800}, {-4000, -5000, 1400, 2500}, {1000, -7000, 2200, 1500},
                     {-7500, 4000, 900, 3000}, {2500, 6500, 1200, 2000}};
  double h = 300 + 40 * std::sin(northMetres / 1700) * std::cos(eastMetres / 2300);
  for (const Peak& p : peaks)
    h += p.h * std::exp(-(std::pow(northMetres - p.n, 2) + std::pow(eastMetres - p.e, 2)) / (2 * p.w * p.w));
  return h;
}

ElevationGrid MountainGrid() {
  return Terrain([](int n, int e) { return static_cast<int>(std::lround(Mountains(n * kRowMetres, e * kColumnMetres))); });
}

// The check against an independent calculation: for every azimuth the ray is walked in
// steps of 2 m over the continuous terrain (not the grid, no grid lines), from the
// minimum to the maximum distance, and the steepest sight line is kept.
TEST(HorizonCalculation, AgreesWithAWalkAlongEachRayOverTheContinuousTerrain) {
  const HorizonParameters at = Centre(10);
  const HorizonProfile p = Computed(MountainGrid(), at);
  const double observer = std::lround(Mountains(0, 0));
  double worst = 0;
  for (const ProfilePoint& q : p.Points) {
    const double a = q.Azimuth * kDeg;
    const double east = -std::sin(a), north = -std::cos(a);
    double best = -1e9;
    for (double d = at.MinimumDistance; d <= at.MaximumDistance * 1000; d += 2)
      best = std::max(best, (Mountains(d * north, d * east) - observer) / d);
    const double expected = Degrees(std::atan(best));
    worst = std::max(worst, std::fabs(q.Elevation - expected));
    // The grid holds whole metres: half a metre at the obstruction's distance, and a
    // little for the interpolation between the grid's nodes.
    EXPECT_NEAR(q.Elevation, expected, 0.003 + Degrees(std::atan(0.5 / q.Distance))) << q.Azimuth;
    // The obstruction found lies on the terrain where the ray meets it.
    EXPECT_NEAR(q.TerrainHeight, Mountains(q.Distance * north, q.Distance * east), 1.0) << q.Azimuth;
  }
  RecordProperty("worst_difference_degrees", std::to_string(worst));
}

TEST(HorizonCalculation, TwoTilesGiveTheProfileOfTheWholeGrid) {
  const ElevationGrid whole = MountainGrid();
  // West tile: columns 0 .. 620, east tile: 620 .. 1200 (they share a column, as SRTM
  // tiles do); the observer stands 20 columns from the west tile's east edge.
  auto part = [&](int first, int last) {
    return MakeGrid(kSize, last - first + 1, kWest + first * kCell, kSouth, kCell,
                    [&](int r, int c) { return whole.At(r, c + first); });
  };
  const HorizonProfile reference = Computed(whole);
  HorizonCalculation calc(Centre());
  std::string reason;
  ASSERT_EQ(calc.AddGrid(part(0, 620), reason), TileResult::Added);
  EXPECT_EQ(calc.MissingSides(), std::vector<GridSide>{GridSide::East});
  EXPECT_NE(calc.SummaryText().find(CatalogueText(482) + "Osten"), std::string::npos);
  ASSERT_TRUE(calc.Compute({}));
  EXPECT_NE(calc.Result().Points, reference.Points);
  ASSERT_EQ(calc.AddGrid(part(620, 1200), reason), TileResult::Added);
  EXPECT_TRUE(calc.MissingSides().empty());
  ASSERT_TRUE(calc.Compute({}));
  EXPECT_EQ(calc.Result().Points, reference.Points);
}

TEST(HorizonCalculation, ACancelStopsAtTheNextRayAndKeepsTheLastResult) {
  HorizonCalculation calc(Centre());
  std::string reason;
  ASSERT_EQ(calc.AddGrid(MountainGrid(), reason), TileResult::Added);
  ASSERT_TRUE(calc.Compute({}));
  const HorizonProfile before = calc.Result();
  std::atomic<bool> cancel{false};
  int reports = 0, reportsAfterCancel = 0;
  ComputationControl control{[&](double) {
                               if (cancel) ++reportsAfterCancel;
                               if (++reports == 3) cancel = true;
                             },
                             &cancel};
  EXPECT_FALSE(calc.Compute(control));
  EXPECT_EQ(reportsAfterCancel, 0);
  EXPECT_EQ(calc.Result().Points, before.Points);
}

// The work of a computation follows the size of the grids read, whatever the latitude
// and the maximum distance: near a pole the maximum distance spans thousands of the
// narrow columns, but only the lines a grid covers are looked at, never more than
// rows x columns x 720.
TEST(HorizonCalculation, TheWorkIsBoundedByTheGridsSizeNearAPoleToo) {
  const struct {
    int rows, columns;
    double south, cell, maxKm;
  } cases[] = {
      {3, 3, 89.4, 3 * kCell, 1},     {3, 3, 89.4, 3 * kCell, 20},   {3, 3, -89.45, kCell, 5},
      {41, 5, 89.4, 3 * kCell, 20},   {5, 41, 89.45, kCell, 2},      {3, 3, 60, 3 * kCell, 300},
      {41, 401, 47, kCell, 100},      {401, 41, -33, 3 * kCell, 100}, {1, 7, 10, 3 * kCell, 50},
  };
  for (const auto& c : cases) {
    // A tower 10 rows north of the middle node where the grid reaches there.
    const int mid = c.rows / 2;
    const ElevationGrid grid = MakeGrid(c.rows, c.columns, 3, c.south, c.cell, [&](int r, int col) {
      return r == mid - 10 && col == c.columns / 2 ? 500 : (r * 7 + col * 3) % 50;
    });
    HorizonParameters p;
    p.Latitude = c.south + (c.rows - 1 - mid) * c.cell;
    p.Longitude = -(3 + (c.columns / 2) * c.cell);
    p.MaximumDistance = c.maxKm;
    HorizonCalculation calc(p);
    std::string reason;
    const std::string what = std::to_string(c.rows) + "x" + std::to_string(c.columns) + " at " +
                             std::to_string(c.south) + ", " + std::to_string(c.maxKm) + " km";
    ASSERT_EQ(calc.AddGrid(grid, reason), TileResult::Added) << what << ": " << reason;
    ASSERT_TRUE(calc.Compute({})) << what;
    EXPECT_LE(calc.LinesTested(), static_cast<long long>(c.rows) * c.columns * kProfilePoints) << what;
    for (const ProfilePoint& q : calc.Result().Points) ASSERT_TRUE(std::isfinite(q.Elevation)) << what;
    if (c.rows > 20) {
      // Due north the tower stands at its closed-form elevation, near the pole as well.
      const double d = 10 * kEarthRadius * c.cell * kDeg;
      const double observer = (mid * 7 + (c.columns / 2) * 3) % 50;
      EXPECT_GT(calc.LinesTested(), 0) << what;
      EXPECT_NEAR(calc.Result().Points[0].Elevation, Degrees(std::atan((500 - observer) / d)), 1e-9) << what;
    }
  }
}

// Within half a degree of a pole the grid's columns shrink to nothing: a centre there
// is refused with its latitude and the range that is computed.
TEST_F(HorizonFileTest, ACentreNearerAPoleThanTheLimitIsRefusedWithItsLatitude) {
  const struct {
    double south, latitude;
    TileResult result;
  } cases[] = {{89.998, 90, TileResult::NearPole},
               {89.6, 89.6 + 3 * kCell, TileResult::NearPole},
               {-89.7, -89.7 + 3 * kCell, TileResult::NearPole},
               {89.5 - 3 * kCell, 89.5, TileResult::Added},
               {-89.5 - 3 * kCell, -89.5 + 3 * kCell, TileResult::Added}};
  for (const auto& c : cases) {
    HorizonParameters p;
    p.Latitude = c.latitude;
    p.Longitude = -3.0 - 3 * kCell;
    p.MaximumDistance = 0;
    HorizonCalculation calc(p);
    std::string reason;
    EXPECT_EQ(calc.AddGrid(MakeGrid(3, 3, 3, c.south, 3 * kCell, [](int, int) { return 5; }), reason), c.result)
        << c.latitude << ": " << reason;
    if (c.result == TileResult::NearPole) {
      char latitude[32];
      std::snprintf(latitude, sizeof latitude, "latitude %.6g ", c.latitude);
      EXPECT_NE(reason.find(latitude), std::string::npos) << reason;
      EXPECT_NE(reason.find("-89.5 .. 89.5"), std::string::npos) << reason;
    } else {
      EXPECT_TRUE(calc.Compute({}));
    }
  }
  // The grid found by fuzzing the reader: 3 x 3 cells of 3" just below the pole.
  HorizonParameters p;
  p.Latitude = 89.999833;
  p.Longitude = -3.000833;
  HorizonCalculation calc(p);
  std::string reason;
  EXPECT_EQ(calc.ReadTile(std::string(SKIAGRAF_TEST_DATA) + "/horizon/grid-near-pole-fuzzed.asc", {}, reason),
            TileResult::NearPole)
      << reason;
  EXPECT_NE(reason.find("latitude 89.9998 "), std::string::npos) << reason;
}

// Cells of 1e-300 degree would number their rows beyond any integer: such a grid is
// refused, read from a file or handed over in memory, and no index is computed.
TEST(HorizonCalculation, GridsOfCellsNoElevationGridHasAreRefused) {
  for (const double cell : {1e-300, 1e-9, 0.5, 0.0}) {
    HorizonParameters p;
    p.Latitude = 47;
    p.Longitude = -9;
    p.MaximumDistance = 0;
    HorizonCalculation calc(p);
    std::string reason;
    EXPECT_EQ(calc.AddGrid(MakeGrid(3, 3, 9, 47, cell, [](int, int) { return 1; }), reason), TileResult::Unreadable)
        << cell;
    EXPECT_NE(reason.find("0.1 .. 60 arc seconds"), std::string::npos) << reason;
    EXPECT_FALSE(calc.HasMatrix());
  }
  HorizonParameters p;
  p.Latitude = 47;
  p.Longitude = -9;
  p.MaximumDistance = 0;
  HorizonCalculation calc(p);
  std::string reason;
  EXPECT_EQ(calc.ReadTile(std::string(SKIAGRAF_TEST_DATA) + "/horizon/tiny-cells-a.asc", {}, reason),
            TileResult::Unreadable);
  EXPECT_EQ(reason.rfind("line 5: cellsize 1e-300 lies outside 0.1 .. 60 arc seconds", 0), 0u) << reason;
}

TEST(HorizonCalculation, TheCentreMustLieOnTheFirstGrid) {
  HorizonParameters p = Centre();
  p.Longitude = -8.5;  // west of the grid
  HorizonCalculation calc(p);
  std::string reason;
  EXPECT_EQ(calc.AddGrid(MountainGrid(), reason), TileResult::CentreOutside);
  HorizonCalculation voidAtCentre(Centre());
  EXPECT_EQ(voidAtCentre.AddGrid(Terrain([](int n, int e) { return n == 0 && e == 0 ? kNoHeight : 5; }), reason),
            TileResult::CentreOutside);
  HorizonCalculation tooFar(Centre(300));
  EXPECT_EQ(tooFar.AddGrid(MountainGrid(), reason), TileResult::TooLarge);
  HorizonCalculation mixed(Centre());
  ASSERT_EQ(mixed.AddGrid(MountainGrid(), reason), TileResult::Added);
  EXPECT_EQ(mixed.AddGrid(MakeGrid(3, 3, 9, 47, 3 * kCell, [](int, int) { return 1; }), reason),
            TileResult::CellSizeDiffers);
}

// The whole dialogue of the panel's Start button, scripted.
TEST_F(HorizonFileTest, TheCalculationAsksForTilesShowsItsTextsAndSaves) {
  const ElevationGrid whole = MountainGrid();
  // Tiles as SRTM exports them: corners half a cell outside the node lattice, and 1201
  // rows of which the reader drops the first (the north-most row, not needed here).
  // The east tile starts at 9.25 E, column 900.
  const GridSpec west{901, kSize, kWest - kCell / 2, kSouth - kCell / 2, "0.000277777777778"};
  const GridSpec east{301, kSize, kWest + 900 * kCell - kCell / 2, kSouth - kCell / 2, "0.000277777777778"};
  auto height = [&](int first) {
    return [&whole, first](int i, int j) -> long { return whole.At(i, j + first); };
  };
  WriteBytes(Path("w.asc"), GridText(west, height(0)));
  WriteBytes(Path("e.asc"), GridText(east, height(900)));

  ScriptedUserInterface ui;
  ui.files = {Path("w.asc").string(), Path("e.asc").string(), Path("out.ele").string()};
  ui.answers = {Answer::Yes};
  ScopedUserInterface scoped(ui);
  HorizonProfile profile;
  profile.Shown = true;
  ASSERT_EQ(RunHorizonCalculation(Centre(), profile), HorizonRun::Computed);
  // The files state the cell size with 15 decimals: the same profile but for the last bits.
  const HorizonProfile reference = Computed(whole);
  for (size_t k = 0; k < reference.Points.size(); ++k) {
    EXPECT_NEAR(profile.Points[k].Elevation, reference.Points[k].Elevation, 1e-9) << k;
    EXPECT_NEAR(profile.Points[k].Distance, reference.Points[k].Distance, 1e-6) << k;
  }
  EXPECT_TRUE(profile.Shown);
  EXPECT_FALSE(profile.Loaded);
  ASSERT_EQ(ui.fileChoices.size(), 3u);
  EXPECT_EQ(ui.fileChoices[0].title, CatalogueText(486));
  EXPECT_EQ(ui.fileChoices[2].title, CatalogueText(449));
  EXPECT_EQ(ui.fileChoices[2].filter, CatalogueText(448));
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[0].title, CatalogueText(459));
  EXPECT_EQ(ui.shown[0].text.rfind(CatalogueText(453), 0), 0u);
  EXPECT_NE(ui.shown[0].text.find("1 arcsec"), std::string::npos);
  EXPECT_NE(ui.shown[0].text.find(CatalogueText(481)), std::string::npos);
  EXPECT_EQ(ui.shown[1].text, MissingDataQuestion(GridSide::East));
  EXPECT_TRUE(ui.shown[1].question);
  EXPECT_EQ(ui.shown[2].text.rfind(CatalogueText(488) + CatalogueText(489), 0), 0u);
  EXPECT_EQ(ui.shown[3].text, Path("out.ele").string() + Message(58));

  DialSettings s = DefaultDialSettings();
  HorizonProfile read;
  ASSERT_EQ(LoadHorizonProfile(Path("out.ele"), read, s).Status, ProfileLoad::Loaded);
  for (size_t k = 0; k < read.Points.size(); ++k)
    EXPECT_NEAR(read.Points[k].Elevation, profile.Points[k].Elevation, 5e-5);
}

TEST_F(HorizonFileTest, AFailedOrCancelledCalculationLeavesTheProfileAlone) {
  WriteBytes(Path("bad.asc"), "ncols 2\nnrows 2\nxllcorner 9\nyllcorner 47\ncellsize 0.01\n1 2 x 4\n");
  WriteBytes(Path("far.asc"), GridText({3, 3, 20, 20, "0.01"}, [](int, int) { return 1; }));
  // A grid that cannot be used: message 24 with "0" and, on a line of its own, why.
  const struct {
    std::optional<std::string> file;
    HorizonRun run;
    std::string message;
  } cases[] = {{std::nullopt, HorizonRun::Cancelled, ""},
               {Path("bad.asc").string(), HorizonRun::Failed,
                Message(24) + "0\n\rline 6: value 3 'x' is no whole number of metres (-32767 .. 32767)"},
               {Path("none.asc").string(), HorizonRun::Failed, Message(24) + "0\n\rNo such file or directory"},
               {Path("far.asc").string(), HorizonRun::Failed, CatalogueText(480)}};
  for (const auto& c : cases) {
    ScriptedUserInterface ui;
    ui.files = {c.file};
    ScopedUserInterface scoped(ui);
    HorizonProfile profile;
    profile.Points[3].Elevation = 7;
    EXPECT_EQ(RunHorizonCalculation(Centre(), profile), c.run);
    EXPECT_EQ(profile.Points[3].Elevation, 7);
    EXPECT_EQ(ui.shown.empty() ? "" : ui.shown[0].text, c.message);
  }
}

}  // namespace
}  // namespace skiagraf
