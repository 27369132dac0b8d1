#include "dials/sawyer/SawyerShadow.h"

#include <algorithm>
#include <cmath>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "dials/common/DialText.h"
#include "dials/sawyer/SawyerDial.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

class SawyerInstrument : public ShadowInstrument {
 public:
  SawyerInstrument(const DialSettings& s, MmPoint origin, double scale)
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
  }

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const Setting set = SetFor(sun);
    const auto pin = Pin(set.declination, set.shift);
    if (!pin) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    // The shadow of the pin's top: from the top away from the sun down to the plate.
    const Vec3 top{pin->east, pin->north, height_};
    const Vec3 tip = top - (height_ / sun.toSun.up) * sun.toSun;
    c.outline.push_back({Page(*pin), Page(tip)});
    // The time is read where the shadow crosses the day's own date line: the track,
    // through the day, of the crossing of the shadow of the pin so set with the hour
    // line of each instant. Of its crossings with the shadow the one nearest the pin.
    const Vec3 along = tip - *pin;
    auto side = [&](double hourAngle) -> std::optional<double> {
      const auto q = OnDayLine(set, *pin, hourAngle);
      if (!q) return std::nullopt;
      return along.east * (q->north - pin->north) - along.north * (q->east - pin->east);
    };
    std::optional<Vec3> best;
    double bestReach = 0;
    const double reach2 = Dot(along, along);
    double previousAngle = 0;
    std::optional<double> previous;
    for (double h = -180; h <= 180; h += kStep) {
      const auto f = side(h);
      if (f && previous && (*f == 0 || (*f > 0) != (*previous > 0))) {
        // Between two samples the line crosses the shadow's track: closed in on by halving.
        double lo = previousAngle, hi = h, flo = *previous;
        for (int i = 0; i < 50; ++i) {
          const double mid = (lo + hi) / 2;
          const auto fm = side(mid);
          if (!fm) break;
          if ((*fm > 0) == (flo > 0)) {
            lo = mid;
            flo = *fm;
          } else {
            hi = mid;
          }
        }
        if (const auto q = OnDayLine(set, *pin, (lo + hi) / 2)) {
          const double k = Dot(*q - *pin, along) / reach2;  // 0 at the pin, 1 at the shadow's end
          if (k >= 0 && k <= 1 + 1e-6 && (!best || k < bestReach)) {
            best = q;
            bestReach = k;
          }
        }
      }
      previous = f;
      previousAngle = h;
    }
    if (!best) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    c.tip = Page(*best);
    return c;
  }

  // The day's own date line on the page, as the dial's geometry gives it for the day the
  // pin is set to, tagged with the declination the pin is set by.
  std::vector<std::vector<MmPoint>> DayLine(const SunRay& sun, double& declination) const {
    const Setting set = SetFor(sun);
    declination = set.declination;
    std::vector<std::vector<MmPoint>> pieces(1);
    const auto pin = Pin(set.declination, set.shift);
    if (!pin) return {};
    for (double h = -180; h <= 180; h += kStep) {
      if (const auto q = OnDayLine(set, *pin, h)) pieces.back().push_back(Page(*q));
      else if (!pieces.back().empty()) pieces.emplace_back();
    }
    std::erase_if(pieces, [](const auto& piece) { return piece.size() < 2; });
    return pieces;
  }

 private:
  // The step of hour angle (degrees) along the day's line.
  static constexpr double kStep = 0.5;

  // What the pin is set by on the sun's day: with the equation of time in the date scale,
  // the sun's declination and equation of time of the day's noon; otherwise the date
  // scale is one of declination and the pin stands at the sun's.
  struct Setting {
    double declination = 0, shift = 0;
  };
  Setting SetFor(const SunRay& sun) const {
    if (!mean_) return {sun.declination, 0};
    const SolarEphemeris noon = SunEphemeris(year_, std::round(sun.day) + longitude_ / 360.0);
    return {noon.Declination, noon.EquationOfTime};
  }

  // A point of the day's date line: where the shadow of the pin at `pin`, for the set
  // declination and hour angle `hourAngle`, crosses the hour line of that instant (the
  // line from C at `turn_` times the hour angle less the shift). Nothing where the sun
  // is lower than a degree or the shadow does not reach the hour line.
  std::optional<Vec3> OnDayLine(const Setting& set, Vec3 pin, double hourAngle) const {
    const Vec3 sun = SunAt(set.declination, hourAngle);
    if (sun.up <= std::sin(1.0 * kDegToRad)) return std::nullopt;
    const double horizontal = std::hypot(sun.east, sun.north);
    if (horizontal < 1e-12) return std::nullopt;
    const double length = height_ * horizontal / sun.up;
    const Vec3 away{-sun.east / horizontal, -sun.north / horizontal, 0};
    const double theta = turn_ * (hourAngle - set.shift) * kDegToRad;
    const Vec3 centre{0, side_ * centre_, 0};
    const Vec3 line{std::sin(theta), side_ * std::cos(theta), 0};
    const double den = away.east * line.north - away.north * line.east;
    // The shadow runs along the hour line (at the instant the pin is set for): the
    // crossing is the limit from the afternoon side.
    if (std::fabs(den) < 1e-9) return OnDayLine(set, pin, hourAngle + 1e-4);
    const Vec3 w = centre - pin;
    const double u = (w.east * line.north - w.north * line.east) / den;   // along the shadow
    const double v = (w.east * away.north - w.north * away.east) / den;   // along the hour line
    if (u <= 0 || u > length + 0.5 || v <= 0) return std::nullopt;
    return pin + u * away;
  }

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
};

}  // namespace

DialShadowModel SawyerShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  SawyerDrawing built = CanvasSawyerDrawing(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = std::move(built.drawing);
  if (m.drawing.Refused()) return m;
  auto instrument = std::make_shared<SawyerInstrument>(s, built.origin, built.scale);
  m.instrument = instrument;
  if (SawyerTimeKindOf(s) == 2) {
    // Mean time with half figure-eights: the time is read on the half figure-eights of
    // the sun's half year, not on the straight lines of apparent time drawn with them,
    // along the day's own date line, as the user sees it with the pin set by the day
    // (drawn lines a month apart leave the day's line between them to a guess).
    Drawing read(m.drawing.WidthMm(), m.drawing.HeightMm());
    for (const Element& e : m.drawing.Elements())
      if (!(e.tag.kind == ElementKind::HourLine && e.tag.family == LineFamily::Apparent)) read.Add(e);
    m.drawingOfDay = [read = std::move(read), instrument](const SunRay& sun) {
      Drawing day = read;
      double declination = 0;
      for (auto& piece : instrument->DayLine(sun, declination)) {
        ElementTag tag(ElementKind::DateLine);
        tag.declination = Angle::Degrees(declination);
        tag.value = sun.day;
        day.Line(tag, Stroke(1, {}, 1), std::move(piece));
      }
      return day;
    };
  }
  return m;
}

}  // namespace skiagraf
