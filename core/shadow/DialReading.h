#pragma once

#include <optional>
#include <string>

#include "draw/Drawing.h"

namespace skiagraf {

// What a dial reads at a point of its face, found from the drawn construction alone:
// the hour lines (ElementKind::HourLine with their `time` and `family`) and the date
// lines (ElementKind::DateLine with their `declination`) around the point, the value
// interpolated across the neighbouring lines by the point's distances to them.
struct DialReading {
  std::optional<double> time;          // hours, of the family below
  LineFamily family = LineFamily::None;
  std::optional<double> declination;   // degrees
};

// The hour family the reading takes is the first one drawn of apparent time,
// temporal, Babylonian and Italian hours (figure-eight lines of mean time loop back
// on themselves and cannot be read by their distance), or mean time where all its
// lines are straight. The declination is read along
// the two hour lines around the point, between the date lines that cross them; only a
// drawing without such hour lines, and the lines of a date scale (`dateScale`), are
// read across the date lines directly. No reading
// where the point lies beyond the outermost line or where the lines around it are cut.
// With a side of noon (the dials that read the sun's altitude), only the hour lines of
// that side are read, and a line drawn once for both sides stands for the hour of the
// instant's side (24 - time on the other).
// A dial of mean time whose hour lines are drawn as the two half-year branches of their
// figure-eights (tagged with their `declinationTrend`) is read on the branches of the
// sun's half year, given as `declinationTrend` (+1 rising, -1 falling; 0 reads none);
// where the reading across them meets a branch beyond its end, along the day's line of
// a date scale.
// With `alongDayPath` the time of the hour family is read along the day's path (the
// nearest date line moved onto the point) and the declination across the date lines,
// as mean-time branches are; where no date line gives a path, as above.
DialReading ReadDrawing(const Drawing& drawing, MmPoint point, NoonSide side = NoonSide::Any,
                        int declinationTrend = 0, bool alongDayPath = false);

// "HH:MM" of a time in hours, rounded to the minute (24:00 wraps to 00:00).
std::string ReadingClock(double hours);

}  // namespace skiagraf
