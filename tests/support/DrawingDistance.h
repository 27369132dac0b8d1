#pragma once

// Distances between points and the tagged polylines of a drawing, for the tests that
// look for a shadow on the line of its time or date.
#include <algorithm>
#include <cmath>
#include <limits>

#include "draw/Drawing.h"

namespace skiagraf {

inline double SegmentDistance(MmPoint p, MmPoint a, MmPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The distance from p to the nearest polyline of the drawing whose tag `pick` accepts;
// infinity when there is none.
template <typename Pick>
double DistanceToLines(const Drawing& d, MmPoint p, Pick pick) {
  double best = std::numeric_limits<double>::infinity();
  for (const Element& e : d.Elements()) {
    if (e.shape != Shape::Polyline || !pick(e.tag)) continue;
    for (size_t i = 1; i < e.points.size(); ++i) best = std::min(best, SegmentDistance(p, e.points[i - 1], e.points[i]));
  }
  return best;
}

}  // namespace skiagraf
