#include "dials/habermel/HabermelDial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "dials/DialPlotFile.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialText.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/FramedPlot.h"
#include "dials/quadrant/QuadrantDial.h"
#include "model/FieldRanges.h"
#include "model/InputRules.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Half of the 15 mm that the relation between diameter and gnomon keeps free: a band
// along the rim for the date scale and the hanging ring.
constexpr double kRimBand = 7.5;
// Kind II: the date radii spread over 80 degrees on either side of the vertical.
constexpr double kFanAngle = 80;
// Kind I: the slot keeps at least this share of the usable radius on either side of
// the middle, where the summer noon shadow would reach beyond the disc (the lines are
// then cut at the rim).
constexpr double kShortestSlot = 0.35;
// Latitudes where the dial works: outside the tropics (plus a degree, where the noon
// sun would stand almost overhead and the shadow run off the disc) and below 85.
constexpr double kHighestLatitude = 85;

double Hemisphere(const DialSettings& s) { return s.Latitude < 0 ? -1.0 : 1.0; }
double DaysInYear(const DialSettings& s) { return DayOfYear(s.ReferenceYear, 12, 31); }
// A day counted beyond the reference year (or before it) brought back into it.
double InYear(const DialSettings& s, double day) {
  const double n = DaysInYear(s);
  return std::fmod(std::fmod(day - 1, n) + n, n) + 1;
}

// The two halves of the date scale as runs of days: the sun climbing towards the
// local summer solstice (left), then sinking from it (right).
struct HalfYear {
  double first, last;
  bool rising;
};
std::array<HalfYear, 2> HalfYears(const DialSettings& s) {
  const double june = DayOfYear(s.ReferenceYear, 6, 21), december = DayOfYear(s.ReferenceYear, 12, 21);
  const double n = DaysInYear(s);
  if (s.Latitude >= 0) return {{{december - n, june, true}, {june, december, false}}};
  return {{{june, december, true}, {december, june + n, false}}};
}
bool InRisingHalf(const DialSettings& s, double day) {
  const auto halves = HalfYears(s);
  const double n = DaysInYear(s);
  for (double d : {day, day - n, day + n})
    if (d >= halves[0].first && d <= halves[0].last) return true;
  return false;
}

// A sign of the zodiac and the one that begins at the same declination.
std::string SignPair(int sign) {
  const int twin = ((6 - sign) % 12 + 12) % 12;
  return twin == sign ? ZodiacSymbol(sign) : ZodiacSymbol(sign) + " " + ZodiacSymbol(twin);
}

// One hour line: what the record asks for, its number and its pen.
struct PlannedLine {
  HourLine line;
  LineFamily family = LineFamily::Apparent;
  std::string label;
};

// Morning and afternoon lines coincide with local apparent time and with temporal
// hours: the sun stands equally high at T and at 24 - T (temporal: 12 - T).
bool Symmetric(const DialSettings& s) { return s.TemporalHourLines || (!s.ZoneTime && !s.MeanTimeConstruction); }

std::vector<PlannedLine> PlanLines(const DialSettings& s) {
  std::vector<PlannedLine> lines;
  const bool temporal = s.TemporalHourLines;
  int first, last, parts;
  if (temporal) {
    std::tie(first, last) = QuadrantTemporalHours(s);
    parts = std::array<int, 4>{1, 2, 3, 4}[static_cast<std::size_t>(std::clamp(s.DialTemporalInterval, 0, 3))];
  } else {
    first = std::clamp(s.DialTimeStart, 0, 24);
    last = std::clamp(s.DialTimeEnd, 0, 24);
    parts = 60 / HourIntervalMinutes(s.HourInterval);
    // Zone time and mean time give different lines before and after noon, which would
    // cross each other on one face: a range across noon keeps its longer side.
    if (!Symmetric(s) && first < 12 && last > 12) {
      if (last - 12 >= 12 - first) first = 12;
      else last = 12;
    }
  }
  const double middle = temporal ? 6 : 12, turn = 2 * middle;
  for (int hour = first; hour <= last; ++hour)
    for (int j = 0; j < parts; ++j) {
      const double t = hour + static_cast<double>(j) / parts;
      if (t > last + 1e-9) break;
      // Temporal hours 0 and 12 are the horizon: the slot itself, or the pin.
      if (temporal && (t < 1e-9 || t > 12 - 1e-9)) continue;
      PlannedLine p;
      p.line.family = temporal ? HourFamily::Temporal : HourFamily::Ordinary;
      p.line.value = t;
      p.line.hour = hour;
      p.line.full = j == 0;
      p.line.canvasPen = p.line.plotPen = p.line.full ? (temporal ? 10 : 2) : 3;
      p.family = temporal ? LineFamily::Temporal : (s.MeanTimeConstruction ? LineFamily::Mean : LineFamily::Apparent);
      p.label = std::to_string(hour);
      lines.push_back(p);
    }
  if (!Symmetric(s)) return lines;
  // The afternoon line of T is the morning line of its twin 24 - T (temporal: 12 - T):
  // each line is drawn once, for the morning time, and numbered with both hours.
  std::vector<PlannedLine> kept;
  for (PlannedLine l : lines) {
    if (l.line.value > middle + 1e-9) {
      l.line.value = turn - l.line.value;
      l.line.hour = static_cast<int>(std::floor(l.line.value + 1e-9));
    }
    const bool known = std::any_of(kept.begin(), kept.end(), [&](const PlannedLine& o) {
      return std::fabs(o.line.value - l.line.value) < 1e-9;
    });
    if (known) continue;
    l.label = std::to_string(l.line.hour);
    if (l.line.value < middle - 1e-9) l.label += "/" + std::to_string(static_cast<int>(turn) - l.line.hour);
    kept.push_back(l);
  }
  std::sort(kept.begin(), kept.end(), [](const PlannedLine& a, const PlannedLine& b) { return a.line.value < b.line.value; });
  return kept;
}

// The sun on an hour line on a day (with its fraction): altitude and declination.
struct LineSunAt {
  double altitude = 0, declination = 0;
  NoonSide side = NoonSide::Any;  // of an ordinary hour's sun
};
LineSunAt SunAt(const DialSettings& s, const PlannedLine& p, double day) {
  const double d = InYear(s, day);
  if (p.line.family == HourFamily::Temporal) {
    // The temporal hours take the day's declination at noon (as their altitudes do).
    const double delta =
        SunPositionNoonDeclination(s.ReferenceYear, d, false, 12.0, s.Latitude, s.Longitude, s.Longitude).Declination;
    return {SunOnHourLine(s, p.line, d).altitude, delta};
  }
  // Local time reads the sun on the zone meridian itself, zone time at the site.
  const double longitude = s.ZoneTime ? s.Longitude : s.ZoneMeridian;
  const SunPosition sun = SunPositionAtTime(s.ReferenceYear, d, s.MeanTimeConstruction, p.line.value, s.Latitude,
                                            longitude, s.ZoneMeridian);
  return {sun.Altitude, sun.Declination, sun.Azimuth < 0 ? NoonSide::Morning : NoonSide::Afternoon};
}

// The shadow's length below the pin's root: L tan h (long but finite near the zenith).
double ShadowDepth(double gnomon, double altitude) {
  if (altitude >= 89.999) return 1e6;
  return gnomon * TanD(altitude);
}

class HabermelBuilder {
 public:
  HabermelBuilder(const DialSettings& s, const HabermelPage& page, Drawing& d)
      : s_(s), page_(page), l_(page.layout), d_(d) {}

  void Build() {
    Disc();
    DateLines();
    HourLines();
  }

 private:
  Stroke Pen(int pen) const { return Stroke(pen, PaletteColor(s_, pen), s_.LineWidth); }
  TextStyle Font(double size, double angle = 0) const {
    TextStyle t;
    t.sizeMm = size;
    t.angle = Angle::Degrees(angle);
    return t;
  }

  // A point on the disc of a date position and a depth of the shadow below the root.
  MmPoint DiscPoint(double u, double depth) const {
    const MmPoint root = l_.GnomonRoot(u), down = l_.DateDirection(u);
    return {root.x + depth * down.x, root.y + depth * down.y};
  }
  bool Inside(double depth, MmPoint p) const { return depth >= 0 && std::hypot(p.x, p.y) <= l_.usable + 1e-9; }

  std::vector<MmPoint> Circle(double x, double y, double r, double from = 0, double to = 360) const {
    std::vector<MmPoint> pts;
    const int n = std::max(12, static_cast<int>(std::ceil(std::fabs(to - from) / 3)));
    for (int i = 0; i <= n; ++i) {
      const double a = from + (to - from) * i / n;
      pts.push_back(l_.OnPage(x + r * SinD(a), y - r * CosD(a)));  // from the top, clockwise
    }
    return pts;
  }

  void Disc() {
    d_.Line(ElementTag(ElementKind::Frame), Pen(1), Circle(0, 0, l_.radius));
    const ElementTag gnomon(ElementKind::GnomonFigure);
    if (l_.kind == 1) {
      // The hanging ring at the top, and the slot the pin slides in.
      d_.Line(gnomon, Pen(1), Circle(0, -l_.radius - 4, 4));
      const double w = l_.halfWidth + 1.5, y0 = l_.slotY - 1, y1 = l_.slotY + 1;
      d_.Line(gnomon, Pen(1),
              {l_.OnPage(-w, y0), l_.OnPage(w, y0), l_.OnPage(w, y1), l_.OnPage(-w, y1), l_.OnPage(-w, y0)});
    } else {
      // The pin at the centre, and the track of the hanging ring along the upper rim.
      d_.Line(gnomon, Pen(1), Circle(0, 0, 1.5));
      d_.Line(gnomon, Pen(1), Circle(0, 0, l_.radius - 2.5, -kFanAngle - 3, kFanAngle + 3));
    }
  }

  struct DateEntry {
    double declination = 0;
    bool rising = true;
    std::string label;
    bool zodiac = false;
    bool labelled = true;
  };

  std::vector<DateEntry> Dates() const {
    std::vector<DateEntry> dates;
    const char mode = s_.DateLineMode;
    if (mode == '0') {
      // The sun's entry into the signs: one line for the two signs that begin at the
      // same declination, from the winter solstice to the summer solstice.
      for (int step = 0; step <= 6; ++step) {
        const int sign = ((Hemisphere(s_) > 0 ? 9 : 3) + step) % 12;
        DateEntry e;
        e.declination = AsinD(SinD(s_.Obliquity) * SinD(30.0 * sign));
        e.zodiac = true;
        e.label = SignPair(sign);
        dates.push_back(e);
      }
      return dates;
    }
    std::vector<int> days;
    if (mode == '1') days = {6, 21};
    else if (mode == '2') days = {1, 11, 21};
    for (int month = 1; month <= 12; ++month)
      for (int day : days) {
        const int doy = DayOfYear(s_.ReferenceYear, month, day);
        DateEntry e;
        e.declination = SunEphemeris(s_.ReferenceYear, doy + 0.5).Declination;
        e.rising = InRisingHalf(s_, doy + 0.5);
        char text[12];
        std::snprintf(text, sizeof text, "%d.%d.", day, month);
        e.label = text;
        e.labelled = mode == '1' || day == 1;
        dates.push_back(e);
      }
    return dates;
  }

  void DateLines() {
    const double font = page_.font * 0.7;
    for (const DateEntry& e : Dates()) {
      const double u = HabermelDatePosition(e.declination, s_.Latitude, s_.Obliquity);
      ElementTag tag(ElementKind::DateLine);
      tag.declination = Angle::Degrees(e.declination);
      tag.dateLabel = e.zodiac ? std::string() : e.label;
      ElementTag mark(ElementKind::DateMark);
      mark.declination = tag.declination;
      const int pen = e.labelled ? 6 : 1;
      TextStyle style = Font(font);
      if (e.zodiac) style.face = "Wingdings";
      // Kind II: the dates of the climbing sun stand in the outer row on the rim, those
      // of the sinking sun in the inner one.
      const double row = e.zodiac || e.rising ? 1 : 0;
      if (l_.kind == 1) {
        // A line down from the slot to the rim, a tick and the date above the slot.
        const double x = l_.halfWidth * u;
        const double bottom = std::sqrt(std::max(0.0, l_.usable * l_.usable - x * x));
        d_.Line(tag, Pen(pen), {l_.OnPage(x, l_.slotY + 1), l_.OnPage(x, bottom)});
        d_.Line(mark, Pen(1), {l_.OnPage(x, l_.slotY - 1), l_.OnPage(x, l_.slotY - 2.5)});
        if (e.labelled) {
          // Upright text along the line: the dates of the climbing sun above the slot,
          // those of the sinking sun at the line's foot, where no shadow falls.
          const double half = 0.3 * font * static_cast<double>(e.label.size());
          if (!e.zodiac) style.angle = Angle::Degrees(90);
          const double y = e.zodiac ? l_.slotY - 3 - font * 0.7 : e.rising ? l_.slotY - 3 - half : bottom - 1 - half;
          Element& t = d_.Text(ElementTag(ElementKind::DateLabel), Pen(4), l_.OnPage(x, y), e.label, style);
          t.centred = true;
        }
      } else {
        // The date's radius below the pin, and its mark on the rim opposite, where the
        // ring is set.
        const MmPoint down = l_.DateDirection(u);
        d_.Line(tag, Pen(pen), {l_.OnPage(0, 0), l_.OnPage(l_.usable * down.x, l_.usable * down.y)});
        const double r0 = l_.radius - 4.5, r1 = l_.radius - 1;
        d_.Line(mark, Pen(1), {l_.OnPage(-r0 * down.x, -r0 * down.y), l_.OnPage(-r1 * down.x, -r1 * down.y)});
        if (e.labelled) {
          const double r = l_.radius - 6 - font * (e.zodiac ? 0.8 : 1.2 + row * 3.6);
          if (!e.zodiac) style.angle = Angle::Degrees(90 - u * l_.fanAngle);
          Element& t = d_.Text(ElementTag(ElementKind::DateLabel), Pen(4), l_.OnPage(-r * down.x, -r * down.y), e.label,
                               style);
          t.centred = true;
        }
      }
    }
  }

  void HourLines() {
    const double font = page_.font * 0.8;
    const auto halves = HalfYears(s_);
    for (const PlannedLine& p : PlanLines(s_)) {
      // Without the equation of time a line depends on the declination alone and the
      // climbing half of the year draws it; mean time draws both halves, the climbing
      // one with the full hours in colour 10.
      const bool mean = p.family == LineFamily::Mean;
      for (const HalfYear& half : halves) {
        if (!mean && !half.rising) continue;
        const int pen = mean && half.rising && p.line.full ? 10 : p.line.canvasPen;
        const MmPoint end = TraceHalf(p, half, pen);
        if (p.line.full && !(mean && half.rising) && std::isfinite(end.x)) {
          TextStyle style = Font(font);
          style.ground = true;
          d_.Text(ElementTag(ElementKind::HourNumber, p.family, p.line.value), Pen(pen),
                  l_.OnPage(end.x + 0.8, end.y - font * 0.5), p.label, style);
        }
      }
    }
  }

  // The line of one half of the year: its pieces on the disc, cut at the rim and at
  // the horizon; returns its point nearest to the summer solstice (NaN: none).
  MmPoint TraceHalf(const PlannedLine& p, const HalfYear& half, int pen) {
    // Lines that differ before and after noon (zone and mean time) are drawn for one
    // side of the clock's noon, but the sun's own noon may fall among them: each piece
    // is tagged with the side of noon of its sun, split where the sun crosses the
    // meridian, so that a reader takes the lines of the instant's side.
    const bool sided = !Symmetric(s_);
    NoonSide side = NoonSide::Any;
    const auto at = [&](double day, double& depth) {
      const LineSunAt sun = SunAt(s_, p, day);
      if (sided) side = sun.side;
      const double u = HabermelDatePosition(sun.declination, s_.Latitude, s_.Obliquity);
      depth = ShadowDepth(l_.gnomon, sun.altitude);
      return std::pair<double, MmPoint>{u, DiscPoint(u, depth)};
    };
    ElementTag tag(ElementKind::HourLine, p.family, p.line.value);
    // A line of mean time is drawn for each half year: the branch of the declination
    // rising (21 December to 21 June) or falling, so that a reader takes the instant's.
    if (p.family == LineFamily::Mean) tag.declinationTrend = half.rising == (s_.Latitude >= 0) ? 1 : -1;
    std::vector<MmPoint> piece;
    double summerU = -2;
    MmPoint summer{std::nan(""), std::nan("")};
    NoonSide pieceSide = NoonSide::Any;
    const auto flush = [&] {
      if (piece.size() >= 2) {
        std::vector<MmPoint> out;
        for (const MmPoint& q : piece) out.push_back(l_.OnPage(q.x, q.y));
        tag.noonSide = pieceSide;
        d_.Line(tag, Pen(pen), out);
      }
      piece.clear();
    };
    double prevDay = half.first;
    bool prevInside = false;
    for (double day = half.first;; day = std::min(day + 1, half.last)) {
      double depth;
      const auto [u, q] = at(day, depth);
      const bool inside = Inside(depth, q);
      if (inside && !piece.empty() && side != pieceSide) {
        // The sun crosses the meridian between the two days: the pieces meet at this day.
        piece.push_back(q);
        flush();
      }
      if (piece.empty()) pieceSide = side;
      if (day > half.first && inside != prevInside) {
        // The border lies between the two days: found on the sun's own path.
        double lo = prevDay, hi = day;
        for (int i = 0; i < 30; ++i) {
          const double mid = (lo + hi) / 2;
          double dm;
          // The depth is set by `at`, so it is read only after that call.
          const MmPoint point = at(mid, dm).second;
          const bool in = Inside(dm, point);
          (in == prevInside ? lo : hi) = mid;
        }
        double db;
        piece.push_back(at(prevInside ? lo : hi, db).second);
        if (prevInside) flush();
      }
      if (inside) {
        piece.push_back(q);
        if (u > summerU) {
          summerU = u;
          summer = q;
        }
      }
      prevDay = day;
      prevInside = inside;
      if (day >= half.last) break;
    }
    flush();
    return summer;
  }

  const DialSettings& s_;
  const HabermelPage& page_;
  const HabermelLayout& l_;
  Drawing& d_;
};

std::string TimeKindText(const DialSettings& s) {
  if (s.TemporalHourLines) return Bilingual("Temporalstunden von 0 - 6 (= Mittag)", "Temporal hours from 0 to 6 (= noon)");
  if (s.MeanTimeConstruction)
    return s.ZoneTime ? Bilingual("Mittlere Zonenzeit (mit Zeitgl.)", "Mean zone time (with EoT)")
                      : Bilingual("Mittlere Ortszeit (mit Zeitgl.)", "Local mean time (with EoT)");
  return s.ZoneTime ? Bilingual("Wahre Zeit am Zonenmeridian", "Apparent time at the zone meridian")
                    : Bilingual("Wahre Ortszeit", "Local apparent time");
}

void TitleBlock(Drawing& d, const DialSettings& s, const HabermelPage& page, MmPoint at) {
  const HabermelLayout& l = page.layout;
  const Stroke pen(4, PaletteColor(s, 4), 1);
  const ElementTag tag(ElementKind::TitleBlock);
  TextStyle title;
  title.sizeMm = page.titleFont;
  title.bold = true;
  TextStyle line;
  line.sizeMm = page.font;
  double y = at.y;
  const auto write = [&](const std::string& text, const TextStyle& style, double gap) {
    d.Text(tag, pen, {at.x, y}, text, style);
    y += style.sizeMm * gap;
  };
  write(l.kind == 1 ? Bilingual("HABERMEL - HÖHENSONNENUHR I", "HABERMEL ALTITUDE DIAL I")
                    : Bilingual("HABERMEL - HÖHENSONNENUHR II", "HABERMEL ALTITUDE DIAL II"),
        title, 1.6);
  write(AltitudeDialPositionLine(s, false), line, 1.5);
  write(TimeKindText(s), line, 1.5);
  if (!Symmetric(s)) {
    const auto hours = PlanLines(s);
    const bool afternoon = !hours.empty() && hours.front().line.value >= 12;
    write(afternoon ? Bilingual("Stundenlinien für den Nachmittag", "Hour lines for the afternoon")
                    : Bilingual("Stundenlinien für den Vormittag", "Hour lines for the morning"),
          line, 1.5);
  }
  if (s.MeanTimeConstruction && !s.TemporalHourLines)
    write(Bilingual("Volle Stunden bei steigender Sonne (Winter - Sommer) in Farbe 10",
                    "Full hours while the sun climbs (winter to summer) in colour 10"),
          line, 1.5);
  char diameter[64];
  std::snprintf(diameter, sizeof diameter, "%s%.1f mm", Bilingual("Durchmesser = ", "Diameter = "), 2 * l.radius);
  write(diameter, line, 1.5);
  write(GnomonLengthText(l.gnomon), line, 1.5);
  if (l.scale < 0.999) {
    char text[80];
    std::snprintf(text, sizeof text, "%s %.0f %%", Bilingual("verkleinert auf", "reduced to"), l.scale * 100);
    write(text, line, 1.5);
  }
  y += page.font;
  const std::vector<std::string> how =
      l.kind == 1 ? std::vector<std::string>{Bilingual("Zeiger im Schlitz auf das Datum stellen,", "Set the pin in the slot to the date,"),
                                             Bilingual("Scheibe am Ring hängen und zur Sonne drehen,", "hang the disc by its ring, turn it to the sun"),
                                             Bilingual("bis der Zeigerschatten senkrecht fällt.", "until the pin's shadow falls straight down.")}
                  : std::vector<std::string>{Bilingual("Ring am Rand auf das Datum setzen,", "Set the ring on the rim to the date,"),
                                             Bilingual("Scheibe daran hängen und zur Sonne drehen,", "hang the disc by it, turn it to the sun"),
                                             Bilingual("bis der Zeigerschatten senkrecht fällt.", "until the pin's shadow falls straight down.")};
  for (const std::string& text : how) write(text, line, 1.4);
  write(Bilingual("Die Schattenspitze zeigt die Zeit.", "The tip of the shadow shows the time."), line, 1.4);
}

// A design that cannot be built: its reason written on the face, the drawing refused.
void Refuse(Drawing& d, const DialSheet& sheet, const std::string& why) {
  TextStyle font;
  font.sizeMm = sheet.font * 1.6;
  const MmPoint at{sheet.margin + sheet.width / 10, sheet.margin + sheet.height / 3};
  d.Text(ElementTag(ElementKind::Message), Stroke(4, {0, 0, 128}, 1), at, why, font);
  d.Tell({Caption(CaptionKind::Error), why, MessageIcon::Error});
  d.Refuse();
}

}  // namespace

double HabermelDatePosition(double declination, double latitude, double obliquity) {
  const double summerward = latitude < 0 ? -declination : declination;
  return std::clamp(summerward / obliquity, -1.0, 1.0);
}

MmPoint HabermelLayout::GnomonRoot(double u) const {
  if (kind == 1) return {halfWidth * u, slotY};
  return {0, 0};
}

MmPoint HabermelLayout::DateDirection(double u) const {
  if (kind == 1) return {0, 1};
  return {SinD(u * fanAngle), CosD(u * fanAngle)};
}

double HabermelGnomon(const DialSettings& s) {
  return HabermelGnomonFromDiameter(s.HabermelDiameter, std::fabs(s.Latitude), s.Obliquity,
                                    s.AltitudeDialKind == 2 ? 2 : 1);
}

std::string HabermelRefusal(const DialSettings& s) {
  // The disc's diameter first: a disc outside what the windows take has no gnomon that
  // the latitude could be blamed for.
  if (!kRange.habermelDiameter.Holds(s.HabermelDiameter))
    return FieldRangeMessage(TextWithoutAccelerator(584), s.HabermelDiameter, kRange.habermelDiameter);
  const double phi = std::fabs(s.Latitude);
  const double lowest = std::ceil(s.Obliquity) + 1;
  if (phi < lowest || phi > kHighestLatitude || !(HabermelGnomon(s) > 0)) {
    char text[200];
    std::snprintf(text, sizeof text,
                  Bilingual("Die Habermel-Sonnenuhr ist nur zwischen %.0f und %.0f Grad geogr. Breite möglich.",
                            "The Habermel dial works between %.0f and %.0f degrees of latitude only."),
                  lowest, kHighestLatitude);
    return text;
  }
  if (s.TemporalHourLines && phi > kTemporalLatitudeLimit) {
    const std::string text = Message(64);
    return text.substr(0, text.find_first_of("\r\n"));
  }
  return {};
}

HabermelLayout MakeHabermelLayout(const DialSettings& s, MmPoint centre, double roomRadius) {
  HabermelLayout l;
  l.kind = s.AltitudeDialKind == 2 ? 2 : 1;
  l.radius = s.HabermelDiameter / 2;
  l.usable = l.radius - kRimBand;
  l.gnomon = HabermelGnomon(s);
  l.centre = centre;
  l.scale = std::min(1.0, roomRadius / l.radius);
  l.fanAngle = kFanAngle;
  // Kind I: a horizontal slot, the summer end at its right; the summer noon shadow,
  // the longest, runs from there down to the usable circle, so that the slot is the
  // chord of the circle as long as that shadow.
  const double summerNoon = 90 - std::fabs(s.Latitude) + s.Obliquity;
  const double longest = std::min(ShadowDepth(l.gnomon, summerNoon), 2 * l.usable);
  l.halfWidth = std::max(kShortestSlot * l.usable, std::sqrt(std::max(0.0, l.usable * l.usable - longest * longest / 4)));
  l.slotY = -std::sqrt(std::max(0.0, l.usable * l.usable - l.halfWidth * l.halfWidth));
  return l;
}

HabermelPage CanvasHabermelPage(const DialSettings& s, double width, double height, bool onScreen,
                                const DrawingView& view) {
  HabermelPage p;
  static_cast<DialSheet&>(p) = CanvasDialSheet(width, height, onScreen, view, 3.2);
  const double ring = s.AltitudeDialKind == 2 ? 0 : 9;  // the hanging ring of kind I above the disc
  const double room = std::max(20.0, std::min((p.height - 2 * p.margin - ring - 3) / 2, p.width * 0.31));
  const double r = std::min(s.HabermelDiameter / 2, room);
  p.layout = MakeHabermelLayout(s, {p.margin + 2 + r, p.margin + 1.5 + ring + r}, room);
  return p;
}

HabermelPage PlotHabermelPage(const DialSettings& s) {
  HabermelPage p;
  static_cast<DialSheet&>(p) = DialSheet{kFramedPlotWidthMm, kFramedPlotHeightMm, 0, 3.5, 5.5};
  const double room = (p.height - 30) / 2;
  const double r = std::min(s.HabermelDiameter / 2, room);
  p.layout = MakeHabermelLayout(s, {20 + r, 20 + r}, room);
  return p;
}

Drawing BuildHabermelDial(const DialSettings& s, const HabermelPage& page) {
  Drawing d(page.width, page.height);
  if (const std::string why = HabermelRefusal(s); !why.empty()) {
    Refuse(d, page, why);
    return d;
  }
  HabermelBuilder(s, page, d).Build();
  const HabermelLayout& l = page.layout;
  TitleBlock(d, s, page, {l.centre.x + l.scale * l.radius + 12, page.margin + 3 + page.font});
  return d;
}

void DrawHabermelDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const HabermelPage page = CanvasHabermelPage(s, surface.Width(), surface.Height(), onScreen, view);
  const Drawing d = BuildHabermelDial(s, page);
  PassOnMessages(d, view);
  PaintDialSheet(d, page, surface, onScreen, view);
}

bool WriteHabermelDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& request,
                           CoordinateListTarget*) {
  const Drawing d = BuildHabermelDial(s, PlotHabermelPage(s));
  if (!PassOnMessages(d, request.view)) return false;
  WriteFramedDrawingHpgl(writer, d, writer.K());
  return true;
}

}  // namespace skiagraf
