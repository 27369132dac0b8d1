// The fixed cylinder with a radial gnomon whose tip is a nodus, and the polar style
// through that nodus.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "astro/Ephemeris.h"
#include "astro/RiseSet.h"
#include "base/NumberFormat.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialText.h"
#include "dials/cylinder/CylinderDials.h"
#include "dials/cylinder/CylinderLayout.h"
#include "text/Texts.h"

namespace skiagraf {

using namespace cylinder;

double PolarCylinderTau(double radius, double gnomon) {
  if (radius <= 0 || radius + gnomon <= 0) return 0;
  return std::acos(std::clamp(radius / (radius + gnomon), -1.0, 1.0));
}

std::optional<MmPoint> PolarCylinderShadow(double azimuth, double altitude, double R, double g, double D) {
  // 1., 2. The azimuth from the gnomon's direction, and the reachable angle.
  const double dA = std::remainder(azimuth - D, 360.0);
  const double tau = PolarCylinderTau(R, g);
  if (std::fabs(dA) * kDegToRad > std::numbers::pi / 2 - tau) return std::nullopt;
  const bool steep = std::fabs(altitude) > 89;
  // A sun straight in front of the gnomon: the shadow falls below the nodus.
  if (std::fabs(dA) < 0.01) return MmPoint{0, steep ? 10000 : g * TanD(altitude)};
  // 3. The central angle of the hit, from the sine rule in the triangle of axis,
  // nodus and hit point (the near intersection).
  const double sinAlpha = SinD(dA) * (R + g) / R;
  if (std::fabs(sinAlpha) > 1) return std::nullopt;
  const double alpha = std::asin(std::fabs(sinAlpha));
  const double o = (dA > 0 ? 1 : -1) * (alpha - std::fabs(dA) * kDegToRad);
  if (std::fabs(o) > tau) return std::nullopt;
  // 4. Arc length across, the drop over the horizontal distance from the nodus down.
  return MmPoint{o * R, steep ? 10000 : R * std::sin(o) * TanD(altitude) / SinD(dA)};
}

namespace {

struct PolarLine {
  LineFamily family;
  double value;  // clock hour, temporal hour or hours after sunrise / sunset
  bool full;
  int pen;
};

}  // namespace

Drawing BuildPolarCylinderDial(const DialSettings& s, const CylinderDialRequest& r) {
  const CylinderPage& page = r.page;
  Drawing d(page.width, page.height);
  const double m = page.margin, px = page.unit;
  const double Wu = page.width - 2 * m, Hu = page.height - 2 * m;
  const double f = page.labelFont;

  const auto planned = PlanTemporalAndOldHours(d, s, page, AltitudeDialTitle(AltitudeDialKind::Shepherd).first);
  if (!planned) return d;
  const HourLinePlan& plan = *planned;

  const double R = s.CylinderRadius * r.zoom * page.dialScale;
  const double g = std::round(s.PolarCylinderGnomon * 100) / 100 * r.zoom * page.dialScale;
  const double D = s.WallDeclination;
  const double phi = s.Latitude, eps = s.Obliquity;
  const MmPoint O = page.origin ? *page.origin : MmPoint{m + Wu / 2, m + Hu / 5};
  const double tau = PolarCylinderTau(R, g);
  const double lowest = m, highest = page.height - m;  // the drawing's vertical limits
  const auto map = [&](double azimuth, double altitude) -> std::optional<MmPoint> {
    const auto p = PolarCylinderShadow(azimuth, altitude, R, g, D);
    if (!p) return std::nullopt;
    const MmPoint q{O.x + p->x, O.y + p->y};
    if (q.y < lowest || q.y > highest) return std::nullopt;
    return q;
  };
  const auto sample = [&](double azimuth, double altitude) {
    const auto p = map(azimuth, altitude);
    return LineSample{p.value_or(MmPoint{}), p.has_value()};
  };
  const auto identity = [](MmPoint p) { return p; };
  const double noJump = 2 * page.width;  // the mapped points never wrap

  // 1. Frame and grid.
  UsableFrame(d, s, page);
  if (r.grid) {
    const Stroke gridPen = PalettePen(s, 9);
    for (double x = O.x - std::floor((O.x - m) / 10) * 10; x <= page.width - m; x += 10)
      d.Line({ElementKind::Grid}, gridPen, {{x, m}, {x, page.height - m}});
    for (double y = O.y - std::floor((O.y - m) / 10) * 10; y <= page.height - m; y += 10)
      d.Line({ElementKind::Grid}, gridPen, {{m, y}, {page.width - m, y}});
  }

  // 2. The reachable strip through the gnomon's foot, with end ticks.
  {
    const Stroke purple{0, kPurple};
    const double half = tau * R, tick = page.dialScale;
    d.Line({ElementKind::GnomonFigure}, purple, {{O.x - half, O.y}, {O.x + half, O.y}});
    for (double x : {O.x - half, O.x + half})
      d.Line({ElementKind::GnomonFigure}, purple, {{x, O.y - tick}, {x, O.y + tick}});
  }

  // Declinations run from the winter to the summer side of the style (sigma = -1:
  // south of the equator, or a gnomon turned north).
  const double sigma = phi > 0 && std::fabs(D) < 90 ? 1 : -1;

  // 3. The pole point: where the polar style meets the surface, the shadow of the
  // pole that the full hour lines come out of. It is the pole on the lines' own
  // side (the south pole for a northern dial with a gnomon turned south).
  {
    const HorizontalPosition pole = HorizontalCoordinates(15, -sigma * 89.95, phi);
    if (const auto p = map(pole.Azimuth, pole.Altitude)) {
      const double rr = page.dialScale;
      Element e;
      e.shape = Shape::Ellipse;
      e.tag = {ElementKind::StyleTriangle};
      e.stroke = PalettePen(s, 1);
      e.points = {{p->x - rr, p->y - rr}, {p->x + rr, p->y + rr}};
      d.Add(std::move(e));
    }
  }

  TextStyle nf;
  nf.sizeMm = f;
  nf.bold = true;
  const auto number = [&](const ElementTag& tag, int pen, MmPoint at, int hour) {
    std::vector<MmPoint> places;
    for (double k : {0.9, 1.6, 2.3})
      for (const auto& [dx, dy] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {-1.0, 0.0}, {0.0, -1.0}})
        places.push_back({at.x + dx * k * f, at.y + dy * k * f});
    PlacedText(d, {ElementKind::HourNumber, tag.family, tag.time}, PalettePen(s, pen), std::move(places),
               std::to_string(hour), nf);
  };
  const int year = s.ReferenceYear;
  const int june21 = DayOfYear(year, 6, 21), dec21 = DayOfYear(year, 12, 21), dec31 = DayOfYear(year, 12, 31);

  // 4. Hour lines: mean time first.
  if (s.CylinderEotConstruction) {
    const int parts = 60 / HourIntervalMinutes(s.EotHourInterval);
    const double reference = s.PlanarLocalTime ? s.ZoneMeridian : s.Longitude;
    for (int hour = s.EotTimeStart; hour <= s.EotTimeEnd; ++hour)
      for (int j = 0; j < parts; ++j) {
        const double T = hour + static_cast<double>(j) / parts;
        if (T > s.EotTimeEnd + 1e-9) break;
        // The figure-eight of the year, drawn as the branches of the declination
        // rising (to 21 June, and after 21 December) and falling; they meet at the
        // solstices.
        std::vector<LineSample> rising, falling, winter;
        std::optional<MmPoint> labelAt;
        for (const int day : SampleDays(1, dec31, {june21, dec21})) {
          const SunPosition p = SunPositionAtTime(year, day, true, T, phi, reference, s.ZoneMeridian);
          const LineSample q = sample(p.Azimuth, p.Altitude);
          if (day <= june21) rising.push_back(q);
          if (day >= june21 && day <= dec21) falling.push_back(q);
          if (day >= dec21) winter.push_back(q);
          if (q.visible && (!labelAt || std::abs(day - june21) <= 1)) labelAt = q.p;
        }
        const ElementTag tag{ElementKind::HourLine, LineFamily::Mean, T};
        ElementTag up = tag, down = tag;
        up.declinationTrend = 1;
        down.declinationTrend = -1;
        const Stroke pen = PalettePen(s, j == 0 ? 2 : 6, s.LineWidth);
        AddPieces(d, up, pen, JoinSamples(rising, noJump, std::nullopt), identity);
        AddPieces(d, down, pen, JoinSamples(falling, noJump, std::nullopt), identity);
        AddPieces(d, up, pen, JoinSamples(winter, noJump, std::nullopt), identity);
        if (j == 0 && labelAt) number(tag, 2, *labelAt, hour);
      }
  }

  // Temporal and ordinary lines walk the declinations at a fixed hour angle.
  const auto declinationLine = [&](const ElementTag& tag, int pen, double from, auto hourAngleOf, bool label) {
    std::vector<LineSample> samples;
    std::optional<MmPoint> labelAt;
    // Steps of 0.15 degrees, the last one shortened to end on the solstice.
    const double end = sigma * eps;
    const int steps = static_cast<int>(std::ceil(std::fabs(end - from) / 0.15 - 1e-9));
    for (int n = 0; n <= steps; ++n) {
      const double delta = n == steps ? end : from + n * 0.15 * sigma;
      const auto t = hourAngleOf(delta);
      if (!t) {
        samples.push_back({});
        continue;
      }
      const HorizontalPosition p = HorizontalCoordinates(*t, delta, phi);
      const LineSample q = sample(p.Azimuth, p.Altitude);
      samples.push_back(q);
      if (q.visible && std::fabs(delta - eps) < 0.075) labelAt = q.p;
    }
    AddPieces(d, tag, PalettePen(s, pen, s.LineWidth), JoinSamples(samples, noJump, std::nullopt), identity);
    if (label && labelAt) number(tag, pen == 10 ? 10 : 2, *labelAt, static_cast<int>(std::lround(tag.time)));
  };

  for (const HourLine& h : plan.lines) {
    if (h.family != HourFamily::Temporal) continue;
    const auto hourAngle = [&](double delta) -> std::optional<double> {
      const SemiDiurnalArcResult arc = SemiDiurnalArc(delta, phi);
      return (h.value - 6) * arc.HourAngle / 6;
    };
    declinationLine({ElementKind::HourLine, LineFamily::Temporal, h.value}, h.full ? 10 : 5, -sigma * eps, hourAngle,
                    h.full);
  }

  if (s.ApparentTimeLines) {
    const int parts = 60 / HourIntervalMinutes(s.HourInterval);
    const double shift = s.LocalTime ? 0 : s.Longitude - s.ZoneMeridian;
    for (int i = s.DialTimeStart; i <= s.DialTimeEnd; ++i)
      for (int j = 0; j < parts; ++j) {
        const double T = i + static_cast<double>(j) / parts;
        if (T > s.DialTimeEnd + 1e-9) break;
        const double H = 15 * (T - 12) - shift;
        // Full hours start at the pole, so that they show the style's shadow.
        declinationLine({ElementKind::HourLine, LineFamily::Apparent, T}, j == 0 ? 2 : 8,
                        j == 0 ? -sigma * 89.7 : -sigma * eps, [H](double) { return std::optional<double>(H); },
                        j == 0);
      }
  }

  // Babylonian and Italian hours over the second half-year, 2 days apart.
  for (const HourFamily family : {HourFamily::Babylonian, HourFamily::Italian})
    for (const HourLine& h : plan.lines) {
      if (h.family != family) continue;
      std::vector<LineSample> samples;
      for (int day = june21;; day = std::min(day + 2, dec21)) {
        const LineSun sun = SunOnHourLine(s, h, day);
        samples.push_back(sample(sun.azimuth, sun.altitude));
        if (day >= dec21) break;
      }
      const bool babylonian = family == HourFamily::Babylonian;
      const int pen = !h.full ? 5 : (babylonian ? 7 : 6);
      AddPieces(d, {ElementKind::HourLine, babylonian ? LineFamily::Babylonian : LineFamily::Italian, h.value},
                PalettePen(s, pen, s.LineWidth), JoinSamples(samples, noJump, std::nullopt), identity);
    }

  // 5. Date lines: over the day in zone time.
  const int every = s.DateLineMode == '0' ? 6 : 18;
  for (int i = 0; i <= 36; i += every) {
    const double delta = s.EclipticDeclinations[i];
    std::vector<LineSample> samples;
    for (double t = 0.05; t <= 23.95 + 1e-9; t += 0.05) {
      const HorizontalPosition p = PositionForDeclination(t, phi, s.Longitude, s.ZoneMeridian, delta);
      samples.push_back(sample(p.Azimuth, p.Altitude));
    }
    ElementTag tag{ElementKind::DateLine};
    tag.declination = Angle::Degrees(delta);
    AddPieces(d, tag, PalettePen(s, 1, s.LineWidth), JoinSamples(samples, noJump, std::nullopt), identity);
  }

  // 6. Title block, lower left.
  TitleBlock(d, s, page, {m + 3 * px + f, page.height - m - 4.2 * f}, m + 0.4 * Wu,
             Bilingual(" (Polstab)", " (Polar Style)"), plan.temporalDrawn, {});
  return d;
}

}  // namespace skiagraf
