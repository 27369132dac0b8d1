/*
 * Turns a planar dial design into a shadow-casting instrument: a flat face tilted by the design's
 * inclination and declination, with a rod standing at the gnomon foot. PlanarDialInstrument casts
 * either the shadow of the rod's tip or the shadow of a disk onto the face. PlanarInstrument
 * derives the face, rod tip and disk from the settings and the drawn zoom. PlanarShadowModel
 * builds the canvas drawing first, then attaches an instrument only when that drawing was not
 * refused.
 */
#include "dials/planar/PlanarShadow.h"

#include <cmath>

namespace skiagraf {

namespace {

class PlanarDialInstrument : public ShadowInstrument {
 public:
  PlanarDialInstrument(FacePlane face, Vec3 rodFoot, Vec3 nodus, double diskRadius, Vec3 diskNormal)
      : face_(face), rodFoot_(rodFoot), nodus_(nodus), diskRadius_(diskRadius), diskNormal_(diskNormal) {}

  // A positive disk radius selects the umbrella disk's shadow; a radius of 0 falls back to the
  // shadow of the tip.
  ShadowCast Cast(const SunRay& sun) const override {
    if (diskRadius_ > 0) return DiskOnFace(face_, nodus_, rodFoot_, diskNormal_, diskRadius_, sun);
    return NodusOnFace(face_, nodus_, rodFoot_, sun);
  }

 private:
  FacePlane face_;
  Vec3 rodFoot_, nodus_;
  double diskRadius_;
  Vec3 diskNormal_;
};

}  // namespace

std::shared_ptr<const ShadowInstrument> PlanarInstrument(const DialSettings& s, MmPoint foot, double zoomUsed) {
  // The gnomon as drawn: the design's height times the zoom, to 0.01 mm.
  const double g = std::max(5.0, std::round(s.GnomonHeight * zoomUsed * 100.0) / 100.0);
  double inclination = 0, declination = 0;
  switch (s.DialTypeCode) {
    case 'h': break;
    case 'v':
      inclination = 90;
      declination = s.WallDeclination;
      break;
    default:
      // The inclined umbrella dial is laid out with the inclination of its umbrella page.
      inclination = s.UmbrellaMode ? s.ConeAxisInclination : s.WallInclination;
      declination = s.WallDeclination;
      break;
  }
  const FacePlane face = TiltedFace(inclination, declination, foot);
  const Vec3 rodFoot = face.origin;
  // On a plain dial the tip stands g millimetres out along the face normal.
  if (!s.UmbrellaMode) return std::make_shared<PlanarDialInstrument>(face, rodFoot, rodFoot + g * face.normal, 0, Vec3{});
  // The ratio is a percentage of g: a ratio of 40 with g = 50 gives a 20 mm disk.
  const double radius = g * s.UmbrellaDiskRatio / 100.0;
  if (s.DialTypeCode == 'i') {
    // A vertical rod and a level disk over the sloping face.
    const Vec3 up{0, 0, 1};
    return std::make_shared<PlanarDialInstrument>(face, rodFoot, rodFoot + g * up, radius, up);
  }
  return std::make_shared<PlanarDialInstrument>(face, rodFoot, rodFoot + g * face.normal, radius, face.normal);
}

DialShadowModel PlanarShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  const PlanarDialRequest request = CanvasPlanarRequest(width, height, true, view);
  FixedTextMeasure measure;
  PlanarDialDrawing built = BuildPlanarDial(s, request, measure);
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  // For a refused drawing the instrument is left unset, while the page transform and the drawing
  // are still filled in.
  if (!built.drawing.Refused()) m.instrument = PlanarInstrument(s, request.foot, built.zoomUsed);
  m.drawing = std::move(built.drawing);
  return m;
}

}  // namespace skiagraf
