#include "dials/sawyer/SawyerShadow.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "dials/common/DialText.h"
#include "dials/sawyer/SawyerDial.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// A drawn date line: its pieces on the page, by its declination and its day.
struct DrawnDate {
  double declination = 0;
  double day = 0;
  std::vector<std::vector<MmPoint>> pieces;  // copies: the model's drawing may move
};

class SawyerInstrument : public ShadowInstrument {
 public:
  SawyerInstrument(const DialSettings& s, const Drawing& drawing, MmPoint origin, double scale)
      : latitude_(s.Latitude),
        side_(s.Latitude >= 0 ? 1.0 : -1.0),
        turn_(std::clamp(s.SawyerLineAngle, 0.5, 15.0) / 15.0),
        height_(s.GnomonHeight),
        centre_(std::clamp(s.SawyerLineCenter, 0.0, 900.0)),
        mean_(SawyerTimeKindOf(s) == 3),
        year_(s.ReferenceYear),
        longitude_(s.Longitude),
        origin_(origin),
        scale_(scale) {
    const Angle phi = Angle::Degrees(latitude_);
    pole_ = {0, phi.Cos(), phi.Sin()};
    meridian_ = {0, -phi.Sin(), phi.Cos()};
    std::map<long long, DrawnDate> byKey;
    for (const Element& e : drawing.Elements()) {
      if (e.tag.kind != ElementKind::DateLine || e.points.size() < 2) continue;
      const double key = mean_ ? e.tag.value : e.tag.declination.Deg();
      DrawnDate& d = byKey[std::llround(key * 1e6)];
      d.declination = e.tag.declination.Deg();
      d.day = e.tag.value;
      d.pieces.push_back(e.points);
    }
    for (auto& [key, d] : byKey) dates_.push_back(d);
  }

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    // With the equation of time in the date scale the pin is set for the day, at the
    // sun's declination and equation of time of its noon; otherwise the date scale is one
    // of declination and the pin stands at the sun's.
    const SolarEphemeris noon = SunEphemeris(year_, std::round(sun.day) + longitude_ / 360.0);
    const double shift = mean_ ? noon.EquationOfTime : 0.0;
    const auto pin = Pin(mean_ ? noon.Declination : sun.declination, shift);
    if (!pin) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    // The shadow of the pin's top: from the top away from the sun down to the plate.
    const Vec3 top{pin->east, pin->north, height_};
    const Vec3 tip = top - (height_ / sun.toSun.up) * sun.toSun;
    const MmPoint foot = Page(*pin), end = Page(tip);
    c.outline.push_back({foot, end});
    // Where the shadow crosses a drawn date line: the day's line lies on the shadow, the
    // line of a neighbouring day may lie beyond its tip.
    const MmPoint reach{end.x + 3 * (end.x - foot.x), end.y + 3 * (end.y - foot.y)};
    auto crossing = [&](const DrawnDate& d) -> std::optional<double> {
      std::optional<double> best;
      for (const auto& line : d.pieces)
        for (size_t i = 1; i < line.size(); ++i) {
          const MmPoint a = line[i - 1], b = line[i];
          const double ux = reach.x - foot.x, uy = reach.y - foot.y, ex = b.x - a.x, ey = b.y - a.y;
          const double den = ux * ey - uy * ex;
          if (std::fabs(den) < 1e-12) continue;
          const double t = ((a.x - foot.x) * ey - (a.y - foot.y) * ex) / den;
          const double w = ((a.x - foot.x) * uy - (a.y - foot.y) * ux) / den;
          if (t < 0 || t > 1 || w < 0 || w > 1) continue;
          if (!best || t < *best) best = t;
        }
      return best;
    };
    // The drawn lines the shadow's track crosses, by how far their day lies from the
    // sun's (in degrees of declination, or in days a year round); the day's own place
    // on the track from up to two lines on either side (a polynomial through them).
    const double value = mean_ ? sun.day : sun.declination;
    std::vector<std::pair<double, double>> below, above;  // (offset, place on the track)
    double lineBelow = -1e9, lineAbove = 1e9;  // the nearest drawn lines, crossed or not
    for (const DrawnDate& d : dates_) {
      double offset = mean_ ? d.day - value : d.declination - value;
      if (mean_) offset = std::remainder(offset, 365.25);
      if (offset <= 0) lineBelow = std::max(lineBelow, offset);
      else lineAbove = std::min(lineAbove, offset);
      const auto t = crossing(d);
      if (!t) continue;
      (offset <= 0 ? below : above).push_back({offset, *t});
    }
    auto byNearness = [](const auto& a, const auto& b) { return std::fabs(a.first) < std::fabs(b.first); };
    std::sort(below.begin(), below.end(), byNearness);
    std::sort(above.begin(), above.end(), byNearness);
    std::optional<double> place;
    const double near = mean_ ? 0.6 : 0.3;
    if (!below.empty() && std::fabs(below.front().first) < 1e-9) {
      place = below.front().second;
    } else if (!below.empty() && !above.empty() && below.front().first == lineBelow &&
               above.front().first == lineAbove) {
      // Between the two lines around the day; the next ones beyond give the bend. (A day
      // next to a line, and two lines close together, the days of one declination in
      // spring and autumn, are read straight between.)
      const bool wide = lineAbove - lineBelow > 1.5 && std::min(-lineBelow, lineAbove) >= near;
      const long more = wide && below.size() >= 2 && above.size() >= 2 ? 2 : 1;
      std::vector<std::pair<double, double>> nodes(below.begin(), below.begin() + more);
      nodes.insert(nodes.end(), above.begin(), above.begin() + more);
      double t = 0;
      for (size_t i = 0; i < nodes.size(); ++i) {
        double weight = 1;
        for (size_t j = 0; j < nodes.size(); ++j)
          if (j != i) weight *= (0 - nodes[j].first) / (nodes[i].first - nodes[j].first);
        t += weight * nodes[i].second;
      }
      place = t;
    } else {
      // Just beyond the outermost line, or where the line on the other side ends short of
      // the shadow: carried on from the two nearest lines of one side, a little way.
      for (const auto* side : {&below, &above}) {
        if (place || side->empty() || std::fabs(side->front().first) >= near) continue;
        const auto [o1, t1] = side->front();
        place = t1;
        if (side->size() >= 2) {
          const auto [o2, t2] = (*side)[1];
          if (o2 != o1) place = t1 + (0 - o1) * (t2 - t1) / (o2 - o1);
        }
      }
    }
    std::optional<MmPoint> q;
    if (place) q = MmPoint{foot.x + *place * (reach.x - foot.x), foot.y + *place * (reach.y - foot.y)};
    if (!q) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    c.tip = *q;
    return c;
  }

 private:
  // The sun at hour angle t (degrees, afternoon positive) for declination d.
  Vec3 SunAt(double d, double t) const {
    const Angle dec = Angle::Degrees(d), h = Angle::Degrees(t);
    const Vec3 equator = h.Cos() * meridian_ + Vec3{-h.Sin(), 0, 0};
    return dec.Cos() * equator + dec.Sin() * pole_;
  }
  // The direction of the shadow of a vertical rod from the noon line, towards the
  // afternoon, in radians; and its rate of turn per radian of hour angle.
  std::pair<double, double> Turning(double d, double t) const {
    const Vec3 sun = SunAt(d, t);
    const Angle dec = Angle::Degrees(d), h = Angle::Degrees(t);
    const double a = -sun.east, b = -side_ * sun.north;
    const double da = dec.Cos() * h.Cos();
    const double db = -side_ * Angle::Degrees(latitude_).Sin() * dec.Cos() * h.Sin();
    return {std::atan2(a, b), (da * b - a * db) / (a * a + b * b)};
  }
  // The pin's foot (east, north from O): on the hour line its shadow runs along, at
  // the distance that keeps the tip of the shadow on the hour lines around then.
  std::optional<Vec3> Pin(double d, double shift) const {
    double t = 0;
    for (int i = 0; i < 30 && shift != 0; ++i) {
      const auto [angle, rate] = Turning(d, t);
      const double gap = angle - turn_ * (t - shift) * kDegToRad;
      const double step = gap / (rate - turn_) / kDegToRad;
      t -= step;
      if (std::fabs(step) < 1e-10) break;
    }
    const auto [angle, rate] = Turning(d, t);
    if (rate <= turn_) return std::nullopt;
    const Vec3 sun = SunAt(d, t);
    if (sun.up <= 0) return std::nullopt;
    const double length = height_ * std::hypot(sun.east, sun.north) / sun.up;
    const double rho = length * (rate - turn_) / turn_;
    const double theta = turn_ * (t - shift) * kDegToRad;
    // Along the hour line: up the page is the noon shadow's side, right is east in the
    // north and west in the south.
    const double x = rho * side_ * std::sin(theta), y = centre_ + rho * std::cos(theta);
    return Vec3{side_ * x, side_ * y, 0};
  }
  MmPoint Page(Vec3 p) const {
    return {origin_.x + scale_ * side_ * p.east, origin_.y - scale_ * side_ * p.north};
  }

  double latitude_, side_, turn_, height_, centre_;
  bool mean_;
  int year_;
  double longitude_;
  MmPoint origin_;
  double scale_;
  Vec3 pole_, meridian_;
  std::vector<DrawnDate> dates_;
};

}  // namespace

DialShadowModel SawyerShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  SawyerDrawing built = CanvasSawyerDrawing(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = std::move(built.drawing);
  if (m.drawing.Refused()) return m;
  if (SawyerTimeKindOf(s) == 2) {
    // Mean time with half figure-eights: the time is read on the half figure-eights of
    // the sun's half year, not on the straight lines of apparent time drawn with them.
    Drawing read(m.drawing.WidthMm(), m.drawing.HeightMm());
    for (const Element& e : m.drawing.Elements())
      if (!(e.tag.kind == ElementKind::HourLine && e.tag.family == LineFamily::Apparent)) read.Add(e);
    m.drawingOfDay = [read = std::move(read)](const SunRay&) { return read; };
  }
  m.instrument = std::make_shared<SawyerInstrument>(s, m.drawing, built.origin, built.scale);
  return m;
}

}  // namespace skiagraf
