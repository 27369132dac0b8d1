#pragma once

#include <cmath>

namespace skiagraf {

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
