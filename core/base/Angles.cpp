#include "base/Angles.h"

#include <cstdio>

namespace skiagraf {

std::string Angle::Dms(int secondDecimals) const {
  if (!std::isfinite(degrees_)) return std::to_string(degrees_);
  if (secondDecimals < 0) secondDecimals = 0;
  if (secondDecimals > 6) secondDecimals = 6;
  const double scale = std::pow(10.0, secondDecimals);
  // Whole units of the last printed second digit, so that rounding carries into the
  // minutes and degrees (59.6" becomes a full minute, never 60").
  const double units = std::round(std::fabs(degrees_) * 3600.0 * scale);
  const double perMinute = 60.0 * scale, perDegree = 3600.0 * scale;
  const double d = std::floor(units / perDegree);
  const double m = std::floor((units - d * perDegree) / perMinute);
  const double sec = (units - d * perDegree - m * perMinute) / scale;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%.0f\u00b0%02.0f'%0*.*f\"", degrees_ < 0 && units > 0 ? "-" : "", d, m,
                secondDecimals > 0 ? secondDecimals + 3 : 2, secondDecimals, sec);
  return buffer;
}

}  // namespace skiagraf
