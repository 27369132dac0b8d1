/*
 * Computes equation-of-time values at n+1 equally spaced ecliptic longitudes of one year and pairs
 * each longitude L with its equal-declination partner 180 - L. ComputeEquationOfTimePairs
 * evaluates a trigonometric series whose coefficients follow the year's perihelion, obliquity and
 * eccentricity, and also a Kepler-equation value kept as comparison text. BuildPairsTable takes
 * the records from 90 to 270 degrees, splits each pair into opposite symmetric halves, stores them
 * back into the records and writes the rows. The two record formatters print single records.
 */
#include "tables/EotPairs.h"

#include <cmath>
#include <cstdlib>

#include "astro/Ephemeris.h"
#include "base/NumberFormat.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

constexpr double kPi = 3.14159265358979323846;

double SinD(double d) { return std::sin(d * kDegToRad); }
double CosD(double d) { return std::cos(d * kDegToRad); }
double TanD(double d) {
  double c = std::cos(d * kDegToRad);
  // Near 90 degrees, the cosine is clamped to ±1e-12 with its sign kept, so the result is a large
  // finite value rather than a division by zero.
  if (std::fabs(c) < 1e-12) c = c < 0 ? -1e-12 : 1e-12;
  return std::sin(d * kDegToRad) / c;
}

std::string PadLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The signed half of the difference of two values: positive when a > b.
int HalfDifference(int a, int b) {
  // The magnitude is rounded before the sign is applied, so swapping a and b only flips the sign.
  // For example, a=100 and b=-41 give 141/2 = 70.5, which rounds to 71 and gives +71.
  const int h = static_cast<int>(std::lround(std::abs(a - b) / 2.0));
  return a > b ? h : -h;
}

}  // namespace

bool IsPairsValueCount(int n) {
  for (int k : kPairsValueCounts)
    if (k == n) return true;
  return false;
}

std::string FormatSeconds(int seconds) {
  const int a = std::abs(seconds);
  // For example, -75 gives "-1:15" and 5 gives "0:05".
  const int s = a % 60;
  return (seconds < 0 ? "-" : "") + std::to_string(a / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::vector<EotPairRecord> ComputeEquationOfTimePairs(int n, int year) {
  const double T = year - 2000.0;
  const double perihelion = 102.937348 + 0.0171946 * T;
  const double eps = 23.43929 - 0.00013 * T;
  const double e = 0.016708634 - 0.00000042036 * T;
  const double y = std::pow(TanD(eps / 2.0), 2);
  // K = 43200/pi converts radians to seconds of time, since 2*pi corresponds to 86400 s.
  const double K = 43200.0 / kPi;
  const double A1 = -2.0 * e * SinD(perihelion) * K;
  const double A2 = -0.75 * e * e * SinD(2.0 * perihelion) * K;
  const double B1 = 2.0 * e * CosD(perihelion) * K;
  const double B2 = (0.75 * e * e * CosD(2.0 * perihelion) + y) * K;
  const double B4 = -0.5 * y * y * K;
  const auto series = [&](double l) {
    return B1 * SinD(l) + B2 * SinD(2 * l) + B4 * SinD(4 * l) + A1 * CosD(l) + A2 * CosD(2 * l);
  };

  // Index n repeats longitude 360 as the end of the ring. The partner arithmetic below relies on n
  // being even.
  std::vector<EotPairRecord> records(static_cast<size_t>(n) + 1);
  for (int g = 0; g <= n; ++g) {
    EotPairRecord& r = records[static_cast<size_t>(g)];
    const double l = 360.0 / n * g;
    // For example, with n=72 and g=10 (50 degrees), the partner is 26 (130 degrees). With g=40
    // (200 degrees), the partner is -4+72 = 68 (340 degrees), which is 180-200 taken mod 360.
    int partner = n / 2 - g;
    if (partner < 0) partner += n;
    r.Longitude = l;
    r.Partner = partner;
    // Uses sin(delta) = sin(L)*sin(eps), rounded to 0.001 degree.
    r.Declination = std::round(std::asin(SinD(l) * SinD(eps)) / kDegToRad * 1000.0) / 1000.0;
    const double es = series(l);
    r.SeriesText = FormatReal(std::round(es * 10.0) / 10.0, 7, 1);
    r.SeriesSeconds = static_cast<int>(std::lround(es));

    // The same from Kepler's equation and the right ascension, for comparison.
    const double nu = 180.0 - perihelion + l;
    // Computes the eccentric anomaly from the anomaly nu through tan(E/2) =
    // sqrt((1-e)/(1+e))*tan(nu/2).
    const double E = 2.0 * std::atan(std::sqrt((1 - e) / (1 + e)) * TanD(nu / 2.0)) / kDegToRad;
    // Because atan returns only -90..90, the branches move alpha into the quadrant of l, and the
    // fmod below brings it into [0, 360).
    double alpha = std::atan(CosD(eps) * TanD(l)) / kDegToRad;
    if (l > 90 && l <= 180) {
      if (alpha <= 0) alpha += 180;
    } else if (l > 180 && l <= 270) {
      if (alpha > 0) alpha += 180;
    } else if (l > 270) {
      if (alpha <= 0) alpha += 360;
    } else if (alpha < 0) {
      alpha = 360 - alpha;
    }
    alpha = std::fmod(alpha, 360.0);
    if (alpha < 0) alpha += 360;
    // E - e*sin(E) in degrees is the mean anomaly from Kepler's equation. The difference is
    // wrapped into -180..180.
    double ek = -alpha - (180 - perihelion) + E - e / kDegToRad * SinD(E);
    ek = std::fmod(ek, 360.0);
    if (ek > 180) ek -= 360;
    if (ek < -180) ek += 360;
    // One degree equals 240 s, so multiplying by 2400 and dividing by 10 keeps one decimal of
    // seconds.
    r.KeplerText = FormatReal(std::round(ek * 2400.0) / 10.0, 7, 1);

    // The partner's value is recomputed from its longitude because its record may not be filled
    // yet.
    r.HalfDifference = HalfDifference(r.SeriesSeconds, static_cast<int>(std::lround(series(360.0 / n * partner))));
    r.SeriesMinSec = FormatSeconds(r.SeriesSeconds);
  }
  return records;
}

std::vector<std::string> BuildPairsTable(int n, int year, const std::string& s, Language language,
                                         std::vector<EotPairRecord>* out) {
  std::vector<EotPairRecord> records = ComputeEquationOfTimePairs(n, year);
  std::vector<std::string> lines = {
      "",
      Phrase(185, language) + std::to_string(year),
      Phrase(186, language) + " (" + std::to_string(n / 2) + " lines )",
      "",
      "    L1" + s + " L2  " + "    " + s + " dekl " + s + "      EoT1  " + s + "    EoT2     " + s + s + "    Et1_s " +
          s + "  Et2_s  " + s + " Error[sec]",
  };
  const auto longitude = [](double l) { return PadLeft(FormatReal(l, 4, 1), 6); };
  // Every count in kPairsValueCounts is divisible by 4, so i runs exactly from 90 to 270 degrees
  // (18..54 for n=72). Partners of inner rows lie outside this range, so each pair is visited
  // once. At both ends the record is its own partner.
  for (int i = n / 4; i <= 3 * (n / 4); ++i) {
    EotPairRecord& r = records[static_cast<size_t>(i)];
    EotPairRecord& p = records[static_cast<size_t>(r.Partner)];
    const int o = r.SeriesSeconds, t = p.SeriesSeconds;
    // For example, o=100 and t=-40 give et1=70 and et2=-70. The error is |(100-40)/2| = 30, the
    // shared mean that the halves leave out.
    const int et1 = HalfDifference(o, t);
    const int et2 = -et1;
    const int error = std::abs(static_cast<int>(std::lround((o + t) / 2.0)));
    r.Symmetrised = et1;
    p.Symmetrised = et2;
    lines.push_back(longitude(r.Longitude) + s + longitude(p.Longitude) + "  " + " " + s +
                    FormatReal(r.Declination, 6, 2) + s + "   " + PadLeft(FormatSeconds(o), 7) + "  " + s + " " +
                    PadLeft(FormatSeconds(t), 7) + "     " + s + s + "   " + PadLeft(FormatSeconds(et1), 6) + " " + s +
                    " " + PadLeft(FormatSeconds(et2), 6) + "  " + s + " " + FormatInt(error, 6) + "   Vgl. " +
                    r.KeplerText + "  " + r.SeriesText);
    // A spacer line follows every row whose index leaves remainder 5 mod 6.
    if (i % 6 == 5) lines.push_back("  ");
  }
  // The records are moved out only after all Symmetrised values have been written.
  if (out) *out = std::move(records);
  return lines;
}

std::string PairsRecordHeading(int n) {
  return " nr    lam   delta   EoT[s]  Eotsym   (" + FormatInt(n, 4) + " Zeilen)";
}

std::string PairsRecordLine(int index, const EotPairRecord& r) {
  return FormatInt(index, 3) + "  " + FormatReal(r.Longitude, 5, 1) + "  " + FormatReal(r.Declination, 6, 2) + "  " +
         FormatInt(r.SeriesSeconds, 6) + "  " + FormatInt(r.HalfDifference, 6) + " Vgl:" + r.KeplerText + "  " +
         r.SeriesText;
}

}  // namespace skiagraf
