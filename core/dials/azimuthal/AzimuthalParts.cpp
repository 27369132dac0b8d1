/*
 * Shared building blocks for the azimuthal dials: which families of hour lines the settings ask
 * for, where the sun stands on each of them, how a point is placed by azimuth and radius, and the
 * frame, compass words, title block and legend. A dial builder takes the kinds from
 * AzimuthalHourKinds and passes each one to DrawAzimuthalHourLines together with its list of days
 * and its own radius rule. That routine asks AzimuthalLineSun for the sun on each day and places
 * the point with AzimuthalPoint. For lines that carry the equation of time, the day list is first
 * passed through AzimuthalDaysWithSolstices so that the branches turn exactly at the solstices.
 */
#include "dials/azimuthal/AzimuthalParts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/NumberFormat.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Parts of an hour: 60, 30, 20, 15 minutes.
int PartsOf(int index) { return std::array<int, 4>{1, 2, 3, 4}[static_cast<size_t>(std::clamp(index, 0, 3))]; }

// Below this latitude the sun stands too high for a reading part of the year.
constexpr double kLowLatitude = 24;

}  // namespace

// The ordinary hours always come first; the other families are added only when switched on. Each
// kind holds its first and last hour, the number of parts per hour and its pen. For example, a
// 30-minute interval gives 60 / 30 = 2 parts, so lines are drawn every half hour. Temporal start
// and end are clamped to 0..12.
std::vector<AzimuthalHourKind> AzimuthalHourKinds(const DialSettings& s) {
  std::vector<AzimuthalHourKind> kinds;
  kinds.push_back({HourFamily::Ordinary, s.MeanTimeConstruction ? LineFamily::Mean : LineFamily::Apparent,
                   static_cast<double>(s.DialTimeStart), static_cast<double>(s.DialTimeEnd),
                   60 / HourIntervalMinutes(s.HourInterval), 2});
  if (s.TemporalHourLines)
    kinds.push_back({HourFamily::Temporal, LineFamily::Temporal,
                     static_cast<double>(std::clamp(s.DialTemporalStart, 0, 12)),
                     static_cast<double>(std::clamp(s.DialTemporalEnd, 0, 12)), PartsOf(s.DialTemporalInterval), 8});
  if (s.BabylonianHours)
    kinds.push_back({HourFamily::Babylonian, LineFamily::Babylonian, static_cast<double>(s.BabylonianStart),
                     static_cast<double>(s.BabylonianEnd), PartsOf(s.BabylonianInterval), 4});
  if (s.ItalianHours)
    kinds.push_back({HourFamily::Italian, LineFamily::Italian, static_cast<double>(s.ItalianStart),
                     static_cast<double>(s.ItalianEnd), PartsOf(s.ItalianInterval), 10});
  return kinds;
}

LineSun AzimuthalLineSun(const DialSettings& s, const AzimuthalHourKind& kind, double time, double day) {
  if (kind.family == HourFamily::Ordinary) {
    // Without zone time, the zone meridian is passed as both the longitude and the zone meridian.
    const double longitude = s.ZoneTime ? s.Longitude : s.ZoneMeridian;
    const SunPosition p = SunPositionAtTime(s.ReferenceYear, day, s.MeanTimeConstruction, time, s.Latitude,
                                            longitude, s.ZoneMeridian);
    return {p.Altitude, p.Azimuth, p.Declination};
  }
  // The other families are resolved by SunOnHourLine from a line that carries only the family and
  // the hour value.
  HourLine line;
  line.family = kind.family;
  line.value = time;
  return SunOnHourLine(s, line, day);
}

MmPoint AzimuthalPoint(MmPoint centre, double r, double azimuth) {
  // Azimuth is in degrees from south, west positive. With azimuth 0 the point is (C.x, C.y + r),
  // straight below the centre; with 90 it is (C.x - r, C.y), on the left, which is west.
  return {centre.x - r * std::sin(azimuth * kDegToRad), centre.y + r * std::cos(azimuth * kDegToRad)};
}

Stroke AzimuthalPen(const DialSettings& s, int pen) { return Stroke(pen, PaletteColor(s, pen), s.LineWidth); }

TextStyle AzimuthalFont(double size, bool bold) {
  TextStyle t;
  t.sizeMm = size;
  t.bold = bold;
  return t;
}

std::vector<double> AzimuthalDaysWithSolstices(const DialSettings& s, std::vector<double> days) {
  const int last = DayOfYear(s.ReferenceYear, 12, 31);
  const auto declination = [&](double day) { return SunEphemeris(s.ReferenceYear, day).Declination; };
  // The whole day of the highest and of the lowest sun, then its hour to a twentieth of a day.
  int high = 1, low = 1;
  for (int day = 1; day <= last; ++day) {
    if (declination(day) > declination(high)) high = day;
    if (declination(day) < declination(low)) low = day;
  }
  for (const auto& [whole, sign] : {std::pair{high, 1.0}, std::pair{low, -1.0}}) {
    double solstice = whole;
    // The refinement searches one day either side of the whole day in steps of 0.05 and keeps the
    // extreme.
    for (double day = whole - 1; day <= whole + 1; day += 0.05)
      if (sign * declination(day) > sign * declination(solstice)) solstice = day;
    // Between two days of the walk, the second one after the first over the end of the year.
    for (std::size_t i = 1; i < days.size(); ++i) {
      // If days[i] < a, the walk has crossed the year end, so b is moved on by a year. For
      // example, with a = 365, days[i] = 1 and last = 365, b becomes 366. A solstice that falls
      // before a is shifted the same way.
      const double a = days[i - 1], b = days[i] < a ? days[i] + last : days[i];
      const double at = solstice < a ? solstice + last : solstice;
      // The solstice is inserted only into the first pair that brackets it. A solstice within 1e-6
      // of a walked day is not inserted.
      if (at > a + 1e-6 && at < b - 1e-6) {
        days.insert(days.begin() + static_cast<long>(i), solstice);
        break;
      }
    }
  }
  return days;
}

void DrawAzimuthalHourLines(Drawing& d, const DialSettings& s, const DialSheet& page, MmPoint centre,
                            const AzimuthalHourKind& kind, const std::vector<double>& days,
                            const AzimuthalRadiusRule& radius, const AzimuthalHiddenRule& hidden,
                            bool halfYearBranches) {
  for (int step = 0;; ++step) {
    const double time = kind.first + static_cast<double>(step) / kind.parts;
    // The 0.1 margin keeps the last hour even when the division leaves a rounding error. For
    // example, first 6, last 18 and 2 parts give 6, 6.5, …, 18; the next value, 18.5, is at least
    // 18.1 and ends the loop.
    if (time >= kind.last + 0.1) break;
    // Only whole-hour steps (step a multiple of parts) get a number.
    const bool full = step % kind.parts == 0;
    ElementTag tag(ElementKind::HourLine, kind.tag, time);
    std::vector<MmPoint> piece;
    bool pieceHidden = false;
    MmPoint outermost{};
    double outerR = -1;
    double lastDeclination = 0;
    const auto flush = [&] {
      if (piece.size() >= 2) {
        tag.belowHorizon = pieceHidden;
        d.Line(tag, AzimuthalPen(s, pieceHidden ? 11 : kind.pen), piece);
      }
      piece.clear();
    };
    for (double day : days) {
      const LineSun sun = AzimuthalLineSun(s, kind, time, day);
      // The radius rule is asked only while the sun is up. It can return a negative value to drop
      // the point, and !(r >= 0) also catches NaN. A dropped point ends the current piece.
      const double r = sun.altitude > 0 ? radius(day, sun) : -1;
      if (!(r >= 0)) {
        flush();
        continue;
      }
      const MmPoint at = AzimuthalPoint(centre, r, sun.azimuth);
      if (halfYearBranches && !piece.empty()) {
        // The trend of the step from the last point; where it turns, the branch ends
        // and the next one starts at the same point.
        const int trend = sun.declination >= lastDeclination ? 1 : -1;
        if (tag.declinationTrend != 0 && trend != tag.declinationTrend) {
          const MmPoint last = piece.back();
          flush();
          piece.push_back(last);
        }
        tag.declinationTrend = trend;
      }
      lastDeclination = sun.declination;
      // The hidden rule may be empty. A change between hidden and visible splits the line at the
      // last point, and hidden pieces are drawn with pen 11 and marked belowHorizon.
      const bool behind = hidden && hidden(sun);
      if (behind != pieceHidden) {
        // The two pieces meet at the point where the sun crosses the skyline.
        const MmPoint last = piece.empty() ? at : piece.back();
        flush();
        if (last.x != at.x || last.y != at.y) piece.push_back(last);
        pieceHidden = behind;
      }
      piece.push_back(at);
      // The hour number goes 0.4 font heights beyond the point farthest from the centre.
      if (r > outerR) {
        outerR = r;
        outermost = AzimuthalPoint(centre, r + page.font * 0.4, sun.azimuth);
      }
    }
    flush();
    // A line whose points all lie at the centre (r = 0), or that has no drawn point, gets no
    // number.
    if (full && outerR > 0) {
      const std::string number = FormatReal(time, 1, 0);
      d.Text(ElementTag(ElementKind::HourNumber, kind.tag, time), AzimuthalPen(s, kind.pen),
             {outermost.x - page.font * 0.3 * number.size(), outermost.y - page.font * 0.5}, number,
             AzimuthalFont(page.font * 0.8));
    }
  }
}

void DrawAzimuthalFrame(Drawing& d, const DialSettings& s, const DialSheet& page) {
  // The frame sits one millimetre inside the page margin.
  const double m = page.margin + 1;
  Element e;
  e.shape = Shape::Rectangle;
  e.tag = ElementTag(ElementKind::Frame);
  e.stroke = Stroke(4, PaletteColor(s, 4), s.LineWidth);
  e.points = {{m, m}, {page.width - m, page.height - m}};
  d.Add(e);
}

void DrawCompassWords(Drawing& d, const DialSettings& s, const DialSheet& page, MmPoint centre, double out,
                      bool north) {
  const TextStyle f = AzimuthalFont(page.font, true);
  const ElementTag tag(ElementKind::Label);
  // `out` is measured from the centre. West is pulled left by 3.2 font widths so the word ends
  // before the circle; North is written only when asked for.
  d.Text(tag, AzimuthalPen(s, 4), {centre.x - out - page.font * 3.2, centre.y - page.font / 2},
         Bilingual("West", "West"), f);
  d.Text(tag, AzimuthalPen(s, 4), {centre.x + out, centre.y - page.font / 2}, Bilingual("Ost", "East"), f);
  d.Text(tag, AzimuthalPen(s, 4), {centre.x - page.font, centre.y + out}, Bilingual("Süd", "South"), f);
  if (north)
    d.Text(tag, AzimuthalPen(s, 4), {centre.x - page.font, centre.y - out - page.font},
           Bilingual("Nord", "North"), f);
}

// Returns the y just below the last line, where the caller continues. The lines are the title, the
// position, the kind of time, the diameter and then any `further` lines.
double DrawAzimuthalTitleBlock(Drawing& d, const DialSettings& s, const DialSheet& page, const std::string& title,
                               const std::vector<std::string>& further) {
  const Stroke pen = AzimuthalPen(s, 4);
  const ElementTag tag(ElementKind::TitleBlock);
  const double x = page.margin + 4;
  double y = page.margin + 4;
  d.Text(tag, pen, {x, y}, title, AzimuthalFont(page.titleFont, true));
  y += page.titleFont * 1.5;
  std::string time = s.ZoneTime ? Bilingual("Zonenzeit", "Zone time") : Bilingual("Ortszeit", "Local time");
  time += " ";
  // The clock line combines zone or local time with or without the equation of time; only the two
  // matching pairs get an extra explanation.
  if (s.MeanTimeConstruction) {
    time += Bilingual("mit Zeitgl.", "with EoT");
    if (s.ZoneTime) time += std::string(" = ") + Bilingual("Standard (Zonen)- Zeit", "Standard (zone) time");
  } else {
    time += Bilingual("ohne Zeitgl.", "without EoT");
    if (!s.ZoneTime) time += std::string(" = ") + Bilingual(" Wahre Ortszeit", " Local Apparent Time");
  }
  std::vector<std::string> lines = {
      AltitudeDialPositionLine(s, false), time,
      std::string(Bilingual("Durchmesser", "Diameter")) + " = " + FormatReal(s.AzimuthBaseDiameter, 1, 0) + " mm"};
  lines.insert(lines.end(), further.begin(), further.end());
  for (const std::string& line : lines) {
    d.Text(tag, pen, {x, y}, line, AzimuthalFont(page.font));
    y += page.font * 1.5;
  }
  return y;
}

void DrawAzimuthalLegend(Drawing& d, const DialSettings& s, const DialSheet& page,
                         const std::vector<std::pair<Stroke, std::string>>& entries) {
  const double x = page.margin + 4;
  const double bottom = page.height - page.margin - 4;
  // At low latitudes the legend is raised by three font heights to leave room for Message(49) at
  // the bottom.
  const bool low = std::fabs(s.Latitude) < kLowLatitude;
  const double n = static_cast<double>(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const double ly = bottom - page.font * 1.6 * (n - static_cast<double>(k)) - (low ? page.font * 3 : 0);
    d.Line(ElementTag(ElementKind::Label), entries[k].first, {{x, ly + page.font / 2}, {x + 12, ly + page.font / 2}});
    d.Text(ElementTag(ElementKind::Label), AzimuthalPen(s, 4), {x + 14, ly}, "=  " + entries[k].second,
           AzimuthalFont(page.font * 0.9));
  }
  if (low)
    d.Text(ElementTag(ElementKind::Message), AzimuthalPen(s, 4), {x, bottom - page.font * 1.2}, Message(49),
           AzimuthalFont(page.font * 0.8, true));
}

}  // namespace skiagraf
