// The diagrams as HPGL plotter files, in plain plotter units.
#include <algorithm>
#include <cmath>

#include "astro/RiseSet.h"
#include "base/NumberFormat.h"
#include "diagrams/Diagrams.h"
#include "text/Texts.h"

namespace skiagraf {
namespace {

// HpglInt formats each coordinate. PU and PD put a semicolon and the HPGL pen-up or pen-down
// command in front of a pair.
std::string Pair(double x, double y) { return HpglInt(x) + " " + HpglInt(y); }
std::string PU(double x, double y) { return ";PU " + Pair(x, y); }
std::string PD(double x, double y) { return ";PD " + Pair(x, y); }
// LB labels end with ETX (0x03), which is HPGL's default terminator. LBb puts a space after LB,
// and that space becomes part of the printed label.
std::string LB(double x, double y, const std::string& text) { return PU(x, y) + ";LB" + text + '\x03'; }
std::string LBb(double x, double y, const std::string& text) { return PU(x, y) + ";LB " + text + '\x03'; }

// A catalogue or phrase text without "&" and ":".
std::string Plain(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '&' || c == ':'; }), text.end());
  return text;
}
std::string NoAmpersand(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  return text;
}
std::string TrimLeft(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
void WriteEquationOfTimeGraphHpgl(HpglWriter& w, const DialSettings& s, const EotPlotOptions& o) {
  const int year = s.ReferenceYear;
  // r = −1 reverses the direction of the minute scale and negates the numbers. v scales the
  // spacing between minutes.
  const double r = o.mirror ? -1 : 1, v = o.yFactor;
  // 2000·8/190 = 84.2, which rounds to 84, so x0 = 182. Coordinates are written multiplied by 4.
  const double x0 = 100 + std::round(2000.0 * 8 / 190) - 2;
  double y0 = 100 + 1500 / 2;
  int shift = 0;
  double rest = 0;
  if (o.zoneTime) {
    const double D = s.ZoneMeridian - s.Longitude;
    // shift is truncated toward zero. For example, D = 6.4 gives 4D = 25.6, so shift = 25 and rest
    // = 0.6/4 = 0.15° (0.6 minute).
    shift = static_cast<int>(std::trunc(4 * D));
    rest = (4 * D - shift) / 4;
    y0 -= shift * r;
  }
  // Each day takes 5 units, so xe is the right end of the year after the ×4 scaling.
  const int L = DayOfYear(year, 12, 31);
  const double xe = 4 * (x0 + 5 * L);
  // Both map minute m to 30v units per minute from y0. Yg rounds after the ×4 scaling, while Yt
  // rounds the offset before it.
  auto Yg = [&](int m) { return std::round(4 * (y0 + r * 30 * v * m)); };
  auto Yt = [&](int m) { return 4 * (y0 + r * std::round(30 * v * m)); };
  auto Day = [&](int month, int day) {
    // Day 0 of a month is the last day of the month before; month 13 ends the year.
    if (month == 13) return day == 0 ? L : L + day;
    return day == 0 ? DayOfYear(year, month, 1) - 1 : DayOfYear(year, month, day);
  };

  // IN initialises the plotter, SP selects a pen and SI sets the absolute character size.
  w.Write("IN;SP 8;");
  w.Write("SI 0.14, 0.24;SP 8");
  for (int m : {-17, -15, -10, -5, 0, 5, 10, 15, 17}) w.Write(PU(4 * x0, Yg(m)) + PD(xe, Yg(m)));
  for (int month = 2; month <= 13; ++month) {
    const double x = 4 * (x0 + 5 * Day(month, 0));
    w.Write(PU(x, Yg(17)) + PD(x, Yg(-17)));
  }
  w.Write(";SP 1");
  // Every minute gets a 15-unit tick. Every fifth minute and both ends also get a number, printed
  // as (shift + m)·r.
  for (int m = -17; m <= 17; ++m) {
    w.Write(PU(4 * x0, Yt(m)) + PD(4 * (x0 + 15), Yt(m)));
    if (m % 5 == 0 || std::abs(m) == 17) {
      // Negative numbers start 15 units further left than the others, and the y position is offset
      // by r/2 of a minute.
      const double x = m < 0 ? 4 * (x0 - 75) : 4 * (x0 - 60);
      const double y = m < 0 ? 4 * (y0 + r * std::round(30 * v * (m - r / 2)))
                             : 4 * (y0 + r * std::round(30 * (v * m - r / 2)));
      w.Write(LB(x, y, std::to_string(static_cast<int>((shift + m) * r))));
    }
  }
  // The zero line spans the year. The vertical axis covers ±510v units, which is ±17 minutes at 30
  // units each.
  w.Write(PU(4 * x0, 4 * y0) + PD(xe, 4 * y0));
  w.Write(PU(4 * x0, 4 * std::round(y0 - 510 * v)) + PD(4 * x0, 4 * std::round(y0 + 510 * v)));
  w.Write(";SI 0.22,0.33");
  for (int k = 1; k <= 12; ++k) {
    // Month names are placed at the 5th of each month, 180 output units below the axis.
    w.Write(LB(4 * (x0 + 5 * Day(k, 5)), 4 * y0 - 180, MonthAbbreviation(k, CurrentLanguage())));
  }
  // The explanation is placed in unscaled units, as the plotter program always did.
  w.Write(PU(x0 + 150, std::round(510 * v) + 40));
  if (o.zoneTime) {
    w.Write(";LB" + Phrase(o.mirror ? 171 : 164) + '\x03');
    w.Write(PU(x0 + 1400, std::round(510 * v) - 160));
    w.Write(";LB[" + Phrase(60) + std::to_string(year) + Phrase(168) + FormatReal(s.Longitude, 5, 2) + Phrase(105) +
            "]" + '\x03');
  } else {
    w.Write(";LB" + Phrase(o.mirror ? 170 : 169) + Phrase(60) + std::to_string(year) + '\x03');
  }
  for (int month = 1; month <= 12; ++month) {
    for (int day : {0, 10, 20}) {
      const double x = 4 * (x0 + 5 * Day(month, day));
      // The start of a month gets a tick from 120 units above the axis to 60 below it. The 10th
      // and 20th get 60-unit ticks.
      w.Write(day == 0 ? PU(x, 4 * y0 + 120) + PD(x, 4 * y0 - 60) : PU(x, 4 * y0 + 60) + PD(x, 4 * y0));
    }
  }
  auto Yc = [&](int k) {
    const double e = SunEphemeris(year, k).EquationOfTime;
    return 4 * (y0 + r * std::round(30 * v * 4 * (e + rest)));
  };
  w.Write(";SP 3");
  // The whole curve is one PD command with many pairs: day 1, then 4, 7, …, clamped to L + 1 so it
  // ends at the right end of the year.
  std::string curve = PU(4 * x0, Yc(1)) + ";PD";
  for (int k = 4;; k += 3) {
    const int day = std::min(k, L + 1);
    curve += " " + Pair(4 * (x0 + 5 * (day - 1)), Yc(day));
    if (day == L + 1) break;
  }
  w.Write(curve);
}

// ---------------------------------------------------------------------------
void WriteSunPathDiagramHpgl(HpglWriter& w, const DialSettings& s0, bool zoneTime, const DiagramProfile& profile) {
  DialSettings s = s0;
  s.DiagramZoneTime = zoneTime;
  const double phi = s.Latitude, lambda = s.Longitude, Z = s.ZoneMeridian;
  const bool south = phi < 0;
  // 11600·5/190 = 305.3, which rounds to 305, so x0 = 407. y0 is 900.
  const double x0 = 100 + 2 + std::round(11600.0 * 5 / 190);
  const double y0 = 100 + std::round(0.1 * 8000);
  // K = 29 units per degree of azimuth. N = 53.33 units per degree of altitude, so 90° of altitude
  // is 4800 units. t = round(72.5) = 73.
  const double K = 11600.0 / 400, N = 4800.0 / 90;
  const double t = std::round(2.5 * K);
  const double x1 = x0 + std::round(360 * K);
  // X maps −180..180 left to right in both hemispheres.
  auto X = [&](double a) { return x0 + std::round((a + 180) * K); };
  auto Y = [&](double h) { return y0 + std::round(h * N); };
  const bool profileShown = s.DiagramShowProfile && !profile.empty();
  auto Hidden = [&](double h, double a) {
    return (s.DiagramPlaneSunlight && diagram::BehindPlane(h, a, s.DiagramPlaneInclination, s.DiagramPlaneDeclination)) ||
           (profileShown && h < profile.ElevationAt(a));
  };

  // SS selects the standard character set.
  w.Write(";IN;SS;SI 0.14, 0.21;SP 4");
  w.Write(LBb(1000, 6100, CatalogueText(845) + std::to_string(s.ReferenceYear)));
  w.Write(";SI 0.10, 0.15 ;");
  w.Write(LBb(700, 6000,
              Phrase(131) + FormatReal(phi, 6, 2) + Phrase(105) + Phrase(132) + FormatReal(lambda, 7, 2) +
                  Phrase(105) + ",  " + CharacterSlice(Phrase(82), 3, 18) + FormatReal(Z, 8, 2) + Phrase(105)));
  for (int a = -180; a <= 180; ++a) {
    const double len = a % 30 == 0 ? 4800 : a % 10 == 0 ? 3 * t : a % 5 == 0 ? std::round(1.8 * t) : t;
    w.Write(PU(X(a), y0 + len) + PD(X(a), y0));
  }
  for (int h = 0; h <= 90; ++h) {
    const double y = Y(h);
    const double len = h % 10 == 0 ? std::round(360 * K) : h % 5 == 0 ? 2 * t : t;
    // Every 10° of altitude gets a full-width line, and its number sits 3.5t left of the axis,
    // half a degree lower.
    w.Write(PU(x0, y) + PU(x0 + len, y) + PD(x0, y));
    if (h % 10 == 0) w.Write(LB(x0 - 3.5 * t, y0 + std::round((h - 0.5) * N), std::to_string(h)));
  }
  w.Write(LB(x0 - std::round(7 * K), y0 + std::round(90 * N + 1.5 * t), Phrase(221)));
  w.Write(PU(x0, y0) + PD(x1, y0) + PU(x0, y0) + PD(x0, y0 + 4800) + " " + Pair(x1, y0 + 4800) + " " + Pair(x1, y0));
  // The azimuth numbers show the true azimuth every 30°. They are shifted left by 4°, or by 2° for
  // p from −1 to 3.
  for (int p = -6; p <= 6; ++p) {
    const int q = std::abs(p - 1) > 2 ? 4 : 2;
    w.Write(LB(x0 + std::round((30 * p - q + 180) * K), y0 - 2 * t, std::to_string(30 * p)));
  }
  const double yn = y0 - 4 * t;
  auto Direction = [&](double a, const std::string& name) { return LB(X(a), yn, name); };
  // The names are placed a few degrees left of the azimuths −90, 90 and 0. The last name appears
  // at both ends, at −184 and 175.
  w.Write(";SP 3" + Direction(-93, CharacterSlice(Phrase(2), 3, 6)));
  w.Write(Direction(87, CharacterSlice(Phrase(3), 3, 6)));
  w.Write(Direction(-3, NoAmpersand(Phrase(1))));
  w.Write(Direction(-184, NoAmpersand(Phrase(0))));
  w.Write(Direction(175, NoAmpersand(Phrase(0))));
  // With no profile shown, an empty label is written.
  w.Write(LB(x0 + std::round(10 * K), y0 + std::round(87 * N), profileShown ? profile.name : ""));
  w.Write(";PU;SP 10");

  // Trace of the dial plane.
  if (s.DiagramPlaneSunlight) {
    const double i = s.DiagramPlaneInclination, a = s.DiagramPlaneDeclination;
    w.Write(";SP 10");
    if (std::fabs(90 - i) < 0.01) {
      // A vertical plane's two traces are at its declination ±90°, wrapped into range. For
      // example, −120 gives 150 and −30.
      const double left = a < -90 ? a + 270 : a - 90;
      const double right = a + 90 > 180 ? a + 90 - 360 : a + 90;
      for (double az : {left, right}) w.Write(PU(X(az), y0) + PD(X(az), y0 + std::round(90 * N)));
    } else {
      // In the northern hemisphere the trace is limited to the azimuth range of sunrise and sunset
      // at the solstice declination. In the southern hemisphere the full −180..180 is used.
      const double amax = phi >= 0 ? std::fabs(SemiDiurnalArc(s.SolsticeDeclination, phi).Azimuth) : 180;
      bool running = false;
      std::string run;
      // The step is 0.01 radian, about 0.573° of azimuth. az is clamped to amax, so the last
      // sample lands exactly on it before the break.
      const double step = 0.01 / kDegToRad;
      for (double az = -amax;; az = std::min(az + step, amax)) {
        const double h = diagram::PlaneHorizonAltitude(az, i, a);
        if (h >= 0 && h <= 90) {
          // The first visible sample of a run lifts the pen to it and then sets pen-down. Later
          // pairs draw from there. A sample outside 0..90 lifts the pen.
          run += running ? " " + Pair(X(az), Y(h)) : PU(X(az), Y(h)) + ";PD ";
          running = true;
        } else if (running) {
          run += ";PU ";
          running = false;
        }
        if (az >= amax) break;
      }
      w.Write(run);
    }
  }

  // Horizon profile.
  if (profileShown) {
    // LT with no parameter selects a solid line. The profile is a single pen-down polyline through
    // its points.
    std::string line = ";SP 4;LT ;PU " + Pair(X(profile.points.front().first), Y(profile.points.front().second)) + ";PD ";
    for (const auto& [az, el] : profile.points) line += " " + Pair(X(az), Y(el));
    w.Write(line + ";PU ;");
  }

  // Date lines.
  const bool breakAtNoon = south || std::fabs(phi) <= s.SolsticeDeclination;
  for (const auto& line : diagram::RectangularDateLines(ComputeObliquityData(s.ReferenceYear), s.AzimuthDateLinesPerMonth)) {
    const std::string pen = line.main ? ";SP 1;PD " : ";SP 9;PD ";
    std::string out = pen + ";PU ";
    const double H0 = diagram::HalfDayArc(line.declination, phi);
    bool hidden = false, broken = false;
    // The pen command is emitted only when the hidden state changes. The first point is reached
    // with pen up (out ends in ";PU ") and then sets pen-down. Later points are drawn as pen-down
    // pairs.
    auto Point = [&](double ha, bool first) {
      const HorizontalPosition p = HorizontalCoordinates(ha, line.declination, phi);
      const bool h = Hidden(p.Altitude, p.Azimuth);
      if (h != hidden) {
        out += h ? ";SP 11;PD " : pen;
        hidden = h;
      }
      out += first ? Pair(X(p.Azimuth), Y(p.Altitude)) + ";PD " : ";PD  " + Pair(X(p.Azimuth), Y(p.Altitude));
    };
    Point(-H0, true);
    // Hour angle advances in 1° steps, clamped to H0, so the last point is sunset.
    for (double ha = -H0; ha < H0;) {
      ha = std::min(ha + 1, H0);
      // At the first sample at or past noon, the line reaches the point at hour angle −0.01. If
      // its azimuth is 100° or more from 0, the line instead runs to the left edge at that
      // altitude and moves with pen up to the right edge. The walk then continues from hour angle
      // 0.1.
      if (breakAtNoon && !broken && ha >= 0) {
        broken = true;
        const HorizontalPosition p = HorizontalCoordinates(-0.01, line.declination, phi);
        if (p.Altitude >= 0 && std::fabs(p.Azimuth) >= 100) {
          out += " " + Pair(x0, Y(p.Altitude)) + PU(x1, Y(p.Altitude));
        } else if (p.Altitude >= 0) {
          out += " " + Pair(X(p.Azimuth), Y(p.Altitude));
        }
        ha = std::min(0.1, H0);
      }
      Point(ha, false);
    }
    w.Write(out + ";PU ");
  }

  // Zodiac symbols.
  const ObliquityData ob = ComputeObliquityData(s.ReferenceYear);
  // These are characters printed in the alternate set chosen by SA. kFirst[k] is used for every k,
  // kSecond[k] only for k 2 to 6.
  static const char* kFirst[8] = {"", "g", "h", "i", "^", "_", "`", "a"};
  static const char* kSecond[8] = {"", "", "f", "e", "d", "c", "b", ""};
  w.Write(";SA;SP 1");
  for (int k = 1; k <= 7; ++k) {
    const HorizontalPosition p = HorizontalCoordinates(-0.01, ob.ZodiacDeclinations[static_cast<size_t>(k)], phi);
    // c is 1 when the noon azimuth is −150 or greater, and −1 otherwise. It flips the sign of the
    // offsets, given in degrees and scaled by K and N.
    const double h = p.Altitude, A = p.Azimuth, c = A >= -150 ? 1 : -1;
    if (h < 0) continue;
    if (!south) {
      w.Write(LB(x0 + std::round((A + 180 - 5 * c) * K),
                 y0 + std::round((k == 1 ? h - 1.5 * c : h - 0.5 + 1.5 * c) * N), kFirst[k]));
    } else {
      w.Write(LB(x0 + std::round((c * A + 180 + 5 * c) * K), y0 + std::round((k == 1 ? h - 1.2 * c : h - 1 + c) * N),
                 kFirst[k]));
    }
    if (k >= 2 && k <= 6) {
      if (!south) {
        w.Write(LB(x0 + std::round((A + 182) * K), y0 + std::round((h - 1 - 1.6 * c) * N), kSecond[k]));
      } else {
        w.Write(LB(x0 + std::round((A + 179 - 4 * c) * K), y0 + std::round((h - 1.5 * c) * N), kSecond[k]));
      }
    }
  }
  // SS switches back to the standard set after the symbols.
  w.Write(";SS");

  // Hour lines.
  const int n = diagram::HourSubdivisions(s);
  const auto days = diagram::HourLineDays(s, true);
  for (int hour = 0; hour <= 24; ++hour) {
    for (int m = 0; m <= n; ++m) {
      // No 0.02 nudge at noon here. The zone shift is already included.
      const double ha = (static_cast<double>(m) / (n + 1) + hour - 12) * 15 - diagram::ZoneShift(s);
      std::string out;
      bool running = false;
      double lastX = 0, lastY = 0, lastH = -90, lastA = 0;
      for (const auto& day : days) {
        // Whole hours use pen 2 and subdivisions pen 3. With loops, the second half uses pens 7
        // and 9, and loop range 1 counts every day as the second half. The first half uses 2 and
        // 8.
        int p = m == 0 ? 2 : 3;
        if (s.DiagramEotHourLines) {
          const bool second = s.DiagramLoopRange == 1 || (s.DiagramLoopRange == 0 && day.secondHalf);
          p = second ? (m == 0 ? 7 : 9) : (m == 0 ? 2 : 8);
        }
        const HorizontalPosition pos =
            HorizontalCoordinates(s.DiagramEotHourLines ? ha + day.equationOfTime : ha, day.declination, phi);
        const double x = X(pos.Azimuth), y = Y(pos.Altitude);
        // The pen text goes only before a point that is drawn: a bare PD below the
        // horizon would leave a dot on the paper.
        const std::string pen = Hidden(pos.Altitude, pos.Azimuth) ? ";SP 11;PD " : ";SP " + std::to_string(p) + ";PD ";
        // Altitudes above −0.01 count as visible. A hidden sample ends the run, and the next
        // visible one starts with pen up.
        if (pos.Altitude > -0.01) {
          out += running ? pen + " " + Pair(x, y) : PU(x, y) + pen;
          running = true;
          lastX = x, lastY = y, lastH = pos.Altitude, lastA = pos.Azimuth;
        } else {
          running = false;
        }
      }
      // In the northern hemisphere the number goes at the last visible point of the whole-hour
      // line. In the southern hemisphere it is recomputed at declination −SolsticeDeclination. It
      // is moved 2t left when c·A < 0, raised 1.5t, and skipped at altitude 0 or below.
      if (m == 0) {
        double h = lastH, A = lastA, x = lastX;
        if (south) {
          const HorizontalPosition q = HorizontalCoordinates(ha, -s.SolsticeDeclination, phi);
          h = q.Altitude, A = q.Azimuth, x = X(A);
        }
        const double c = south ? -1 : 1;
        if (h > 0) out += LB(x - (c * A >= 0 ? 0 : 2 * t), y0 + std::round(h * N + 1.5 * t), std::to_string(hour));
      }
      (void)lastY;
      w.Write(out);
    }
  }

  w.Write(";SI 0.09, 0.15 ;SP 4");
  const std::string timeName = Plain(s.DiagramZoneTime ? Phrase(17) : Phrase(16));
  if (s.DiagramPlaneSunlight) {
    // The sunlit-period line is placed 6t below the horizon, under the direction names.
    w.Write(LB(x0, y0 - 6 * t,
               Plain(CatalogueText(913)) + " " + TrimLeft(diagram::SunlitPeriodText(s)) + " " + timeName + " !,  " +
                   Plain(CatalogueText(402)) + " = " + FormatReal(s.DiagramPlaneDeclination, 5, 1) +
                   Plain(CatalogueText(20)) + ",  " + Plain(CatalogueText(912)) + " = " +
                   FormatReal(s.DiagramPlaneInclination, 5, 1) + Plain(CatalogueText(20))));
  }
  // The time-scale legend is placed 200 units above the top of the frame.
  w.Write(LBb(x0 + 1160, y0 + 4800 + 200,
              Plain(Phrase(214)) + " :   " + Plain(diagram::TimeScaleName(s)) +
                  (s.DiagramEotHourLines ? ", " + Plain(diagram::LoopRangeText(s.DiagramLoopRange)) : "")));
}

// ---------------------------------------------------------------------------
void WritePolarDiagramHpgl(HpglWriter& w, const DialSettings& s0, bool zoneTime, const DiagramProfile& profile) {
  DialSettings s = s0;
  s.DiagramZoneTime = zoneTime;
  const double phi = s.Latitude;
  const bool south = phi < 0;
  // The centre and the horizon radius are in plotter units. The outer scale reaches radius 3200.
  const double cx = 8120, cy = 4000, R = 2880;
  // The radius is rounded before projecting. a = 0 lands below the centre (y decreases), and a =
  // 90 gives x = cx − r, which is left of the centre.
  auto XY = [&](double h, double a) {
    const double r = std::round(R - R * h / 90);
    return std::pair<double, double>{cx - std::round(r * std::sin(a * kDegToRad)),
                                     cy - std::round(r * std::cos(a * kDegToRad))};
  };
  const bool profileShown = s.DiagramShowProfile && !profile.empty();
  // Only altitudes of 0 or more can fall below the profile.
  auto BelowProfile = [&](double h, double a) { return profileShown && h >= 0 && profile.ElevationAt(a) > h; };

  w.Write(";IN;SS;SI 0.16, 0.24;SP 4");
  w.Write(";SP 4");
  w.Write(PU(cx - 3200, cy) + PD(cx + 3200, cy) + PU(cx, cy - 3200) + PD(cx, cy + 3200));
  w.Write(LBb(cx + 3350, cy - 80, CharacterSlice(Phrase(2), 3, 7)));
  w.Write(LBb(cx - 3650, cy - 80, CharacterSlice(Phrase(3), 3, 7)));
  if (!south) {
    w.Write(LBb(cx - 100, cy + 3350, NoAmpersand(Phrase(0))));
  } else {
    w.Write(LBb(cx - 100, cy - 3350 - 240, NoAmpersand(Phrase(1))));
  }
  w.Write(";SP 9");
  // CI draws each altitude circle with a 10° chord angle. Only 20, 40, 60 and 80 are labelled, as
  // two-digit numbers.
  for (int i = 0; i <= 8; ++i) {
    const double ri = std::round(R - R * i / 9);
    if (i == 2 || i == 4 || i == 6 || i == 8) {
      w.Write(south ? LBb(cx - 100, cy - ri + 120, FormatInt(10 * i, 2)) : LBb(cx - 100, cy + ri + 100, FormatInt(10 * i, 2)));
    }
    w.Write(PU(cx, cy) + ";PD;CI " + HpglInt(ri) + ",10;");
  }
  // The 36 radials run from 70° of altitude, or from 80° at multiples of 30, out to the horizon.
  for (int j = 1; j <= 36; ++j) {
    const double g = 10.0 * j * kDegToRad;
    const double r1 = std::round(R - R * ((10 * j) % 30 == 0 ? 80 : 70) / 90);
    w.Write(PU(cx + std::round(r1 * std::sin(g)), cy - r1 * std::cos(g)) +
            PD(cx + std::round(R * std::sin(g)), cy - R * std::cos(g)));
  }
  w.Write(";SP 4;");
  for (int g = 1; g <= 361; ++g) {
    // Outer ticks run from radius 3200 inward. At multiples of 30 they reach R, at 10 R+100, at 5
    // R+200, and R+250 otherwise.
    const double inner = g % 30 == 0 ? R : g % 10 == 0 ? R + 100 : g % 5 == 0 ? R + 200 : R + 250;
    const double a = g * kDegToRad;
    w.Write(PU(cx + std::round(3200 * std::sin(a)), cy - 3200 * std::cos(a)) +
            PD(cx + std::round(inner * std::sin(a)), cy - inner * std::cos(a)));
  }
  w.Write(PU(cx, cy) + ";CI 3205,5;" + PU(cx, cy) + ";CI 3215,10;" + PU(cx, cy) + ";CI 2880,10;");

  if (profileShown) {
    const auto first = XY(profile.points.front().second, profile.points.front().first);
    std::string line = ";SP 4;LT ;PU " + Pair(first.first, first.second) + ";PD ";
    for (const auto& [az, el] : profile.points) {
      const auto p = XY(el, az);
      line += " " + Pair(p.first, p.second);
    }
    w.Write(line);
  }

  const double longitude = s.DiagramZoneTime ? s.Longitude : s.ZoneMeridian;
  for (const auto& line : diagram::PolarDateLines(ComputeObliquityData(s.ReferenceYear), s.AzimuthDateLinesPerMonth)) {
    const std::string pen = line.main ? ";SP 1;PD " : ";SP 8;PD ";
    std::string out = pen;
    // Each line starts with pen up at its position for 1 hour.
    HorizontalPosition p = PositionForDeclination(1, phi, longitude, s.ZoneMeridian, line.declination);
    auto xy = XY(p.Altitude, p.Azimuth);
    out += PU(xy.first, xy.second);
    bool below = false;
    double time = 1;
    while (time <= 23) {
      const double previous = p.Altitude;
      // The step follows the previous altitude: 0.1 hour at 1.5° or higher, 0.025 hour below that.
      time += previous >= 1.5 ? 0.1 : 0.025;
      p = PositionForDeclination(time, phi, longitude, s.ZoneMeridian, line.declination);
      const bool b = BelowProfile(p.Altitude, p.Azimuth);
      if (b != below) {
        out += b ? ";SP 11;PD " : pen;
        below = b;
      }
      xy = XY(p.Altitude, p.Azimuth);
      // A segment is drawn only when both this sample and the one before lie strictly between 0
      // and 89.9°. Otherwise the pen moves up.
      const bool up = p.Altitude > 0 && p.Altitude < 89.9 && previous > 0 && previous < 89.9;
      out += (up ? ";PD " : ";PU ") + Pair(xy.first, xy.second);
    }
    w.Write(out);
  }

  const int n = diagram::HourSubdivisions(s);
  const int year = s.ReferenceYear;
  const int june21 = DayOfYear(year, 6, 21), december21 = DayOfYear(year, 12, 21);
  for (int hour = 3; hour <= 21; ++hour) {
    for (int k = 0; k <= n; ++k) {
      const double clock = hour + static_cast<double>(k) / (n + 1);
      if (clock >= 21.1) break;
      // The label anchor is the hour's position at the solstice, 80 units nearer the centre. It is
      // nudged for northern latitudes below 25, for clock times before 8, and in the southern
      // hemisphere.
      const SunPosition l =
          SunPositionAtTime(year, south ? december21 : june21, s.DiagramEotHourLines, clock, phi, longitude, s.ZoneMeridian);
      const double r = std::round(R - R * l.Altitude / 90) - 80;
      double lx = cx - std::round(r * std::sin(l.Azimuth * kDegToRad));
      double ly = cy - std::round(r * std::cos(l.Azimuth * kDegToRad));
      if (phi >= 0 && phi < 25) ly += 160;
      if (clock < 8) lx -= 80, ly -= 40;
      if (south) ly -= 40;
      std::string out = ";SP 2;PU ";
      // The number is written only for whole hours with the sun up on the label day. It goes 60
      // units above the anchor in the north, or below it in the south.
      if (k == 0 && l.Altitude > 0) {
        out += Pair(lx, south ? ly - 60 : ly + 60) + ";LB " + std::to_string(hour) + '\x03';
      }
      const std::string pen = k == 0 ? ";SP 2;PD " : ";SP 3;PD ";
      out += l.Altitude > 0 ? pen : ";SP 11;PD ";
      double previous = -90;
      bool below = false;
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 29; day += 2) {
          const int n0 = DayOfYear(year, month, day);
          if (s.DiagramEotHourLines) {
            if (s.DiagramLoopRange == 0 && n0 > december21) continue;
            if (s.DiagramLoopRange == 1 && (n0 < june21 || n0 > december21)) continue;
            if (s.DiagramLoopRange == 2 && n0 > june21) continue;
          }
          const SunPosition p = SunPositionAtTime(year, n0, s.DiagramEotHourLines, clock, phi, longitude, s.ZoneMeridian);
          const bool b = BelowProfile(p.Altitude, p.Azimuth);
          if (b != below) {
            out += b ? ";SP 11;PD " : pen;
            below = b;
          }
          const auto xy = XY(p.Altitude, p.Azimuth);
          // A segment is drawn only when both this day and the one before are above the horizon.
          // The first sample always moves with pen up, because previous starts at −90.
          out += (p.Altitude > 0 && previous > 0 ? ";PD " : ";PU ") + Pair(xy.first, xy.second);
          previous = p.Altitude;
        }
      }
      w.Write(out);
    }
  }

  w.Write(";SP 4;");
  // The heading comes first, then text lines at 160-unit steps down from 7040.
  w.Write(LB(1160, 7200, CatalogueText(69)));
  w.Write(";SI 0.14, 0.20" + PU(1160, 7040) + ";LB" + Phrase(131) + FormatReal(phi, 5, 2) + Phrase(105) + Phrase(132) +
          FormatReal(s.Longitude, 7, 3) + Phrase(105) + '\x03');
  w.Write(LB(1160, 6880, CharacterSlice(Phrase(82), 3, 27) + FormatReal(s.ZoneMeridian, 7, 3) + Phrase(105)));
  w.Write(LB(1160, 6720,
             CatalogueText(s.DiagramZoneTime ? 307 : 308) + " " + Phrase(s.DiagramEotHourLines ? 141 : 142) + " = " +
                 diagram::TimeScaleName(s)));
  // Without equation-of-time lines, the text is CatalogueText(591), the same text that
  // LoopRangeText(0) returns.
  w.Write(LB(1160, 6560, CharacterSlice(s.DiagramEotHourLines ? diagram::LoopRangeText(s.DiagramLoopRange)
                                                              : CatalogueText(591),
                                        3, 27)));
}

}  // namespace skiagraf
