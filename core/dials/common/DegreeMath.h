/*
 * Degree wrappers around the <cmath> trigonometry, converting through kDegToRad.
 */
#pragma once

#include <cmath>

#include "base/Angles.h"

namespace skiagraf {

// Trigonometry in degrees, used throughout the dial constructions.
inline double SinD(double a) { return std::sin(a * kDegToRad); }
inline double CosD(double a) { return std::cos(a * kDegToRad); }
inline double TanD(double a) { return std::tan(a * kDegToRad); }
inline double AtanD(double v) { return std::atan(v) / kDegToRad; }
inline double AsinD(double v) { return std::asin(v) / kDegToRad; }
// Clamping keeps a cosine rounded slightly past ±1 from giving NaN.
inline double AcosD(double v) { return std::acos(v < -1 ? -1 : (v > 1 ? 1 : v)) / kDegToRad; }

}  // namespace skiagraf
