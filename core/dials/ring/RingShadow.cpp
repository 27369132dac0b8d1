#include "dials/ring/RingShadow.h"

#include <cmath>
#include <optional>

#include "dials/ring/RingDial.h"

namespace skiagraf {

namespace {

class RingInstrument : public ShadowInstrument {
 public:
  RingInstrument(const RingDesign& design, const RingLayout& layout, bool turnedToTheDate)
      : d_(design), layout_(layout), turned_(turnedToTheDate) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    const RingHole& hole = d_.HoleFor(sun.declination);
    const double holeAcross = d_.Across(hole.declination), dateAcross = d_.Across(sun.declination);
    std::optional<Spot> spot;
    if (!turned_) {
      spot = SpotAt(sun, 0, holeAcross);
    } else {
      // The smallest turn of the ring (either way) that puts the spot on the date line.
      const auto miss = [&](double psi) -> std::optional<double> {
        const auto s = SpotAt(sun, psi, holeAcross);
        if (!s) return std::nullopt;
        return s->across - dateAcross;
      };
      const auto m0 = miss(0);
      if (m0 && std::fabs(*m0) < 1e-9) spot = SpotAt(sun, 0, holeAcross);
      for (double step = 0.2; !spot && m0 && step <= 80; step += 0.2) {
        for (const double sign : {1.0, -1.0}) {
          const auto m1 = miss(sign * (step - 0.2)), m2 = miss(sign * step);
          if (!m1 || !m2 || (*m1 > 0) == (*m2 > 0)) continue;
          double lo = sign * (step - 0.2), hi = sign * step;
          const bool loPositive = *m1 > 0;
          for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            const auto mm = miss(mid);
            if (!mm) break;
            ((*mm > 0) == loPositive ? lo : hi) = mid;
          }
          spot = SpotAt(sun, (lo + hi) / 2, holeAcross);
          break;
        }
      }
    }
    if (!spot || std::fabs(spot->across) > d_.width / 2 || spot->along >= d_.HoleAlong()) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    const double readAcross = turned_ ? spot->across : dateAcross;
    c.tip = layout_.OnPage(spot->along, readAcross);
    c.outline.push_back({layout_.OnPage(spot->along, holeAcross), c.tip});
    return c;
  }

 private:
  struct Spot {
    double along, across;  // mm on the band: from S away from the hole, from the middle line
  };

  // The ring hangs with its centre at the origin and S straight above it; its plane is
  // turned `psi` degrees about the cord away from the sun's azimuth. The ray through
  // the hole meets the inside of the band (the cylinder about the ring's axis) on the
  // far side.
  std::optional<Spot> SpotAt(const SunRay& sun, double psi, double holeAcross) const {
    const Vec3 up{0, 0, 1};
    const Vec3 towards = SkyDirection(0, sun.azimuth + psi);  // in the plane, to the hole's side
    const Vec3 axis = Cross(up, towards);
    const double R = d_.radius, a = d_.holeAngle * M_PI / 180;
    const Vec3 hole = R * std::sin(a) * towards + R * std::cos(a) * up + holeAcross * axis;
    const Vec3 ray = -1.0 * sun.toSun;
    // |radial(hole + t ray)| = R, with hole's radial part of length R: t = -2 a.b / |b|^2.
    const Vec3 radialHole = hole - Dot(hole, axis) * axis, radialRay = ray - Dot(ray, axis) * axis;
    const double b2 = Dot(radialRay, radialRay);
    if (b2 < 1e-12) return std::nullopt;
    const double t = -2 * Dot(radialHole, radialRay) / b2;
    if (t <= 1e-9) return std::nullopt;  // the light does not enter through the hole
    const Vec3 hit = hole + t * ray;
    double angle = std::atan2(Dot(hit, towards), Dot(hit, up));  // from S, towards the hole positive
    double along = -angle * R;
    if (along < 0) along += 2 * M_PI * R;
    return Spot{along, Dot(hit, axis)};
  }

  RingDesign d_;
  RingLayout layout_;
  bool turned_;
};

}  // namespace

DialShadowModel RingShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const RingPage page = CanvasRingPage(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildRingDial(s, page);
  m.morningTagsBothHalves = true;
  m.readAlongDayPath = true;
  if (!m.drawing.Refused())
    m.instrument = std::make_shared<RingInstrument>(RingDesignOf(s), page.layout, s.RingDeflectionMode != 0);
  return m;
}

}  // namespace skiagraf
