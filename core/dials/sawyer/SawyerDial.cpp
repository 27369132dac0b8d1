#include "dials/sawyer/SawyerDial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "astro/Ephemeris.h"
#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/analemmatic/AnalemmaticDial.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/DialText.h"
#include "plot/DrawingHpgl.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// The lowest sun that still throws a shadow worth reading (degrees).
constexpr double kLowestSun = 1.0;

// The sun for hour angle `hourAngle` (degrees, positive in the afternoon) and
// declination `declination` at latitude `latitude`, as east, north, up.
struct Sun {
  double e = 0, n = 0, u = 0;
};
Sun SunAt(double latitude, double declination, double hourAngle) {
  const Angle p = Angle::Degrees(latitude), d = Angle::Degrees(declination), t = Angle::Degrees(hourAngle);
  return {-d.Cos() * t.Sin(), p.Cos() * d.Sin() - p.Sin() * d.Cos() * t.Cos(),
          p.Sin() * d.Sin() + p.Cos() * d.Cos() * t.Cos()};
}

double Cross(SawyerPoint a, SawyerPoint b) { return a.x * b.y - a.y * b.x; }
SawyerPoint Plus(SawyerPoint a, double k, SawyerPoint b) { return {a.x + k * b.x, a.y + k * b.y}; }

// The plate's frame: up along the noon shadow, right east in the north and west in
// the south.
struct Plate {
  double latitude = 0;
  double side = 1;     // +1 north, -1 south
  double perHour = 1;  // the lines turn `perHour` degrees per degree of hour angle
  double gnomon = 35;
  SawyerPoint centre;
  // The plate's radius about C: the shadow of a low sun runs far out.
  double radius = std::numeric_limits<double>::infinity();

  // The shadow's direction on the plate (unit length) and its length, or nothing when
  // the sun is too low.
  std::optional<std::pair<SawyerPoint, double>> Shadow(double declination, double hourAngle) const {
    const Sun sun = SunAt(latitude, declination, hourAngle);
    if (sun.u <= std::sin(kLowestSun * kDegToRad)) return std::nullopt;
    const double horizontal = std::hypot(sun.e, sun.n);
    if (horizontal < 1e-12) return std::nullopt;
    return std::make_pair(SawyerPoint{-side * sun.e / horizontal, -side * sun.n / horizontal},
                          gnomon * horizontal / sun.u);
  }
  // The shadow's angle from the noon line, positive to the afternoon side (radians).
  double ShadowAngle(double declination, double hourAngle) const {
    const Sun sun = SunAt(latitude, declination, hourAngle);
    return std::atan2(-sun.e, -side * sun.n);
  }
  // The hour line of angle `angle` (radians) from the centre.
  SawyerPoint Direction(double angle) const { return {side * std::sin(angle), std::cos(angle)}; }
};

// The instant of the day at which the pin's shadow runs parallel to the hour line it
// reads, with the lines shifted by `shift` degrees of hour angle: the shadow's angle
// equals perHour times (hour angle - shift). Nothing when the lines turn as fast as
// the shadow there.
struct Parallel {
  double hourAngle = 0;  // degrees
  double rate = 0;       // the shadow's turn per unit of hour angle there
};
std::optional<Parallel> ParallelInstant(const Plate& plate, double declination, double shift) {
  auto rateAt = [&](double t) {
    const double h = 1e-4;
    return (plate.ShadowAngle(declination, t + h) - plate.ShadowAngle(declination, t - h)) / (2 * h * kDegToRad);
  };
  // Newton's steps from noon along the gap between the shadow's angle and the line's.
  double t = 0;
  for (int i = 0; i < 50 && shift != 0; ++i) {
    const double gap = plate.ShadowAngle(declination, t) - plate.perHour * (t - shift) * kDegToRad;
    const double slope = (rateAt(t) - plate.perHour) * kDegToRad;
    if (slope <= 0) return std::nullopt;
    const double step = gap / slope;
    t -= step;
    if (std::fabs(t) > 90) return std::nullopt;
    if (std::fabs(step) < 1e-10) break;
  }
  const double rate = rateAt(t);
  if (rate <= 1.02 * plate.perHour) return std::nullopt;
  return Parallel{t, rate};
}

// Where the pin stands: on the hour line that its shadow runs along at the parallel
// instant, so far from the centre that the tip of the shadow stays on the hour lines
// around that instant. Two lines through points `rho` apart on one line, turning at
// the rates `rate` and `perHour`, meet at `rho rate / (rate - perHour)` from the
// centre; the tip lies `length` beyond the pin, which gives rho = length (rate - perHour) / perHour.
std::optional<SawyerPoint> PinPlace(const Plate& plate, double declination, double shift) {
  const auto parallel = ParallelInstant(plate, declination, shift);
  if (!parallel) return std::nullopt;
  const auto shadow = plate.Shadow(declination, parallel->hourAngle);
  if (!shadow) return std::nullopt;
  const double rho = shadow->second * (parallel->rate - plate.perHour) / plate.perHour;
  return Plus(plate.centre, rho, plate.Direction(plate.perHour * (parallel->hourAngle - shift) * kDegToRad));
}

// Where the shadow of the pin at `pin` crosses the hour line of the instant (hour angle
// `hourAngle`, lines shifted by `shift`): nothing when the shadow does not reach it.
std::optional<SawyerPoint> ReadingPoint(const Plate& plate, SawyerPoint pin, double declination, double hourAngle,
                                        double shift) {
  const auto shadow = plate.Shadow(declination, hourAngle);
  if (!shadow) return std::nullopt;
  const auto [along, length] = *shadow;
  const SawyerPoint line = plate.Direction(plate.perHour * (hourAngle - shift) * kDegToRad);
  const double den = Cross(along, line);
  if (std::fabs(den) < 1e-9) {
    // The shadow runs along the hour line: the crossing is the limit from either side.
    return ReadingPoint(plate, pin, declination, hourAngle + 1e-4, shift);
  }
  const SawyerPoint w{plate.centre.x - pin.x, plate.centre.y - pin.y};
  const double u = Cross(w, line) / den, v = Cross(w, along) / den;
  if (u <= 0 || u > length + 0.5 || v <= 0 || v > plate.radius) return std::nullopt;
  return Plus(pin, u, along);
}

Plate PlateOf(const DialSettings& s) {
  Plate p;
  p.latitude = s.Latitude;
  p.side = s.Latitude >= 0 ? 1 : -1;
  p.perHour = std::clamp(s.SawyerLineAngle, 0.5, 15.0) / 15.0;
  p.gnomon = s.GnomonHeight;
  p.centre = {0, std::clamp(s.SawyerLineCenter, 0.0, 900.0)};
  return p;
}

// Noon of the site on a day: the declination and equation of time the pin is set by.
SolarEphemeris NoonEphemeris(const DialSettings& s, double day) {
  return SunEphemeris(s.ReferenceYear, day + s.Longitude / 360.0);
}

// The days of the date scale: one (the sun's entry into each sign), two (the 6th and
// 21st) or three (the 1st, 11th and 21st) a month.
std::vector<SawyerDate> DatesOf(const DialSettings& s) {
  std::vector<SawyerDate> dates;
  const int year = s.ReferenceYear;
  const bool zodiacSigns = s.DateLineMode != '1' && s.DateLineMode != '2';
  if (!zodiacSigns) {
    const std::vector<int> days = s.DateLineMode == '1' ? std::vector<int>{6, 21} : std::vector<int>{1, 11, 21};
    for (int month = 1; month <= 12; ++month)
      for (int day : days) {
        SawyerDate d;
        d.day = DayOfYear(year, month, day);
        d.label = DayOfYearText(d.day, year);
        dates.push_back(d);
      }
  } else {
    // The customary days of the sun's entry into the signs, from the Ram on.
    static constexpr std::array<std::array<int, 2>, 12> kEntries = {
        {{3, 21}, {4, 20}, {5, 21}, {6, 21}, {7, 23}, {8, 23}, {9, 23}, {10, 23}, {11, 22}, {12, 22}, {1, 20}, {2, 19}}};
    for (int sign = 0; sign < 12; ++sign) {
      SawyerDate d;
      d.day = DayOfYear(year, kEntries[static_cast<size_t>(sign)][0], kEntries[static_cast<size_t>(sign)][1]);
      d.label = ZodiacName(sign);
      // The sign's own declination, so that the two days of one declination share a line.
      d.declination = std::asin(Angle::Degrees(s.Obliquity).Sin() * Angle::Degrees(30.0 * sign).Sin()) / kDegToRad;
      dates.push_back(d);
    }
    std::sort(dates.begin(), dates.end(), [](const SawyerDate& a, const SawyerDate& b) { return a.day < b.day; });
  }
  for (SawyerDate& d : dates) {
    const SolarEphemeris eph = NoonEphemeris(s, d.day);
    if (!zodiacSigns) d.declination = eph.Declination;
    d.equationOfTime = eph.EquationOfTime;
    d.rising = NoonEphemeris(s, d.day + 1).Declination > NoonEphemeris(s, d.day - 1).Declination;
    d.shift = SawyerTimeKindOf(s) == 3 ? d.equationOfTime : 0;
  }
  return dates;
}

void Extend(SawyerGeometry& g, SawyerPoint p) {
  g.low = {std::min(g.low.x, p.x), std::min(g.low.y, p.y)};
  g.high = {std::max(g.high.x, p.x), std::max(g.high.y, p.y)};
}

// The hour angle of dial time `time` on a day whose lines are shifted by `shift`.
double HourAngleOf(const SawyerGeometry& g, double time, double shift) {
  return 15.0 * (time - 12.0) + g.lineShift + shift;
}

// The pieces of a line through the points of `at` (nothing where a point is missing).
template <class At>
std::vector<std::vector<SawyerPoint>> Pieces(const std::vector<double>& samples, At at) {
  std::vector<std::vector<SawyerPoint>> pieces(1);
  for (double x : samples) {
    if (const auto p = at(x)) pieces.back().push_back(*p);
    else if (!pieces.back().empty()) pieces.emplace_back();
  }
  std::erase_if(pieces, [](const auto& piece) { return piece.size() < 2; });
  return pieces;
}

std::string Refusal(const char* german, const char* english) { return Bilingual(german, english); }

}  // namespace

std::optional<SawyerPoint> SawyerPinPlace(const SawyerGeometry& g, double declination, double shift) {
  Plate plate;
  plate.latitude = g.latitude;
  plate.side = g.latitude >= 0 ? 1 : -1;
  plate.perHour = g.lineAngle / 15.0;
  plate.gnomon = g.gnomon;
  plate.centre = g.centre;
  return PinPlace(plate, declination, shift);
}

SawyerGeometry ComputeSawyerDial(const DialSettings& s) {
  SawyerGeometry g;
  Plate plate = PlateOf(s);
  g.latitude = s.Latitude;
  g.kind = SawyerTimeKindOf(s);
  g.lineAngle = plate.perHour * 15.0;
  g.gnomon = plate.gnomon;
  g.centre = plate.centre;
  g.lineShift = g.kind == 1 ? s.ZoneMeridian - s.Longitude : 0;
  g.low = g.high = {0, 0};
  Extend(g, g.centre);
  const double lat = std::fabs(s.Latitude);
  if (lat < kSawyerMinLatitude || lat > kSawyerMaxLatitude) {
    g.refused = true;
    g.refusal = Refusal(
        "Die winkeltreue Sawyer-Sonnenuhr braucht eine Mittagssonne, die das ganze Jahr über auf der Seite des "
        "Äquators steht und nie untergeht: sie wird für geographische Breiten von 24 bis 65 Grad (Nord oder Süd) "
        "konstruiert.",
        "Sawyer's equiangular dial needs a noon sun that stands on the equator's side all year and never sets: it "
        "is built for latitudes from 24 to 65 degrees (north or south).");
    return g;
  }
  if (plate.gnomon <= 0) {
    g.refused = true;
    g.refusal = Refusal("Der Zeiger braucht eine Höhe über null.", "The gnomon needs a height above zero.");
    return g;
  }

  g.dates = DatesOf(s);
  for (SawyerDate& d : g.dates) {
    const auto pin = PinPlace(plate, d.declination, d.shift);
    if (!pin) {
      g.refused = true;
      g.refusal = Refusal(
          "Die Stundenlinien drehen sich um den gewählten Winkel schneller als der Schatten des Zeigers zu Mittag: "
          "bitte einen kleineren Winkel der Linien wählen.",
          "The hour lines turn by the chosen angle faster than the gnomon's shadow turns at noon: please choose a "
          "smaller angle of the lines.");
      return g;
    }
    d.pin = *pin;
    Extend(g, d.pin);
  }

  // The plate reaches half as far again beyond C as the farthest noon point: the
  // shadows of a low sun, far longer, fall beside it.
  double noonReach = 0;
  for (const SawyerDate& d : g.dates)
    if (const auto q = ReadingPoint(plate, d.pin, d.declination, d.shift, d.shift))
      noonReach = std::max(noonReach, std::hypot(q->x - g.centre.x, q->y - g.centre.y));
  if (noonReach > 0) plate.radius = 1.5 * noonReach;

  // The date scale: a straight line on the noon line, or the loop the pin follows
  // through the year when it carries the equation of time.
  if (g.kind == 3) {
    const int days = DayOfYear(s.ReferenceYear, 12, 31);
    for (int day = 1; day <= days + 1; day += 2) {
      const SolarEphemeris eph = NoonEphemeris(s, day);
      if (const auto p = PinPlace(plate, eph.Declination, eph.EquationOfTime)) g.dateScale.push_back(*p);
    }
  } else {
    const double eps = s.Obliquity;
    for (double d : {-eps, eps})
      if (const auto p = PinPlace(plate, d, 0)) g.dateScale.push_back(*p);
  }
  for (const SawyerPoint& p : g.dateScale) Extend(g, p);

  // The times of the hour lines.
  const double step = HourIntervalMinutes(s.HourInterval) / 60.0;
  std::vector<double> times;
  for (double t = 0; t <= 24 + 1e-9; t += step) times.push_back(t);

  // Date lines: sampled every half degree of hour angle and at every hour line.
  for (size_t i = 0; i < g.dates.size(); ++i) {
    SawyerDate& d = g.dates[i];
    if (g.kind != 3) {
      // A line of (nearly) the same declination is drawn already: it is read that day too.
      auto same = std::find_if(g.dates.begin(), g.dates.begin() + static_cast<long>(i), [&](const SawyerDate& e) {
        return !e.line.empty() && std::fabs(e.declination - d.declination) < 0.25;
      });
      if (same != g.dates.begin() + static_cast<long>(i)) {
        same->lineLabel += " / " + d.label;
        continue;
      }
    }
    std::vector<double> samples;
    for (double t = -180; t <= 180; t += 0.5) samples.push_back(t);
    for (double t : times) samples.push_back(HourAngleOf(g, t, d.shift));
    std::sort(samples.begin(), samples.end());
    samples.erase(std::unique(samples.begin(), samples.end(), [](double a, double b) { return b - a < 1e-9; }),
                  samples.end());
    d.line = Pieces(samples, [&](double t) { return ReadingPoint(plate, d.pin, d.declination, t, d.shift); });
    d.lineLabel = d.label;
    for (const auto& piece : d.line)
      for (const SawyerPoint& p : piece) Extend(g, p);
  }

  // Hour lines: from the centre at `perHour` times the hour angle, drawn where the date
  // lines cross them.
  for (double t : times) {
    SawyerHourLine h;
    h.time = t;
    h.full = std::fabs(t - std::round(t)) < 1e-6;
    const double angle = plate.perHour * (15.0 * (t - 12.0) + g.lineShift) * kDegToRad;
    h.angle = angle / kDegToRad;
    const SawyerPoint dir = plate.Direction(angle);
    double nearest = 1e18, farthest = -1;
    for (const SawyerDate& d : g.dates) {
      const auto q = ReadingPoint(plate, d.pin, d.declination, HourAngleOf(g, t, d.shift), d.shift);
      if (!q) continue;
      const double v = (q->x - g.centre.x) * dir.x + (q->y - g.centre.y) * dir.y;
      nearest = std::min(nearest, v);
      farthest = std::max(farthest, v);
    }
    if (farthest < 0) continue;
    const double reach = 0.04 * (farthest - nearest) + 1;
    h.from = Plus(g.centre, std::max(0.0, nearest - reach), dir);
    h.to = Plus(g.centre, farthest + reach, dir);
    Extend(g, h.from);
    Extend(g, h.to);
    g.hours.push_back(h);
  }

  // Mean time with half figure-eights: the mean-time point of each day on the day's
  // date line, over the half year from one solstice to the other.
  if (g.kind == 2) {
    const int days = DayOfYear(s.ReferenceYear, 12, 31);
    int winter = 1, summer = 1;
    for (int day = 1; day <= days; ++day) {
      const double d = NoonEphemeris(s, day).Declination;
      if (d < NoonEphemeris(s, winter).Declination) winter = day;
      if (d > NoonEphemeris(s, summer).Declination) summer = day;
    }
    for (double t : times) {
      if (std::fabs(t - std::round(t)) > 1e-6) continue;
      for (const bool rising : {true, false}) {
        const int from = rising ? winter : summer;
        int span = (rising ? summer : winter) - from;
        if (span < 0) span += days;
        std::vector<double> samples;
        for (int k = 0; k < span; k += 2) samples.push_back(from + k);
        samples.push_back(from + span);
        SawyerHalfLoop loop;
        loop.time = t;
        loop.rising = rising;
        loop.pieces = Pieces(samples, [&](double day) -> std::optional<SawyerPoint> {
          const double n = day > days ? day - days : day;
          const SolarEphemeris eph = NoonEphemeris(s, n);
          const auto pin = PinPlace(plate, eph.Declination, 0);
          if (!pin) return std::nullopt;
          return ReadingPoint(plate, *pin, eph.Declination, HourAngleOf(g, t, eph.EquationOfTime), 0);
        });
        if (loop.pieces.empty()) continue;
        for (const auto& piece : loop.pieces)
          for (const SawyerPoint& p : piece) Extend(g, p);
        g.loops.push_back(std::move(loop));
      }
    }
  }
  return g;
}

namespace {

std::string HourLabel(double time) {
  const int minutes = static_cast<int>(std::lround(time * 60.0));
  return std::to_string(minutes / 60);
}

std::string ScaleLabel(double scale) {
  const double n = 1.0 / scale;
  return "1 : " + TrimmedReal(n, std::fabs(n - std::round(n)) < 0.01 ? 0 : 1);
}

std::string TimeKindLabel(int kind) {
  std::string text = TextWithoutAccelerator(524 + kind);
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

}  // namespace

SawyerDrawing BuildSawyerDial(const DialSettings& s, const SawyerRequest& r) {
  const SawyerGeometry g = ComputeSawyerDial(s);
  SawyerDrawing out;
  out.drawing = Drawing(r.width, r.height);
  Drawing& d = out.drawing;
  if (g.refused) {
    d.Tell({Caption(CaptionKind::Information), g.refusal, MessageIcon::Information});
    d.Refuse();
    return out;
  }
  const double font = r.fontMm;
  const double pad = 3.0 * font;  // room for the hour numbers and date labels
  const double title = r.titleBlock ? 4.5 * font : 0;
  const double spanX = std::max(g.high.x - g.low.x, 1.0), spanY = std::max(g.high.y - g.low.y, 1.0);
  const double fit = std::min((r.width - 2 * r.margin - 2 * pad - 8 * font) / spanX,
                              (r.height - 2 * r.margin - 2 * pad - title) / spanY);
  const double scale = r.scale > 0 ? r.scale : std::min(r.maxScale, fit);
  out.scale = scale;
  const double midX = (g.low.x + g.high.x) / 2, midY = (g.low.y + g.high.y) / 2;
  const MmPoint origin{r.width / 2 - scale * midX, r.margin + title + (r.height - r.margin - title - r.margin) / 2 + scale * midY};
  out.origin = origin;
  auto P = [&](SawyerPoint p) { return MmPoint{origin.x + scale * p.x, origin.y - scale * p.y}; };
  auto line = [&](const std::vector<SawyerPoint>& points) {
    std::vector<MmPoint> mm;
    for (const SawyerPoint& p : points) mm.push_back(P(p));
    return mm;
  };
  auto pen = [&](int k, int extra = 0) { return Stroke(k, PaletteColor(s, k), s.LineWidth + extra); };
  TextStyle textFont;
  textFont.sizeMm = font;
  TextStyle smallFont = textFont;
  smallFont.sizeMm = 0.75 * font;
  auto text = [&](const ElementTag& tag, int k, MmPoint at, const std::string& t, const TextStyle& f) -> Element& {
    Element& e = d.Text(tag, pen(k), at, t, f);
    e.centred = true;
    return e;
  };

  // Date lines (pen 1), each tagged with its noon declination and its day.
  for (const SawyerDate& date : g.dates) {
    for (const auto& piece : date.line) {
      ElementTag tag(ElementKind::DateLine);
      tag.declination = Angle::Degrees(date.declination);
      tag.dateLabel = date.label;
      tag.value = date.day;
      d.Line(tag, pen(1), line(piece));
    }
    if (date.line.empty()) continue;
    // The label beyond the line's end on the left of the page.
    MmPoint a = P(date.line.front().front());
    for (const auto& piece : date.line)
      for (const SawyerPoint& end : {piece.front(), piece.back()})
        if (P(end).x < a.x) a = P(end);
    ElementTag labelTag(ElementKind::DateLabel);
    labelTag.declination = Angle::Degrees(date.declination);
    labelTag.dateLabel = date.label;
    const double half = 0.3 * smallFont.sizeMm * static_cast<double>(CharacterCount(date.lineLabel)) + 0.5 * font;
    Element& e = d.Text(labelTag, pen(4), {a.x - half, a.y}, date.lineLabel, smallFont);
    e.centred = true;
    e.points.push_back({a.x - half, a.y - 0.9 * smallFont.sizeMm});
    e.points.push_back({a.x - half, a.y + 0.9 * smallFont.sizeMm});
  }

  // Hour lines: full hours of apparent time (pen 3) or, straight, of mean time (pen 2);
  // the parts of the hour in pen 8. The numbers stand beyond the far end.
  const LineFamily family = g.kind == 3 ? LineFamily::Mean : LineFamily::Apparent;
  for (const SawyerHourLine& h : g.hours) {
    const int k = !h.full ? 8 : (g.kind == 3 ? 2 : 3);
    d.Line({ElementKind::HourLine, family, h.time}, pen(k, h.full ? 1 : 0), line({h.from, h.to}));
    if (!h.full) continue;
    const MmPoint a = P(h.from), b = P(h.to);
    const double len = std::max(std::hypot(b.x - a.x, b.y - a.y), 1e-9);
    text({ElementKind::HourNumber, family, h.time}, 4,
         {b.x + (b.x - a.x) / len * 1.3 * font, b.y + (b.y - a.y) / len * 1.3 * font}, HourLabel(h.time), textFont);
  }
  // Half figure-eights of mean time (pen 7): the half year of rising declination solid,
  // the other dashed. Each is tagged with the trend of its half year, so that the
  // shadow of a day is read on the half figure-eights of that day's half year.
  for (const SawyerHalfLoop& loop : g.loops)
    for (const auto& piece : loop.pieces)
      d.Line({ElementKind::HourLine, LineFamily::Mean, loop.time},
             Stroke(7, PaletteColor(s, 7), s.LineWidth, loop.rising ? LineStyle::Solid : LineStyle::Dash),
             line(piece))
          .tag.declinationTrend = loop.rising ? 1 : -1;

  // The centre C and the point O, each with a cross (pen 10).
  auto cross = [&](SawyerPoint at, const char* name) {
    const MmPoint c = P(at);
    const double m = 2 * r.markMm;
    d.Line({ElementKind::FootMark}, pen(10), {{c.x - m, c.y}, {c.x + m, c.y}});
    d.Line({ElementKind::FootMark}, pen(10), {{c.x, c.y - m}, {c.x, c.y + m}});
    text({ElementKind::Label}, 4, {c.x + m + 0.8 * font, c.y + 0.6 * font}, name, smallFont);
  };
  cross({0, 0}, "O");
  cross(g.centre, "C");
  // The noon line from O through C to the date scale, dotted.
  d.Line({ElementKind::Label}, Stroke(10, PaletteColor(s, 10), 1, LineStyle::Dot),
         line({{0, 0}, {0, std::max(g.high.y, g.centre.y)}}));

  // The date scale (pen 10): the line or loop of the pin, a tick at the place of each
  // date, the days of rising declination labelled on the left, the others on the right.
  d.Line({ElementKind::GnomonFigure}, pen(10, 1), line(g.dateScale));
  for (const SawyerDate& date : g.dates) {
    const MmPoint at = P(date.pin);
    ElementTag tag(ElementKind::DateMark);
    tag.declination = Angle::Degrees(date.declination);
    tag.dateLabel = date.label;
    tag.value = date.day;
    const double side = date.rising ? -1.0 : 1.0;
    d.Line(tag, pen(10), {at, {at.x + side * 2 * r.markMm, at.y}});
    ElementTag labelTag(ElementKind::DateLabel);
    labelTag.declination = tag.declination;
    labelTag.dateLabel = date.label;
    const double shift = 2 * r.markMm + 0.3 * font * static_cast<double>(CharacterCount(date.label)) + 0.4 * font;
    Element& e = d.Text(labelTag, pen(10), {at.x + side * shift, at.y}, date.label, smallFont);
    e.centred = true;
    e.points.push_back({at.x + side * shift, at.y + smallFont.sizeMm});
    e.points.push_back({at.x + side * shift, at.y - smallFont.sizeMm});
  }

  if (r.titleBlock) {
    TextStyle titleFont = textFont;
    titleFont.bold = true;
    const double x = r.margin + font;
    double y = r.margin + font * 0.5;
    d.Text({ElementKind::TitleBlock}, pen(4), {x, y},
           Bilingual("Winkeltreue Sawyer-Sonnenuhr (horizontal)", "Sawyer's equiangular dial (horizontal)"), titleFont);
    y += 1.4 * font;
    const std::string deg = Bilingual(" Grad", " deg");
    d.Text({ElementKind::TitleBlock}, pen(4), {x, y},
           std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + TrimmedReal(s.Latitude, 2) + deg +
               Bilingual(",  Geogr. Länge = ", ",  Longitude = ") + TrimmedReal(s.Longitude, 2) + deg + ",  " +
               TimeKindLabel(g.kind),
           smallFont);
    y += 1.1 * font;
    d.Text({ElementKind::TitleBlock}, pen(4), {x, y},
           std::string(Bilingual("Zeigerhöhe ", "Pin height ")) + TrimmedReal(g.gnomon, 1) + " mm,  " +
               Bilingual("Linienwinkel ", "line angle ") + TrimmedReal(g.lineAngle, 2) + Bilingual(" Grad/h,  OC = ", " deg/h,  OC = ") +
               TrimmedReal(g.centre.y, 1) + " mm,  " + Bilingual("Maßstab ", "scale ") + ScaleLabel(scale),
           smallFont);
    y += 1.1 * font;
    d.Text({ElementKind::TitleBlock}, pen(4), {x, y},
           Bilingual("Zeiger senkrecht auf die Datumsmarke des Tages stellen; die Zeit gilt, wo sein Schatten die "
                     "Datumslinie des Tages kreuzt.",
                     "Stand the pin upright on the day's date mark; read the time where its shadow crosses the day's "
                     "date line."),
           smallFont);
  }
  return out;
}

SawyerRequest CanvasSawyerRequest(double width, double height, bool onScreen, const DrawingView& view) {
  // The page of a dial on a sheet of its own, as the analemmatic dial takes it: the
  // whole dial on the screen, true size on the printer when it fits.
  const AnalemmaticRequest page = CanvasAnalemmaticRequest(width, height, onScreen, view);
  SawyerRequest r;
  r.width = page.width;
  r.height = page.height;
  r.margin = page.margin;
  r.fontMm = page.fontMm;
  r.markMm = page.markMm;
  r.maxScale = page.maxScale;
  return r;
}

SawyerDrawing CanvasSawyerDrawing(const DialSettings& s, double width, double height, bool onScreen,
                                  const DrawingView& view) {
  SawyerRequest r = CanvasSawyerRequest(width, height, onScreen, view);
  SawyerDrawing built = BuildSawyerDial(s, r);
  if (!onScreen && !built.drawing.Refused() && built.scale < 1) {
    // A print is at true size or at the next common scale below.
    static constexpr double kSteps[] = {2, 2.5, 3, 4, 5, 7.5, 10, 15, 20, 25, 50, 100};
    for (double n : kSteps)
      if (1.0 / n <= built.scale + 1e-12) {
        r.scale = 1.0 / n;
        break;
      }
    if (r.scale > 0) built = BuildSawyerDial(s, r);
    built.drawing.Tell({Caption(CaptionKind::Information),
                        std::string(Bilingual("Die Sonnenuhr ist größer als die Seite und wird im Maßstab ",
                                              "The sundial is larger than the page and is printed at a scale of ")) +
                            ScaleLabel(built.scale) +
                            Bilingual(" gedruckt; die Plotdatei zeichnet sie in wahrer Größe.",
                                      ". The plot file draws it at true size."),
                        MessageIcon::Information});
  }
  return built;
}

void DrawSawyerDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const SawyerDrawing built = CanvasSawyerDrawing(s, surface.Width(), surface.Height(), onScreen, view);
  ShowConstruction(built.drawing, surface, onScreen, view);
}

bool WriteSawyerDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                         CoordinateListTarget*) {
  // True size: the page is as large as the plate, the texts grow with it.
  const SawyerGeometry g = ComputeSawyerDial(s);
  SawyerRequest r;
  r.scale = 1;
  const double span = std::max(g.high.x - g.low.x, g.high.y - g.low.y);
  r.fontMm = std::max(3.5, span / 70.0);
  r.markMm = std::max(1.0, span / 250.0);
  r.width = std::max((g.high.x - g.low.x) + 14 * r.fontMm, 60 * r.fontMm);
  r.height = (g.high.y - g.low.y) + 6 * r.fontMm + 4.5 * r.fontMm;
  const SawyerDrawing built = BuildSawyerDial(s, r);
  if (!PassOnMessages(built.drawing, request.view)) return false;
  const double units = hpgl::kUnitsPerMm * writer.K();
  const std::string w = HpglInt(r.width * units), h = HpglInt(r.height * units);
  writer.Write("IN;VS 1;PA;IW 0 0 " + w + " " + h + ";PU 0 0;EA " + w + " " + h + ";");
  PageLayout layout;
  layout.widthMm = r.width;
  layout.heightMm = r.height;
  WriteDrawingHpgl(writer, built.drawing, layout);
  writer.Write(";PU 0 0;SP 0;");
  return true;
}

}  // namespace skiagraf
