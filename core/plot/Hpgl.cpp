/*
 * Writes the HPGL command text of a plot file through HpglWriter, which turns UTF-8 into
 * Windows-1252 and flushes each piece. A file-scoped pointer holds the writer that a
 * ScopedPlotFile installs, so HpglInt and WriteHpgl reach it without a parameter. A coordinate
 * that is not finite or beyond kHpglCoordinateLimit rejects that writer but is still written. Each
 * writer primitive checks its numbers, formats them and writes one command. WriteGrid builds the
 * whole grid as one string and writes it once.
 */
#include "plot/Hpgl.h"

#include <cmath>
#include <stdexcept>

#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "draw/Drawing.h"
#include "text/Encoding.h"
#include "text/Language.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {
// Set only by ScopedPlotFile, whose destructor restores the previous value, so nested scopes
// stack; while it is null, HpglInt only formats.
HpglWriter* g_current = nullptr;

std::string BeyondRangeReason() {
  return CurrentLanguage() == Language::English
             ? "The construction reaches beyond the plotter's range (217,000,000 units); it is not written."
             : "Die Konstruktion reicht über den Bereich des Plotters (217.000.000 Einheiten) hinaus; sie wird nicht "
               "gespeichert.";
}
}  // namespace

std::string HpglInt(double x) {
  // The check only records the first rejection; the text is still returned, so the command stays
  // well formed while the save later drops the file.
  if (g_current != nullptr) {
    if (!std::isfinite(x)) g_current->Reject(NotFiniteReason());
    else if (std::fabs(x) > kHpglCoordinateLimit) g_current->Reject(BeyondRangeReason());
  }
  return CoordinateText(x);
}

int ScreenToPageX(double x, double clientWidth) {
  if (clientWidth <= 0) return 0;
  // Scales the screen width onto the page width, e.g. clientWidth 800, x 400: 16157 / 800 * 400 =
  // 8078.5, which lround makes 8079.
  return static_cast<int>(std::lround(hpgl::kPageWidth / clientWidth * x));
}

int ScreenToPageY(double y, double clientHeight) {
  if (clientHeight <= 0) return 0;
  // Screen y grows downward and page y upward, so the value is flipped: clientHeight 552, y 276
  // gives 11040 - 5519 = 5521.
  return static_cast<int>(std::lround(11040.0 - hpgl::kPageHeight / clientHeight * y));
}

std::string LineWeightText(int setting) { return std::to_string(setting - 1) + ";"; }

namespace {

std::string PairText(double x, double y) { return HpglInt(x) + " " + HpglInt(y); }

std::string PairsText(const std::vector<std::pair<double, double>>& points) {
  std::string text;
  for (const auto& [x, y] : points) {
    if (!text.empty()) text += ' ';
    text += PairText(x, y);
  }
  return text;
}

// Short decimal text for angles and direction components: up to four decimals,
// trailing zeros dropped.
std::string ShortReal(double value) {
  std::string text = FormatReal(value, 4, 4);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A small negative value that rounds to zero would otherwise be written with its sign.
  if (text == "-0") text = "0";
  return text;
}

}  // namespace

HpglWriter::HpglWriter(std::ostream& out, int k, int lineWeight) : out_(out), k_(k), lineWeight_(lineWeight) {}

void HpglWriter::Write(std::string_view utf8) {
  if (utf8.empty()) return;
  const std::string bytes = Utf8ToCp1252(utf8);
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing each piece makes a failing write show up at once as a stream error, which becomes the
  // exception that abandons the save.
  out_.flush();
  if (!out_) throw std::runtime_error("write error on the plot file");
}

void HpglWriter::Reject(const std::string& reason) {
  // An empty reason is replaced so that a non-empty Rejection() always means the file was
  // rejected.
  if (rejection_.empty()) rejection_ = reason.empty() ? std::string("rejected") : reason;
}

void HpglWriter::Header() {
  // The page grows with k: for k = 25 the width is 16157 * 25 = 403925.
  const std::string w = HpglInt(static_cast<double>(hpgl::kPageWidth) * k_);
  const std::string h = HpglInt(static_cast<double>(hpgl::kPageHeight) * k_);
  Write("IN;VS 1;PA;IW 0 0 " + w + " " + h + ";PU 0 0;EA " + w + " " + h + ";");
  Write(";SP 4;PU 0 0;");
}

void HpglWriter::SelectPen(int pen) { Write(";SP " + std::to_string(pen) + ";"); }

void HpglWriter::CheckCoordinates(const std::vector<std::pair<double, double>>& points) {
  for (const auto& [x, y] : points) {
    for (double v : {x, y}) {
      if (!std::isfinite(v)) Reject(NotFiniteReason());
      else if (std::fabs(v) > kHpglCoordinateLimit) Reject(BeyondRangeReason());
    }
  }
}

void HpglWriter::PenUp(const std::vector<std::pair<double, double>>& points) {
  CheckCoordinates(points);
  Write(points.empty() ? std::string(";PU;") : ";PU " + PairsText(points));
}

void HpglWriter::PenDown(const std::vector<std::pair<double, double>>& points) {
  CheckCoordinates(points);
  Write(points.empty() ? std::string(";PD;") : ";PD " + PairsText(points));
}

void HpglWriter::LineWidthForLines() {
  if (lineWeight_ != 1) Write(";PW " + LineWeightText(lineWeight_));
}

void HpglWriter::LineWidthForTexts() {
  if (lineWeight_ != 1) Write(";PW 0;");
}

void HpglWriter::CharacterSize(double widthCm, double heightCm, int width, int decimals) {
  Write(";SI " + FormatReal(widthCm, width, decimals) + "," + FormatReal(heightCm, width, decimals) + ";");
}

void HpglWriter::Direction(double run, double rise) { Write(";DI " + ShortReal(run) + "," + ShortReal(rise) + ";"); }

void HpglWriter::DefaultDirection() { Write(";DI;"); }

void HpglWriter::Label(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (char c : utf8) {
    // An ETX inside the text would end the label early and is dropped.
    if (c != hpgl::kLabelEnd) text += c;
  }
  Write(";LB" + text + hpgl::kLabelEnd);
}

void HpglWriter::StandardCharacterSet() { Write(";SS"); }
void HpglWriter::AlternateCharacterSet() { Write(";SA"); }

void HpglWriter::Circle(double radius) {
  // The radius is checked as a point with y = 0, reusing the coordinate range test.
  CheckCoordinates({{radius, 0}});
  Write(";CI " + HpglInt(radius) + ";");
}

void HpglWriter::ArcAbsolute(double cx, double cy, double sweepDegrees) {
  // The sweep goes through the same test, so a non-finite sweep also rejects the file.
  CheckCoordinates({{cx, cy}, {sweepDegrees, 0}});
  Write(";AA " + PairText(cx, cy) + " " + ShortReal(sweepDegrees) + ";");
}

void HpglWriter::Dashed() { Write(";LT 2,2;"); }
void HpglWriter::Solid() { Write(";LT ;"); }

HpglWriter* CurrentPlotFile() { return g_current; }

ScopedPlotFile::ScopedPlotFile(HpglWriter& writer) : previous_(g_current) { g_current = &writer; }
ScopedPlotFile::~ScopedPlotFile() { g_current = previous_; }

void WriteHpgl(std::string_view text) {
  if (g_current == nullptr) throw std::logic_error("no plot file is open");
  g_current->Write(text);
}

void WriteGrid(HpglWriter& writer, double x0, double y0, double spacing) {
  // Written as !(spacing >= 1) so that a NaN spacing also writes nothing.
  if (!(spacing >= 1) || !std::isfinite(x0) || !std::isfinite(y0)) return;
  const double k = writer.K();
  const double xMax = hpgl::kGridWidth * k;
  const double yMax = hpgl::kGridHeight * k;
  // Limits drawing to the grid area, selects pen 9 and marks the foot with a circle of radius 80.
  writer.Write(";IW 0 0 " + HpglInt(xMax) + " " + HpglInt(yMax) + ";SP 9;PU " + PairText(x0, y0) + ";CI 80;");
  // Move the start back to the first line inside the page; the lines then pass
  // through the gnomon foot.
  double xs = x0;
  double ys = y0;
  if (xs > spacing + 2) xs = ReduceInto(xs, 2, spacing);
  if (ys > spacing + 2) ys = ReduceInto(ys, 2, spacing);
  // A foot far left of or below the page starts the grid at its first line inside.
  if (xs < 0) xs += std::ceil(-xs / spacing) * spacing;
  // For example ys = -250 with spacing 100 moves up by ceil(2.5) * 100 = 300 to 50.
  if (ys < 0) ys += std::ceil(-ys / spacing) * spacing;
  double xe = xs;
  while (xe + spacing < xMax - spacing - 2) xe += spacing;
  double ye = ys;
  while (ye + spacing < yMax - spacing - 2) ye += spacing;
  std::string text;
  for (double x = xs; x < xMax - spacing - 2; x += spacing) {
    text += "PU " + PairText(x, ys) + ";PD " + PairText(x, ye) + ";";
  }
  for (double y = ys; y < yMax - spacing - 2; y += spacing) {
    text += "PU " + PairText(xs, y) + ";PD " + PairText(xe, y) + ";";
  }
  // Lifts the pen after the last line.
  text += "PU ;";
  writer.Write(text);
}

}  // namespace skiagraf
