#include "shadow/DialReading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "base/Angles.h"

namespace skiagraf {

namespace {

// Every piece of line drawn for one value (an hour, a declination).
struct Group {
  double value = 0;
  std::vector<const std::vector<MmPoint>*> pieces;
};

struct Nearest {
  double distance = std::numeric_limits<double>::infinity();
  MmPoint at;
  double tx = 1, ty = 0;  // the line's direction there
};

Nearest NearestOn(const Group& g, MmPoint p) {
  Nearest best;
  for (const auto* line : g.pieces) {
    for (std::size_t i = 1; i < line->size(); ++i) {
      const MmPoint a = (*line)[i - 1], b = (*line)[i];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
      const MmPoint q{a.x + t * dx, a.y + t * dy};
      const double d = std::hypot(p.x - q.x, p.y - q.y);
      if (d < best.distance && len2 > 0) best = {d, q, dx / std::sqrt(len2), dy / std::sqrt(len2)};
    }
  }
  return best;
}

// How far a line is carried on past an end: a line that runs straight into its end
// (the hour lines of apparent time on a plane face) is carried on for a while, since
// the lines of a dial end at the solstice while the sun's shadow still falls between
// them; a curved line only for a millimetre.
double CarriedOn(const std::vector<MmPoint>& line, bool atStart) {
  constexpr double kStraight = 15, kCurved = 1;  // millimetres
  const std::size_t n = line.size();
  if (n < 4) return kCurved;
  const MmPoint a = atStart ? line[0] : line[n - 1], b = atStart ? line[1] : line[n - 2];
  const MmPoint c = atStart ? line[std::min<std::size_t>(n - 1, 8)] : line[n - 1 - std::min<std::size_t>(n - 1, 8)];
  const double e1 = std::atan2(a.y - b.y, a.x - b.x), e2 = std::atan2(a.y - c.y, a.x - c.x);
  double turn = std::fabs(e1 - e2);
  if (turn > M_PI) turn = 2 * M_PI - turn;
  return turn < 0.5 * kDegToRad ? kStraight : kCurved;
}

// Where the straight track p + w u crosses the lines of a group: the crossing nearest
// to p, as its w; nothing when the track misses them.
std::optional<double> Crossing(const Group& g, MmPoint p, double ux, double uy) {
  std::optional<double> best;
  for (const auto* line : g.pieces) {
    for (std::size_t i = 1; i < line->size(); ++i) {
      const MmPoint a = (*line)[i - 1], b = (*line)[i];
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double den = ux * ey - uy * ex;  // cross(u, e)
      if (std::fabs(den) < 1e-12) continue;
      const double ax = a.x - p.x, ay = a.y - p.y;
      const double w = (ax * ey - ay * ex) / den;   // along the track
      const double t = (ax * uy - ay * ux) / den;   // along the segment
      const double len = std::hypot(ex, ey);
      const double before = i == 1 ? -CarriedOn(*line, true) / len : 0;
      const double after = i + 1 == line->size() ? 1 + CarriedOn(*line, false) / len : 1;
      if (t < before || t > after) continue;
      if (!best || std::fabs(w) < std::fabs(*best)) best = w;
    }
  }
  return best;
}

// The value at `p` between the lines of `groups`. A straight track runs from the
// nearest line through the point; the lines it crosses, in value order, bracket the
// point, and a polynomial through the bracketing lines and the next line beyond each
// (up to four), in their places along the track, gives the value at the point.
// Where a point lies among the lines of one kind: its value, and the two lines that
// bracket it (indices into the groups) with the point's share of the way from the
// first to the second (by its distances to them). On a line both are that line.
struct Bracket {
  double value = 0;
  std::size_t first = 0, second = 0;
  double share = 0;
};

std::optional<double> ThroughThree(const std::array<std::pair<double, double>, 3>& n, double s0);

// With `ofTangent` the values are declinations and are read as their tangents through
// the three nearest lines by a projective function (as the shadow of a nodus runs
// across the date lines of a plane face), else by a polynomial.
std::optional<Bracket> Interpolate(const std::vector<Group>& groups, MmPoint p, bool ofTangent = false) {
  if (groups.empty()) return std::nullopt;
  std::size_t a = 0;
  Nearest nearA;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Nearest n = NearestOn(groups[i], p);
    if (n.distance < nearA.distance) {
      nearA = n;
      a = i;
    }
  }
  if (!std::isfinite(nearA.distance)) return std::nullopt;
  // The track runs square to the nearest line, also for a point a little beyond the
  // line's end (the lines of a dial end at the solstices and at the frame).
  double ux = -nearA.ty, uy = nearA.tx;
  double offset = (p.x - nearA.at.x) * ux + (p.y - nearA.at.y) * uy;
  if (offset < 0) {
    ux = -ux;
    uy = -uy;
    offset = -offset;
  }
  constexpr double kOnLine = 1e-6;  // millimetres
  if (offset < kOnLine) return Bracket{groups[a].value, a, a, 0};

  // The nearest line lies at -d along the track, lines beyond the point at positive w.
  // A line the track crosses close to where it passes the point stands at its crossing;
  // one that ends short of the track at its end, when that end lies across from the
  // point; any other line has no place on the track.
  struct Placed {
    double value;
    std::optional<double> w;
    std::size_t group;
    std::optional<double> far;  // where the track crosses the line, however far off
  };
  std::vector<Placed> lines;  // in value order
  for (std::size_t i = 0; i < groups.size(); ++i) {
    std::optional<double> w, crossing;
    if (i == a) {
      w = -offset;
    } else {
      const Nearest n = NearestOn(groups[i], p);
      crossing = Crossing(groups[i], p, ux, uy);
      if (crossing && std::fabs(*crossing) <= 1.3 * n.distance + 0.05) {
        w = crossing;
      } else {
        const double along = (n.at.x - p.x) * ux + (n.at.y - p.y) * uy;
        const double side = std::fabs((n.at.x - p.x) * uy - (n.at.y - p.y) * ux);
        if (side <= 0.2 * std::fabs(along) + 0.05) w = along;
      }
    }
    lines.push_back({groups[i].value, w, i, crossing});
  }
  std::sort(lines.begin(), lines.end(), [](const Placed& x, const Placed& y) { return x.value < y.value; });
  std::size_t k = 0;
  while (lines[k].group != a) ++k;
  const double wa = *lines[k].w, va = lines[k].value;

  // The neighbour in value on the far side of the point.
  std::optional<std::size_t> kb;
  for (const std::size_t cand : {k + 1, k - 1}) {
    if (cand >= lines.size() || !lines[cand].w || *lines[cand].w <= 0) continue;  // k - 1 wraps
    if (!kb || *lines[cand].w < *lines[*kb].w) kb = cand;
  }
  if (!kb) return std::nullopt;
  const double wb = *lines[*kb].w, vb = lines[*kb].value;
  const double share = (0 - wa) / (wb - wa);
  Bracket bracket{va + (vb - va) * share, a, lines[*kb].group, share};

  const bool up = *kb > k;
  std::vector<std::pair<double, double>> nodes{{wa, va}, {wb, vb}};
  // The next line outwards on each side, when it lies further out along the track too;
  // a line that nearly coincides with the bracket's edge adds only noise and is passed.
  auto extend = [&](std::size_t cand, bool beyondB) {
    const double edge = beyondB ? vb : va, last = beyondB ? wb : wa;
    const long step = (beyondB == up) ? 1 : -1;
    for (; cand < lines.size(); cand = static_cast<std::size_t>(static_cast<long>(cand) + step)) {
      const Placed& l = lines[cand];
      if (std::fabs(l.value - edge) < 0.3 * std::fabs(vb - va)) continue;
      // Where the lines fan out, the track crosses the next line obliquely, further off
      // than the lines placed above; beside the first or last line drawn that crossing
      // is the only line beyond, and it is taken when it lies within a few widths of
      // the bracket.
      std::optional<double> w = l.w;
      if (!w && l.far && std::fabs(*l.far - last) <= 3 * std::fabs(wb - wa)) w = l.far;
      if (w && (beyondB ? *w > last : *w < last)) nodes.push_back({*w, l.value});
      return;
    }
  };
  extend(up ? *kb + 1 : *kb - 1, true);
  extend(up ? k - 1 : k + 1, false);
  if (nodes.size() == 2) return bracket;
  if (ofTangent) {
    // The nearer of the next lines beyond the bracket.
    const auto third = nodes.size() == 3 || std::fabs(nodes[2].first) < std::fabs(nodes[3].first) ? nodes[2] : nodes[3];
    auto tangent = [](std::pair<double, double> n) { return std::pair{n.first, std::tan(n.second * kDegToRad)}; };
    if (const auto y = ThroughThree({tangent(nodes[0]), tangent(nodes[1]), tangent(third)}, 0)) {
      const double value = std::atan(*y) / kDegToRad;
      if (value >= std::min(va, vb) && value <= std::max(va, vb)) bracket.value = value;
    }
    return bracket;
  }
  double value = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    double weight = 1;
    for (std::size_t j = 0; j < nodes.size(); ++j)
      if (j != i) weight *= (0 - nodes[j].first) / (nodes[i].first - nodes[j].first);
    value += weight * nodes[i].second;
  }
  if (value >= std::min(va, vb) && value <= std::max(va, vb)) bracket.value = value;
  return bracket;
}

// The value at `p` between the lines of `groups`, read along a path through the
// point: the lines it crosses on either side of the point, neighbours in value, and
// the next line beyond each (up to four), by their places along the path (arc length
// from the point).
std::optional<double> AlongPath(const std::vector<Group>& groups, const std::vector<MmPoint>& path, double at) {
  // The lines are looked for only where the path runs: a segment outside the box
  // around the path cannot cross it.
  double left = std::numeric_limits<double>::infinity(), right = -left, top = left, bottom = -left;
  for (const MmPoint& q : path) {
    left = std::min(left, q.x);
    right = std::max(right, q.x);
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  std::vector<std::pair<double, double>> nodes;  // place along the path, value
  for (const Group& g : groups) {
    std::optional<double> best;
    for (const auto* line : g.pieces) {
      for (std::size_t i = 1; i < line->size(); ++i) {
        const MmPoint a = (*line)[i - 1], b = (*line)[i];
        if (std::max(a.x, b.x) < left || std::min(a.x, b.x) > right || std::max(a.y, b.y) < top ||
            std::min(a.y, b.y) > bottom)
          continue;
        const double ex = b.x - a.x, ey = b.y - a.y;
        double along = 0;
        for (std::size_t j = 1; j < path.size(); ++j) {
          const MmPoint c = path[j - 1], d = path[j];
          const double fx = d.x - c.x, fy = d.y - c.y, len = std::hypot(fx, fy);
          const double den = ex * fy - ey * fx;
          if (std::fabs(den) > 1e-12 && len > 0) {
            const double t = ((c.x - a.x) * fy - (c.y - a.y) * fx) / den;  // along the line
            const double u = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;  // along the path
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
              const double w = along + u * len - at;
              if (!best || std::fabs(w) < std::fabs(*best)) best = w;
            }
          }
          along += len;
        }
      }
    }
    if (best) nodes.push_back({*best, g.value});
  }
  std::sort(nodes.begin(), nodes.end());
  std::size_t hi = 0;
  while (hi < nodes.size() && nodes[hi].first < 0) ++hi;
  if (hi == 0 || hi == nodes.size()) return std::nullopt;
  const auto lo = nodes[hi - 1], up = nodes[hi];
  // The lines around the point must be neighbours: a line of a value between them that
  // the path does not cross (it ends short of the path, or runs along it) leaves the
  // value between them unknown.
  for (const Group& g : groups)
    if (g.value > std::min(lo.second, up.second) && g.value < std::max(lo.second, up.second)) return std::nullopt;
  if (up.first - lo.first < 1e-9) return lo.second;
  double value = lo.second + (up.second - lo.second) * (0 - lo.first) / (up.first - lo.first);
  // A polynomial through the lines around, where the values run on in the same sense.
  const std::size_t first = hi >= 2 ? hi - 2 : hi - 1, last = std::min(nodes.size() - 1, hi + 1);
  bool monotone = true;
  for (std::size_t i = first + 1; i <= last; ++i)
    monotone = monotone && (nodes[i].second - nodes[i - 1].second) * (up.second - lo.second) > 0;
  // On a plane face the shadow runs along a day's path as a projective function of the
  // tangent of the hour angle (exactly so on the equinox line), which follows lines that
  // crowd towards a grazing sun far better than a polynomial; on other faces it need
  // not. Through the two lines around the point and the nearer next one, the projective
  // function is taken where it foretells the fourth line better than the parabola
  // through the same three.
  if (monotone && last - first >= 2) {
    const std::size_t third = hi >= 2 && (hi + 1 >= nodes.size() || -nodes[hi - 2].first < nodes[hi + 1].first) ? hi - 2
                                                                                                               : hi + 1;
    const double middle = (lo.second + up.second) / 2;
    auto slope = [&](double hours) { return std::tan((hours - middle) * 15 * kDegToRad); };
    const std::array<std::pair<double, double>, 3> three{lo, up, nodes[third]};
    auto projectiveAt = [&](double w) -> std::optional<double> {
      const auto y = ThroughThree({std::pair{three[0].first, slope(three[0].second)},
                                   std::pair{three[1].first, slope(three[1].second)},
                                   std::pair{three[2].first, slope(three[2].second)}},
                                  w);
      if (!y) return std::nullopt;
      return middle + std::atan(*y) / (15 * kDegToRad);
    };
    auto parabolaAt = [&](double w) {
      double v = 0;
      for (std::size_t i = 0; i < 3; ++i) {
        double weight = 1;
        for (std::size_t j = 0; j < 3; ++j)
          if (j != i) weight *= (w - three[j].first) / (three[i].first - three[j].first);
        v += weight * three[i].second;
      }
      return v;
    };
    // The lines next beyond the three, where the values run on in the same sense,
    // foretell.
    const std::size_t from = hi >= 3 ? hi - 3 : 0, to = std::min(nodes.size() - 1, hi + 2);
    bool runOn = true;
    for (std::size_t i = from + 1; i <= to; ++i)
      runOn = runOn && (nodes[i].second - nodes[i - 1].second) * (up.second - lo.second) > 0;
    int better = 0, worse = 0;
    for (std::size_t i = from; runOn && i <= to; ++i) {
      if (i == hi - 1 || i == hi || i == third) continue;
      const auto foretold = projectiveAt(nodes[i].first);
      if (foretold && std::fabs(*foretold - nodes[i].second) < std::fabs(parabolaAt(nodes[i].first) - nodes[i].second))
        ++better;
      else
        ++worse;
    }
    const bool projectiveFits = better > 0 && worse == 0;
    const auto projective = projectiveAt(0);
    if (projectiveFits && projective && *projective >= std::min(lo.second, up.second) &&
        *projective <= std::max(lo.second, up.second))
      return *projective;
  }
  if (monotone && last - first >= 2) {
    double smooth = 0;
    for (std::size_t i = first; i <= last; ++i) {
      double weight = 1;
      for (std::size_t j = first; j <= last; ++j)
        if (j != i) weight *= (0 - nodes[j].first) / (nodes[i].first - nodes[j].first);
      smooth += weight * nodes[i].second;
    }
    if (smooth >= std::min(lo.second, up.second) && smooth <= std::max(lo.second, up.second)) value = smooth;
  }
  return value;
}

// The point of a polyline nearest to `p`: its distance, its place along the line (the
// length from the line's start) and the point itself.
struct Foot {
  double distance = std::numeric_limits<double>::infinity(), place = 0;
  MmPoint at;
};

Foot FootOn(const std::vector<MmPoint>& line, MmPoint p) {
  Foot best;
  double along = 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const MmPoint a = line[i - 1], b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) continue;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (len * len), 0.0, 1.0);
    const double d = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
    if (d < best.distance) best = {d, along + t * len, {a.x + t * dx, a.y + t * dy}};
    along += len;
  }
  return best;
}

// The day's path through `p`: the date line nearest to it, shaped after the date line
// on the point's other side and moved onto the point, and the point's place along it
// (arc length from its start).
std::optional<std::pair<std::vector<MmPoint>, double>> DayPath(const std::vector<Group>& dates, MmPoint p) {
  const std::vector<MmPoint>* nearest = nullptr;
  Foot closest;
  for (const Group& g : dates) {
    for (const auto* line : g.pieces) {
      const Foot f = FootOn(*line, p);
      if (f.distance < closest.distance) {
        closest = f;
        nearest = line;
      }
    }
  }
  if (!nearest) return std::nullopt;
  const MmPoint foot = closest.at;
  // The whole line is taken: the lines of the hours around the point may cross it far
  // away, where they crowd towards a grazing sun.
  // Between two date lines the day's path takes its shape from both: each point of the
  // nearest line moves towards the other line by the point's share of the way between
  // them, and the whole onto the point. (Date lines of a plane face are not parallel;
  // the nearest line alone, moved, strays from the day's path by a minute's distance
  // at the hour lines around.)
  std::optional<Bracket> between;
  if (const auto b = Interpolate(dates, p); b && b->first != b->second) between = b;
  auto shaped = [&](MmPoint q) {
    if (!between) return q;
    const Nearest other = NearestOn(dates[between->second], q);
    if (!std::isfinite(other.distance)) return q;
    return MmPoint{q.x + between->share * (other.at.x - q.x), q.y + between->share * (other.at.y - q.y)};
  };
  const MmPoint footShaped = shaped(foot);
  std::vector<MmPoint> path;
  for (const MmPoint& n : *nearest) {
    const MmPoint q = shaped(n);
    path.push_back({q.x + p.x - footShaped.x, q.y + p.y - footShaped.y});
  }
  // The point's place along the path: the foot's, on the shaped path.
  const double at = between ? FootOn(path, p).place : closest.place;
  return std::make_pair(std::move(path), at);
}

// The value y(s) = (alpha s + beta) / (gamma s + 1) through three points, at s0. On a
// plane face the shadow of a nodus runs along an hour line as such a function of the
// tangent of the declination, so that three date lines give the rest exactly.
std::optional<double> ThroughThree(const std::array<std::pair<double, double>, 3>& n, double s0) {
  // alpha s + beta - gamma s y = y, for each point.
  double m[3][4];
  for (int i = 0; i < 3; ++i) {
    const auto [x, y] = n[static_cast<std::size_t>(i)];
    m[i][0] = x;
    m[i][1] = 1;
    m[i][2] = -x * y;
    m[i][3] = y;
  }
  auto det = [](double a[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  double c[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = m[i][j];
  const double d = det(c);
  if (std::fabs(d) < 1e-12) return std::nullopt;
  double solution[3];
  for (int col = 0; col < 3; ++col) {
    double r[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i][j] = j == col ? m[i][3] : m[i][j];
    solution[col] = det(r) / d;
  }
  const double den = solution[2] * s0 + 1;
  if (std::fabs(den) < 1e-12) return std::nullopt;
  return (solution[0] * s0 + solution[1]) / den;
}

// A date line is drawn from samples of the sun's path, joined by straight chords; where
// long shadows make the chords long, the path bows away from them. The crossing of a
// straight hour line (from `a` along `ex`, `ey`) with the date line between its
// samples j-1 and j is taken on the smooth curve through the samples around (a
// Catmull-Rom curve), starting from the chord's crossing at `u`; nothing when the
// curve does not settle there.
std::optional<MmPoint> SmoothCrossing(MmPoint a, double ex, double ey, const std::vector<MmPoint>& line, std::size_t j,
                                     double u) {
  const std::size_t n = line.size();
  const MmPoint p1 = line[j - 1], p2 = line[j];
  const MmPoint p0 = j >= 2 ? line[j - 2] : MmPoint{2 * p1.x - p2.x, 2 * p1.y - p2.y};
  const MmPoint p3 = j + 1 < n ? line[j + 1] : MmPoint{2 * p2.x - p1.x, 2 * p2.y - p1.y};
  auto at = [&](double t) {
    const double t2 = t * t, t3 = t2 * t;
    const double c0 = -0.5 * t3 + t2 - 0.5 * t, c1 = 1.5 * t3 - 2.5 * t2 + 1, c2 = -1.5 * t3 + 2 * t2 + 0.5 * t,
                 c3 = 0.5 * t3 - 0.5 * t2;
    return MmPoint{c0 * p0.x + c1 * p1.x + c2 * p2.x + c3 * p3.x, c0 * p0.y + c1 * p1.y + c2 * p2.y + c3 * p3.y};
  };
  // Distance of the curve from the hour line, as the cross product with its direction.
  auto offset = [&](double t) {
    const MmPoint q = at(t);
    return ex * (q.y - a.y) - ey * (q.x - a.x);
  };
  double t = u;
  for (int i = 0; i < 20; ++i) {
    const double f = offset(t), h = 1e-6;
    const double slope = (offset(t + h) - f) / h;
    if (std::fabs(slope) < 1e-12) return std::nullopt;
    const double step = f / slope;
    t -= step;
    if (std::fabs(step) < 1e-10) break;
  }
  if (t < -0.05 || t > 1.05 || std::fabs(offset(t)) > 1e-6) return std::nullopt;
  return at(t);
}

bool Straight(const std::vector<MmPoint>& line) {
  const MmPoint a = line.front(), b = line.back();
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (len <= 0) return false;
  for (const MmPoint& p : line)
    if (std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len > 1e-6) return false;
  return true;
}

// The straight hour line through `p` between two straight hour lines drawn in one
// piece each: through the point where the two meet (the hour lines of a plane face
// run from one point), or along them where they run parallel; it reaches as far as
// they do. Nothing for curved lines or lines drawn in pieces.
std::optional<Group> LineThrough(const Group& first, const Group& second, MmPoint p,
                                 std::vector<MmPoint>& storage) {
  if (first.pieces.size() != 1 || second.pieces.size() != 1) return std::nullopt;
  const std::vector<MmPoint>& la = *first.pieces.front();
  const std::vector<MmPoint>& lb = *second.pieces.front();
  if (!Straight(la) || !Straight(lb)) return std::nullopt;
  MmPoint a0 = la.front(), a1 = la.back(), b0 = lb.front(), b1 = lb.back();
  const double lenA = std::hypot(a1.x - a0.x, a1.y - a0.y), lenB = std::hypot(b1.x - b0.x, b1.y - b0.y);
  const double ax = (a1.x - a0.x) / lenA, ay = (a1.y - a0.y) / lenA;
  double bx = (b1.x - b0.x) / lenB, by = (b1.y - b0.y) / lenB;
  if (ax * bx + ay * by < 0) {
    std::swap(b0, b1);
    bx = -bx;
    by = -by;
  }
  const double cross = ax * by - ay * bx;
  double dx = ax, dy = ay;
  MmPoint from = p;  // places along the line are measured from here
  if (std::fabs(cross) > 1e-4) {
    // Where the two lines meet: a0 + k a = b0 + m b.
    const double k = ((b0.x - a0.x) * by - (b0.y - a0.y) * bx) / cross;
    from = {a0.x + k * ax, a0.y + k * ay};
    const double len = std::hypot(p.x - from.x, p.y - from.y);
    if (len < 1e-6) return std::nullopt;
    dx = (p.x - from.x) / len;
    dy = (p.y - from.y) / len;
    if (dx * ax + dy * ay < 0) {
      dx = -dx;
      dy = -dy;
    }
  }
  // The ends of the two lines, as places along their own directions from `from`.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (const MmPoint q : {a0, a1}) {
    const double place = (q.x - from.x) * ax + (q.y - from.y) * ay;
    lo = std::min(lo, place);
    hi = std::max(hi, place);
  }
  for (const MmPoint q : {b0, b1}) {
    const double place = (q.x - from.x) * bx + (q.y - from.y) * by;
    lo = std::min(lo, place);
    hi = std::max(hi, place);
  }
  storage = {{from.x + lo * dx, from.y + lo * dy}, {from.x + hi * dx, from.y + hi * dy}};
  Group g;
  g.value = first.value;
  g.pieces.push_back(&storage);
  return g;
}

// The declination at the point `p` next to one hour line: where the date lines cross
// that line, the declination of the point's foot on it, between the crossings around it.
// With `beyondOutermost` (a straight line, along which three crossings give the
// declination exactly) the point may lie beyond the outermost crossing, by up to the
// gap between the last two: where the page cuts off the date line beyond.
std::optional<double> DeclinationAlong(const Group& hour, const std::vector<Group>& dates, MmPoint p,
                                       bool beyondOutermost = false) {
  // An hour line ends at its last sample, which may fall just short of the solstice
  // line; its ends are taken to reach this much further.
  constexpr double kReach = 1.0;  // millimetres
  // The point's foot on the nearest segment of the hour line, and the segment's
  // direction: the crossings are placed along that direction, measured from the foot.
  // (An hour line drawn over a whole year runs to a solstice and back along itself;
  // places along a direction, unlike lengths along the line, ignore the fold.)
  double best = std::numeric_limits<double>::infinity();
  MmPoint foot;
  double tx = 0, ty = 0;
  for (const auto* line : hour.pieces) {
    for (std::size_t i = 1; i < line->size(); ++i) {
      const MmPoint a = (*line)[i - 1], b = (*line)[i];
      const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      if (len <= 0) continue;
      // The point's foot may lie a little beyond the line's ends, as the crossings may.
      const double lo = i == 1 ? -kReach / len : 0.0, hi = i + 1 == line->size() ? 1 + kReach / len : 1.0;
      const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (len * len), lo, hi);
      const double d = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
      if (d < best) {
        best = d;
        foot = {a.x + t * dx, a.y + t * dy};
        tx = dx / len;
        ty = dy / len;
      }
    }
  }
  if (!std::isfinite(best)) return std::nullopt;
  auto place = [&](MmPoint q) { return (q.x - foot.x) * tx + (q.y - foot.y) * ty; };
  // A point beside the hour line's end, not across from the line, is not read on it.
  if (std::fabs(place(p)) > 0.01) return std::nullopt;
  // Every crossing of a date line with the hour line, as (place, tan declination).
  std::vector<std::pair<double, double>> crossings;
  for (const auto* piece : hour.pieces) {
    for (std::size_t i = 1; i < piece->size(); ++i) {
      const MmPoint a = (*piece)[i - 1], b = (*piece)[i];
      const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
      if (len <= 0) continue;
      for (const Group& g : dates) {
        for (const auto* line : g.pieces) {
          for (std::size_t j = 1; j < line->size(); ++j) {
            const MmPoint c = (*line)[j - 1], d = (*line)[j];
            const double fx = d.x - c.x, fy = d.y - c.y;
            const double den = ex * fy - ey * fx;
            if (std::fabs(den) < 1e-12) continue;
            const double t = ((c.x - a.x) * fy - (c.y - a.y) * fx) / den;
            const double u = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;
            const double before = i == 1 ? -kReach / len : 0, after = i + 1 == piece->size() ? 1 + kReach / len : 1;
            if (t < before || t > after || u < 0 || u > 1) continue;
            const MmPoint q = SmoothCrossing(a, ex, ey, *line, j, u).value_or(MmPoint{a.x + t * ex, a.y + t * ey});
            crossings.push_back({place(q), std::tan(g.value * kDegToRad)});
          }
        }
      }
    }
  }
  std::sort(crossings.begin(), crossings.end());
  // Date lines that cross the hour line almost at one place (a declination drawn twice,
  // or a date line of the list beside a line of whole daylight hours) count as one line
  // between them: apart by less than the drawing's precision, their order says nothing.
  constexpr double kOnePlace = 0.5;  // millimetres
  std::vector<std::pair<double, double>> merged;
  for (std::size_t i = 0; i < crossings.size();) {
    std::size_t j = i + 1;
    double place = crossings[i].first, value = crossings[i].second;
    while (j < crossings.size() && crossings[j].first - crossings[j - 1].first < kOnePlace) {
      place += crossings[j].first;
      value += crossings[j].second;
      ++j;
    }
    const double n = static_cast<double>(j - i);
    merged.push_back({place / n, value / n});
    i = j;
  }
  crossings = std::move(merged);
  if (crossings.size() < 2) return std::nullopt;
  std::size_t hi = 0;
  while (hi < crossings.size() && crossings[hi].first < 0) ++hi;  // the foot stands at 0
  // Just beyond the outermost date line (the solstice line, which the sun reaches but
  // does not pass; a point beside the end of a slanting hour line falls there) the two
  // outermost lines are carried on, for a millimetre and two degrees.
  bool carried = false;
  if (hi == 0 || hi == crossings.size()) {
    carried = true;
    hi = hi == 0 ? 1 : crossings.size() - 1;
  }
  const auto lo = crossings[hi - 1], up = crossings[hi];
  double y = lo.second;
  if (up.first - lo.first > 1e-9) y = lo.second - (up.second - lo.second) * lo.first / (up.first - lo.first);
  // A third crossing, the nearer of the next ones on either side, makes it exact. One
  // that nearly coincides with an end of the bracket (two date lines drawn almost on
  // top of each other) would only add noise; the next one beyond is taken instead.
  const double gap = up.first - lo.first;
  std::optional<std::pair<double, double>> third;
  for (std::size_t i = hi - 1; i-- > 0;) {
    if (lo.first - crossings[i].first < 0.01 * gap) continue;
    third = crossings[i];
    break;
  }
  for (std::size_t i = hi + 1; i < crossings.size(); ++i) {
    if (crossings[i].first - up.first < 0.01 * gap) continue;
    if (!third || crossings[i].first - up.first < lo.first - third->first) third = crossings[i];
    break;
  }
  bool exactFit = false;
  if (third && gap > 1e-6) {
    const auto exact = ThroughThree({lo, up, *third}, 0);
    if (exact && ((*exact >= std::min(lo.second, up.second) && *exact <= std::max(lo.second, up.second)) ||
                  (carried && beyondOutermost))) {
      y = *exact;
      exactFit = true;
    }
  }
  if (carried) {
    const auto edge = std::fabs(lo.first) < std::fabs(up.first) ? lo : up;
    if (beyondOutermost && exactFit) {
      if (std::fabs(edge.first) > gap) return std::nullopt;
    } else if (std::fabs(edge.first) > kReach || std::fabs(std::atan(y) - std::atan(edge.second)) > 2 * kDegToRad) {
      return std::nullopt;
    }
  }
  return std::atan(y) / kDegToRad;
}

// The declination at `p` between two hour lines around it (one line twice where the
// point lies on it), with `share` the point's share of the way from the first to the
// second. Between straight lines it is read along the straight hour line through the
// point: where the lines stand far apart the date lines bow between them, and the
// declinations straight across on the two lines belong to other days. Otherwise the
// declinations of the point's feet on the two lines are shared as the time is.
std::optional<double> DeclinationBetween(const Group& first, const Group& second, double share,
                                         const std::vector<Group>& dates, MmPoint p) {
  if (&first != &second) {
    std::vector<MmPoint> storage;
    if (const auto through = LineThrough(first, second, p, storage))
      if (const auto along = DeclinationAlong(*through, dates, p, true)) return along;
  }
  const auto a = DeclinationAlong(first, dates, p), b = DeclinationAlong(second, dates, p);
  if (a && b) return *a + (*b - *a) * share;
  return std::nullopt;
}

void AddTo(std::map<long long, Group>& groups, double value, const Element& e) {
  if (!std::isfinite(value) || e.shape != Shape::Polyline || e.points.size() < 2) return;
  Group& g = groups[std::llround(value * 1e6)];
  g.value = value;
  g.pieces.push_back(&e.points);
}

// Whether every line of the groups is straight: mean time drawn as straight lines (the
// equation of time taken up by the gnomon's place) is read like apparent time.
bool AllStraight(const std::map<long long, Group>& groups) {
  for (const auto& [key, g] : groups)
    for (const auto* line : g.pieces)
      if (!Straight(*line)) return false;
  return true;
}

std::vector<Group> Values(const std::map<long long, Group>& groups) {
  std::vector<Group> v;
  for (const auto& [key, g] : groups) v.push_back(g);
  return v;
}

// The hour a line stands for on the given side of noon; nothing for a line of the
// other side only.
std::optional<double> HourOnSide(const ElementTag& tag, NoonSide side) {
  if (side == NoonSide::Any || tag.noonSide == NoonSide::Any || tag.noonSide == side) return tag.time;
  // Noon is 12 o'clock, or the end of the sixth temporal hour.
  if (tag.bothSidesOfNoon) return (tag.family == LineFamily::Temporal ? 12 : 24) - tag.time;
  return std::nullopt;
}

// The declination across the straight, parallel lines (or the concentric arcs) of a
// date scale: the lines
// ordered by their place across the scale, the value at the point from a parabola
// through the two lines around it and the nearer next one (the declination runs up
// and down again over a scale of the whole year). Nothing beyond the outermost line
// or beside the lines' ends.
std::optional<double> AcrossDateScale(const std::vector<const Element*>& lines, MmPoint p) {
  if (lines.size() < 2) return std::nullopt;
  std::vector<std::pair<double, double>> places;  // (place across, declination)
  const std::vector<MmPoint>& first = lines.front()->points;
  if (first.size() == 2) {
    const MmPoint a = first.front(), b = first.back();
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) return std::nullopt;
    const double tx = (b.x - a.x) / len, ty = (b.y - a.y) / len;
    for (const Element* e : lines) {
      const MmPoint c = e->points.front(), d = e->points.back();
      // Beside the line's ends the scale does not reach.
      const double from = (c.x - p.x) * tx + (c.y - p.y) * ty, to = (d.x - p.x) * tx + (d.y - p.y) * ty;
      if (std::min(from, to) > 1e-6 || std::max(from, to) < -1e-6) return std::nullopt;
      places.push_back({(c.x - p.x) * -ty + (c.y - p.y) * tx, e->tag.declination.Deg()});
    }
  } else {
    // Concentric arcs: their centre from three points of the first, the place across
    // them the distance from it; the point must lie within the arcs' angle. Whole
    // circles (the last point closes the first one): the centre is the mean of its
    // points, and every angle lies on them.
    const MmPoint a = first.front(), b = first[first.size() / 2], c = first.back();
    MmPoint centre{0, 0};
    if (std::hypot(c.x - a.x, c.y - a.y) < 1e-6) {
      const double n = static_cast<double>(first.size() - 1);
      for (std::size_t i = 0; i + 1 < first.size(); ++i) centre = {centre.x + first[i].x / n, centre.y + first[i].y / n};
    } else {
      const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
      if (std::fabs(d) < 1e-12) return std::nullopt;
      const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
      centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
      const auto angle = [&](MmPoint q) { return std::atan2(q.y - centre.y, q.x - centre.x); };
      const double from = angle(a), span = std::remainder(angle(c) - from, 2 * M_PI);
      const double at = std::remainder(angle(p) - from, 2 * M_PI);
      if (at * span < -1e-9 || std::fabs(at) > std::fabs(span) + 1e-9) return std::nullopt;
    }
    const double r = std::hypot(p.x - centre.x, p.y - centre.y);
    for (const Element* e : lines)
      places.push_back({std::hypot(e->points.front().x - centre.x, e->points.front().y - centre.y) - r,
                        e->tag.declination.Deg()});
  }
  std::sort(places.begin(), places.end());
  std::size_t hi = 0;
  while (hi < places.size() && places[hi].first < 0) ++hi;
  if (hi == places.size() && std::fabs(places.back().first) < 1e-6) hi = places.size() - 1;
  if (hi == 0 && std::fabs(places.front().first) < 1e-6) hi = 1;
  if (hi == 0 || hi == places.size()) return std::nullopt;
  std::array<std::pair<double, double>, 3> n{places[hi - 1], places[hi], places[hi]};
  const bool below = hi >= 2, above = hi + 1 < places.size();
  if (!below && !above) {
    const auto [x0, y0] = n[0];
    const auto [x1, y1] = n[1];
    return y0 + (y1 - y0) * (0 - x0) / (x1 - x0);
  }
  n[2] = !above || (below && -places[hi - 2].first < places[hi + 1].first) ? places[hi - 2] : places[hi + 1];
  double value = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    double weight = 1;
    for (std::size_t j = 0; j < 3; ++j)
      if (j != i) weight *= (0 - n[j].first) / (n[i].first - n[j].first);
    value += weight * n[i].second;
  }
  return value;
}

// Whether the point's foot on a line (on the nearest of its pieces) falls on one of
// its ends: the point lies beyond the line's end rather than beside the line.
bool AtEnd(const Group& g, MmPoint p) {
  const std::vector<MmPoint>* best = nullptr;
  Foot foot;
  for (const auto* line : g.pieces)
    if (const Foot f = FootOn(*line, p); f.distance < foot.distance) {
      foot = f;
      best = line;
    }
  if (!best) return false;
  const MmPoint a = best->front(), b = best->back();
  return std::hypot(foot.at.x - a.x, foot.at.y - a.y) < 1e-6 || std::hypot(foot.at.x - b.x, foot.at.y - b.y) < 1e-6;
}

// The lines of a date scale as groups by their declination.
std::vector<Group> ScaleLines(const std::vector<const Element*>& scale) {
  std::map<long long, Group> groups;
  for (const Element* e : scale) AddTo(groups, e->tag.declination.Deg(), *e);
  return Values(groups);
}

}  // namespace

DialReading ReadDrawing(const Drawing& drawing, MmPoint point, NoonSide side, int declinationTrend,
                        bool alongDayPath) {
  DialReading r;
  std::map<long long, Group> dates, dayPaths;
  std::map<LineFamily, std::map<long long, Group>> hours;
  std::map<long long, Group> meanBranches;  // the half-year branches of the sun's half year
  std::vector<const Element*> scale;
  for (const Element& e : drawing.Elements()) {
    if (e.tag.kind == ElementKind::HourLine && !e.tag.belowHorizon) {
      if (const auto hour = HourOnSide(e.tag, side)) AddTo(hours[e.tag.family], *hour, e);
    }
    if (e.tag.kind == ElementKind::HourLine && e.tag.family == LineFamily::Mean && declinationTrend != 0 &&
        e.tag.declinationTrend == declinationTrend && !e.tag.belowHorizon) {
      if (const auto hour = HourOnSide(e.tag, side)) AddTo(meanBranches, *hour, e);
    }
    if (e.tag.kind == ElementKind::DateLine && e.tag.dateScale && e.points.size() >= 2) {
      scale.push_back(&e);
      continue;
    }
    if (e.tag.kind == ElementKind::DateLine && e.tag.dayPathOnly) {
      AddTo(dayPaths, e.tag.value, e);
      continue;
    }
    if (e.tag.kind == ElementKind::DateLine) AddTo(dates, e.tag.declination.Deg(), e);
  }
  const std::vector<Group> dateGroups = Values(dates);
  auto readAmong = [&](LineFamily f, const std::map<long long, Group>& lines) {
    r.family = f;
    const std::vector<Group> hourGroups = Values(lines);
    if (alongDayPath) {
      if (const auto path = DayPath(dateGroups, point)) {
        r.time = AlongPath(hourGroups, path->first, path->second);
        if (const auto b = Interpolate(dateGroups, point)) r.declination = b->value;
        return;
      }
    }
    if (const auto b = Interpolate(hourGroups, point)) {
      r.time = b->value;
      r.declination = DeclinationBetween(hourGroups[b->first], hourGroups[b->second], b->share, dateGroups, point);
    }
  };
  for (const LineFamily f : {LineFamily::Apparent, LineFamily::Temporal, LineFamily::Babylonian, LineFamily::Italian,
                             LineFamily::Mean}) {
    const auto it = hours.find(f);
    if (it == hours.end() || it->second.empty()) continue;
    if (f == LineFamily::Mean && !AllStraight(it->second)) continue;
    readAmong(f, it->second);
    break;
  }
  if (r.family == LineFamily::None && !meanBranches.empty()) {
    // The branches of the figure-eights may run almost along the date lines (near the
    // solstices the declination stands still while the equation of time moves on), so
    // the time is read along the day's path: the nearest date line, moved onto the
    // point. The date is read across the date lines.
    r.family = LineFamily::Mean;
    const std::vector<Group> branches = Values(meanBranches);
    if (const auto path = DayPath(dateGroups.empty() ? Values(dayPaths) : dateGroups, point)) {
      r.time = AlongPath(branches, path->first, path->second);
      if (const auto b = Interpolate(dateGroups, point, true)) r.declination = b->value;
    } else if (const auto b = Interpolate(branches, point)) {
      r.time = b->value;
      // Where a branch around the point is met beyond its end (the branches end at the
      // solstices, and near them the track square to the nearest branch runs on to a
      // line far off), the time is read along the day's path instead, when a date
      // scale gives it: on the dials that are set to the day on their scale, the shadow
      // runs along the day's line of the scale.
      if (!scale.empty() && (AtEnd(branches[b->first], point) || AtEnd(branches[b->second], point)))
        if (const auto path = DayPath(ScaleLines(scale), point))
          if (const auto along = AlongPath(branches, path->first, path->second)) r.time = along;
    }
  }
  // A date scale: across its lines, wherever the hour lines run.
  if (!scale.empty()) {
    r.declination = AcrossDateScale(scale, point);
    return r;
  }
  // A dial without hour lines to read along: across the date lines themselves.
  if (r.family == LineFamily::None) {
    if (const auto b = Interpolate(dateGroups, point)) r.declination = b->value;
  }
  // A shadow tip on the outermost date line (a solstice line) reads that line, even
  // where the reading along the hour lines finds no pair of lines around it: near a
  // solstice the tip runs along it, and it bows away beyond the straight ends of the
  // hour lines. Lines inside are read between their neighbours as above.
  if (!r.declination && !dateGroups.empty()) {
    constexpr double kOnDateLine = 0.1;  // millimetres
    for (const Group* g : {&dateGroups.front(), &dateGroups.back()})
      if (NearestOn(*g, point).distance <= kOnDateLine) r.declination = g->value;
  }
  return r;
}

std::string ReadingClock(double hours) {
  long minutes = std::lround(hours * 60.0) % (24 * 60);
  if (minutes < 0) minutes += 24 * 60;
  char text[8];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

}  // namespace skiagraf
