// The hybrid Peaucellier dial as an instrument: the vertical gnomon's shadow on the
// level plate, met by the day's date line.
#include "dials/peaucellier/PeaucellierShadow.h"

#include <cmath>

#include "base/Angles.h"
#include "dials/peaucellier/PeaucellierDial.h"

namespace skiagraf {

namespace {

class PeaucellierInstrument : public ShadowInstrument {
 public:
  PeaucellierInstrument(MmPoint origin, double R, double k, double latitude)
      : origin_(origin), R_(R), k_(k), hemisphere_(latitude >= 0 ? 1 : -1) {}

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    // The plate seen from above with the pole of the hemisphere to the right: in the
    // north, north to the right and east downwards; in the south, south to the right
    // and east upwards.
    const double east = -sun.toSun.east, north = -sun.toSun.north;  // the shadow's direction
    const double dx = hemisphere_ * north, dy = hemisphere_ * east;
    // The hour angle from the sun's azimuth and altitude: cos(delta) sin(H) = cos(h) sin(A).
    const double sinH = std::cos(sun.altitude * kDegToRad) * std::sin(sun.azimuth * kDegToRad) /
                        std::cos(sun.declination * kDegToRad);
    if (std::fabs(sinH) < std::sin(15 * kDegToRad) || std::fabs(dy) < 1e-12) {
      c.none = NoShadow::AlongDateLines;
      return c;
    }
    // The dial is laid out for the latitude's magnitude: in the south its line of
    // +delta stands for the sun's -delta.
    const double declination = hemisphere_ * sun.declination * kDegToRad;
    const double distance = std::fabs(R_ / (1 + k_ * std::tan(declination)));
    const double t = distance / std::fabs(dy);
    c.tip = {origin_.x + t * dx, origin_.y + t * dy};
    c.outline.push_back({origin_, c.tip});
    return c;
  }

 private:
  MmPoint origin_;
  double R_, k_, hemisphere_;
};

}  // namespace

DialShadowModel PeaucellierShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const PeaucellierRequest request = CanvasPeaucellierRequest(width, height, true, view);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  const Drawing built = BuildPeaucellierDial(s, request);
  // The drawing read. A date line of the afternoon side turns, at the hour before
  // noon, across the meridian to the morning side: that piece marks no declination
  // (the day's line runs on along the meridian, far out), and the hour lines of the
  // afternoon cross it. The line is read without it.
  Drawing read(built.WidthMm(), built.HeightMm());
  for (Element e : built.Elements()) {
    if (e.tag.kind == ElementKind::DateLine && e.shape == Shape::Polyline && e.points.size() == 3) e.points.pop_back();
    read.Add(std::move(e));
  }
  read.Messages() = built.Messages();
  if (built.Refused()) read.Refuse();
  m.drawing = std::move(read);
  if (std::fabs(s.Latitude) < kPeaucellierLatitudeLimit) return m;
  const PeaucellierConstants c = PeaucellierConstantsOf(s);
  m.instrument = std::make_shared<PeaucellierInstrument>(request.origin, c.unit * request.scale, c.k, s.Latitude);
  return m;
}

}  // namespace skiagraf
