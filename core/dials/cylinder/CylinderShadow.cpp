// The hat dial and the polar-style cylinder dial as instruments: the gnomon's shadow
// cast onto the cylinder in 3-D and unrolled onto the drawing's page.
#include "dials/cylinder/CylinderShadow.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "dials/cylinder/CylinderDials.h"

namespace skiagraf {

namespace {

// The level direction towards azimuth `azimuth` (from south, west positive).
Vec3 Level(double azimuth) { return SkyDirection(0, azimuth); }

// An upright cylinder about the vertical through the origin, unrolled onto the page:
// the rim point of azimuth `centreAzimuth` at `centreOnPage`, the arc running to the
// right for azimuths less than it (east to the right when the surface is seen from
// outside), heights upwards.
struct UnrolledCylinder {
  double radius = 1;
  double centreAzimuth = 0;
  MmPoint centreOnPage;

  MmPoint OnPage(Vec3 p) const {
    const double turn = std::remainder(AzimuthAround({}, p) - centreAzimuth, 360.0);
    return {centreOnPage.x - turn * kDegToRad * radius, centreOnPage.y - p.up};
  }
};

class HatInstrument : public ShadowInstrument {
 public:
  HatInstrument(UnrolledCylinder surface, double gnomon, double bottom)
      : surface_(surface), gnomon_(gnomon), bottom_(bottom) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    // The gnomon stands on the rim at the sun's azimuth, pointing at it.
    const Vec3 foot = surface_.radius * Level(sun.azimuth);
    const Vec3 tip = (surface_.radius + gnomon_) * Level(sun.azimuth);
    const auto hit = HitUprightCylinder({}, surface_.radius, tip, sun);
    if (!hit) {
      c.none = NoShadow::NoPoint;  // a sun in the zenith
      return c;
    }
    c.tip = surface_.OnPage(*hit);
    if (c.tip.y > bottom_) {
      c.none = NoShadow::NoPoint;  // below the scale: the sun is too high
      return c;
    }
    c.outline.push_back({surface_.OnPage(foot), c.tip});
    return c;
  }

 private:
  UnrolledCylinder surface_;
  double gnomon_, bottom_;
};

class PolarCylinderInstrument : public ShadowInstrument {
 public:
  PolarCylinderInstrument(UnrolledCylinder surface, double gnomon)
      : surface_(surface), gnomon_(gnomon) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const Vec3 out = Level(surface_.centreAzimuth);
    const Vec3 nodus = (surface_.radius + gnomon_) * out;
    const auto hit = HitUprightCylinder({}, surface_.radius, nodus, sun);
    if (!hit) {
      // A sun on the far side of the cylinder, or one so far aside (or so high) that
      // the nodus's shadow passes the cylinder.
      c.none = Dot(sun.toSun, out) <= 0 ? NoShadow::BehindFace : NoShadow::NoPoint;
      return c;
    }
    c.tip = surface_.OnPage(*hit);
    // The rod's shadow: its points from the foot to the nodus cast onto the surface.
    std::vector<MmPoint> rod;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
      const Vec3 p = (surface_.radius + gnomon_ * i / kSteps) * out;
      if (i == 0) {
        rod.push_back(surface_.OnPage(p));
      } else if (const auto q = HitUprightCylinder({}, surface_.radius, p, sun)) {
        rod.push_back(surface_.OnPage(*q));
      }
    }
    c.outline.push_back(std::move(rod));
    return c;
  }

 private:
  UnrolledCylinder surface_;
  double gnomon_;
};

// The hat dial's scale box: the frame rectangle inside the usable area.
const Element* HatScaleBox(const Drawing& d) {
  for (const Element* e : d.OfKind(ElementKind::Frame))
    if (e->shape == Shape::Rectangle && !e->overMargin && e->points.size() == 2) return e;
  return nullptr;
}

DialShadowModel CylinderModel(const DialSettings& s, double width, double height, const DrawingView& view,
                              CylinderDialRequest& request) {
  request = CanvasCylinderRequest(s, width, height, true, view);
  DialShadowModel m;
  m.page = PageTransform::Screen(width, view.a3);
  m.drawing = s.CylinderKind == 2 ? BuildPolarCylinderDial(s, request) : BuildHatDial(s, request);
  return m;
}

}  // namespace

DialShadowModel HatShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  CylinderDialRequest request;
  DialShadowModel m = CylinderModel(s, width, height, view, request);
  const Element* box = HatScaleBox(m.drawing);
  if (m.drawing.Refused() || CylinderDialRefused(s) || !box) return m;
  // The rim of the dial's circumference (at most the drawn 300 mm) and the gnomon,
  // both at the page's scale.
  const double F = request.page.dialScale;
  const double circumference = std::clamp(s.CylinderAxisLength, 0, kHatCircumferenceLimit) * F;
  if (circumference <= 0) return m;
  UnrolledCylinder surface;
  surface.radius = circumference / (2 * M_PI);
  surface.centreAzimuth = s.Latitude >= 0 ? 0 : 180;
  surface.centreOnPage = {(box->points[0].x + box->points[1].x) / 2, std::min(box->points[0].y, box->points[1].y)};
  const double bottom = std::max(box->points[0].y, box->points[1].y);
  m.instrument = std::make_shared<HatInstrument>(surface, s.CylinderGnomonLength * request.zoom * F, bottom);
  return m;
}

DialShadowModel PolarCylinderShadowModel(const DialSettings& s, double width, double height,
                                         const DrawingView& view) {
  CylinderDialRequest request;
  DialShadowModel m = CylinderModel(s, width, height, view, request);
  if (m.drawing.Refused() || CylinderDialRefused(s) || !request.page.origin) return m;
  const double F = request.page.dialScale * request.zoom;
  UnrolledCylinder surface;
  surface.radius = s.CylinderRadius * F;
  surface.centreAzimuth = s.WallDeclination;
  surface.centreOnPage = *request.page.origin;
  // The gnomon as drawn: its length to 0.01 mm.
  const double gnomon = std::round(s.PolarCylinderGnomon * 100) / 100 * F;
  if (surface.radius <= 0 || gnomon <= 0) return m;
  m.instrument = std::make_shared<PolarCylinderInstrument>(surface, gnomon);
  return m;
}

}  // namespace skiagraf
