/*
 * Turns element kinds and line families into the class names given to drawing surfaces, builds
 * line and text elements, and paints a Drawing onto any DrawSurface. PaintDrawing first asks
 * RejectionOf for a reason and hands any reason to the surface. It then draws lines and shapes
 * clipped to the margin, and finally places texts through a LabelBoard so they sit over the lines.
 * ConstructionOnPage and AllPointsFinite check the construction before painting, and DrawingToSvg
 * runs the same path on an SVG surface in millimetres.
 */
#include "draw/Drawing.h"

#include <algorithm>

#include "draw/LabelBoard.h"
#include "draw/SvgSurface.h"
#include "text/Language.h"

namespace skiagraf {

// Any value outside the listed cases falls through to the generic name "element".
const char* ElementKindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::HourLine: return "hour-line";
    case ElementKind::DateLine: return "date-line";
    case ElementKind::AltitudeLine: return "altitude-line";
    case ElementKind::DateMark: return "date-mark";
    case ElementKind::HourNumber: return "hour-number";
    case ElementKind::DateLabel: return "date-label";
    case ElementKind::Label: return "label";
    case ElementKind::Frame: return "frame";
    case ElementKind::TitleBlock: return "title-block";
    case ElementKind::GnomonFigure: return "gnomon-figure";
    case ElementKind::StyleTriangle: return "style-triangle";
    case ElementKind::FootMark: return "foot-mark";
    case ElementKind::Grid: return "grid";
    case ElementKind::Horizon: return "horizon";
    case ElementKind::Message: return "message";
    case ElementKind::Coastline: return "coastline";
    case ElementKind::Border: return "border";
  }
  return "element";
}

// None yields an empty name, so ClassOf adds no family part for it.
const char* LineFamilyName(LineFamily family) {
  switch (family) {
    case LineFamily::None: return "";
    case LineFamily::Apparent: return "apparent-time";
    case LineFamily::Mean: return "mean-time";
    case LineFamily::Analemma: return "analemma";
    case LineFamily::Temporal: return "temporal-hours";
    case LineFamily::Babylonian: return "babylonian-hours";
    case LineFamily::Italian: return "italian-hours";
    case LineFamily::WholeDaylightHours: return "daylight-hours";
  }
  return "";
}

Element& Drawing::Line(const ElementTag& tag, const Stroke& stroke, std::vector<MmPoint> points) {
  Element e;
  e.shape = Shape::Polyline;
  e.tag = tag;
  e.stroke = stroke;
  e.points = std::move(points);
  return Add(std::move(e));
}

Element& Drawing::Text(const ElementTag& tag, const Stroke& stroke, MmPoint anchor, std::string text,
                       const TextStyle& font) {
  Element e;
  e.shape = Shape::Text;
  e.tag = tag;
  e.stroke = stroke;
  e.points = {anchor};
  e.text = std::move(text);
  e.font = font;
  return Add(std::move(e));
}

// The result points into this drawing's elements; the & qualifier keeps it from being called on a
// temporary drawing, whose elements would be gone.
std::vector<const Element*> Drawing::OfKind(ElementKind kind) const& {
  std::vector<const Element*> out;
  for (const Element& e : elements_)
    if (e.tag.kind == kind) out.push_back(&e);
  return out;
}

// Device units per millimetre map the page width onto the canvas: an A3 page is 420 mm wide,
// otherwise 280 mm. For example, a 1120-pixel canvas gives 4 pixels per mm on the smaller page.
PageTransform PageTransform::Screen(double canvasWidthPixels, bool a3) {
  return {canvasWidthPixels / (a3 ? 420.0 : 280.0), {0, 0}, false, 1};
}

// Ten units per millimetre, with the margin given in those same tenths as the offset on both axes.
PageTransform PageTransform::Printer(double marginTenths) { return {10.0, {marginTenths, marginTenths}, false, 1}; }

// For example, k = 1 gives 40 units per mm, and a 198 mm page gives a y offset of 7920 units.
PageTransform PageTransform::Plotter(int k, double pageHeightMm) {
  const double units = 40.0 * k;
  return {units, {0, pageHeightMm * units}, true, 1};
}

namespace {

// For example, an apparent-time hour line becomes "hour-line apparent-time".
std::string ClassOf(const ElementTag& tag) {
  std::string c = ElementKindName(tag.kind);
  const std::string family = LineFamilyName(tag.family);
  if (!family.empty()) c += " " + family;
  return c;
}

// A weight of zero or less still draws one thin line of the page.
PenSpec PenOf(const Stroke& s, const PageTransform& page) {
  PenSpec p;
  p.color = s.color;
  p.width = std::max(1, s.weight) * page.thinLine;
  p.style = s.style;
  p.palettePen = s.pen;
  return p;
}

FontSpec FontOf(const TextStyle& t, Rgb color, const PageTransform& page) {
  FontSpec f;
  f.face = t.face;
  f.height = page.Length(t.sizeMm);
  f.bold = t.bold;
  f.italic = t.italic;
  f.angle = t.angle.Deg();
  f.color = color;
  return f;
}

FontSpec FontOf(const Element& e, const PageTransform& page) { return FontOf(e.font, e.stroke.color, page); }

}  // namespace

// The font is set on the surface to measure in device units, then divided by units per millimetre.
// The colour does not matter for a measurement, so a default colour is passed.
double SurfaceTextMeasure::WidthMm(const std::string& text, const TextStyle& font) {
  surface_.SetFont(FontOf(font, Rgb{}, page_));
  return surface_.TextWidth(text) / page_.unitsPerMm;
}

double SurfaceTextMeasure::HeightMm(const std::string& text, const TextStyle& font) {
  surface_.SetFont(FontOf(font, Rgb{}, page_));
  return surface_.TextHeight(text) / page_.unitsPerMm;
}

namespace {

// Any language other than English gets the German text.
const char* InLanguage(const char* german, const char* english) {
  return CurrentLanguage() == Language::English ? english : german;
}

bool Finite(MmPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool FinitePoints(const Element& e) {
  return std::all_of(e.points.begin(), e.points.end(), Finite);
}

// Whether the segment a-b meets the rectangle (Liang-Barsky clipping).
bool SegmentMeetsBox(MmPoint a, MmPoint b, double x0, double y0, double x1, double y1) {
  // t0 and t1 bound the part of the segment, as fractions from a to b, that lies inside all four
  // edges seen so far.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // If the segment runs parallel to this edge, it misses the box only when it lies wholly
    // outside that edge.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // Where p is negative the segment enters across this edge, so t raises t0; otherwise it
    // leaves, so t lowers t1.
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

// Of a refused drawing only the notice that says why, and the frame, are drawn.
bool ShownWhenRefused(const Element& e) {
  return e.tag.kind == ElementKind::Message || e.tag.kind == ElementKind::Frame;
}

}  // namespace

// Texts and keep-out areas are excluded, so only the drawn lines and marks of the construction are
// counted.
bool IsConstructionElement(const Element& e) {
  if (e.shape == Shape::Text || e.shape == Shape::Keepout) return false;
  switch (e.tag.kind) {
    case ElementKind::HourLine:
    case ElementKind::DateLine:
    case ElementKind::AltitudeLine:
    case ElementKind::DateMark:
      return true;
    default:
      return false;
  }
}

// The box is the page less the margin on every side.
bool ConstructionOnPage(const Drawing& drawing, double marginMm) {
  const double x0 = marginMm, y0 = marginMm;
  const double x1 = drawing.WidthMm() - marginMm, y1 = drawing.HeightMm() - marginMm;
  bool any = false;
  for (const Element& e : drawing.Elements()) {
    if (!IsConstructionElement(e) || e.points.empty()) continue;
    any = true;
    std::vector<MmPoint> points = e.points;
    // A rectangle or ellipse is tested by the closed outline of its two corners' bounding box.
    if (e.shape == Shape::Rectangle || e.shape == Shape::Ellipse) {
      if (points.size() < 2) continue;
      const MmPoint a = points[0], b = points[1];
      points = {a, {b.x, a.y}, b, {a.x, b.y}, a};
    }
    // A single point is tested as a segment of zero length, which meets the box only if the point
    // lies inside it.
    if (points.size() == 1 && SegmentMeetsBox(points[0], points[0], x0, y0, x1, y1)) return true;
    for (std::size_t i = 1; i < points.size(); ++i)
      if (Finite(points[i - 1]) && Finite(points[i]) && SegmentMeetsBox(points[i - 1], points[i], x0, y0, x1, y1))
        return true;
  }
  // A drawing with no construction elements at all passes the check.
  return !any;
}

bool AllPointsFinite(const Drawing& drawing) {
  return std::all_of(drawing.Elements().begin(), drawing.Elements().end(), FinitePoints);
}

std::string NotFiniteReason() {
  return InLanguage("Die Konstruktion ergibt Punkte ohne endlichen Wert; sie wird nicht gespeichert.",
                    "The construction yields points that are not finite numbers; it is not written.");
}

// An empty string means the drawing may be written; otherwise the first reason found is returned,
// in the order refusal, non-finite points, then nothing on the page.
std::string RejectionOf(const Drawing& drawing, double marginMm) {
  if (drawing.Refused()) {
    // The construction's own message says why; else the notice on its face.
    const DrawingMessages& messages = drawing.Messages();
    // The latest error message with text wins. Failing that, the latest message of any kind with
    // text is used, then the text notices on the drawing itself, joined with spaces.
    for (auto m = messages.rbegin(); m != messages.rend(); ++m)
      if (m->icon == MessageIcon::Error && !m->text.empty()) return m->text;
    for (auto m = messages.rbegin(); m != messages.rend(); ++m)
      if (!m->text.empty()) return m->text;
    std::string notice;
    for (const Element& e : drawing.Elements())
      if (e.tag.kind == ElementKind::Message && e.shape == Shape::Text && !e.text.empty())
        notice += (notice.empty() ? "" : " ") + e.text;
    if (!notice.empty()) return notice;
    return InLanguage("Die Konstruktion ist mit diesen Eingaben nicht möglich.",
                      "The construction is not possible with these settings.");
  }
  if (!AllPointsFinite(drawing)) return NotFiniteReason();
  if (!ConstructionOnPage(drawing, marginMm))
    return InLanguage("Keine Linie der Konstruktion liegt auf dem Blatt; es wird nichts gespeichert.",
                      "No line of the construction lies on the page; nothing is written.");
  return {};
}

void PaintDrawing(const Drawing& drawing, DrawSurface& surface, const PageTransform& page, const PageLayout& layout) {
  const double m = layout.marginMm;
  // The rejection is only reported to the surface; painting still goes on, so a refused drawing
  // still shows its notice and frame.
  if (const std::string rejection = RejectionOf(drawing, m); !rejection.empty()) surface.Reject(rejection);
  const bool refused = drawing.Refused();
  // Elements with any non-finite point are never drawn, whether or not the drawing is refused.
  const auto drawn = [refused](const Element& e) { return FinitePoints(e) && (!refused || ShownWhenRefused(e)); };
  const PointD clipA = page.ToDevice({m, m});
  const PointD clipB = page.ToDevice({drawing.WidthMm() - m, drawing.HeightMm() - m});
  if (m > 0) surface.SetClip(clipA, clipB);
  // Lines and shapes in their order.
  for (const Element& e : drawing.Elements()) {
    if (e.shape == Shape::Text || e.shape == Shape::Keepout || e.points.empty() || !drawn(e)) continue;
    // Elements marked to run over the margin are drawn with the clip lifted, and the clip is set
    // again after each one.
    if (e.overMargin && m > 0) surface.ClearClip();
    surface.BeginElement(ClassOf(e.tag));
    surface.SetPen(PenOf(e.stroke, page));
    BrushSpec brush;
    brush.solid = e.filled;
    brush.color = e.fill;
    surface.SetBrush(brush);
    switch (e.shape) {
      case Shape::Polyline:
        // Pen moves, as every surface draws them alike (the plot surface joins them).
        if (e.points.size() < 2) break;
        surface.MoveTo(page.ToDevice(e.points[0]));
        for (std::size_t i = 1; i < e.points.size(); ++i) surface.LineTo(page.ToDevice(e.points[i]));
        break;
      case Shape::Rectangle:
        if (e.points.size() >= 2) surface.Rectangle(page.ToDevice(e.points[0]), page.ToDevice(e.points[1]));
        break;
      case Shape::Ellipse:
        if (e.points.size() >= 2) surface.Ellipse(page.ToDevice(e.points[0]), page.ToDevice(e.points[1]));
        break;
      case Shape::Text:
      case Shape::Keepout:
        break;
    }
    // The brush is reset so a fill does not carry over to the next element.
    surface.SetBrush(BrushSpec{});
    if (e.overMargin && m > 0) surface.SetClip(clipA, clipB);
  }
  // Texts over the lines: each at the first of its places where no other text stands.
  const double inset = page.Length(layout.labelInsetMm);
  // The board's area is the clipped page inset by the label inset, with corners sorted because the
  // device y axis may run either way.
  LabelBoard board(surface, {std::min(clipA.x, clipB.x) + inset, std::min(clipA.y, clipB.y) + inset,
                             std::max(clipA.x, clipB.x) - inset, std::max(clipA.y, clipB.y) - inset});
  std::vector<std::string> classes;
  for (const Element& e : drawing.Elements()) {
    if (!drawn(e)) continue;
    // Keep-out rectangles place nothing; they only reserve device space so later texts avoid it.
    if (e.shape == Shape::Keepout && e.points.size() >= 2) {
      const PointD a = page.ToDevice(e.points[0]), b = page.ToDevice(e.points[1]);
      board.Reserve({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
      continue;
    }
    if (e.shape != Shape::Text || e.points.empty()) continue;
    const FontSpec font = FontOf(e, page);
    // A single text anchor that is not centred is placed at exactly that point, without searching
    // for a free place.
    if (e.points.size() == 1 && !e.centred) {
      board.AddFixed(page.ToDevice(e.points[0]), e.text, font, e.font.ground);
      classes.push_back(ClassOf(e.tag));
      continue;
    }
    std::vector<PointD> centres;
    // The box measured at the origin gives the text's extent. Adding half of it turns an anchor
    // treated as the top-left corner into the centre the board expects.
    const TextBox size = board.BoxAt({0, 0}, e.text, font);
    for (const MmPoint& p : e.points) {
      const PointD d = page.ToDevice(p);
      centres.push_back(e.centred ? d : PointD{d.x + size.right / 2, d.y + size.bottom / 2});
    }
    // A class is recorded only when the board takes the text, so entries in classes line up with
    // the texts the board holds.
    if (board.Place(centres, e.text, font, e.font.ground)) classes.push_back(ClassOf(e.tag));
  }
  // Each text is drawn under its own class, and the empty class afterwards ends grouping for
  // anything painted later.
  board.DrawAll([&](std::size_t i) { surface.BeginElement(classes[i]); });
  surface.BeginElement("");
  if (m > 0) surface.ClearClip();
}

// The page is painted one unit per millimetre. The rejection is written only when a place for it
// is given.
std::string DrawingToSvg(const Drawing& drawing, const PageLayout& layout, std::string* rejection) {
  SvgSurface svg(drawing.WidthMm(), drawing.HeightMm());
  svg.SetMillimetres();
  PaintDrawing(drawing, svg, PageTransform::Millimetres(), layout);
  if (rejection) *rejection = svg.Rejection();
  return svg.Document();
}

}  // namespace skiagraf
