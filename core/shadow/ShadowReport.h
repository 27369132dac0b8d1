#pragma once

#include <string>
#include <vector>

#include "shadow/DialReading.h"
#include "shadow/ShadowModel.h"

namespace skiagraf {

// The shadow of one instant on a dial and what the dial reads there.
struct ShadowReport {
  ShadowCast cast;
  DialReading reading;
  bool dateLines = false;  // the drawing has date lines to read a declination from
};

// +1 while the sun's declination rises (winter to summer solstice), -1 while it falls:
// the half year whose branches of mean-time figure-eights a dial is read on.
int DeclinationTrend(const SunRay& sun);

// Casts the sun's shadow with the model's instrument and reads the drawing at its tip.
ShadowReport SimulateShadow(const DialShadowModel& model, const SunRay& sun);

// The report as lines in the current language: "shadow tip: X Y mm", "reads: HH:MM"
// and, where the dial has date lines, "declination: D"; or "no shadow: " and why.
std::vector<std::string> ShadowReportLines(const ShadowReport& report);

}  // namespace skiagraf
