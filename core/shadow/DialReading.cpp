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
      if (t < 0 || t > 1) continue;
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

std::optional<Bracket> Interpolate(const std::vector<Group>& groups, MmPoint p) {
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
  };
  std::vector<Placed> lines;  // in value order
  for (std::size_t i = 0; i < groups.size(); ++i) {
    std::optional<double> w;
    if (i == a) {
      w = -offset;
    } else {
      const Nearest n = NearestOn(groups[i], p);
      const auto crossing = Crossing(groups[i], p, ux, uy);
      if (crossing && std::fabs(*crossing) <= 1.3 * n.distance + 0.05) {
        w = crossing;
      } else {
        const double along = (n.at.x - p.x) * ux + (n.at.y - p.y) * uy;
        const double side = std::fabs((n.at.x - p.x) * uy - (n.at.y - p.y) * ux);
        if (side <= 0.2 * std::fabs(along) + 0.05) w = along;
      }
    }
    lines.push_back({groups[i].value, w, i});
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
      if (l.w && (beyondB ? *l.w > last : *l.w < last)) nodes.push_back({*l.w, l.value});
      return;
    }
  };
  extend(up ? *kb + 1 : *kb - 1, true);
  extend(up ? k - 1 : k + 1, false);
  if (nodes.size() == 2) return bracket;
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

// The declination at the point `p` next to one hour line: where the date lines cross
// that line, the declination of the point's foot on it, between the crossings around it.
std::optional<double> DeclinationAlong(const Group& hour, const std::vector<Group>& dates, MmPoint p) {
  // The piece of the hour line nearest to the point, and the point's foot on it as the
  // length along the piece.
  const std::vector<MmPoint>* piece = nullptr;
  double best = std::numeric_limits<double>::infinity(), foot = 0;
  for (const auto* line : hour.pieces) {
    double run = 0;
    for (std::size_t i = 1; i < line->size(); ++i) {
      const MmPoint a = (*line)[i - 1], b = (*line)[i];
      const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
      const double t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (len * len), 0.0, 1.0) : 0.0;
      const double d = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
      if (d < best) {
        best = d;
        piece = line;
        foot = run + t * len;
      }
      run += len;
    }
  }
  if (!piece) return std::nullopt;
  // Every crossing of a date line with the piece, as (length along the piece, tan declination).
  std::vector<std::pair<double, double>> crossings;
  double run = 0;
  for (std::size_t i = 1; i < piece->size(); ++i) {
    const MmPoint a = (*piece)[i - 1], b = (*piece)[i];
    const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
    for (const Group& g : dates) {
      for (const auto* line : g.pieces) {
        for (std::size_t j = 1; j < line->size(); ++j) {
          const MmPoint c = (*line)[j - 1], d = (*line)[j];
          const double fx = d.x - c.x, fy = d.y - c.y;
          const double den = ex * fy - ey * fx;
          if (std::fabs(den) < 1e-12) continue;
          const double t = ((c.x - a.x) * fy - (c.y - a.y) * fx) / den;
          const double u = ((c.x - a.x) * ey - (c.y - a.y) * ex) / den;
          if (t < 0 || t > 1 || u < 0 || u > 1) continue;
          crossings.push_back({run + t * len, std::tan(g.value * kDegToRad)});
        }
      }
    }
    run += len;
  }
  std::sort(crossings.begin(), crossings.end());
  // A declination drawn twice (a date line of the list and a line of whole daylight
  // hours) crosses at one place.
  crossings.erase(std::unique(crossings.begin(), crossings.end(),
                              [](const auto& x, const auto& y) {
                                return std::fabs(x.first - y.first) < 0.01 && std::fabs(x.second - y.second) < 1e-9;
                              }),
                  crossings.end());
  std::size_t hi = 0;
  while (hi < crossings.size() && crossings[hi].first < foot) ++hi;
  if (hi == 0 || hi == crossings.size()) return std::nullopt;
  const auto lo = crossings[hi - 1], up = crossings[hi];
  double y = lo.second;
  if (up.first - lo.first > 1e-9) y = lo.second + (up.second - lo.second) * (foot - lo.first) / (up.first - lo.first);
  // A third crossing, the nearer of the next ones on either side, makes it exact.
  std::optional<std::pair<double, double>> third;
  if (hi >= 2) third = crossings[hi - 2];
  if (hi + 1 < crossings.size() && (!third || crossings[hi + 1].first - foot < foot - third->first))
    third = crossings[hi + 1];
  if (third && std::fabs(third->first - lo.first) > 1e-6 && std::fabs(third->first - up.first) > 1e-6 &&
      up.first - lo.first > 1e-6) {
    const auto exact = ThroughThree({lo, up, *third}, foot);
    if (exact && *exact >= std::min(lo.second, up.second) && *exact <= std::max(lo.second, up.second)) y = *exact;
  }
  return std::atan(y) / kDegToRad;
}

void AddTo(std::map<long long, Group>& groups, double value, const Element& e) {
  if (!std::isfinite(value) || e.shape != Shape::Polyline || e.points.size() < 2) return;
  Group& g = groups[std::llround(value * 1e6)];
  g.value = value;
  g.pieces.push_back(&e.points);
}

std::vector<Group> Values(const std::map<long long, Group>& groups) {
  std::vector<Group> v;
  for (const auto& [key, g] : groups) v.push_back(g);
  return v;
}

}  // namespace

DialReading ReadDrawing(const Drawing& drawing, MmPoint point) {
  DialReading r;
  std::map<long long, Group> dates;
  std::map<LineFamily, std::map<long long, Group>> hours;
  for (const Element& e : drawing.Elements()) {
    if (e.tag.kind == ElementKind::HourLine) AddTo(hours[e.tag.family], e.tag.time, e);
    if (e.tag.kind == ElementKind::DateLine) AddTo(dates, e.tag.declination.Deg(), e);
  }
  const std::vector<Group> dateGroups = Values(dates);
  for (const LineFamily f : {LineFamily::Apparent, LineFamily::Temporal, LineFamily::Babylonian, LineFamily::Italian}) {
    const auto it = hours.find(f);
    if (it == hours.end() || it->second.empty()) continue;
    r.family = f;
    const std::vector<Group> hourGroups = Values(it->second);
    if (const auto b = Interpolate(hourGroups, point)) {
      r.time = b->value;
      // The declination along the two hour lines around the point, where the date
      // lines cross them, shared as the time is.
      const auto first = DeclinationAlong(hourGroups[b->first], dateGroups, point);
      const auto second = DeclinationAlong(hourGroups[b->second], dateGroups, point);
      if (first && second) r.declination = *first + (*second - *first) * b->share;
    }
    break;
  }
  // A dial without hour lines to read along: across the date lines themselves.
  if (r.family == LineFamily::None) {
    if (const auto b = Interpolate(dateGroups, point)) r.declination = b->value;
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
