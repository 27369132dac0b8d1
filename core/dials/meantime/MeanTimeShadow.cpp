// The mean-time cone dial as an instrument, built from its physical description: a
// cone standing on its apex, its axis in the meridian, the nodus on the axis; the sun's
// ray through the nodus meets the inside of the cone, and the point is developed onto
// the page.
#include "dials/meantime/MeanTimeShadow.h"

#include <cmath>
#include <memory>

#include "base/Angles.h"
#include "dials/meantime/MeanTimeDial.h"

namespace skiagraf {

namespace {

class ConeInstrument : public ShadowInstrument {
 public:
  ConeInstrument(const ConeDesign& cone, MmPoint apexOnPage, FacePlane mount)
      : alpha_(cone.halfAngle * kDegToRad), nodus_(cone.nodus), apex_(apexOnPage), mount_(mount) {
    // The axis rises from the apex towards the north at the inclination, or towards the
    // south beyond 90 degrees.
    const double i = cone.axisInclination;
    axis_ = i <= 90 ? SkyDirection(i, 180) : SkyDirection(180 - i, 0);
    // The lowest generator's direction across the axis: straight down, less its part
    // along the axis; a vertical axis takes north.
    const Vec3 down{0, 0, -1};
    const Vec3 across = down - Dot(down, axis_) * axis_;
    lowest_ = Length(across) > 1e-9 ? Normalised(across) : Vec3{0, 1, 0};
    side_ = Cross(axis_, lowest_);
  }

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    if (Dot(sun.toSun, mount_.normal) <= 0) {
      c.none = NoShadow::BehindFace;
      return c;
    }
    // X = N - tau s on the cone (X.a)^2 = cos^2(alpha) |X|^2 with X.a > 0, the apex
    // at the origin.
    const Vec3 N = nodus_ * axis_;
    const double k = Dot(sun.toSun, axis_), cosA = std::cos(alpha_), sinA = std::sin(alpha_);
    const double qa = k * k - cosA * cosA, qb = -2 * nodus_ * k * sinA * sinA, qc = nodus_ * nodus_ * sinA * sinA;
    double roots[2];
    int n = 0;
    if (std::fabs(qa) < 1e-12) {
      if (std::fabs(qb) > 1e-12) roots[n++] = -qc / qb;
    } else {
      const double disc = qb * qb - 4 * qa * qc;
      if (disc >= 0) {
        const double r = std::sqrt(disc);
        roots[n++] = (-qb - r) / (2 * qa);
        roots[n++] = (-qb + r) / (2 * qa);
      }
    }
    std::optional<Vec3> hit;
    double best = 0;
    for (int j = 0; j < n; ++j) {
      const double tau = roots[j];
      if (tau <= 1e-9) continue;
      const Vec3 X = N - tau * sun.toSun;
      if (Dot(X, axis_) <= 0) continue;  // the other nappe, beyond the apex
      if (!hit || tau < best) {
        hit = X;
        best = tau;
      }
    }
    if (!hit) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    c.tip = Developed(*hit);
    // The rod that holds the nodus lies on the axis; its shadow runs along the
    // generator from the apex to the tip.
    c.outline.push_back({apex_, c.tip});
    return c;
  }

 private:
  // The development of the cone: slant distance from the apex, turn about the axis
  // from the lowest generator shrunk by sin(alpha); the turn towards `side_` to the
  // left of the page, the lowest generator straight up from the apex.
  MmPoint Developed(Vec3 X) const {
    const double slant = Length(X);
    const double turn = std::atan2(Dot(X, side_), Dot(X, lowest_));
    const double a = turn * std::sin(alpha_);
    return {apex_.x - slant * std::sin(a), apex_.y - slant * std::cos(a)};
  }

  double alpha_, nodus_;
  MmPoint apex_;
  FacePlane mount_;
  Vec3 axis_, lowest_, side_;
};

}  // namespace

DialShadowModel MeanTimeShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  DialShadowModel m;
  m.page = PageTransform::Screen(width, view.a3);
  const MeanTimeRequest request = CanvasMeanTimeRequest(width, height, true, view);
  m.drawing = BuildMeanTimeDial(s, request);
  if (m.drawing.Refused()) return m;
  const ConeDesign cone = ConeDesignOf(s);
  // The plane the dial is fixed to: the ground, a wall or an inclined plane; the sun
  // must stand in front of it.
  const double inclination = cone.orientation == 1 ? 90 : cone.orientation == 2 ? s.WallInclination : 0;
  const FacePlane mount = TiltedFace(inclination, cone.orientation == 0 ? 0 : s.WallDeclination, {});
  m.instrument = std::make_shared<ConeInstrument>(cone, request.apex, mount);
  return m;
}

}  // namespace skiagraf
