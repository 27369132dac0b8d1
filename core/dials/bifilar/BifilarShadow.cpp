// The bifilar dial as an instrument: each thread's shadow is cast onto the plate in
// 3-D through the shadows of its two ends; the reading point is where they cross.
#include "dials/bifilar/BifilarShadow.h"

#include <cmath>

#include "dials/bifilar/BifilarDial.h"

namespace skiagraf {

namespace {

class BifilarInstrument : public ShadowInstrument {
 public:
  BifilarInstrument(FacePlane plate, std::array<Vec3, 4> ends) : plate_(plate), ends_(ends) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    std::array<MmPoint, 4> shadow;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto hit = plate_.Hit(ends_[i], sun);
      if (!hit) {
        c.none = NoShadow::NoPoint;
        return c;
      }
      shadow[i] = plate_.OnPage(*hit);
    }
    // The two shadow lines, each through the shadows of its thread's ends.
    const MmPoint a = shadow[0], b = shadow[2];
    const double ux = shadow[1].x - a.x, uy = shadow[1].y - a.y;
    const double vx = shadow[3].x - b.x, vy = shadow[3].y - b.y;
    const double den = ux * vy - uy * vx;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (lengths <= 1e-12 || std::fabs(den) < 1e-9 * lengths) {
      c.none = NoShadow::NoPoint;  // the shadows run parallel and never cross
      return c;
    }
    const double t = ((b.x - a.x) * vy - (b.y - a.y) * vx) / den;
    c.tip = {a.x + t * ux, a.y + t * uy};
    c.outline.push_back({shadow[0], shadow[1]});
    c.outline.push_back({shadow[2], shadow[3]});
    return c;
  }

 private:
  FacePlane plate_;
  std::array<Vec3, 4> ends_;
};

}  // namespace

DialShadowModel BifilarShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const BifilarRequest request = CanvasBifilarRequest(width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildBifilarDial(s, request);
  if (m.drawing.Refused()) return m;
  // The plate, seen from above: east to the right, north up, the origin below the
  // middle of thread 1.
  const FacePlane plate = TiltedFace(0, 0, BifilarOrigin(request.page, request.origin));
  const BifilarThreads threads = BifilarThreadsOf(s, request.heightScale);
  std::array<Vec3, 4> ends;
  for (std::size_t i = 0; i < 4; ++i) ends[i] = {threads.p[i].x, threads.p[i].y, threads.p[i].z};
  m.instrument = std::make_shared<BifilarInstrument>(plate, ends);
  return m;
}

}  // namespace skiagraf
