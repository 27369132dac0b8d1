// libFuzzer target: the reader of the world-map table (ReadWorldMap) over arbitrary
// text, and the placement of what it read on a dial face.
//
// The table is compiled into the program, but it is text that comes from outside
// (regenerated from map data), and the reader must take any text without harm. The
// input is the table text; its length picks the projection (the latitude of the
// equivalent dial, its centre meridian, a rotation and the gnomon), so that seeds
// stay whole. After each read it checks that
//   - every polyline holds at least two points, every point is finite, within
//     latitude -90 .. 90 and longitude -180 .. 180, and carries the sines and
//     cosines of its own angles (the table of hundredths of a degree gives the
//     values of computing them, to within what an angle taken as a whole hundredth
//     may differ from it),
//   - there is no more than one warning for each line of the text,
//   - reading the same text again gives the same map,
//   - both layers placed on the page give finite points inside the page enlarged by
//     a fifth on each side, every run of at least two points.
// Crashes, hangs and undefined behaviour are caught by libFuzzer and the sanitizers.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "map/WorldMap.h"

using namespace skiagraf;
using namespace skiagraf::fuzz;

namespace {

bool SamePoints(const std::vector<MapPolyline>& a, const std::vector<MapPolyline>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t k = 0; k < a[i].size(); ++k)
      if (a[i][k].longitude != b[i][k].longitude || a[i][k].latitude != b[i][k].latitude) return false;
  }
  return true;
}

void CheckLayer(const std::vector<MapPolyline>& layer) {
  for (const MapPolyline& line : layer) {
    if (line.size() < 2) Fail("map", "a polyline of fewer than two points");
    for (const MapPoint& p : line) {
      if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude) || std::fabs(p.latitude) > 90 ||
          std::fabs(p.longitude) > 180)
        Fail("map", "a point out of range: " + std::to_string(p.longitude) + " " + std::to_string(p.latitude));
      const MapPoint exact = MakeMapPoint(p.longitude, p.latitude);
      if (std::fabs(exact.sinLat - p.sinLat) > 1e-9 || std::fabs(exact.cosLat - p.cosLat) > 1e-9 ||
          std::fabs(exact.sinLon - p.sinLon) > 1e-9 || std::fabs(exact.cosLon - p.cosLon) > 1e-9)
        Fail("map", "the sines and cosines of a point are not its own: " + std::to_string(p.longitude) + " " +
                        std::to_string(p.latitude));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilentUserInterface ui;
  ScopedUserInterface scoped(ui);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  DrawingMessages warnings;
  const WorldMap map = ReadWorldMap(text, &warnings);
  CheckLayer(map.coastlines);
  CheckLayer(map.borders);
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  if (warnings.size() > lines + 1) Fail("map", "more warnings than lines");

  const WorldMap again = ReadWorldMap(text, nullptr);
  if (!SamePoints(map.coastlines, again.coastlines) || !SamePoints(map.borders, again.borders))
    Fail("map", "a second read differs");

  // The dial's projection, picked by the length.
  static const double kLatitudes[] = {47.5, -33.9, 0.01, 89.9999, 0, -90};
  static const double kCentres[] = {-8.5, 151.2, 180, -180};
  static const double kRotations[] = {0, 37.5, -90};
  const MapProjection projection = MakeMapProjection(kLatitudes[size % 6], kCentres[(size / 6) % 4],
                                                     kRotations[(size / 24) % 3], 40, (size / 72) % 2 ? 300 : 0);
  MapPlacement placement;
  placement.foot = {140, 150};
  placement.minStep = 0.025;
  for (const MapLayer layer : {MapLayer::Coastlines, MapLayer::Borders}) {
    for (const std::vector<MmPoint>& run : PlaceMapLayer(map.Layer(layer), projection, placement)) {
      if (run.size() < 2) Fail("map", "a placed run of fewer than two points");
      for (const MmPoint& p : run)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) ||
            !(std::fabs(p.x - placement.width / 2) < 0.6 * placement.width) ||
            !(std::fabs(p.y - placement.height / 2) < 0.6 * placement.height))
          Fail("map", "a placed point off the page");
    }
  }
  return 0;
}
