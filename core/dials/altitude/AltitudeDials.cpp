// The constructions of the shepherd's dial and the horizontal altitude dial: one
// layout per dial, returned as a drawing in millimetres, for the canvas, the printer
// page and the plot file alike.
#include "dials/altitude/AltitudeDials.h"

#include <algorithm>
#include <cmath>

#include "astro/Ephemeris.h"
#include "dials/common/DialText.h"
#include "text/Texts.h"

namespace skiagraf {

std::string AltitudeDialRefusalTitle(bool shepherd) {
  return shepherd ? Bilingual("ZYLINDER - SONNENUHR ", "CYLINDER - SUNDIAL")
                  : Bilingual("Höhensonnenuhr (horiz.)", "Altitude Sundial (horiz.)");
}

namespace {

constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kPurple{128, 0, 128};
constexpr Rgb kPaleYellow{245, 245, 203};

// The plot file's page: the frame from (1, 1) to (16157, 11040) plotter units, text
// cells of the label size SI 0.2,0.28 and the title size SI 0.3,0.45 (the character
// height is 0.7 of the cell, as on the screen).
constexpr double kPlotPageWidth = hpgl::kPageWidth;
constexpr double kPlotPageHeight = 11040;
constexpr double kPlotLabelHeight = 160;
constexpr double kPlotTitleHeight = 257;
// A label's baseline lies this part of its cell below the cell's top.
constexpr double kBaseline = 0.8;
// Places of the plot file's layout, in plotter units counted upwards from the page's
// bottom edge as the file format states them.
constexpr double kShepherdTop = 10250;      // upper edge of the shepherd's scale
constexpr double kAltitudeDialTop = 10500;  // upper edge of the altitude dial's plates
constexpr double kScaleLeft = 400;          // left end of either scale
constexpr double kShepherdMaxDepth = 9600;  // longest shadow axis of the shepherd's dial
constexpr double kSecondBandShift = 8350;   // the afternoon band of the shepherd's dial
constexpr double kSecondBandLimit = 7320;   // date axes shorter than this fit twice

LineFamily FamilyOf(const DialSettings& s, HourFamily family) {
  switch (family) {
    case HourFamily::Temporal: return LineFamily::Temporal;
    case HourFamily::Babylonian: return LineFamily::Babylonian;
    case HourFamily::Italian: return LineFamily::Italian;
    case HourFamily::Ordinary: break;
  }
  return s.CylinderEotConstruction ? LineFamily::Mean : LineFamily::Apparent;
}

// Writes the elements of one dial into the drawing. Places are given in device units
// of the page with y downwards (the plot file's upward places are turned by the
// callers with Down()); the drawing receives millimetres.
class Sheet {
 public:
  Sheet(Drawing& d, const DialSettings& s, const AltitudePage& page, TextMeasure& measure)
      : d_(d), s_(s), page_(page), measure_(measure) {}

  double PerMm() const { return page_.unitsPerMm; }
  double Margin() const { return page_.margin; }
  double W() const { return page_.width * page_.unitsPerMm; }
  double H() const { return page_.height * page_.unitsPerMm; }
  double UsableWidth() const { return W() - 2 * page_.margin; }
  double UsableHeight() const { return H() - 2 * page_.margin; }
  double F() const { return page_.labelHeight; }
  bool PlotFile() const { return page_.plotFile; }
  // A plot-file place (upwards from the bottom edge) as a page place.
  double Down(double up) const { return H() - up; }
  // Small distances between labels and what they label: canvas pixels, ten times as
  // many plotter units.
  double Gap(double pixels) const { return page_.plotFile ? 10 * pixels : pixels; }

  MmPoint Mm(PointD p) const { return {p.x / page_.unitsPerMm, p.y / page_.unitsPerMm}; }
  Stroke Pen(int pen, int weight = 1) const { return {pen, PaletteColor(s_, pen), weight}; }
  TextStyle Font(double height, const char* face = "Arial", double angle = 0) const {
    TextStyle t;
    t.face = face;
    t.sizeMm = height / page_.unitsPerMm;
    t.angle = Angle::Degrees(angle);
    return t;
  }
  double Width(const std::string& text, const TextStyle& font) { return measure_.WidthMm(text, font) * page_.unitsPerMm; }

  void Line(const ElementTag& tag, const Stroke& stroke, const std::vector<PointD>& points) {
    std::vector<MmPoint> mm;
    mm.reserve(points.size());
    for (const PointD& p : points) mm.push_back(Mm(p));
    d_.Line(tag, stroke, std::move(mm));
  }
  void Box(ElementKind kind, const Stroke& stroke, PointD a, PointD b, std::optional<Rgb> fill = std::nullopt) {
    Element e;
    e.shape = Shape::Rectangle;
    e.tag = {kind};
    e.stroke = stroke;
    e.points = {Mm(a), Mm(b)};
    e.filled = fill.has_value();
    if (fill) e.fill = *fill;
    d_.Add(std::move(e));
  }
  // A text whose cell has its top left corner at `anchor`.
  void Text(const ElementTag& tag, const Stroke& stroke, PointD anchor, const std::string& text,
            const TextStyle& font) {
    d_.Text(tag, stroke, Mm(anchor), text, font);
  }

  // The frame around the usable area (on the plot file's page, the page frame),
  // colour 1.
  void PageFrame() {
    const double m = page_.margin;
    if (page_.plotFile) Box(ElementKind::Frame, Pen(1), {1, Down(1)}, {kPlotPageWidth, Down(kPlotPageHeight)});
    else Box(ElementKind::Frame, Pen(1), {m, m}, {W() - m, H() - m});
  }

  // The hour curves that `keep` accepts, then their numbers at the curves' first
  // points. A number starts above (altitude dial) or left of (shepherd's dial) its
  // point and moves on while it meets a number placed before; a line that comes in
  // later over the end of the shadow axis gets its number inside, above and left of
  // that point, clear of the scale's edge and of the line itself.
  template <typename Keep>
  void Curves(const AltitudeDialGeometry& g, const ScaleMap& map, bool numbersAbove, Keep keep) {
    for (const HourCurve& c : g.curves) {
      if (!keep(c.line)) continue;
      const Stroke pen = Pen(PenOf(c.line), s_.LineWidth);
      for (const auto& whole : c.pieces) {
        for (const auto& [trend, piece] : Branches(g, c.line, whole)) {
          std::vector<PointD> points;
          points.reserve(piece.size());
          for (const PointD& p : piece) points.push_back(map.At(p));
          ElementTag tag{ElementKind::HourLine, FamilyOf(s_, c.line.family), c.line.value};
          tag.declinationTrend = trend;
          SideOfNoon(tag, g, c.line, piece);
          Line(tag, pen, points);
        }
      }
    }
    std::vector<LabelBox> placed;
    const double h = F();
    const TextStyle font = Font(h);
    for (const HourCurve& c : g.curves) {
      if (!keep(c.line) || !c.labelled) continue;
      const PointD first = c.pieces.front().front();
      const PointD at = map.At(first);
      const double w = Width(c.label, font);
      const bool atFirstDate = first.x < 1e-6;
      const PointD p =
          !numbersAbove ? PlaceWithoutOverlap(placed, {at.x - w - Gap(4), at.y - h / 2, w, h}, {-w - Gap(4), 0})
          : atFirstDate ? PlaceWithoutOverlap(placed, {at.x - w / 2, at.y - h - Gap(2), w, h}, {0, -h})
                        : PlaceWithoutOverlap(placed, {at.x - w - Gap(3), at.y - h - Gap(1), w, h}, {0, -h});
      Text({ElementKind::HourNumber, FamilyOf(s_, c.line.family), static_cast<double>(c.line.hour)},
           Pen(PenOf(c.line)), p, c.label, font);
    }
  }

  // A line of mean time (with the equation of time) takes a different altitude on
  // two days of one declination: where the date axis passes a solstice it is split
  // into the branches of the declination rising (+1) and falling (-1), which meet at
  // the solstice's point, so that a reader takes the branch of the sun's half year.
  // Any other line is one piece for the whole year (0).
  std::vector<std::pair<int, std::vector<PointD>>> Branches(const AltitudeDialGeometry& g, const HourLine& line,
                                                            const std::vector<PointD>& piece) const {
    if (FamilyOf(s_, line.family) != LineFamily::Mean || g.mmPerDay <= 0 || piece.size() < 2) return {{0, piece}};
    const int year = s_.ReferenceYear, days = DayOfYear(year, 12, 31);
    const int june = DayOfYear(year, 6, 21), december = DayOfYear(year, 12, 21);
    const auto dayAt = [&](double x) { return g.axis.first + x / g.mmPerDay; };
    const auto trendAt = [&](double day) {
      const double d = std::fmod(std::fmod(day - 1, days) + days, days) + 1;
      return d >= june && d < december ? -1 : 1;
    };
    std::vector<double> splits;  // the solstices on the axis, in mm
    for (const int k : {-1, 0, 1})
      for (const int solstice : {june, december}) splits.push_back((solstice + k * days - g.axis.first) * g.mmPerDay);
    std::vector<std::pair<int, std::vector<PointD>>> branches;
    std::vector<PointD> current{piece.front()};
    const auto flush = [&] {
      if (current.size() >= 2)
        branches.push_back({trendAt(dayAt((current.front().x + current.back().x) / 2)), current});
    };
    for (std::size_t i = 1; i < piece.size(); ++i) {
      const PointD a = piece[i - 1], b = piece[i];
      for (const double x : splits) {
        if (!(x > std::min(a.x, b.x) && x < std::max(a.x, b.x))) continue;
        const PointD at{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        current.push_back(at);
        flush();
        current = {at};
      }
      current.push_back(b);
      if (i + 1 < piece.size() &&
          std::any_of(splits.begin(), splits.end(), [&](double x) { return std::fabs(x - b.x) < 1e-9; })) {
        flush();
        current = {b};
      }
    }
    flush();
    return branches;
  }

  // The side of noon of an hour line's piece, for a reader of the dial: the sun's
  // azimuth on the line in the middle of the piece. With local apparent time the
  // morning and afternoon lines of one altitude coincide and each drawn line stands
  // for both hours.
  void SideOfNoon(ElementTag& tag, const AltitudeDialGeometry& g, const HourLine& line,
                  const std::vector<PointD>& piece) const {
    switch (line.family) {
      case HourFamily::Temporal:
        tag.noonSide = line.value < 6 - 1e-9 ? NoonSide::Morning : line.value > 6 + 1e-9 ? NoonSide::Afternoon : NoonSide::Any;
        return;
      case HourFamily::Babylonian:
      case HourFamily::Italian:
        tag.noonSide = NoonSide::Morning;  // drawn for a sun in the east only
        return;
      case HourFamily::Ordinary: break;
    }
    const bool mirrored = s_.LocalTime && !s_.CylinderEotConstruction;
    if (mirrored && std::fabs(line.value - 12) < 1e-9) return;  // the noon line
    tag.bothSidesOfNoon = mirrored;
    const double middle = (piece.front().x + piece.back().x) / 2;
    const double day = g.axis.first + (g.mmPerDay > 0 ? middle / g.mmPerDay : 0);
    tag.noonSide = SunOnHourLine(s_, line, day).azimuth < 0 ? NoonSide::Morning : NoonSide::Afternoon;
  }

  // A date mark's line, with the sun's declination at noon of its day.
  ElementTag DateTag(const DateMark& mark) const {
    ElementTag tag{ElementKind::DateLine};
    tag.dateLabel = mark.label;
    tag.dateScale = true;
    const int day = DayOfYear(s_.ReferenceYear, mark.month, mark.day);
    tag.declination = Angle::Degrees(
        SunPositionForTimeKind(TimeKind::Apparent, s_.ReferenceYear, day, 12, s_.Latitude, s_.Longitude, s_.ZoneMeridian)
            .Declination);
    return tag;
  }

  // The figure of a gnomon (or edge): an upright of `rise` and the length `run` along
  // the foot, its text above the foot.
  void GnomonFigure(PointD foot, double rise, double run, const Stroke& stroke, PointD textAt,
                    const std::string& text) {
    Line({ElementKind::GnomonFigure}, stroke, {{foot.x, foot.y - rise}, foot, {foot.x + run, foot.y}});
    Text({ElementKind::GnomonFigure}, stroke, textAt, text, Font(F()));
  }

  // The notice that replaces a dial with impossible temporal hours; in the plot
  // file the refusal is a message and nothing is written.
  void Refusal(bool shepherd) {
    if (page_.plotFile) {
      d_.Tell({Caption(CaptionKind::Error), Message(64), MessageIcon::Error});
      d_.Refuse();
      return;
    }
    const std::string text = Message(64);
    const auto lf = text.find('\n'), cr = text.find('\r');
    const std::string first = text.substr(0, lf);
    const std::string second = cr == std::string::npos ? std::string() : text.substr(cr + 1);
    const double h = 30;
    const double x = Margin() + UsableWidth() / 10, y = Margin() + UsableHeight() / 3;
    const TextStyle font = Font(h, "Times New Roman");
    const Stroke navy{0, kNavy};
    Text({ElementKind::Message}, navy, {x, y}, first, font);
    Text({ElementKind::Message}, navy, {x, y + 1.3 * h}, second, font);
    Text({ElementKind::Message}, navy, {x, y + 3 * h}, AltitudeDialRefusalTitle(shepherd), font);
  }

  void Tell(const std::vector<BoxMessage>& messages) {
    for (const BoxMessage& m : messages) d_.Tell({Caption(m.kind), m.text, m.icon});
  }

 private:
  int PenOf(const HourLine& l) const { return page_.plotFile ? l.plotPen : l.canvasPen; }

  Drawing& d_;
  const DialSettings& s_;
  const AltitudePage& page_;
  TextMeasure& measure_;
};

}  // namespace

AltitudeDialRequest CanvasAltitudeRequest(AltitudeDialKind kind, double W, double H, bool onScreen,
                                          const DrawingView& view) {
  // Canvas units per millimetre: the dial fitted to the screen, or tenths of a
  // millimetre on the printer page.
  double perMm = 10;
  if (onScreen) {
    if (kind == AltitudeDialKind::Horizontal) perMm = W / 320;
    else perMm = W > 1.414 * H ? H * 1.42 / 305 : W / 305;
  }
  AltitudeDialRequest r;
  r.page.unitsPerMm = perMm;
  r.page.width = W / perMm;
  r.page.height = H / perMm;
  r.page.margin = onScreen ? 0 : 50;
  r.page.labelHeight = onScreen ? 12 : 27;
  if (kind == AltitudeDialKind::Horizontal) r.page.titleFont = onScreen ? 28 : 50;
  else r.page.titleFont = onScreen ? (view.largeFont ? 23 : 16) : 40;
  r.zoom = view.zoom;
  return r;
}

AltitudeDialRequest PlotFileAltitudeRequest() {
  AltitudeDialRequest r;
  r.page.unitsPerMm = hpgl::kUnitsPerMm;
  r.page.width = kPlotPageWidth / hpgl::kUnitsPerMm;
  r.page.height = kPlotPageHeight / hpgl::kUnitsPerMm;
  r.page.margin = 0;
  r.page.labelHeight = kPlotLabelHeight;
  r.page.titleFont = kPlotTitleHeight;
  r.page.plotFile = true;
  return r;
}

PageTransform AltitudePageTransform(const AltitudeDialRequest& r) { return {r.page.unitsPerMm, {0, 0}, false, 1}; }

Drawing BuildShepherdsDial(const DialSettings& s, const AltitudeDialRequest& r, TextMeasure& measure) {
  Drawing d(r.page.width, r.page.height);
  Sheet sheet(d, s, r.page, measure);
  const bool plot = sheet.PlotFile();
  const double W = sheet.W(), H = sheet.H();
  const double m = sheet.Margin(), Wu = sheet.UsableWidth(), Hu = sheet.UsableHeight();
  const double f = sheet.F();
  const double F = sheet.PerMm();

  AltitudeDialDimensions dims;
  dims.kind = AltitudeDialKind::Shepherd;
  dims.gnomon = s.CylinderGnomonLength * r.zoom;
  dims.dateLength = ShepherdAxisLength(s);
  const HourLinePlan plan = PlanHourLines(s, dims.kind);
  if (plan.refused) {
    sheet.Refusal(true);
    return d;
  }

  // The scale's place: fitted into the canvas, or at the plot file's fixed places.
  double top, bottom;
  if (plot) {
    dims.shadowLength = std::min(ShepherdScaleDepth(dims.gnomon, s.Latitude, s.Obliquity, 89.99),
                                 kShepherdMaxDepth / hpgl::kUnitsPerMm);
    top = sheet.Down(kShepherdTop);
    bottom = top + dims.shadowLength * F;
  } else {
    const double depth = ShepherdScaleDepth(dims.gnomon, s.Latitude, s.Obliquity, 90) * F;
    top = m + (0.9 * Hu > depth ? Hu / 12 : Hu / 20);
    bottom = std::min(top + depth, m + 0.93 * Hu);
    dims.shadowLength = (bottom - top) / F;
  }
  const AltitudeDialGeometry g = BuildAltitudeDial(s, dims);
  sheet.Tell(plan.messages);
  const double axis = dims.dateLength * F;

  // With the equation of time the morning and afternoon lines differ: the plot file
  // puts them into two bands when two fit on the page.
  const auto [firstHour, lastHour] = OrdinaryHourRange(s);
  const bool spansNoon = s.ApparentTimeLines && firstHour < 12 && lastHour > 12;
  const bool twoBands = plot && s.CylinderEotConstruction && spansNoon && axis < kSecondBandLimit;
  if (plot && s.CylinderEotConstruction && spansNoon && !twoBands)
    d.Tell({Caption(CaptionKind::Information),
            Bilingual("Die Skala sollte besser \r\nin 2 Teilen für Vormittag und Nachmittag gedruckt werden !",
                      "The scale should better \r\nbe printed in 2 parts for forenoon and afternoon !"),
            MessageIcon::Information});

  sheet.PageFrame();

  const TextStyle label = sheet.Font(f);
  for (int band = 0; band < (twoBands ? 2 : 1); ++band) {
    const double left = plot ? kScaleLeft + band * kSecondBandShift : std::max(std::round((Wu - axis) / 2) + m, m + 2);
    const double right = left + axis;
    const ScaleMap map{{left, top}, {F, 0}, {0, F}};
    sheet.Box(ElementKind::Frame, sheet.Pen(1), {left, top}, {right, bottom});
    for (const DateMark& mark : g.dateMarks) {
      if (!mark.line) continue;
      const ElementTag tag = sheet.DateTag(mark);
      const double x = left + mark.date * F;
      sheet.Line(tag, sheet.Pen(1), {{x, top}, {x, bottom}});
    }

    // Altitude scale beside the date scale.
    if (s.AltitudeLines) {
      const double x1 = right, x2 = right + 2 * f;
      sheet.Box(ElementKind::Frame, sheet.Pen(8), {x1, top}, {x2, bottom}, kPaleYellow);
      for (const AltitudeTick& t : g.ticks) {
        const double y = top + t.shadow * F;
        ElementTag tag{ElementKind::AltitudeLine};
        tag.value = t.degrees;
        sheet.Line(tag, sheet.Pen(8), {{t.major ? left : x1 + f, y}, {x2, y}});
        if (t.major)
          sheet.Text({ElementKind::Label}, sheet.Pen(8), {x2 + sheet.Gap(3), y - f / 2},
                     std::to_string(t.degrees) + " °", label);
      }
    }

    // Month names (with a "1" below them) and day numbers above the scale.
    for (const DateMark& mark : g.dateMarks) {
      if (mark.label.empty()) continue;
      const double x = left + mark.date * F;
      const double rowAbove = mark.numberBelow ? top - 2.3 * f : top - 1.2 * f;
      ElementTag tag{ElementKind::DateLabel};
      tag.dateLabel = mark.label;
      sheet.Text(tag, sheet.Pen(4), {x - sheet.Width(mark.label, label) / 2, rowAbove}, mark.label, label);
      if (mark.numberBelow) sheet.Text(tag, sheet.Pen(4), {x - sheet.Width("1", label) / 2, top - 1.2 * f}, "1", label);
    }

    sheet.Curves(g, map, false, [&](const HourLine& l) {
      if (!twoBands) return true;
      if (l.family != HourFamily::Ordinary) return band == 0;
      return band == 0 ? l.value <= 12 : l.value >= 12;
    });

    if (twoBands)
      sheet.Text({ElementKind::Label}, sheet.Pen(4), {left, std::min(bottom + 250, sheet.Down(450)) - kBaseline * f},
                 band == 0 ? Bilingual("Vormittag", "forenoon") : Bilingual("Nachmittag", "afternoon"), label);
  }

  // Title block: in the band below the scale at 36 % of the width, or the plot file's
  // title row above the scale; the position and time lines beside it.
  const auto [title, subtitle] = AltitudeDialTitle(AltitudeDialKind::Shepherd);
  const TextStyle titleFont = sheet.Font(r.page.titleFont);
  const double tf = r.page.titleFont;
  const bool plotLegend = plot;
  if (plot) {
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {kScaleLeft, sheet.Down(10650) - kBaseline * tf},
               title + subtitle, titleFont);
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {7400, sheet.Down(10880) - kBaseline * f},
               AltitudeDialPositionLine(s, false), label);
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {7400, sheet.Down(10650) - kBaseline * f},
               AltitudeDialTimeLine(s, AltitudeDialKind::Shepherd, plotLegend, g.plan.temporalDrawn), label);
  } else {
    const double ty = bottom + std::max(2.0, (H - m - bottom - 2.2 * tf) / 2);
    const double tx = m + std::round(0.36 * Wu);
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {tx, ty}, title, titleFont);
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {tx, ty + 1.1 * tf}, subtitle, titleFont);
    const double px = tx + std::max(sheet.Width(title, titleFont), sheet.Width(subtitle, titleFont)) + 2 * f;
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {px, ty + 0.1 * tf}, AltitudeDialPositionLine(s, false), label);
    sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {px, ty + 1.2 * tf},
               AltitudeDialTimeLine(s, AltitudeDialKind::Shepherd, plotLegend, g.plan.temporalDrawn), label);
  }

  // The gnomon at its true length, lower left (purple on the canvas, pen 4 in the file).
  {
    const PointD foot = plot ? PointD{kScaleLeft, sheet.Down(150)} : PointD{m + (r.page.margin > 0 ? 60 : 8), H - m - 0.5 * f};
    const PointD textAt = plot ? PointD{foot.x + 80, sheet.Down(210) - kBaseline * f} : PointD{foot.x + 6, foot.y - 1.3 * f};
    sheet.GnomonFigure(foot, plot ? 200 : 1.5 * f, dims.gnomon * F, Stroke{4, kPurple, s.LineWidth}, textAt,
                       GnomonLengthText(dims.gnomon));
  }

  if (ShepherdAxisReduced(s)) {
    // Along the right edge, turned to run downwards.
    const double x = plot ? kPlotPageWidth - 200 + kBaseline * f : W - m - 1.2 * f;
    sheet.Text({ElementKind::Message}, Stroke{3, kRed}, {x, top}, ShepherdAxisReducedNote(),
               sheet.Font(f, "Arial", -90));
  }
  return d;
}

Drawing BuildHorizontalAltitudeDial(const DialSettings& s, const AltitudeDialRequest& r, TextMeasure& measure) {
  Drawing d(r.page.width, r.page.height);
  Sheet sheet(d, s, r.page, measure);
  AltitudeDialDimensions dims;
  dims.kind = AltitudeDialKind::Horizontal;
  dims.gnomon = s.HorizontalAltitudeGnomon * r.zoom;
  dims.plate = s.HorizontalScaleLength;
  dims.verticalFace = s.AddVerticalFace;
  dims.shadowLength = dims.plate + (dims.verticalFace ? dims.gnomon : 0);
  const DateAxis days = AltitudeDateAxis(s);
  dims.dateLength = (days.last - days.first) * s.HorizontalMonthScaleLength / 365.0;
  const HourLinePlan plan = PlanHourLines(s, dims.kind);
  if (plan.refused) {
    sheet.Refusal(false);
    return d;
  }
  sheet.Tell(plan.messages);
  const bool plot = sheet.PlotFile();
  const double m = sheet.Margin(), Wu = sheet.UsableWidth(), Hu = sheet.UsableHeight();
  const double f = sheet.F(), F = sheet.PerMm();

  const TextStyle label = sheet.Font(f);
  double top, xF;
  if (plot) {
    top = sheet.Down(kAltitudeDialTop);
    xF = kScaleLeft;
  } else {
    top = m + Hu / 12;
    if (s.HorizontalMonthScaleLength > 180) top = m + Hu / 25;
    else if (s.HorizontalScaleLength > 119) top = m + Hu / 20;
    xF = std::max((Wu - dims.shadowLength * F) / 3 + m, m + 1.4 * sheet.Width("Sep", label));
  }
  const double bottom = top + dims.dateLength * F;
  const double xK = xF + dims.plate * F;
  const double xEnd = xF + dims.shadowLength * F;
  const AltitudeDialGeometry g = BuildAltitudeDial(s, dims);
  const ScaleMap map{{xF, top}, {0, F}, {F, 0}};

  sheet.PageFrame();
  sheet.Box(ElementKind::Frame, sheet.Pen(1), {xF, top}, {xK, bottom});
  if (dims.verticalFace) sheet.Box(ElementKind::Frame, sheet.Pen(1), {xK, top}, {xEnd, bottom});

  for (const DateMark& mark : g.dateMarks) {
    const double y = top + mark.date * F;
    ElementTag tag = sheet.DateTag(mark);
    if (mark.line) sheet.Line(tag, sheet.Pen(1), {{xF, y}, {xEnd, y}});
    tag.kind = ElementKind::DateLabel;
    if (!mark.label.empty())
      sheet.Text(tag, sheet.Pen(4), {xF - sheet.Width(mark.label, label) - f / 3, y - f / 2}, mark.label, label);
  }

  sheet.Curves(g, map, true, [](const HourLine&) { return true; });

  // The edge symbol at the upper right: the edge of height b standing on its plate,
  // its text in two lines below it; below the plates' right end when the text does
  // not fit beside them, and then the title block moves down below it.
  double titleTop = bottom + 1.5 * f;
  {
    const std::string text = EdgeHeightText(dims.gnomon);
    const auto cut = text.find('=') + 1;
    const std::string first = text.substr(0, cut), second = text.substr(text.find_first_not_of(' ', cut));
    const double tw = 1.2 * std::max(sheet.Width(first, label), sheet.Width(second, label));
    const double sh = 2 * f;
    const bool beside = xEnd + f + tw <= sheet.W() - m;
    const double x0 = beside ? xEnd + f : std::max(xF, xEnd - tw);
    const double y0 = beside ? top + sh : bottom + 1.5 * f + sh;
    const Stroke pen = sheet.Pen(4, s.LineWidth);
    sheet.Line({ElementKind::GnomonFigure}, pen, {{x0 + 3 * f, y0}, {x0, y0}, {x0, y0 - sh}});
    sheet.Text({ElementKind::GnomonFigure}, sheet.Pen(4), {x0, y0 + 0.4 * f}, first, label);
    sheet.Text({ElementKind::GnomonFigure}, sheet.Pen(4), {x0, y0 + 1.6 * f}, second, label);
    if (!beside) titleTop = y0 + 3.2 * f;
  }

  // Title block below the plates.
  const double tf = r.page.titleFont;
  double ty = titleTop;
  sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {xF, ty}, AltitudeDialTitle(AltitudeDialKind::Horizontal).first,
             sheet.Font(tf));
  ty += 1.3 * tf;
  sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {xF, ty}, AltitudeDialPositionLine(s, true), label);
  sheet.Text({ElementKind::TitleBlock}, sheet.Pen(4), {xF, ty + 1.2 * f},
             AltitudeDialTimeLine(s, AltitudeDialKind::Horizontal, plot, g.plan.temporalDrawn), label);
  return d;
}

namespace {

void PaintAltitudeDial(Drawing (*build)(const DialSettings&, const AltitudeDialRequest&, TextMeasure&),
                       AltitudeDialKind kind, DrawSurface& surface, bool onScreen, DrawingView& view,
                       const DialSettings& s) {
  const AltitudeDialRequest request = CanvasAltitudeRequest(kind, surface.Width(), surface.Height(), onScreen, view);
  const PageTransform transform = AltitudePageTransform(request);
  SurfaceTextMeasure measure(surface, transform);
  const Drawing drawing = build(s, request, measure);
  const DrawingMessages& messages = drawing.Messages();
  if (view.messages) view.messages->insert(view.messages->end(), messages.begin(), messages.end());
  else ShowDrawingMessages(messages);
  PageLayout layout;
  layout.widthMm = request.page.width;
  layout.heightMm = request.page.height;
  PaintDrawing(drawing, surface, transform, layout);
}

}  // namespace

void DrawShepherdsDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  PaintAltitudeDial(&BuildShepherdsDial, AltitudeDialKind::Shepherd, surface, onScreen, view, s);
}

void DrawHorizontalAltitudeDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  PaintAltitudeDial(&BuildHorizontalAltitudeDial, AltitudeDialKind::Horizontal, surface, onScreen, view, s);
}

}  // namespace skiagraf
