#include "dials/analemmatic/AnalemmaticShadow.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "dials/analemmatic/AnalemmaticDial.h"

namespace skiagraf {

namespace {

class AnalemmaticInstrument : public ShadowInstrument {
 public:
  // `axis` is M on the page (millimetres), `face` the ground or the wall with its
  // origin at the centre of the ellipse. With `eotInDateScale` the gnomon stands on the
  // date scale of mean time (of the zone meridian `zoneMeridian`).
  AnalemmaticInstrument(FacePlane face, double axis, double latitude, bool eotInDateScale, double zoneMeridian)
      : face_(face), axis_(axis), eotInDateScale_(eotInDateScale), zoneMeridian_(zoneMeridian) {
    const Angle phi = Angle::Degrees(latitude);
    pole_ = {0, phi.Cos(), phi.Sin()};
    meridian_ = {0, -phi.Sin(), phi.Cos()};
    // Two directions square to each other in the plane of the equator.
    const Vec3 east{1, 0, 0};
    const Vec3 other = Cross(pole_, east);
    a_ = {Dot(east, face_.right), Dot(east, face_.up)};
    b_ = {Dot(other, face_.right), Dot(other, face_.up)};
  }

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    if (Dot(sun.toSun, face_.normal) <= 1e-9) {
      c.none = NoShadow::BehindFace;
      return c;
    }
    // The gnomon's foot: the point M tan(declination) up the earth's axis, seen along
    // the gnomon.
    const Vec3 onAxis = axis_ * std::tan(sun.declination * kDegToRad) * pole_;
    Face2 foot{Dot(onAxis, face_.right), Dot(onAxis, face_.up)};
    if (eotInDateScale_) foot = MeanTimeFoot(foot, sun);
    // The shadow of a rod square to the face runs away from the sun's image in the face.
    const Face2 dir{-Dot(sun.toSun, face_.right), -Dot(sun.toSun, face_.up)};
    const double det = a_.x * b_.y - a_.y * b_.x;
    if (std::hypot(dir.x, dir.y) < 1e-9 || std::fabs(det) < 1e-9) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    // A face point p is on the ellipse when p = M (cos u a + sin u b) for some u: with
    // (c, s) = [a b]^-1 p / M, c^2 + s^2 = 1. Along p = foot + l dir that is a
    // quadratic in l; the shadow meets the ellipse at its larger root.
    auto coords = [&](Face2 p) {
      return Face2{(p.x * b_.y - p.y * b_.x) / det / axis_, (a_.x * p.y - a_.y * p.x) / det / axis_};
    };
    const Face2 f = coords(foot), d = coords(dir);
    const double qa = d.x * d.x + d.y * d.y, qb = 2 * (f.x * d.x + f.y * d.y), qc = f.x * f.x + f.y * f.y - 1;
    const double disc = qb * qb - 4 * qa * qc;
    const double l = disc >= 0 ? (-qb + std::sqrt(disc)) / (2 * qa) : -1;
    if (l <= 0) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    auto page = [&](Face2 p) { return face_.OnPage(face_.origin + p.x * face_.right + p.y * face_.up); };
    const Face2 tip{foot.x + l * dir.x, foot.y + l * dir.y};
    c.tip = page(tip);
    c.outline.push_back({page(foot), c.tip});
    return c;
  }

 private:
  struct Face2 {
    double x = 0, y = 0;
  };

  Face2 Along(Vec3 v) const { return {Dot(v, face_.right), Dot(v, face_.up)}; }

  // The date scale of mean time moves the gnomon's place of the day along the face's
  // horizontal (x) until the shadow of apparent noon meets the hour point of the mean
  // sun at that instant: the hour point of hour angle -E (E the day's equation of time
  // at noon of the zone meridian, apparent minus mean hour angle). The dial then
  // reads mean time exactly at noon.
  Face2 MeanTimeFoot(Face2 foot, const SunRay& sun) const {
    const SolarEphemeris noon = SunEphemeris(sun.year, sun.day + zoneMeridian_ / 360.0);
    const Angle d = Angle::Degrees(noon.Declination), e = Angle::Degrees(-noon.EquationOfTime);
    // The sun at apparent noon, and the hour point at hour angle -E: the point of the
    // circle of radius M in the equator's plane opposite the mean sun, seen along the
    // gnomon. West is -east.
    const Vec3 noonSun = d.Cos() * meridian_ + d.Sin() * pole_;
    const Vec3 west{-1, 0, 0};
    const Face2 target = Along(-axis_ * (e.Cos() * meridian_ + e.Sin() * west));
    const Face2 shadow = Along(-1.0 * noonSun);
    if (std::fabs(shadow.y) < 1e-9) return foot;
    const double l = (target.y - foot.y) / shadow.y;
    return {target.x - l * shadow.x, foot.y};
  }

  FacePlane face_;
  double axis_;
  bool eotInDateScale_;
  double zoneMeridian_;
  Vec3 pole_, meridian_;  // the earth's axis; the equator's direction up to the south
  Face2 a_, b_;  // the equator's two directions seen along the gnomon, per millimetre
};

// With the equation of time at the hour points every hour is an arc of the ellipse
// with a tick for each date mark; on a day between the marks the user reads the hour's
// point between the ticks of the days around it. The hour's line of the sun's day
// runs from the centre through that point (on the cubic, in the day of the year,
// through the four ticks nearest in the year) and on as far again, as the hour points
// of the other kinds are read.
std::function<Drawing(const SunRay&)> LinesOfTheDay(const Drawing& read, MmPoint centre, double yearLength) {
  std::map<double, std::vector<std::pair<double, MmPoint>>> ticks;  // hour: (day, point on the arc)
  for (const Element& e : read.Elements())
    if (e.tag.kind == ElementKind::DateMark && e.tag.family == LineFamily::Mean && !std::isnan(e.tag.value) &&
        e.points.size() == 2)
      ticks[e.tag.time].push_back(
          {e.tag.value, {(e.points[0].x + e.points[1].x) / 2, (e.points[0].y + e.points[1].y) / 2}});
  return [read, centre, ticks, yearLength](const SunRay& sun) {
    Drawing lines = read;
    for (const auto& [time, marks] : ticks) {
      std::vector<std::pair<double, MmPoint>> near;  // (days from the sun's day, point)
      for (const auto& [day, at] : marks) near.push_back({std::remainder(day - sun.day, yearLength), at});
      const std::size_t n = std::min<std::size_t>(4, near.size());
      if (n < 2) continue;
      std::partial_sort(near.begin(), near.begin() + static_cast<long>(n), near.end(),
                        [](const auto& a, const auto& b) { return std::fabs(a.first) < std::fabs(b.first); });
      MmPoint p{0, 0};
      bool apart = true;
      for (std::size_t i = 0; i < n; ++i) {
        double weight = 1;
        for (std::size_t j = 0; j < n; ++j) {
          if (j == i) continue;
          if (std::fabs(near[i].first - near[j].first) < 0.5) apart = false;
          else weight *= (0 - near[j].first) / (near[i].first - near[j].first);
        }
        p = {p.x + weight * near[i].second.x, p.y + weight * near[i].second.y};
      }
      if (!apart) continue;
      lines.Line(ElementTag(ElementKind::HourLine, LineFamily::Mean, time), Stroke(3),
                 {centre, p, {2 * p.x - centre.x, 2 * p.y - centre.y}});
    }
    return lines;
  };
}

}  // namespace

DialShadowModel AnalemmaticShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  AnalemmaticDrawing built = BuildAnalemmaticDial(s, CanvasAnalemmaticRequest(width, height, true, view));
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  // The horizontal dial beside the ellipse reads its own shadow, not the gnomon's on
  // the date scale: its lines are not read here. The drawing is the one read, not the
  // one shown.
  Drawing read(built.drawing.WidthMm(), built.drawing.HeightMm());
  // The hour points are read as the lines from the centre of the ellipse through them
  // (each tick carried on inwards from its hour point, the first vertex), so that a
  // point of the ellipse between two hour points lies between two lines; the dots
  // are not lines.
  const auto kind = static_cast<AnalemmaticTime>(s.AnalemmaticTimeKind);
  for (Element e : built.drawing.Elements()) {
    if (e.tag.kind == ElementKind::HourLine) {
      // The arcs of the hours of mean time are read by the ticks of the day on them.
      if (!std::isnan(e.tag.value) || e.shape != Shape::Polyline || kind == AnalemmaticTime::MeanByHourPoints)
        e.tag.kind = ElementKind::Label;
      else if (e.points.size() == 2) {
        // Carried on outwards as far again: where the ellipse is flat (low latitudes
        // on the ground) it runs obliquely across the lines, and a point of it between
        // two hour points lies across from the neighbouring line beyond that line's
        // hour point.
        const MmPoint at = e.points.front();
        e.points = {built.centre, at, {2 * at.x - built.centre.x, 2 * at.y - built.centre.y}};
      }
    }
    read.Add(std::move(e));
  }
  read.Messages() = built.drawing.Messages();
  if (built.drawing.Refused()) read.Refuse();
  if (!built.drawing.Refused()) {
    const FacePlane face = s.AnalemmaticFace == 1 ? TiltedFace(90, s.WallDeclination, built.centre)
                                                  : TiltedFace(0, 0, built.centre);
    const double M = std::clamp(s.AnalemmaticAxis, kAnalemmaticAxisMin, kAnalemmaticAxisMax) * built.scale;
    m.instrument = std::make_shared<AnalemmaticInstrument>(face, M, s.Latitude, kind == AnalemmaticTime::MeanByDateScale,
                                                          s.ZoneMeridian);
    if (kind == AnalemmaticTime::MeanByHourPoints)
      m.drawingOfDay = LinesOfTheDay(read, built.centre, DayOfYear(s.ReferenceYear, 12, 31));
  }
  m.drawing = std::move(read);
  return m;
}

}  // namespace skiagraf
