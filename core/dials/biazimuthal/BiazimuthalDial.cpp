#include "dials/biazimuthal/BiazimuthalDial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "astro/Ephemeris.h"
#include "dials/DialPlotFile.h"
#include "dials/common/DateLines.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/FramedPlot.h"
#include "dials/common/DialText.h"
#include "map/WorldMap.h"
#include "plot/DrawingHpgl.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// A direction fixed to the earth: x towards longitude 0 on the equator, y towards
// longitude 90 degrees east, z towards the north pole (a right-handed frame).
// Longitudes count west positive here, as the record stores them (east negative).
struct Dir {
  double x = 0, y = 0, z = 0;
};
Dir operator+(Dir a, Dir b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Dir operator-(Dir a, Dir b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Dir operator*(double k, Dir a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Dir a, Dir b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Dir Cross(Dir a, Dir b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Dir Unit(Dir a) {
  const double l = std::sqrt(Dot(a, a));
  return l > 0 ? (1 / l) * a : a;
}

// A vector of the drawing: x to the right, y upwards.
struct Flat {
  double x = 0, y = 0;
};

// The horizon frame of a site in earth-fixed directions.
struct SiteFrame {
  Dir east, north, up;
  Dir Of(double e, double n, double u) const { return e * east + n * north + u * up; }
};

SiteFrame FrameAt(double latitude, double longitude) {
  const double f = latitude, l = longitude;
  return {{SinD(l), CosD(l), 0}, {-SinD(f) * CosD(l), SinD(f) * SinD(l), CosD(f)},
          {CosD(f) * CosD(l), -CosD(f) * SinD(l), SinD(f)}};
}

// The plate at a position: its normal (out of the lit face) and the directions of the
// drawing's x axis and up axis on it, earth-fixed. Up runs up the slope of the face,
// on a horizontal face to the north; x runs along the face, to the right for one who
// faces it.
struct Plate {
  Dir normal, right, up;
};

Plate PlateAt(const BiazimuthalPosition& p) {
  const SiteFrame site = FrameAt(p.latitude, p.longitude);
  const double zenith = p.inclination, d = p.declination;
  // The normal leans from the zenith by the inclination towards azimuth d (from south,
  // west positive): horizontally that is -sin d east, -cos d north.
  Plate plate;
  plate.normal = site.Of(-SinD(zenith) * SinD(d), -SinD(zenith) * CosD(d), CosD(zenith));
  plate.right = site.Of(CosD(d), -SinD(d), 0);
  plate.up = Cross(plate.normal, plate.right);
  return plate;
}

// The sun's antipode (the direction of the shadow) for the sun at Greenwich hour angle
// `hourAngle` (west positive) and declination `declination`.
Dir Antisolar(double hourAngle, double declination) {
  return {-CosD(declination) * CosD(hourAngle), CosD(declination) * SinD(hourAngle), -SinD(declination)};
}

// The two-point azimuthal map of the sky's directions: the gnomonic projection onto the
// plane that touches the sphere at C, the middle of the two focus directions U_A and
// U_B (the directions square into the two plates), with the coordinate along the
// foci multiplied by cos(beta), beta being half the angle between them. Seen from the
// centre, with x from U_A towards U_B. At either focus the map is then true in every
// direction, so that straight lines through a focus are the great circles through it.
class TwoPointMap {
 public:
  TwoPointMap(Dir focusA, Dir focusB, double radius, Dir fallback) : radius_(radius) {
    const double cosAngle = std::clamp(Dot(focusA, focusB), -1.0, 1.0);
    beta_ = std::acos(cosAngle) / 2 / kDegToRad;
    centre_ = Unit(focusA + focusB);
    const Dir along = focusB - focusA;
    // Two plates of one orientation: one focus, and the map is the plain gnomonic one.
    axisX_ = Dot(along, along) > 1e-16 ? Unit(along) : Unit(fallback - Dot(fallback, centre_) * centre_);
    axisY_ = Cross(axisX_, centre_);
  }

  double Beta() const { return beta_; }

  // How far a direction lies inside the map's hemisphere: the cosine of its angle to C.
  double Inside(Dir X) const { return Dot(X, centre_); }

  Flat Map(Dir X) const {
    const double w = Dot(X, centre_);
    return {radius_ * CosD(beta_) * Dot(X, axisX_) / w, radius_ * Dot(X, axisY_) / w};
  }

  // The map's image of the tangent direction t at the point U of the sphere.
  Flat Along(Dir U, Dir t) const {
    const double w = Dot(U, centre_), dw = Dot(t, centre_);
    const double x = (Dot(t, axisX_) * w - Dot(U, axisX_) * dw) / (w * w);
    const double y = (Dot(t, axisY_) * w - Dot(U, axisY_) * dw) / (w * w);
    return {radius_ * CosD(beta_) * x, radius_ * y};
  }

 private:
  double radius_ = 50, beta_ = 0;
  Dir centre_, axisX_, axisY_;
};

Flat Turned(Flat v, double angle) { return {v.x * CosD(angle) - v.y * SinD(angle), v.x * SinD(angle) + v.y * CosD(angle)}; }

// The hour angle of the mean time `time` (hours) at longitude `reference` on `day`,
// and the declination of that instant: the ephemeris of the day.
struct MeanSun {
  double hourAngle = 0, declination = 0;
};
MeanSun MeanSunAt(int year, int day, double time, double reference) {
  const double ut = time + reference / 15.0;
  const SolarEphemeris e = SunEphemeris(year, day + (ut - 12.0) / 24.0);
  return {15.0 * (time - 12.0) + reference + e.EquationOfTime, e.Declination};
}

class BiazimuthalBuilder {
 public:
  BiazimuthalBuilder(const DialSettings& s, const BiazimuthalRequest& r)
      : s_(s),
        r_(r),
        d_(r.page.width, r.page.height),
        a_(BiazimuthalPositionOf(s, 0)),
        b_(BiazimuthalPositionOf(s, 1)),
        plateA_(PlateAt(a_)),
        plateB_(PlateAt(b_)),
        map_(-1 * plateA_.normal, -1 * plateB_.normal, BiazimuthalRadius(s, r.scale), plateA_.right) {
    const BiazimuthalPosition& shown = s.BiazimuthalTimePosition == 1 ? b_ : a_;
    reference_ = s.ZoneTime ? s.ZoneMeridian : shown.longitude;
    // The drawing stands as the plate does at A: the map turned so that plate A's x axis
    // runs to the right.
    const Flat x = map_.Along(-1 * plateA_.normal, plateA_.right);
    turn_ = -std::atan2(x.y, x.x) / kDegToRad;
  }

  Drawing Build() {
    if (2 * map_.Beta() > kBiazimuthalFocusLimit) {
      d_.Tell({Caption(CaptionKind::Error), Message(65) + "\n" + Message(66), MessageIcon::Error});
      d_.Refuse();
      return std::move(d_);
    }
    Place();
    DateLines();
    HourLines();
    MeanTimeLines();
    WorldMapLayers();
    Rods();
    Legend();
    return std::move(d_);
  }

 private:
  Stroke Pen(int pen, int extra = 0) const { return LineWidthPen(s_, pen, extra); }

  TextStyle Font(double size, bool bold = false) const {
    TextStyle t;
    t.sizeMm = size;
    t.bold = bold;
    return t;
  }

  // Whether the shadow direction X can be seen at a position: the sun above the site's
  // horizon and in front of the plate.
  static bool Lit(const BiazimuthalPosition& p, const Plate& plate, Dir X) {
    const SiteFrame site = FrameAt(p.latitude, p.longitude);
    return Dot(X, site.up) < 0 && Dot(X, plate.normal) < 0;
  }

  // The page point of a shadow direction, or nothing where neither position sees it or
  // the map runs out.
  std::optional<MmPoint> Point(Dir X) const {
    if (map_.Inside(X) < 0.08) return std::nullopt;
    if (!Lit(a_, plateA_, X) && !Lit(b_, plateB_, X)) return std::nullopt;
    return Page(Turned(map_.Map(X), turn_));
  }

  MmPoint Page(Flat v) const { return {origin_.x + v.x - shift_.x, origin_.y - (v.y - shift_.y)}; }

  // The Greenwich hour angle of the sun at the time `time` of the dial (apparent time of
  // the reference longitude).
  double HourAngle(double time) const { return 15.0 * (time - 12.0) + reference_; }

  // The dial's middle: the middle of the box around the rods and the noon points of the
  // solstices and equinox stands at the page's centre, unless the request places it.
  void Place() {
    std::vector<Flat> points = {Turned(map_.Map(-1 * plateA_.normal), turn_), Turned(map_.Map(-1 * plateB_.normal), turn_)};
    const double eps = s_.SolsticeDeclination;
    for (double delta : {-eps, 0.0, eps})
      for (double t = s_.DialTimeStart; t <= s_.DialTimeEnd + 1e-9; t += 1) {
        const Dir X = Antisolar(HourAngle(t), delta);
        if (map_.Inside(X) < 0.5 || (!Lit(a_, plateA_, X) && !Lit(b_, plateB_, X))) continue;
        points.push_back(Turned(map_.Map(X), turn_));
      }
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const Flat& p : points) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    shift_ = {(x0 + x1) / 2, (y0 + y1) / 2};
    origin_ = r_.centreSet ? r_.centre : MmPoint{r_.page.width / 2, r_.page.height / 2};
  }

  // A traced line: the page points of the samples, cut where a sample is not seen and at
  // the page's edges.
  void Trace(const ElementTag& tag, const Stroke& stroke, const std::vector<std::optional<MmPoint>>& samples,
             std::vector<std::vector<MmPoint>>* pieces = nullptr) {
    std::vector<MmPoint> run;
    auto flush = [&] {
      if (run.size() >= 2) {
        d_.Line(tag, stroke, run);
        if (pieces) pieces->push_back(run);
      }
      run.clear();
    };
    const double m = r_.page.margin, w = r_.page.width - m, h = r_.page.height - m;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (!samples[i]) {
        flush();
        continue;
      }
      if (i > 0 && samples[i - 1]) {
        MmPoint p = *samples[i - 1], q = *samples[i];
        if (!ClipSegment(p, q, m, m, w, h)) {
          flush();
          continue;
        }
        if (run.empty() || run.back() != p) {
          flush();
          run.push_back(p);
        }
        run.push_back(q);
        if (q != *samples[i]) flush();
      }
    }
    flush();
  }

  bool OnEdge(MmPoint p) const {
    const double m = r_.page.margin + 1e-6;
    return p.x <= m || p.y <= m || p.x >= r_.page.width - m || p.y >= r_.page.height - m;
  }

  // Cuts the segment p-q to the rectangle; false when nothing of it lies inside.
  static bool ClipSegment(MmPoint& p, MmPoint& q, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double edges[4][2] = {{-dx, p.x - x0}, {dx, x1 - p.x}, {-dy, p.y - y0}, {dy, y1 - p.y}};
    for (const auto& e : edges) {
      if (e[0] == 0) {
        if (e[1] < 0) return false;
        continue;
      }
      const double t = e[1] / e[0];
      if (e[0] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      if (t0 > t1) return false;
    }
    const MmPoint a = p;
    p = {a.x + t0 * dx, a.y + t0 * dy};
    q = {a.x + t1 * dx, a.y + t1 * dy};
    return true;
  }

  struct DateLineDef {
    double declination;
    std::string label;
  };

  // The date lines: the sun's entries into the zodiac signs, or lines on the 6th and
  // 21st, or on the 1st, 11th and 21st of the months from June to December (the first
  // half of the year takes the same lines).
  std::vector<DateLineDef> DateLineDefs() {
    std::vector<DateLineDef> defs;
    const int year = s_.ReferenceYear;
    auto byDay = [&](int day, int month) {
      const int n = DayOfYear(year, month, day);
      std::string label = (day < 10 ? " " : "") + std::to_string(day) + "." + (month < 10 ? "0" : "") +
                          std::to_string(month) + ".";
      defs.push_back({SunEphemeris(year, n).Declination, label});
    };
    if (s_.DateLineMode == '1' || s_.DateLineMode == '2') {
      const std::vector<int> days = s_.DateLineMode == '1' ? std::vector<int>{6, 21} : std::vector<int>{1, 11, 21};
      byDay(21, 6);
      for (int month = 7; month <= 12; ++month)
        for (int day : days) byDay(day, month);
    } else {
      if (s_.DateLineMode != '0')
        d_.Tell({Caption(CaptionKind::Information),
                 Bilingual("Ohne Datumslinien lässt sich diese Sonnenuhr nicht ablesen; sie zeigt die Tierkreislinien.",
                           "This dial cannot be read without date lines; it shows the lines of the zodiac."),
                 MessageIcon::Information});
      for (const DateLine& line : DateLineList('0', s_))
        defs.push_back({s_.ZodiacDeclinations[static_cast<std::size_t>(8 - line.zodiacIndex)], line.label});
    }
    return defs;
  }

  void DateLines() {
    const double eps = s_.SolsticeDeclination;
    for (const DateLineDef& def : DateLineDefs()) {
      const bool solstice = std::fabs(std::fabs(def.declination) - eps) < 0.05;
      const bool equinox = std::fabs(def.declination) < 0.05;
      const int pen = solstice ? (def.declination > 0 ? 7 : 2) : equinox ? 6 : 8;
      const Stroke stroke = Pen(pen, solstice || equinox ? 1 : 0);
      ElementTag tag(ElementKind::DateLine);
      tag.declination = Angle::Degrees(def.declination);
      tag.dateLabel = def.label;
      std::vector<std::optional<MmPoint>> samples;
      for (double t = s_.DialTimeStart; t <= s_.DialTimeEnd + 1e-9; t += 1.0 / 30)
        samples.push_back(Point(Antisolar(HourAngle(t), def.declination)));
      std::vector<std::vector<MmPoint>> pieces;
      Trace(tag, stroke, samples, &pieces);
      if (pieces.empty()) continue;
      ElementTag label(ElementKind::DateLabel);
      label.declination = tag.declination;
      label.dateLabel = def.label;
      const MmPoint at = pieces.back().back();
      d_.Text(label, stroke, {at.x + 1, at.y - r_.page.font / 2}, def.label, Font(r_.page.font * 0.8));
    }
  }

  void HourLines() {
    const int n = LinesPerHourOf(s_.HourInterval);
    const double eps = s_.SolsticeDeclination;
    const int steps = 60;
    for (int i = 0; s_.DialTimeStart + double(i) / n <= s_.DialTimeEnd + 1e-9; ++i) {
      const double t = s_.DialTimeStart + double(i) / n;
      const bool full = i % n == 0;
      std::vector<std::optional<MmPoint>> samples;
      for (int k = 0; k <= steps; ++k) samples.push_back(Point(Antisolar(HourAngle(t), -eps + 2 * eps * k / steps)));
      std::vector<std::vector<MmPoint>> pieces;
      Trace(ElementTag(ElementKind::HourLine, LineFamily::Apparent, t), full ? Pen(3, 1) : Pen(8), samples, &pieces);
      if (!full || pieces.empty()) continue;
      // The number beyond the line's winter end (the end of the longest shadows), or
      // beyond its other end where the page's edge cuts the winter end off.
      const std::vector<MmPoint>& piece = pieces.front();
      const bool cut = OnEdge(piece.front()) && !OnEdge(pieces.back().back());
      const std::vector<MmPoint>& last = pieces.back();
      const MmPoint end = cut ? last.back() : piece.front(), before = cut ? last[last.size() - 2] : piece[1];
      const double dx = end.x - before.x, dy = end.y - before.y, l = std::hypot(dx, dy);
      const double f = r_.page.font;
      const MmPoint at = l > 0 ? MmPoint{end.x + 1.2 * f * dx / l - f / 2, end.y + 1.2 * f * dy / l - f / 2} : end;
      const int hour = static_cast<int>(std::lround(t)) % 24;
      d_.Text(ElementTag(ElementKind::HourNumber, LineFamily::Apparent, t), Pen(3), at, std::to_string(hour),
              Font(f, true));
    }
  }

  // Mean time with the equation of time: a figure-eight for each whole hour of the
  // range of mean-time lines, and the single figure-eight of the marked hour. Each is
  // drawn as the branches of the two half years, from one solstice to the other, each
  // tagged with the trend of the sun's declination on it, so that the shadow of a day
  // is read on the branch of its half year.
  void MeanTimeLines() {
    const int year = s_.ReferenceYear, days = DayOfYear(year, 12, 31);
    // Every other day, and the days of the solstices, where the branches meet.
    std::vector<int> walk;
    for (int day = 1; day <= days; day += 2) walk.push_back(day);
    if (walk.back() != days) walk.push_back(days);
    int high = 1, low = 1;
    for (int day = 1; day <= days; ++day) {
      const double delta = SunEphemeris(year, day).Declination;
      if (delta > SunEphemeris(year, high).Declination) high = day;
      if (delta < SunEphemeris(year, low).Declination) low = day;
    }
    walk.push_back(high);
    walk.push_back(low);
    std::sort(walk.begin(), walk.end());
    walk.erase(std::unique(walk.begin(), walk.end()), walk.end());
    auto eight = [&](double hour, LineFamily family, int pen) {
      ElementTag tag(ElementKind::HourLine, family, hour);
      std::vector<std::optional<MmPoint>> samples;
      double last = 0;
      for (const int day : walk) {
        const MeanSun m = MeanSunAt(year, day, hour, reference_);
        const std::optional<MmPoint> at = Point(Antisolar(m.hourAngle, m.declination));
        if (!samples.empty()) {
          // Where the declination turns, the branch ends and the next starts at its end.
          const int trend = m.declination >= last ? 1 : -1;
          if (tag.declinationTrend != 0 && trend != tag.declinationTrend) {
            Trace(tag, Pen(pen), samples);
            samples.erase(samples.begin(), samples.end() - 1);
          }
          tag.declinationTrend = trend;
        }
        last = m.declination;
        samples.push_back(at);
      }
      Trace(tag, Pen(pen), samples);
    };
    if (s_.MeanTimeConstruction)
      for (int hour = s_.EotTimeStart; hour <= s_.EotTimeEnd; ++hour)
        if (!(s_.MarkAnalemma && hour == s_.AnalemmaHour)) eight(hour, LineFamily::Mean, 5);
    if (s_.MarkAnalemma) eight(s_.AnalemmaHour, LineFamily::Analemma, 10);
  }

  // The world map in the same projection, each place drawn where the shadow falls while
  // the sun stands in its zenith (the map point of its antipode): the crossing of the
  // rods' shadows lies on the place that has the sun overhead. Coastlines with pen 11,
  // borders with pen 12, as on the planar dials, while the expert panel is on.
  void WorldMapLayers() {
    if (!s_.ExpertPanel) return;
    const WorldMap& map = BuiltInWorldMap();
    for (const auto& [layer, on, kind, pen] :
         {std::tuple{MapLayer::Coastlines, s_.DrawCoastline, ElementKind::Coastline, 11},
          std::tuple{MapLayer::Borders, s_.DrawBorders, ElementKind::Border, 12}}) {
      if (!on) continue;
      for (const MapPolyline& line : map.Layer(layer)) {
        std::vector<std::optional<MmPoint>> samples;
        for (const MapPoint& p : line) {
          const Dir antipode{-p.cosLat * p.cosLon, -p.cosLat * p.sinLon, -p.sinLat};
          if (map_.Inside(antipode) < 0.08) {
            samples.push_back(std::nullopt);
            continue;
          }
          const MmPoint at = Page(Turned(map_.Map(antipode), turn_));
          // Detail finer than one device unit is not drawn.
          if (!samples.empty() && samples.back() &&
              std::hypot(at.x - samples.back()->x, at.y - samples.back()->y) < r_.page.unit)
            continue;
          samples.push_back(at);
        }
        Trace(ElementTag(kind), Pen(pen), samples);
      }
    }
  }

  // The two rods: a ring and a cross where each stands, its letter, and the line that
  // points up the face (north on a horizontal face) when the plate is at that position.
  void Rods() {
    const double f = r_.page.font;
    const double length = std::max(15.0, 0.5 * BiazimuthalRadius(s_, r_.scale));
    bool offPage = false;
    for (int which = 0; which < 2; ++which) {
      const Plate& plate = which == 0 ? plateA_ : plateB_;
      const BiazimuthalPosition& p = which == 0 ? a_ : b_;
      const Dir focus = -1 * plate.normal;
      const MmPoint at = Page(Turned(map_.Map(focus), turn_));
      if (OnEdge(at) || at.x < 0 || at.y < 0 || at.x > r_.page.width || at.y > r_.page.height) offPage = true;
      Flat up = Turned(map_.Along(focus, plate.up), turn_);
      const double l = std::hypot(up.x, up.y);
      up = {up.x / l, up.y / l};
      ElementTag foot(ElementKind::FootMark);
      foot.value = which + 1;
      const double u = f / 2;
      d_.Line(foot, Pen(1), {{at.x - u, at.y}, {at.x + u, at.y}});
      d_.Line(foot, Pen(1), {{at.x, at.y - u}, {at.x, at.y + u}});
      Element ring;
      ring.shape = Shape::Ellipse;
      ring.tag = foot;
      ring.stroke = Pen(1);
      ring.points = {{at.x - u / 2, at.y - u / 2}, {at.x + u / 2, at.y + u / 2}};
      d_.Add(ring);
      ElementTag mount(ElementKind::GnomonFigure);
      mount.value = which + 1;
      const MmPoint tip{at.x + length * up.x, at.y - length * up.y};
      d_.Line(mount, Pen(9), {at, tip});
      const Flat side{-up.y, up.x};
      d_.Line(ElementTag(ElementKind::GnomonFigure), Pen(9),
              {{tip.x - 0.8 * f * up.x + 0.4 * f * side.x, tip.y + 0.8 * f * up.y - 0.4 * f * side.y},
               tip,
               {tip.x - 0.8 * f * up.x - 0.4 * f * side.x, tip.y + 0.8 * f * up.y + 0.4 * f * side.y}});
      const std::string letter = which == 0 ? "A" : "B";
      const std::string word = p.orientation == 0 ? Bilingual("Nord ", "north ") : Bilingual("oben ", "up ");
      d_.Text(ElementTag(ElementKind::Label), Pen(9), {tip.x + 0.3 * f, tip.y - f / 2}, word + letter, Font(f * 0.8));
      d_.Text(ElementTag(ElementKind::Label), Pen(1), {at.x + 0.4 * f, at.y + 0.3 * f}, letter, Font(f, true));
    }
    // A plate without both rods cannot be set up.
    if (offPage)
      d_.Tell({Caption(CaptionKind::Information),
               Bilingual("Ein Stabpunkt liegt außerhalb des Blattes: Zeichenmaßstab verkleinern oder die Uhr verschieben.",
                         "A rod's point lies off the page: make the drawing scale smaller or move the dial."),
               MessageIcon::Information});
  }

  std::string PositionLine(const char* letter, const BiazimuthalPosition& p) const {
    std::string face;
    if (p.orientation == 0) face = Bilingual("horizontal", "horizontal");
    else if (p.orientation == 1)
      face = std::string(Bilingual("vertikal, Wandabweichung ", "vertical, deviation ")) + TrimmedReal(p.declination, 2);
    else
      face = std::string(Bilingual("inklinierend ", "inclining ")) + TrimmedReal(p.inclination, 2) + ", " +
             Bilingual("Wandabweichung ", "deviation ") + TrimmedReal(p.declination, 2);
    const BiazimuthalPlace place = BiazimuthalEquivalentPlace(s_, letter[0] == 'A' ? 0 : 1);
    return std::string(letter) + ": " + Bilingual("Breite ", "latitude ") + TrimmedReal(p.latitude, 2) + ", " +
           Bilingual("Länge ", "longitude ") + TrimmedReal(p.longitude, 2) + ", " + face + "  (" +
           Bilingual("horizontal bei ", "horizontal at ") + TrimmedReal(place.latitude, 2) + " / " +
           TrimmedReal(place.longitude, 2) + ")";
  }

  void Legend() {
    const double f = r_.page.font;
    const ElementTag tag(ElementKind::TitleBlock);
    const Stroke pen = Pen(4);
    const bool second = s_.BiazimuthalTimePosition == 1;
    std::string time = s_.ZoneTime ? Bilingual("Wahre Zeit am Zonenmeridian", "apparent time at the zone meridian")
                                   : Bilingual("Wahre Ortszeit", "local apparent time");
    time += std::string(Bilingual(" von Position ", " of position ")) + (second ? "2 (B)" : "1 (A)");
    if (s_.MeanTimeConstruction || s_.MarkAnalemma)
      time += std::string("; ") + Bilingual("Achterschleifen: ", "figure-eights: ") +
              (s_.ZoneTime ? Bilingual("Zonenzeit", "zone time") : Bilingual("mittlere Ortszeit", "local mean time"));
    const std::vector<std::string> lines = {
        CapitalisedFirst(Bilingual("Biazimutale Sonnenuhr (gestauchte gnomonische Projektion)",
                                   "Compressed gnomonic sundial (biazimuthal)")),
        PositionLine("A", a_), PositionLine("B", b_), std::string(Bilingual("Zeit: ", "Time: ")) + time,
        Bilingual("Stab senkrecht zur Platte im Punkt der Position; abgelesen wird, wo sein Schatten die Datumslinie "
                  "des Tages kreuzt.",
                  "Rod square to the plate at the point of the position; read where its shadow crosses the day's "
                  "date line.")};
    double y = r_.page.margin + 0.5 * f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      TextStyle font = Font(i == 0 ? f * 1.1 : f * 0.8, i == 0);
      font.ground = true;
      d_.Text(tag, pen, {r_.page.margin + f, y}, lines[i], font);
      y += 1.5 * font.sizeMm;
    }
  }

  const DialSettings& s_;
  BiazimuthalRequest r_;
  Drawing d_;
  BiazimuthalPosition a_, b_;
  Plate plateA_, plateB_;
  TwoPointMap map_;
  double reference_ = 0;  // longitude of the dial's time, east negative
  double turn_ = 0;       // degrees the map is turned to stand as plate A
  MmPoint origin_;
  Flat shift_;
};

Dir PlateNormal(const DialSettings& s, int which) { return PlateAt(BiazimuthalPositionOf(s, which)).normal; }

}  // namespace

BiazimuthalPosition BiazimuthalPositionOf(const DialSettings& s, int which) {
  BiazimuthalPosition p;
  if (which == 0) {
    p.latitude = s.Latitude;
    p.longitude = s.Longitude;
    p.orientation = ((s.ConeOrientation % 3) + 3) % 3;
    p.inclination = p.orientation == 0 ? 0 : p.orientation == 1 ? 90 : s.WallInclination;
    p.declination = p.orientation == 0 ? 0 : s.WallDeclination;
  } else {
    p.latitude = s.SecondLatitude;
    p.longitude = s.SecondLongitude;
    p.orientation = s.SecondVertical ? 1 : 0;
    p.inclination = s.SecondVertical ? 90 : 0;
    p.declination = s.SecondVertical ? s.SecondWallDeclination : 0;
  }
  return p;
}

BiazimuthalPlace BiazimuthalEquivalentPlace(const DialSettings& s, int which) {
  const Dir n = PlateNormal(s, which);
  return {std::asin(std::clamp(n.z, -1.0, 1.0)) / kDegToRad, std::atan2(-n.y, n.x) / kDegToRad};
}

double BiazimuthalFocusDistance(const DialSettings& s) {
  return std::acos(std::clamp(Dot(PlateNormal(s, 0), PlateNormal(s, 1)), -1.0, 1.0)) / kDegToRad;
}

double BiazimuthalRadius(const DialSettings& s, double scale) {
  return 50.0 * std::max(5, s.DrawingScale) / 100.0 * scale;
}

Drawing BuildBiazimuthalDial(const DialSettings& s, const BiazimuthalRequest& request) {
  return BiazimuthalBuilder(s, request).Build();
}

BiazimuthalRequest CanvasBiazimuthalRequest(const DialSettings&, double width, double height, bool onScreen,
                                            const DrawingView& view) {
  const PageTransform t = CanvasPageTransform(width, onScreen, view);
  const double px = 1.0 / t.unitsPerMm;
  BiazimuthalRequest r;
  r.page.width = width * px;
  r.page.height = height * px;
  r.page.unit = px;
  r.page.font = (onScreen ? 13 : 35) * px;
  r.page.margin = onScreen ? 0 : 50 * px;
  // The window starts the foot at the lower centre; moving it moves the dial from its
  // place in the middle of the page by as much.
  if (view.foot.x >= 1 && view.foot.y >= 1) {
    const MmPoint foot = t.ToMm(view.foot), start = t.ToMm({std::floor(width / 2), std::floor(2 * height / 3)});
    r.centre = {r.page.width / 2 + foot.x - start.x, r.page.height / 2 + foot.y - start.y};
    r.centreSet = true;
  }
  r.scale = view.zoom;
  return r;
}

void DrawBiazimuthalDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  ShowConstruction(BuildBiazimuthalDial(s, CanvasBiazimuthalRequest(s, surface.Width(), surface.Height(), onScreen, view)),
                   surface, onScreen, view);
}

bool WriteBiazimuthalDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r,
                              CoordinateListTarget*) {
  const double units = hpgl::kUnitsPerMm;
  BiazimuthalRequest request;
  request.page.width = hpgl::kPageWidth / units;
  request.page.height = hpgl::kPageHeight / units;
  request.page.unit = 1 / units;
  request.page.font = 3.5;
  // The dial moved on the drawing window's canvas moves as far on the plotter page.
  if (r.canvasWidth > 0 && r.canvasHeight > 0) {
    const double mmPerPixel = 280.0 / r.canvasWidth * (r.view.a3 ? 1.5 : 1.0);
    request.centre = {request.page.width / 2 + (r.view.foot.x - std::floor(r.canvasWidth / 2)) * mmPerPixel,
                      request.page.height / 2 + (r.view.foot.y - std::floor(2 * r.canvasHeight / 3)) * mmPerPixel};
    request.centreSet = true;
  }
  request.scale = r.view.zoom;
  const Drawing drawing = BuildBiazimuthalDial(s, request);
  if (!PassOnMessages(drawing, r.view)) return false;
  WriteHeaderedDrawingHpgl(writer, drawing);
  return true;
}

}  // namespace skiagraf
