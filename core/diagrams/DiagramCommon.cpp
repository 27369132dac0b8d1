// Geometry and texts that the canvas and plotter forms of the diagrams share.
#include <algorithm>
#include <cmath>

#include "astro/RiseSet.h"
#include "diagrams/Diagrams.h"
#include "dials/planar/HourLineAngles.h"
#include "text/Texts.h"

namespace skiagraf {

// Returns the elevation of the nearest point by circular azimuth distance. For example, points at
// 350 and at azimuth −5 are 5° apart, because min(355, 5) = 5. On a tie the earlier point is kept.
// An empty profile gives −90.
double DiagramProfile::ElevationAt(double azimuth) const {
  if (points.empty()) return -90;
  double best = points.front().second, distance = 1e9;
  for (const auto& [a, e] : points) {
    double d = std::fabs(a - azimuth);
    d = std::min(d, 360 - d);
    if (d < distance) {
      distance = d;
      best = e;
    }
  }
  return best;
}

// An unloaded profile gives an empty DiagramProfile. Otherwise the points are copied in their
// order, together with the name.
DiagramProfile DiagramProfileFrom(const HorizonProfile& profile) {
  DiagramProfile d;
  if (!profile.Loaded) return d;
  for (const ProfilePoint& p : profile.Points) d.points.push_back({p.Azimuth, p.Elevation});
  d.name = profile.Name;
  return d;
}

namespace diagram {

// v is clamped to 1..4. k runs from 7 down to 1, with base index 6(k−1) = 36, 30, …, 0. For v < 4,
// j adds j·6/v: v = 2 adds 0 and 3, v = 3 adds 0, 2 and 4. Only j = 0 lines are main and carry k.
// This gives 7, 13 or 19 lines. v = 4 gives just indices 36, 18 and 0.
std::vector<DateLine> RectangularDateLines(const ObliquityData& ob, int perMonth) {
  std::vector<DateLine> lines;
  const int v = std::clamp(perMonth, 1, 4);
  for (int k = 7; k >= 1; --k) {
    if (v == 4) {
      if (k == 1 || k == 4 || k == 7) lines.push_back({ob.EclipticDeclinations[static_cast<size_t>(6 * (k - 1))], true, k});
      continue;
    }
    for (int j = 0; j < v; ++j) {
      const int index = 6 * (k - 1) + j * 6 / v;
      // Sub-lines lie between the sign boundaries, up to the winter solstice.
      if (index > 36) break;
      lines.push_back({ob.EclipticDeclinations[static_cast<size_t>(index)], j == 0, j == 0 ? k : 0});
    }
  }
  return lines;
}

std::vector<DateLine> PolarDateLines(const ObliquityData& ob, int perMonth) {
  const int v = std::clamp(perMonth, 1, 4);
  // b is the index step: v = 1 gives 6, v = 2 gives 3, v = 3 gives 2, and v = 4 gives 18.
  const int b = v == 4 ? 18 : 6 / v;
  std::vector<DateLine> lines;
  for (int i = 0; i <= 36 / b; ++i) {
    // Indices run upward from 0 to 36. Multiples of 6 are main and labelled 1 + index/6, that is
    // 1..7. With v = 4, indices 0, 18 and 36 are labelled 1, 4 and 7.
    const bool main = v == 4 || (b * i) % 6 == 0;
    lines.push_back({ob.EclipticDeclinations[static_cast<size_t>(b * i)], main, main ? 1 + b * i / 6 : 0});
  }
  return lines;
}

double HalfDayArc(double declination, double latitude) { return SemiDiurnalArc(declination, latitude).HourAngle; }

double PlaneHorizonAltitude(double azimuth, double inclination, double declination) {
  // Altitude where the plane's trace crosses the vertical at an azimuth. With inclination 30,
  // azimuth equal to the declination gives −30, the opposite azimuth gives +30, and 90° away gives
  // 0.
  return std::atan(-std::tan(inclination * kDegToRad) * std::cos((azimuth - declination) * kDegToRad)) / kDegToRad;
}

bool BehindPlane(double altitude, double azimuth, double inclination, double declination) {
  const double h = altitude * kDegToRad, a = azimuth * kDegToRad;
  const double i = inclination * kDegToRad, d = declination * kDegToRad;
  // Sun and plane normal in (south, west, up).
  const double dot = std::cos(h) * std::cos(a) * std::sin(i) * std::cos(d) +
                     std::cos(h) * std::sin(a) * std::sin(i) * std::sin(d) + std::sin(h) * std::cos(i);
  return dot < 0;
}

// The number of extra lines between whole hours. A 60-minute interval gives 0, and a 10-minute
// interval gives 5.
int HourSubdivisions(const DialSettings& s) { return 60 / HourIntervalMinutes(s.HourInterval) - 1; }

double ZoneShift(const DialSettings& s) { return s.DiagramZoneTime ? s.Longitude - s.ZoneMeridian : 0.0; }

std::vector<LineDay> HourLineDays(const DialSettings& s, bool fine) {
  int first = 6, last = 12;
  if (s.DiagramEotHourLines) {
    if (s.DiagramLoopRange == 0) first = 0;
    if (s.DiagramLoopRange == 2) first = 0, last = 6;
  }
  std::vector<LineDay> days;
  for (int month = first; month <= last; ++month) {
    const int m = month == 0 ? 12 : month;
    const bool dense = fine && (m == 12 || m == 3 || m == 4 || m == 6 || m == 9 || m == 10);
    const int count = dense ? 15 : 8, step = dense ? 2 : 4;
    for (int j = 0; j < count; ++j) {
      const int day = step * j + 1;
      if (month == first && (m == 6 || m == 12) && day < 21) continue;
      if (month == last && day > 21) continue;
      const int year = month == 0 ? s.ReferenceYear - 1 : s.ReferenceYear;
      const SolarEphemeris e = SunEphemeris(year, DayOfYear(year, m, day));
      // secondHalf is true for days after 21 June, and month-0 days count as the first half.
      days.push_back({month, day, e.Declination, e.EquationOfTime, month > 6 || (month == 6 && day > 21)});
    }
  }
  return days;
}

std::string TimeScaleName(const DialSettings& s) {
  // The phrase is chosen by whether equation-of-time lines are drawn and by zone or local time.
  if (s.DiagramEotHourLines) return Phrase(s.DiagramZoneTime ? 124 : 123);
  return Phrase(s.DiagramZoneTime ? 17 : 16);
}

// Out-of-range values are clamped, so range 5 reads as range 2.
std::string LoopRangeText(int range) { return CatalogueText(591 + std::clamp(range, 0, 2)); }

std::string SunlitPeriodText(const DialSettings& s) {
  return SunlitPeriod(s.DiagramPlaneInclination, s.DiagramPlaneDeclination, s.Latitude, ZoneShift(s),
                      s.SolsticeDeclination)
      .Text;
}

}  // namespace diagram

std::string SuggestedDiagramFileName(DiagramKind kind, bool dxf) {
  if (kind == DiagramKind::EquationOfTime) return dxf ? "Eot.dxf" : "EoT.plt";
  return dxf ? "Sonnenpositionen.dxf" : "Azi.plt";
}

void DrawDiagram(DiagramKind kind, DrawSurface& surface, double width, double height, bool screen,
                 const DialSettings& s, const DiagramProfile& profile) {
  // Printer frames are inset by 50 units and lose 100 units of width. The printer equation-of-time
  // graph is 1450 units high when the page is wider than it is tall, and 1300 otherwise.
  switch (kind) {
    case DiagramKind::EquationOfTime:
      if (screen) {
        DrawEquationOfTimeGraph(surface, 0, 0, s.DiagramZoneTime, true, height, width, s);
      } else {
        DrawEquationOfTimeGraph(surface, 50, 50, s.DiagramZoneTime, false, width > height ? 1450 : 1300,
                                width - 100, s);
      }
      break;
    case DiagramKind::SunPath:
      if (screen) {
        DrawSunPathDiagram(surface, 0, 0, s.DiagramZoneTime, true, height, width, s, profile);
      } else {
        DrawSunPathDiagram(surface, 50, 50, s.DiagramZoneTime, false, 0.9 * height - 100, width - 100, s, profile);
      }
      break;
    case DiagramKind::Polar:
      DrawPolarSunPathDiagram(surface, width, height, screen, s, profile);
      break;
  }
}

}  // namespace skiagraf
