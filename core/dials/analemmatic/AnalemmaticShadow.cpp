#include "dials/analemmatic/AnalemmaticShadow.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "dials/analemmatic/AnalemmaticDial.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

class AnalemmaticInstrument : public ShadowInstrument {
 public:
  // `axis` is M on the page (millimetres), `face` the ground or the wall with its
  // origin at the centre of the ellipse.
  AnalemmaticInstrument(FacePlane face, double axis, double latitude) : face_(face), axis_(axis) {
    const Angle phi = Angle::Degrees(latitude);
    pole_ = {0, phi.Cos(), phi.Sin()};
    // Two directions square to each other in the plane of the equator.
    const Vec3 east{1, 0, 0};
    const Vec3 other = Cross(pole_, east);
    a_ = {Dot(east, face_.right), Dot(east, face_.up)};
    b_ = {Dot(other, face_.right), Dot(other, face_.up)};
  }

  ShadowCast Cast(const SunRay& sun) const override {
    ShadowCast c;
    if (sun.altitude <= 0) {
      c.none = NoShadow::BelowHorizon;
      return c;
    }
    if (Dot(sun.toSun, face_.normal) <= 1e-9) {
      c.none = NoShadow::BehindFace;
      return c;
    }
    // The gnomon's foot: the point M tan(declination) up the earth's axis, seen along
    // the gnomon.
    const Vec3 onAxis = axis_ * std::tan(sun.declination * kDegToRad) * pole_;
    const Face2 foot{Dot(onAxis, face_.right), Dot(onAxis, face_.up)};
    // The shadow of a rod square to the face runs away from the sun's image in the face.
    const Face2 dir{-Dot(sun.toSun, face_.right), -Dot(sun.toSun, face_.up)};
    const double det = a_.x * b_.y - a_.y * b_.x;
    if (std::hypot(dir.x, dir.y) < 1e-9 || std::fabs(det) < 1e-9) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    // A face point p is on the ellipse when p = M (cos u a + sin u b) for some u: with
    // (c, s) = [a b]^-1 p / M, c^2 + s^2 = 1. Along p = foot + l dir that is a
    // quadratic in l; the shadow meets the ellipse at its larger root.
    auto coords = [&](Face2 p) {
      return Face2{(p.x * b_.y - p.y * b_.x) / det / axis_, (a_.x * p.y - a_.y * p.x) / det / axis_};
    };
    const Face2 f = coords(foot), d = coords(dir);
    const double qa = d.x * d.x + d.y * d.y, qb = 2 * (f.x * d.x + f.y * d.y), qc = f.x * f.x + f.y * f.y - 1;
    const double disc = qb * qb - 4 * qa * qc;
    const double l = disc >= 0 ? (-qb + std::sqrt(disc)) / (2 * qa) : -1;
    if (l <= 0) {
      c.none = NoShadow::NoPoint;
      return c;
    }
    auto page = [&](Face2 p) { return face_.OnPage(face_.origin + p.x * face_.right + p.y * face_.up); };
    const Face2 tip{foot.x + l * dir.x, foot.y + l * dir.y};
    c.tip = page(tip);
    c.outline.push_back({page(foot), c.tip});
    return c;
  }

 private:
  struct Face2 {
    double x = 0, y = 0;
  };
  FacePlane face_;
  double axis_;
  Vec3 pole_;
  Face2 a_, b_;  // the equator's two directions seen along the gnomon, per millimetre
};

}  // namespace

DialShadowModel AnalemmaticShadowModel(const DialSettings& s, double width, double height, const DrawingView& view) {
  AnalemmaticDrawing built = BuildAnalemmaticDial(s, CanvasAnalemmaticRequest(width, height, true, view));
  DialShadowModel m;
  m.page = CanvasPageTransform(width, true, view);
  // The horizontal dial beside the ellipse reads its own shadow, not the gnomon's on
  // the date scale: its lines are not read here. The drawing is the one read, not the
  // one shown.
  Drawing read(built.drawing.WidthMm(), built.drawing.HeightMm());
  // The hour points are read as the lines from the centre of the ellipse through them
  // (each tick carried on inwards from its hour point, the first vertex), so that a
  // point of the ellipse between two hour points lies between two lines; the dots
  // are not lines.
  for (Element e : built.drawing.Elements()) {
    if (e.tag.kind == ElementKind::HourLine) {
      if (!std::isnan(e.tag.value) || e.shape != Shape::Polyline) e.tag.kind = ElementKind::Label;
      else if (e.points.size() == 2) e.points.insert(e.points.begin(), built.centre);
    }
    read.Add(std::move(e));
  }
  read.Messages() = built.drawing.Messages();
  if (built.drawing.Refused()) read.Refuse();
  const auto kind = static_cast<AnalemmaticTime>(s.AnalemmaticTimeKind);
  const bool modelled = kind == AnalemmaticTime::Apparent || kind == AnalemmaticTime::Zone;
  if (!built.drawing.Refused() && modelled) {
    const FacePlane face = s.AnalemmaticFace == 1 ? TiltedFace(90, s.WallDeclination, built.centre)
                                                  : TiltedFace(0, 0, built.centre);
    const double M = std::clamp(s.AnalemmaticAxis, kAnalemmaticAxisMin, kAnalemmaticAxisMax) * built.scale;
    m.instrument = std::make_shared<AnalemmaticInstrument>(face, M, s.Latitude);
  } else if (!built.drawing.Refused()) {
    read.Tell({Caption(CaptionKind::Information),
               Bilingual("Der Schatten der analemmatischen Sonnenuhr wird nur für wahre Ortszeit und "
                         "Zonenzeit nachgebildet.",
                         "The shadow of the analemmatic dial is simulated for apparent and zone time only."),
               MessageIcon::Information});
    m.notModelled = true;
  }
  m.drawing = std::move(read);
  return m;
}

}  // namespace skiagraf
