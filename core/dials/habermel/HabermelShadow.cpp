#include "dials/habermel/HabermelShadow.h"

#include <algorithm>
#include <cmath>

#include "dials/common/DegreeMath.h"
#include "dials/habermel/HabermelDial.h"

namespace skiagraf {

namespace {

class HabermelInstrument : public ShadowInstrument {
 public:
  HabermelInstrument(const DialSettings& s, const HabermelLayout& layout)
      : l_(layout), north_(s.Latitude >= 0), obliquity_(s.Obliquity) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    if (std::hypot(sun.toSun.east, sun.toSun.north) < 1e-9) {  // overhead: no way to face it
      c.none = NoShadow::NoPoint;
      return c;
    }
    // The date on the instrument's scale: the sun's declination towards the local
    // summer, as a share of the solstices' (-1 winter, +1 summer).
    const double summerward = north_ ? sun.declination : -sun.declination;
    const double place = std::clamp(summerward / obliquity_, -1.0, 1.0);

    // The disc faces the sun; in the frame of the hanging disc (x to the viewer's
    // right, y straight down, millimetres from the pin's root) the pin's end stands L
    // out of the face towards the sun.
    const FacePlane face = TiltedFace(90, sun.azimuth, {0, 0});
    const Vec3 root{0, 0, 0};
    const ShadowCast hanging = NodusOnFace(face, root + l_.gnomon * face.normal, root, sun);
    if (!hanging.Cast()) return hanging;

    // Where the root stands on the disc, and how the disc hangs: kind I from a fixed
    // ring at the top, the root in the slot; kind II from the ring at the date's mark
    // on the rim, which then lies straight above the centre, the root at the centre.
    MmPoint root2{0, 0};
    double turn = 0;  // the disc's downward direction from the true vertical (degrees)
    if (l_.kind == 1) root2 = {l_.halfWidth * place, l_.slotY};
    else turn = place * l_.fanAngle;
    const auto onDisc = [&](MmPoint p) {
      const double x = p.x * CosD(turn) + p.y * SinD(turn), y = -p.x * SinD(turn) + p.y * CosD(turn);
      return MmPoint{root2.x + x, root2.y + y};
    };
    const MmPoint tip = onDisc(hanging.tip);
    // The lines end at the band along the rim: a shadow there shows no time.
    if (std::hypot(tip.x, tip.y) > l_.usable) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    c.tip = l_.OnPage(tip.x, tip.y);
    const MmPoint start = onDisc({0, 0});
    c.outline.push_back({l_.OnPage(start.x, start.y), c.tip});
    // Lines of zone and mean time are tagged with the side of noon of their sun.
    c.side = SideOfNoon(sun);
    return c;
  }

 private:
  HabermelLayout l_;
  bool north_;
  double obliquity_;
};

}  // namespace

DialShadowModel HabermelShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const HabermelPage page = CanvasHabermelPage(s, width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  m.drawing = BuildHabermelDial(s, page);
  if (m.drawing.Refused()) return m;
  m.instrument = std::make_shared<HabermelInstrument>(s, page.layout);
  return m;
}

}  // namespace skiagraf
