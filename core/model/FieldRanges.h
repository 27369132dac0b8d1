#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "text/Texts.h"

namespace skiagraf {

// The range of a number field, both ends included.
struct FieldRange {
  double low, high;
  bool Holds(double value) const { return value >= low && value <= high; }
};

// The ranges of the fields that size a drawing, as the input windows accept them (the
// widest of the type window's and the parameter window's ranges, in millimetres unless
// noted). The settings reader refuses a value outside them, and the constructions that
// would otherwise sample or draw without bound refuse a design outside them, naming
// the field and its range.
struct DrawingSizeRanges {
  FieldRange gnomon{3, 500};                // GnomonHeight
  FieldRange polarCylinderGnomon{3, 220};   // PolarCylinderGnomon
  FieldRange cylinderRadius{4, 500};        // CylinderRadius
  FieldRange cylinderAxis{0, 400};          // CylinderAxisLength
  FieldRange cylinderGnomon{3, 220};        // CylinderGnomonLength
  FieldRange horizontalScale{0, 260};       // HorizontalScaleLength
  FieldRange horizontalMonthScale{0, 180};  // HorizontalMonthScaleLength
  FieldRange altitudeGnomon{1, 220};        // HorizontalAltitudeGnomon
  FieldRange drawingScale{5, 99000};        // DrawingScale, percent
  FieldRange quadrantSize{80, 200};         // QuadrantSize
  FieldRange habermelDiameter{30, 200};     // HabermelDiameter
  FieldRange ringWidth{4.5, 300};           // RingWidth
  // The windows take 9 .. 100 for the Habermel gnomon; the ham dial, which uses the
  // same field for its size, is given up to 200.
  FieldRange altitudeGnomonLength{1, 200};  // AltitudeGnomonLength
  FieldRange peaucellierUnit{10, 300};      // PeaucellierUnit
  // The windows set no limit to the umbrella's disk (percent of the rod); a disk ten
  // times the rod is more than any umbrella dial needs.
  FieldRange umbrellaDiskRatio{-1000, 1000};  // UmbrellaDiskRatio, percent
};
inline constexpr DrawingSizeRanges kRange{};

// A number as short as it can be written exactly enough for a message ("99000",
// "4.5", "2147483647").
inline std::string RangeNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// "<name> = <value>:" and the windows' range note, " Zulässiger Wertebereich ist
// [low .. high] !" / " Value has to be within Interval [low .. high] !", on one line:
// why a design with that value is refused.
inline std::string FieldRangeMessage(std::string_view name, double value, FieldRange range) {
  return std::string(name) + " = " + RangeNumber(value) + ":" + Message(13) + " [" + RangeNumber(range.low) + " .. " +
         RangeNumber(range.high) + "] !";
}

}  // namespace skiagraf
