#include "horizon/HorizonCalculation.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <optional>

#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// A height matrix larger than this (300 MB) is refused: a 1" grid with a maximum
// distance of 300 km, or one near a pole.
constexpr long long kMaxMatrixCells = 150'000'000;


bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }

// A row or column number from a computed position: the nearest whole number when the
// position is finite and lies within lo .. hi, else nothing. Every index is made by
// this or ClampedIndex, never by a bare cast, so that no position overflows one.
std::optional<long> IndexWithin(double v, long lo, long hi) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::round(v);
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<long>(r);
}
// The nearest whole number within lo .. hi (lo for a position that is no number).
long ClampedIndex(double v, long lo, long hi) {
  if (!(v >= static_cast<double>(lo))) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<long>(std::round(v));
}

// Offsets of a grid from the observer beyond this (in cells) lie far outside any
// matrix.
constexpr long kFarOffset = 1'000'000'000;

// The height where a ray crosses a grid line, at offset t (in nodes) along the line
// whose node at offset 0 is m[origin] and whose next node is `step` further; the line
// is used over offsets lo .. hi. False when a node of the segment has no height.
[[gnu::always_inline]] inline bool HeightOnLine(const std::int16_t* m, long origin, long step, double t, long lo,
                                                long hi, double& H) {
  const double floor = std::floor(t);
  if (!(floor >= static_cast<double>(lo) && floor <= static_cast<double>(hi))) return false;
  const long t0 = static_cast<long>(floor);
  const double q = t - floor;
  const std::int16_t* node = m + origin + t0 * step;
  const std::int16_t n0 = node[0];
  if (n0 == kNoHeight) return false;
  const double h0 = n0;
  if (q == 0) {
    H = h0;
    return true;
  }
  if (t0 + 1 > hi || node[step] == kNoHeight) return false;
  const double h1 = node[step];
  const std::int16_t before = t0 - 1 >= lo ? node[-step] : kNoHeight;
  const std::int16_t after = t0 + 2 <= hi ? node[2 * step] : kNoHeight;
  if (before == kNoHeight || after == kNoHeight) {
    H = h0 + q * (h1 - h0);
  } else {
    // The cubic through the four nodes.
    const double dm = before - h0, d1 = h1 - h0, d2 = after - h0;
    H = h0 + q * ((6 * d1 - d2 - 2 * dm) / 6 + q * ((dm + d1) / 2 + q * (d2 - dm - 3 * d1) / 6));
  }
  return true;
}

}  // namespace

double StoredMinimumDistance(double entered) { return std::max(entered, kMinimumDistanceFloor); }

std::optional<HorizonEntry> RefusedHorizonEntry(const HorizonParameters& p) {
  if (!Within(p.Latitude, -90, 90)) return HorizonEntry::Latitude;
  if (!Within(p.Longitude, -180, 180)) return HorizonEntry::Longitude;
  if (!Within(p.MinimumDistance, kMinimumDistanceLowest, kMinimumDistanceHighest))
    return HorizonEntry::MinimumDistance;
  if (!Within(p.PlatformHeight, 0, kPlatformHighest)) return HorizonEntry::PlatformHeight;
  if (!Within(p.MaximumDistance, 0, kMaximumDistanceHighest)) return HorizonEntry::MaximumDistance;
  return std::nullopt;
}

std::string GridSideName(GridSide side) {
  switch (side) {
    case GridSide::North: return CatalogueText(476);
    case GridSide::East: return CatalogueText(477);
    case GridSide::South: return CatalogueText(478);
    case GridSide::West: return CatalogueText(479);
    case GridSide::NorthEast: return CatalogueText(476) + "/" + CatalogueText(477);
    case GridSide::SouthEast: return CatalogueText(478) + "/" + CatalogueText(477);
    case GridSide::SouthWest: return CatalogueText(478) + "/" + CatalogueText(479);
    case GridSide::NorthWest: return CatalogueText(476) + "/" + CatalogueText(479);
  }
  return "";
}

std::string CannotComputeText(const std::string& reason) {
  return Message(24) + "0" + (reason.empty() ? std::string() : "\n\r" + reason);
}

std::string MissingDataQuestion(GridSide side) { return CatalogueText(484) + GridSideName(side) + CatalogueText(485); }

std::optional<std::string> ChooseElevationFile() {
  FileChoice choice;
  choice.title = CatalogueText(486);
  choice.filter = CatalogueText(487);
  choice.defaultExtension = "asc";
  return Ui().ChooseOpenFile(choice);
}

HorizonCalculation::HorizonCalculation(const HorizonParameters& p) : params_(p) {
  // On the equator itself the hemisphere would be undecided.
  if (std::fabs(params_.Latitude) < 1e-4) params_.Latitude = 1e-6;
}

TileResult HorizonCalculation::ReadTile(const std::filesystem::path& file, const ComputationControl& control,
                                        std::string& reason) {
  ElevationGrid grid;
  if (!ReadElevationGrid(file, grid, reason, control))
    return control.Cancelled() ? TileResult::Cancelled : TileResult::Unreadable;
  return AddGrid(grid, reason);
}

TileResult HorizonCalculation::AddGrid(const ElevationGrid& grid, std::string& reason) {
  const double lat = params_.Latitude;
  const double lon = -params_.Longitude;  // the grids count east positive
  if (!(grid.CellSize >= kLeastCellSize * (1 - 1e-9) && grid.CellSize <= kLargestCellSize * (1 + 1e-9)) ||
      grid.Rows < 1 || grid.Columns < 1) {
    reason = "cellsize " + std::to_string(grid.CellSize) + " lies outside 0.1 .. 60 arc seconds";
    return TileResult::Unreadable;
  }
  if (matrix_.empty()) {
    if (std::fabs(lat) > kHorizonLatitudeHighest) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "the latitude %.6g lies too near the pole: a horizon is computed for latitudes %.1f .. %.1f; "
                    "nearer the pole the grid's columns shrink to nothing",
                    lat, -kHorizonLatitudeHighest, kHorizonLatitudeHighest);
      reason = text;
      return TileResult::NearPole;
    }
    if (!Within(lat, grid.South, grid.North) || !Within(lon, grid.West, grid.East())) {
      char text[240];
      std::snprintf(text, sizeof text,
                    "the centre %.6f N %.6f E lies outside the grid (%.3f .. %.3f N, %.3f .. %.3f E)", lat, lon,
                    grid.South, grid.North, grid.West, grid.East());
      reason = text;
      return TileResult::CentreOutside;
    }
    const double cs = grid.CellSize;
    const long fromSouth = ClampedIndex((lat - grid.South) / cs, 0, grid.Rows - 1);
    const long column = ClampedIndex((lon - grid.West) / cs, 0, grid.Columns - 1);
    const std::int16_t h = grid.At(grid.Rows - 1 - static_cast<int>(fromSouth), static_cast<int>(column));
    if (h == kNoHeight) {
      reason = "the grid has no height at the centre";
      return TileResult::CentreOutside;
    }
    const double centreLat = grid.South + static_cast<double>(fromSouth) * cs;
    const double rowMetres = kEarthRadius * cs * kDegToRad;
    const double columnMetres = rowMetres * std::cos(centreLat * kDegToRad);
    const double reach = params_.MaximumDistance * 1000.0;
    const double halfRows = std::ceil(reach / rowMetres);
    const double halfColumns = columnMetres > 0 ? std::ceil(reach / columnMetres) : 1e12;
    if (!((2 * halfRows + 1) * (2 * halfColumns + 1) <= static_cast<double>(kMaxMatrixCells))) {
      reason = "the maximum distance needs more heights than this program holds at once (" +
               std::to_string(kMaxMatrixCells / 1'000'000) + " million); choose a smaller one";
      return TileResult::TooLarge;
    }
    first_.Columns = grid.Columns;
    first_.Rows = grid.Rows;
    first_.West = grid.West;
    first_.South = grid.South;
    first_.North = grid.North;
    first_.CellSize = cs;
    first_.NoData = grid.NoData;
    first_.DroppedFirstRow = grid.DroppedFirstRow;
    cellSize_ = cs;
    centreLat_ = centreLat;
    centreLon_ = grid.West + static_cast<double>(column) * cs;
    rowMetres_ = rowMetres;
    columnMetres_ = columnMetres;
    halfRows_ = static_cast<int>(halfRows);
    halfColumns_ = static_cast<int>(halfColumns);
    observerHeight_ = h + params_.PlatformHeight;
    north_ = south_ = west_ = east_ = 0;
    rows_ = columns_ = 1;
    matrix_.assign(1, kNoHeight);
  } else if (std::fabs(grid.CellSize - cellSize_) > 1e-6 * cellSize_) {
    reason = "its cellsize " + std::to_string(grid.CellSize) + " differs from " + std::to_string(cellSize_) +
             " of the first grid";
    return TileResult::CellSizeDiffers;
  }
  covered_.push_back({grid.West, grid.South, grid.West + (grid.Columns - 1) * grid.CellSize,
                      grid.South + (grid.Rows - 1) * grid.CellSize});

  // Offsets of this grid's nodes from the observer's node: its south row lies
  // `southRow` rows north of the observer, its west column `westColumn` columns east.
  // A grid further away than the maximum distance reaches adds nothing.
  const auto southRow = IndexWithin((grid.South - centreLat_) / cellSize_, -kFarOffset, kFarOffset);
  const auto westColumn = IndexWithin((grid.West - centreLon_) / cellSize_, -kFarOffset, kFarOffset);
  if (!southRow || !westColumn) return TileResult::Added;
  const long gridNorth = std::min<long>(*southRow + grid.Rows - 1, halfRows_);
  const long gridSouth = std::min<long>(-*southRow, halfRows_);  // rows south of the observer
  const long gridEast = std::min<long>(*westColumn + grid.Columns - 1, halfColumns_);
  const long gridWest = std::min<long>(-*westColumn, halfColumns_);
  if (gridNorth < -gridSouth || gridEast < -gridWest) return TileResult::Added;

  // The held part of the matrix grows to take this grid's part of the window.
  const long north = std::max(north_, gridNorth), south = std::max(south_, gridSouth);
  const long west = std::max(west_, gridWest), east = std::max(east_, gridEast);
  if (north != north_ || south != south_ || west != west_ || east != east_) {
    const long rows = north + south + 1, columns = west + east + 1;
    std::vector<std::int16_t> grown(static_cast<size_t>(rows) * static_cast<size_t>(columns), kNoHeight);
    for (long r = 0; r < rows_; ++r)
      std::copy_n(matrix_.data() + r * columns_, columns_,
                  grown.data() + (r + north - north_) * columns + (west - west_));
    matrix_ = std::move(grown);
    north_ = north, south_ = south, west_ = west, east_ = east;
    rows_ = static_cast<int>(rows);
    columns_ = static_cast<int>(columns);
  }
  // Each matrix cell takes the grid node at its offset, unless it has a height already.
  for (long n = gridNorth; n >= -gridSouth; --n) {
    const long gr = grid.Rows - 1 - (n - *southRow);
    std::int16_t* out = matrix_.data() + (north_ - n) * columns_ + west_;  // east offset 0
    for (long e = -gridWest; e <= gridEast; ++e)
      if (out[e] == kNoHeight) out[e] = grid.Heights[static_cast<size_t>(gr * grid.Columns + e - *westColumn)];
  }
  return TileResult::Added;
}

bool HorizonCalculation::Covered(double lat, double lon) const {
  const double tolerance = cellSize_ / 2;
  for (const Extent& e : covered_)
    if (lat >= e.south - tolerance && lat <= e.north + tolerance && lon >= e.west - tolerance &&
        lon <= e.east + tolerance)
      return true;
  return false;
}

std::vector<GridSide> HorizonCalculation::MissingSides() const {
  std::vector<GridSide> sides;
  if (matrix_.empty() || params_.MaximumDistance <= 0) return sides;
  const Extent& first = covered_.front();
  const double reach = params_.MaximumDistance * 1000.0;
  bool missing[8] = {};
  for (int i = 0; i < 720; ++i) {
    const double a = i * 0.5 * kDegToRad;
    const double lat = centreLat_ + reach * std::cos(a) / rowMetres_ * cellSize_;
    const double lon = centreLon_ + reach * std::sin(a) / columnMetres_ * cellSize_;
    if (Covered(lat, lon)) continue;
    const bool north = lat > first.north, south = lat < first.south;
    const bool east = lon > first.east, west = lon < first.west;
    const int side = north ? (east ? 1 : west ? 7 : 0) : south ? (east ? 3 : west ? 5 : 4) : east ? 2 : west ? 6 : -1;
    if (side >= 0) missing[side] = true;
  }
  for (int s = 0; s < 8; ++s)
    if (missing[s]) sides.push_back(static_cast<GridSide>(s));
  return sides;
}

std::string HorizonCalculation::SummaryText() const {
  const std::string br = "\n\r";
  std::string text = CatalogueText(453) + FormatReal(params_.Latitude, 13, 8) + "/" +
                     FormatReal(-params_.Longitude, 13, 8) + br;
  text += CatalogueText(452) + (first_.OneArcSecond() ? "1 arcsec" : "3 arcsec") + br;
  text += CatalogueText(451) + FormatReal(first_.South, 7, 2) + "/" + FormatReal(first_.North, 7, 2) + "/" +
          FormatReal(first_.West, 7, 2) + "/" + FormatReal(first_.East(), 7, 2) + br;
  text += std::to_string(kProfilePoints) + CatalogueText(450) + br;
  const std::vector<GridSide> sides = MissingSides();
  if (!sides.empty()) {
    text += CatalogueText(482);
    for (size_t i = 0; i < sides.size(); ++i) text += (i ? ", " : "") + GridSideName(sides[i]);
    text += br;
  }
  text += CatalogueText(483);
  if (!sides.empty()) text += br + CatalogueText(481);
  return text;
}

std::string HorizonCalculation::DoneText() const {
  return CatalogueText(488) + CatalogueText(489) + ProfileMetresText(observerHeight_);
}

// The ray of profile point k crosses the column lines (north-south) and the row lines
// (east-west) of the height matrix. A column line is used only where the ray meets
// it no flatter than 45 degrees in cells (within its column offset plus one row), a
// row line likewise (its row offset plus two columns), and neither within the near
// zone round the observer. At each crossing the height is interpolated along the line
// (a cubic through four nodes, or linearly where the outer ones are missing), and the
// steepest crossing not nearer than the minimum distance gives the point.
long long HorizonCalculation::CastRay(int k, HorizonProfile& profile) const {
  const double azimuth = ProfileAzimuth(k);
  // East and north parts of the ray; azimuths count from south toward west.
  double ux = -std::sin(azimuth * kDegToRad);
  double uy = -std::cos(azimuth * kDegToRad);
  if (std::fmod(azimuth, 180.0) == 0) ux = 0;
  if (std::fmod(azimuth + 90.0, 180.0) == 0) uy = 0;

  const int nearRows = first_.OneArcSecond() ? 4 : std::max(2, static_cast<int>(params_.MinimumDistance) / 90 + 1);
  const double cosLat = columnMetres_ / rowMetres_;
  // Near a pole the near zone may reach past every column held.
  const long nearColumns = ClampedIndex(nearRows / cosLat + 0.5, 0, halfColumns_ + 1L);
  const double reach = params_.MaximumDistance * 1000.0;
  const double minimum = params_.MinimumDistance;
  const double observer = observerHeight_;
  const std::int16_t* m = matrix_.data();
  long long lines = 0;

  double best = std::tan(kNoObstruction * kDegToRad);
  double bestDistance = 0, bestHeight = 0;
  bool found = false;

  // Keeps a crossing at distance d with height H when it is the steepest so far.
  auto keep = [&](double H, double d) {
    if (H - observer > best * d) {
      best = (H - observer) / d;
      bestDistance = d;
      bestHeight = H;
      found = true;
    }
  };

  // Only the lines of the held part of the matrix are looked at: beyond it there are
  // no heights.
  const long centre = north_ * columns_ + west_;
  if (ux != 0) {
    const long sx = ux > 0 ? 1 : -1;
    const long last = sx > 0 ? east_ : west_;
    const double perColumn = columnMetres_ / std::fabs(ux);  // ray length per column line
    const double rowsPerColumn = perColumn * uy / rowMetres_;
    for (long c = nearColumns; c <= last; ++c) {
      ++lines;
      const double d = static_cast<double>(c) * perColumn;
      if (d > reach) break;
      const double t = static_cast<double>(c) * rowsPerColumn;  // row offset, north positive
      if (std::fabs(t) > static_cast<double>(c + 1)) {
        if (std::fabs(rowsPerColumn) > 1) break;  // only steeper further out
        continue;
      }
      if (d < minimum) continue;
      const long lo = std::max(-c - 1, -south_);
      const long hi = std::min(c + 1, north_);
      double H;
      if (HeightOnLine(m, centre + sx * c, -columns_, t, lo, hi, H)) keep(H, d);
    }
  }
  if (uy != 0) {
    const long sy = uy > 0 ? 1 : -1;
    const long last = sy > 0 ? north_ : south_;
    const double perRow = rowMetres_ / std::fabs(uy);
    const double columnsPerRow = perRow * ux / columnMetres_;
    for (long r = nearRows; r <= last; ++r) {
      ++lines;
      const double d = static_cast<double>(r) * perRow;
      if (d > reach) break;
      const double s = static_cast<double>(r) * columnsPerRow;  // column offset, east positive
      if (std::fabs(s) > static_cast<double>(r + 2)) {
        if (std::fabs(columnsPerRow) > 1) break;
        continue;
      }
      if (d < minimum) continue;
      const long lo = std::max(-r - 2, -west_);
      const long hi = std::min(r + 2, east_);
      double H;
      if (HeightOnLine(m, centre - sy * r * columns_, 1, s, lo, hi, H)) keep(H, d);
    }
  }

  ProfilePoint& p = profile.Points[static_cast<size_t>(k)];
  p.Azimuth = azimuth;
  if (found) {
    p.Elevation = std::atan(best) / kDegToRad;
    p.Distance = bestDistance;
    p.TerrainHeight = bestHeight;
  } else {
    p.Elevation = kNoObstruction;
    p.Distance = 0;
    p.TerrainHeight = 0;
  }
  return lines;
}

bool HorizonCalculation::Compute(const ComputationControl& control) {
  if (matrix_.empty()) return false;
  HorizonProfile profile;
  // The rays are shared out in blocks of neighbouring azimuths (which meet the same
  // parts of the matrix) among the processor's cores; each ray writes only its own
  // point. The calling thread takes the first block and alone reports the progress.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::atomic<int> done{0};
  std::atomic<long long> lines{0};
  auto block = [&](int part, bool reporting) {
    const int first = part * kProfilePoints / threads, last = (part + 1) * kProfilePoints / threads;
    for (int k = first; k < last; ++k) {
      if (control.Cancelled()) return;
      lines.fetch_add(CastRay(k, profile), std::memory_order_relaxed);
      const int count = done.fetch_add(1, std::memory_order_relaxed) + 1;
      if (reporting && k % 8 == 0) control.Report(static_cast<double>(count) / kProfilePoints);
    }
  };
  std::vector<std::thread> helpers;
  int started = 1;
  try {
    for (; started < threads; ++started) helpers.emplace_back(block, started, false);
  } catch (const std::system_error&) {
    // No more threads to be had: the calling thread casts the remaining blocks too.
  }
  block(0, true);
  for (int part = started; part < threads; ++part) block(part, false);
  for (std::thread& helper : helpers) helper.join();
  if (control.Cancelled()) return false;
  linesTested_ = lines.load();
  control.Report(1.0);
  profile.Latitude = params_.Latitude;
  profile.Longitude = params_.Longitude;
  profile.ObserverHeight = observerHeight_;
  profile.PlatformHeight = params_.PlatformHeight;
  profile.MinimumDistance = params_.MinimumDistance;
  profile.Name = HorizonProfileName(profile);
  result_ = profile;
  return true;
}

namespace {

void ShowCannotSolve(const std::string& reason = "") {
  Ui().ShowMessage(Caption(CaptionKind::Error), CannotComputeText(reason), MessageIcon::Error);
}

HorizonRun Run(const HorizonParameters& p, HorizonProfile& profile, const ComputationControl& control) {
  HorizonCalculation calculation(p);
  const auto file = ChooseElevationFile();
  if (!file) return HorizonRun::Cancelled;
  std::string reason;
  switch (calculation.ReadTile(*file, control, reason)) {
    case TileResult::Added: break;
    case TileResult::Cancelled: return HorizonRun::Cancelled;
    case TileResult::CentreOutside:
      Ui().ShowMessage(Caption(CaptionKind::Warning), CatalogueText(480), MessageIcon::Warning);
      return HorizonRun::Failed;
    default: ShowCannotSolve(reason); return HorizonRun::Failed;
  }
  Ui().ShowMessage(CatalogueText(459), calculation.SummaryText(), MessageIcon::Information);
  if (!calculation.Compute(control)) return HorizonRun::Cancelled;

  // Sides still without data: the user may add the neighbouring tile, after which
  // the profile is computed again over everything read; No finishes.
  for (std::vector<GridSide> sides; !(sides = calculation.MissingSides()).empty();) {
    if (Ui().Ask(Caption(CaptionKind::Question), MissingDataQuestion(sides.front()), QuestionButtons::YesNo) !=
        Answer::Yes)
      break;
    const auto more = ChooseElevationFile();
    if (!more) break;
    const TileResult added = calculation.ReadTile(*more, control, reason);
    if (added == TileResult::Cancelled) return HorizonRun::Cancelled;
    if (added != TileResult::Added) {
      ShowCannotSolve(reason);
      continue;
    }
    if (!calculation.Compute(control)) return HorizonRun::Cancelled;
  }
  Ui().ShowMessage(Caption(CaptionKind::Information), calculation.DoneText(), MessageIcon::Information);
  const bool loaded = profile.Loaded, shown = profile.Shown;
  profile = calculation.Result();
  profile.Loaded = loaded;
  profile.Shown = shown;
  ChooseAndSaveHorizonProfile(profile);
  return HorizonRun::Computed;
}

}  // namespace

HorizonRun RunHorizonCalculation(const HorizonParameters& p, HorizonProfile& profile,
                                 const ComputationControl& control) {
  try {
    return Run(p, profile, control);
  } catch (const std::exception&) {
    ShowCannotSolve();
    return HorizonRun::Failed;
  }
}

}  // namespace skiagraf
