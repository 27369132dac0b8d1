#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "horizon/ComputationControl.h"
#include "horizon/ElevationGrid.h"
#include "horizon/HorizonProfile.h"

namespace skiagraf {

// The computation of a horizon profile from terrain grids. The window runs it in
// steps: the questions and messages on its own thread, the reading of grids and the
// ray casting (ReadTile, Compute) on a worker thread with a progress callback and a
// cancel flag. RunHorizonCalculation runs all steps in order on one thread, with
// every question and message through Ui(); the command line and the tests use it.

// Ranges of the entries of the calculation panel.
constexpr double kMinimumDistanceLowest = 100, kMinimumDistanceHighest = 500;
constexpr double kMinimumDistanceFloor = 180;  // a smaller entry is raised to this
constexpr double kPlatformHighest = 300;       // metres, from 0
constexpr double kMaximumDistanceHighest = 300;  // kilometres, from 0
constexpr double kEarthRadius = 6372800;       // metres
// Nearer a pole the grid's columns shrink toward nothing and the plane coordinates
// of the calculation lose their meaning: the centre's latitude must lie within this.
constexpr double kHorizonLatitudeHighest = 89.5;

struct HorizonParameters {
  double Latitude = 0;    // centre, south negative
  double Longitude = 0;   // centre, program convention: east negative
  double MinimumDistance = 180;  // metres
  double PlatformHeight = 0;     // metres
  double MaximumDistance = 60;   // kilometres
};

// The minimum distance as the panel stores it: never below 180 m.
double StoredMinimumDistance(double entered);

// Which entry is refused, or nothing when all lie in their ranges (minimum distance
// 100 .. 500, platform 0 .. 300 m, maximum distance 0 .. 300 km, latitude -90 .. 90,
// longitude -180 .. 180).
enum class HorizonEntry { Latitude, Longitude, MinimumDistance, PlatformHeight, MaximumDistance };
std::optional<HorizonEntry> RefusedHorizonEntry(const HorizonParameters& p);

// Sides of the first grid toward which the circle of the maximum distance lacks data.
enum class GridSide { North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };
// "Norden", "Norden/Osten", ... in the current language.
std::string GridSideName(GridSide side);

enum class TileResult {
  Added,          // the grid's heights are in the height matrix
  Unreadable,     // no grid of the format (reason says why)
  CentreOutside,  // first grid: the centre does not lie inside it or has no height there
  CellSizeDiffers,  // a further grid of another cell size
  TooLarge,       // the height matrix for the maximum distance would be too large
  NearPole,       // first grid: the centre lies beyond kHorizonLatitudeHighest
  Cancelled,
};

class HorizonCalculation {
 public:
  // `p` as the panel hands it on: in range, minimum distance stored.
  explicit HorizonCalculation(const HorizonParameters& p);

  // Reads a grid file and puts its heights into the height matrix. The first grid
  // fixes the matrix: centred on the grid node nearest to the centre, as large as the
  // maximum distance needs, cells outside any grid without height. Later grids
  // (the neighbouring tiles) fill the cells they cover that have no height yet.
  // Only the part of the matrix that some grid covers is held, so that memory and
  // work follow the grids read, not the maximum distance.
  // Runs on any thread; `reason` explains every result but Added and Cancelled.
  TileResult ReadTile(const std::filesystem::path& file, const ComputationControl& control, std::string& reason);
  // The same with a grid already in memory (tests, benchmarks).
  TileResult AddGrid(const ElevationGrid& grid, std::string& reason);

  bool HasMatrix() const { return !matrix_.empty(); }
  const ElevationGrid& FirstGrid() const { return first_; }  // its header; heights released
  double ObserverHeight() const { return observerHeight_; }

  // The message shown before computing: centre, grid interval, extent, number of
  // points, the sides with missing data, and that the calculation starts.
  std::string SummaryText() const;
  // Sides toward which points within the maximum distance lie outside every grid read.
  std::vector<GridSide> MissingSides() const;

  // Casts the 720 rays over the height matrix, on all cores of the processor (up to
  // four); the progress is reported on the calling thread. False when cancelled; the
  // result of a run that completed stays in Result() until the next one completes.
  bool Compute(const ComputationControl& control);
  // The computed profile (with location, heights and name); valid after Compute.
  const HorizonProfile& Result() const { return result_; }
  // The grid lines the last Compute looked at, over all rays: at most the rows plus
  // the columns of the held part of the matrix per ray, so never more than the
  // grids' rows x columns x 720, whatever the latitude or the maximum distance.
  long long LinesTested() const { return linesTested_; }

  // "Horizontprofil erstellt! Standorthöhe=..." after the computation.
  std::string DoneText() const;

 private:
  struct Ray;
  // Casts the ray of point k; returns the number of grid lines looked at.
  long long CastRay(int k, HorizonProfile& profile) const;
  bool Covered(double lat, double lon) const;

  HorizonParameters params_;
  ElevationGrid first_;  // header of the first grid
  struct Extent {
    double west, south, east, north;
  };
  std::vector<Extent> covered_;  // extents of every grid read
  // The height matrix round the observer's node: the maximum distance reaches
  // halfRows_ rows and halfColumns_ columns; the matrix holds the part of that window
  // covered by the grids read, north_ rows north of the observer's node to south_
  // rows south of it, west_ columns west to east_ columns east (row by row from the
  // north).
  std::vector<std::int16_t> matrix_;
  int halfRows_ = 0, halfColumns_ = 0, rows_ = 0, columns_ = 0;
  long north_ = 0, south_ = 0, west_ = 0, east_ = 0;
  long long linesTested_ = 0;
  double centreLat_ = 0, centreLon_ = 0;  // the observer's node, degrees, east positive
  double cellSize_ = 0;
  double rowMetres_ = 0, columnMetres_ = 0;
  double observerHeight_ = 0;
  HorizonProfile result_;
};

enum class HorizonRun { Computed, Cancelled, Failed };

// The whole calculation as the panel's Start button runs it: asks for the grid file,
// reads it, checks the centre, shows the summary, computes, offers the neighbouring
// tiles for sides with missing data (recomputing after each), shows the result and
// offers to save it. On success `profile` takes the new points, location and name
// (its Loaded and Shown flags stay as they are); otherwise it is left untouched.
// Every message, question and file choice goes through Ui().
HorizonRun RunHorizonCalculation(const HorizonParameters& p, HorizonProfile& profile,
                                 const ComputationControl& control = {});

// The file dialog of an elevation grid (title "  SRTM-Höhendaten laden  ", extension
// "asc"); std::nullopt when cancelled.
std::optional<std::string> ChooseElevationFile();
// Message 24 with "0" as the calculation shows it when a grid cannot be used, with
// the reason on a line of its own.
std::string CannotComputeText(const std::string& reason);
// The question whether to load the missing data of a side.
std::string MissingDataQuestion(GridSide side);

}  // namespace skiagraf
