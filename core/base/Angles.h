#pragma once

#include <cmath>
#include <string>

namespace skiagraf {

// Degrees to radians (and back, by division): the one constant for every angle
// conversion of the program.
constexpr double kDegToRad = 0.017453292519943295;

// +1 for a positive value, -1 for a negative one, 0 otherwise.
inline double Sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// An angle whose unit is part of its type: made from degrees or from radians and read
// in either, so that a signature says what it takes and a value in the wrong unit
// does not pass unnoticed.
class Angle {
 public:
  constexpr Angle() = default;
  static constexpr Angle Degrees(double d) { return Angle(d); }
  static constexpr Angle Radians(double r) { return Angle(r / kDegToRad); }

  constexpr double Deg() const { return degrees_; }
  constexpr double Rad() const { return degrees_ * kDegToRad; }
  double Sin() const { return std::sin(Rad()); }
  double Cos() const { return std::cos(Rad()); }
  double Tan() const { return std::tan(Rad()); }

  constexpr Angle operator-() const { return Angle(-degrees_); }
  constexpr Angle operator+(Angle o) const { return Angle(degrees_ + o.degrees_); }
  constexpr Angle operator-(Angle o) const { return Angle(degrees_ - o.degrees_); }
  constexpr Angle operator*(double f) const { return Angle(degrees_ * f); }
  constexpr bool operator==(const Angle&) const = default;
  constexpr auto operator<=>(const Angle&) const = default;

  // Degrees, minutes and seconds, e.g. "-48°07'30\"" (seconds rounded to `secondDecimals`
  // places; a minus sign for a negative angle, also below one degree).
  std::string Dms(int secondDecimals = 0) const;

 private:
  constexpr explicit Angle(double degrees) : degrees_(degrees) {}
  double degrees_ = 0;
};

// Angle reductions in degrees. Each takes the same few steps whatever the value, so
// that a value from a file or the command line far outside the usual range cannot
// make a reduction loop for a long time. A value that is not finite stays so.

// The angle reduced by whole turns to 0 <= result < 360.
inline double Reduce360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  // A tiny negative remainder plus 360 rounds to 360 itself.
  if (r >= 360.0) r -= 360.0;
  return r;
}

// The angle reduced by whole turns to -180 <= result <= 180; values already in that
// range are returned unchanged.
inline double Reduce180(double degrees) {
  if (degrees >= -180.0 && degrees <= 180.0) return degrees;
  double r = std::fmod(degrees, 360.0);  // -360 < r < 360, sign of `degrees`
  if (r > 180.0) r -= 360.0;
  if (r < -180.0) r += 360.0;
  return r;
}

// The value reduced by whole multiples of `period` (> 0) to low < result <= low + period.
inline double ReduceInto(double value, double low, double period) {
  double r = std::fmod(value - low, period);
  if (r <= 0.0) r += period;
  return low + r;
}

}  // namespace skiagraf
