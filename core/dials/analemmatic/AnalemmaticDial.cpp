#include "dials/analemmatic/AnalemmaticDial.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarCoordinateList.h"
#include "draw/SvgSurface.h"
#include "plot/DrawingHpgl.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Directions in space: east, north, up.
struct V3 {
  double e = 0, n = 0, u = 0;
};
V3 operator*(double k, V3 v) { return {k * v.e, k * v.n, k * v.u}; }
V3 operator+(V3 a, V3 b) { return {a.e + b.e, a.n + b.n, a.u + b.u}; }
double Dot(V3 a, V3 b) { return a.e * b.e + a.n * b.n + a.u * b.u; }

// The face: its outward normal (the gnomon's direction) and its two axes.
struct Face {
  V3 normal, right, up;
  FacePoint Project(V3 v) const { return {Dot(v, right), Dot(v, up)}; }
};

Face FaceOf(const DialSettings& s) {
  if (s.AnalemmaticFace == 1) {
    // A wall whose normal points to the azimuth of its declination (from south, west
    // positive); looking at the wall, "right" runs along it.
    const Angle d = Angle::Degrees(s.WallDeclination);
    return {{-d.Sin(), -d.Cos(), 0}, {d.Cos(), -d.Sin(), 0}, {0, 0, 1}};
  }
  return {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
}

// The earth's axis towards the north pole, and the direction of the equator at hour
// angle t towards the sun (hour angle positive to the west).
V3 PolarAxis(Angle latitude) { return {0, latitude.Cos(), latitude.Sin()}; }
V3 EquatorAt(Angle t, Angle latitude) {
  return {-t.Sin(), -latitude.Sin() * t.Cos(), latitude.Cos() * t.Cos()};
}
V3 SunDirection(Angle t, Angle declination, Angle latitude) {
  return declination.Cos() * EquatorAt(t, latitude) + declination.Sin() * PolarAxis(latitude);
}

double LongitudeCorrection(const DialSettings& s) { return s.ZoneMeridian - s.Longitude; }

// Declination and equation of time at noon of the zone meridian of a day.
SolarEphemeris NoonEphemeris(const DialSettings& s, int day) {
  return SunEphemeris(s.ReferenceYear, day + s.ZoneMeridian / 360.0);
}

int DaysInYear(int year) { return DayOfYear(year, 12, 31); }

bool Rising(const DialSettings& s, int day) {
  return NoonEphemeris(s, day + 1).Declination > NoonEphemeris(s, day - 1).Declination;
}

const char* ZodiacName(int sign) {
  static constexpr std::array<const char*, 12> kGerman = {"Widder", "Stier", "Zwillinge", "Krebs",
                                                          "Löwe", "Jungfrau", "Waage", "Skorpion",
                                                          "Schütze", "Steinbock", "Wassermann", "Fische"};
  static constexpr std::array<const char*, 12> kEnglish = {"Aries", "Taurus", "Gemini", "Cancer",
                                                           "Leo", "Virgo", "Libra", "Scorpio",
                                                           "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
  return Bilingual(kGerman[static_cast<size_t>(sign)], kEnglish[static_cast<size_t>(sign)]);
}

// The day on which the sun enters the sign (ecliptic longitude 30 x sign): the day
// whose declination lies nearest to the sign's, on the half of the year in which the
// declination moves the right way.
int ZodiacDay(const DialSettings& s, int sign) {
  const double longitude = 30.0 * sign;
  const double target = std::asin(Angle::Degrees(s.Obliquity).Sin() * Angle::Degrees(longitude).Sin()) / kDegToRad;
  const bool rising = longitude < 90 || longitude >= 270;
  const bool extreme = sign == 3 || sign == 9;
  int best = 1;
  double bestGap = 1e9;
  for (int day = 1; day <= DaysInYear(s.ReferenceYear); ++day) {
    if (!extreme && Rising(s, day) != rising) continue;
    const double gap = std::fabs(NoonEphemeris(s, day).Declination - target);
    if (gap < bestGap) {
      bestGap = gap;
      best = day;
    }
  }
  return best;
}

std::vector<AnalemmaticDateMark> DateMarkDays(const DialSettings& s) {
  std::vector<AnalemmaticDateMark> marks;
  auto add = [&](int day, std::string label, bool labelled) {
    AnalemmaticDateMark m;
    m.day = day;
    m.label = std::move(label);
    m.labelled = labelled;
    marks.push_back(m);
  };
  const auto kind = static_cast<AnalemmaticMarks>(s.AnalemmaticDateMarks);
  if (kind == AnalemmaticMarks::Zodiac) {
    for (int sign = 0; sign < 12; ++sign) add(ZodiacDay(s, sign), ZodiacName(sign), true);
  } else {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= (kind == AnalemmaticMarks::FiveDays ? 26 : 1); day += 5) {
        const int n = DayOfYear(s.ReferenceYear, month, day);
        add(n, DayOfYearText(n, s.ReferenceYear), day == 1);
      }
    }
  }
  return marks;
}

void Extend(AnalemmaticGeometry& g, FacePoint p) {
  g.low = {std::min(g.low.x, p.x), std::min(g.low.y, p.y)};
  g.high = {std::max(g.high.x, p.x), std::max(g.high.y, p.y)};
}

std::vector<double> HourTimes(const DialSettings& s) {
  std::vector<double> times;
  const double step = HourIntervalMinutes(s.HourInterval) / 60.0;
  const int start = std::clamp(s.DialTimeStart, 0, 24), end = std::clamp(s.DialTimeEnd, 0, 24);
  for (double t = start; t <= end + 1e-9; t += step) times.push_back(t);
  return times;
}

}  // namespace

double AnalemmaticHourAngle(const DialSettings& s, double time, double equationOfTime) {
  double t = 15.0 * (time - 12.0);
  const auto kind = static_cast<AnalemmaticTime>(s.AnalemmaticTimeKind);
  if (kind != AnalemmaticTime::Apparent) t += LongitudeCorrection(s);
  if (kind == AnalemmaticTime::MeanByHourPoints) t += equationOfTime;
  return t;
}

AnalemmaticGeometry ComputeAnalemmaticDial(const DialSettings& s) {
  AnalemmaticGeometry g;
  const double M = std::clamp(s.AnalemmaticAxis, kAnalemmaticAxisMin, kAnalemmaticAxisMax);
  const Angle phi = Angle::Degrees(s.Latitude);
  const Face face = FaceOf(s);
  g.axis = M;
  g.minorAxis = M * std::fabs(phi.Sin());
  g.face = std::clamp(s.AnalemmaticFace, 0, 2);
  g.time = static_cast<AnalemmaticTime>(std::clamp(s.AnalemmaticTimeKind, 0, 3));
  g.low = g.high = {0, 0};
  auto hourPoint = [&](double t) { return face.Project(-M * EquatorAt(Angle::Degrees(t), phi)); };
  auto dateMarkAt = [&](double declination) {
    return face.Project(M * Angle::Degrees(declination).Tan() * PolarAxis(phi));
  };

  for (int k = 0; k <= 360; k += 2) g.ellipse.push_back(hourPoint(k));
  for (const FacePoint& p : g.ellipse) Extend(g, p);

  // An hour is drawn when the sun can shine onto the face then on some day of the year.
  const double eps = s.Obliquity;
  auto litSometime = [&](double t) {
    for (double d : {-eps, -eps / 2, 0.0, eps / 2, eps}) {
      const V3 sun = SunDirection(Angle::Degrees(t), Angle::Degrees(d), phi);
      if (sun.u > 0 && Dot(sun, face.normal) > 0) return true;
    }
    return false;
  };

  g.dates = DateMarkDays(s);
  for (AnalemmaticDateMark& m : g.dates) {
    const SolarEphemeris eph = NoonEphemeris(s, m.day);
    m.declination = eph.Declination;
    m.equationOfTime = eph.EquationOfTime;
    m.rising = Rising(s, m.day);
    m.at = dateMarkAt(m.declination);
  }

  if (g.time == AnalemmaticTime::MeanByDateScale) {
    // The gnomon moves east or west by the equation of time: at true noon its shadow,
    // along the noon line's direction, meets the hour point of mean noon. The date
    // scale becomes a loop; the dial reads mean time exactly at noon, and the error
    // grows towards morning and evening (a few minutes four hours from noon).
    auto placeFor = [&](double declination, double eot) {
      FacePoint p = dateMarkAt(declination);
      const FacePoint noon = hourPoint(0);
      const FacePoint meanNoon = hourPoint(-eot);
      // Along the shadow of true noon (the direction of the noon line on the face).
      const FacePoint along{noon.x - p.x, noon.y - p.y};
      if (std::fabs(along.y) < 1e-9) return p;
      // Shift p sideways until the line from it parallel to `along` passes meanNoon.
      const double k = (meanNoon.y - p.y) / along.y;
      p.x = meanNoon.x - k * along.x;
      return p;
    };
    for (AnalemmaticDateMark& m : g.dates) m.at = placeFor(m.declination, m.equationOfTime);
    for (int day = 1; day <= DaysInYear(s.ReferenceYear) + 1; day += 2) {
      const SolarEphemeris eph = NoonEphemeris(s, day);
      g.dateScale.push_back(placeFor(eph.Declination, eph.EquationOfTime));
    }
  } else {
    g.dateScale = {dateMarkAt(-eps), dateMarkAt(eps)};
  }
  for (const FacePoint& p : g.dateScale) Extend(g, p);

  for (double time : HourTimes(s)) {
    if (g.time == AnalemmaticTime::MeanByHourPoints) {
      double lowest = 1e9, highest = -1e9;
      for (int day = 1; day <= DaysInYear(s.ReferenceYear); day += 3) {
        const double t = AnalemmaticHourAngle(s, time, NoonEphemeris(s, day).EquationOfTime);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
      }
      if (!litSometime(lowest) && !litSometime(highest)) continue;
      AnalemmaticHourArc arc;
      arc.time = time;
      for (int k = 0; k <= 20; ++k) arc.arc.push_back(hourPoint(lowest + (highest - lowest) * k / 20.0));
      for (const AnalemmaticDateMark& m : g.dates) {
        AnalemmaticDateMark tick = m;
        tick.at = hourPoint(AnalemmaticHourAngle(s, time, m.equationOfTime));
        arc.ticks.push_back(tick);
      }
      g.hourArcs.push_back(std::move(arc));
      g.hours.push_back({time, AnalemmaticHourAngle(s, time), hourPoint(AnalemmaticHourAngle(s, time))});
      continue;
    }
    const double t = AnalemmaticHourAngle(s, time);
    if (!litSometime(t)) continue;
    g.hours.push_back({time, t, hourPoint(t)});
  }

  if (g.face != 1) g.north = FacePoint{0, 1};

  if (g.face == 2) {
    // The horizontal dial stands on the noon line beyond the noon hour point, its
    // hour lines pointing away from the ellipse, as long as half the major axis.
    const double side = phi.Deg() >= 0 ? 1.0 : -1.0;
    g.combinedCentre = {0, side * (g.minorAxis + 0.25 * M)};
    for (const AnalemmaticHourPoint& h : g.hours) {
      const Angle t = Angle::Degrees(h.hourAngle);
      const FacePoint d{side * phi.Sin() * t.Sin(), side * t.Cos()};
      const double length = 0.5 * M / std::hypot(d.x, d.y);
      if (std::fabs(h.hourAngle) >= 90) continue;
      CombinedHourLine line{h.time, g.combinedCentre,
                            {g.combinedCentre.x + length * d.x, g.combinedCentre.y + length * d.y}};
      g.combined.push_back(line);
      Extend(g, line.to);
    }
    Extend(g, g.combinedCentre);
  }
  return g;
}

namespace {

std::string HourText(double time) {
  const int minutes = static_cast<int>(std::lround(time * 60.0));
  const int h = minutes / 60, m = minutes % 60;
  return std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
}

std::string HourNumberText(double time) {
  const int minutes = static_cast<int>(std::lround(time * 60.0));
  return minutes % 60 == 0 ? std::to_string(minutes / 60) : HourText(time);
}

std::string TimeKindText(AnalemmaticTime kind) {
  return TextWithoutAccelerator(959 + static_cast<int>(kind));
}

// The scale a print is made at when the dial does not fit: 1 : n with n the next
// common step.
double PrintScale(double fit) {
  static constexpr double kSteps[] = {1, 2, 2.5, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000};
  for (double n : kSteps)
    if (1.0 / n <= fit + 1e-12) return 1.0 / n;
  return fit;
}

std::string ScaleText(double scale) {
  const double n = 1.0 / scale;
  const bool whole = std::fabs(n - std::round(n)) < 0.01;
  return "1 : " + (whole ? std::to_string(static_cast<long long>(std::llround(n))) : FormatReal(n, 1, 1));
}

}  // namespace

AnalemmaticDrawing BuildAnalemmaticDial(const DialSettings& s, const AnalemmaticRequest& r) {
  const AnalemmaticGeometry g = ComputeAnalemmaticDial(s);
  AnalemmaticDrawing out;
  out.drawing = Drawing(r.width, r.height);
  Drawing& d = out.drawing;
  const double font = r.fontMm;
  const double pad = 3.5 * font;       // room for the hour numbers and date labels
  const double title = r.titleBlock ? 4.5 * font : 0;
  const double spanX = std::max(g.high.x - g.low.x, 1.0), spanY = std::max(g.high.y - g.low.y, 1.0);
  const double fit = std::min((r.width - 2 * r.margin - 2 * pad) / spanX,
                              (r.height - 2 * r.margin - 2 * pad - title) / spanY);
  const double scale = r.scale > 0 ? r.scale : std::min(r.maxScale, fit);
  out.scale = scale;
  const double midX = (g.low.x + g.high.x) / 2, midY = (g.low.y + g.high.y) / 2;
  const MmPoint centre{r.width / 2 - scale * midX, r.margin + title + (r.height - r.margin - title - r.margin) / 2 + scale * midY};
  out.centre = centre;
  auto P = [&](FacePoint p) { return MmPoint{centre.x + scale * p.x, centre.y - scale * p.y}; };
  auto line = [&](std::vector<FacePoint> points) {
    std::vector<MmPoint> mm;
    for (const FacePoint& p : points) mm.push_back(P(p));
    return mm;
  };
  auto pen = [&](int k) { return Stroke(k, PaletteColor(s, k), s.LineWidth); };
  TextStyle textFont;
  textFont.sizeMm = font;
  TextStyle smallFont = textFont;
  smallFont.sizeMm = 0.8 * font;
  const bool apparent = g.time == AnalemmaticTime::Apparent || g.time == AnalemmaticTime::Zone;
  const LineFamily family = apparent ? LineFamily::Apparent : LineFamily::Mean;

  auto text = [&](const ElementTag& tag, int k, MmPoint at, const std::string& t, const TextStyle& f) {
    Element& e = d.Text(tag, pen(k), at, t, f);
    e.centred = true;
    return &e;
  };

  // The hour ellipse and its two axes.
  d.Line({ElementKind::Label}, pen(1), line(g.ellipse));
  d.Line({ElementKind::Label}, Stroke(8, PaletteColor(s, 8), 1, LineStyle::Dash), line({{-g.axis, 0}, {g.axis, 0}}));
  d.Line({ElementKind::Label}, Stroke(8, PaletteColor(s, 8), 1, LineStyle::Dash),
         line({{0, std::min(g.low.y, -g.minorAxis)}, {0, std::max(g.high.y, g.minorAxis)}}));

  // Hour points: a dot, a short tick outwards whose first vertex is the point, the number beyond.
  for (const AnalemmaticHourPoint& h : g.hours) {
    const MmPoint at = P(h.at);
    double dx = at.x - centre.x, dy = at.y - centre.y;
    const double len = std::hypot(dx, dy);
    if (len < 1e-9) {
      dx = 0;
      dy = -1;
    } else {
      dx /= len;
      dy /= len;
    }
    const ElementTag tag(ElementKind::HourLine, family, h.time);
    if (g.time != AnalemmaticTime::MeanByHourPoints) {
      Element dot;
      dot.shape = Shape::Ellipse;
      dot.tag = tag;
      dot.stroke = pen(3);
      dot.filled = true;
      dot.fill = PaletteColor(s, 3);
      dot.points = {{at.x - r.markMm, at.y - r.markMm}, {at.x + r.markMm, at.y + r.markMm}};
      d.Add(dot);
      d.Line(tag, pen(3), {at, {at.x + dx * 3 * r.markMm, at.y + dy * 3 * r.markMm}});
    }
    text({ElementKind::HourNumber, family, h.time}, 2, {at.x + dx * 2.2 * font, at.y + dy * 2.2 * font},
         HourNumberText(h.time), textFont);
  }
  // With the equation of time at the hour points: an arc of the ellipse per hour and
  // a tick for each date mark on it.
  const AnalemmaticHourArc* noonArc = nullptr;
  for (const AnalemmaticHourArc& arc : g.hourArcs)
    if (!noonArc || std::fabs(arc.time - 12) < std::fabs(noonArc->time - 12)) noonArc = &arc;
  for (const AnalemmaticHourArc& arc : g.hourArcs) {
    const ElementTag tag(ElementKind::HourLine, LineFamily::Mean, arc.time);
    d.Line(tag, Stroke(3, PaletteColor(s, 3), s.LineWidth + 1), line(arc.arc));
    for (const AnalemmaticDateMark& m : arc.ticks) {
      const MmPoint at = P(m.at);
      ElementTag tickTag(ElementKind::DateMark, LineFamily::Mean, arc.time);
      tickTag.declination = Angle::Degrees(m.declination);
      tickTag.dateLabel = m.label;
      tickTag.value = m.day;  // the day of the year the tick stands for
      double dx = at.x - centre.x, dy = at.y - centre.y;
      const double len = std::max(std::hypot(dx, dy), 1e-9);
      dx /= len;
      dy /= len;
      const double tick = (m.labelled ? 1.6 : 0.9) * r.markMm;
      d.Line(tickTag, pen(5), {{at.x - dx * tick, at.y - dy * tick}, {at.x + dx * tick, at.y + dy * tick}});
      // The arc nearest noon names its days, inside the ellipse: the days of rising
      // declination nearer the arc, the others further in.
      if (!m.labelled || &arc != noonArc) continue;
      ElementTag labelTag(ElementKind::DateLabel, LineFamily::Mean, arc.time);
      labelTag.dateLabel = m.label;
      const double depth = (m.rising ? 2.0 : 5.5) * font;
      Element& e = d.Text(labelTag, pen(5), {at.x - dx * depth, at.y - dy * depth}, m.label, smallFont);
      e.centred = true;
      for (double more : {1.0, -1.0, 2.0, -2.0})
        e.points.push_back({at.x - dx * (depth + more * smallFont.sizeMm), at.y - dy * (depth + more * smallFont.sizeMm)});
    }
  }

  // The date scale: its line (a loop when it carries the equation of time), a tick per
  // date mark whose first vertex is the gnomon's place, the labels beside it.
  d.Line({ElementKind::Label}, pen(4), line(g.dateScale));
  double scaleLeft = 1e18, scaleRight = -1e18;
  for (const FacePoint& p : g.dateScale) {
    scaleLeft = std::min(scaleLeft, P(p).x);
    scaleRight = std::max(scaleRight, P(p).x);
  }
  for (const AnalemmaticDateMark& m : g.dates) {
    const MmPoint at = P(m.at);
    ElementTag tag(ElementKind::DateMark);
    tag.declination = Angle::Degrees(m.declination);
    tag.dateLabel = m.label;
    const double half = (m.labelled ? 2.0 : 1.0) * r.markMm;
    const double side = m.rising ? -1.0 : 1.0;
    d.Line(tag, pen(4), {at, {at.x + side * half, at.y}, {at.x - side * half, at.y}});
    if (!m.labelled) continue;
    ElementTag labelTag(ElementKind::DateLabel);
    labelTag.declination = tag.declination;
    labelTag.dateLabel = m.label;
    // Labels stand beside the whole date scale (which is a loop when it carries the
    // equation of time), the rising half to the left.
    const double edge = side < 0 ? scaleLeft - at.x : scaleRight - at.x;
    const double shift = std::fabs(edge) + half + 0.35 * font * static_cast<double>(CharacterCount(m.label)) + font * 0.3;
    Element& e = d.Text(labelTag, pen(4), {at.x + side * shift, at.y}, m.label, smallFont);
    e.centred = true;
    // A label that would stand on another takes the place one line lower or higher.
    e.points.push_back({at.x + side * shift, at.y + smallFont.sizeMm});
    e.points.push_back({at.x + side * shift, at.y - smallFont.sizeMm});
  }

  // Centre cross and the place of the gnomon: the strip of the date scale where it stands.
  const MmPoint c = P({0, 0});
  d.Line({ElementKind::FootMark}, pen(1), {{c.x - 2 * r.markMm, c.y}, {c.x + 2 * r.markMm, c.y}});
  d.Line({ElementKind::FootMark}, pen(1), {{c.x, c.y - 2 * r.markMm}, {c.x, c.y + 2 * r.markMm}});
  {
    double top = -1e9, bottom = 1e9, left = 1e9, right = -1e9;
    for (const FacePoint& p : g.dateScale) {
      top = std::max(top, p.y);
      bottom = std::min(bottom, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    const double w = std::max(0.03 * g.axis, (right - left) / 2 + 0.015 * g.axis);
    const double mid = (left + right) / 2;
    Element foot;
    foot.shape = Shape::Rectangle;
    foot.tag = ElementTag(ElementKind::GnomonFigure);
    foot.stroke = Stroke(8, PaletteColor(s, 8), 1, LineStyle::Dot);
    foot.points = {P({mid - w, top + 0.02 * g.axis}), P({mid + w, bottom - 0.02 * g.axis})};
    d.Add(foot);
  }

  // North arrow beside the ellipse (the ground only).
  if (g.north) {
    const FacePoint base{g.high.x + 0.0, g.low.y + 0.0};
    const MmPoint b{std::min(P(base).x + 2 * font, r.width - r.margin - 2 * font), P(base).y - font};
    const double len = 5 * font;
    d.Line({ElementKind::Label}, pen(1), {b, {b.x, b.y - len}});
    d.Line({ElementKind::Label}, pen(1), {{b.x - font / 2, b.y - len + font}, {b.x, b.y - len}, {b.x + font / 2, b.y - len + font}});
    text({ElementKind::Label}, 1, {b.x, b.y - len - 0.9 * font}, Bilingual("N", "N"), textFont);
  }

  // The horizontal dial on the noon line.
  for (const CombinedHourLine& h : g.combined) {
    const ElementTag tag(ElementKind::HourLine, LineFamily::Apparent, h.time);
    Element& e = d.Line(tag, pen(2), line({h.from, h.to}));
    e.tag.value = 1;  // the horizontal dial's line, not an analemmatic hour point
    const MmPoint to = P(h.to);
    const MmPoint from = P(h.from);
    const double len = std::max(std::hypot(to.x - from.x, to.y - from.y), 1e-9);
    text({ElementKind::HourNumber, LineFamily::Apparent, h.time}, 2,
         {to.x + (to.x - from.x) / len * 1.5 * font, to.y + (to.y - from.y) / len * 1.5 * font},
         HourNumberText(h.time), smallFont)->tag.value = 1;
  }
  if (!g.combined.empty()) {
    const MmPoint cc = P(g.combinedCentre);
    Element dot;
    dot.shape = Shape::Ellipse;
    dot.tag = ElementTag(ElementKind::StyleTriangle);
    dot.stroke = pen(1);
    dot.points = {{cc.x - r.markMm, cc.y - r.markMm}, {cc.x + r.markMm, cc.y + r.markMm}};
    d.Add(dot);
  }

  if (r.titleBlock) {
    TextStyle titleFont = textFont;
    titleFont.bold = true;
    const double x = r.margin + font;
    double y = r.margin + font * 0.5;
    std::string name = CapitalisedFirst(TextWithoutAccelerator(956));
    if (g.face == 1) name += Bilingual(" (vertikal)", " (vertical)");
    if (g.face == 2) name += Title(50);
    d.Text({ElementKind::TitleBlock}, pen(1), {x, y}, name, titleFont);
    y += 1.4 * font;
    const std::string deg = Bilingual(" Grad", " deg");
    std::string site = std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + FormatReal(s.Latitude, 6, 2) +
                       deg + Bilingual(", Geogr. Länge = ", ", Longitude = ") + FormatReal(s.Longitude, 6, 2) + deg;
    if (g.face == 1)
      site += std::string(Bilingual(", Südabweichung = ", ", Deviation = ")) + FormatReal(s.WallDeclination, 6, 2) + deg;
    d.Text({ElementKind::TitleBlock}, pen(1), {x, y}, site, smallFont);
    y += 1.1 * font;
    d.Text({ElementKind::TitleBlock}, pen(1), {x, y},
           "M = " + FormatReal(g.axis, 1, 1) + " mm,  " + Bilingual("Maßstab ", "scale ") + ScaleText(scale) + ",  " +
               TimeKindText(g.time),
           smallFont);
  }
  return out;
}

AnalemmaticRequest CanvasAnalemmaticRequest(double width, double height, bool onScreen, const DrawingView& view) {
  const PageTransform t = CanvasPageTransform(width, onScreen, view);
  AnalemmaticRequest r;
  r.width = width / t.unitsPerMm;
  r.height = height / t.unitsPerMm;
  r.margin = onScreen ? 0 : 5;
  r.fontMm = onScreen ? 4 : 3.5;
  r.markMm = onScreen ? 1.2 : 0.8;
  // The screen shows the whole dial; the printer draws it at true size when it fits.
  r.maxScale = onScreen ? 1e9 : 1;
  return r;
}

namespace {

AnalemmaticDrawing CanvasDrawing(const DialSettings& s, double width, double height, bool onScreen,
                                 const DrawingView& view) {
  AnalemmaticRequest r = CanvasAnalemmaticRequest(width, height, onScreen, view);
  if (!onScreen) {
    // A print is at true size or at the next common scale below.
    AnalemmaticRequest probe = r;
    const AnalemmaticDrawing fitted = BuildAnalemmaticDial(s, probe);
    r.scale = PrintScale(fitted.scale);
  }
  AnalemmaticDrawing built = BuildAnalemmaticDial(s, r);
  if (!onScreen && built.scale < 1) {
    built.drawing.Tell({Caption(CaptionKind::Information),
                        std::string(Bilingual("Die Sonnenuhr ist größer als die Seite und wird im Maßstab ",
                                              "The sundial is larger than the page and is printed at a scale of ")) +
                            ScaleText(built.scale) +
                            Bilingual(" gedruckt. Die Koordinatenliste gibt alle Punkte in wahrer Größe.",
                                      ". The coordinate list gives every point at true size."),
                        MessageIcon::Information});
  }
  return built;
}

void PassMessages(const Drawing& drawing, DrawingView& view) {
  const DrawingMessages& messages = drawing.Messages();
  if (view.messages) view.messages->insert(view.messages->end(), messages.begin(), messages.end());
  else ShowDrawingMessages(messages);
}

PageLayout LayoutOf(const Drawing& d, double margin) {
  PageLayout layout;
  layout.widthMm = d.WidthMm();
  layout.heightMm = d.HeightMm();
  layout.marginMm = margin;
  return layout;
}

}  // namespace

void DrawAnalemmaticDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const AnalemmaticDrawing built = CanvasDrawing(s, surface.Width(), surface.Height(), onScreen, view);
  PassMessages(built.drawing, view);
  PaintDrawing(built.drawing, surface, CanvasPageTransform(surface.Width(), onScreen, view),
               LayoutOf(built.drawing, onScreen ? 0 : 5));
}

std::string AnalemmaticDialSvg(const DialSettings& s, DrawingView& view, double width, double height, bool onScreen,
                               std::string* rejection) {
  const AnalemmaticDrawing built = CanvasDrawing(s, width, height, onScreen, view);
  PassMessages(built.drawing, view);
  return DrawingToSvg(built.drawing, LayoutOf(built.drawing, onScreen ? 0 : 5), rejection);
}

bool WriteAnalemmaticDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest&,
                              CoordinateListTarget* list) {
  // True size: the page is as large as the dial, texts grow with it so that they can
  // be read on the ground.
  const AnalemmaticGeometry g = ComputeAnalemmaticDial(s);
  AnalemmaticRequest r;
  r.scale = 1;
  r.fontMm = std::max(4.0, g.axis / 40.0);
  r.markMm = std::max(1.2, g.axis / 200.0);
  const double pad = 3.5 * r.fontMm;
  r.width = (g.high.x - g.low.x) + 2 * pad + 12 * r.fontMm;
  r.height = (g.high.y - g.low.y) + 2 * pad + 4.5 * r.fontMm;
  r.width = std::max(r.width, 60 * r.fontMm);
  const AnalemmaticDrawing built = BuildAnalemmaticDial(s, r);
  const double units = hpgl::kUnitsPerMm * writer.K();
  const std::string w = HpglInt(r.width * units), h = HpglInt(r.height * units);
  writer.Write("IN;VS 1;PA;IW 0 0 " + w + " " + h + ";PU 0 0;EA " + w + " " + h + ";");
  WriteDrawingHpgl(writer, built.drawing, LayoutOf(built.drawing, 0));
  writer.Write(";PU 0 0;SP 0;");
  if (list) list->Write(AnalemmaticCoordinateList(s));
  return true;
}

std::string AnalemmaticCoordinateList(const DialSettings& s) {
  const AnalemmaticGeometry g = ComputeAnalemmaticDial(s);
  const std::string nl = "\r\n";
  const std::string deg = Bilingual(" Grad", " deg");
  std::string out;
  out += CapitalisedFirst(TextWithoutAccelerator(956)) +
         Bilingual(" - Koordinaten in mm vom Mittelpunkt der Ellipse", " - coordinates in mm from the centre of the ellipse") +
         nl;
  out += std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + FormatReal(s.Latitude, 9, 4) + deg +
         Bilingual(",  Geogr. Länge = ", ",  Longitude = ") + FormatReal(s.Longitude, 9, 4) + deg +
         Bilingual(",  Zonenmeridian = ", ",  zone meridian = ") + FormatReal(s.ZoneMeridian, 7, 2) + deg + nl;
  out += std::string(Bilingual("Große Halbachse M = ", "Semi-major axis M = ")) + FormatReal(g.axis, 1, 1) + " mm" +
         (g.face == 1 ? "" : std::string(Bilingual(",  kleine Halbachse = ", ",  semi-minor axis = ")) +
                                 FormatReal(g.minorAxis, 1, 1) + " mm") +
         nl;
  if (g.face == 1)
    out += std::string(Bilingual("Wand mit Südabweichung ", "Wall of declination ")) +
           FormatReal(s.WallDeclination, 1, 2) + deg +
           Bilingual(":  x waagrecht nach rechts, y nach oben; Zeiger waagrecht, senkrecht zur Wand",
                     ":  x horizontal to the right, y up; gnomon horizontal, perpendicular to the wall") +
           nl;
  else
    out += std::string(Bilingual("x nach Osten, y nach Norden; Zeiger senkrecht", "x to the east, y to the north; gnomon vertical")) + nl;
  out += std::string(Bilingual("Zeitanzeige: ", "Time shown: ")) + TimeKindText(g.time) + nl + nl;

  auto row = [&](const std::string& name, FacePoint p) {
    std::string label = name;
    if (label.size() < 14) label.insert(label.begin(), 14 - label.size(), ' ');
    return label + FormatReal(p.x, 12, 1) + FormatReal(p.y, 12, 1);
  };
  out += std::string(Bilingual("Stundenpunkte", "Hour points")) + nl;
  out += std::string(Bilingual("          Zeit", "          Time")) + "           x           y" + nl;
  if (g.hourArcs.empty()) {
    for (const AnalemmaticHourPoint& h : g.hours) out += row(HourText(h.time), h.at) + nl;
  } else {
    for (const AnalemmaticHourArc& arc : g.hourArcs) {
      for (const AnalemmaticDateMark& m : arc.ticks)
        out += row(HourText(arc.time) + "  " + m.label, m.at) + nl;
      out += nl;
    }
  }
  out += nl + std::string(Bilingual("Datumsmarken (Standort des Zeigers)", "Date marks (where the gnomon stands)")) + nl;
  out += std::string(Bilingual("         Datum", "          Date")) + "           x           y" +
         Bilingual("  Deklination", "  declination") + nl;
  for (const AnalemmaticDateMark& m : g.dates) out += row(m.label, m.at) + FormatReal(m.declination, 12, 2) + nl;
  if (!g.combined.empty()) {
    out += nl + std::string(Bilingual("Horizontalsonnenuhr: Mittelpunkt", "Horizontal dial: centre")) + nl;
    out += row("", g.combinedCentre) + nl;
    out += std::string(Bilingual("Stundenlinien (Endpunkte)", "Hour lines (end points)")) + nl;
    for (const CombinedHourLine& h : g.combined) out += row(HourText(h.time), h.to) + nl;
  }
  return out;
}

}  // namespace skiagraf
