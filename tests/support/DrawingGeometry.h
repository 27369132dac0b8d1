#pragma once

// Plane geometry on the elements of a drawing, for the tests that check a
// construction against an independent model of the instrument.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "draw/Drawing.h"

namespace skiagraf::testing {

// The shortest distance from p to the polyline.
inline double DistanceToLine(MmPoint p, const std::vector<MmPoint>& line) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const MmPoint a = line[i - 1], b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return best;
}

// Where the ray from `origin` in direction `dir` first crosses the polyline.
inline std::optional<MmPoint> RayCrossing(MmPoint origin, MmPoint dir, const std::vector<MmPoint>& line) {
  std::optional<MmPoint> best;
  double bestT = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const MmPoint a = line[i - 1], b = line[i];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double den = dir.x * ey - dir.y * ex;
    if (std::fabs(den) < 1e-12) continue;
    const double ax = a.x - origin.x, ay = a.y - origin.y;
    const double t = (ax * ey - ay * ex) / den;   // along the ray
    const double u = (ax * dir.y - ay * dir.x) / den;  // along the segment
    if (t < 0 || u < -1e-9 || u > 1 + 1e-9 || t >= bestT) continue;
    bestT = t;
    best = MmPoint{origin.x + t * dir.x, origin.y + t * dir.y};
  }
  return best;
}

// The polylines of a kind whose tag passes `keep`.
template <typename Keep>
std::vector<const Element*> LinesWhere(const Drawing& d, ElementKind kind, Keep keep) {
  std::vector<const Element*> out;
  for (const Element* e : d.OfKind(kind))
    if (e->shape == Shape::Polyline && keep(e->tag)) out.push_back(e);
  return out;
}

}  // namespace skiagraf::testing
