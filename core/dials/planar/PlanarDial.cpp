#include "dials/planar/PlanarDial.h"

#include <algorithm>
#include <cmath>

#include "astro/Ephemeris.h"
#include "astro/SunPosition.h"
#include "base/NumberFormat.h"
#include "dials/DialTypeRegistry.h"
#include "dials/common/DateLines.h"
#include "dials/common/DegreeMath.h"
#include "dials/common/DialText.h"
#include "dials/planar/PlanarGeometry.h"
#include "dials/planar/PlanarHourLines.h"
#include "dials/planar/PlanarInfoText.h"
#include "dials/planar/PlanarLabels.h"
#include "dials/planar/PlanarMap.h"
#include "dials/planar/PlanarTracer.h"
#include "draw/LabelBoard.h"
#include "text/Texts.h"

namespace skiagraf {

Rgb PaletteColor(const DialSettings& s, int pen) {
  const ColorRef c = s.ColorPalette.Pen(pen);
  return {static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
          static_cast<std::uint8_t>(BlueOf(c))};
}

Stroke LineWidthPen(const DialSettings& s, int pen, int extraWeight) {
  return {pen, PaletteColor(s, pen), std::max(1, s.LineWidth) + extraWeight};
}

void DefaultPlanarPlacement(const DialSettings& s, double width, double height, DrawingView& view) {
  const long A = std::lround(width), B = std::lround(height);
  long x0 = (A + 1) / 2, y0, yt;
  if (TraitsOf(s).footAtLowerCentre) {
    // As the drawing window starts these types: the foot at the lower centre.
    x0 = static_cast<long>(std::floor(width / 2));
    y0 = static_cast<long>(std::floor(2 * height / 3));
    yt = B / 25;
  } else if (s.DialTypeCode == 'p') {
    // The Peaucellier dial's date lines lie on both sides of its meridian, which runs
    // across the canvas to the right of O.
    x0 = std::lround(0.35 * A);
    y0 = std::lround(0.5 * B);
    yt = B / 25;
  } else if (s.DialTypeCode == 'm') {
    // The mean-time cone's apex at the lower centre, as the drawing window places it;
    // the developed cone opens upwards from it, the legend stands at the top left.
    x0 = A / 2;
    y0 = 2 * B / 3;
    view.foot = {static_cast<double>(x0), static_cast<double>(y0)};
    view.textAnchor = {static_cast<double>(A / 50), static_cast<double>(B / 40)};
    return;
  } else if (s.DialTypeCode == 'v') {
    y0 = std::lround((A + 1) / 32.0);
    yt = std::lround(0.85 * B);
  } else if (s.DialTypeCode == 'z') {
    // The polar-style cylinder's gnomon foot: its shadow falls below it.
    y0 = std::lround(B / 5.0);
    yt = std::lround(0.85 * B);
  } else {
    y0 = std::fabs(s.Latitude) > 30 ? std::lround(3.0 * B / 4.0) : (B + 1) / 2;
    yt = B / 25;
    if (s.Latitude < 0) {
      y0 = B - y0;
      yt = B - A / 10;
    }
  }
  view.foot = {static_cast<double>(x0), static_cast<double>(y0)};
  view.textAnchor = {static_cast<double>(std::lround(3.0 * A / 8.0)), static_cast<double>(yt)};
}

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

// Screen font sizes are points; the canvas takes pixels.
double ScreenFont(double points) { return std::round(points * 4.0 / 3.0); }

// The planar dial's end of the shared geometry: pen moves become tagged polylines of
// the drawing, labels become texts that take the first free place near their anchor.
class DrawingOutput : public PlanarOutput {
 public:
  DrawingOutput(Drawing& d, const DialSettings& s, const PlanarPage& page, TextMeasure& measure)
      : d_(d), settings_(s), page_(page), measure_(measure) {}

  void SelectPen(int pen) override {
    Flush();
    stroke_ = {pen, PaletteColor(settings_, pen), settings_.LineWidth};
  }
  void MoveTo(PointD p) override {
    Flush();
    run_ = {{p.x, p.y}};
  }
  void LineTo(PointD p) override {
    if (run_.empty()) run_.push_back(last_);
    run_.push_back({p.x, p.y});
    last_ = {p.x, p.y};
  }
  void EndLine() override { Flush(); }
  void DeclinationTurns(int trend) override {
    // The next half year's line starts where this one ends.
    Flush();
    tag_.declinationTrend = trend;
  }
  void BeginFamily(PlanarFamily family) override {
    switch (family) {
      case PlanarFamily::StraightHours: family_ = LineFamily::Apparent; break;
      case PlanarFamily::MeanTimeLines: family_ = LineFamily::Mean; break;
      case PlanarFamily::AnalemmaMarks: family_ = LineFamily::Analemma; break;
      case PlanarFamily::TemporalHours: family_ = LineFamily::Temporal; break;
      case PlanarFamily::BabylonianHours: family_ = LineFamily::Babylonian; break;
      case PlanarFamily::ItalianHours: family_ = LineFamily::Italian; break;
      case PlanarFamily::AltitudeLines: family_ = LineFamily::None; break;
    }
  }
  void BeginLine(const PlanarLineInfo& line) override {
    Flush();
    tag_ = ElementTag{};
    switch (line.kind) {
      case PlanarLineInfo::Kind::Date:
        tag_.kind = ElementKind::DateLine;
        tag_.dateLabel = line.dateLabel;
        tag_.declination = Angle::Degrees(line.value);
        break;
      case PlanarLineInfo::Kind::Declination:
        tag_.kind = ElementKind::DateLine;
        tag_.declination = Angle::Degrees(line.value);
        break;
      case PlanarLineInfo::Kind::Altitude:
        tag_.kind = ElementKind::AltitudeLine;
        tag_.value = line.value;
        break;
      default:
        tag_.kind = ElementKind::HourLine;
        tag_.family = family_;
        tag_.time = line.value;
        break;
    }
  }
  void Label(PointD anchor, const std::string& text) override {
    Flush();
    // The label stands at its anchor, or close beside it where another text is.
    const auto [w, h] = measure_.Cell(text, font_);
    const PointD c{anchor.x + w / 2, anchor.y + h / 2};
    Element e;
    e.shape = Shape::Text;
    e.tag = {ElementKind::HourNumber, family_};
    e.stroke = stroke_;
    e.text = text;
    e.font = font_;
    e.centred = true;
    e.points = {{c.x, c.y}};
    for (double r : {0.6, 1.2, 1.8})
      for (const auto& [dx, dy] : {std::pair{0.0, -1.0}, {0.0, 1.0}, {1.0, 0.0}, {-1.0, 0.0}})
        e.points.push_back({c.x + dx * r * h, c.y + dy * r * h});
    d_.Add(std::move(e));
  }
  void Mark(PointD c, bool filled) override {
    Flush();
    const double r = page_.markRadius;
    Element e;
    e.shape = Shape::Ellipse;
    e.tag = {ElementKind::DateMark, family_};
    e.stroke = stroke_;
    e.filled = filled;
    e.fill = kRed;
    e.points = {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
    d_.Add(std::move(e));
  }
  double TextHeight() const override { return font_.sizeMm; }
  void SetFont(const TextStyle& f) { font_ = f; }

 private:
  void Flush() {
    if (run_.size() >= 2) d_.Line(tag_, stroke_, run_);
    if (!run_.empty()) last_ = run_.back();
    run_.clear();
  }

  Drawing& d_;
  const DialSettings& settings_;
  const PlanarPage& page_;
  TextMeasure& measure_;
  Stroke stroke_{4};
  TextStyle font_;
  ElementTag tag_;
  LineFamily family_ = LineFamily::None;
  std::vector<MmPoint> run_;
  MmPoint last_;
};

// The texts, lines and shapes of the layout around the construction lines.
class Layout {
 public:
  Layout(Drawing& d, TextMeasure& measure) : d_(d), measure_(measure) {}

  void Line(ElementKind kind, const Stroke& stroke, std::vector<MmPoint> points) {
    d_.Line({kind}, stroke, std::move(points));
  }
  void Box(ElementKind kind, const Stroke& stroke, MmPoint a, MmPoint b, Shape shape = Shape::Rectangle,
           bool overMargin = false) {
    Element e;
    e.overMargin = overMargin;
    e.shape = shape;
    e.tag = {kind};
    e.stroke = stroke;
    e.points = {a, b};
    d_.Add(std::move(e));
  }
  // A text that stays where it is put.
  void Fixed(ElementKind kind, Rgb color, MmPoint anchor, const std::string& text, const TextStyle& font) {
    d_.Text({kind}, Stroke{0, color}, anchor, text, font);
  }
  // A text centred on the first free place of `centres`.
  void Placed(const ElementTag& tag, const Stroke& stroke, std::vector<MmPoint> centres, const std::string& text,
              const TextStyle& font) {
    if (centres.empty()) return;
    Element e;
    e.shape = Shape::Text;
    e.tag = tag;
    e.stroke = stroke;
    e.points = std::move(centres);
    e.text = text;
    e.font = font;
    e.centred = true;
    d_.Add(std::move(e));
  }
  // A letter beside its point, or a little further off where another text stands.
  void Letter(Rgb color, MmPoint anchor, const std::string& letter, const TextStyle& font) {
    const auto [w, h] = measure_.Cell(letter, font);
    const MmPoint c{anchor.x + w / 2, anchor.y + h / 2};
    std::vector<MmPoint> places{c};
    for (double r : {0.5, 1.0, 1.5})
      for (const auto& [dx, dy] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
        places.push_back({c.x + dx * r * h, c.y + dy * r * h});
    Placed({ElementKind::StyleTriangle}, Stroke{0, color}, std::move(places), letter, font);
  }
  double Width(const std::string& text, const TextStyle& font) { return measure_.WidthMm(text, font); }
  std::pair<double, double> Cell(const std::string& text, const TextStyle& font) { return measure_.Cell(text, font); }

 private:
  Drawing& d_;
  TextMeasure& measure_;
};

std::vector<MmPoint> ToMm(const std::vector<PointD>& points) {
  std::vector<MmPoint> out;
  out.reserve(points.size());
  for (const PointD& p : points) out.push_back({p.x, p.y});
  return out;
}

// The numbers of the full hour lines. With "number every hour" each full hour line
// that is drawn gets its number at its end (the summer end first, the other end
// where that has no room), inside the frame; without it the hours 6, 9, 12, 15 and
// 18 are numbered 30 device units beyond their summer point. A number that would
// meet another text moves along its line.
void PlaceHourNumbers(Layout& layout, const LineTracer& probe, const PlanarFrame& f, const DialSettings& s,
                      const PlanarPage& page, const TextStyle& font, Rgb color) {
  if (!s.ApparentTimeLines && !s.MeanTimeLines) return;
  TextStyle hf = font;
  hf.bold = true;
  const bool south = s.Latitude < -10;
  const Stroke stroke{0, color};
  if (s.NumberEveryHour) {
    const bool apparent = s.ApparentTimeLines;
    const LineFamily family = apparent ? LineFamily::Apparent : LineFamily::Mean;
    const int first = apparent ? s.MainTimeStart : s.EotTimeStart;
    const int last = apparent ? s.MainTimeEnd : s.EotTimeEnd;
    const double reference = apparent ? f.apparentReference : f.meanReference;
    const double th = hf.sizeMm;
    for (int hour = first; hour <= last; ++hour) {
      std::vector<PointD> places;
      for (const LineEnd& e : HourLineEnds(f, probe, hour, !apparent, reference, south)) {
        const auto p = LabelPlaces(e, 1.2 * th, 0.5 * th, 24, 0.9 * th);
        places.insert(places.end(), p.begin(), p.end());
      }
      layout.Placed({ElementKind::HourNumber, family, static_cast<double>(hour)}, stroke, ToMm(places),
                    std::to_string(hour), hf);
    }
    return;
  }
  const int summer = DayOfYear(f.year, south ? 12 : 6, 21);
  const int autumn = DayOfYear(f.year, 9, 23);
  const double px = page.unit;
  for (int hour : {6, 9, 12, 15, 18}) {
    if (hour < s.MainTimeStart || hour > s.MainTimeEnd) continue;
    const auto pos = [&](int day) {
      const SunPosition p = SunPositionAtTime(f.year, day, false, hour + f.timeShift, f.workLatitude,
                                              f.apparentReference, f.zoneMeridian);
      return std::pair<SunAltAz, TracedSample>{SunAltAz{p.Altitude, p.Azimuth}, probe.Sample({p.Altitude, p.Azimuth})};
    };
    const auto [sunS, ps] = pos(summer);
    const TracedSample pa = pos(autumn).second;
    if (!ps.visible) continue;
    // A sun straight behind the style (due north in the north, due south where the
    // December sun is used) gives no direction for the number; on southern sites the
    // noon sun stands in the north and is labelled.
    if (!f.vertical && (south ? std::fabs(sunS.azimuth) <= 0.5 : std::fabs(sunS.azimuth) >= 179.5)) continue;
    const double dx = ps.point.x - pa.point.x, dy = ps.point.y - pa.point.y;
    const double len = std::hypot(dx, dy);
    PointD at = ps.point;
    if (len > 1e-9) at = {at.x + 30 * px * dx / len, at.y + 30 * px * dy / len};
    // The text cell stands at (x - 5, y); where it meets another text (the cross at P
    // among them) it moves on along its line.
    const std::string number = std::to_string(hour);
    const auto [cw, ch] = layout.Cell(number, hf);
    std::vector<MmPoint> places;
    for (int step = 0; step <= 40; ++step) {
      const PointD a =
          len > 1e-9 ? PointD{at.x + 5 * px * step * dx / len, at.y + 5 * px * step * dy / len} : at;
      places.push_back({a.x - 5 * px + cw / 2, a.y + ch / 2});
      if (len <= 1e-9) break;
    }
    layout.Placed({ElementKind::HourNumber, LineFamily::Apparent, static_cast<double>(hour)}, stroke,
                  std::move(places), number, hf);
  }
}

}  // namespace

PlanarPage CanvasPlanarPage(double W, double H, bool onScreen, const DrawingView& view) {
  const PageTransform t = CanvasPageTransform(W, onScreen, view);
  const double px = 1.0 / t.unitsPerMm;
  const double m = onScreen ? 0 : 50;
  const double halfW = std::floor((W - m) / 2), halfH = std::floor((H - m) / 2);
  PlanarPage p;
  p.width = W * px;
  p.height = H * px;
  p.margin = m * px;
  p.unit = px;
  p.halfWidth = halfW * px;
  p.halfHeight = halfH * px;
  p.footCross = (onScreen ? std::round(halfW / (view.a3 ? 21.0 : 14.0)) : m + 35) * px;
  p.textFont = (onScreen ? ScreenFont(12) : 40) * px;
  p.smallFont = (onScreen ? ScreenFont(10) : 30) * px;
  p.narrowFont = ScreenFont(7) * px;
  p.gnomonFont = (onScreen ? ScreenFont(12) : 35) * px;
  p.markRadius = (onScreen ? 2 : 6) * px;
  p.barTick = (onScreen ? 5 : 50) * px;
  p.gridFootHalf = (onScreen ? (W - m) / 160.0 : 10.0) * px;
  p.titleGap = 2 + (onScreen ? 0.35 : 0.2);
  p.titleAtAnchor = !onScreen;
  p.screenNotices = onScreen;
  p.narrowLargeFont = onScreen && !view.wideScreen && view.largeFont;
  return p;
}

PageTransform CanvasPageTransform(double width, bool onScreen, const DrawingView& view) {
  return onScreen ? PageTransform::Screen(width, view.a3) : PageTransform::Printer(0);
}

PlanarDialDrawing BuildPlanarDial(const DialSettings& s, const PlanarDialRequest& request, TextMeasure& measure) {
  const PlanarPage& page = request.page;
  const double W = page.width, H = page.height, m = page.margin, px = page.unit;
  const double right = W - m, bottom = H - m;
  const double halfW = page.halfWidth, halfH = page.halfHeight;
  const double x0 = request.foot.x, y0 = request.foot.y;
  const double u = page.footCross;
  // A length rounded to whole device units, as the layout places its texts.
  const auto whole = [px](double mm) { return std::round(mm / px) * px; };

  PlanarDialDrawing result{Drawing(W, H), request.zoom};
  Drawing& d = result.drawing;

  // 1. Entry.
  const PlanarFrame f = PlanarEntry(s, request.zoom);
  result.zoomUsed = f.zoomUsed;
  const double Gs = f.gnomon;
  const double C = Gs;  // the gnomon in millimetres on the page
  const double r = s.UmbrellaDiskRatio;
  const char type = f.type;

  // 2. Umbrella plausibility.
  if (!UmbrellaDialPossible(s, f, d.Messages())) {
    d.Refuse();
    return result;
  }

  DrawingOutput out(d, s, page, measure);
  Layout layout(d, measure);
  const Rgb textColor = PaletteColor(s, 4);
  TextStyle font;
  font.face = "Arial";
  font.sizeMm = page.textFont;
  out.SetFont(font);
  const Stroke textPen{4, textColor, 1};
  auto plain = [](Rgb color, int weight = 1, int pen = 0) { return Stroke{pen, color, weight}; };

  // The black frame of the drawing. On a page with margins the silver frame drawn
  // last stands in its place: the margins were always painted white over the black
  // one, so the page keeps the look it has always had without covering anything.
  const auto blackFrame = [&] {
    if (m == 0) layout.Box(ElementKind::Frame, plain(kBlack), {m, m}, {right, bottom});
  };

  // 3. Frame and grid.
  layout.Line(ElementKind::Frame, plain(kWhite), {{right + px, m}, {right + px, bottom}});
  blackFrame();
  if (request.grid) {
    const Stroke gridPen = plain(PaletteColor(s, 9), 1, 9);
    const double sp = 10.0;
    const double half = page.gridFootHalf;
    layout.Box(ElementKind::Grid, gridPen, {x0 - half, y0 - half}, {x0 + half, y0 + half});
    if (sp > px) {
      const double left = m + request.gridOffset.x, top = m + request.gridOffset.y;
      const double x1 = x0 - std::floor((x0 - left) / sp) * sp;
      for (double x = x1; x <= right - 20 * px - sp; x += sp)
        layout.Line(ElementKind::Grid, gridPen, {{x, top}, {x, bottom - 20 * px}});
      const double y1 = y0 - std::floor((y0 - top) / sp) * sp;
      for (double y = y1; y <= bottom - 20 * px - sp; y += sp)
        layout.Line(ElementKind::Grid, gridPen, {{left, y}, {right - 20 * px, y}});
    }
  }

  // 4. Horizon line.
  double yH = 0;
  if (type == 'v') {
    yH = y0;
  } else if (type == 'i' && !f.umbrella) {
    if (std::fabs(f.inclination) > 1e-10) yH = y0 - C * CosD(f.inclination) / SinD(f.inclination);
  } else if (type == 'i' && f.umbrella) {
    if (std::fabs(f.inclination * kDegToRad) > 1e-10) yH = std::max(m, y0 - C / SinD(f.inclination));
  }
  if (yH > 0) layout.Line(ElementKind::Horizon, plain(PaletteColor(s, 5), 1, 5), {{m + 5 * px, yH}, {m + right - 5 * px, yH}});

  PlanarViewport vp;
  vp.origin = {x0, y0};
  vp.scale = C;
  vp.ySign = 1;
  vp.cutLeft = m;
  vp.cutTop = m;
  vp.cutRight = right;
  vp.cutBottom = bottom;
  vp.visible = [=](PointD p) {
    return p.x >= m && p.x < m + 2 * halfW && p.y >= yH - 15 * px && p.y < m + 2 * halfH && p.x < right && p.y > m &&
           p.y < bottom;
  };
  LineTracer probe(f, vp, out);

  // 13 (drawn before the lines). Foot marks, title block, hour numbers, caption.
  layout.Box(ElementKind::FootMark, plain(PaletteColor(s, 9), 1, 9), {x0 - u / 6, y0 - u / 6}, {x0 + u / 6, y0 + u / 6});
  if (type == 'v' && !f.umbrella)
    layout.Line(ElementKind::Horizon, plain(PaletteColor(s, 5), 1, 5), {{5 * px, y0}, {right - 5 * px, y0}});
  layout.Line(ElementKind::FootMark, textPen, {{x0 - u / 2, y0}, {x0 + u / 2, y0}});
  layout.Line(ElementKind::FootMark, textPen, {{x0, y0 - u / 2}, {x0, y0 + u / 2}});
  {
    std::string title;
    if (type == 'v') title = PlanarDialTitle('v', f.umbrella);
    else if (f.umbrella) title = PlanarDialTitle(type == 'i' ? 'i' : 'h', true);
    else title = PlanarDialTitle(f.inclination != 0 ? 'i' : 'h', false);
    const std::string radius = " ; Radius r = " + FormatReal(r * s.GnomonHeight / 100.0, 4, 1);
    if (f.umbrella) title += radius;
    TextStyle tf = font;
    tf.ground = true;
    const double tx = page.titleAtAnchor ? request.textAnchor.x + m : halfW + m - 4 * u;
    double ty = bottom + m - bottom / 8;
    layout.Fixed(ElementKind::TitleBlock, textColor, {tx, ty}, CapitalisedFirst(title), tf);
    TextStyle sf = font;
    sf.sizeMm = page.smallFont;
    sf.ground = true;
    ty -= page.titleGap * sf.sizeMm;
    const std::string deg = Bilingual(" Grad", " deg ");
    layout.Fixed(ElementKind::TitleBlock, textColor, {tx, ty},
                 std::string(Bilingual("Geogr. Breite = ", "Latitude = ")) + FormatReal(s.Latitude, 6, 2) + deg +
                     Bilingual(", Geogr. Länge = ", ", Longitude = ") + FormatReal(s.Longitude, 6, 2) + deg,
                 sf);
    ty -= 1.5 * sf.sizeMm;
    std::string third;
    const std::string angleUnit = Bilingual(" Grad", " deg");
    const std::string deviation =
        std::string(Bilingual("Südabweichung = ", "Deviation = ")) + FormatReal(s.WallDeclination, 6, 2) + angleUnit;
    const std::string inclination = Bilingual("Neigung =", "Inclination =");
    if (type == 'v') {
      third = deviation;
    } else if (type == 'i' && !f.umbrella) {
      third = deviation + ";  " + inclination + FormatReal(f.inclination, 6, 2) + angleUnit;
    } else if (type == 'i') {
      third = deviation + "; " + inclination + FormatReal(f.inclination, 6, 2) + angleUnit;
    } else if (f.umbrella) {
      // A horizontal face has no wall declination: only the disk radius is named.
      third = "Radius r = " + FormatReal(r * s.GnomonHeight / 100.0, 4, 1) + " mm";
    }
    if (!third.empty()) layout.Fixed(ElementKind::TitleBlock, textColor, {tx, ty}, third, sf);

    TextStyle cf = sf;
    const std::string caption = HourLineTimeCaption(s);
    double cx = whole(0.73 * right) + m;
    if (page.narrowLargeFont) {
      cf.sizeMm = page.narrowFont;
      cx = 3 * px + m;
    }
    if (!f.umbrella) {
      // On a narrow canvas the caption moves left so that it is not cut at the frame.
      cx = std::max(3 * px + m, std::min(cx, right - 4 * px - layout.Width(caption, cf)));
      layout.Fixed(ElementKind::TitleBlock, textColor, {cx, m + 4 * px}, caption, cf);
    }
  }

  // The foot point S of the polar style.
  const PointD styleOffset = StyleFootOffset(f, C);
  const double Sx = styleOffset.x, Sy = styleOffset.y;
  const PointD S{x0 + Sx, y0 - Sy};
  PlanarFamilyContext ctx{s, f, vp, out, request.angles, !f.umbrella, S, right, H, type == 'h' ? 1.0 : -1.0,
                          &d.Messages()};

  // 5.-7. Days with a whole number of daylight hours, then the date lines.
  DrawWholeHourDateLines(ctx);
  LineCapture dateLines(out);
  PlanarFamilyContext dateCtx{s, f, vp, dateLines, request.angles, !f.umbrella, S, right, H, ctx.lineDirection,
                              &d.Messages()};
  DrawDateLines(dateCtx);

  // 8. Gnomon scale bar.
  {
    const double l = u / 2;
    // Counted from the frame, so that the margin of the printed page does not cover
    // the upright of the bar (on the screen the margin is 0).
    const double xb = m + (f.umbrella ? whole(C * r / 100.0) + u / 20 : l);
    const Stroke barPen{4, textColor, s.LineWidth};
    layout.Line(ElementKind::GnomonFigure, barPen,
                {{xb, bottom - l}, {xb, bottom - l - C}, {xb, bottom - l}, {xb + C, bottom - l},
                 {xb + C, bottom - l - page.barTick}});
    TextStyle gf = font;
    gf.sizeMm = page.gnomonFont;
    gf.ground = true;
    if (f.umbrella) {
      const double top = bottom - l - C;
      layout.Line(ElementKind::GnomonFigure, Stroke{3, kRed, s.LineWidth},
                  {{xb, top}, {xb + C * r / 100, top}, {xb, top - gf.sizeMm}, {xb - C * r / 100, top}, {xb, top}});
    }
    const double h = gf.sizeMm;
    // The caption stands above the end tick of the bar (on the printer the tick is
    // taller than the usual offset).
    const double above = std::max(std::fabs(whole(1.7 * h)), page.barTick + whole(1.5 * h));
    layout.Fixed(ElementKind::GnomonFigure, textColor, {xb + std::fabs(whole(0.5 * h)), bottom - l - above},
                 std::string(Bilingual("Gnomon Höhe:", "Gnomon Height")) + " (=" + FormatReal(Gs, 6, 2) + ")", gf);
  }

  // 9. Southern temporal hours are drawn without their extension.
  if (page.screenNotices && s.Latitude < 0 && s.TemporalHours && !f.umbrella) {
    TextStyle rf = font;
    rf.sizeMm = font.sizeMm * 1.5;
    rf.ground = true;
    layout.Fixed(ElementKind::Message, kRed, {2 * u, u},
                 "Extended Temporal Hour Lines not calculated for negative Latitudes!", rf);
  }

  // The footer with the time of the angles table.
  if (request.angles && !request.angles->FooterTitle.empty()) {
    TextStyle ff = font;
    ff.bold = true;
    // A footer that would run over the frame is moved left until it ends inside.
    double fx = whole(1.3 * halfW);
    const double width = layout.Width(request.angles->FooterTitle, ff);
    if (fx + width > right - 4 * px) fx = std::max(m + 4 * px, right - 4 * px - width);
    layout.Fixed(ElementKind::TitleBlock, Rgb{128, 0, 0}, {fx, bottom - 2 * std::fabs(whole(0.8 * ff.sizeMm))},
                 request.angles->FooterTitle, ff);
  }

  // Hour numbers, then the signs or dates of the date lines, where no other text is.
  layout.Box(ElementKind::FootMark, Stroke{}, {x0 - u / 2, y0 - u / 2}, {x0 + u / 2, y0 + u / 2}, Shape::Keepout);
  PlaceHourNumbers(layout, probe, f, s, page, font, textColor);
  {
    TextStyle df = font;
    df.sizeMm = page.smallFont;
    const TextBox frame{m + 2 * px, m + 2 * px, right - 2 * px, bottom - 2 * px};
    for (const LineCapture::Line& line : dateLines.Lines()) {
      const std::string label = DateLineLabel(s, line.info);
      if (label.empty()) continue;
      std::vector<PointD> places;
      for (const LineEnd& e : CapturedLineEnds(line, frame)) {
        const auto p = LabelPlaces(e, -1.2 * df.sizeMm, 0.6 * df.sizeMm, 14, 0.9 * df.sizeMm);
        places.insert(places.end(), p.begin(), p.end());
      }
      ElementTag tag{ElementKind::DateLabel};
      tag.dateLabel = line.info.dateLabel;
      if (line.info.kind == PlanarLineInfo::Kind::Declination) tag.declination = Angle::Degrees(line.info.value);
      layout.Placed(tag, Stroke{1, PaletteColor(s, 1)}, ToMm(places), label, df);
    }
  }

  // 10. Hour-line families.
  DrawPlanarHourFamilies(ctx);

  // 14. Polar-style footprint (not on umbrella dials).
  if (!f.umbrella) {
    const Stroke red{3, kRed, s.LineWidth};
    if (std::fabs(Sx) < 20000 * px && std::fabs(Sy) < 20000 * px) {
      if (s.PolarTriangle) {
        const PointD tip = StyleTriangleTip({x0, y0}, Sx, Sy, C, s.Latitude, 1);
        layout.Line(ElementKind::StyleTriangle, red, {{x0, y0}, {tip.x, tip.y}, {S.x, S.y}, {x0, y0}});
      }
    } else {
      const PointD K = probe.CutPoint({x0, y0}, S);
      TextStyle bf = font;
      bf.bold = true;
      const PointD tip = StyleTriangleTip({x0, y0}, Sx, Sy, C, s.Latitude, 1);
      if (s.PolarTriangle) {
        const PointD cutTip = StyleTriangleTip({x0, y0}, K.x - x0, y0 - K.y, C, s.Latitude, 1);
        layout.Line(ElementKind::StyleTriangle, red, {{x0, y0}, {cutTip.x, cutTip.y}, {K.x, K.y}, {x0, y0}});
        blackFrame();
        layout.Letter(kRed, {K.x, K.y + (K.y > H / 2 ? -15 : 15) * px}, "S", bf);
        layout.Letter(kRed, {x0 + 10 * px * Sign(cutTip.x - x0), y0 + 5 * px * Sign(Sy)}, "P", bf);
      } else if (std::fabs(Sx) < 200000 * px && std::fabs(Sy) < 200000 * px) {
        // The substyle from P to S, also where P lies outside the frame (the clip
        // cuts it there).
        layout.Line(ElementKind::StyleTriangle, plain(Rgb{223, 223, 223}, s.LineWidth), {{x0, y0}, {S.x, S.y}});
        layout.Letter(textColor, {x0 + 10 * px * Sign(tip.x - x0), y0 + 5 * px * Sign(Sy)}, "P", font);
        layout.Letter(textColor, {S.x + 7 * px, S.y + 4 * px}, "S", font);
        layout.Box(ElementKind::StyleTriangle, textPen, {S.x - 4 * px, S.y - 4 * px}, {S.x + 4 * px, S.y + 4 * px},
                   Shape::Ellipse);
        layout.Line(ElementKind::StyleTriangle, textPen, {{S.x - 6 * px, S.y}, {S.x + 6 * px, S.y}});
        layout.Line(ElementKind::StyleTriangle, textPen, {{S.x, S.y - 6 * px}, {S.x, S.y + 6 * px}});
      }
    }
  }

  // The world map over the construction: borders first, then coastlines.
  AddPlanarMap(d, s, f, {x0, y0}, C, px, 8 * px, true);

  // 15. Outer frame, on the edge of the margins (which are the painter's clip), drawn
  // whole over it.
  layout.Box(ElementKind::Frame, plain(Rgb{192, 192, 192}), {m, m}, {W - m, H - m}, Shape::Rectangle, true);
  return result;
}

PlanarDialRequest CanvasPlanarRequest(double width, double height, bool onScreen, const DrawingView& view) {
  const PageTransform transform = CanvasPageTransform(width, onScreen, view);
  PlanarDialRequest request;
  request.page = CanvasPlanarPage(width, height, onScreen, view);
  request.foot = transform.ToMm(view.foot);
  const double px = request.page.unit;
  request.textAnchor = {view.textAnchor.x * px, view.textAnchor.y * px};
  request.zoom = view.zoom;
  request.grid = view.grid;
  request.gridOffset = {view.gridOffset.x * px, view.gridOffset.y * px};
  request.angles = view.angles;
  return request;
}

void DrawPlanarDial(DrawSurface& surface, bool onScreen, DrawingView& view, const DialSettings& s) {
  const PageTransform transform = CanvasPageTransform(surface.Width(), onScreen, view);
  const PlanarDialRequest request = CanvasPlanarRequest(surface.Width(), surface.Height(), onScreen, view);
  const double px = request.page.unit;
  SurfaceTextMeasure measure(surface, transform);
  const PlanarDialDrawing built = BuildPlanarDial(s, request, measure);
  view.zoom = built.zoomUsed;
  const DrawingMessages& messages = built.drawing.Messages();
  if (view.messages) view.messages->insert(view.messages->end(), messages.begin(), messages.end());
  else ShowDrawingMessages(messages);
  if (built.drawing.Refused()) {
    surface.Reject(RejectionOf(built.drawing));
    return;
  }
  PageLayout layout;
  layout.widthMm = request.page.width;
  layout.heightMm = request.page.height;
  layout.marginMm = request.page.margin;
  layout.labelInsetMm = 2 * px;
  PaintDrawing(built.drawing, surface, transform, layout);
}

}  // namespace skiagraf
