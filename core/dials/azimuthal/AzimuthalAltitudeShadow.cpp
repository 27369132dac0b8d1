#include "dials/azimuthal/AzimuthalAltitudeShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "dials/azimuthal/AzimuthalAltitudeDial.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// The horizontoscope in 3-D, the plate's centre at the origin: a mirroring dome of
// radius `dome` on the plate, the eye at `eye` straight above the centre. The eye sees
// the sun in the dome point, on the dome's meridian towards the sun, whose reflection of
// the eye's line of sight points at the sun; going down that meridian from the top the
// reflected ray sinks from the zenith to below the horizon, so the point is found by
// halving the arc.
std::optional<Vec3> MirrorPoint(const Vec3& toSun, double eye, double dome) {
  const Vec3 eyeAt{0, 0, eye};
  const double level = std::hypot(toSun.east, toSun.north);
  if (level < 1e-12) return Vec3{0, 0, dome};
  const Vec3 towards{toSun.east / level, toSun.north / level, 0};
  const auto pointAt = [&](double angle) {
    return Normalised(std::cos(angle) * Vec3{0, 0, 1} + std::sin(angle) * towards);
  };
  // How far the reflected line of sight lies above the sun (positive) or below it.
  const auto above = [&](double angle) {
    const Vec3 n = pointAt(angle);
    const Vec3 sight = Normalised(dome * n - eyeAt);
    const Vec3 reflected = sight - 2 * Dot(sight, n) * n;
    return reflected.up - toSun.up;
  };
  double lo = 0, hi = std::acos(std::min(1.0, dome / eye));  // the dome's outline seen from the eye
  if (above(hi) > 0) return std::nullopt;                    // the sun lies below what the dome shows
  for (int i = 0; i < 100; ++i) {
    const double mid = (lo + hi) / 2;
    if (above(mid) > 0) lo = mid;
    else hi = mid;
  }
  return dome * pointAt((lo + hi) / 2);
}

// Where the line of sight from the eye through the dome point meets the plate.
std::optional<Vec3> SightOnThePlate(const Vec3& toSun, double eye, double dome) {
  const auto p = MirrorPoint(toSun, eye, dome);
  if (!p || p->up >= eye) return std::nullopt;
  const double t = eye / (eye - p->up);
  return Vec3{t * p->east, t * p->north, 0};
}

class AltitudeCircleInstrument : public ShadowInstrument {
 public:
  AltitudeCircleInstrument(int spacing, MmPoint centre, double horizon, double eye, const HorizonProfile* skyline)
      : spacing_(spacing), centre_(centre), horizon_(horizon), eye_(eye) {
    if (skyline) skyline_ = *skyline;
    if (spacing_ == 1) {
      // The dome that shows the horizon on the horizon circle: a larger dome brings
      // the horizon further out.
      double lo = 0, hi = eye_;
      for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        const auto at = SightOnThePlate({1, 0, 0}, eye_, mid);
        if (at && Length(*at) < horizon_) lo = mid;
        else hi = mid;
      }
      dome_ = (lo + hi) / 2;
    }
  }

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    // Behind the horizon or behind the skyline of the site's profile.
    if (sun.altitude <= 0 || (skyline_ && sun.altitude < ProfileElevation(*skyline_, sun.azimuth))) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const Vec3 s = sun.toSun;
    const double level = std::hypot(s.east, s.north);
    Vec3 onPlate;  // east, north in mm from the centre
    if (spacing_ == 1) {
      const auto at = SightOnThePlate(s, eye_, dome_);
      if (!at) {
        c.none = NoShadow::NoPoint;
        return c;
      }
      onPlate = *at;
    } else {
      if (level < 1e-9) {
        onPlate = {0, 0, 0};
      } else {
        // Equal steps: the distance from the centre grows with the zenith distance;
        // stereographic: the sky sphere seen from its nadir, cut by the plane of the
        // horizon, R sin z / (1 + cos z).
        const double r = spacing_ == 2 ? horizon_ * level / (1 + s.up)
                                       : horizon_ * std::acos(std::clamp(s.up, -1.0, 1.0)) / (M_PI / 2);
        onPlate = {r * s.east / level, r * s.north / level, 0};
      }
    }
    // Page x runs east, page y south.
    c.tip = {centre_.x + onPlate.east, centre_.y - onPlate.north};
    c.outline.push_back({centre_, c.tip});
    return c;
  }

 private:
  int spacing_;
  MmPoint centre_;
  double horizon_, eye_, dome_ = 0;
  std::optional<HorizonProfile> skyline_;
};

}  // namespace

DialShadowModel AzimuthalAltitudeShadowModel(const DialSettings& s, double width, double height,
                                             const DrawingView& view) {
  const AzimuthalPage page = CanvasAzimuthalPage(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildAzimuthalAltitudeDial(s, page, AzimuthalDialProfile(s));
  if (m.drawing.Refused()) return m;
  // The plate stands where the drawing put it: the centre of its horizon circle.
  for (const Element* e : m.drawing.OfKind(ElementKind::AltitudeLine)) {
    if (e->tag.value != 0 || e->points.size() < 3) continue;
    MmPoint centre{0, 0};
    const double n = static_cast<double>(e->points.size() - 1);  // the last point closes the circle
    for (std::size_t i = 0; i + 1 < e->points.size(); ++i)
      centre = {centre.x + e->points[i].x / n, centre.y + e->points[i].y / n};
    m.instrument = std::make_shared<AltitudeCircleInstrument>(std::clamp(s.AltitudeCircleSpacing, 0, 2), centre,
                                                              kAltitudeHorizonShare * page.plateRadius,
                                                              s.AzimuthObserverDistance, AzimuthalDialProfile(s));
    break;
  }
  return m;
}

}  // namespace skiagraf
