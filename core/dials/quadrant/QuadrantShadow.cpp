// The quadrant as an instrument: a plumb line from the corner of the quarter disc
// whose edge is aimed at the sun.
#include "dials/quadrant/QuadrantShadow.h"

#include <cmath>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "dials/altitude/AltitudeShadow.h"
#include "dials/quadrant/QuadrantDial.h"

namespace skiagraf {

namespace {

class QuadrantInstrument : public ShadowInstrument {
 public:
  QuadrantInstrument(const DialSettings& s, MmPoint corner, double radius, double unit)
      : s_(s), corner_(corner), radius_(radius), unit_(unit) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const auto r = BeadRadius(sun);
    if (!r) {
      c.none = NoShadow::OutsideScale;
      return c;
    }
    // The disc in the vertical plane of the sun: its edge runs from the far end
    // towards the corner, pointing at the sun; its "downward" radius stands square
    // to the edge in that plane, below it. The plumb line's angle from that radius
    // towards the edge's far end is the angle the drawing's points are given by.
    const Vec3 edge = -1.0 * sun.toSun;  // from the corner to the far end
    const Vec3 across = Normalised(Cross(sun.toSun, {0, 0, 1}));
    Vec3 down = Cross(across, edge);
    if (down.up > 0) down = -1.0 * down;
    const Vec3 plumb{0, 0, -1};
    const double theta = std::atan2(Dot(plumb, edge), Dot(plumb, down)) / kDegToRad;
    c.tip = QuadrantPoint(corner_, *r, theta);
    c.outline.push_back({corner_, QuadrantPoint(corner_, radius_, theta)});
    c.side = SideOfNoon(sun);
    return c;
  }

 private:
  // Where the bead sits on the plumb line: the radius of the day on the date scale.
  std::optional<double> BeadRadius(const SunRay& sun) const {
    const double m = radius_;
    switch (s_.QuadrantDateScale) {
      case 0: {
        const int june21 = DayOfYear(s_.ReferenceYear, 6, 21), last = DayOfYear(s_.ReferenceYear, 12, 31);
        if (s_.YearRoundBand) {
          const auto day = ScaleDay(s_, sun, 1, last, false, s_.MeanTimeConstruction);
          if (!day) return std::nullopt;
          return QuadrantCalendarRadius(s_, m, 1 + *day);
        }
        const auto day = ScaleDay(s_, sun, june21, june21 + 183, true, s_.MeanTimeConstruction);
        if (!day) return std::nullopt;
        return QuadrantCalendarRadius(s_, m, june21 + *day);
      }
      case 1:
        if (!s_.YearRoundBand) return std::nullopt;  // the halves share their arcs
        return QuadrantDeclinationRadius(s_, m, sun.declination);
      default:
        return QuadrantStereographicRadius(QuadrantStereographicOuter(m, unit_), s_.SolsticeDeclination,
                                           sun.declination);
    }
  }

  DialSettings s_;
  MmPoint corner_;
  double radius_, unit_;
};

}  // namespace

DialShadowModel QuadrantShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const QuadrantPage page = CanvasQuadrantPage(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildQuadrantDial(s, page);
  if (m.drawing.Refused()) return m;
  // The corner: the middle point of the outline's two radii.
  for (const Element* e : m.drawing.OfKind(ElementKind::Frame)) {
    if (e->shape != Shape::Polyline || e->points.size() != 3) continue;
    m.instrument = std::make_shared<QuadrantInstrument>(s, e->points[1], page.radius, page.unit);
    break;
  }
  return m;
}

}  // namespace skiagraf
