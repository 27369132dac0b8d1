// The three diagrams on the screen canvas and the printer page.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "base/NumberFormat.h"
#include "diagrams/Diagrams.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

using diagram::HalfDayArc;

// Builds a PenSpec from palette entry k by copying only the red, green and blue bytes of its
// colour, and records k itself in palettePen next to the resolved colour.
PenSpec Pen(const DialSettings& s, int k, double width) {
  PenSpec p;
  const ColorRef c = s.ColorPalette.Pen(k);
  p.color = {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
             static_cast<std::uint8_t>(BlueOf(c))};
  p.width = width;
  p.palettePen = k;
  return p;
}

// Collects the four font fields. When the caller gives no colour, it stays a value-initialised
// Rgb.
FontSpec Font(const std::string& face, double height, bool bold = false, Rgb color = {}) {
  FontSpec f;
  f.face = face;
  f.height = height;
  f.bold = bold;
  f.color = color;
  return f;
}

// Only the colour of palette pen k is used; the width 1 given to Pen is thrown away.
Rgb PenColor(const DialSettings& s, int k) { return Pen(s, k, 1).color; }

// Removes every '&' anywhere in the text, so "a&b&" becomes "ab".
std::string WithoutAmpersand(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}

// Text centred on x, its top at y.
void CentredText(DrawSurface& d, double x, double y, const std::string& text) {
  // The width is measured with the font currently selected on d, so the caller must set the font
  // before calling.
  d.TextOut({x - d.TextWidth(text) / 2, y}, text);
}

// Draws a line point by point, switching to pen 11 where the sun is hidden and
// breaking where the caller says so.
class LineTracer {
 public:
  // maxJump defaults to 1e9, so unless a caller passes a limit, every point after the first is
  // joined to the one before with LineTo.
  LineTracer(DrawSurface& d, PenSpec pen, PenSpec hidden, double maxJump = 1e9)
      : d_(d), pen_(pen), hidden_(hidden), maxJump_(maxJump) {}
  // The first point after construction or after Break only selects the pen and moves to the point.
  // Later points draw from last_. The pen is changed only when the hidden flag differs from the
  // one in force, so a run of equal flags keeps one pen selection.
  void Point(PointD p, bool hidden) {
    if (!running_) {
      d_.SetPen(hidden ? hidden_ : pen_);
      d_.MoveTo(p);
      last_ = p;
      running_ = true;
      hiddenNow_ = hidden;
      return;
    }
    if (hidden != hiddenNow_) {
      d_.SetPen(hidden ? hidden_ : pen_);
      hiddenNow_ = hidden;
    }
    // A line that passes through the zenith jumps from one edge of the azimuth scale
    // to the other: it goes on from there instead of crossing the diagram.
    if (std::fabs(p.x - last_.x) > maxJump_) {
      d_.MoveTo(p);
    } else {
      d_.LineTo(p);
    }
    last_ = p;
  }
  // Draws nothing itself. The next Point starts a new run with MoveTo and selects its pen again.
  void Break() { running_ = false; }
  bool Running() const { return running_; }

 private:
  DrawSurface& d_;
  PenSpec pen_, hidden_;
  double maxJump_;
  // The point most recently passed to Point, used for the jump test. It is read only while
  // running_ is true, so its starting value never matters.
  PointD last_;
  // hiddenNow_ tells whether the pen now selected on d_ is the hidden one.
  bool running_ = false, hiddenNow_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------
void DrawEquationOfTimeGraph(DrawSurface& d, double left, double top, bool zoneTime, bool screen, double height,
                             double width, const DialSettings& s) {
  const int year = s.ReferenceYear;
  // D is in degrees and is zero for local time. For example, zone meridian 15 and longitude 8.6
  // give D = 6.4.
  const double D = zoneTime ? s.ZoneMeridian - s.Longitude : 0.0;
  // With D = 6.4, 4D = 25.6 minutes, which rounds to a shift of 26. The axis numbers are offset by
  // 26, so the curve stays near the centre of the frame.
  const int shift = static_cast<int>(std::lround(4 * D));  // whole minutes on the axis
  // Continuing the example, rest = 6.4 − 26/4 = −0.1 degree. That is −0.4 minute, which is added
  // to every point of the curve.
  const double rest = D - shift / 4.0;                     // degrees left in the curve
  // yearDays is 365, or 366 in a leap year.
  const int yearDays = DayOfYear(year, 12, 31);
  double y0, x0, L, minute, tick, dayScale;
  // In screen pixels, minute is the height of one minute, using integer division first. Height 450
  // gives 450/9 = 50, then 50/5 = 10 px per minute, so ±17 minutes span 340 px. tick = 450/67 = 6
  // px.
  if (screen) {
    y0 = top + std::round(0.45 * height);
    x0 = left + std::round(width / 190 * 8) + 12;
    L = std::round(width / 192 * 180);
    minute = static_cast<int>(height) / 9 / 5.0;
    tick = static_cast<int>(height) / 67;
    dayScale = L / 365;
  } else {
    y0 = top + height / 2;
    // Printer units: width 2000 gives dayScale = 1900/375 ≈ 5.07 units per day.
    dayScale = (width - 100) / 375;
    // The year's 365 days and the numbers left of the axis fill the frame: ten days'
    // width and 40 units stand left of the axis, 60 units stay free on the right.
    x0 = left + 10 * dayScale + 40;
    L = 365 * dayScale;
    minute = 30;
    tick = 3 * dayScale;
  }
  // Y puts positive minutes above y0, because y grows downward on the surface. X maps a day number
  // to x from the axis at x0.
  auto Y = [&](double minutes) { return y0 - minutes * minute; };
  auto X = [&](double day) { return x0 + day * dayScale; };

  // The frame is filled white under a pen-4 outline. The brush is then set back to a default
  // BrushSpec for everything drawn afterwards.
  d.SetBrush({{255, 255, 255}, true});
  d.SetPen(Pen(s, 4, 1));
  d.Rectangle({left, top}, {left + width, top + height});
  d.SetBrush({});

  // Explanations.
  const double bigText = screen ? 30 : 70, smallText = screen ? 18 : 50;
  d.SetFont(Font("Arial", smallText));
  d.TextOut(screen ? PointD{left + 60, top + height - 30} : PointD{left + 300, top + 30},
            Phrase(zoneTime ? 164 : 165));
  d.SetFont(Font("Arial", bigText, true, {160, 160, 160}));
  // captionX places the two grey captions at +12 and −9 minutes, one above and one below the zero
  // line.
  const double captionX = screen ? x0 + 0.33 * L : left + 560 + 12 * tick;
  d.TextOut({captionX, Y(12)}, Phrase(166));
  d.TextOut({captionX, Y(-9)}, Phrase(167));
  d.SetFont(Font("Arial", screen ? 14 : 35));

  // Grid: month boundaries, minute ticks and lines, numbers.
  d.SetPen(Pen(s, 8, s.LineWidth));
  // Months 2 to 13 give the line at the end of each month: the day before the 1st, or the year's
  // last day for 13. The twelve lines therefore end at the right edge of the year.
  for (int month = 2; month <= 13; ++month) {
    const int day = month == 13 ? yearDays : DayOfYear(year, month, 1) - 1;
    d.Line({X(day), Y(-17)}, {X(day), Y(17)});
  }
  // Every minute from −17 to 17 gets a tick left of the axis. Every fifth minute and both ends
  // also get a full-width line and a number. The number shows i + shift, so with shift 26 the zero
  // line is labelled 26.
  for (int i = -17; i <= 17; ++i) {
    d.SetPen(Pen(s, 8, s.LineWidth));
    d.Line({x0 - tick, Y(i)}, {x0, Y(i)});
    if (i % 5 == 0 || std::abs(i) == 17) {
      d.Line({x0, Y(i)}, {x0 + L, Y(i)});
      const std::string number = std::to_string(i + shift);
      // The number is right-aligned 4 units left of the tick and centred vertically on its line,
      // using the font's measured height.
      d.TextOut({x0 - tick - 4 - d.TextWidth(number), Y(i) - d.TextHeight(number) / 2}, number);
    }
  }
  // Both axes are drawn with pen 1 at width 2 over the grid: the zero-minute line and the vertical
  // at x0.
  d.SetPen(Pen(s, 1, 2));
  d.Line({x0, y0}, {x0 + L, y0});
  d.Line({x0, Y(-17)}, {x0, Y(17)});
  d.SetFont(Font("Arial", screen ? 10 * 1.33 : 45));
  // Each month abbreviation is centred on the 5th of its month below the axis. The start of a
  // month gets a long tick that crosses the axis, from 2 ticks below it to 1 tick above. The 10th
  // and 20th get short ticks below.
  for (int month = 1; month <= 12; ++month) {
    CentredText(d, X(DayOfYear(year, month, 5)), y0 + 2 * tick, MonthAbbreviation(month, CurrentLanguage()));
    for (int day : {0, 10, 20}) {
      const double x = X(day == 0 ? DayOfYear(year, month, 1) - 1 : DayOfYear(year, month, day));
      if (day == 0) {
        d.Line({x, y0 + 2 * tick}, {x, y0 - tick});
      } else {
        d.Line({x, y0 + tick}, {x, y0});
      }
    }
  }
  d.SetFont(Font("Arial", screen ? 14 : 35));

  // The curve.
  std::vector<PointD> curve;
  // Samples every third day: 1, 4, 7 and so on. The min clamps the last sample to yearDays + 1, so
  // the curve ends exactly at x0 + L. In a 365-day year, k reaches 364, then 367 is clamped to
  // 366, that point is pushed and the loop breaks.
  for (int k = 1;; k += 3) {
    const int day = std::min(k, yearDays + 1);
    const double e = SunEphemeris(year, day).EquationOfTime;
    // e and rest are added in degrees and turned into minutes by the factor 4. The x position is
    // rounded to a whole unit.
    curve.push_back({x0 + std::round((day - 1) * dayScale), Y(4 * (e + rest))});
    if (day == yearDays + 1) break;
  }
  d.SetPen(Pen(s, 3, 2));
  d.Polyline(curve);
}

// ---------------------------------------------------------------------------
void DrawSunPathDiagram(DrawSurface& d, double left, double top, bool zoneTime, bool screen, double height,
                        double width, const DialSettings& s0, const DiagramProfile& profile) {
  // Works on a copy, so DiagramZoneTime can be forced to zoneTime for ZoneShift and TimeScaleName
  // without changing the caller's settings.
  DialSettings s = s0;
  s.DiagramZoneTime = zoneTime;
  const double phi = s.Latitude;
  const bool south = phi < 0;
  const int w = s.LineWidth;
  // sx and sy are units per degree of azimuth and altitude, and y0 is the horizon. On screen, 90°
  // of altitude fills 80% of the height, with the horizon at 90% of it.
  double sx, sy, y0;
  if (screen) {
    sx = std::round(width / 192 * 180) / 365;
    sy = std::round(0.8 * height) / 90;
    y0 = top + std::round(0.9 * height);
  } else {
    sx = (width - 100) / 375;
    sy = std::round(0.7 * height) / 90;
    y0 = top + std::round(0.85 * height);
  }
  const double x0 = left + std::round(width / 190 * 5) + 2;
  // t is the base tick length, equal to 2.5 degrees of azimuth.
  const double t = std::round(2.5 * sx);
  // Azimuth to x: north at the edges in the north, in the middle in the south.
  auto XA = [&](double a) {
    // In the northern hemisphere, azimuths −180..180 run left to right. In the southern one,
    // 0..180 fill the left half and negatives the right half. So a = 0 sits at x0, and a = −90
    // maps to x0 + 270 sx.
    if (!south) return x0 + (a + 180) * sx;
    return a >= 0 ? x0 + a * sx : x0 + (a + 360) * sx;
  };
  // Altitude is rounded to whole units; azimuth x is not rounded.
  auto P = [&](double h, double a) { return PointD{XA(a), y0 - std::round(h * sy)}; };
  // A point gets the hidden pen if the plane option is on and the sun is behind the dial plane, or
  // if a non-empty profile is shown and the sun is below the profile at that azimuth.
  auto Hidden = [&](double h, double a) {
    return (s.DiagramPlaneSunlight && diagram::BehindPlane(h, a, s.DiagramPlaneInclination, s.DiagramPlaneDeclination)) ||
           (s.DiagramShowProfile && !profile.empty() && h < profile.ElevationAt(a));
  };
  const PenSpec hidden = Pen(s, 11, w);

  // Title.
  const double textHeight = screen ? 14 : (width < 2101 ? 30 : 42);
  d.SetFont(Font("Times New Roman", screen ? 13 : 45, true, PenColor(s, 4)));
  const std::string title = CatalogueText(845) + std::to_string(s.ReferenceYear) + "  ( " + Phrase(131) +
                            FormatReal(phi, 10, 4) + Phrase(105) + Phrase(132) + FormatReal(s.Longitude, 10, 4) +
                            Phrase(105) + ",  " + (CurrentLanguage() == Language::German ? "Zonenmeridian =" : "Zone meridian =") +
                            FormatReal(s.ZoneMeridian, 10, 4) + Phrase(105) + " )";
  d.TextOut({x0, top + 2}, title);
  const double titleHeight = d.TextHeight(title);
  d.SetFont(Font("Times New Roman", textHeight, false, PenColor(s, 4)));
  // The line below the title is placed 1.1 title heights lower. The height is measured with the
  // bold title font before the font changes.
  d.TextOut({x0, top + 2 + titleHeight * 1.1},
            diagram::TimeScaleName(s) + (s.DiagramEotHourLines ? "   " + diagram::LoopRangeText(s.DiagramLoopRange) : ""));

  // Grid.
  const double fullHeight = 90 * sy, fullWidth = 360 * sx;
  d.SetPen(Pen(s, 4, 1));
  // Ticks rise from the horizon at every degree of azimuth. Every 30th tick runs the full height
  // as a grid line, every 10th is 3t long and every 5th is 1.8t.
  for (int a = -180; a <= 180; ++a) {
    const double len = a % 30 == 0 ? fullHeight : a % 10 == 0 ? 3 * t : a % 5 == 0 ? 1.8 * t : t;
    const double x = x0 + (a + 180) * sx;
    d.Line({x, y0}, {x, y0 - len});
  }
  // Altitude ticks work the same way, and every 10° gets a full-width line plus a number centred
  // 3t left of the axis.
  for (int h = 0; h <= 90; ++h) {
    const double len = h % 10 == 0 ? fullWidth : h % 5 == 0 ? 2 * t : t;
    const double y = y0 - h * sy;
    d.Line({x0, y}, {x0 + len, y});
    if (h % 10 == 0) {
      const std::string n = std::to_string(h);
      d.TextOut({x0 - 3 * t - d.TextWidth(n) / 2, y - d.TextHeight(n) / 2}, n);
    }
  }
  d.TextOut({x0 + 2 * t, y0 - fullHeight + 0.3 * textHeight}, Phrase(221));
  // The two axes are thick and the top and right frame lines are thin. LineTo continues from the
  // right end of the top line down to the horizon.
  d.SetPen(Pen(s, 4, 2));
  d.Line({x0, y0}, {x0 + fullWidth, y0});
  d.Line({x0, y0}, {x0, y0 - fullHeight});
  d.SetPen(Pen(s, 4, 1));
  d.Line({x0, y0 - fullHeight}, {x0 + fullWidth, y0 - fullHeight});
  d.LineTo({x0 + fullWidth, y0});
  for (int a = -180; a <= 180; a += 30) {
    // In the southern hemisphere each grid position is labelled with the azimuth XA puts there.
    // For example, the left edge (a = −180) reads 0 and the centre reads 180.
    const int shown = south ? (a <= 0 ? a + 180 : a - 180) : a;
    CentredText(d, x0 + (a + 180) * sx, y0 + 0.5 * t, std::to_string(shown));
  }
  d.TextOut({x0 + fullWidth + t, y0 + 0.5 * t}, "Azi");
  // Direction names under the azimuths they denote.
  d.SetFont(Font("Times New Roman", textHeight, true, PenColor(s, 3)));
  // The phrase is stripped of '&', and any leading spaces are removed.
  auto Name = [&](int phrase) {
    std::string n = WithoutAmpersand(Phrase(phrase));
    n.erase(0, n.find_first_not_of(' '));
    return n;
  };
  const double yNames = y0 + 0.5 * t + 1.3 * textHeight;
  CentredText(d, XA(-90), yNames, Name(2));
  CentredText(d, XA(90), yNames, Name(3));
  // The azimuth at the centre gets its name once. The azimuth at both edges gets its name twice,
  // once flush with each edge, measured in the current bold font.
  CentredText(d, south ? XA(180) : XA(0), yNames, Name(south ? 0 : 1));
  CentredText(d, x0 + d.TextWidth(Name(south ? 1 : 0)) / 2, yNames, Name(south ? 1 : 0));
  CentredText(d, x0 + fullWidth - d.TextWidth(Name(south ? 1 : 0)) / 2, yNames, Name(south ? 1 : 0));

  // Trace of the dial plane.
  if (s.DiagramPlaneSunlight) {
    const double i = s.DiagramPlaneInclination, a = s.DiagramPlaneDeclination;
    d.SetPen(Pen(s, 10, w + 1));
    // A plane within 0.01° of vertical meets the sky along two verticals at its declination ±90°,
    // wrapped into −180..180. For example, declination 120 gives 30 and 210 → −150.
    if (std::fabs(90 - i) < 0.01) {
      for (double az : {a - 90, a + 90}) {
        const double norm = az < -180 ? az + 360 : az > 180 ? az - 360 : az;
        d.Line(P(0, norm), P(90, norm));
      }
    } else {
      // PlaneHorizonAltitude is sampled every 0.25° of azimuth. Only altitudes from −0.3 to 90 are
      // drawn, with slight negatives clamped onto the horizon. A sample that follows an outside
      // one starts a new run with MoveTo.
      bool running = false;
      // 180.0001 keeps the +180 sample despite floating accumulation.
      for (double az = -180; az <= 180.0001; az += 0.25) {
        const double h = diagram::PlaneHorizonAltitude(az, i, a);
        const bool inside = h >= -0.3 && h <= 90;
        // The trace breaks where the azimuth scale wraps around in the south.
        const bool wrap = south && az > 0 && az - 0.25 < 0;
        if (inside && running && !wrap) {
          d.LineTo(P(std::max(h, 0.0), az));
        } else if (inside) {
          d.MoveTo(P(std::max(h, 0.0), az));
        }
        running = inside;
      }
    }
  }

  // Horizon profile and its name.
  DrawHorizonProfile(d, profile, Pen(s, 4, w), P, false);
  if (s.DiagramShowProfile && !profile.empty()) {
    d.SetFont(Font("Times New Roman", textHeight, true, {255, 0, 0}));
    // The profile name is drawn near the top left, at altitude 88°.
    d.TextOut({x0 + 10 * sx, y0 - 88 * sy}, profile.name);
  }

  // tropics is true when the absolute latitude is at most the solstice declination.
  const bool tropics = std::fabs(phi) <= s.SolsticeDeclination;
  const double noonBreak = south ? -0.03 : -0.01;
  // Date lines.
  for (const auto& line : diagram::RectangularDateLines(ComputeObliquityData(s.ReferenceYear), s.AzimuthDateLinesPerMonth)) {
    // H0 is the hour angle of sunset. Date lines with H0 ≤ 0 are skipped.
    const double H0 = HalfDayArc(line.declination, phi);
    if (H0 <= 0) continue;
    // Main lines use pen 1 at width w + 1, and the others use pen 9. No maxJump is given, so every
    // point after the first is joined.
    LineTracer tracer(d, line.main ? Pen(s, 1, w + 1) : Pen(s, 9, w), hidden);
    bool broken = false;
    double ha = -H0;
    while (true) {
      // In the tropics the line is split once, at noon. The morning half ends at the point for
      // hour angle noonBreak. After Break, the afternoon half starts at the same altitude with the
      // azimuth negated, so no segment joins the two halves.
      if (tropics && !broken && ha >= 0) {
        broken = true;
        const HorizontalPosition q = HorizontalCoordinates(noonBreak, line.declination, phi);
        tracer.Point(P(q.Altitude, q.Azimuth), Hidden(q.Altitude, q.Azimuth));
        tracer.Break();
        tracer.Point(P(q.Altitude, -q.Azimuth), Hidden(q.Altitude, -q.Azimuth));
      }
      const HorizontalPosition p = HorizontalCoordinates(ha, line.declination, phi);
      // The azimuth of a morning point at the lower culmination reads as morning.
      const double az = (ha < 0 && p.Azimuth == 180) ? -180 : p.Azimuth;
      tracer.Point(P(p.Altitude, az), Hidden(p.Altitude, az));
      if (ha >= H0) break;
      // The step is 0.5° of hour angle while the altitude is at least 1°, and 0.1° nearer the
      // horizon. Clamping to H0 makes the last point exactly sunset, and the loop ends after
      // drawing it.
      ha = std::min(ha + (p.Altitude >= 1 ? 0.5 : 0.1), H0);
    }
  }

  // Zodiac symbols beside the noon points.
  const ObliquityData ob = ComputeObliquityData(s.ReferenceYear);
  // kFirstHalf[k] is drawn left of noon point k for every k, and kSecondHalf[k] right of it only
  // for k 2 to 6. The loop never reads index 0 of either table.
  static const int kFirstHalf[8] = {0, 9, 10, 11, 0, 1, 2, 3};
  static const int kSecondHalf[8] = {0, 0, 8, 7, 6, 5, 4, 0};
  d.SetFont(Font("Wingdings", textHeight * 1.3, false, PenColor(s, 3)));
  for (int k = 1; k <= 7; ++k) {
    // Uses the noon position at hour angle 0.01 for each of the seven declinations. A symbol is
    // skipped when that point is below the horizon.
    const HorizontalPosition p = HorizontalCoordinates(0.01, ob.ZodiacDeclinations[static_cast<size_t>(k)], phi);
    if (p.Altitude < 0) continue;
    const PointD at = P(p.Altitude, p.Azimuth);
    const double gap = 3 * sx;
    const std::string first = ZodiacSymbol(kFirstHalf[k]);
    // The symbol is right-aligned 3° of azimuth left of the point and raised 1.4 text heights.
    d.TextOut({at.x - gap - d.TextWidth(first), at.y - textHeight * 1.4}, first);
    if (k >= 2 && k <= 6) d.TextOut({at.x + gap, at.y - textHeight * 1.4}, ZodiacSymbol(kSecondHalf[k]));
  }

  // Hour lines.
  const int n = diagram::HourSubdivisions(s);
  const auto days = diagram::HourLineDays(s, false);
  d.SetFont(Font("Times New Roman", textHeight, false, PenColor(s, 2)));
  for (int hour = 0; hour <= 24; ++hour) {
    for (int m = 0; m <= n; ++m) {
      // Degrees of hour angle. Hour 12 with m = 0 gives 0. Hour 13 with m = 2 and n = 3 gives (0.5
      // + 1)·15 = 22.5.
      double ha = (static_cast<double>(m) / (n + 1) + hour - 12) * 15;
      if (std::fabs(ha) < 0.02) ha = 0.02;
      // In zone time the clock line moves by longitude − zone meridian; in local time ZoneShift is
      // 0.
      ha -= diagram::ZoneShift(s);
      const int width = m == 0 ? w + 1 : w;
      // The tracer is built when the first day is seen, because its pens depend on which half of
      // the loop that day is in.
      std::optional<LineTracer> tracer;
      bool secondHalf = false;
      std::optional<PointD> end;
      for (const auto& day : days) {
        const double hourAngle = s.DiagramEotHourLines ? ha + day.equationOfTime : ha;
        const HorizontalPosition p = HorizontalCoordinates(hourAngle, day.declination, phi);
        const bool second = s.DiagramEotHourLines && day.secondHalf;
        // When the half of the equation-of-time loop changes, the tracer is rebuilt with other
        // pens and a jump limit of 180 sx, which is half the azimuth scale. If the old run was
        // still going, the new one starts at the last drawn point, so the loop stays joined.
        if (!tracer || second != secondHalf) {
          const PenSpec pen = second ? Pen(s, m == 0 ? 7 : 9, width) : Pen(s, m == 0 ? 2 : 8, width);
          const bool wasRunning = tracer && tracer->Running();
          tracer.emplace(d, pen, Pen(s, 11, width), 180 * sx);
          secondHalf = second;
          if (wasRunning && end) tracer->Point(*end, false);
        }
        // A running line breaks once the altitude drops to −0.1 or lower. A stopped line resumes
        // only at 0 or above. Between −0.1 and 0, a running line goes on.
        if (tracer->Running() && p.Altitude <= -0.1) {
          tracer->Break();
          continue;
        }
        if (!tracer->Running() && p.Altitude < 0) continue;
        end = P(p.Altitude, p.Azimuth);
        tracer->Point(*end, Hidden(p.Altitude, p.Azimuth));
        // The address comparison finds the last element of days. The whole-hour number sits 1.3
        // text heights above that point, if it is above the horizon.
        if (m == 0 && &day == &days.back() && p.Altitude >= 0) {
          const std::string number = std::to_string(hour);
          d.TextOut({end->x - d.TextWidth(number) / 2, end->y - textHeight * 1.3}, number);
        }
      }
    }
  }

  // Sunlit times of the plane.
  if (s.DiagramPlaneSunlight) {
    // The printer font is 43 for widths of 2000 or more, and 32 otherwise.
    d.SetFont(Font("Times New Roman", screen ? textHeight : (width >= 2000 ? 43 : 32), false, PenColor(s, 4)));
    std::string wall = WithoutAmpersand(CatalogueText(402));
    wall.erase(std::remove(wall.begin(), wall.end(), ':'), wall.end());
    const std::string text = CatalogueText(900) + ":  " + diagram::SunlitPeriodText(s) + "  " +
                             diagram::TimeScaleName(s) + ",  " + wall + " = " +
                             FormatReal(s.DiagramPlaneDeclination, 5, 1) + CatalogueText(20) + ",  " +
                             WithoutAmpersand(CatalogueText(912)) + " = " +
                             FormatReal(s.DiagramPlaneInclination, 5, 1) + CatalogueText(20);
    // The line goes 2.8 text heights below the tick labels, under the direction names.
    d.TextOut({left + (screen ? 10 : 50), y0 + 0.5 * t + 2.8 * textHeight}, text);
  }
}

// ---------------------------------------------------------------------------
void DrawPolarSunPathDiagram(DrawSurface& d, double width, double height, bool screen, const DialSettings& s,
                             const DiagramProfile& profile) {
  const double phi = s.Latitude;
  const bool south = phi < 0;
  const int w = s.LineWidth;
  // R is the radius of the horizon circle: 8/21 of the screen height, or 800 printer units.
  const double R = screen ? std::round(height * 8 / 21) : 800;
  const double cx = width / 2, cy = height / 2;
  // Altitude 0 lies on radius R and 90 at the centre, linearly in between. The azimuth is turned
  // by 180°: a = 0 lands below the centre, and a = 90 gives sin 270 = −1, which lands left of it.
  auto P = [&](double h, double a) {
    const double r = R - R * h / 90;
    return PointD{cx + r * std::sin((a + 180) * kDegToRad), cy - r * std::cos((a + 180) * kDegToRad)};
  };
  // Here only the profile hides points, and only at altitudes of 0 or more; the dial plane plays
  // no part.
  auto Hidden = [&](double h, double a) {
    return s.DiagramShowProfile && !profile.empty() && h >= 0 && h < profile.ElevationAt(a);
  };
  const double textHeight = screen ? 14 : 35;

  // Grid.
  d.SetFont(Font("Arial", textHeight, false, PenColor(s, 4)));
  d.SetPen(Pen(s, 4, 1));
  // The axis cross reaches 1.11 R each way from the centre.
  d.Line({cx - R * 1.11, cy}, {cx + R * 1.11, cy});
  d.Line({cx, cy - R * 1.11}, {cx, cy + R * 1.11});
  const std::string east = CharacterSlice(Phrase(2), 3, 7), west = CharacterSlice(Phrase(3), 3, 7);
  d.TextOut({cx + R * 1.13, cy - textHeight / 2}, east);
  d.TextOut({cx - R * 1.13 - d.TextWidth(west), cy - textHeight / 2}, west);
  const std::string pole = WithoutAmpersand(Phrase(south ? 1 : 0));
  // The name goes above the circle in the northern hemisphere and below it in the southern one.
  CentredText(d, cx, south ? cy + R * 1.12 : cy - R * 1.12 - textHeight, pole);
  d.SetPen(Pen(s, 9, 1));
  // Circles are drawn every 10° of altitude, from the horizon (i = 0) to 80° (i = 8). Only 20, 40,
  // 60 and 80 are numbered.
  for (int i = 0; i <= 8; ++i) {
    const double r = R - i * R / 9;
    d.Ellipse({cx - r, cy - r}, {cx + r, cy + r});
    if (i % 2 == 0 && i > 0) {
      CentredText(d, cx + textHeight * 0.8, (south ? cy - r - textHeight : cy + r), std::to_string(10 * i));
    }
  }
  for (int g = 10; g <= 360; g += 10) {
    // Radials every 10° of azimuth run out to the horizon. They start at 70° of altitude, or at
    // 80° on multiples of 30, so those reach closer to the centre.
    const double r1 = R - R * (g % 30 == 0 ? 80 : 70) / 90;
    const double c = std::cos(g * kDegToRad), sn = std::sin(g * kDegToRad);
    d.Line({cx + r1 * sn, cy - r1 * c}, {cx + R * sn, cy - R * c});
  }
  d.SetPen(Pen(s, 4, 1));
  for (int g = 1; g <= 360; ++g) {
    // Outer scale ticks point outward every degree. Their lengths are 3% to 11% of R, the longest
    // at multiples of 30.
    const double len = g % 30 == 0 ? 0.11 : g % 10 == 0 ? 0.07 : g % 5 == 0 ? 0.05 : 0.03;
    const double c = std::cos(g * kDegToRad), sn = std::sin(g * kDegToRad);
    d.Line({cx + R * sn, cy - R * c}, {cx + R * (1 + len) * sn, cy - R * (1 + len) * c});
  }

  DrawHorizonProfile(d, profile, Pen(s, 4, w), P, true);

  // Date lines.
  const double longitude = s.DiagramZoneTime ? s.Longitude : s.ZoneMeridian;
  for (const auto& line : diagram::PolarDateLines(ComputeObliquityData(s.ReferenceYear), s.AzimuthDateLinesPerMonth)) {
    LineTracer tracer(d, line.main ? Pen(s, 1, w + 1) : Pen(s, 8, w), Pen(s, 11, w));
    double previous = -90;
    // The clock runs from 1 to 23 hours; 23.0001 keeps the last sample despite floating
    // accumulation.
    for (double time = 1; time <= 23.0001;) {
      const HorizontalPosition p = PositionForDeclination(time, phi, longitude, s.ZoneMeridian, line.declination);
      // Only altitudes strictly between 0 and 89.9 are plotted. Any other sample breaks the run.
      if (p.Altitude > 0 && p.Altitude < 89.9) {
        tracer.Point(P(p.Altitude, p.Azimuth), Hidden(p.Altitude, p.Azimuth));
      } else {
        tracer.Break();
      }
      previous = p.Altitude;
      // The step follows the altitude just plotted: 0.1 hour at 1.5° or higher, 0.025 hour below
      // that.
      time += previous >= 1.5 ? 0.1 : 0.025;
    }
  }

  // Hour lines with their numbers.
  const int n = diagram::HourSubdivisions(s);
  // labelDay is the solstice day used to place the numbers: 21 June in the north, 21 December in
  // the south.
  const int labelDay = south ? DayOfYear(s.ReferenceYear, 12, 21) : DayOfYear(s.ReferenceYear, 6, 21);
  const int june21 = DayOfYear(s.ReferenceYear, 6, 21), december21 = DayOfYear(s.ReferenceYear, 12, 21);
  d.SetFont(Font("Arial", textHeight, false, PenColor(s, 2)));
  for (int hour = 3; hour <= 21; ++hour) {
    for (int k = 0; k <= n; ++k) {
      const double clock = hour + static_cast<double>(k) / (n + 1);
      // At hour 21 only the whole hour is drawn. For example, with n = 3, k = 1 gives 21.25, which
      // triggers the break.
      if (clock >= 21.1) break;
      LineTracer tracer(d, k == 0 ? Pen(s, 2, w + 1) : Pen(s, 3, w), Pen(s, 11, w));
      // Samples the odd days 1..29 of every month. With equation-of-time lines, range 0 keeps days
      // up to 21 December, 1 keeps 21 June to 21 December, and 2 keeps days up to 21 June.
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 29; day += 2) {
          const int n0 = DayOfYear(s.ReferenceYear, month, day);
          if (s.DiagramEotHourLines) {
            if (s.DiagramLoopRange == 0 && n0 > december21) continue;
            if (s.DiagramLoopRange == 1 && (n0 < june21 || n0 > december21)) continue;
            if (s.DiagramLoopRange == 2 && n0 > june21) continue;
          }
          const SunPosition p = SunPositionAtTime(s.ReferenceYear, n0, s.DiagramEotHourLines, clock, phi, longitude,
                                                  s.ZoneMeridian);
          if (p.Altitude > 0) {
            tracer.Point(P(p.Altitude, p.Azimuth), Hidden(p.Altitude, p.Azimuth));
          } else {
            tracer.Break();
          }
        }
      }
      if (k == 0) {
        const SunPosition p = SunPositionAtTime(s.ReferenceYear, labelDay, s.DiagramEotHourLines, clock, phi,
                                                longitude, s.ZoneMeridian);
        if (p.Altitude > 0) {
          // The number is placed 3° of altitude lower than the hour's point on labelDay, which is
          // outward on the chart.
          const PointD at = P(p.Altitude - 3, p.Azimuth);
          CentredText(d, at.x, at.y - textHeight / 2, std::to_string(hour));
        }
      }
    }
  }

  // Texts.
  const double x = screen ? 10 : 50;
  double y = screen ? 8 : 50;
  d.SetFont(Font("Arial", screen ? 20 : 45, true, PenColor(s, 4)));
  d.TextOut({x, y}, CatalogueText(69));
  // Below the heading, the remaining lines step down 1.4 text heights each.
  y += (screen ? 20 : 45) * 1.4;
  d.SetFont(Font("Arial", textHeight, false, PenColor(s, 4)));
  const std::string lines[] = {
      Phrase(131) + FormatReal(phi, 5, 2) + Phrase(105) + Phrase(132) + FormatReal(s.Longitude, 5, 2) + Phrase(105),
      CatalogueText(s.DiagramZoneTime ? 307 : 308) + " " + Phrase(s.DiagramEotHourLines ? 141 : 142) + " = " +
          diagram::TimeScaleName(s),
      CharacterSlice(diagram::LoopRangeText(s.DiagramLoopRange), 3, 27)};
  for (const std::string& line : lines) {
    d.TextOut({x, y}, line);
    y += textHeight * 1.4;
  }
}

}  // namespace skiagraf
