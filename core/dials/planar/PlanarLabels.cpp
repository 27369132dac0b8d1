/*
 * Finds where the hour and date lines of a planar dial end, so their labels can be placed there,
 * and chooses the text of a date-line label. HourLineEnds samples the sun at one clock time over
 * half a year and keeps the visible traced points. LineCapture sits in front of another
 * PlanarOutput, forwarding every call while recording each line's pen-down runs, and
 * CapturedLineEnds reads the ends from those runs after drawing. LabelPlaces turns an end into
 * candidate anchors, and DateLineLabel matches a line against the record's zodiac declinations or
 * the solstice and equinox dates.
 */
#include "dials/planar/PlanarLabels.h"

#include <cmath>
#include <cstdlib>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Points closer than 1e-9 give a zero vector, i.e. an end with no direction.
PointD Unit(PointD from, PointD to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double len = std::hypot(dx, dy);
  if (len < 1e-9) return {0, 0};
  return {dx / len, dy / len};
}

// The end of a run of points and the direction into it, looking a few points on so
// that a last short piece does not decide the direction.
LineEnd EndOf(const std::vector<PointD>& points, bool atFront) {
  // Callers pass at least two points. For 10 points the front direction runs from point 0 to 4 and
  // the back from 9 to 5; for 3 points, ahead is 2.
  const size_t n = points.size();
  const size_t ahead = std::min<size_t>(4, n - 1);
  const PointD end = atFront ? points.front() : points.back();
  const PointD next = atFront ? points[ahead] : points[n - 1 - ahead];
  return {end, Unit(end, next)};
}

}  // namespace

std::vector<LineEnd> HourLineEnds(const PlanarFrame& f, const LineTracer& probe, int hour, bool meanTime,
                                  double referenceLongitude, bool southernSummer) {
  // k = 0..61 covers days summer + 0 to summer + 183, about half a year from the summer solstice,
  // so the front of the list is the summer end. Days past 365 wrap to the year's start.
  const int summer = DayOfYear(f.year, southernSummer ? 12 : 6, 21);
  std::vector<PointD> visible;
  for (int k = 0; k <= 61; ++k) {
    int day = summer + 3 * k;
    if (day > 365) day -= 365;
    const SunPosition p = SunPositionAtTime(f.year, day, meanTime, hour + f.timeShift, f.workLatitude,
                                            referenceLongitude, f.zoneMeridian);
    const TracedSample s = probe.Sample({p.Altitude, p.Azimuth});
    if (s.visible) visible.push_back(s.point);
  }
  if (visible.empty()) return {};
  // A single visible point gives one end with a zero direction.
  if (visible.size() == 1) return {{visible.front(), {0, 0}}};
  return {EndOf(visible, true), EndOf(visible, false)};
}

// Example: beyond 2, step 1, steps 3 gives t = -2, -1, 0, 1. With side != 0, each t yields three
// places: on the line, then on either side along the normal (d turned by 90°).
std::vector<PointD> LabelPlaces(const LineEnd& end, double beyond, double step, int steps, double side) {
  std::vector<PointD> out;
  const PointD d = end.inward;
  const PointD n{-d.y, d.x};
  for (int k = 0; k <= steps; ++k) {
    const double t = -beyond + k * step;
    const PointD c{end.point.x + t * d.x, end.point.y + t * d.y};
    out.push_back(c);
    if (side != 0) {
      out.push_back({c.x + side * n.x, c.y + side * n.y});
      out.push_back({c.x - side * n.x, c.y - side * n.y});
    }
  }
  return out;
}

void LineCapture::BeginLine(const PlanarLineInfo& info) {
  inner_.BeginLine(info);
  lines_.push_back({info, {}});
}

// Each MoveTo opens a new run of the current line; moves before the first BeginLine are only
// forwarded.
void LineCapture::MoveTo(PointD p) {
  inner_.MoveTo(p);
  pen_ = p;
  if (!lines_.empty()) lines_.back().runs.push_back({});
}

// A run's first point is the pen position left by the last MoveTo or LineTo.
void LineCapture::LineTo(PointD p) {
  inner_.LineTo(p);
  if (!lines_.empty()) {
    auto& runs = lines_.back().runs;
    if (runs.empty()) runs.push_back({});
    if (runs.back().empty()) runs.back().push_back(pen_);
    runs.back().push_back(p);
  }
  pen_ = p;
}

// Runs with fewer than two points, such as a MoveTo with no LineTo, are skipped. The ends are the
// front of the first usable run and the back of the last. Distance to the frame is the smallest of
// the four side distances, and a tie keeps the front end first.
std::vector<LineEnd> CapturedLineEnds(const LineCapture::Line& line, const TextBox& frame) {
  const std::vector<PointD>* first = nullptr;
  const std::vector<PointD>* last = nullptr;
  for (const auto& run : line.runs) {
    if (run.size() < 2) continue;
    if (!first) first = &run;
    last = &run;
  }
  if (!first) return {};
  LineEnd a = EndOf(*first, true), b = EndOf(*last, false);
  auto toFrame = [&](PointD p) {
    return std::min({std::fabs(p.x - frame.left), std::fabs(frame.right - p.x), std::fabs(p.y - frame.top),
                     std::fabs(frame.bottom - p.y)});
  };
  if (toFrame(b.point) < toFrame(a.point)) std::swap(a, b);
  return {a, b};
}

std::string DateLineLabel(const DialSettings& s, const PlanarLineInfo& info) {
  if (info.kind == PlanarLineInfo::Kind::Declination) {
    // A zodiac line: the boundary at ecliptic longitude 90 + 30 (k - 1) and the one of
    // the same declination in the other half of the year.
    for (int k = 1; k <= 7; ++k) {
      // Only exact matches (within 1e-9) of entries 0, 6, ..., 36 of the record's ecliptic
      // declinations count.
      if (std::fabs(s.EclipticDeclinations[static_cast<size_t>(6 * (k - 1))] - info.value) > 1e-9) continue;
      const int longitude = 90 + 30 * (k - 1);
      const int sign = longitude / 30;
      // Example: k = 2 gives longitude 120, sign 4 and twin 2, so two symbols. k = 1 (90) and k =
      // 7 (270) give twin equal to sign: 3 and 9.
      const int twin = ((180 - longitude) / 30 + 12) % 12;
      return sign == twin || k == 1 || k == 7 ? ZodiacSymbol(sign) : ZodiacSymbol(sign) + " " + ZodiacSymbol(twin);
    }
    return {};
  }
  if (info.kind != PlanarLineInfo::Kind::Date) return {};
  const std::string& label = info.dateLabel;
  // The label is read as "day.month" with atoi, which skips leading spaces; without a dot, month
  // stays 0 and the label is rejected.
  const int day = std::atoi(label.c_str());
  const size_t point = label.find('.');
  const int month = point == std::string::npos ? 0 : std::atoi(label.c_str() + point + 1);
  if (day < 1 || day > 31 || month < 1 || month > 12) return {};
  // Within two days of a solstice or an equinox.
  const int doy = DayOfYear(s.ReferenceYear, month, day);
  for (const auto& [m, d] : {std::pair{3, 20}, std::pair{6, 21}, std::pair{9, 22}, std::pair{12, 21}}) {
    // The day-of-year difference does not wrap, so 1 January (day 1) is not counted near 21
    // December.
    if (std::abs(doy - DayOfYear(s.ReferenceYear, m, d)) <= 2) {
      std::string text = label;
      while (!text.empty() && text.front() == ' ') text.erase(text.begin());
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return text;
    }
  }
  return {};
}

}  // namespace skiagraf
