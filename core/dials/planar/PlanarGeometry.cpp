/*
 * Pure geometry of a flat dial face with a perpendicular gnomon: the point S where the equivalent
 * polar style meets the face, with its height, length, substyle direction and substyle time; the
 * face as an equivalent horizontal dial; clock-time text; and the declinations of whole-hour day
 * lengths. The functions share no state. ComputePolarStyle first passes the latitude through
 * PoleGuardedLatitude so that the divisions by cos phi stay finite.
 */
#include "dials/planar/PlanarGeometry.h"

#include <cmath>

#include "dials/common/DegreeMath.h"

namespace skiagraf {

double PoleGuardedLatitude(double latitude) {
  // cos phi divides several terms below; for example 89.9998 becomes 89.999 and -90 becomes
  // -89.999.
  if (std::fabs(std::fabs(latitude) - 90.0) < 0.0005) return latitude < 0 ? -89.999 : 89.999;
  return latitude;
}

PolarStyleData ComputePolarStyle(double latitude, double wallDeclination, double inclination,
                                 double gnomonHeight) {
  PolarStyleData r;
  const double phi = PoleGuardedLatitude(latitude);
  const double D = wallDeclination;
  const double z = inclination;
  const double g = gnomonHeight;

  const double I = CosD(D) * SinD(z) - SinD(phi) * CosD(z) / CosD(phi);
  r.Denominator = I;
  // Parallel style: Sx and Sy stay 0 and StylePerpendicular stays false, so the style height and
  // substyle are still computed.
  if (std::fabs(I) < 1e-7) {
    r.StyleParallel = true;
  } else {
    r.Sx = -g * SinD(D) / I;
    r.Sy = g * (CosD(z) * CosD(D) + SinD(phi) * SinD(z) / CosD(phi)) / I;
    // S within 0.005 mm (|Sx| + |Sy|) of P counts as the gnomon itself; height, length and
    // substyle direction then keep their defaults.
    if (std::fabs(r.Sx) + std::fabs(r.Sy) < 0.005) r.StylePerpendicular = true;
  }

  if (!r.StylePerpendicular) {
    // Style height: asin(Q), computed the long way so that rounding residues of
    // 1/Q^2 - 1 below zero are clamped instead of producing NaN.
    const double Q = -CosD(phi) * I;
    // Q at zero gives a zero style height, so HasStyleLength stays false below.
    if (std::fabs(Q) <= 1e-8) {
      r.StyleHeight = 0.0;
    } else {
      // atan(sqrt(1/Q^2 - 1)) is acos|Q| in [0, 90]. Because cos phi > 0, Q has the opposite sign
      // to I, and the I > 0 branch makes the result asin(Q) for either sign; for example Q = 0.5
      // gives atan(sqrt 3) = 60 and a height of 30.
      double y = AtanD(std::sqrt(std::fmax(0.0, 1.0 / (Q * Q) - 1.0)));
      if (I > 0) y = 180.0 - y;
      r.StyleHeight = 90.0 - y;
    }
    const double s = SinD(r.StyleHeight);
    if (std::fabs(s) > 1e-9) {
      // The distance from S to the tip; reported as a length, without the sign of
      // the style height.
      r.StyleLength = std::fabs(g / s);
      r.HasStyleLength = true;
    }
    double M;
    // sin D near 0: a wall near D = +-180 gets M = 90 (substyle direction 180); one near D = 0
    // gets -90 (direction 0).
    if (std::fabs(SinD(D)) < 1e-7) {
      M = std::fabs(D) >= 1 ? 90.0 : -90.0;
    } else {
      M = AtanD((TanD(phi) * SinD(z) + CosD(z) * CosD(D)) / SinD(D));
    }
    r.SubstyleDirection = M + 90.0;
  }

  // Hour angle of the substyle.
  double T;
  // On a vertical face the cos z term vanishes and the formula reduces to tan D over sin phi.
  if (std::fabs(std::fabs(z) - 90.0) < 0.01) {
    T = -TanD(D) / SinD(phi);
  } else {
    T = -SinD(D) * SinD(z) / (SinD(z) * CosD(D) * SinD(phi) + CosD(phi) * CosD(z));
  }
  double P = AtanD(T);
  // tan(180 deg) is not exactly 0 in floating point; a residue must not decide on
  // which side of midnight a north-facing wall's substyle lies.
  if (std::fabs(P) < 1e-9) P = 0.0;
  // The quadrant of D picks the branch. For example D = 135, phi = 50, z = 90: T = 1.305 and P =
  // 52.5, so H = -52.5 + 180 = 127.5 and SubstyleTime = 20.5 h.
  double H;
  if (std::fabs(D) > 90 && D > 90) {
    H = -P;
    if (H >= 180) H -= 360;
    else if (H <= -180) H += 360;
    if (H < 0) H += 180;
  } else if (std::fabs(D) > 90 && D < -90) {
    // Brings H into (-180, 0]. For example D = -135 gives P = -52.5, H = 232.5 - 360 = -127.5 and
    // SubstyleTime = 3.5 h.
    H = 180 - P;
    if (H > 0) H -= 180 * std::ceil(H / 180);
  } else if (D != 0) {
    H = -P;
  } else {
    H = P;
  }
  // 15 degrees of hour angle per hour, counted from noon.
  r.SubstyleTime = 12.0 + H / 15.0;
  return r;
}

std::string ClockText(double t) {
  // trunc of a t between -1 and 0 is 0, so the minus sign would otherwise be lost. Below 0.0083 h
  // (under half a minute) the value rounds to 0:00 and gets no sign.
  const char* sign = (t > -1 && t < -0.0083) ? "-" : "";
  const double whole = std::trunc(t);
  long minutes = std::lround((t - whole) * 60.0);
  long hours = static_cast<long>(whole);
  // Carry: t = 7.995 gives 59.7 minutes, which round to 60, and becomes 8:00. t = -2.995 becomes
  // -3:00.
  if (minutes == 60) {
    hours = static_cast<long>(std::trunc(t + 1));
    minutes = 0;
  } else if (minutes == -60) {
    hours = static_cast<long>(std::trunc(t - 1));
    minutes = 0;
  }
  const long m = std::labs(minutes);
  std::string text = std::string(sign) + std::to_string(hours) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
  // For example "12:30" gets one leading space and " -3:00" gets one.
  if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
  return text;
}

double Atan2Degrees(double y, double x) {
  // On the y axis the result is 90 times the sign of y.
  if (x == 0) return 90.0 * Sign(y);
  if (y == 0) return x > 0 ? 0.0 : 180.0;
  // 90 * (1 - Sign(x)) is 180 for x < 0 and 0 for x > 0, so y = 1, x = -1 gives -45 + 180 = 135.
  return AtanD(y / x) + 90.0 * (1.0 - Sign(x)) * Sign(y);
}

EquivalentDial EquivalentHorizontalDial(double inclination, double wallDeclination, double latitude) {
  const double z = inclination, D = wallDeclination, phi = latitude;
  EquivalentDial e;
  const double t = SinD(phi) * CosD(z) - CosD(phi) * SinD(z) * CosD(D);
  // |t| >= 1 is clamped to +-90 so that AsinD is never given a value outside its domain.
  e.Latitude = std::fabs(t) >= 1 ? Sign(t) * 90.0 : AsinD(t);
  e.LongitudeShift = Atan2Degrees(SinD(z) * SinD(D), CosD(phi) * CosD(z) + SinD(phi) * SinD(z) * CosD(D));
  e.Rotation = Atan2Degrees(CosD(phi) * SinD(D), SinD(phi) * SinD(z) + CosD(phi) * CosD(D) * CosD(z));
  return e;
}

std::array<double, 13> DaylightHourDeclinations(double latitude, double maxDeclination) {
  std::array<double, 13> d{};
  // d[0] stays 0: the 12-hour day of the equinox.
  for (int n = 1; n <= 12; ++n) {
    if (std::fabs(latitude) < 0.01) {
      d[n] = 0.0;
      continue;
    }
    const double a = std::fabs(latitude);
    // From cos H0 = -tan phi tan delta with a half-day arc H0 = 90 + 7.5 n: tan delta = sin(7.5 n)
    // cos a / sin a. For a = 50 and n = 1 this is about 6.25 degrees. |latitude| makes each entry
    // non-negative; callers apply the sign.
    const double v = AtanD(SinD(7.5 * n) * CosD(a) / SinD(a));
    if (v > maxDeclination) d[n] = kNoDeclination;
    else if (std::fabs(v) >= 1) d[n] = v;
    else d[n] = 0.0;
  }
  return d;
}

}  // namespace skiagraf
