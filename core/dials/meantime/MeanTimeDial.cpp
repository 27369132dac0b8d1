#include "dials/meantime/MeanTimeDial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "dials/DialPlotFile.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/FramedPlot.h"
#include "dials/common/DialText.h"
#include "model/FieldRanges.h"
#include "plot/DrawingHpgl.h"
#include "text/Language.h"

namespace skiagraf {

namespace {

// A point of the cone: its distance from the apex along the generator and its turn
// about the axis from the lowest generator (degrees, towards the west on the northern
// cone and the east on the southern one: the frame's v direction).
struct ConePoint {
  double slant = 0;
  double turn = 0;
};

// The sun in the cone's frame: w along the axis (apex to opening), u towards the
// lowest generator, v = w x u; and whether it shines on the dial.
struct ConeSun {
  double w = 0, u = 0, v = 0;
  bool lit = false;
};

class ConeGeometry {
 public:
  explicit ConeGeometry(const DialSettings& s) : s_(s), cone_(ConeDesignOf(s)) {
    phi_ = s.Latitude;
    // The tilt of the axis against the earth's axis, in the meridian.
    delta_ = cone_.axisInclination - phi_;
    sigma_ = cone_.axisInclination <= 90 ? 1 : -1;
    // The normal of the plane the dial is fixed to: the horizon, or the wall.
    const double D = s.WallDeclination;
    const double Z = cone_.orientation == 1 ? 90 : cone_.orientation == 2 ? s.WallInclination : 0;
    mountUp_ = CosD(Z);
    mountSouth_ = SinD(Z) * CosD(D);
    mountWest_ = SinD(Z) * SinD(D);
  }

  const ConeDesign& Cone() const { return cone_; }

  // The sun at hour angle t (west positive) and declination d.
  ConeSun Sun(double t, double d) const {
    const double c = CosD(d) * CosD(t), e = CosD(d) * SinD(t), z = SinD(d);
    ConeSun sun;
    sun.w = c * SinD(delta_) + z * CosD(delta_);
    sun.u = sigma_ * (-c * CosD(delta_) + z * SinD(delta_));
    sun.v = sigma_ * e;
    // Altitude above the horizon, and the side of the mounting plane.
    const double up = SinD(phi_) * z + CosD(phi_) * c;
    const double south = -CosD(phi_) * z + SinD(phi_) * c;  // towards south
    const double west = e;
    sun.lit = up > 0 && up * mountUp_ + south * mountSouth_ + west * mountWest_ > 1e-9;
    return sun;
  }

  // Where the nodus's shadow falls on the inside of the cone: in the plane through the
  // axis and the shadow's direction, a ray leaving the nodus at theta from the axis
  // (measured towards the apex) meets the generator at H sin(theta) / sin(theta + alpha).
  std::optional<ConePoint> Shadow(const ConeSun& sun) const {
    if (!sun.lit) return std::nullopt;
    const double theta = AcosD(sun.w);
    const double alpha = cone_.halfAngle;
    if (theta + alpha >= 179.9 || theta < 1e-9) return std::nullopt;
    ConePoint p;
    p.slant = cone_.nodus * SinD(theta) / SinD(theta + alpha);
    p.turn = std::atan2(-sun.v, -sun.u) / kDegToRad;
    return p;
  }

  // The hour angle of mean time T (local or zone) with the equation of time eot.
  double HourAngle(double T, double eot) const {
    const double shift = s_.ZoneTime ? s_.Longitude - s_.ZoneMeridian : 0;
    return 15 * (T - 12) - shift + eot;
  }

  // The day number (with fraction) of the ephemeris for clock time T on `day`.
  double Instant(double day, double T) const { return day + (T + s_.ZoneMeridian / 15 - 12) / 24; }

  std::optional<ConePoint> AtMeanTime(double day, double T) const {
    const SolarEphemeris e = SunEphemeris(s_.ReferenceYear, Instant(day, T));
    return Shadow(Sun(HourAngle(T, e.EquationOfTime), e.Declination));
  }

 private:
  const DialSettings& s_;
  ConeDesign cone_;
  double phi_ = 0, delta_ = 0;
  double sigma_ = 1;
  double mountUp_ = 1, mountSouth_ = 0, mountWest_ = 0;
};

// The sun's declination at noon of a day, and its day of extreme declination near it.
double NoonDeclination(int year, double day) { return SunEphemeris(year, day).Declination; }

// The day (with fraction) of the solstice nearest `guess`: the extreme of the
// declination, found by golden-section search over ten days around it.
double Solstice(int year, double guess, bool summer) {
  double a = guess - 10, b = guess + 10;
  const double g = (std::sqrt(5.0) - 1) / 2;
  auto f = [&](double x) { return (summer ? -1 : 1) * NoonDeclination(year, x); };
  for (int i = 0; i < 60; ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (f(c) < f(d)) b = d;
    else a = c;
  }
  return (a + b) / 2;
}

struct DateEntry {
  int day = 0;
  std::string label;
  bool main = true;
  bool firstHalf = true;  // before the summer solstice: labelled at the morning end
};

std::string DateText(int day, int month) {
  std::string d = std::to_string(day);
  return d + "." + (month < 10 ? "0" : "") + std::to_string(month) + ".";
}

// The date lines: DateLineMode read as lines per month ('0' one at the sun's entry into
// each sign of the zodiac, '1' the 6th and 21st, '2' the 1st, 11th and 21st; '3' none).
std::vector<DateEntry> DateEntries(const DialSettings& s, double summer) {
  std::vector<DateEntry> list;
  const int year = s.ReferenceYear;
  auto add = [&](int day, int month, bool main) {
    const int n = DayOfYear(year, month, day);
    list.push_back({n, DateText(day, month), main, n < summer});
  };
  switch (s.DateLineMode) {
    case '3': break;
    case '1':
      for (int m = 1; m <= 12; ++m) {
        add(6, m, false);
        add(21, m, true);
      }
      break;
    case '2':
      for (int m = 1; m <= 12; ++m) {
        add(1, m, true);
        add(11, m, false);
        add(21, m, false);
      }
      break;
    default: {
      // The sun's entries into the signs, as the dials' zodiac legends give them.
      static const int kEntries[12][2] = {{20, 1}, {19, 2}, {21, 3}, {20, 4}, {21, 5}, {21, 6},
                                          {22, 7}, {23, 8}, {22, 9}, {23, 10}, {22, 11}, {22, 12}};
      for (const auto& e : kEntries) add(e[0], e[1], true);
      break;
    }
  }
  return list;
}

class MeanTimeBuilder {
 public:
  MeanTimeBuilder(const DialSettings& s, const MeanTimeRequest& r)
      : s_(s), r_(r), g_(s), d_(r.page.width, r.page.height) {}

  Drawing Build() {
    // The drawing scale and the cone's height size the whole drawing: outside what
    // the parameter window takes the cone would be kilometres long.
    const struct {
      int nameTag;
      double value;
      FieldRange range;
    } sizes[] = {{614, static_cast<double>(s_.DrawingScale), kRange.drawingScale},
                 {615, s_.GnomonHeight, kRange.gnomon}};
    for (const auto& size : sizes) {
      if (size.range.Holds(size.value)) continue;
      d_.Tell({Caption(CaptionKind::Error), FieldRangeMessage(TextWithoutAccelerator(size.nameTag), size.value, size.range),
               MessageIcon::Error});
      d_.Refuse();
      return std::move(d_);
    }
    const ConeDesign& c = g_.Cone();
    if (c.halfAngle < kConeHalfAngleMin) {
      d_.Tell({Bilingual("Problem", "Problem"),
               Bilingual("Der halbe Öffnungswinkel des Kegels muss mindestens 1 Grad betragen.",
                         "The half opening angle of the cone must be at least 1 degree."),
               MessageIcon::Error});
      d_.Refuse();
      return std::move(d_);
    }
    if (c.orientation == 0 && c.halfAngle >= std::min(c.axisInclination, 180 - c.axisInclination))
      d_.Tell({Bilingual("Hinweis", "Note"),
               Bilingual("Der Winkel muss kleiner als die Neigung der Kegelachse sein! Der Kegel reicht "
                         "sonst unter die Ebene, auf der seine Spitze steht.",
                         "The angle must be smaller than the inclination of the cone axis! Otherwise the "
                         "cone reaches below the plane its apex stands on."),
               MessageIcon::Warning});
    year_ = s_.ReferenceYear;
    summer_ = Solstice(year_, 172, true);
    winterBefore_ = Solstice(year_, -10, false);
    winterAfter_ = Solstice(year_, 355, false);
    HourLines();
    DateLines();
    if (s_.MarkAnalemma) Analemma();
    if (!any_) {
      d_.Tell({Bilingual("Hinweis", "Note"),
               Bilingual("Zu keiner der gewählten Stunden fällt der Schatten des Nodus auf den Kegel.",
                         "At none of the chosen hours does the nodus's shadow fall on the cone."),
               MessageIcon::Warning});
      Legend();
      return std::move(d_);
    }
    Outline();
    HourNumbers();
    Legend();
    return std::move(d_);
  }

 private:
  Stroke Pen(int pen, int extra = 0) const { return LineWidthPen(s_, pen, extra); }

  TextStyle Font(double size, bool bold = false) const {
    TextStyle t;
    t.face = "Arial";
    t.sizeMm = size;
    t.bold = bold;
    return t;
  }

  // The developed cone: the apex at the request's apex, the lowest generator straight
  // up, turns about the axis spread by sin(alpha); the v side of the cone to the left,
  // so that the page, printed side inwards, shows the inside as it is seen from the axis.
  MmPoint OnPage(const ConePoint& p) const {
    const double a = p.turn * SinD(g_.Cone().halfAngle);
    return {r_.apex.x - p.slant * SinD(a), r_.apex.y - p.slant * CosD(a)};
  }

  void Extend(const ConePoint& p) {
    if (!any_) {
      slantLo_ = slantHi_ = p.slant;
      turnLo_ = turnHi_ = p.turn;
      any_ = true;
      return;
    }
    slantLo_ = std::min(slantLo_, p.slant);
    slantHi_ = std::max(slantHi_, p.slant);
    turnLo_ = std::min(turnLo_, p.turn);
    turnHi_ = std::max(turnHi_, p.turn);
  }

  // Joins the shadow points of a sampled line into polylines: a gap where the sun does
  // not shine on the dial, and a cut where the line crosses the top generator (turn
  // +-180 degrees), the seam of the whole cone.
  void Trace(const ElementTag& tag, const Stroke& stroke, const std::vector<std::optional<ConePoint>>& samples) {
    std::vector<MmPoint> line;
    std::optional<ConePoint> last;
    auto flush = [&] {
      if (line.size() >= 2) d_.Line(tag, stroke, line);
      line.clear();
    };
    for (const auto& p : samples) {
      if (!p || (last && std::fabs(p->turn - last->turn) > 180)) flush();
      if (p) {
        line.push_back(OnPage(*p));
        Extend(*p);
      }
      last = p;
    }
    flush();
  }

  // The days of a half year: from `from` to `to` in steps of about two days, both ends
  // included.
  static std::vector<double> Days(double from, double to) {
    const int n = std::max(2, static_cast<int>(std::ceil((to - from) / 2)));
    std::vector<double> days;
    for (int i = 0; i <= n; ++i) days.push_back(from + (to - from) * i / n);
    return days;
  }

  void HourLines() {
    const int parts = LinesPerHourOf(s_.HourInterval);
    const int first = std::clamp(s_.DialTimeStart, 0, 24), last = std::clamp(s_.DialTimeEnd, 0, 24);
    for (int h = first; h <= last; ++h) {
      for (int i = 0; i < parts; ++i) {
        const double T = h + static_cast<double>(i) / parts;
        if (T > last + 1e-9) break;
        const Stroke stroke = i == 0 ? Pen(2, 1) : Pen(8);
        for (const int trend : {1, -1}) {
          ElementTag tag(ElementKind::HourLine, LineFamily::Mean, T);
          tag.declinationTrend = trend;
          std::vector<std::optional<ConePoint>> samples;
          for (const double day : trend > 0 ? Days(winterBefore_, summer_) : Days(summer_, winterAfter_))
            samples.push_back(g_.AtMeanTime(day, T));
          Trace(tag, stroke, samples);
        }
      }
    }
  }

  // A date line: the shadow of one declination over the dial's hours, from the mean
  // time of its first to that of its last hour on that day.
  void DateLines() {
    const double first = std::clamp(s_.DialTimeStart, 0, 24), last = std::clamp(s_.DialTimeEnd, 0, 24);
    for (const DateEntry& e : DateEntries(s_, summer_)) {
      const SolarEphemeris noon = SunEphemeris(year_, e.day);
      ElementTag tag(ElementKind::DateLine);
      tag.declination = Angle::Degrees(noon.Declination);
      tag.dateLabel = e.label;
      std::vector<std::optional<ConePoint>> samples;
      constexpr int kSteps = 240;
      for (int k = 0; k <= kSteps; ++k) {
        const double T = first + (last - first) * k / kSteps;
        samples.push_back(g_.Shadow(g_.Sun(g_.HourAngle(T, noon.EquationOfTime), noon.Declination)));
      }
      const Stroke stroke = e.main ? Pen(1) : Pen(6);
      const size_t before = d_.Elements().size();
      Trace(tag, stroke, samples);
      if (d_.Elements().size() == before) continue;
      // The label at the morning end for the first half of the year, at the afternoon
      // end for the second, so that the two dates of one declination stand apart.
      const Element& line = d_.Elements().back();
      const Element& start = d_.Elements()[before];
      const MmPoint at = e.firstHalf ? start.points.front() : line.points.back();
      ElementTag label(ElementKind::DateLabel);
      label.declination = tag.declination;
      label.dateLabel = e.label;
      const double size = 0.6 * r_.page.textMm;
      const double dx = (e.firstHalf ? -1 : 1) * 0.5 * size * (static_cast<double>(e.label.size()) * 0.55 + 1);
      Element& text = d_.Text(label, Pen(4), {at.x + dx, at.y}, e.label, Font(size));
      text.centred = true;
    }
  }

  // The figure-eight of AnalemmaHour over the whole year, with the first of each month.
  void Analemma() {
    const double T = std::clamp(s_.AnalemmaHour, 1, 23);
    ElementTag tag(ElementKind::HourLine, LineFamily::Analemma, T);
    std::vector<std::optional<ConePoint>> samples;
    for (const double day : Days(winterBefore_, winterAfter_)) samples.push_back(g_.AtMeanTime(day, T));
    Trace(tag, Pen(7), samples);
    const double size = 0.55 * r_.page.textMm;
    for (int month = 1; month <= 12; ++month) {
      const auto p = g_.AtMeanTime(DayOfYear(year_, month, 1), T);
      if (!p) continue;
      const MmPoint m = OnPage(*p);
      const double u = 0.35 * size;
      Element mark;
      mark.shape = Shape::Ellipse;
      mark.tag = ElementTag(ElementKind::DateMark, LineFamily::Analemma, T);
      mark.stroke = Pen(7);
      mark.points = {{m.x - u, m.y - u}, {m.x + u, m.y + u}};
      mark.filled = true;
      mark.fill = PaletteColor(s_, 7);
      d_.Add(std::move(mark));
      Element& text = d_.Text(ElementTag(ElementKind::Label, LineFamily::Analemma, T), Pen(7),
                              {m.x + 2.2 * u, m.y - 0.5 * size}, std::to_string(month), Font(size));
      text.points.push_back({m.x - 2.2 * u - 0.6 * size * (month < 10 ? 1 : 2), m.y - 0.5 * size});
    }
  }

  // The cut outline: the sector the shadow sweeps, with a margin, between the arcs
  // of the least and the greatest slant; the whole cone (with a glue flap along its
  // seam) where the hours reach round it.
  void Outline() {
    const double alpha = g_.Cone().halfAngle;
    const double band = slantHi_ - slantLo_;
    const double margin = 0.08 * band + 3;
    inner_ = std::max(0.0, slantLo_ - margin);
    outer_ = slantHi_ + margin;
    // A margin of about 4 mm along the outer arc beyond the outermost hours.
    const double turnMargin = 4 / std::max(1e-6, outer_ * SinD(alpha) * kDegToRad);
    lo_ = std::max(-180.0, turnLo_ - turnMargin);
    hi_ = std::min(180.0, turnHi_ + turnMargin);
    const bool whole = lo_ <= -180 && hi_ >= 180;
    const Stroke cut = Pen(10, 1);
    const ElementTag frame(ElementKind::Frame);
    auto arc = [&](double slant) {
      std::vector<MmPoint> pts;
      constexpr int kSteps = 180;
      for (int k = 0; k <= kSteps; ++k) pts.push_back(OnPage({slant, lo_ + (hi_ - lo_) * k / kSteps}));
      return pts;
    };
    std::vector<MmPoint> outline = arc(outer_);
    std::vector<MmPoint> innerArc = arc(inner_);
    std::reverse(innerArc.begin(), innerArc.end());
    outline.insert(outline.end(), innerArc.begin(), innerArc.end());
    outline.push_back(outline.front());
    d_.Line(frame, cut, outline);
    // The straight edges carried on to the apex, dashed, and the apex marked.
    const Stroke guide(10, PaletteColor(s_, 10), 1, LineStyle::Dash);
    const ElementTag figure(ElementKind::GnomonFigure);
    if (inner_ > 0) {
      d_.Line(figure, guide, {OnPage({inner_, lo_}), r_.apex});
      d_.Line(figure, guide, {OnPage({inner_, hi_}), r_.apex});
    }
    const double u = 0.6 * r_.page.textMm;
    d_.Line(figure, Pen(10), {{r_.apex.x - u, r_.apex.y}, {r_.apex.x + u, r_.apex.y}});
    d_.Line(figure, Pen(10), {{r_.apex.x, r_.apex.y - u}, {r_.apex.x, r_.apex.y + u}});
    d_.Text(ElementTag(ElementKind::Label), Pen(4), {r_.apex.x + u, r_.apex.y + 0.2 * u},
            Bilingual("Kegelspitze", "apex"), Font(0.7 * r_.page.textMm));
    // The lowest generator (turn 0), where the shadow falls at noon on a cone parallel
    // to the earth's axis: it lies lowest when the cone is set up.
    if (lo_ < 0 && hi_ > 0) {
      d_.Line(figure, guide, {OnPage({inner_, 0}), OnPage({outer_, 0})});
      Element& t = d_.Text(ElementTag(ElementKind::Label), Pen(4), OnPage({outer_ + 1.2 * r_.page.textMm, 0}),
                           Bilingual("unten", "lowest"), Font(0.7 * r_.page.textMm));
      t.centred = true;
    }
    // Glue flaps: along the outer arc, to fix the rolled cone in its ring; and for a
    // whole cone along the seam as well.
    const double flap = std::min(8.0, std::max(3.0, 0.15 * band + 2));
    const double arcLength = outer_ * (hi_ - lo_) * SinD(alpha) * kDegToRad;
    // One flap per 25 mm of arc, but never more than a few hundred, however large the
    // cone is drawn.
    constexpr double kMostFlaps = 400;
    const int count = static_cast<int>(std::clamp(arcLength / 25, 2.0, kMostFlaps));
    for (int k = 0; k < count; ++k) {
      const double a = lo_ + (hi_ - lo_) * (k + 0.2) / count, b = lo_ + (hi_ - lo_) * (k + 0.8) / count;
      const double shrink = (b - a) * 0.15;
      d_.Line(frame, Pen(10), {OnPage({outer_, a}), OnPage({outer_ + flap, a + shrink}),
                               OnPage({outer_ + flap, b - shrink}), OnPage({outer_, b})});
    }
    if (whole) {
      // A flap along the seam at turn +180, beyond the cut edge.
      const double step = flap / std::max(1e-6, outer_ * SinD(alpha) * kDegToRad);
      d_.Line(frame, Pen(10), {OnPage({inner_, 180}), OnPage({inner_ + flap, 180 + step}),
                               OnPage({outer_ - flap, 180 + step}), OnPage({outer_, 180})});
    }
  }

  // The number of each full hour, beyond the outer arc at the turn of its line.
  void HourNumbers() {
    std::vector<std::pair<double, double>> placed;  // hour, turn
    const double size = 0.9 * r_.page.textMm;
    for (const Element& e : d_.Elements()) {
      if (e.tag.kind != ElementKind::HourLine || e.tag.family != LineFamily::Mean) continue;
      const double T = e.tag.time;
      if (std::fabs(T - std::round(T)) > 1e-9) continue;
      // The turn where the line lies farthest out (the winter end).
      MmPoint far = e.points.front();
      double best = -1;
      for (const MmPoint& p : e.points) {
        const double d = std::hypot(p.x - r_.apex.x, p.y - r_.apex.y);
        if (d > best) {
          best = d;
          far = p;
        }
      }
      const double turn = std::atan2(-(far.x - r_.apex.x), -(far.y - r_.apex.y)) / kDegToRad /
                          SinD(g_.Cone().halfAngle);
      bool seen = false;
      for (auto& [hour, t] : placed)
        if (std::fabs(hour - T) < 1e-9) seen = true;
      if (seen) continue;
      placed.push_back({T, turn});
    }
    // The numbers are added once the lines have been looked at: adding moves them.
    const double flap = std::min(8.0, std::max(3.0, 0.15 * (slantHi_ - slantLo_) + 2));
    for (const auto& [T, turn] : placed) {
      Element& text = d_.Text(ElementTag(ElementKind::HourNumber, LineFamily::Mean, T), Pen(2),
                              OnPage({outer_ + flap + 1.2 * size, turn}),
                              std::to_string(static_cast<int>(std::lround(T)) % 24), Font(size, true));
      text.centred = true;
    }
  }

  void Legend() {
    const ConeDesign& c = g_.Cone();
    const double size = r_.page.textMm;
    const MmPoint at = r_.legend.value_or(MmPoint{2 * size, 2 * size});
    const bool south = c.axisInclination > 90;
    const double alpha = c.halfAngle;
    std::vector<std::string> lines;
    lines.push_back(Bilingual("Kegelsonnenuhr für mittlere Zeit", "Cone Sundial for Mean Time"));
    lines.push_back(std::string(Bilingual("Breite ", "Latitude ")) + TrimmedReal(s_.Latitude, 2) + "   " +
                    Bilingual("Länge ", "Longitude ") + TrimmedReal(s_.Longitude, 2) + "   " +
                    (s_.ZoneTime ? std::string(Bilingual("Zonenzeit, Meridian ", "zone time, meridian ")) +
                                       TrimmedReal(s_.ZoneMeridian, 2)
                                 : std::string(Bilingual("mittlere Ortszeit", "local mean time"))));
    lines.push_back(std::string(Bilingual("Kegel: halber Öffnungswinkel ", "Cone: half angle ")) +
                    TrimmedReal(alpha, 2) + "°,  " + Bilingual("Achse ", "axis ") +
                    TrimmedReal(south ? 180 - c.axisInclination : c.axisInclination, 2) + "° " +
                    Bilingual(south ? "nach Süden" : "nach Norden", south ? "towards south" : "towards north") +
                    Bilingual(" ansteigend", " rising"));
    lines.push_back(std::string(Bilingual("Nodus auf der Achse, ", "Nodus on the axis, ")) +
                    TrimmedReal(c.nodus, 1) + Bilingual(" mm von der Kegelspitze", " mm from the apex"));
    if (any_) {
      // Distances from the nodus to the middle of the inner and the outer edge, and the
      // radii of the rings that hold the rolled cone.
      auto toNodus = [&](double slant) {
        return std::sqrt(slant * slant + c.nodus * c.nodus - 2 * slant * c.nodus * CosD(alpha));
      };
      lines.push_back(std::string(Bilingual("Nodus – Innenkante ", "nodus to inner edge ")) +
                      TrimmedReal(toNodus(inner_), 1) + " mm,  " + Bilingual("– Außenkante ", "to outer edge ") +
                      TrimmedReal(toNodus(outer_), 1) + " mm");
      lines.push_back(std::string(Bilingual("Ringradius innen ", "ring radius inner ")) +
                      TrimmedReal(inner_ * SinD(alpha), 1) + " mm,  " + Bilingual("außen ", "outer ") +
                      TrimmedReal(outer_ * SinD(alpha), 1) + " mm");
    }
    const char* mount[3] = {Bilingual("auf waagrechter Fläche", "on a horizontal base"),
                            Bilingual("an senkrechter Wand", "on a vertical wall"),
                            Bilingual("an geneigter Fläche", "on an inclined plane")};
    lines.push_back(std::string(Bilingual("Befestigung ", "Mounted ")) + mount[c.orientation] + ",  " +
                    Bilingual("Maßstab ", "scale ") + std::to_string(s_.DrawingScale) + " %");
    lines.push_back(Bilingual("Bedruckte Seite innen; Linie 'unten' zuunterst in den Meridian.",
                              "Printed side inwards; the line 'lowest' at the bottom, in the meridian."));
    const ElementTag tag(ElementKind::TitleBlock);
    double y = at.y;
    for (size_t i = 0; i < lines.size(); ++i) {
      d_.Text(tag, Pen(4), {at.x, y}, lines[i], Font(i == 0 ? 1.2 * size : size, i == 0));
      y += (i == 0 ? 1.7 : 1.4) * size;
    }
  }

  const DialSettings& s_;
  MeanTimeRequest r_;
  ConeGeometry g_;
  Drawing d_;
  int year_ = 2020;
  double summer_ = 172, winterBefore_ = -10, winterAfter_ = 355;
  bool any_ = false;
  double slantLo_ = 0, slantHi_ = 0, turnLo_ = 0, turnHi_ = 0;
  double inner_ = 0, outer_ = 0, lo_ = 0, hi_ = 0;
};

}  // namespace

ConeDesign ConeDesignOf(const DialSettings& s) {
  ConeDesign c;
  c.halfAngle = s.ConeHalfAngle;
  // A negative inclination is entered as its supplement, as the parameter window does.
  c.axisInclination = s.ConeAxisInclination < 0 ? s.ConeAxisInclination + 180 : s.ConeAxisInclination;
  c.scale = std::max(1, s.DrawingScale) / 100.0;
  c.nodus = s.GnomonHeight * c.scale;
  c.orientation = ((s.ConeOrientation % 3) + 3) % 3;
  return c;
}

Drawing BuildMeanTimeDial(const DialSettings& s, const MeanTimeRequest& request) {
  return MeanTimeBuilder(s, request).Build();
}

namespace {

// A cut outline that runs off a printed or plotted page is moved back onto it (as far
// as it fits): the printer, plotter or cutter clips at the page's edge.
Drawing BuildOnWholePage(const DialSettings& s, MeanTimeRequest r) {
  Drawing d = BuildMeanTimeDial(s, r);
  const auto frames = d.OfKind(ElementKind::Frame);
  if (frames.empty()) return d;
  double left = r.page.width, right = 0, top = r.page.height, bottom = 0;
  for (const Element* e : frames)
    for (const MmPoint& p : e->points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  // The hour numbers stand beyond the flaps; a margin of two text heights keeps them.
  const double m = 2 * r.page.textMm;
  double dx = 0, dy = 0;
  if (left < m) dx = m - left;
  else if (right > r.page.width - m) dx = std::max(m - left, r.page.width - m - right);
  if (top < m) dy = m - top;
  else if (bottom > r.page.height - m) dy = std::max(m - top, r.page.height - m - bottom);
  if (dx == 0 && dy == 0) return d;
  r.apex = {r.apex.x + dx, r.apex.y + dy};
  return BuildMeanTimeDial(s, r);
}

}  // namespace

MeanTimeRequest CanvasMeanTimeRequest(double width, double height, bool onScreen, const DrawingView& view) {
  const PageTransform t = CanvasPageTransform(width, onScreen, view);
  const double px = 1.0 / t.unitsPerMm;
  MeanTimeRequest r;
  r.page.width = width * px;
  r.page.height = height * px;
  r.page.print = !onScreen;
  r.page.textMm = onScreen ? std::max(3.0, 13 * px) : 3.5;
  PointD apex = view.foot;
  // An apex that was never placed stands at the lower centre.
  if (apex.x < 1 || apex.y < 1) apex = {std::floor(width / 2), std::floor(2 * height / 3)};
  r.apex = t.ToMm(apex);
  if (view.textAnchor.x >= 1 && view.textAnchor.y >= 1) r.legend = t.ToMm(view.textAnchor);
  return r;
}

void DrawMeanTimeDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const MeanTimeRequest request = CanvasMeanTimeRequest(surface.Width(), surface.Height(), onScreen, view);
  ShowConstruction(onScreen ? BuildMeanTimeDial(s, request) : BuildOnWholePage(s, request), surface, onScreen, view);
}

MeanTimeRequest PlotFileMeanTimeRequest(const DialPlotRequest& request) {
  MeanTimeRequest r;
  const double units = hpgl::kUnitsPerMm;
  r.page.width = hpgl::kPageWidth / units;
  r.page.height = hpgl::kPageHeight / units;
  r.page.textMm = 3.5;
  r.page.print = true;
  // The apex where the drawing window shows it, in the same share of the page.
  const bool placed = request.canvasWidth > 0 && request.canvasHeight > 0 && request.view.foot.x >= 1 &&
                      request.view.foot.y >= 1;
  r.apex = placed ? MmPoint{request.view.foot.x / request.canvasWidth * r.page.width,
                            request.view.foot.y / request.canvasHeight * r.page.height}
                  : MmPoint{r.page.width / 2, 2 * r.page.height / 3};
  return r;
}

bool WriteMeanTimeDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                           CoordinateListTarget*) {
  const Drawing drawing = BuildOnWholePage(s, PlotFileMeanTimeRequest(request));
  if (!PassOnMessages(drawing, request.view)) return false;
  WriteHeaderedDrawingHpgl(writer, drawing);
  return true;
}

}  // namespace skiagraf
