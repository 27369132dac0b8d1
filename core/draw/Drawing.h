#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Angles.h"
#include "base/UserInterface.h"
#include "draw/Surface.h"

namespace skiagraf {

// A construction's result: what is drawn on the dial face, in millimetres, each
// element tagged with what it stands for, and the messages the construction has for
// the user. Constructions build a Drawing; one painter draws it on any DrawSurface
// through a PageTransform (screen, printer, SVG in millimetres, HPGL plotter units),
// so that every output shows the same geometry and tests can ask for the elements
// by their tags.

// A point on the dial face in millimetres: x to the right, y downwards from the top
// left corner of the page. A different type from the device point (PointD), so that
// the two cannot be mixed up; PageTransform joins them.
struct MmPoint {
  double x = 0;
  double y = 0;
  bool operator==(const MmPoint&) const = default;
};

// What an element of a drawing stands for.
enum class ElementKind {
  HourLine,      // a line of constant time; `time` and `family` say which
  DateLine,      // a line of constant declination; `declination` says which
  AltitudeLine,  // a line of equal sun altitude; `value` is the altitude
  DateMark,      // a date mark on a figure-eight line
  HourNumber,    // the number of an hour line; `time` is its hour
  DateLabel,     // the sign or date of a date line
  Label,         // any other text on the face
  Frame,         // the border of the face
  TitleBlock,    // title, site and legend
  GnomonFigure,  // the gnomon's height bar and the umbrella disk
  StyleTriangle, // the polar style folded into the face, its foot S and the substyle
  FootMark,      // the cross and square at the gnomon foot P
  Grid,          // the millimetre grid
  Horizon,       // the face's horizon line
  Message,       // a notice written on the face
  Coastline,     // a coastline of the world map projected onto the face
  Border,        // a political border of the world map projected onto the face
};

// The line families of a dial's hours.
enum class LineFamily { None, Apparent, Mean, Analemma, Temporal, Babylonian, Italian, WholeDaylightHours };

// The side of noon on which the sun stands on an hour line (east of the meridian in
// the morning). A dial that reads the sun's altitude alone draws the same altitude
// for a morning and an afternoon hour; the side tells its lines apart.
enum class NoonSide { Any, Morning, Afternoon };

struct ElementTag {
  ElementTag() = default;
  ElementTag(ElementKind k, LineFamily f = LineFamily::None,
             double t = std::numeric_limits<double>::quiet_NaN())
      : kind(k), family(f), time(t) {}

  ElementKind kind = ElementKind::Label;
  LineFamily family = LineFamily::None;
  double time = std::numeric_limits<double>::quiet_NaN();         // hours (HourLine, HourNumber)
  Angle declination{};                                             // DateLine
  // AltitudeLine: degrees; DateMark on an hour arc of mean time: the day of the year
  double value = std::numeric_limits<double>::quiet_NaN();
  std::string dateLabel;                                           // DateLine: its six-character label
  // HourLine: a piece drawn for a sun below the horizon (the bifilar dial's lines run
  // on past the pole point there, over the lines of the hours twelve apart); no
  // shadow falls on it, so the dial is not read from it.
  bool belowHorizon = false;
  // HourLine of mean time drawn for half a year only (one branch of its figure-eight):
  // +1 while the declination rises (winter to summer solstice), -1 while it falls; 0 a
  // line for the whole year. The sun's half year tells which branch a shadow is read on.
  int declinationTrend = 0;
  // HourLine of a dial that reads the sun's altitude: the side of noon of its sun
  // (Any for the noon line and for dials that do not need it), and whether the line
  // also stands for the hour as far on the other side of noon (24 - time), where the
  // morning and the afternoon lines of one altitude are drawn only once.
  NoonSide noonSide = NoonSide::Any;
  bool bothSidesOfNoon = false;
  // DateLine of a date scale: one of the straight, parallel lines (or concentric arcs)
  // of the days that the user sets the instrument to (the altitude dials, the
  // quadrant's calendar); read across the scale.
  bool dateScale = false;
  // DateLine that shows where the shadow runs on one day but whose declination is not
  // read between it and its neighbours (calendar circles, across which the declination
  // goes down and up again): a day's path only, ordered among the others by `value`.
  bool dayPathOnly = false;
};

// The name of a kind as written into files (the class of an SVG element).
const char* ElementKindName(ElementKind kind);
const char* LineFamilyName(LineFamily family);

// The pen of an element: palette pen 1..12 (0: a pen outside the palette), its
// colour, its weight (the line-width setting: 1 thin, 2 medium, 3 thick) and style.
struct Stroke {
  Stroke() = default;
  Stroke(int p, Rgb c = {}, int w = 1, LineStyle s = LineStyle::Solid) : pen(p), color(c), weight(w), style(s) {}

  int pen = 0;
  Rgb color;
  int weight = 1;
  LineStyle style = LineStyle::Solid;
  bool operator==(const Stroke&) const = default;
};

struct TextStyle {
  std::string face = "Arial";
  double sizeMm = 4;  // character cell height
  bool bold = false;
  bool italic = false;
  Angle angle{};      // counter-clockwise about the anchor
  bool ground = false;  // stands on a white box, over the lines
};

// Keepout: a rectangle (two corners) where no text may be placed; it draws nothing.
enum class Shape { Polyline, Rectangle, Ellipse, Text, Keepout };

struct Element {
  Shape shape = Shape::Polyline;
  ElementTag tag;
  Stroke stroke;
  // Polyline: its vertices. Rectangle, Ellipse: two corners of the bounding box.
  // Text: the top left corner of its cell, followed by further places the text may
  // take when another text stands there (the first free one is used; with more than
  // one place and none free, the text is left out).
  std::vector<MmPoint> points;
  bool filled = false;  // Rectangle, Ellipse: filled with `fill`
  Rgb fill{255, 255, 255};
  std::string text;
  TextStyle font;
  // Text: the places are the centres of the cell rather than its top left corner.
  bool centred = false;
  // Drawn without the margin clip: the frame that stands on the margin's edge.
  bool overMargin = false;
};

// A message of the construction, shown once by the window that asked for the drawing.
using DrawingMessage = UserMessage;
using DrawingMessages = UserMessages;

class Drawing {
 public:
  Drawing() = default;
  Drawing(double widthMm, double heightMm) : width_(widthMm), height_(heightMm) {}

  double WidthMm() const { return width_; }
  double HeightMm() const { return height_; }

  Element& Add(Element e) {
    elements_.push_back(std::move(e));
    return elements_.back();
  }
  Element& Line(const ElementTag& tag, const Stroke& stroke, std::vector<MmPoint> points);
  Element& Text(const ElementTag& tag, const Stroke& stroke, MmPoint anchor, std::string text, const TextStyle& font);

  const std::vector<Element>& Elements() const& { return elements_; }
  // Pointers into the drawing: not offered on a temporary drawing, whose elements would
  // be gone before the pointers are read.
  std::vector<const Element*> OfKind(ElementKind kind) const&;
  std::vector<const Element*> OfKind(ElementKind kind) && = delete;

  void Tell(DrawingMessage m) { messages_.push_back(std::move(m)); }
  const DrawingMessages& Messages() const { return messages_; }
  DrawingMessages& Messages() { return messages_; }
  // A construction that draws nothing (refused by a plausibility check).
  bool Refused() const { return refused_; }
  void Refuse() { refused_ = true; }

 private:
  double width_ = 0, height_ = 0;
  std::vector<Element> elements_;
  DrawingMessages messages_;
  bool refused_ = false;
};

// Text sizes in millimetres, as the device that will show the drawing measures them,
// for constructions that place texts beside each other.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double WidthMm(const std::string& text, const TextStyle& font) = 0;
  virtual double HeightMm(const std::string& text, const TextStyle& font) = 0;
  // The cell of a text: its width, and its height but at least the font size.
  std::pair<double, double> Cell(const std::string& text, const TextStyle& font) {
    return {WidthMm(text, font), std::max(font.sizeMm, HeightMm(text, font))};
  }
};

// From millimetres on the page to the units of a device and back: a scale, the
// device point of the page's top left corner and the direction of y.
struct PageTransform {
  double unitsPerMm = 1;
  PointD origin;      // device point of the page corner (0, 0) mm
  bool yUp = false;   // device y grows upwards (plotters)
  double thinLine = 1;  // device width of the thinnest line (weight 1)

  PointD ToDevice(MmPoint p) const {
    return {origin.x + p.x * unitsPerMm, yUp ? origin.y - p.y * unitsPerMm : origin.y + p.y * unitsPerMm};
  }
  MmPoint ToMm(PointD d) const {
    return {(d.x - origin.x) / unitsPerMm, yUp ? (origin.y - d.y) / unitsPerMm : (d.y - origin.y) / unitsPerMm};
  }
  double Length(double mm) const { return mm * unitsPerMm; }

  // Screen pixels: the canvas width stands for 280 mm (420 mm in the A3 format).
  static PageTransform Screen(double canvasWidthPixels, bool a3);
  // Printer pages in tenths of a millimetre, the page corner at the margin.
  static PageTransform Printer(double marginTenths);
  // HPGL plotter units, 40 per millimetre times the unit multiplier k, y up from the
  // bottom edge of a page `pageHeightMm` high.
  static PageTransform Plotter(int k, double pageHeightMm);
  // SVG documents in millimetres.
  static PageTransform Millimetres() { return {1, {0, 0}, false, 0.25}; }
};

// The page a drawing is written on: its size, the margin around the drawing (a clip:
// nothing is drawn there) and the face of its texts.
struct PageLayout {
  double widthMm = 280;
  double heightMm = 198;
  double marginMm = 0;
  // Texts keep this far inside the margins.
  double labelInsetMm = 0;
};

// The text metrics of a surface, for drawings it will show through `page`.
class SurfaceTextMeasure : public TextMeasure {
 public:
  SurfaceTextMeasure(DrawSurface& surface, const PageTransform& page) : surface_(surface), page_(page) {}
  double WidthMm(const std::string& text, const TextStyle& font) override;
  double HeightMm(const std::string& text, const TextStyle& font) override;

 private:
  DrawSurface& surface_;
  PageTransform page_;
};

// Shows the messages through the user interface, each once, in their order: for
// the window (or the front end) that asked for the construction.
inline void ShowDrawingMessages(const DrawingMessages& messages) { ShowMessages(messages); }

// Whether an element is part of the construction proper: a line, mark or shape of
// hours, dates or altitudes (not the frame, grid, texts, legend or map).
bool IsConstructionElement(const Element& e);
// Whether any construction element of the drawing reaches its page inside the margin
// (a point on the page, or a segment that crosses it). A drawing without construction
// elements (a map layer, a legend drawn on its own) is not judged and counts as on
// the page.
bool ConstructionOnPage(const Drawing& drawing, double marginMm = 0);
// Whether every point of every element is a finite number.
bool AllPointsFinite(const Drawing& drawing);
// Why the drawing is no dial to be written to a file, for the user: the construction
// refused the design (its own message says why), a point is not a finite number, or
// nothing of the construction lies on its page. Empty when it can be written.
std::string RejectionOf(const Drawing& drawing, double marginMm = 0);
// The reason told when a point that is not finite reaches a file writer.
std::string NotFiniteReason();

// Draws every element of the drawing on the surface: lines and shapes first, in
// their order, then the texts over them, each text at its first place that is free
// of other texts (measured with the surface's own metrics). The margins of the layout
// are a clip rectangle of the surface. A drawing that RejectionOf rejects is rejected
// on the surface too (DrawSurface::Reject); of a refused drawing only its notice and
// frame are drawn, and no element with a point that is not finite is drawn.
void PaintDrawing(const Drawing& drawing, DrawSurface& surface, const PageTransform& page,
                  const PageLayout& layout);

// The drawing as an SVG document in millimetres: the viewBox is the page in mm, and
// every element carries its kind (and hour family) as its class.
// `rejection` (when given) receives why the document is not to be written (empty
// when it may be).
std::string DrawingToSvg(const Drawing& drawing, const PageLayout& layout, std::string* rejection = nullptr);

}  // namespace skiagraf
