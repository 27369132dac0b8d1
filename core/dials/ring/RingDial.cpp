#include "dials/ring/RingDial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "astro/Ephemeris.h"
#include "astro/RiseSet.h"
#include "astro/SunPosition.h"
#include "base/NumberFormat.h"
#include "dials/DialPlotFile.h"
#include "dials/altitude/AltitudeDialGeometry.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialCanvas.h"
#include "dials/common/DialText.h"
#include "plot/DrawingHpgl.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// The date scale keeps this share of the band's width (at most 3 mm) free at each edge.
constexpr double kEdgeShare = 0.08, kEdgeMax = 3;
// Room beside the strips for the date labels, and the page's own margin, in page mm.
constexpr double kLabelRoom = 11, kPageMargin = 2;
// The lowest sun whose spot is drawn, degrees.
constexpr double kLowestSun = 0.01;
// Steps of declination along an hour line.
constexpr int kSteps = 120;

// Parts of an hour of the temporal, Babylonian and Italian choosers: 60, 30, 20, 15 min.
int PartsOf(int index) { return std::array<int, 4>{1, 2, 3, 4}[static_cast<size_t>(std::clamp(index, 0, 3))]; }

std::string Title() { return Bilingual("RINGSONNENUHR (Bauernring)", "RING DIAL (farmer's ring)"); }

// The heights on the page that do not scale with the band: title block, hour numbers
// above and below each strip.
double TitleHeight(const DialSheet& sheet) { return sheet.titleFont * 1.4 + sheet.font * 1.35; }
double GapAbove(const DialSheet& sheet) { return sheet.font * 1.6; }
double GapBetween(const DialSheet& sheet) { return sheet.font * 2.8; }

// Lays the strips out on a sheet at `scale`; false when they do not fit.
bool LayOut(const DialSheet& sheet, const RingDesign& d, double scale, RingLayout& layout) {
  layout.scale = scale;
  layout.halfLength = M_PI * d.radius;
  layout.width = d.width;
  const double left = sheet.margin + kPageMargin + kLabelRoom;
  const double top = sheet.margin + kPageMargin + TitleHeight(sheet) + GapAbove(sheet);
  layout.stripA = {left, top};
  layout.stripB = {left, top + d.width * scale + GapBetween(sheet)};
  const double right = left + layout.halfLength * scale + kLabelRoom + kPageMargin + sheet.margin;
  const double bottom = layout.stripB.y + d.width * scale + kPageMargin + sheet.margin;
  return right <= sheet.width + 1e-9 && bottom <= sheet.height + 1e-9;
}

// The sheet that holds the band at true size.
DialSheet SheetFor(const RingDesign& d, DialSheet sheet) {
  RingLayout l;
  LayOut(sheet, d, 1, l);
  sheet.width = l.stripA.x + l.halfLength + kLabelRoom + kPageMargin + sheet.margin;
  sheet.height = l.stripB.y + d.width + kPageMargin + sheet.margin;
  return sheet;
}

// One family of hour lines as the ring shows it.
enum class RingFamily { Ordinary, Temporal, Babylonian, Italian };

struct RingLine {
  RingFamily family;
  double value;       // morning member of the hour (ordinary, temporal); Babylonian or Italian hour
  std::string label;  // empty: a part of an hour, not numbered
  int pen;
};

class RingBuilder {
 public:
  RingBuilder(const DialSettings& s, const RingPage& page, Drawing& d)
      : s_(s), page_(page), d_(d), ring_(RingDesignOf(s)), l_(page.layout) {}

  void Build() {
    Strips();
    DateLines();
    const int mode = std::clamp(s_.RingDeflectionMode, 0, 2);
    for (const RingLine& line : Lines()) {
      // Mode 2 shows the lines of the ray kept in the ring's plane beside the exact
      // ones, dashed and without a family, so that the dial is read on the exact ones.
      if (mode == 2) HourLine(line, false, true);
      HourLine(line, mode != 0, false);
    }
    Holes();
    TitleBlock();
    if (maxAlong_ > l_.halfLength)
      d_.Tell({Caption(CaptionKind::Information), FirstLines(Message(59)), MessageIcon::Information});
  }

 private:
  Stroke Pen(int pen, LineStyle style = LineStyle::Solid) const {
    return Stroke(pen, PaletteColor(s_, pen), s_.LineWidth, style);
  }
  TextStyle Font(double size, bool bold = false) const {
    TextStyle t;
    t.sizeMm = size;
    t.bold = bold;
    return t;
  }
  static std::string FirstLines(const std::string& text) {
    // The message asks whether to change the input; a drawing only tells.
    const auto last = text.rfind("\n\r");
    return last == std::string::npos ? text : text.substr(0, last);
  }
  double TextWidth(const std::string& text, double size) const { return 0.6 * size * static_cast<double>(text.size()); }

  // A line on the band, split where it passes from strip A to strip B.
  void BandLine(const ElementTag& tag, const Stroke& stroke, const std::vector<std::pair<double, double>>& band) {
    std::vector<MmPoint> piece;
    for (std::size_t i = 0; i < band.size(); ++i) {
      if (i > 0) {
        const auto [a0, u0] = band[i - 1];
        const auto [a1, u1] = band[i];
        if ((a0 - l_.halfLength) * (a1 - l_.halfLength) < 0) {
          // The crossing ends the piece on its strip and starts the next on the other.
          const double t = (l_.halfLength - a0) / (a1 - a0), u = u0 + t * (u1 - u0);
          const double endA = l_.halfLength, startB = l_.halfLength + 1e-9;
          piece.push_back(l_.OnPage(a0 < a1 ? endA : startB, u));
          if (piece.size() >= 2) d_.Line(tag, stroke, piece);
          piece.clear();
          piece.push_back(l_.OnPage(a0 < a1 ? startB : endA, u));
        }
      }
      piece.push_back(l_.OnPage(band[i].first, band[i].second));
    }
    if (piece.size() >= 2) d_.Line(tag, stroke, piece);
  }

  void Strips() {
    for (const MmPoint corner : {l_.stripA, l_.stripB}) {
      Element e;
      e.shape = Shape::Rectangle;
      e.tag = ElementTag(ElementKind::Frame);
      e.stroke = Pen(1);
      e.points = {corner, {corner.x + l_.halfLength * l_.scale, corner.y + l_.width * l_.scale}};
      d_.Add(e);
    }
    const double f = page_.font;
    const ElementTag tag(ElementKind::Label);
    // The suspension point at both ends of the band, the lowest point where the strips join.
    const double mid = l_.width / 2;
    const MmPoint startA = l_.OnPage(0, mid), endB = l_.OnPage(2 * l_.halfLength, 0);
    d_.Text(tag, Pen(4), {startA.x - f * 0.9, startA.y - f * 1.3}, "S", Font(f, true));
    d_.Line(tag, Pen(1), {{endB.x, endB.y}, {endB.x + f * 0.8, endB.y}});
    d_.Text(tag, Pen(4), {endB.x + f, endB.y - f / 2}, "S", Font(f, true));
    // The strips' names above their left ends, beside S.
    d_.Text(tag, Pen(4), {l_.stripA.x + f * 1.2, l_.stripA.y - f * 1.3}, "A", Font(f, true));
    d_.Text(tag, Pen(4), {l_.stripB.x + f * 0.3, l_.stripB.y - f * 1.3}, "B", Font(f, true));
    const MmPoint joint = l_.OnPage(l_.halfLength, -l_.width / 2);
    d_.Text(tag, Pen(4), {joint.x - TextWidth(">> B", f * 0.8), joint.y + f * 0.3}, ">> B", Font(f * 0.8));
    const std::string bottom = Bilingual("unten", "bottom");
    d_.Text(tag, Pen(4), {joint.x - TextWidth(bottom, f * 0.8) / 2, joint.y - l_.width * l_.scale - f * 1.3},
            bottom, Font(f * 0.8));
  }

  // The dates of the scale: the solstices, the first of every month and, where the
  // band is split, the equinoxes; those of the rising half of the year are labelled
  // at the left end of strip A, the others at its right end.
  void DateLines() {
    const int year = s_.ReferenceYear;
    struct Date {
      int month, day;
      bool rising;  // the declination grows from this date on
    };
    std::vector<Date> dates = {{12, 21, true}};
    for (int m = 1; m <= 6; ++m) dates.push_back({m, 1, true});
    dates.push_back({6, 21, false});
    for (int m = 7; m <= 12; ++m) dates.push_back({m, 1, false});
    // The middle of each month, dotted and unlabelled, between the firsts.
    for (int m = 1; m <= 11; ++m)
      if (m != 6) dates.push_back({m, 16, m < 6});
    // Two bands meet at the equinoxes' line.
    if (ring_.holes.size() > 1) {
      dates.push_back({3, 21, true});
      dates.push_back({9, 23, false});
    }
    const double f = page_.font * 0.8;
    // Date lines run over strip A and on into strip B as far as hour lines may reach.
    const double end = std::min(ring_.HoleAlong() - 4, std::max(l_.halfLength, MaxScaleAlong() + 3));
    for (const Date& date : dates) {
      const bool solstice = date.day == 21 && (date.month == 6 || date.month == 12);
      const bool equinox = date.day == 21 || date.day == 23 ? !solstice : false;
      const bool middle = date.day == 16;
      double delta = SunEphemeris(year, DayOfYear(year, date.month, date.day) + 0.5).Declination;
      if (solstice) delta = date.month == 6 ? ring_.solstice : -ring_.solstice;
      if (equinox) delta = 0;
      const double u = ring_.Across(delta);
      const std::string label = std::to_string(date.day) + "." + std::to_string(date.month) + ".";
      ElementTag tag(ElementKind::DateLine);
      tag.declination = Angle::Degrees(delta);
      tag.dateLabel = label;
      BandLine(tag, Pen(8, middle ? LineStyle::Dot : LineStyle::Solid), {{0, u}, {end, u}});
      if (middle) continue;
      const MmPoint left = l_.OnPage(0, u), right = l_.OnPage(l_.halfLength, u);
      const ElementTag labelTag(ElementKind::DateLabel);
      // A label that would cover another moves a line's height outwards.
      const double out = u >= 0 ? -f : f;
      const auto put = [&](double x) {
        Element& e = d_.Text(labelTag, Pen(4), {x, left.y - f / 2}, label, Font(f));
        e.points.push_back({x, left.y - f / 2 + out});
        e.points.push_back({x, left.y - f / 2 + 2 * out});
      };
      if (date.rising || solstice) put(left.x - TextWidth(label, f) - 1);
      if (!date.rising || solstice) put(right.x + 1);
    }
  }

  // The farthest along that the scale may reach: the sun's highest altitude.
  double MaxScaleAlong() const {
    const double highest = std::min(90.0, 90 - std::fabs(ring_.latitude) + ring_.solstice);
    return ring_.radius * (ring_.holeAngle + 2 * highest) * kDegToRad + 2;
  }

  std::vector<RingLine> Lines() const {
    std::vector<RingLine> lines;
    // Morning and afternoon hours the same time from noon meet the sun at the same
    // altitude: one line stands for both, numbered with those the user asked for.
    const auto mirrored = [&](RingFamily family, double first, double last, int parts, double noon, int fullPen,
                              int partPen) {
      std::map<long, RingLine> byMorning;
      for (int step = 0;; ++step) {
        const double t = first + static_cast<double>(step) / parts;
        if (t > last + 1e-9) break;
        const double morning = t <= noon ? t : 2 * noon - t;
        if (morning < 0) continue;
        const bool full = step % parts == 0;
        RingLine& line = byMorning.try_emplace(std::lround(morning * 600), RingLine{family, morning, "", full ? fullPen : partPen}).first->second;
        if (full) {
          line.pen = fullPen;
          const std::string number = FormatReal(t, 1, 0);
          line.label = line.label.empty() ? number : (t < std::stod(line.label) ? number + "|" + line.label : line.label + "|" + number);
        }
      }
      for (auto& [key, line] : byMorning) lines.push_back(line);
    };
    if (s_.TemporalHourLines)
      mirrored(RingFamily::Temporal, std::clamp(s_.DialTemporalStart, 0, 12), std::clamp(s_.DialTemporalEnd, 0, 12),
               PartsOf(s_.DialTemporalInterval), 6, 10, 10);
    else
      mirrored(RingFamily::Ordinary, std::clamp(s_.DialTimeStart, 0, 24), std::clamp(s_.DialTimeEnd, 0, 24),
               60 / HourIntervalMinutes(s_.HourInterval), 12, 2, 3);
    const auto counted = [&](RingFamily family, int first, int last, int parts, int pen) {
      for (int step = 0;; ++step) {
        const double v = first + static_cast<double>(step) / parts;
        if (v > last + 1e-9) break;
        lines.push_back({family, v, step % parts == 0 ? FormatReal(v, 1, 0) : "", pen});
      }
    };
    if (s_.BabylonianHours)
      counted(RingFamily::Babylonian, s_.BabylonianStart, s_.BabylonianEnd, PartsOf(s_.BabylonianInterval), 7);
    if (s_.ItalianHours) counted(RingFamily::Italian, s_.ItalianStart, s_.ItalianEnd, PartsOf(s_.ItalianInterval), 6);
    return lines;
  }

  // The hour angle of the line on a day of declination `delta`; nothing where the line
  // has no point that day (no sunrise, or the part of the day not drawn).
  std::optional<double> HourAngle(const RingLine& line, double delta) const {
    if (line.family == RingFamily::Ordinary) return 15 * (line.value - 12);
    const SemiDiurnalArcResult arc = SemiDiurnalArc(delta, ring_.latitude);
    if (arc.NoRiseOrSet || arc.HourAngle <= 0) return std::nullopt;
    const double h0 = arc.HourAngle;
    double hourAngle = 0;
    int part = 2;
    switch (line.family) {
      case RingFamily::Temporal: return -h0 + line.value * h0 / 6;
      case RingFamily::Babylonian: hourAngle = -h0 + 15 * line.value; part = s_.RingBabylonianPart; break;
      case RingFamily::Italian: hourAngle = h0 + 15 * (line.value - 24); part = s_.RingItalianPart; break;
      case RingFamily::Ordinary: break;
    }
    if ((part == 0 && hourAngle > 0) || (part == 1 && hourAngle < 0)) return std::nullopt;
    return hourAngle;
  }

  static LineFamily Tag(RingFamily f) {
    switch (f) {
      case RingFamily::Ordinary: return LineFamily::Apparent;
      case RingFamily::Temporal: return LineFamily::Temporal;
      case RingFamily::Babylonian: return LineFamily::Babylonian;
      case RingFamily::Italian: return LineFamily::Italian;
    }
    return LineFamily::None;
  }

  void HourLine(const RingLine& line, bool deflection, bool comparison) {
    const ElementTag tag(ElementKind::HourLine, comparison ? LineFamily::None : Tag(line.family), line.value);
    const Stroke stroke = Pen(line.pen, comparison ? LineStyle::Dash : LineStyle::Solid);
    std::optional<MmPoint> top, bottom;  // the ends of the line nearest the band's edges
    double topAcross = -1e9, bottomAcross = 1e9;
    for (const RingHole& hole : ring_.holes) {
      const double from = std::max(-ring_.solstice, hole.fromDeclination), to = std::min(ring_.solstice, hole.toDeclination);
      std::vector<std::pair<double, double>> piece;
      const auto flush = [&] {
        if (piece.size() >= 2) BandLine(tag, stroke, piece);
        piece.clear();
      };
      for (int i = 0; i <= kSteps; ++i) {
        const double delta = from + (to - from) * i / kSteps;
        const auto hourAngle = HourAngle(line, delta);
        if (!hourAngle) {
          flush();
          continue;
        }
        const double altitude = HorizontalCoordinates(*hourAngle, delta, ring_.latitude).Altitude;
        // The lines of sunrise and sunset (temporal hour 0, Babylonian hour 0 ...) lie on
        // the horizon, where the spot only grazes the band: they are not drawn.
        if (altitude < kLowestSun) {
          flush();
          continue;
        }
        const double u = ring_.Across(delta);
        const auto along = RingSpotAlong(ring_, altitude, u - ring_.Across(hole.declination), deflection);
        if (!along || *along >= ring_.HoleAlong() - 2) {
          flush();
          continue;
        }
        piece.push_back({*along, u});
        maxAlong_ = std::max(maxAlong_, *along);
        if (u > topAcross) {
          topAcross = u;
          top = l_.OnPage(*along, u);
        }
        if (u < bottomAcross) {
          bottomAcross = u;
          bottom = l_.OnPage(*along, u);
        }
      }
      flush();
    }
    if (comparison || line.label.empty() || !top || !bottom) return;
    // The hour's number above the strip over the line's upper end; Babylonian and
    // Italian numbers below it under the lower end, so that they do not cover the hours'.
    const double f = page_.font * 0.8;
    const bool counted = line.family == RingFamily::Babylonian || line.family == RingFamily::Italian;
    const MmPoint end = counted ? *bottom : *top;
    const double stripTop = end.y > l_.stripB.y - 1e-6 ? l_.stripB.y : l_.stripA.y;
    const double edge = counted ? stripTop + l_.width * l_.scale + 0.2 * f : stripTop - 1.1 * f;
    Element& e = d_.Text(ElementTag(ElementKind::HourNumber, Tag(line.family), line.value), Pen(line.pen),
                         {end.x - TextWidth(line.label, f) / 2, edge}, line.label, Font(f));
    e.points.push_back({end.x - TextWidth(line.label, f) / 2, edge + (counted ? f : -f)});
  }

  void Holes() {
    const double f = page_.font * 0.8;
    for (const RingHole& hole : ring_.holes) {
      const double u = ring_.Across(hole.declination);
      const MmPoint p = l_.OnPage(ring_.HoleAlong(), u);
      const double r = std::max(0.5, 0.5 * l_.scale);  // a hole of 1 mm
      Element e;
      e.shape = Shape::Ellipse;
      e.tag = ElementTag(ElementKind::GnomonFigure);
      e.stroke = Pen(5);
      e.points = {{p.x - r, p.y - r}, {p.x + r, p.y + r}};
      d_.Add(e);
      const ElementTag tag(ElementKind::GnomonFigure);
      d_.Line(tag, Pen(5), {{p.x - 3 * r - 1, p.y}, {p.x + 3 * r + 1, p.y}});
      d_.Line(tag, Pen(5), {{p.x, p.y - 3 * r - 1}, {p.x, p.y + 3 * r + 1}});
      const std::string degrees = page_.plotFile ? Bilingual(" Grad", " deg") : "°";
      const std::string text = Bilingual("Loch ", "hole ") + FormatReal(ring_.holeAngle, 1, 0) + degrees +
                               Bilingual(" von S", " from S");
      d_.Text(ElementTag(ElementKind::Label), Pen(4), {p.x - TextWidth(text, f) - 3 * r - 2, p.y - f * 1.2}, text, Font(f));
      // The hole's own line over the scale: the spot lies on it while the ray stays in the
      // ring's plane.
      BandLine(ElementTag(ElementKind::GnomonFigure), Pen(5, LineStyle::Dot), {{0, u}, {std::max(l_.halfLength, maxAlong_), u}});
    }
  }

  void TitleBlock() {
    const ElementTag tag(ElementKind::TitleBlock);
    const double x = page_.margin + kPageMargin, f = page_.font;
    double y = page_.margin + kPageMargin;
    d_.Text(tag, Pen(4), {x, y}, Title(), Font(page_.titleFont, true));
    std::string size = "D = " + FormatReal(2 * ring_.radius, 1, 0) + " mm, " + Bilingual("Breite", "width") + " " +
                       TrimmedReal(ring_.width, 1) + " mm, " + Bilingual("Bandlänge", "band length") + " " +
                       TrimmedReal(2 * M_PI * ring_.radius, 1) + " mm";
    if (page_.reduced) size += Bilingual("  (verkleinert dargestellt)", "  (shown reduced)");
    d_.Text(tag, Pen(4), {x + TextWidth(Title(), page_.titleFont) + 4, y + page_.titleFont - f}, size, Font(f));
    y += page_.titleFont * 1.4;
    const std::string time = s_.TemporalHourLines ? Bilingual("Temporalstunden", "temporal hours")
                                                  : Bilingual("Wahre Ortszeit", "local apparent time");
    d_.Text(tag, Pen(4), {x, y}, AltitudeDialPositionLine(s_, !page_.plotFile) + ";  " + time, Font(f));
    // How to read it, on the free part of strip B where the band is wide enough.
    std::string how;
    switch (std::clamp(s_.RingDeflectionMode, 0, 2)) {
      case 0: how = Bilingual("Ring drehen, bis der Lichtfleck auf der Lochlinie liegt; Stunde quer dazu beim Datum ablesen.",
                              "Turn the ring until the spot lies on the hole's line; read the hour straight across at the date."); break;
      case 1: how = Bilingual("Ring drehen, bis der Lichtfleck auf der Datumslinie liegt; dort die Stunde ablesen.",
                              "Turn the ring until the spot lies on the date line; read the hour there."); break;
      default: how = Bilingual("Ausgezogen: Lichtfleck auf der Datumslinie; gestrichelt: Strahl in der Ringebene.",
                               "Solid: spot on the date line; dashed: ray kept in the ring's plane."); break;
    }
    const double hf = f * 0.85;
    const double start = std::max(l_.halfLength, maxAlong_) + 3 / l_.scale;
    if (l_.width * l_.scale > 2.5 * hf && TextWidth(how, hf) < (ring_.HoleAlong() - 12 - start) * l_.scale) {
      const MmPoint at = l_.OnPage(start, l_.width / 2);
      d_.Text(tag, Pen(4), {at.x, at.y + hf * 0.6}, how, Font(hf));
    }
  }

  const DialSettings& s_;
  const RingPage& page_;
  Drawing& d_;
  RingDesign ring_;
  const RingLayout& l_;
  double maxAlong_ = 0;
};

}  // namespace

double RingDesign::Length() const { return 2 * M_PI * radius; }

double RingDesign::Across(double declination) const {
  return solstice > 0 ? declination / solstice * scaleHalfWidth : 0;
}

double RingDesign::HoleAlong() const { return Length() - radius * holeAngle * kDegToRad; }

const RingHole& RingDesign::HoleFor(double declination) const {
  for (const RingHole& h : holes)
    if (declination >= h.fromDeclination && declination <= h.toDeclination) return h;
  return holes.front();
}

RingDesign RingDesignOf(const DialSettings& s) {
  RingDesign d;
  d.radius = std::max(1.0, s.RingDiameter / 2);
  d.width = std::max(1.0, s.RingWidth);
  d.holeAngle = std::clamp(s.RingHolePosition, 1.0, 90.0);
  d.solstice = s.SolsticeDeclination > 0 ? s.SolsticeDeclination : 23.44;
  d.scaleHalfWidth = d.width / 2 - std::min(kEdgeMax, kEdgeShare * d.width);
  d.latitude = s.Latitude;
  const double e = d.solstice;
  if (s.YearRoundBand) {
    d.holes.push_back({std::clamp(s.RingHoleOffset, -e, e), -90, 90});
  } else {
    d.holes.push_back({std::clamp(s.RingHoleOffsetMax, 0.0, e), 0, 90});
    d.holes.push_back({std::clamp(s.RingHoleOffsetMin, -e, 0.0), -90, 0});
  }
  return d;
}

std::optional<double> RingSpotAlong(const RingDesign& d, double altitude, double across, bool deflection) {
  if (altitude <= 0) return std::nullopt;
  double seen = altitude;  // the ray's altitude as seen in the ring's plane
  const double target = std::fabs(across);
  if (deflection && target > 1e-9) {
    const double sh = SinD(altitude), ch = CosD(altitude), sa = SinD(d.holeAngle), ca = CosD(d.holeAngle);
    // How far beside the hole's line the spot lands with the ring turned by psi.
    const auto lateral = [&](double psi) {
      const double cp = CosD(psi), sp = SinD(psi), m2 = ch * ch * cp * cp + sh * sh;
      return 2 * d.radius * (sa * ch * cp + ca * sh) * ch * sp / m2;
    };
    // The smallest turn that gets there: walk up to the first turn beyond it, then halve.
    double lo = 0, hi = -1, previous = 0;
    for (double psi = 0.25; psi < 89.9; psi += 0.25) {
      const double v = lateral(psi);
      if (v >= target) {
        hi = psi;
        break;
      }
      if (v < previous) return std::nullopt;  // turned further, the spot comes back
      previous = v;
      lo = psi;
    }
    if (hi < 0) return std::nullopt;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      (lateral(mid) < target ? lo : hi) = mid;
    }
    const double psi = (lo + hi) / 2;
    seen = std::atan2(sh, ch * CosD(psi)) / kDegToRad;
  }
  return d.radius * (d.holeAngle + 2 * seen) * kDegToRad;
}

MmPoint RingLayout::OnPage(double along, double across) const {
  const bool a = along <= halfLength;
  const MmPoint corner = a ? stripA : stripB;
  const double start = a ? 0 : halfLength;
  return {corner.x + (along - start) * scale, corner.y + (width / 2 - across) * scale};
}

RingPage CanvasRingPage(const DialSettings& s, double width, double height, bool onScreen, const DrawingView& view) {
  RingPage p;
  static_cast<DialSheet&>(p) = CanvasDialSheet(width, height, onScreen, view, 3.0);
  const RingDesign d = RingDesignOf(s);
  if (LayOut(p, d, 1, p.layout)) return p;
  if (!onScreen) {
    p.tooLarge = true;
    return p;
  }
  // On the screen a band too large for the canvas is shown smaller.
  double lo = 0.02, hi = 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    RingLayout l;
    (LayOut(p, d, mid, l) ? lo : hi) = mid;
  }
  LayOut(p, d, lo, p.layout);
  p.reduced = true;
  return p;
}

RingPage PlotRingPage(const DialSettings& s) {
  RingPage p;
  p.font = 3.5;
  p.titleFont = 5;
  p.plotFile = true;
  const RingDesign d = RingDesignOf(s);
  static_cast<DialSheet&>(p) = SheetFor(d, p);
  LayOut(p, d, 1, p.layout);
  return p;
}

Drawing BuildRingDial(const DialSettings& s, const RingPage& page) {
  Drawing d(page.width, page.height);
  if (s.TemporalHourLines && std::fabs(s.Latitude) > kTemporalLatitudeLimit) {
    AddTemporalHoursRefusal(d, page, Title());
    return d;
  }
  if (page.tooLarge) {
    RingLayout l;
    const RingDesign ring = RingDesignOf(s);
    LayOut(page, ring, 1, l);
    const bool tooLong = l.stripA.x + l.halfLength + kLabelRoom + kPageMargin + page.margin > page.width;
    const std::string text = tooLong ? Bilingual("Der Halbring ist länger als der Druckbereich!",
                                                 "The half ring is longer than the printable area!")
                                     : Bilingual("Das Band ist breiter als der Druckbereich!",
                                                 "The band is wider than the printable area!");
    d.Tell({Caption(CaptionKind::Error), text, MessageIcon::Error});
    TextStyle font;
    font.sizeMm = page.font * 2;
    d.Text(ElementTag(ElementKind::Message), Stroke(4, {0, 0, 128}, 1), {page.margin + 10, page.height / 3}, text, font);
    d.Refuse();
    return d;
  }
  RingBuilder(s, page, d).Build();
  return d;
}

void DrawRingDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const RingPage page = CanvasRingPage(s, surface.Width(), surface.Height(), onScreen, view);
  const Drawing d = BuildRingDial(s, page);
  PassOnMessages(d, view);
  // A refused design still shows its notice.
  PaintDialSheet(d, page, surface, onScreen, view);
}

bool WriteRingDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest&, CoordinateListTarget*) {
  const RingPage page = PlotRingPage(s);
  const Drawing d = BuildRingDial(s, page);
  if (d.Refused()) {
    if (d.Messages().empty())  // temporal hours beyond the latitude limit
      Ui().ShowMessage(Caption(CaptionKind::Error), Message(64), MessageIcon::Error);
    else
      ShowDrawingMessages(d.Messages());
    return false;
  }
  // The band at true size in plain plotter units, also when the file feeds a DXF drawing.
  writer.Write("IN;VS 1;PA;");
  PageLayout layout;
  layout.widthMm = d.WidthMm();
  layout.heightMm = d.HeightMm();
  WriteDrawingHpgl(writer, d, layout, 1);
  writer.Write(";SP 0;IN;");
  return true;
}

}  // namespace skiagraf
