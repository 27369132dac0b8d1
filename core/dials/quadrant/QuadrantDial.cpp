/*
 * Builds the drawing of a quadrant sundial: a quarter disc with a band of altitude degrees, a date
 * scale and hour lines traced as curves of date radius against the sun's altitude. The date scale
 * is a calendar scale, a declination scale with zodiac arcs, or a stereographic scale, chosen by
 * QuadrantDateScale 0, 1 or 2. BuildQuadrantDial places one frame on the canvas, or one or two
 * frames for a plot file as PlotParts decides, and calls QuadrantBuilder::Build for each frame;
 * the builder draws outline, scale, date arcs and then hour lines into the one shared Drawing. The
 * builder keeps the current frame in f_, so its radius helpers and every drawing step read the
 * frame that the last Build set. The page functions size the radius to the canvas or plot page,
 * and TitleBlock adds the texts and the zodiac legend.
 */
#include "dials/quadrant/QuadrantDial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/RiseSet.h"
#include "astro/SunPosition.h"
#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/common/DialText.h"
#include "dials/common/FramedPlot.h"
#include "dials/common/Zodiac.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

constexpr double kTemporalLimit = kTemporalLatitudeLimit;

int DayOfJune21(const DialSettings& s) { return DayOfYear(s.ReferenceYear, 6, 21); }
// The day of year of 31 December is also the length of the reference year (365 or 366), and it
// serves as the modulus when day numbers beyond the year end wrap back.
int LastDay(const DialSettings& s) { return DayOfYear(s.ReferenceYear, 12, 31); }

// The sun on the calendar scale for an ordinary hour: local apparent time
// reads the sun on the zone meridian itself, zone time on the site's meridian.
SunPosition OrdinarySun(const DialSettings& s, double day, double time) {
  const double longitude = s.ZoneTime ? s.Longitude : s.ZoneMeridian;
  return SunPositionAtTime(s.ReferenceYear, day, s.MeanTimeConstruction, time, s.Latitude, longitude, s.ZoneMeridian);
}

// Wraps the temporal hour in a temporary HourLine so that SunOnHourLine can be reused; only the
// altitude of its result is kept.
double TemporalAltitude(const DialSettings& s, double day, double temporalHour) {
  HourLine line;
  line.family = HourFamily::Temporal;
  line.value = temporalHour;
  return SunOnHourLine(s, line, day).altitude;
}

// Hour angle of a line on the declination scales, for a declination.
double LineHourAngle(const DialSettings& s, bool temporal, double time, double delta) {
  // Temporal hours run from 0 to 12 with 6 as noon and scale linearly over the semi-diurnal arc:
  // hour 9 with a half arc of 105 degrees gives (9 - 6) * 105 / 6 = 52.5 degrees.
  if (temporal) return (time - 6.0) * SemiDiurnalArc(delta, s.Latitude).HourAngle / 6.0;
  const double zoneShift = s.ZoneTime ? s.ZoneMeridian - s.Longitude : 0.0;
  // Fifteen degrees per hour from noon: with ZoneTime, zone meridian 15 and longitude 10, hour 14
  // gives 30 + 5 = 35 degrees. The delta argument is used only for temporal lines.
  return (time - 12.0) * 15.0 + zoneShift;
}

// One quadrant on the page: its corner, radius and sense.
struct QuadrantFrame {
  // The corner C; At and Local place every point of the frame as an offset from it.
  MmPoint centre;
  double m = 150;
  double s = 1.5;
  // Negates only the x offset from the corner, so a mirrored quadrant opens to the left with
  // unchanged radii and angles.
  bool mirrored = false;
  QuadrantPart part = QuadrantPart::Canvas;

  MmPoint At(double r, double theta) const {
    const MmPoint p = QuadrantPoint({0, 0}, r, theta);
    return {centre.x + (mirrored ? -p.x : p.x), centre.y + p.y};
  }
  MmPoint Local(MmPoint local) const { return {centre.x + (mirrored ? -local.x : local.x), centre.y + local.y}; }
};

// Draws one quadrant at a time into the Drawing it was given; the settings and page are held by
// reference and must outlive the builder.
class QuadrantBuilder {
 public:
  QuadrantBuilder(const DialSettings& s, const QuadrantPage& page, Drawing& d) : s_(s), page_(page), d_(d) {}

  // f_ is set before anything else because every helper reads it. Scale 2 draws its own degree
  // band at the full radius m; the other scales put the band at m/2 - 2s, just inside the date
  // band that spans m/2 to m.
  void Build(const QuadrantFrame& f) {
    f_ = f;
    Outline();
    if (s_.QuadrantDateScale == 2) {
      StereographicScale();
    } else {
      DegreeScale(f_.m / 2 - 2 * f_.s);
      if (s_.QuadrantDateScale == 1) DeclinationArcs();
      else CalendarArcs();
    }
    HourLines();
  }

  // Radius of a date for the calendar scale, with the half-year band of the part.
  double CalendarRadius(double day) const {
    // The winter band runs from June 21 + 183 to June 21 of the next year, so shifting by 183 maps
    // it onto the summer band's radii: day June 21 + 183 gives q = 0, the same radius as June 21.
    return QuadrantCalendarRadius(s_, f_.m, f_.part == QuadrantPart::WinterHalf ? day - 183 : day);
  }
  // Scales 0 and 1 both use the linear band; only scale 2 uses the stereographic projection, whose
  // outer radius is m - 13s.
  double DeclinationRadius(double delta) const {
    if (s_.QuadrantDateScale == 2)
      return QuadrantStereographicRadius(QuadrantStereographicOuter(f_.m, f_.s), s_.SolsticeDeclination, delta);
    return QuadrantDeclinationRadius(s_, f_.m, delta);
  }

 private:
  Stroke Pen(int pen) const { return Stroke(pen, PaletteColor(s_, pen), s_.LineWidth); }
  // In a mirrored frame the angle is negated so that the text turns with the mirrored scale.
  TextStyle Font(double size, double angle = 0) const {
    TextStyle t;
    t.sizeMm = size;
    t.angle = Angle::Degrees(f_.mirrored ? -angle : angle);
    return t;
  }

  std::vector<MmPoint> Arc(double r, double from = 0, double to = 90) const {
    std::vector<MmPoint> pts;
    // About one segment per 2 degrees and never fewer than 8: the full 0 to 90 arc gives n = 45,
    // so 46 points.
    const int n = std::max(8, static_cast<int>(std::ceil((to - from) / 2)));
    for (int i = 0; i <= n; ++i) pts.push_back(f_.At(r, from + (to - from) * i / n));
    return pts;
  }

  void Outline() {
    const ElementTag frame(ElementKind::Frame);
    d_.Line(frame, Pen(1), Arc(f_.m));
    // Angle 90 lies on the horizontal radius and angle 0 on the downward vertical, so this
    // polyline draws both radii through the corner.
    d_.Line(frame, Pen(1), {f_.At(f_.m, 90), f_.centre, f_.At(f_.m, 0)});
  }

  // Band of whole degrees between the radii a and a - 4s.
  void DegreeScale(double a) {
    const double s = f_.s;
    const ElementTag frame(ElementKind::Frame);
    for (double r : {a, a - 2 * s, a - 4 * s}) d_.Line(frame, Pen(1), Arc(r));
    for (int n = 1; n <= 89; ++n) {
      // Ticks are 6s long at tens, 4s at fives and 2.5s elsewhere; with s = 1.5 that is 9, 6 and
      // 3.75 mm.
      const double len = n % 10 == 0 ? 6 * s : (n % 5 == 0 ? 4 * s : 2.5 * s);
      const double outer = a - page_.font * 0.05;
      d_.Line(ElementTag(ElementKind::AltitudeLine), Pen(1), {f_.At(outer, n), f_.At(outer - len, n)});
      if (n % 10 == 0 && n < 90) {
        ElementTag tag(ElementKind::Label);
        tag.value = n;
        // The label sits inside the tick band, at angle n - 1 so that it lies beside its tick
        // rather than on it, and it is rotated by n - 90 to run along the arc.
        const double r = a - 5 * s - page_.font - 0.5;
        Element& e = d_.Text(tag, Pen(4), f_.At(r, n - 1), std::to_string(n), Font(page_.font * 0.8, n - 90));
        // The text colour is set to black after the element is created, whatever colour pen 4 has
        // in the palette.
        e.stroke.color = {0, 0, 0};
      }
    }
  }

  // An arc of one date; on the calendar band the arcs form a scale of days, read
  // across them (the declination runs up and down again over the year).
  void DateArc(double r, int pen, Angle delta, const std::string& dateLabel, bool calendar = false) {
    // The tag carries the declination and the label, so an element of the drawing can be matched
    // to its date.
    ElementTag tag(ElementKind::DateLine);
    tag.declination = delta;
    tag.dateLabel = dateLabel;
    tag.dateScale = calendar;
    d_.Line(tag, Pen(pen), Arc(r));
  }

  void CalendarArcs() {
    const int year = s_.ReferenceYear;
    const auto arc = [&](int month, int day, int pen, bool labelled) {
      int doy = DayOfYear(year, month, day);
      // In the winter half, days before June 21 are moved past the year end so that they follow 31
      // December. The declination is then read from the wrapped day: with 365 days, doy 380 reads
      // day (379 % 365) + 1 = 15.
      if (f_.part == QuadrantPart::WinterHalf && doy < DayOfJune21(s_)) doy += LastDay(s_);
      const double r = CalendarRadius(doy);
      // The declination of the day's apparent noon, as the hour lines count the day.
      const double delta = SunPositionForTimeKind(TimeKind::Apparent, year, (doy - 1) % LastDay(s_) + 1, 12,
                                                  s_.Latitude, s_.Longitude, s_.ZoneMeridian)
                               .Declination;
      const std::string label = std::to_string(day) + "/" + std::to_string(month);
      DateArc(r, pen, Angle::Degrees(delta), label, true);
      if (labelled) {
        // The label ends about 1 mm short of the vertical radius, outside the quadrant; its width
        // is estimated at 0.6 font per character. In a mirrored frame it starts 1 mm from the
        // radius on the other side.
        const MmPoint at = f_.Local({f_.mirrored ? -1.0 : -1.0 - page_.font * 0.6 * label.size(), r - page_.font / 2});
        d_.Text(ElementTag(ElementKind::DateLabel), Pen(4), at, label, Font(page_.font * 0.8));
      }
    };
    // On the year-round band the 1st of each month is drawn in pen 6 and labelled, and the 16th is
    // drawn in pen 1 without a label.
    if (s_.YearRoundBand) {
      for (int month = 1; month <= 12; ++month) {
        arc(month, 1, 6, true);
        arc(month, 16, 1, false);
      }
      return;
    }
    const int first = DayOfJune21(s_);
    const int last = first + 183;
    const bool winter = f_.part == QuadrantPart::WinterHalf;
    for (int i = 0; i < 7; ++i) {
      // For winter, i = 0..6 gives months 12, 1, 2, ..., 6; for summer it gives 6..12.
      const int month = winter ? (12 + i - 1) % 12 + 1 : 6 + i;
      for (int day : {1, 11, 21}) {
        int doy = DayOfYear(year, month, day);
        if (winter && doy < first) doy += LastDay(s_);
        // Only days inside the part's band are kept: with 365 days, June 21 is doy 172 and the
        // summer band covers 172..355. In winter, 1 January becomes 366 and lies within 355..537.
        const int lo = winter ? last : first, hi = winter ? first + LastDay(s_) : last;
        if (doy < lo || doy > hi) continue;
        arc(month, day, day == 1 ? 6 : 1, day == 1);
      }
    }
  }

  // The zodiac arcs of the declination scales: every 10 degrees of ecliptic longitude
  // from 90 on, `count` of them; sign boundaries (every third) in colour 6.
  void ZodiacArcs(int count) {
    for (int j = 0; j < count; ++j) {
      // Only every second entry of EclipticDeclinations is read, so count arcs use entries 0, 2,
      // ..., 2(count - 1).
      const int i = 2 * j;
      const double delta = s_.EclipticDeclinations[static_cast<size_t>(i)];
      const bool boundary = j % 3 == 0;
      const double r = DeclinationRadius(delta);
      DateArc(r, boundary ? 6 : 8, Angle::Degrees(delta), "");
      if (!boundary) continue;
      // The signs that begin at this declination: at ecliptic longitude L and 180 - L.
      const int L = 90 + 10 * j;
      // Two sign indices from L: j = 0 gives L = 90 and a = b = 3, so one symbol; j = 3 gives L =
      // 120, a = 4 and b = 60 / 30 = 2, so two symbols.
      const int a = (L / 30) % 12, b = (((180 - L) % 360 + 360) % 360) / 30;
      std::string symbols = ZodiacSymbol(a);
      if (b != a) symbols += " " + ZodiacSymbol(b);
      TextStyle font = Font(page_.font);
      font.face = "Wingdings";
      // The symbols are set left of the vertical radius, leaving room for one or two symbols at
      // 1.1 font each, or just right of it in a mirrored frame.
      const MmPoint at = f_.Local({f_.mirrored ? -1.0 : -1.0 - page_.font * 1.1 * (b != a ? 2 : 1), r - page_.font / 2});
      d_.Text(ElementTag(ElementKind::DateLabel), Pen(6), at, symbols, font);
    }
  }

  // 19 arcs read entries 0 to 36 of the declination table.
  void DeclinationArcs() { ZodiacArcs(19); }

  void StereographicScale() {
    const double s = f_.s;
    // With m = 150 and s = 1.5 the date scale ends at R = 150 - 19.5 = 130.5 mm, inside the degree
    // band that is drawn at the full radius.
    const double R = QuadrantStereographicOuter(f_.m, s);
    DegreeScale(f_.m);
    ZodiacArcs(10);
    // The radial extent of the scale, from -eps to +eps, on both radii.
    const double inner = DeclinationRadius(-s_.SolsticeDeclination);
    for (bool vertical : {true, false}) {
      Element e;
      e.shape = Shape::Rectangle;
      e.tag = ElementTag(ElementKind::Frame);
      e.stroke = Stroke(12, {128, 128, 128}, 1);
      e.filled = true;
      e.fill = PaletteColor(s_, 12);
      // Two filled grey strips, each s wide, along the vertical and the horizontal radius, from
      // the radius of -eps out to R.
      e.points = vertical ? std::vector<MmPoint>{f_.Local({0, inner}), f_.Local({s, R})}
                          : std::vector<MmPoint>{f_.Local({inner, 0}), f_.Local({R, s})};
      d_.Add(e);
    }
    // Azimuth lines are drawn only when QuadrantAzimuthLines is set and the latitude exceeds 25
    // degrees.
    if (s_.QuadrantAzimuthLines && s_.Latitude > 25) AzimuthLines();
    DayOfMonthRing();
  }

  // Lines of equal azimuth (every 15 degrees from south): for each altitude of the
  // line, the declination at which the sun stands there.
  void AzimuthLines() {
    const double phi = s_.Latitude * kDegToRad, eps = s_.SolsticeDeclination;
    for (int A = 0; A <= 180; A += 15) {
      std::vector<MmPoint> pts;
      const auto flush = [&] {
        if (pts.size() >= 2) {
          ElementTag tag(ElementKind::AltitudeLine);
          tag.value = A;
          d_.Line(tag, Pen(5), pts);
        }
        pts.clear();
      };
      for (int i = 0; i <= 95; ++i) {
        const double h = 90.0 * i / 95;
        // With the azimuth A counted from south, sin(delta) = sin(phi) sin(h) - cos(phi) cos(h)
        // cos(A). The clamp keeps rounding from pushing asin outside its domain.
        const double sd = std::sin(phi) * std::sin(h * kDegToRad) -
                          std::cos(phi) * std::cos(h * kDegToRad) * std::cos(A * kDegToRad);
        const double delta = std::asin(std::clamp(sd, -1.0, 1.0)) / kDegToRad;
        // Altitudes whose declination lies beyond the solstices end the current piece, so a line
        // can be drawn as several pieces; a piece of fewer than two points is dropped.
        if (std::fabs(delta) > eps) {
          flush();
          continue;
        }
        pts.push_back(f_.At(DeclinationRadius(delta), h));
      }
      flush();
    }
  }

  // Marks of the 1st and 16th of each month over the year along the horizontal
  // radius, at the radius of the day's declination: a date finds its arc.
  void DayOfMonthRing() {
    const int year = s_.ReferenceYear;
    // Four marks for each month, 48 in all; the declination of each is taken at noon of its day
    // (day + 0.5).
    for (int step = 0; step < 48; ++step) {
      const int month = step / 4 + 1;
      const int day = 1 + (step % 4) * 7;  // 1, 8, 15, 22
      const double delta = SunEphemeris(year, DayOfYear(year, month, day) + 0.5).Declination;
      const double r = DeclinationRadius(delta);
      const double len = day == 1 ? 3 : 1.5;
      ElementTag tag(ElementKind::DateMark);
      tag.declination = Angle::Degrees(delta);
      // The tick runs along the arc, away from the horizontal radius, through len * s millimetres
      // of arc: r = 50, len = 3 and s = 1.5 give 3 * 180 / (pi * 50) * 1.5, about 5.2 degrees or
      // 4.5 mm. The max keeps a tiny r from blowing up the angle.
      d_.Line(tag, Pen(1), {f_.At(r, 90), f_.At(r, 90 - len * 180 / (std::numbers::pi * std::max(r, 1.0)) * f_.s)});
      // Only the 1st of months 1 to 6 gets its number, set above the horizontal radius and outside
      // the quadrant, since negative y points up.
      if (day == 1 && month <= 6)
        d_.Text(ElementTag(ElementKind::DateLabel), Pen(4), f_.Local({r - page_.font / 2, -page_.font - 0.5}),
                std::to_string(month), Font(page_.font * 0.6));
    }
  }

  // One hour line to draw: its time in hours (0 to 12 for temporal lines), whether it falls on a
  // full hour, and the hour's number as its label.
  struct LinePlan {
    LineFamily family;
    double time;
    bool full;
    std::string label;  // the number of a full hour
  };

  std::vector<LinePlan> Lines() const {
    std::vector<LinePlan> lines;
    // Temporal lines divide each hour into 1 to 4 parts as DialTemporalInterval (clamped to 0..3)
    // selects. Ordinary lines get 60 / interval parts, so a 15-minute interval gives times h,
    // h.25, h.5 and h.75.
    const int parts = s_.TemporalHourLines ? std::array<int, 4>{1, 2, 3, 4}[std::clamp(s_.DialTemporalInterval, 0, 3)]
                                           : 60 / HourIntervalMinutes(s_.HourInterval);
    int first, last;
    LineFamily family;
    if (s_.TemporalHourLines) {
      std::tie(first, last) = QuadrantTemporalHours(s_);
      family = LineFamily::Temporal;
    } else {
      std::tie(first, last) = QuadrantCanvasHours(s_);
      // Plot parts take the whole DialTimeStart..DialTimeEnd range and cut it at noon for Morning
      // and Afternoon; only the Canvas part uses QuadrantCanvasHours, which keeps one side of
      // noon.
      if (f_.part == QuadrantPart::Morning || f_.part == QuadrantPart::Afternoon ||
          f_.part == QuadrantPart::Whole || f_.part == QuadrantPart::SummerHalf ||
          f_.part == QuadrantPart::WinterHalf) {
        first = s_.DialTimeStart;
        last = s_.DialTimeEnd;
        if (f_.part == QuadrantPart::Morning) last = std::min(last, 12);
        if (f_.part == QuadrantPart::Afternoon) first = std::max(first, 12);
      }
      family = s_.MeanTimeConstruction ? LineFamily::Mean : LineFamily::Apparent;
    }
    for (int hour = first; hour <= last; ++hour)
      for (int j = 0; j < parts; ++j) {
        const double t = hour + static_cast<double>(j) / parts;
        // The subdivisions stop at the last hour, so the last hour gets only its full line.
        if (t > last + 1e-9) break;
        lines.push_back({family, t, j == 0, std::to_string(hour)});
      }
    // With local apparent time the afternoon line of T coincides with the morning
    // line of 24 - T: it is drawn once and numbered with both hours.
    if (family == LineFamily::Apparent && !s_.ZoneTime) {
      std::vector<LinePlan> kept;
      for (const LinePlan& l : lines) {
        const auto twin = std::find_if(lines.begin(), lines.end(),
                                       [&](const LinePlan& o) { return std::fabs(o.time - (24 - l.time)) < 1e-9; });
        // An afternoon line whose twin 24 - T is in the list is dropped and the morning line takes
        // both numbers: 9 and 15 become one line labelled "9/15". Noon is its own twin and is kept
        // unchanged.
        if (l.time > 12 + 1e-9 && twin != lines.end()) continue;
        kept.push_back(l);
        if (l.time < 12 - 1e-9 && twin != lines.end()) kept.back().label += "/" + twin->label;
      }
      lines = kept;
    }
    return lines;
  }

  // The side of noon of a line's sun, for a reader of the quadrant: the altitude is
  // the same at equal hour angles before and after noon. With local apparent time a
  // line stands for both hours (its afternoon twin is not drawn).
  void SideOfNoon(ElementTag& tag, const LinePlan& line) const {
    // Temporal hour 6 is noon; earlier lines are morning, later ones afternoon, and 6 itself is
    // left as Any.
    if (line.family == LineFamily::Temporal) {
      tag.noonSide = line.time < 6 - 1e-9 ? NoonSide::Morning : line.time > 6 + 1e-9 ? NoonSide::Afternoon : NoonSide::Any;
      return;
    }
    // Mean-time lines get no side here; HourLines passes their side to Trace for each piece.
    if (line.family != LineFamily::Apparent) return;
    const double H = LineHourAngle(s_, false, line.time, 0);
    if (std::fabs(H) < 1e-9) return;  // the noon line
    tag.noonSide = H < 0 ? NoonSide::Morning : NoonSide::Afternoon;
    // Under local apparent time the line also stands for its afternoon twin, which is never drawn.
    tag.bothSidesOfNoon = !s_.ZoneTime;
  }

  // Joins the points (r, theta) of a line while they lie in the quadrant (theta >= 0),
  // cutting it where it leaves across the vertical radius.
  void Trace(const LinePlan& line, const std::vector<std::pair<double, double>>& samples, int pen,
             MmPoint* labelAt, int declinationTrend = 0, NoonSide side = NoonSide::Any) {
    // Every piece of one call shares this tag; a side given by the caller overrides the one from
    // SideOfNoon.
    ElementTag tag(ElementKind::HourLine, line.family, line.time);
    tag.declinationTrend = declinationTrend;
    SideOfNoon(tag, line);
    if (side != NoonSide::Any) tag.noonSide = side;
    std::vector<MmPoint> piece;
    const auto local = [](std::pair<double, double> q) { return QuadrantPoint({0, 0}, q.first, q.second); };
    const auto flush = [&] {
      if (piece.size() >= 2) {
        // After tracing, labelAt holds the last point of the last piece drawn, in frame
        // coordinates before mirroring; the caller passes it through Local.
        if (labelAt) *labelAt = piece.back();
        std::vector<MmPoint> out;
        for (const MmPoint& p : piece) out.push_back(f_.Local(p));
        d_.Line(tag, Pen(pen), out);
      }
      piece.clear();
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const MmPoint p = local(samples[i]);
      // Angle 0 is the downward vertical, so a sample with negative altitude (sun below the
      // horizon) lies left of the vertical radius, outside the quadrant.
      const bool inside = samples[i].second >= 0;
      if (i > 0) {
        const MmPoint q = local(samples[i - 1]);
        const bool wasInside = samples[i - 1].second >= 0;
        if (inside != wasInside && std::fabs(p.x - q.x) > 0.05) {
          // Linear interpolation to x = 0: t = q.x / (q.x - p.x) puts the crossing point exactly
          // on the vertical radius, and it ends the piece on leaving and starts it on entering.
          const double t = q.x / (q.x - p.x);
          const MmPoint c{q.x + t * (p.x - q.x), q.y + t * (p.y - q.y)};
          if (wasInside) {
            piece.push_back(c);
            flush();
          } else {
            piece.push_back(c);
          }
        } else if (!inside && wasInside) {
          flush();
        }
      }
      if (inside) piece.push_back(p);
    }
    flush();
  }

  void HourLines() {
    const bool temporal = s_.TemporalHourLines;
    const double font = page_.font * 0.9;
    for (const LinePlan& line : Lines()) {
      // Full temporal lines use pen 10, full ordinary lines pen 2, and parts of an hour pen 3.
      const int fullPen = temporal ? 10 : 2;
      int pen = line.full ? fullPen : 3;
      MmPoint end{};
      bool labelled = false;
      if (s_.QuadrantDateScale == 0) {
        int first, last;
        // These ranges match CalendarArcs, including winter day numbers that run past the year
        // end.
        if (s_.YearRoundBand) {
          first = 1;
          last = LastDay(s_);
        } else {
          first = DayOfJune21(s_);
          last = first + 183;
          if (f_.part == QuadrantPart::WinterHalf) {
            first = last;
            last = DayOfJune21(s_) + LastDay(s_);
          }
        }
        // A line of mean time takes a different altitude on two days of one declination:
        // it is drawn as the branches of the declination rising and falling, split at
        // the solstices (both branches hold the solstice's sample, so that they meet).
        const bool mean = line.family == LineFamily::Mean;
        const int n = LastDay(s_), june = DayOfJune21(s_), december = DayOfYear(s_.ReferenceYear, 12, 21);
        std::vector<int> days;
        // Samples every 3 days from 3 days before the band's start; the last step is clamped so
        // that the band's end day is always sampled.
        for (int day = first - 3;; day = std::min(day + 3, last)) {
          days.push_back(day);
          if (day >= last) break;
        }
        // Wraps a day number into 1..n for the sun: with n = 365, day -2 gives 363 and day 366
        // gives 1.
        const auto sunDayOf = [n](int day) { return (day - 1 + n) % n + 1; };
        const auto solstice = [&](int day) { return sunDayOf(day) == june || sunDayOf(day) == december; };
        // The solstice days are inserted in order unless already sampled, so each branch ends
        // exactly at its solstice.
        if (mean)
          for (int day = first - 2; day < last; ++day)
            if (solstice(day) && std::find(days.begin(), days.end(), day) == days.end())
              days.insert(std::upper_bound(days.begin(), days.end(), day), day);
        // Its sun also passes from one side of noon to the other where the equation of
        // time moves the noon across the line's time: the line is split there too, each
        // piece tagged with its side (the altitude is the same on both sides).
        std::vector<std::pair<double, double>> samples;
        int trend = 0;
        NoonSide side = NoonSide::Any;
        for (const int day : days) {
          const double sunDay = sunDayOf(day);
          // A temporal line needs only the altitude; the default SunPosition is never read,
          // because the azimuth is used only for mean lines.
          const SunPosition sun = temporal ? SunPosition{} : OrdinarySun(s_, sunDay, line.time);
          const double h = temporal ? TemporalAltitude(s_, sunDay, line.time) : sun.Altitude;
          // The radius uses the unwrapped day, so winter samples past the year end keep moving
          // along the band while the sun is computed for the wrapped day.
          samples.emplace_back(CalendarRadius(day), h);
          if (!mean) continue;
          const NoonSide here = sun.Azimuth < 0 ? NoonSide::Morning : NoonSide::Afternoon;
          if (side == NoonSide::Any) side = here;
          // The first non-solstice day fixes the trend: -1 between the June and the December
          // solstice, where the declination falls, +1 otherwise.
          if (trend == 0 && !solstice(day)) trend = sunDay >= june && sunDay < december ? -1 : 1;
          // A branch ends at a solstice or where the sun changes side of noon. At least two
          // samples are needed, so a solstice at the very first sample does not split.
          if ((solstice(day) || here != side) && samples.size() >= 2) {
            Trace(line, samples, pen, &end, trend != 0 ? trend : (sunDay == june ? 1 : -1), side);
            // The new branch starts from the last sample of the previous one so that the pieces
            // join. At a solstice the trend flips: -1 after June, +1 after December.
            samples = {samples.back()};
            if (solstice(day)) trend = sunDay == june ? -1 : 1;
            side = here;
          }
        }
        // The remaining samples form the last branch; lines that are not mean time go through
        // Trace once with no trend and no side.
        Trace(line, samples, pen, &end, mean ? trend : 0, mean ? side : NoonSide::Any);
        labelled = true;
      } else {
        // The declination table from +eps to -eps; the half-year fold of the
        // declination scale draws the winter half in colour 10.
        const bool fold = s_.QuadrantDateScale == 1 && !s_.YearRoundBand;
        std::vector<std::pair<double, double>> summer, winter;
        for (std::size_t i = 0; i < s_.EclipticDeclinations.size(); ++i) {
          const double delta = s_.EclipticDeclinations[i];
          const double H = LineHourAngle(s_, temporal, line.time, delta);
          const double h = HorizontalCoordinates(H, delta, s_.Latitude).Altitude;
          const std::pair<double, double> q{DeclinationRadius(delta), h};
          // Entry 18 goes into both lists, so the two traces meet there.
          if (!fold || i <= 18) summer.push_back(q);
          if (fold && i >= 18) winter.push_back(q);
        }
        Trace(line, summer, pen, &end);
        labelled = true;
        // The second trace passes no label point, so the hour number stays at the end of the first
        // trace.
        if (fold) Trace(line, winter, line.full && !temporal ? 10 : pen, nullptr);
      }
      // The number is set 0.5 mm beyond the end of the line. It is skipped when end is still at
      // the origin, which happens when no piece of two points was drawn.
      if (line.full && labelled && (end.x != 0 || end.y != 0)) {
        const MmPoint at = f_.Local({end.x + 0.5, end.y + 0.5});
        d_.Text(ElementTag(ElementKind::HourNumber, line.family, line.time), Pen(pen), at, line.label, Font(font));
      }
    }
  }

  const DialSettings& s_;
  const QuadrantPage& page_;
  Drawing& d_;
  QuadrantFrame f_;
};

std::string HourKindText(const DialSettings& s) {
  std::string t = Bilingual("Stundenlinien zeigen ", "Hour lines show ");
  if (s.TemporalHourLines) return t + Bilingual(" Temporalstunden", " Temporal hours");
  return t + (s.ZoneTime ? Bilingual(" WOZ am Zonenmeridian", " Apparent Time at zone meridian")
                         : Bilingual(" Wahre Ortszeit", " Local Apparent Time"));
}

std::string PartCaption(QuadrantPart part) {
  switch (part) {
    case QuadrantPart::Morning: return Bilingual("Vormittag", "Morning");
    case QuadrantPart::Afternoon: return Bilingual("Nachmittag", "Afternoon");
    case QuadrantPart::SummerHalf: return Bilingual("21. Jun - 21. Dez", "21 Jun - 21 Dec");
    case QuadrantPart::WinterHalf: return Bilingual("21. Dez - 21. Jun", "21 Dec - 21 Jun");
    // The canvas and single-quadrant plot parts get no caption; BuildQuadrantDial skips empty
    // captions.
    default: return {};
  }
}

// Title, site, kind of hours and the zodiac legend, from `at` downwards.
void TitleBlock(Drawing& d, const DialSettings& s, const QuadrantPage& page, MmPoint at, MmPoint legendAt) {
  const Stroke pen(4, PaletteColor(s, 4), 1);
  const ElementTag tag(ElementKind::TitleBlock);
  TextStyle title;
  title.sizeMm = page.titleFont;
  title.bold = true;
  TextStyle line;
  line.sizeMm = page.font;
  double y = at.y;
  d.Text(tag, pen, {at.x, y}, Bilingual("QUADRANT - SONNENUHR", "QUADRANT SUNDIAL"), title);
  y += page.titleFont * 1.4;
  // The stereographic scale adds a second title line before the site lines.
  if (s.QuadrantDateScale == 2) {
    d.Text(tag, pen, {at.x, y}, "Gunter - Quadrant", title);
    y += page.titleFont * 1.4;
  }
  std::vector<std::string> lines = {AltitudeDialPositionLine(s, false), HourKindText(s)};
  if (s.TemporalHourLines)
    lines.push_back(Bilingual("Temporalstunden von 0 - 6 (= Mittag) ", "Temporal hours from 0 to 6 (= noon ) "));
  else
    lines.push_back(s.MeanTimeConstruction ? Bilingual("mit Zeitgl.", "with EoT") : Bilingual("ohne Zeitgl.", "without EoT"));
  for (const std::string& text : lines) {
    d.Text(tag, pen, {at.x, y}, text, line);
    y += page.font * 1.5;
  }
  // The zodiac legend belongs only to the declination and stereographic scales, so the calendar
  // scale stops after the text lines.
  if (s.QuadrantDateScale == 0) return;
  // The zodiac legend: each sign with its name and the date it begins.
  y = legendAt.y;
  TextStyle symbol = line;
  symbol.face = "Wingdings";
  for (int sign = 0; sign < 12; ++sign) {
    d.Text(tag, Stroke(6, PaletteColor(s, 6), 1), {legendAt.x, y}, ZodiacSymbol(sign), symbol);
    d.Text(tag, pen, {legendAt.x + page.font * 1.5, y}, std::string("= ") + ZodiacName(sign), line);
    d.Text(tag, pen, {legendAt.x + page.font * 11, y}, ZodiacStartLabel(sign, page.plotFile), line);
    y += page.font * 1.4;
  }
}

// Picks the quadrants of a plot file. Zone time, or mean time on the year-round band, splits a
// range across noon into Morning and Afternoon; mean time on the half-year calendar scale gives
// the two half years; everything else gives one Whole.
std::vector<QuadrantPart> PlotParts(const DialSettings& s) {
  if (s.TemporalHourLines) return {QuadrantPart::Whole};
  const bool acrossNoon = s.DialTimeStart < 12 && s.DialTimeEnd > 12;
  if (s.ZoneTime || (s.MeanTimeConstruction && s.YearRoundBand)) {
    if (acrossNoon) return {QuadrantPart::Morning, QuadrantPart::Afternoon};
    return {QuadrantPart::Whole};
  }
  if (s.MeanTimeConstruction && s.QuadrantDateScale == 0) return {QuadrantPart::SummerHalf, QuadrantPart::WinterHalf};
  return {QuadrantPart::Whole};
}

}  // namespace

// Year-round: day 1 maps to m/2 and the last day to m. Half year: q runs from 0 at June 21 to 1 at
// 183 days later, outward, or inward with SummerArcOutside. With m = 150 and q = 0.5 both give
// 112.5.
double QuadrantCalendarRadius(const DialSettings& s, double m, double day) {
  if (s.YearRoundBand) {
    const double D1 = 1, D2 = LastDay(s);
    return m / 2 * (1 + (day - D1) / (D2 - D1));
  }
  const double q = (day - DayOfJune21(s)) / 183.0;
  return s.SummerArcOutside ? m / 2 * (2 - q) : m / 2 * (1 + q);
}

// Year-round, the band runs linearly from one solstice to the other. In half-year mode positive
// and negative declinations fold onto the same band, with the equator at one edge and both
// solstices at the other: m = 150, eps = 23.44 and delta = 11.72 with SummerArcOutside give 75 *
// 1.5 = 112.5.
double QuadrantDeclinationRadius(const DialSettings& s, double m, double delta) {
  const double eps = s.SolsticeDeclination;
  if (s.YearRoundBand)
    return s.SummerArcOutside ? m / 2 * (1 + (delta + eps) / (2 * eps)) : m / 2 * (1 - (delta - eps) / (2 * eps));
  if (delta > 0) return s.SummerArcOutside ? m / 2 * (1 + delta / eps) : m / 2 * (1 + (eps - delta) / eps);
  return s.SummerArcOutside ? m / 2 * (1 - delta / eps) : m / 2 * (2 + delta / eps);
}

double QuadrantStereographicRadius(double R, double epsilon, double delta) {
  // The two half-angles for delta = eps add to 90 degrees, so their tangents multiply to 1 and
  // +eps lands at R. For delta = -eps with eps = 23.44 the radius is R * tan(33.28 deg)^2, about
  // 0.431 R.
  return R * std::tan((90 - epsilon) / 2 * kDegToRad) * std::tan((90 + delta) / 2 * kDegToRad);
}

double QuadrantStereographicOuter(double m, double unit) { return m - 13 * unit; }

// Theta 0 points straight down (y grows downwards) and theta 90 to the right: r = 10 at 90 gives
// (10, 0).
MmPoint QuadrantPoint(MmPoint centre, double r, double thetaDegrees) {
  return {centre.x + r * std::sin(thetaDegrees * kDegToRad), centre.y + r * std::cos(thetaDegrees * kDegToRad)};
}

std::pair<int, int> QuadrantCanvasHours(const DialSettings& s) {
  int first = s.DialTimeStart, last = s.DialTimeEnd;
  const bool differ = s.ZoneTime || (s.MeanTimeConstruction && s.YearRoundBand);
  if (differ && first < 12 && last > 12) {
    // Keeps the longer side of noon: 8..17 has 5 >= 4, so it becomes 12..17, while 6..15 has 3 < 6
    // and becomes 6..12.
    if (last - 12 >= 12 - first) first = 12;
    else last = 12;
  }
  return {first, last};
}

std::pair<int, int> QuadrantTemporalHours(const DialSettings& s) {
  return {std::clamp(s.DialTemporalStart, 0, 12), std::clamp(s.DialTemporalEnd, 0, 12)};
}

Drawing BuildQuadrantDial(const DialSettings& s, const QuadrantPage& page) {
  Drawing d(page.width, page.height);
  const double left = page.margin + 3, top = page.margin + 3;
  // Temporal hours beyond kTemporalLimit in either hemisphere draw only the refusal notice.
  if (s.TemporalHourLines && std::fabs(s.Latitude) > kTemporalLimit) {
    AddTemporalHoursRefusal(d, page, Bilingual("QUADRANT - SONNENUHR", "QUADRANT SUNDIAL"));
    return d;
  }
  QuadrantBuilder builder(s, page, d);
  const double m = page.radius;
  const double labelRoom = 3 * page.font;  // date labels left of the vertical radius
  if (!page.plotFile) {
    // The corner is moved right by labelRoom + 2 so that date labels left of the vertical radius
    // stay on the page.
    QuadrantFrame f{{left + labelRoom + 2, top + page.font}, m, page.unit, false, QuadrantPart::Canvas};
    builder.Build(f);
    const double textX = f.centre.x + m + 8;
    TitleBlock(d, s, page, {textX, top + page.font}, {textX, top + page.height * 0.45});
    return d;
  }
  const std::vector<QuadrantPart> parts = PlotParts(s);
  const double gap = 14;
  double x = left + labelRoom + 2;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Only the first of two plot quadrants is mirrored; its corner moves right by m so that the
    // quadrant, which now opens to the left, still covers x..x + m.
    const bool mirrored = i == 0 && parts.size() == 2 && page.mirrored;
    QuadrantFrame f{{mirrored ? x + m : x, top + page.font * 2}, m, page.unit, mirrored, parts[i]};
    builder.Build(f);
    const std::string caption = PartCaption(parts[i]);
    if (!caption.empty()) {
      TextStyle font;
      font.sizeMm = page.font;
      d.Text(ElementTag(ElementKind::TitleBlock), Stroke(4, PaletteColor(s, 4), 1), {x, top}, caption, font);
    }
    // Each quadrant advances by its radius, a 14 mm gap and room for the next quadrant's date
    // labels.
    x += m + gap + labelRoom;
  }
  const double below = top + page.font * 2 + m + 8;
  TitleBlock(d, s, page, {left, below}, {left + page.width / 2, below});
  return d;
}

QuadrantPage CanvasQuadrantPage(const DialSettings& s, double width, double height, bool onScreen,
                                const DrawingView& view) {
  QuadrantPage p;
  // Only the DialSheet base part of p is assigned, so radius and unit keep their defaults until
  // they are set below.
  static_cast<DialSheet&>(p) = CanvasDialSheet(width, height, onScreen, view, 3.7);
  // True size where it fits; a quadrant larger than the page is shown smaller.
  const double room = std::min(p.height - 2 * p.margin - 3 * p.font - 6, p.width * 0.62);
  p.radius = std::max(20.0, std::min<double>(s.QuadrantSize, room));
  // The unit scales with the radius: radius 150 gives unit 1.5, so ticks and bands keep their
  // proportions.
  p.unit = p.radius / 100;
  return p;
}

QuadrantPage PlotQuadrantPage(const DialSettings& s) {
  QuadrantPage p;
  p.width = kFramedPlotWidthMm;
  p.height = kFramedPlotHeightMm;
  p.margin = 0;
  p.font = 4.5;
  p.titleFont = 6.4;
  p.plotFile = true;
  p.mirrored = s.QuadrantMirrored;
  const int count = static_cast<int>(PlotParts(s).size());
  // Each quadrant needs 3 fonts of label room and 16 mm besides its radius, and 30 mm is reserved
  // overall; with two parts the free width is split in half.
  const double across = (p.width - 30 - count * (3 * p.font + 16)) / count;
  // The text below the quadrants is reserved as 20 font heights plus 20 mm.
  const double down = p.height - 20 * p.font - 20;
  p.radius = std::max(20.0, std::min({static_cast<double>(s.QuadrantSize), across, down}));
  p.unit = p.radius / 100;
  return p;
}

std::pair<std::string, std::string> QuadrantPanelNotes(const DialSettings& s) {
  const std::string saveTwo =
      Bilingual("Beim Speichern der Datei (dxf oder hpgl) werden Vor- und Nachmittag in 2 getrennten Quadranten "
                "dargestellt.",
                "When the file is saved (dxf or hpgl), morning and afternoon are drawn in 2 separate quadrants.");
  // The first matching case wins, so year-round zone or mean time is reported before the half-year
  // mean-time note.
  if (s.YearRoundBand && (s.ZoneTime || s.MeanTimeConstruction))
    return {Bilingual("Die Stundenlinien werden nur für den Vormittag (oder nur für den Nachmittag) angezeigt.",
                      "The hour lines are shown for the morning only (or for the afternoon only)."),
            saveTwo};
  if (s.MeanTimeConstruction && !s.TemporalHourLines)
    return {Bilingual("Stundenlinien mit Zeitgleichung werden auf dem Bildschirm nur für das Halbjahr 21. Jun - 21. Dez "
                      "angezeigt.",
                      "Hour lines with the equation of time are shown on the screen for the half year 21 Jun - 21 Dec "
                      "only."),
            Bilingual("Beim Abspeichern als dxf- oder hpgl-Datei werden beide Halbjahre in 2 getrennten Quadranten "
                      "dargestellt.",
                      "When saved as a dxf or hpgl file, both half years are drawn in 2 separate quadrants.")};
  if (!s.TemporalHourLines && s.ZoneTime)
    return {Bilingual("Die Anzeige von Zeiten am Zonenmeridian ist für Vormittags- und Nachmittagsstunden verschieden.",
                      "Times at the zone meridian differ for the morning and the afternoon hours."),
            saveTwo};
  return {Bilingual("Bei wahrer Ortszeit und bei Temporalstunden fallen die Stundenlinien für Vor- und Nachmittag "
                    "zusammen.",
                    "With local apparent time and with temporal hours the morning and afternoon hour lines coincide."),
          Bilingual("Daher ist 1 Skala ausreichend. Anders ist dies bei der Anzeige wahrer Zeit am Zonenmeridian!",
                    "So 1 scale is enough. This is different for apparent time at the zone meridian!")};
}

void DrawQuadrantDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const QuadrantPage page = CanvasQuadrantPage(s, surface.Width(), surface.Height(), onScreen, view);
  PaintDialSheet(BuildQuadrantDial(s, page), page, surface, onScreen, view);
}

// Only the stereographic scale is scaled up when it feeds a DXF drawing.
int QuadrantDxfMultiplier(const DialSettings& s) { return s.QuadrantDateScale == 2 ? hpgl::kDxfMultiplier : 1; }

bool WriteQuadrantDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest&, CoordinateListTarget*) {
  // A file that feeds a DXF drawing keeps plain plotter units except for the
  // stereographic scale.
  return WriteDialSheetPlot(writer, BuildQuadrantDial(s, PlotQuadrantPage(s)),
                            writer.K() > 1 ? QuadrantDxfMultiplier(s) : 1);
}

}  // namespace skiagraf
