/*
 * Computes the hour-line angle table of horizontal, vertical and inclining planar dials, and the
 * hour angles between which the sun reaches the face over the year. SunlitPeriod scans solar
 * declinations between the solstices. For each one it intersects the site's day arc with the lit
 * arc of the face's equivalent horizontal dial, then formats one daily period or a morning and an
 * afternoon period. ComputeHourLineAngles calls it and derives the style height, substyle and
 * noon-line angles. It then fills the display grid and the Angles array for every hour part, and
 * finally runs two continuity passes outward from the middle of the sunlit period.
 */
#include "dials/planar/HourLineAngles.h"

#include <algorithm>
#include <cmath>

#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarGeometry.h"
#include "dials/planar/PlanarInfoText.h"

namespace skiagraf {

namespace {

// Half day arc in degrees from cos H0 = -tan(declination) tan(latitude); at or beyond poleLimit
// the tangents are skipped and the whole half turn, 180, is returned.
double DayArc(double declination, double latitude, double poleLimit) {
  if (std::fabs(latitude) >= poleLimit) return 180.0;
  return AcosD(-TanD(declination) * TanD(latitude));
}

// Hour angle 0 is noon and 15 degrees make an hour: -75 gives 7.0, 37.5 gives 14.5.
std::string PeriodTime(double hourAngle) { return ClockText(hourAngle / 15.0 + 12.0); }

}  // namespace

SunlitPeriodResult SunlitPeriod(double zenithDistance, double wallDeclination, double latitude, double shift,
                                double eps) {
  SunlitPeriodResult r;
  const double phi = latitude;
  double h0max = 180.0;
  // h0max is the day arc of the longest day, with the solstice declination taking the latitude's
  // sign: 48 N with eps 23.44 gives about 119 degrees. From 70 degrees of latitude up, 180 is
  // used.
  if (std::fabs(phi) < 70) h0max = AcosD(-TanD(phi > 0 ? eps : -eps) * TanD(phi));
  double HA1 = 180.0, HA2 = -180.0, M1 = -h0max, M2 = h0max;
  bool single = false;

  EquivalentDial eq = EquivalentHorizontalDial(zenithDistance, wallDeclination, phi);
  double phiP = eq.Latitude;
  if (std::fabs(phiP) < 1e-10) phiP = (Sign(phiP) + 0.5) * 1e-10;
  // Shifts under 1e-10 count as zero, so the sign tests on dLambda below see no shift.
  const double dLambda0 = std::fabs(eq.LongitudeShift) < 1e-10 ? 0.0 : eq.LongitudeShift;

  // 941 declinations: i = 0 and i = 940 are exactly +eps and -eps, the rest step by 0.05 from
  // 23.45 down to -23.45.
  for (int i = 0; i <= 940; ++i) {
    const double delta = i == 0 ? eps : (i == 940 ? -eps : 23.5 - 0.05 * i);
    const double H0 = DayArc(delta, phi, 89.99);
    // H0 is the site's half day arc; H0p is the half arc of sunshine on the face, centred on
    // dLambda. E and F are its start and end, wrapped into -180..180.
    const double H0p = DayArc(delta, phiP, 89.9);
    double dLambda = dLambda0;
    double E = dLambda - H0p;
    if (E < -180) E += 360;
    double F = dLambda + H0p;
    if (F > 180) F -= 360;

    double first = 999, last = 999;
    // single is reset for every declination, so after the loop it holds the result for the last
    // one, -eps.
    single = false;
    // A face lit all round: the period is the site's whole day arc.
    if (std::fabs(H0p - 180) < 0.01) {
      first = -H0;
      last = H0;
      M1 = H0;
      dLambda = 0;
      single = true;
    } else if (H0p < 0.03) {
      dLambda = 0;
    } else if (E < F) {
      if (F > -H0 && E < H0) {
        first = std::max(E, -H0);
        last = std::min(F, H0);
        single = true;
      }
    } else if (E > F && F < -H0) {
      if (E < H0) {
        first = std::max(E, -H0);
        last = H0;
      }
    } else if (E > F && F > -H0 && F <= H0) {
      first = -H0;
      last = E >= H0 ? F : H0;
    } else if (E > F && F > H0) {
      // The lit arc of the face wraps round and holds the whole day arc: the sun
      // shines on the face from sunrise to sunset.
      first = -H0;
      last = H0;
    }

    // M1 collects the latest end of a morning period and M2 the earliest start of an afternoon
    // period over the year; which ends are tested depends on the sign of the shift.
    if (dLambda > 0) {
      if (-H0 < F && F < H0 && F > M1) M1 = F;
      if (E < H0 && E <= M2) M2 = E;
    } else if (dLambda < 0) {
      const double U = 360 - H0p + dLambda;
      if (-H0 < U && U < H0 && U <= M2) M2 = U;
      if (F >= -H0 && F > M1) M1 = F;
    }
    // HA1 keeps the earliest start over all declinations, with the declination where it occurred;
    // 999 marks no period.
    if (first != 999 && first < HA1) {
      HA1 = first;
      r.DeclinationAtHA1 = delta;
    }
    if (last != 999 && last > HA2) HA2 = last;
  }

  // Two periods are reported only when the morning end falls before the afternoon start and both
  // lie strictly inside HA1..HA2.
  r.SinglePeriod = single || M1 >= M2 || M1 >= HA2 || M2 <= HA1;
  if (r.SinglePeriod) {
    r.Text = "         " + PeriodTime(HA1 + shift) + " - " + PeriodTime(HA2 + shift);
  } else {
    r.Text = PeriodTime(HA1 + shift) + " - " + PeriodTime(M1 + shift) + "; " + PeriodTime(M2 + shift) + " - " +
             PeriodTime(HA2 + shift);
  }
  r.HA1 = HA1 + shift;
  r.HA2 = HA2 + shift;
  r.MorningEnd = M1 + shift;
  r.AfternoonStart = M2 + shift;
  return r;
}

HourLineAngleTable ComputeHourLineAngles(const DialSettings& s, double zoom) {
  // The gnomon height is rounded to two decimals: 37.5 at zoom 1.333 gives 49.9875, used as 49.99.
  const double g = std::round(s.GnomonHeight * zoom * 100.0) / 100.0;
  return ComputeHourLineAngles(s, !s.BifilarLocalTime, g);
}

HourLineAngleTable ComputeHourLineAngles(const DialSettings& s, bool zoneCorrection, double gnomonHeight) {
  HourLineAngleTable t;
  const char type = s.DialTypeCode;
  const double phi = s.Latitude, lambda = s.Longitude, lambdaZ = s.ZoneMeridian;
  const double D = type == 'h' ? 0.0 : s.WallDeclination;
  const double zeta = type == 'h' ? 0.0 : (type == 'v' ? 90.0 : s.WallInclination);
  const double eps = s.SolsticeDeclination;

  t.DialKindLabel = std::string(Bilingual("Winkel der Stundenlinien einer ", "Angles of the Hour Lines in a")) +
                    (type == 'h'   ? Bilingual("horizontalen Sonnenuhr", " Horizontal Sundial")
                     : type == 'v' ? Bilingual("vertikalen Sonnenuhr", " Vertical Sundial")
                                   : Bilingual("inklinierenden Sonnenuhr", "n Inclining Sundial"));
  t.TimeKindLabel = std::string(Bilingual("Zeit:", "time:")) + ApparentTimeName(!zoneCorrection);

  // Sunlit period of the face.
  const SunlitPeriodResult sun = SunlitPeriod(zeta, D, phi, 0.0, eps);
  t.HA1 = sun.HA1;
  t.HA2 = sun.HA2;
  t.SunlitText = sun.Text;
  t.SunlitLabel = sun.Text + "   " + Bilingual(" Wahre Ortszeit", " Local Apparent Time");
  t.FooterTitle = std::string(Bilingual("Sonne auf dem Zifferblatt: ", "Sun on Sundial Plane: ")) + t.SunlitLabel;

  // Dial data, then the quantities of the face.
  PlanarInfoOptions o;
  o.dialType = type;
  o.umbrella = false;
  o.wholeHourDateLines = s.WholeHourDateLines;
  o.maxDeclination = eps;
  PlanarInfoTexts info;
  PlanarDialInfoText(o, phi, lambda, D, zeta, gnomonHeight, info);
  t.MemoLines = info.lines;

  // Sine of the style height SH, clamped near ±1 before AsinD. A horizontal face gives SH equal to
  // the latitude; a vertical south wall at 48 N gives -42.
  const double arg = SinD(phi) * CosD(zeta) - CosD(phi) * SinD(zeta) * CosD(D);
  const double SH = arg > 0.9999999 ? 90.0 : (arg < -0.9999999 ? -90.0 : AsinD(arg));
  double F;
  // Substyle angle F: 180 or 0 by hemisphere on horizontal faces, 0 when D is under 1e-4 rad,
  // otherwise from the arctangent, turned half round where its side disagrees with the sign of SH
  // times the latitude.
  if (type == 'h') {
    F = phi >= 0 ? 180.0 : 0.0;
  } else if (std::fabs(D * kDegToRad) < 1e-4) {
    F = 0.0;
  } else {
    const double G = SinD(phi) * SinD(zeta) / CosD(phi) + CosD(zeta) * CosD(D);
    F = 90.0 - AtanD(G / SinD(D));
    if (SH * phi < 0 && std::fabs(F) < 90) F += 180;
    if (SH * phi > 0 && std::fabs(F) > 90) F += F > 0 ? -180 : 180;
  }
  if (type != 'h') F = F >= 0 ? F - 180 : F + 180;
  // Noon-line angle I: a vertical face has cos 90 = 0, so I = 0. It is turned half round for the
  // north- and south-facing cases tested next.
  double I = AtanD(CosD(zeta) * TanD(D));
  const bool turnNorth = phi > 0 && SH > 0 && arg > 0 && std::fabs(D) < 90;
  const bool turnSouth = phi <= 0 && SH < 0 &&
                         SinD(phi) * CosD(zeta) + CosD(phi) * SinD(zeta) * CosD(D) < 0 && std::fabs(D) > 90;
  if (turnNorth || turnSouth) I = I >= 0 ? I - 180 : I + 180;
  t.StyleAngle = SH;
  t.SubstyleAngleInS = F;
  t.NoonLineAngle = I;

  const std::string deg = Bilingual(" Grad", " deg ");
  t.MemoLines.push_back(std::string("  ") +
                        Bilingual(" Winkel der Substilaren in S :        ", " Angle of sub-style in S :           ") +
                        FormatReal(F, 8, 3) + deg);
  t.MemoLines.push_back(std::string("  ") +
                        Bilingual(" Winkel Substilare-Polstab :          ", " Angle (sub-style,style) :           ") +
                        FormatReal(SH, 8, 3) + deg);
  t.MemoLines.push_back(std::string("  ") +
                        Bilingual(" Schatten auf Substilare um (WOZ) :   ", " Shadow on sub-style at local app. time:") +
                        "  " + info.SubstyleTimeText);
  if (type != 'h') {
    t.MemoLines.push_back(std::string("  ") +
                          Bilingual(" Winkel (Falllinie-Mittagslinie) :    ", " Angle (steepest slope,noon line) :   ") +
                          " " + FormatReal(I, 8, 3) + deg);
  }

  // Grid.
  int K = s.BifilarHourInterval - '0';
  // K comes from a digit character. Anything outside 0..9 gives one part per hour, and 4..9 become
  // 5. Parts per hour are therefore 1, 2, 3, 4 or 6, with m = 60, 30, 20, 15 or 10 minutes.
  if (K < 0 || K > 9) K = 0;
  if (K > 3) K = 5;
  t.Parts = K + 1;
  const int m = 60 / (K + 1);
  const int start = s.MainTimeStart, end = s.MainTimeEnd;
  const int hours = std::max(0, end - start + 1);
  // One heading row, then one row per hour; with six parts there are two rows, parts 0..3 on the
  // first and parts 4 and 5 in groups 1 and 2 of the second.
  t.Grid.assign(static_cast<size_t>(1 + (K == 5 ? 2 * hours : hours)), {});
  for (int g = 0; g < 4; ++g) {
    t.Grid[0][4 * g] = std::string(Bilingual("Zeit", "Time")) + "[hh;mm]";
    t.Grid[0][4 * g + 1] = deg + "[dd.dd]";
    t.Grid[0][4 * g + 2] = " tan(alpha)";
  }
  for (auto& row : t.Angles) row.fill(kNoAngle);

  // Where the cells of hour n, part j sit.
  auto rowOf = [&](int n, int j) { return K == 5 ? 2 * (n - start) + 1 + (j >= 4 ? 1 : 0) : n - start + 1; };
  auto groupOf = [&](int j) { return j <= 3 ? j : j - 3; };
  auto cellOf = [&](int n, int j) -> std::string& {
    return t.Grid[static_cast<size_t>(rowOf(n, j))][static_cast<size_t>(4 * groupOf(j) + 1)];
  };

  for (int n = start; n <= end; ++n) {
    if (n < 0 || n > 24) continue;
    // For the last hour, n + j/6 exceeds end for every j above 0, so only its whole-hour line is
    // computed.
    for (int j = 0; j <= K && n + j / 6.0 <= end; ++j) {
      // Hour angle of hour n plus j parts: n = 14, j = 1, m = 30 gives 37.5 degrees; zone
      // correction shifts it by the meridian difference.
      double tau = (j * m / 60.0 + n - 12) * 15.0;
      if (zoneCorrection) tau = tau - lambda + lambdaZ;
      // An exact 0 would divide by a zero sine, and an exact ±90 would make c zero; both are
      // nudged.
      if (std::fabs(tau) < 1e-17) tau = 1e-17;
      if (tau == 90) tau = 89.999999999;
      if (tau == -90) tau = -89.999999999;
      const double c = -CosD(tau) / SinD(tau);
      const double N = CosD(zeta) * (SinD(phi) * CosD(D) + SinD(D) * c) - CosD(phi) * SinD(zeta);
      double Q = CosD(D) * c - SinD(phi) * SinD(D);
      if (std::fabs(Q) < 1e-17) Q = (Sign(Q) + 0.1) * 1e-17;
      double A = AtanD(N / Q);
      // AtanD yields only -90..90, so on a horizontal dial hours more than six from noon are moved
      // into the opposite half.
      if (type == 'h') {
        if (tau > 90) A += 180;
        else if (tau < -90) A -= 180;
      } else {
        A = Reduce180(A);
        // With SH near zero every line lies on the substyle. Otherwise the half turn is chosen by
        // the sign of SH, so that morning and afternoon lines fall on their own sides of the noon
        // line I.
        if (std::fabs(SH) <= 1e-6) {
          A = F;
        } else if (SH > 0) {
          if (tau <= 0 && (A < I || std::fabs(A - I) > 180)) A += 180;
          else if (tau >= 0 && (A > I || std::fabs(A - I) > 180)) A -= 180;
        } else {
          if (tau <= 0 && (A > I || std::fabs(I - A) > 180)) A -= 180;
          else if (tau >= 0 && (A < I || std::fabs(A - I) > 180)) A += 180;
        }
      }
      if (A > 180) A -= 360;
      if (A < -180) A += 360;

      double cosA = CosD(A);
      // cos A is kept at least 1e-12 in size, so a line at 90 degrees gets a tangent near 1e12 and
      // shows as >10000.
      if (std::fabs(cosA) < 1e-12) cosA = cosA < 0 ? -1e-12 : 1e-12;
      const double tanA = SinD(A) / cosA;
      auto& row = t.Grid[static_cast<size_t>(rowOf(n, j))];
      const size_t col = static_cast<size_t>(4 * groupOf(j));
      row[col] = std::to_string(n) + ":" + (j == 0 ? std::string("00") : std::to_string(j * m));
      row[col + 1] = FormatReal(A, 9, 2);
      // Parts 0..3 clip the tangent text at ±10000 and use two decimals from 100 up; parts 4 and 5
      // blank the row's first cell.
      if (j <= 3) {
        if (tanA >= 10000) row[col + 2] = "   >10000";
        else if (tanA <= -10000) row[col + 2] = "  <-10000";
        else if (std::fabs(tanA) >= 100) row[col + 2] = FormatReal(tanA, 9, 2);
        else row[col + 2] = FormatReal(tanA, 9, 3);
      } else {
        row[0] = " ";
        row[col + 2] = FormatReal(tanA, 9, 3);
      }
      t.Angles[static_cast<size_t>(n)][static_cast<size_t>(j)] = A;
    }
  }

  // Continuity passes: an hour line must not jump by half a turn against its
  // neighbours; such an entry is turned by 180 degrees.
  if (end >= start) {
    // Clock hour at the middle of the sunlit period: HA1 = -105 and HA2 = 75 give -30 / 30 = -1,
    // so hour 11.
    const int middle = static_cast<int>(std::lround((t.HA1 + t.HA2) / 30.0)) + 12;
    auto turn = [&](double& a, double& previous) -> bool {
      const double d = std::fabs(previous - a);
      bool turned = false;
      // A jump between 90 and 300 degrees is turned by 180 towards the sign of SH: previous 30
      // with a = -150 gives d = 180, and a becomes 30. Jumps of 300 or more are wraps across ±180
      // and stay.
      if (d > 90 && d < 300) {
        a += SH >= 0 ? 180 : -180;
        turned = true;
      }
      previous = a;
      return turned;
    };
    int M = std::clamp(std::max(middle, start), 0, 24);
    double previous = t.Angles[static_cast<size_t>(M)][0];
    for (int n = M; n <= end && n <= 24; ++n) {
      for (int j = 0; j <= K && n + j / 6.0 <= end; ++j) {
        double& a = t.Angles[static_cast<size_t>(n)][static_cast<size_t>(j)];
        if (a == kNoAngle) continue;
        if (turn(a, previous)) cellOf(n, j) = FormatReal(a, 9, 2);
      }
    }
    // Backward pass from the middle hour down to start, parts in reverse, skipping parts that lie
    // past the middle hour.
    M = std::clamp(std::min(middle, end), 0, 24);
    previous = t.Angles[static_cast<size_t>(M)][0];
    for (int n = M; n >= start && n >= 0; --n) {
      for (int j = K; j >= 0; --j) {
        if (n + j / 6.0 > M) continue;
        double& a = t.Angles[static_cast<size_t>(n)][static_cast<size_t>(j)];
        if (a == kNoAngle) continue;
        if (turn(a, previous)) cellOf(n, j) = FormatReal(a, 9, 3);
      }
    }
  }
  return t;
}

}  // namespace skiagraf
