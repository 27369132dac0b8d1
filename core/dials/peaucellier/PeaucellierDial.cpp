#include "dials/peaucellier/PeaucellierDial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dials/common/DegreeMath.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/DialText.h"

namespace skiagraf {

namespace {

// The lowest declination an hour line reaches.
constexpr double kLowestDeclination = -23.44;

class PeaucellierBuilder {
 public:
  PeaucellierBuilder(const DialSettings& s, const PeaucellierRequest& r)
      : s_(s), page_(r.page), d_(page_.width, page_.height) {
    const PeaucellierConstants c = PeaucellierConstantsOf(s);
    k_ = c.k;
    unit_ = c.unit;
    R_ = c.unit * r.scale;
    phi_ = std::fabs(s.Latitude);
    hemisphere_ = s.Latitude >= 0 ? 1 : -1;
    delta_ = PeaucellierDeclinations(s.Obliquity);
    origin_ = r.origin;
  }

  Drawing Build() {
    if (phi_ < kPeaucellierLatitudeLimit) {
      Refusal();
      return std::move(d_);
    }
    const double upper = PeaucellierUpperLatitude(s_.Obliquity);
    if (phi_ > upper) {
      const std::string limit = TrimmedReal(upper, 2), latitude = TrimmedReal(s_.Latitude, 2);
      RefuseWith(std::string("No construction at latitude ") + latitude + " deg: the dial is constructed for 29 deg <= |latitude| <= " +
                     limit + " deg (beyond it the sun does not rise an hour before noon at the winter solstice)",
                 std::string("Keine Konstruktion bei der Breite ") + latitude +
                     " Grad: die Uhr wird für 29 Grad <= |Breite| <= " + limit +
                     " Grad konstruiert (darüber geht die Sonne zur Wintersonnenwende nicht eine Stunde vor Mittag auf)");
      return std::move(d_);
    }
    // Every date line must lie at a finite distance on its own side: 1 + k tan(delta)
    // stays above 0 for every declination of the year.
    if (std::fabs(k_) * std::fabs(TanD(delta_[0])) >= 0.95) {
      const std::string bound = TrimmedReal(0.95 / std::fabs(TanD(delta_[0])), 4);
      RefuseWith(std::string("No construction with the Peaucellier constant ") + TrimmedReal(k_, 4) +
                     ": its magnitude must stay below " + bound + " (else a date line runs off to infinity)",
                 std::string("Keine Konstruktion mit der Peaucellier Konstante ") + TrimmedReal(k_, 4) +
                     ": ihr Betrag muss unter " + bound + " bleiben (sonst liegt eine Datumslinie im Unendlichen)");
      return std::move(d_);
    }
    if (page_.print) KeepOnPage();
    DateLines();
    NoonLineAndArrow();
    HourLines();
    LastHourSubdivisions();
    Legend();
    return std::move(d_);
  }

 private:
  // Distance of the date line of declination delta from the meridian.
  double Distance(double delta) const { return R_ / (1 + k_ * TanD(delta)); }

  // The point of hour angle H (0 < H < 180) on the date line of delta, on the
  // afternoon (`afternoon`) or the morning side.
  MmPoint Point(double H, double delta, bool afternoon) const {
    const double I = Distance(delta);
    const double along = std::fabs(I) * (SinD(phi_) * CosD(H) - CosD(phi_) * TanD(delta)) / SinD(H);
    const double side = (afternoon ? 1 : -1) * hemisphere_;
    return {origin_.x + along, origin_.y + side * std::fabs(I)};
  }

  double SunriseHourAngle(double delta) const { return AcosD(-TanD(phi_) * TanD(delta)); }

  Stroke Pen(int pen, int extra = 0) const { return LineWidthPen(s_, pen, extra); }

  // The true declination of a date line: the dial is laid out for |phi|, so that in
  // the southern hemisphere the line of +epsilon is that of -epsilon, midsummer there.
  Angle TrueDeclination(double delta) const { return Angle::Degrees(hemisphere_ * delta); }

  TextStyle Font(double size, bool bold, double angle = -90, const char* face = "Arial") const {
    TextStyle t;
    t.face = face;
    t.sizeMm = size;
    t.bold = bold;
    t.angle = Angle::Degrees(angle);
    return t;
  }


  // The design is refused: the two lines on the face and the message say why.
  void RefuseWith(const std::string& english, const std::string& german) {
    const TextStyle font = Font(16 * page_.unit, true, 0);
    const ElementTag tag(ElementKind::Message);
    const Stroke black(0, Rgb{0, 0, 0}, 1);
    d_.Text(tag, black, {20 * page_.unit, 20 * page_.unit}, english, font);
    d_.Text(tag, black, {20 * page_.unit, 20 * page_.unit + 1.5 * font.sizeMm}, german, font);
    d_.Tell({"Problem", english + " \n\r" + german, MessageIcon::Error});
    d_.Refuse();
  }

  void Refusal() {
    RefuseWith("No constructions for latitudes in between -29 deg < latitude < + 29 deg ",
               "Berechnungen erfolgen nur für Breiten > +29 Grad oder Breiten < -29 Grad");
  }

  // On the printer the whole dial must stay on the page: O moves left when the noon
  // line and its number would run past the right edge (less 3 mm).
  void KeepOnPage() {
    const double farthest = Point(15, delta_[6], true).x + 3 * HourFont();
    const double right = page_.width - 30 * page_.unit;
    if (farthest > right) origin_.x -= farthest - right;
  }

  // The height of the hour numbers: the largest date-line distance, scaled to the page.
  double HourFont() const {
    const double largest = R_ / (1 - std::fabs(TanD(23.45) * k_));
    return largest * (page_.print ? 150 : 45) / (page_.width / page_.unit);
  }

  void DateLines() {
    for (int j = 0; j < 7; ++j) {
      const double delta = delta_[static_cast<size_t>(j)];
      const bool main = j % 3 == 0;
      const int pen = j == 0 ? 7 : j == 3 ? 6 : j == 6 ? 2 : 8;
      const Stroke stroke = Pen(pen, main ? (page_.print ? 3 : 1) : 0);
      ElementTag tag(ElementKind::DateLine);
      tag.declination = TrueDeclination(delta);
      const double H0 = SunriseHourAngle(delta);
      const MmPoint riseA = Point(H0, delta, true), noonA = Point(15, delta, true);
      const MmPoint riseM = Point(H0, delta, false), noonM = Point(15, delta, false);
      // Nearer to noon than one hour the points run far out along the meridian; the
      // line turns across there instead.
      d_.Line(tag, stroke, {riseA, noonA, noonM});
      d_.Line(tag, stroke, {riseM, noonM});
      if (!main) continue;
      const std::string letter = j == 0 ? "S" : j == 6 ? "W" : Bilingual("Ä", "E");
      ElementTag label(ElementKind::DateLabel);
      label.declination = tag.declination;
      const TextStyle font = Font(page_.letterFont, true);
      for (const MmPoint& rise : {riseA, riseM})
        d_.Text(label, stroke, {rise.x - page_.letterFont * 0.2, rise.y - page_.letterFont * 0.3}, letter, font);
    }
  }

  void NoonLineAndArrow() {
    const Stroke pen = Pen(3);
    const ElementTag noon(ElementKind::HourLine, LineFamily::Apparent, 12);
    const MmPoint winter = Point(15, delta_[6], true), summer = Point(15, delta_[0], true);
    d_.Line(noon, Pen(3, page_.print ? 2 : 1), {{summer.x, origin_.y}, {winter.x, origin_.y}});
    const double font = HourFont();
    d_.Text(ElementTag(ElementKind::HourNumber, LineFamily::Apparent, 12), pen,
            {winter.x + 0.3 * font, origin_.y - 0.6 * font}, "12", Font(font, true, 0));
    // The arrow from O towards the pole of the hemisphere, and its letter.
    const double u = page_.letterFont / 2;
    const double tip = origin_.x + 0.7 * R_;
    const ElementTag arrow(ElementKind::GnomonFigure);
    d_.Line(arrow, pen, {origin_, {tip, origin_.y}});
    d_.Line(arrow, pen, {{tip - 3 * u, origin_.y - u}, {tip, origin_.y}, {tip - 3 * u, origin_.y + u}});
    d_.Text(ElementTag(ElementKind::Label), pen, {origin_.x - 1.5 * page_.letterFont, origin_.y - page_.letterFont / 2},
            hemisphere_ > 0 ? "N" : "S", Font(page_.letterFont, true, 0));
  }

  void HourLines() {
    const int n = LinesPerHourOf(s_.HourInterval);
    const double H0max = SunriseHourAngle(delta_[0]);
    const double font = HourFont();
    for (int G = 1; G <= 12; ++G) {
      for (int w = 0; w < n; ++w) {
        const double H = 15.0 * G - 15.0 * w / n;
        if (H < 15 - 1e-9 || H > H0max + 1e-9 || H >= 180) continue;
        const double lowest = std::max(AtanD(-CosD(H) / TanD(phi_)), kLowestDeclination);
        const Stroke stroke = w == 0 ? Pen(3, page_.print ? 2 : 1) : Pen(8);
        for (bool afternoon : {true, false}) {
          const double time = 12 + (afternoon ? H : -H) / 15;
          const MmPoint end = Point(H, lowest, afternoon);
          d_.Line(ElementTag(ElementKind::HourLine, LineFamily::Apparent, time), stroke,
                  {Point(H, delta_[0], afternoon), end});
          if (w != 0) continue;
          // The number just beyond the line's end, turned as the legend.
          const double outward = (afternoon ? 1 : -1) * hemisphere_;
          d_.Text(ElementTag(ElementKind::HourNumber, LineFamily::Apparent, time), Pen(3),
                 {end.x + font * 0.5, end.y + (outward > 0 ? 0.3 * font : -1.8 * font)},
                 std::to_string(afternoon ? 12 + G : 12 - G), Font(font, true));
        }
      }
    }
  }

  // Within the last hour before and after noon the hour lines are not straight on the
  // dial's date lines (they lie far out); they are drawn through their seven points.
  void LastHourSubdivisions() {
    const int n = LinesPerHourOf(s_.HourInterval);
    for (int w = 1; w < n; ++w) {
      const double H = 15.0 - 15.0 * w / n;
      for (bool afternoon : {true, false}) {
        std::vector<MmPoint> points;
        for (double delta : delta_) points.push_back(Point(H, delta, afternoon));
        d_.Line(ElementTag(ElementKind::HourLine, LineFamily::Apparent, 12 + (afternoon ? H : -H) / 15), Pen(8),
                points);
      }
    }
  }

  void Legend() {
    const std::string title =
        Bilingual("Hybride Peaucellier-Sonnenuhr, azimutal", "Hybrid Peaucellier Sundial, azimuthal");
    const std::string line = std::string(Bilingual("Mittenabstand der Frühlings-Datumslinie",
                                                   "Central distance of equinoctial date line")) +
                             " = " + std::to_string(static_cast<long>(std::lround(unit_))) + ";  " +
                             Bilingual("Peaucellier Konstante", "Peaucellier constant") + " = " +
                             TrimmedReal(k_, 4) + ";    " + Bilingual("g. Breite", "Latitude") + " = " +
                             TrimmedReal(phi_, 2) + " " + (hemisphere_ > 0 ? "N" : "S");
    // The legend runs down the left edge; a long parameter line gets a smaller face so
    // that it ends on the page (a bold Times character is about half its height wide).
    double size = page_.legendFont;
    const double top = 2 * size, room = page_.height - 2 * top;
    size = std::min(size, room / (0.5 * static_cast<double>(line.size())));
    const TextStyle font = Font(size, true, -90, "Times New Roman");
    const Stroke pen = Pen(4);
    const ElementTag tag(ElementKind::TitleBlock);
    const double x2 = 30 * page_.unit + 1.5 * size, x1 = x2 + 1.5 * size;
    d_.Text(tag, pen, {x1, top}, title, font);
    d_.Text(tag, pen, {x2, top}, line, font);
  }

  const DialSettings& s_;
  PeaucellierPage page_;
  Drawing d_;
  double k_ = 0, unit_ = 0, R_ = 0, phi_ = 0;
  double hemisphere_ = 1;
  std::array<double, 7> delta_{};
  MmPoint origin_;
};

}  // namespace

PeaucellierConstants PeaucellierConstantsOf(const DialSettings& s) {
  PeaucellierConstants c;
  if (s.PeaucellierConstant != 0) c.k = s.PeaucellierConstant;
  if (s.PeaucellierUnit != 0) c.unit = s.PeaucellierUnit;
  return c;
}

double PeaucellierUpperLatitude(double obliquity) {
  const double winter = std::fabs(PeaucellierDeclinations(obliquity)[6]);
  return AtanD(CosD(15) / TanD(winter));
}

std::array<double, 7> PeaucellierDeclinations(double obliquity) {
  std::array<double, 7> d{};
  for (int j = 0; j < 7; ++j) d[static_cast<size_t>(j)] = std::round(obliquity * SinD(10.0 * (9 + 3 * j)) * 1000) / 1000;
  return d;
}

Drawing BuildPeaucellierDial(const DialSettings& s, const PeaucellierRequest& request) {
  return PeaucellierBuilder(s, request).Build();
}

PeaucellierRequest CanvasPeaucellierRequest(double width, double height, bool onScreen, const DrawingView& view) {
  const PageTransform t = CanvasPageTransform(width, onScreen, view);
  const double px = 1.0 / t.unitsPerMm;
  PeaucellierRequest r;
  r.page.width = width * px;
  r.page.height = height * px;
  r.page.unit = px;
  r.page.print = !onScreen;
  r.page.legendFont = (onScreen ? 20 : 55) * px;
  r.page.letterFont = (onScreen ? 16 : 50) * px;
  PointD o = view.foot;
  // An origin that was never set stands at a third of the width, half way down.
  if (onScreen && (o.x < 1 || o.y < 1)) o = {0.35 * width, 0.5 * height};
  r.origin = t.ToMm(o);
  r.scale = view.zoom;
  return r;
}

void DrawPeaucellierDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  ShowConstruction(BuildPeaucellierDial(s, CanvasPeaucellierRequest(surface.Width(), surface.Height(), onScreen, view)),
                   surface, onScreen, view);
}

}  // namespace skiagraf
