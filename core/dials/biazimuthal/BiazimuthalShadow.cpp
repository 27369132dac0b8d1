#include "dials/biazimuthal/BiazimuthalShadow.h"

#include <cmath>
#include <optional>

#include "dials/biazimuthal/BiazimuthalDial.h"
#include "dials/common/DialCanvas.h"

namespace skiagraf {

namespace {

// A station of the plate: where it stands on the earth and how it lies there.
struct Station {
  double latitude = 0, longitude = 0;  // longitude east negative
  FacePlane face;                      // origin at the rod's foot, page axes as mounted
};

// A direction of one site's horizon frame seen in another's: both frames are turned
// out of a frame fixed to the earth (axis to the north pole, the equator's point of
// longitude 0, the point 90 degrees west), the sun's rays being parallel everywhere.
Vec3 SeenFrom(const Vec3& v, const Station& from, const Station& to) {
  const double f1 = from.latitude * kDegToRad, l1 = from.longitude * kDegToRad;
  const double f2 = to.latitude * kDegToRad, l2 = to.longitude * kDegToRad;
  // Up, north and east of the first site rotated into the earth frame.
  const double gx = std::cos(f1) * std::cos(l1) * v.up - std::sin(f1) * std::cos(l1) * v.north + std::sin(l1) * v.east;
  const double gy = std::cos(f1) * std::sin(l1) * v.up - std::sin(f1) * std::sin(l1) * v.north - std::cos(l1) * v.east;
  const double gz = std::sin(f1) * v.up + std::cos(f1) * v.north;
  return {std::sin(l2) * gx - std::cos(l2) * gy,
          -std::sin(f2) * std::cos(l2) * gx - std::sin(f2) * std::sin(l2) * gy + std::cos(f2) * gz,
          std::cos(f2) * std::cos(l2) * gx + std::cos(f2) * std::sin(l2) * gy + std::sin(f2) * gz};
}

class Instrument : public ShadowInstrument {
 public:
  Instrument(Station own, Station other, double rod) : own_(own), other_(other), rod_(rod) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const Vec3 top = own_.face.origin + rod_ * own_.face.normal;
    const std::optional<Vec3> hit = own_.face.Hit(top, sun);
    if (!hit) {
      c.none = NoShadow::BehindFace;
      return c;
    }
    const MmPoint foot = own_.face.originOnPage, end = own_.face.OnPage(*hit);
    // The other rod's shadow line at the same instant, on the plate at its own place.
    const Vec3 away = -1.0 * SeenFrom(sun.toSun, own_, other_);
    const MmPoint otherFoot = other_.face.originOnPage;
    const double ox = Dot(away, other_.face.right), oy = -Dot(away, other_.face.up);
    const double dx = end.x - foot.x, dy = end.y - foot.y;
    const double cross = dx * oy - dy * ox;
    // The crossing is computed, not measured: it stays exact down to lines a few
    // thousandths of a degree apart (rods close together, or the sun's antipode on the
    // great circle through both plate directions); only lines that run together give none.
    if (std::fabs(cross) < 1e-7 * std::hypot(dx, dy) * std::hypot(ox, oy)) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    const double t = ((otherFoot.x - foot.x) * oy - (otherFoot.y - foot.y) * ox) / cross;
    if (t <= 0) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    c.tip = {foot.x + t * dx, foot.y + t * dy};
    c.outline.push_back({foot, end});
    c.outline.push_back({foot, c.tip});
    return c;
  }

 private:
  Station own_, other_;
  double rod_;
};

// The station of a position: the face of the record's design, its rod where the drawing
// marks it, turned as the drawn line at the rod points up the face (north when level).
std::optional<Station> StationOf(const DialSettings& s, const Drawing& drawing, int position) {
  for (const Element* e : drawing.OfKind(ElementKind::GnomonFigure)) {
    if (e->tag.value != position + 1 || e->points.size() != 2) continue;
    const BiazimuthalPosition p = BiazimuthalPositionOf(s, position);
    const MmPoint rod = e->points[0], ahead = e->points[1];
    const double theta = std::atan2(-(ahead.y - rod.y), ahead.x - rod.x);
    const FacePlane plain = TiltedFace(p.inclination, p.declination, rod);
    Station st;
    st.latitude = p.latitude;
    st.longitude = p.longitude;
    st.face = plain;
    st.face.right = std::sin(theta) * plain.right + std::cos(theta) * plain.up;
    st.face.up = -std::cos(theta) * plain.right + std::sin(theta) * plain.up;
    return st;
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const ShadowInstrument> BiazimuthalInstrument(const DialSettings& s, const Drawing& drawing,
                                                              int position) {
  if (drawing.Refused()) return nullptr;
  const std::optional<Station> own = StationOf(s, drawing, position), other = StationOf(s, drawing, 1 - position);
  if (!own || !other) return nullptr;
  return std::make_shared<Instrument>(*own, *other, 40.0);
}

DialShadowModel BiazimuthalShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildBiazimuthalDial(s, CanvasBiazimuthalRequest(s, width, height, true, view));
  m.instrument = BiazimuthalInstrument(s, m.drawing, 0);
  if (s.MeanTimeConstruction) {
    // Mean time: read on the branches of the figure-eights of the sun's half year (the
    // marked hour's figure-eight among them), not on the straight lines of apparent
    // time drawn with them.
    Drawing read(m.drawing.WidthMm(), m.drawing.HeightMm());
    for (Element e : m.drawing.Elements()) {
      if (e.tag.kind == ElementKind::HourLine && e.tag.family == LineFamily::Apparent) continue;
      if (e.tag.kind == ElementKind::HourLine && e.tag.family == LineFamily::Analemma) e.tag.family = LineFamily::Mean;
      read.Add(std::move(e));
    }
    m.drawingOfDay = [read = std::move(read)](const SunRay&) { return read; };
  }
  return m;
}

}  // namespace skiagraf
