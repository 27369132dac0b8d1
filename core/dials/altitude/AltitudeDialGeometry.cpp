/*
 * Computes, in millimetres on the dial, the geometry of the shepherd's dial and the horizontal
 * altitude dial from the settings, along with the texts both outputs write. BuildAltitudeDial is
 * the entry point. It fixes the date axis and the millimetres per day, plans the hour lines, and
 * stops early when the plan is refused. It then adds the date marks and the altitude ticks and
 * traces each planned line with TraceHourLine. TraceHourLine samples SunOnHourLine every three
 * days and turns each altitude into a shadow distance through ShadowOf. No state outlives a call:
 * every function works only on the settings and dimensions passed in.
 */
#include "dials/altitude/AltitudeDialGeometry.h"

#include <algorithm>
#include <cmath>

#include "astro/Ephemeris.h"
#include "astro/RiseSet.h"
#include "base/NumberFormat.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

DateAxis AltitudeDateAxis(const DialSettings& s) {
  const int y = s.ReferenceYear;
  // The whole year runs from day 1 to 31 December (365 or 366 days). The default half year runs
  // from 21 June to 21 December.
  if (s.MonthScaleDouble) return {1, DayOfYear(y, 12, 31)};
  return {DayOfYear(y, 6, 21), DayOfYear(y, 12, 21)};
}

double ShepherdAxisLength(const DialSettings& s) {
  // Clamps the setting to 0..kShepherdAxisLimit, so 300 gives 250 and -5 gives 0.
  return std::min(std::max(s.CylinderAxisLength, 0), kShepherdAxisLimit);
}

bool ShepherdAxisReduced(const DialSettings& s) { return s.CylinderAxisLength > kShepherdAxisLimit; }

double ShepherdShadowLength(double gnomon, double altitude) {
  // Near the zenith tan h grows without bound, so a large value is returned instead; that sample
  // then falls off the scale. Example: L = 70 and h = 30 give 40.4 mm.
  if (std::fabs(CosD(altitude)) <= 1e-5) return 100000;
  return gnomon * TanD(altitude);
}

double ShepherdScaleDepth(double gnomon, double latitude, double obliquity, double steepest) {
  // The steepest noon sun: for |phi| >= epsilon it is 90 - |phi| + epsilon, otherwise `steepest`.
  // Example: phi 48, epsilon 23.44 gives 65.44°, and with L = 70 the depth is 70 * 2.189 * 1.05 =
  // 160.9 mm.
  const double hs = std::fabs(latitude) >= obliquity ? 90 - std::fabs(latitude) + obliquity : steepest;
  if (std::fabs(CosD(hs)) <= 1e-4) return 100000;
  return std::fabs(gnomon * TanD(hs)) * 1.05;
}

double FoldAltitude(double edgeHeight, double plateLength) {
  // atan2 returns radians; dividing by kDegToRad gives degrees. Example: b = 25 and L2 = 180 give
  // about 7.9°.
  return std::atan2(edgeHeight, plateLength) / kDegToRad;
}

double AltitudeDialShadow(double b, double L2, double altitude) {
  // At h0 both branches give L2 (b cot h0 = L2, and L2 + b - L2 * b/L2 = L2), so the shadow is
  // continuous at the fold.
  if (altitude >= FoldAltitude(b, L2)) {
    const double sine = SinD(altitude);
    if (sine <= 1e-7) return 10000000;
    return b * CosD(altitude) / sine;
  }
  const double cosine = CosD(altitude);
  if (cosine <= 1e-7) return 10000000;
  return L2 + b - L2 * SinD(altitude) / cosine;
}

double AltitudeDialDimensions::ShadowOf(double altitude) const {
  // The plate length matters only to the horizontal dial.
  return kind == AltitudeDialKind::Shepherd ? ShepherdShadowLength(gnomon, altitude)
                                            : AltitudeDialShadow(gnomon, plate, altitude);
}

std::pair<int, int> OrdinaryHourRange(const DialSettings& s) {
  int first = s.DialTimeStart, last = s.DialTimeEnd;
  // A range across noon keeps its longer side, and a tie keeps the afternoon. Example: 6..15
  // becomes 6..12, and 7..17 becomes 12..17.
  if (s.LocalTime && !s.CylinderEotConstruction && first < 12 && last > 12) {
    if (last - 12 < 12 - first) last = 12;
    else first = 12;
  }
  return {first, last};
}

namespace {

// Fractions of an hour of the Babylonian and Italian intervals: 60, 30, 20, 15 min.
int PartsPerHour(int intervalIndex) {
  static constexpr int kParts[] = {1, 2, 3, 4};
  // An out-of-range index takes the nearest end of the table.
  return kParts[std::clamp(intervalIndex, 0, 3)];
}

void AddCountedLines(HourLinePlan& plan, HourFamily family, int start, int end, int parts, int fullPen,
                     int partPen) {
  for (int hour = start; hour <= end; ++hour)
    for (int j = 0; j < parts; ++j) {
      const double value = hour + static_cast<double>(j) / parts;
      // Only the full line of the last hour passes this test. Example: start 1, end 3, 2 parts
      // gives 1, 1.5, 2, 2.5, 3.
      if (value > end + 1e-9) break;
      HourLine l;
      l.family = family;
      l.value = value;
      l.hour = hour;
      l.full = j == 0;
      l.canvasPen = l.plotPen = l.full ? fullPen : partPen;
      plan.lines.push_back(l);
    }
}

}  // namespace

HourLinePlan PlanHourLines(const DialSettings& s, AltitudeDialKind kind) {
  HourLinePlan plan;
  const bool shepherd = kind == AltitudeDialKind::Shepherd;
  // The two kinds of dial read temporal hours from different settings.
  const bool temporal = shepherd ? s.TemporalHours : s.TemporalHourLines;
  const bool farNorthOrSouth = std::fabs(s.Latitude) > kTemporalLatitudeLimit;
  if (temporal && farNorthOrSouth) {
    // A refused plan carries no lines and no message; the caller shows the refusal.
    plan.refused = true;
    return plan;
  }

  if (temporal) {
    double start = s.DialTemporalStart, end = s.DialTemporalEnd;
    if (start > 12 || end > 12 || start < 0 || end < 0) {
      plan.messages.push_back({CaptionKind::Error, MessageIcon::Error, Message(41)});
      // The horizontal dial falls back to 0..6, while the shepherd's dial keeps the range it was
      // given.
      if (!shepherd) {
        start = 0;
        end = 6;
      }
    }
    static constexpr double kSteps[] = {1.0, 0.5, 1.0 / 3.0, 0.25};
    // Steps of 1, 1/2, 1/3 and 1/4 hour. The 1e-9 tolerances below make 3 * (1/3) count as the
    // full hour 1.
    const double step = kSteps[std::clamp(s.DialTemporalInterval, 0, 3)];
    for (int i = 0;; ++i) {
      const double value = start + i * step;
      if (value > end + 1e-9) break;
      HourLine l;
      l.family = HourFamily::Temporal;
      l.value = value;
      l.hour = static_cast<int>(std::floor(value + 1e-9));
      l.full = std::fabs(value - std::round(value)) < 1e-9;
      l.canvasPen = l.plotPen = l.full ? 10 : 9;
      plan.lines.push_back(l);
    }
    plan.temporalDrawn = true;
  }

  // The horizontal dial draws ordinary hours only when it draws no temporal ones; the shepherd's
  // dial can draw both.
  if (s.ApparentTimeLines && (shepherd || !temporal)) {
    const auto [first, last] = OrdinaryHourRange(s);
    // Example: a 15-minute interval gives 4 parts per hour.
    const int parts = 60 / HourIntervalMinutes(s.HourInterval);
    for (int hour = first; hour <= last; ++hour)
      for (int j = 0; j < parts; ++j) {
        const double value = hour + static_cast<double>(j) / parts;
        if (value > last + 1e-9) break;
        HourLine l;
        l.family = HourFamily::Ordinary;
        l.value = value;
        l.hour = hour;
        l.full = j == 0;
        if (l.full) {
          // Full hours up to noon take pen 2, afternoon hours pen 3.
          l.canvasPen = l.plotPen = hour <= 12 ? 2 : 3;
        } else {
          // The subdivisions of hour 12 belong to the afternoon in the plot file.
          l.canvasPen = hour < 13 ? 5 : 6;
          l.plotPen = hour >= 12 ? 6 : 5;
        }
        plan.lines.push_back(l);
      }
  }

  if (shepherd && (s.BabylonianHours || s.ItalianHours)) {
    // Too far north or south, only a message is added: the plan is not refused, and the other
    // lines stay.
    if (farNorthOrSouth) {
      plan.messages.push_back({CaptionKind::Error, MessageIcon::Error,
                               std::string(Bilingual("Italische und Babylonische Stunden",
                                                     "Italian and Babylonian hours")) +
                                   "\n\r" +
                                   Bilingual("sind nicht möglich (zu hohe geogr. Breite)!",
                                             "not possible. Latitude to high!")});
    } else {
      // Babylonian lines take pen 6, Italian lines pen 5; every subdivision takes pen 7.
      if (s.BabylonianHours)
        AddCountedLines(plan, HourFamily::Babylonian, s.BabylonianStart, s.BabylonianEnd,
                        PartsPerHour(s.BabylonianInterval), 6, 7);
      if (s.ItalianHours)
        AddCountedLines(plan, HourFamily::Italian, s.ItalianStart, s.ItalianEnd, PartsPerHour(s.ItalianInterval), 5,
                        7);
    }
  }
  return plan;
}

LineSun SunOnHourLine(const DialSettings& s, const HourLine& line, double day) {
  const int year = s.ReferenceYear;
  const double phi = s.Latitude;
  switch (line.family) {
    case HourFamily::Ordinary: {
      // Local time reads the sun at the site's own meridian; otherwise the clock
      // keeps the time of the zone meridian.
      const double reference = s.LocalTime ? s.ZoneMeridian : s.Longitude;
      const SunPosition p =
          SunPositionAtTime(year, day, s.CylinderEotConstruction, line.value, phi, reference, s.ZoneMeridian);
      return {p.Altitude, p.Azimuth, p.Declination};
    }
    case HourFamily::Temporal: {
      // Temporal hour T counts from sunrise (0) over noon (6) to sunset (12).
      const double delta =
          SunPositionNoonDeclination(year, day, false, 12.0, phi, s.Longitude, s.Longitude).Declination;
      const double halfArc = SemiDiurnalArc(delta, phi).HourAngle;
      const double clock = 12.0 - (6.0 - line.value) * halfArc / 90.0;
      // Converts the clock time to an hour angle of 15° per hour from noon.
      const HorizontalPosition p = HorizontalCoordinates((clock - 12.0) * 15.0, delta, phi);
      return {p.Altitude, p.Azimuth, delta};
    }
    case HourFamily::Babylonian:
    case HourFamily::Italian: {
      const GeometricRiseSetResult r = GeometricRiseSet(year, day, s.Longitude, phi);
      // Babylonian hours count from this day's sunrise, Italian hours from the previous sunset.
      // Example: with sunset at 19.0, Italian 16 gives 11.0 h.
      const double clock = line.family == HourFamily::Babylonian ? r.Rise + line.value : r.Set - 24.0 + line.value;
      const HorizontalPosition p = HorizontalCoordinates((clock - 12.0) * 15.0, r.Declination, phi);
      return {p.Altitude, p.Azimuth, r.Declination};
    }
  }
  // Reached only for a family outside the switch; it gives a zero sun.
  return {};
}

namespace {

struct Sample {
  double date = 0, shadow = 0;
  bool visible = false;
  bool crossing = false;  // invisible because it lies beyond the scale or the horizon
};

// Interpolates where the shadow meets the bound: 0 if the outside sample lies below 0, the limit
// if above. Example: inside (10, 80), outside (20, 120), limit 100 give (15, 100). Equal shadows
// cannot be interpolated, so the earlier date is used.
PointD CrossingPoint(const Sample& inside, const Sample& outside, const Sample& earlier, double limit) {
  const double bound = outside.shadow < 0 ? 0 : (outside.shadow > limit ? limit : outside.shadow);
  const double diff = outside.shadow - inside.shadow;
  if (std::fabs(diff) <= 1e-5) return {earlier.date, bound};
  return {inside.date + (bound - inside.shadow) / diff * (outside.date - inside.date), bound};
}

}  // namespace

HourCurve TraceHourLine(const DialSettings& s, const HourLine& line, const AltitudeDialDimensions& dims,
                        const DateAxis& axis, double mmPerDay) {
  HourCurve curve;
  curve.line = line;
  const bool morningOnly = line.family == HourFamily::Babylonian || line.family == HourFamily::Italian;
  auto sample = [&](int day) {
    const LineSun sun = SunOnHourLine(s, line, day);
    Sample q;
    q.date = (day - axis.first) * mmPerDay;
    q.shadow = dims.ShadowOf(sun.altitude);
    // The sun must be above the horizon and the shadow must lie within 0..shadowLength.
    const bool onScale = sun.altitude > 0 && q.shadow >= 0 && q.shadow <= dims.shadowLength;
    q.crossing = !onScale;
    // Babylonian and Italian lines are kept only where the azimuth is below 0.001. Off-azimuth
    // samples count as invisible but not as crossings, so they end a piece without an end point.
    q.visible = onScale && (!morningOnly || sun.azimuth < 0.001);
    return q;
  };

  Sample previous;
  bool started = false;
  std::vector<PointD>* piece = nullptr;
  // Steps by three days, and the last step is cut so that D2 is always sampled. Example: the whole
  // year gives 1, 4, ..., 364, 365.
  for (int day = axis.first;; day = std::min(day + 3, axis.last)) {
    const Sample q = sample(day);
    if (!started) {
      started = true;
      if (q.visible) {
        curve.pieces.emplace_back();
        piece = &curve.pieces.back();
        piece->push_back({q.date, q.shadow});
      }
    } else if (previous.visible && q.visible) {
      piece->push_back({q.date, q.shadow});
    } else if (previous.visible) {
      // When leaving the scale, the piece ends at the crossing; after that the next visible sample
      // opens a new piece.
      if (q.crossing) piece->push_back(CrossingPoint(previous, q, previous, dims.shadowLength));
      piece = nullptr;
    } else if (q.visible) {
      curve.pieces.emplace_back();
      piece = &curve.pieces.back();
      // When entering the scale, the new piece starts at the crossing before its first sample.
      if (previous.crossing) piece->push_back(CrossingPoint(q, previous, previous, dims.shadowLength));
      piece->push_back({q.date, q.shadow});
    }
    previous = q;
    if (day >= axis.last) break;
  }
  // A piece of a single point draws nothing.
  std::erase_if(curve.pieces, [](const std::vector<PointD>& p) { return p.size() < 2; });

  // Labels go only on full temporal or ordinary lines whose first point lies below the scale's
  // start (shadow > 0).
  if (line.full && line.family != HourFamily::Babylonian && line.family != HourFamily::Italian &&
      !curve.pieces.empty() && curve.pieces.front().front().y > 0) {
    curve.labelled = true;
    curve.label = std::to_string(line.family == HourFamily::Temporal ? static_cast<int>(std::lround(line.value))
                                                                     : line.hour);
  }
  return curve;
}

namespace {

std::vector<DateMark> DateMarks(const DialSettings& s, const DateAxis& axis, double mmPerDay, bool shepherd) {
  std::vector<DateMark> marks;
  const int year = s.ReferenceYear;
  const double length = shepherd ? ShepherdAxisLength(s) : s.HorizontalMonthScaleLength;
  const double dense = shepherd ? 60 : 80;  // days 11 and 21 get lines above this length
  for (int month = s.MonthScaleDouble ? 1 : 6; month <= 12; ++month)
    for (int day : {1, 11, 21}) {
      const int doy = DayOfYear(year, month, day);
      // On the half-year axis, marks before 21 June (1 and 11 June) are skipped.
      if (!s.MonthScaleDouble && doy <= 171) continue;
      if (doy < axis.first || doy > axis.last) continue;
      // The horizontal dial draws no mark on the axis's last day, such as 21 December.
      if (!shepherd && doy == axis.last) continue;
      DateMark m;
      m.date = (doy - axis.first) * mmPerDay;
      m.month = month;
      m.day = day;
      // The 1st of each month always gets a line; the 11th and 21st get one only on an axis longer
      // than `dense`.
      m.line = day == 1 || length > dense;
      const std::string name = MonthAbbreviation(month, CurrentLanguage());
      if (day == 1) {
        m.label = length < 61 ? FirstCharacters(name, 1) : name;
        m.numberBelow = shepherd && length >= 61;
      } else if (day == 11 && shepherd && length > 60) {
        m.label = "11";
      }
      // A mark with neither a line nor a label is dropped.
      if (!m.line && m.label.empty()) continue;
      marks.push_back(m);
    }
  return marks;
}

}  // namespace

AltitudeDialGeometry BuildAltitudeDial(const DialSettings& s, const AltitudeDialDimensions& dims) {
  AltitudeDialGeometry g;
  g.dims = dims;
  g.axis = AltitudeDateAxis(s);
  // The max keeps a one-day axis from dividing by zero. Example: 250 mm over days 172..355 gives
  // 1.366 mm per day.
  g.mmPerDay = dims.dateLength / std::max(1, g.axis.last - g.axis.first);
  g.plan = PlanHourLines(s, dims.kind);
  // A refused plan leaves the curves, marks and ticks empty.
  if (g.plan.refused) return g;
  const bool shepherd = dims.kind == AltitudeDialKind::Shepherd;
  g.dateMarks = DateMarks(s, g.axis, g.mmPerDay, shepherd);
  if (shepherd && s.AltitudeLines) {
    // Ticks run from 1° until the shadow passes the scale's end. Example: L = 70 and a 100 mm
    // scale stop after 55° (99.97 mm).
    for (int n = 1; n <= 88; ++n) {
      const double y = ShepherdShadowLength(dims.gnomon, n);
      if (y > dims.shadowLength) break;
      g.ticks.push_back({y, n, n % 5 == 0});
    }
  }
  // The curves keep the plan's order: temporal, ordinary, Babylonian, then Italian.
  for (const HourLine& line : g.plan.lines) g.curves.push_back(TraceHourLine(s, line, dims, g.axis, g.mmPerDay));
  return g;
}

}  // namespace skiagraf

namespace skiagraf {

PointD PlaceWithoutOverlap(std::vector<LabelBox>& placed, LabelBox box, PointD step) {
  // Side by side, numbers keep a quarter of their height apart so that "12" and "14"
  // do not read as one.
  auto overlaps = [&](const LabelBox& a) {
    return std::any_of(placed.begin(), placed.end(), [&](const LabelBox& b) {
      const double gap = 0.25 * std::min(a.h, b.h);
      // Boxes may touch vertically; horizontally they need the gap.
      return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h && b.y < a.y + a.h;
    });
  };
  // The box moves at most 16 steps; after that it is placed even if it still overlaps.
  for (int i = 0; i < 16 && overlaps(box); ++i) {
    box.x += step.x;
    box.y += step.y;
  }
  placed.push_back(box);
  return {box.x, box.y};
}

std::pair<std::string, std::string> AltitudeDialTitle(AltitudeDialKind kind) {
  if (kind == AltitudeDialKind::Shepherd)
    return {Bilingual("Zylindersonnenuhr", " Cylinder Sundial"), Bilingual(" (Hirtensonnenuhr)", " (Shepherds´ Dial)")};
  return {Bilingual("Höhensonnenuhr (horiz.)", "Altitude Sundial (horiz.)"), std::string()};
}

std::string AltitudeDialPositionLine(const DialSettings& s, bool degreeSigns) {
  // The degree sign or the word is appended after both numbers.
  const std::string unit = degreeSigns ? std::string("°") : std::string(Bilingual(" Grad", " deg "));
  return std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + FormatReal(s.Latitude, 6, 2) + unit +
         Bilingual(", Geogr. Länge = ", ", Longitude = ") + FormatReal(s.Longitude, 6, 2) + unit;
}

std::string AltitudeDialTimeLine(const DialSettings& s, AltitudeDialKind kind, bool plotFile, bool temporal) {
  const std::string temporalText = Bilingual(" Temporalstunden", " Temporal hours");
  // The horizontal dial with temporal hours names only those, in brackets.
  if (kind == AltitudeDialKind::Horizontal && temporal) return "[" + temporalText + " ]";
  std::string line;
  // Local time takes precedence. Otherwise the plot file and the canvas name the zone meridian's
  // time in different words.
  if (s.LocalTime) line = Bilingual("Ortszeit", "local time");
  else if (plotFile) line = Bilingual("Zonenzeit", "time at zone meridian");
  else line = Bilingual(" WOZ am Zonenmeridian", " Apparent Time at zone meridian");
  line += ", ";
  line += s.CylinderEotConstruction ? Bilingual("mit Zeitgl.", "with EoT") : Bilingual("ohne Zeitgl.", "without EoT");
  if (temporal) line += temporalText;
  return line;
}

namespace {

// Label text followed by a length: a blank goes between them unless the label ends with one.
std::string LabelledLength(const std::string& label, double mm, int decimals) {
  // Example: "Gnomon height =" and 70 with 0 decimals give "Gnomon height = 70 mm".
  return label + (label.empty() || label.back() == ' ' ? "" : " ") + FormatReal(mm, decimals, decimals) + " mm";
}

}  // namespace

std::string GnomonLengthText(double gnomon) {
  return LabelledLength(Bilingual("Zeigerlänge = ", "Gnomon height ="), gnomon, 0);
}

std::string EdgeHeightText(double edgeHeight) {
  // The edge height is written with two decimals, the gnomon length with none.
  return LabelledLength(Bilingual("Höhe der Schattenkante =", "Shadow casting edge (height ="), edgeHeight, 2);
}

std::string ShepherdAxisReducedNote() {
  return Bilingual("horizontale Monatsachse zu groß, wurde verkleinert",
                   "Horizontal month axis too long, therefore reduced");
}

}  // namespace skiagraf
