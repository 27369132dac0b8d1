// The hat dial: an azimuth scale across, the shadow depth L tan h downwards.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "astro/Ephemeris.h"
#include "base/NumberFormat.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/altitude/AltitudeDials.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialText.h"
#include "dials/cylinder/CylinderDials.h"
#include "dials/cylinder/CylinderLayout.h"
#include "text/Texts.h"

namespace skiagraf {

using namespace cylinder;

double HatColumn(double azimuth, double latitude) {
  if (latitude >= 0) return -azimuth;
  return azimuth >= 0 ? 180 - azimuth : -azimuth - 180;
}

double HatColumnAzimuth(double column, double latitude) {
  if (latitude >= 0) return -column;
  return column > 0 ? 180 - column : -column - 180;
}

double HatShadowDepth(double gnomon, double altitude) { return ShepherdShadowLength(gnomon, altitude); }

namespace {

// The information box about a reduced circumference comes once per program run.
std::atomic<bool>& ReductionBoxShown() {
  static std::atomic<bool> shown{false};
  return shown;
}

// One hour line of the hat dial.
struct HatLine {
  LineFamily family = LineFamily::Apparent;
  double time = 12;
  bool full = true;
  int pen = 3;
  int numberPen = 3;        // pen of its hour number (full hours); 0: no number
  bool widerLater = false;  // the half-year branch from 21 June on is one pixel wider
  bool eot = false;         // ordinary (false) or mean time (true)
  HourLine altitudeLine;    // temporal, Babylonian and Italian hours: the altitude dials' line
  bool ordinary = true;     // ordinary or mean time, read from the clock
};

LineSun SunOnHatLine(const DialSettings& s, const HatLine& line, double day) {
  if (!line.ordinary) return SunOnHourLine(s, line.altitudeLine, day);
  // Local time reads the sun at the site's own meridian, otherwise at the zone's.
  const double reference = s.LocalTime ? s.ZoneMeridian : s.Longitude;
  const SunPosition p = SunPositionAtTime(s.ReferenceYear, day, line.eot, line.time, s.Latitude, reference,
                                          s.ZoneMeridian);
  return {p.Altitude, p.Azimuth};
}

// Clock-time lines from `first` to `last` with `parts` lines per hour.
void AddClockLines(std::vector<HatLine>& lines, LineFamily family, bool eot, int first, int last, int parts,
                   int fullPen, int partPen) {
  for (int hour = first; hour <= last; ++hour)
    for (int j = 0; j < parts; ++j) {
      const double value = hour + static_cast<double>(j) / parts;
      if (value > last + 1e-9) break;
      HatLine l;
      l.family = family;
      l.eot = eot;
      l.time = value;
      l.full = j == 0;
      l.pen = l.full ? fullPen : partPen;
      l.numberPen = l.full ? 3 : 0;
      l.widerLater = eot;
      lines.push_back(l);
    }
}

LineFamily FamilyOf(HourFamily f) {
  switch (f) {
    case HourFamily::Temporal: return LineFamily::Temporal;
    case HourFamily::Babylonian: return LineFamily::Babylonian;
    case HourFamily::Italian: return LineFamily::Italian;
    case HourFamily::Ordinary: break;
  }
  return LineFamily::Apparent;
}

// The hour lines in drawing order: temporal, ordinary, mean time, Babylonian,
// Italian. The temporal, Babylonian and Italian lines and their checks are those of
// the shepherd's dial.
std::vector<HatLine> HatLines(const DialSettings& s, const HourLinePlan& plan) {
  std::vector<HatLine> lines;
  auto fromPlan = [&](HourFamily family) {
    for (const HourLine& h : plan.lines) {
      if (h.family != family) continue;
      HatLine l;
      l.family = FamilyOf(family);
      l.time = h.value;
      l.full = h.full;
      l.pen = h.canvasPen;
      l.numberPen = family == HourFamily::Temporal && h.full ? 10 : 0;
      l.altitudeLine = h;
      l.ordinary = false;
      lines.push_back(l);
    }
  };
  fromPlan(HourFamily::Temporal);
  if (s.ApparentTimeLines)
    AddClockLines(lines, LineFamily::Apparent, false, s.DialTimeStart, s.DialTimeEnd,
                  60 / HourIntervalMinutes(s.HourInterval), 3, 5);
  if (s.CylinderEotConstruction)
    AddClockLines(lines, LineFamily::Mean, true, s.EotTimeStart, s.EotTimeEnd,
                  60 / HourIntervalMinutes(s.EotHourInterval), 2, 6);
  fromPlan(HourFamily::Babylonian);
  fromPlan(HourFamily::Italian);
  return lines;
}

}  // namespace

void ResetHatReductionBoxForTests() { ReductionBoxShown().store(false); }

Drawing BuildHatDial(const DialSettings& s, const CylinderDialRequest& r) {
  const CylinderPage& page = r.page;
  Drawing d(page.width, page.height);
  const double m = page.margin, px = page.unit;
  const double Wu = page.width - 2 * m, Hu = page.height - 2 * m;
  const double F = page.dialScale;
  const double f = page.labelFont;

  const auto planned = PlanTemporalAndOldHours(d, s, page, AltitudeDialRefusalTitle(true));
  if (!planned) return d;
  const HourLinePlan& plan = *planned;

  // 1. The unrolled rim, at most 300 mm.
  const bool reduced = s.CylinderAxisLength > kHatCircumferenceLimit;
  const double C = std::clamp(s.CylinderAxisLength, 0, kHatCircumferenceLimit);
  const double L = s.CylinderGnomonLength * r.zoom;
  const double k = C * F / 360;  // page mm per degree of azimuth
  if (reduced && !ReductionBoxShown().exchange(true))
    d.Tell({Caption(CaptionKind::Information), ShepherdAxisReducedNote(), MessageIcon::Information});

  // 2., 3. Depth of the scale and its top edge.
  double depth = ShepherdScaleDepth(L, s.Latitude, s.Obliquity, 90) * F;
  double top = m + (Hu - depth) / 3;
  if (page.origin) {
    top = page.origin->y;
  } else if (top < m) {
    d.Tell({Caption(CaptionKind::Error), Bilingual("Zeiger ist zu lang! Bitte verkleinern.",
                                                   "Horizontal Gnomon too long! Please change it."),
            MessageIcon::Error});
    top = m + Hu / 20;
  }
  double bottom = top + depth;
  if (bottom > m + 0.96 * Hu) bottom = std::max(top + px, m + 0.93 * Hu);
  depth = bottom - top;
  const double depthMm = depth / F;  // the depth range in the dial's millimetres

  // 4. Centre column and the scale box, 3 degrees beyond +-180 on each side.
  const double xC = page.origin ? page.origin->x : std::max(m + Wu / 2 - 4 * k, m + 2 * px);
  const double left = xC - 183 * k, right = xC + 183 * k;
  const auto toPage = [&](MmPoint p) { return MmPoint{xC + p.x * F, top + p.y * F}; };
  const Stroke pen1 = PalettePen(s, 1);
  UsableFrame(d, s, page);
  {
    Element box;
    box.shape = Shape::Rectangle;
    box.tag = {ElementKind::Frame};
    box.stroke = pen1;
    box.points = {{left, top}, {right, bottom}};
    d.Add(std::move(box));
  }

  // 5. Azimuth grid, a label every 20 degrees showing the azimuth of that column.
  TextStyle lf;
  lf.sizeMm = f;
  const Stroke textPen = PalettePen(s, 4);
  for (int a = -180; a <= 180; a += 10) {
    const double x = xC + a * k;
    d.Line({ElementKind::Grid}, pen1, {{x, top}, {x, bottom}});
    if (a % 20 != 0) continue;
    const double shown = HatColumnAzimuth(a, s.Latitude);
    PlacedText(d, {ElementKind::Label}, textPen, {{x, top - 1.1 * f + f / 2}}, std::to_string(static_cast<int>(std::lround(shown))), lf);
  }

  // 6. Altitude scale right of the box.
  if (s.AltitudeLines) {
    const double x1 = right, x2 = right + 2 * f;
    Element strip;
    strip.shape = Shape::Rectangle;
    strip.tag = {ElementKind::AltitudeLine};
    strip.stroke = PalettePen(s, 8);
    strip.filled = true;
    strip.fill = kPaleYellow;
    strip.points = {{x1, top}, {x2, bottom}};
    d.Add(std::move(strip));
    const Stroke pen8 = PalettePen(s, 8);
    for (int n = 1; n <= 88; ++n) {
      const double y = HatShadowDepth(L, n);
      if (y > depthMm) break;
      ElementTag tag{ElementKind::AltitudeLine};
      tag.value = n;
      const bool major = n % 5 == 0;
      const double yp = top + y * F;
      d.Line(tag, pen8, {{major ? x1 : x1 + f, yp}, {x2, yp}});
      if (major) d.Text(tag, pen8, {x2 + 3 * px, yp - f / 2}, std::to_string(n) + " °", lf);
    }
  }

  // 7. Hour lines over the days of the range, 3 days apart.
  const int year = s.ReferenceYear;
  const int june21 = DayOfYear(year, 6, 21), dec21 = DayOfYear(year, 12, 21);
  const int first = s.CylinderEotConstruction ? 1 : june21;
  const int last = s.CylinderEotConstruction ? DayOfYear(year, 12, 31) : DayOfYear(year, 12, 21);
  const double maxJump = 180 * C / 360;  // half the rim: the azimuth ran over the edge
  const auto sampleAt = [&](const LineSun& sun) {
    LineSample q;
    q.p = {HatColumn(sun.azimuth, s.Latitude) * C / 360, HatShadowDepth(L, sun.altitude)};
    q.visible = sun.altitude > 0 && q.p.y >= 0 && q.p.y <= depthMm;
    return q;
  };
  struct Number {
    MmPoint at;
    std::string text;
    int pen;
    LineFamily family;
    double time;
  };
  std::vector<Number> numbers;
  for (const HatLine& line : HatLines(s, plan)) {
    // The days of the line. A line of mean time (a figure-eight) is split into the
    // branches of the declination rising and falling, at 21 June and 21 December (both
    // sampled, so that the branches meet); the branch after 21 June is drawn wider.
    const std::vector<int> days =
        SampleDays(first - 3, last, line.widerLater ? std::vector<int>{june21, dec21} : std::vector<int>{});
    std::vector<LineSample> early, later, winter, all;
    std::optional<std::size_t> solstice;  // the sample within 3 days of 21 June
    for (const int day : days) {
      const LineSample q = sampleAt(SunOnHatLine(s, line, day));
      if (!line.widerLater || day <= june21) early.push_back(q);
      if (line.widerLater && day >= june21 && day <= dec21) later.push_back(q);
      if (line.widerLater && day >= dec21) winter.push_back(q);
      if (std::abs(day - june21) <= 3 && q.visible && (!solstice || std::abs(day - june21) < 2)) solstice = all.size();
      all.push_back(q);
    }
    ElementTag tag{ElementKind::HourLine, line.family, line.time};
    if (line.widerLater) {
      ElementTag rising = tag, falling = tag;
      rising.declinationTrend = 1;
      falling.declinationTrend = -1;
      const Stroke wider = PalettePen(s, line.pen, s.LineWidth + 1);
      AddPieces(d, rising, PalettePen(s, line.pen, s.LineWidth), JoinSamples(early, maxJump, depthMm), toPage);
      AddPieces(d, falling, wider, JoinSamples(later, maxJump, depthMm), toPage);
      AddPieces(d, rising, wider, JoinSamples(winter, maxJump, depthMm), toPage);
    } else {
      AddPieces(d, tag, PalettePen(s, line.pen, s.LineWidth), JoinSamples(early, maxJump, depthMm), toPage);
    }
    if (line.full && line.numberPen != 0 && solstice) {
      // The number stands beyond the point, away from the next day's part of the line
      // (21 June is an end or a turning point of every hour line).
      const MmPoint at = toPage(all[*solstice].p);
      const std::size_t i = *solstice;
      const std::size_t j = i + 1 < all.size() && all[i + 1].visible ? i + 1 : (i > 0 ? i - 1 : i);
      const MmPoint next = toPage(all[j].p);
      const double len = std::hypot(at.x - next.x, at.y - next.y);
      const MmPoint dir = len > 1e-9 ? MmPoint{(at.x - next.x) / len, (at.y - next.y) / len} : MmPoint{0, 1};
      std::vector<MmPoint> places;
      for (double r2 : {0.9, 1.6, 2.3}) {
        places.push_back({at.x + dir.x * r2 * f, at.y + dir.y * r2 * f});
        for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, {-1.0, 0.0}})
          places.push_back({at.x + dx * r2 * f, at.y + dy * r2 * f});
      }
      TextStyle nf = lf;
      nf.bold = true;
      PlacedText(d, {ElementKind::HourNumber, line.family, line.time}, PalettePen(s, line.numberPen), std::move(places),
                 std::to_string(static_cast<int>(std::lround(line.time))), nf);
    }
  }

  // 8. Date lines: the zodiac declinations (or solstices and equinox), hour angle
  // from -180 to +180 degrees in steps of 3.
  const bool seven = s.DateLineMode == '0';
  for (int i = 1; i <= 7; ++i) {
    if (!seven && i != 1 && i != 4 && i != 7) continue;
    const double delta = s.ZodiacDeclinations[i];
    std::vector<LineSample> samples;
    for (int t = -180; t <= 180; t += 3) {
      const HorizontalPosition p = HorizontalCoordinates(t, delta, s.Latitude);
      samples.push_back(sampleAt({p.Altitude, p.Azimuth}));
    }
    ElementTag tag{ElementKind::DateLine};
    tag.declination = Angle::Degrees(delta);
    AddPieces(d, tag, PalettePen(s, 4, s.LineWidth), JoinSamples(samples, maxJump, depthMm), toPage);
  }

  // 9. Title block below the scale, and the note of a reduced circumference.
  const double gap = std::max(0.5 * f, std::min(1.2 * f, (page.height - m - bottom - 4 * f) / 2));
  const std::string dimensions = GnomonLengthText(L) + "; " +
                                 Bilingual("Umfang des Zylinders ", "Cylinder Circumference ") + " = " +
                                 FormatReal(C, 1, 0) + " mm";
  TitleBlock(d, s, page, {std::max(m + 2 * px, left), bottom + gap}, m + 0.42 * Wu,
             Bilingual(" (Hutsonnenuhr)", " (Hat Dial)"), plan.temporalDrawn, {dimensions});
  if (reduced) {
    TextStyle rf = lf;
    rf.angle = Angle::Degrees(-90);
    d.Text({ElementKind::Message}, Stroke{3, kRed}, {page.width - m - 0.2 * f, top}, ShepherdAxisReducedNote(), rf);
  }
  return d;
}

}  // namespace skiagraf
