// The plot file of the shepherd's dial and the horizontal altitude dial: the drawing
// of the plot-file page, written with the command texts of the file format.
#include <cmath>
#include <optional>

#include "dials/altitude/AltitudeDials.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// The character size of a text cell: SI 0.3,0.45 for the titles, SI 0.2,0.28 for
// every other label, as the file format has them; the character height is 0.7 of
// the cell.
std::pair<double, double> CharacterSizeCm(double cellMm) {
  return cellMm >= 6 ? std::pair{0.3, 0.45} : std::pair{0.2, 0.28};
}

// Text widths as the plotter draws them: a character advances 1.5 character widths.
class PlotLabelMeasure : public TextMeasure {
 public:
  double WidthMm(const std::string& text, const TextStyle& font) override {
    return CharacterCount(text) * 1.5 * CharacterSizeCm(font.sizeMm).first * 10;
  }
  double HeightMm(const std::string&, const TextStyle& font) override { return font.sizeMm; }
};

// A label's baseline lies this part of its cell below the cell's top.
constexpr double kBaseline = 0.8;

bool HourElement(const Element& e) {
  return e.tag.kind == ElementKind::HourLine || e.tag.kind == ElementKind::HourNumber;
}

// Writes the drawing's elements in their order: each line or rectangle one PU and
// one PD run with its palette pen; the hour lines with the line-width setting of
// lines, everything else with that of texts; ";LT;" after each run of hour lines and
// numbers; texts as SI, DI, PU to the start of their baseline (the lower left corner
// of the cell, turned with the text) and LB.
void WriteAltitudeDrawing(HpglWriter& w, const Drawing& d, double k) {
  const double units = hpgl::kUnitsPerMm * k;
  const auto page = [&](MmPoint p) { return std::pair{p.x * units, (d.HeightMm() - p.y) * units}; };
  w.Write("IN;VS 1;PA;");
  w.LineWidthForTexts();
  std::optional<int> pen;
  std::optional<std::pair<double, double>> size;
  double angle = 0;
  bool linesWidth = false, inHours = false;
  for (const Element& e : d.Elements()) {
    if (e.shape == Shape::Keepout || e.points.empty()) continue;
    const bool hours = HourElement(e);
    if (inHours && !hours) w.Write(";LT;");
    inHours = hours;
    const bool wantLines = e.tag.kind == ElementKind::HourLine;
    if (wantLines != linesWidth) {
      if (wantLines) w.LineWidthForLines();
      else w.LineWidthForTexts();
      linesWidth = wantLines;
    }
    const int p = e.stroke.pen >= 1 && e.stroke.pen <= 12 ? e.stroke.pen : 4;
    if (pen != p) w.SelectPen(p);
    pen = p;
    if (e.shape == Shape::Text) {
      const auto cell = CharacterSizeCm(e.font.sizeMm);
      if (size != cell) w.CharacterSize(cell.first * k, cell.second * k, 5, 2);
      size = cell;
      const double a = e.font.angle.Deg();
      if (a != angle) {
        if (a == 0) w.DefaultDirection();
        else w.Direction(std::round(std::cos(e.font.angle.Rad()) * 1e6) / 1e6, std::round(std::sin(e.font.angle.Rad()) * 1e6) / 1e6);
        angle = a;
      }
      const double h = kBaseline * e.font.sizeMm;
      const MmPoint at = e.points[0];
      w.PenUp({page({at.x + h * std::sin(e.font.angle.Rad()), at.y + h * std::cos(e.font.angle.Rad())})});
      w.Label(e.text);
      continue;
    }
    std::vector<MmPoint> points = e.points;
    if (e.shape == Shape::Rectangle) {
      const MmPoint a = e.points[0], b = e.points[1];
      points = {a, {b.x, a.y}, b, {a.x, b.y}, a};
    }
    if (points.size() < 2) continue;
    w.PenUp({page(points.front())});
    std::vector<std::pair<double, double>> rest;
    for (std::size_t i = 1; i < points.size(); ++i) rest.push_back(page(points[i]));
    w.PenDown(rest);
  }
  if (inHours) w.Write(";LT;");
  if (angle != 0) w.DefaultDirection();
  w.Write(";IN;");
}

}  // namespace

bool WriteAltitudeDialHpgl(HpglWriter& writer, const DialSettings& s, bool shepherd, DrawingMessages& messages) {
  PlotLabelMeasure measure;
  const AltitudeDialRequest request = PlotFileAltitudeRequest();
  const Drawing d = shepherd ? BuildShepherdsDial(s, request, measure) : BuildHorizontalAltitudeDial(s, request, measure);
  messages.insert(messages.end(), d.Messages().begin(), d.Messages().end());
  if (d.Refused()) return false;
  // The altitude dial always writes plain plotter units.
  WriteAltitudeDrawing(writer, d, shepherd ? writer.K() : 1);
  return true;
}

}  // namespace skiagraf
