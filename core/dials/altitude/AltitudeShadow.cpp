// The shepherd's dial and the horizontal altitude dial as instruments: the shadow of
// the gnomon's tip (of the edge) cast in 3-D on the cylinder (on the plates) turned
// towards the sun, placed in the row or column of the day that the user sets.
#include "dials/altitude/AltitudeShadow.h"

#include <cmath>

#include "base/Angles.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/altitude/AltitudeDials.h"

namespace skiagraf {

std::optional<double> AltitudeScaleDay(const DialSettings& s, const SunRay& sun) {
  const DateAxis axis = AltitudeDateAxis(s);
  return ScaleDay(s, sun, axis.first, axis.last, !s.MonthScaleDouble, s.CylinderEotConstruction);
}

std::optional<double> ScaleDay(const DialSettings& s, const SunRay& sun, int first, int last, bool halfYear,
                               bool meanTime) {
  const DateAxis axis{first, last};
  const double day = std::floor(sun.day);
  if (day >= axis.first && day <= axis.last) return day - axis.first;
  if (!halfYear || meanTime) return std::nullopt;
  auto declination = [&](int d) {
    return SunPositionForTimeKind(TimeKind::Apparent, s.ReferenceYear, d, 12, s.Latitude, s.Longitude,
                                  s.ZoneMeridian)
        .Declination;
  };
  double previous = declination(axis.first);
  for (int d = axis.first + 1; d <= axis.last; ++d) {
    const double current = declination(d);
    if ((sun.declination - previous) * (sun.declination - current) <= 0 && current != previous)
      return d - 1 - axis.first + (sun.declination - previous) / (current - previous);
    previous = current;
  }
  return std::nullopt;
}

namespace {

// The instrument set to the instant's day: its place on the date scale, or nothing
// (with the reason in `c`) for a sun below the horizon or a day the scale lacks.
std::optional<double> SetToDay(const DialSettings& s, const SunRay& sun, ShadowCast& c) {
  if (sun.altitude <= 0) {
    c.none = NoShadow::BelowHorizon;
    return std::nullopt;
  }
  const auto day = AltitudeScaleDay(s, sun);
  if (!day) c.none = NoShadow::OutsideScale;
  return day;
}

// The level direction from the sun's foot point away from it.
Vec3 AwayFromTheSun(const SunRay& sun) { return Normalised(Vec3{-sun.toSun.east, -sun.toSun.north, 0}); }

// Where the scale starts on the page (the upper left corner of its box) and how far
// a day moves along the date axis.
struct DateScale {
  MmPoint corner;
  double mmPerDay = 1;
};

class ShepherdInstrument : public ShadowInstrument {
 public:
  ShepherdInstrument(const DialSettings& s, DateScale scale, double circumference, double gnomon, double depth)
      : s_(s), scale_(scale), radius_(circumference / (2 * M_PI)), gnomon_(gnomon), depth_(depth) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    const auto day = SetToDay(s_, sun, c);
    if (!day) return c;
    // The cylinder's axis through the origin, its top rim at height 0; the gnomon
    // stands on the rim level and points at the sun.
    const Vec3 out = SkyDirection(0, sun.azimuth);
    const auto hit = HitUprightCylinder({}, radius_, (radius_ + gnomon_) * out, sun);
    if (!hit) {
      c.none = NoShadow::NoPoint;  // a sun in the zenith
      return c;
    }
    const double drop = -hit->up;
    if (drop > depth_) {
      c.none = NoShadow::NoPoint;  // below the scale: the sun is too high for it
      return c;
    }
    // The day's column lies below the gnomon's foot; a hit beside the foot lies that
    // far along the unrolled rim.
    const double turn = std::remainder(AzimuthAround({}, *hit) - sun.azimuth, 360.0) * kDegToRad * radius_;
    const double x = scale_.corner.x + *day * scale_.mmPerDay;
    c.tip = {x - turn, scale_.corner.y + drop};
    c.outline.push_back({{x, scale_.corner.y}, c.tip});
    c.side = SideOfNoon(sun);
    return c;
  }

 private:
  DialSettings s_;
  DateScale scale_;
  double radius_, gnomon_, depth_;
};

class AltitudePlateInstrument : public ShadowInstrument {
 public:
  AltitudePlateInstrument(const DialSettings& s, DateScale scale, double edge, double plate, bool upright)
      : s_(s), scale_(scale), edge_(edge), plate_(plate), upright_(upright) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    const auto day = SetToDay(s_, sun, c);
    if (!day) return c;
    // The edge's foot at the origin, the level plate running from it away from the
    // sun, the upright plate across its far end facing the edge.
    const Vec3 away = AwayFromTheSun(sun);
    const Vec3 edgeTop{0, 0, edge_};
    FacePlane level;
    level.normal = {0, 0, 1};
    FacePlane upright;
    upright.origin = plate_ * away;
    upright.normal = -1.0 * away;
    double along = 0;
    const auto onLevel = level.Hit(edgeTop, sun);
    if (onLevel && Dot(*onLevel, away) <= plate_) {
      along = Dot(*onLevel, away);
    } else if (const auto onUpright = upright.Hit(edgeTop, sun); upright_ && onUpright && onUpright->up >= 0) {
      // The upright plate is unrolled beyond the fold, its top outermost: the lower
      // the sun, the higher the shadow climbs it.
      along = plate_ + onUpright->up;
    } else {
      c.none = NoShadow::NoPoint;  // the shadow runs on beyond the plate
      return c;
    }
    const double y = scale_.corner.y + *day * scale_.mmPerDay;
    c.tip = {scale_.corner.x + along, y};
    c.outline.push_back({{scale_.corner.x, y}, c.tip});
    c.side = SideOfNoon(sun);
    return c;
  }

 private:
  DialSettings s_;
  DateScale scale_;
  double edge_, plate_;
  bool upright_;
};

// The scale box of the drawing: the leftmost unfilled frame rectangle of the given
// width (millimetres) along x.
const Element* ScaleBox(const Drawing& d, double width) {
  const Element* best = nullptr;
  for (const Element* e : d.OfKind(ElementKind::Frame)) {
    if (e->shape != Shape::Rectangle || e->filled || e->points.size() != 2) continue;
    if (std::fabs(std::fabs(e->points[1].x - e->points[0].x) - width) > 1e-6) continue;
    if (!best || std::min(e->points[0].x, e->points[1].x) < std::min(best->points[0].x, best->points[1].x)) best = e;
  }
  return best;
}

DateScale ScaleOf(const Element& box, double dateLength, const DialSettings& s) {
  const DateAxis axis = AltitudeDateAxis(s);
  return {{std::min(box.points[0].x, box.points[1].x), std::min(box.points[0].y, box.points[1].y)},
          dateLength / std::max(1, axis.last - axis.first)};
}

DialShadowModel BuildModel(const DialSettings& s, AltitudeDialKind kind, double width, double height,
                           const DrawingView& view, AltitudeDialRequest& request) {
  request = CanvasAltitudeRequest(kind, width, height, true, view);
  FixedTextMeasure measure;
  DialShadowModel m;
  m.page = AltitudePageTransform(request);
  m.drawing = kind == AltitudeDialKind::Shepherd ? BuildShepherdsDial(s, request, measure)
                                                 : BuildHorizontalAltitudeDial(s, request, measure);
  return m;
}

}  // namespace

DialShadowModel ShepherdShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  AltitudeDialRequest request;
  DialShadowModel m = BuildModel(s, AltitudeDialKind::Shepherd, width, height, view, request);
  const double circumference = ShepherdAxisLength(s);
  const Element* box = ScaleBox(m.drawing, circumference);
  if (m.drawing.Refused() || !box || circumference <= 0) return m;
  const double depth = std::fabs(box->points[1].y - box->points[0].y);
  m.instrument = std::make_shared<ShepherdInstrument>(s, ScaleOf(*box, circumference, s), circumference,
                                                      s.CylinderGnomonLength * request.zoom, depth);
  return m;
}

DialShadowModel HorizontalAltitudeShadowModel(const DialSettings& s, double width, double height,
                                              const DrawingView& view) {
  AltitudeDialRequest request;
  DialShadowModel m = BuildModel(s, AltitudeDialKind::Horizontal, width, height, view, request);
  const double plate = s.HorizontalScaleLength;
  const Element* box = ScaleBox(m.drawing, plate);
  if (m.drawing.Refused() || !box || plate <= 0) return m;
  // The date runs down the page: the box's height is the date axis.
  const double dateLength = std::fabs(box->points[1].y - box->points[0].y);
  m.instrument = std::make_shared<AltitudePlateInstrument>(s, ScaleOf(*box, dateLength, s),
                                                           s.HorizontalAltitudeGnomon * request.zoom, plate,
                                                           s.AddVerticalFace);
  return m;
}

}  // namespace skiagraf
