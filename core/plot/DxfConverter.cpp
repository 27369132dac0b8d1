/*
 * Turns HPGL plot text in Windows-1252 into DXF text, and can write that text to a file. A
 * Converter reads the input as two-letter commands, each with its parameter text, and keeps the
 * pen state across commands: the pen number, line type, width, text style, current point, whether
 * the pen is down, and an optional input window. Pen moves become POLYLINE/VERTEX/SEQEND runs,
 * clipped at the window, and the other commands become ARC, CIRCLE and TEXT entities. Every HPGL
 * coordinate is divided by the unit scale. ConvertHpglToDxf saves the result only when it has no
 * faults.
 */
#include "plot/DxfConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "base/Angles.h"
#include "base/NumberFormat.h"
#include "base/UserInterface.h"
#include "model/TextFile.h"
#include "text/Encoding.h"
#include "text/Texts.h"

namespace skiagraf {

namespace {

// Ends the text of an LB command. Every other command ends at ';' or CR.
constexpr char kEtx = '\x03';
constexpr const char* kLineEnd = "\r\n";
// Once a PD, PA or PU parameter text is longer than this and ends on a whole pair, that part is
// processed on its own, so a long coordinate list is never cut.
constexpr std::size_t kPartialLength = 230;  // long coordinate lists are processed in parts
// Any other command whose parameters reach kTooLong characters is cut to kCutLength, with a
// warning. Labels are never cut.
constexpr std::size_t kTooLong = 253;
constexpr std::size_t kCutLength = 250;

// Signs and the point are collected as part of a number, so "1-2" forms one token, which ToNumber
// then rejects.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
// Trim drops separators at both ends, including the ETX and line ends that may come before the
// next command.
bool IsTrimChar(char c) { return c == kEtx || c == '\n' || c == '\r' || c == ' ' || c == ';'; }

// Example: "\x03 10,20;\r" becomes "10,20".
std::string Trim(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsTrimChar(text[b])) ++b;
  while (e > b && IsTrimChar(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

// Drops leading blanks and semicolons, so that a formatted coordinate text starts at its first
// digit or sign.
std::string TrimLeft(std::string text) {
  std::size_t b = 0;
  while (b < text.size() && (text[b] == ' ' || text[b] == ';')) ++b;
  return text.substr(b);
}

// Strict conversion of a whole text with a decimal point.
std::optional<double> ToNumber(const std::string& text) {
  // An empty text is no number, so a missing field leads to the caller's fault or default branch.
  if (text.empty()) return std::nullopt;
  // Only the characters the parser collects; strtod would also take "inf" or hex.
  for (char c : text) {
    if (!IsNumberChar(c)) return std::nullopt;
  }
  // from_chars reads the decimal point whatever the locale; strtod would stop at the
  // "." under a German locale, which the desktop program runs with.
  const char* first = text.data();
  const char* last = first + text.size();
  // Example: "+1.5" is read as 1.5.
  if (*first == '+') ++first;  // from_chars takes no plus sign
  // A second sign after a leading plus, as in "+-3", is refused.
  if (first != last && (*first == '+' || *first == '-') && first != text.data()) return std::nullopt;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole text must be used: "1.2.3" passes the character check, but from_chars stops at the
  // second point, so the result is nullopt.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Plain parameter fields, separated by blanks or commas (for SP, LT, SI, DI, ...).
std::vector<std::string> Fields(const std::string& params) {
  // Example: "1, 2;3" gives {"1","2","3"}. Runs of separators make no empty fields.
  std::vector<std::string> fields;
  std::string current;
  for (char c : params) {
    if (c == ' ' || c == ',' || c == ';') {
      if (!current.empty()) fields.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) fields.push_back(current);
  return fields;
}

// Converts radians to degrees by dividing by the degrees-to-radians factor.
double Degrees(double radians) { return radians / kDegToRad; }

// A point held both as its DXF text and as its value.
struct Point {
  // The text is what every entity writes for the point, and the values are used for clipping,
  // relative moves and arcs.
  std::string tx, ty;
  double x = 0, y = 0;
};

// Holds the pen state for one conversion. Run splits the input and calls Process for each command,
// and Process updates the state or appends entities to dxf_ through Out. A Converter is meant for
// a single Run, because Run moves its output away.
class Converter {
 public:
  // A unit scale of zero or less is replaced by 1, since every coordinate is divided by s_.
  Converter(int lineWidthSetting, double unitScale)
      : s_(unitScale > 0 ? unitScale : 1), lineWidthSetting_(lineWidthSetting) {
    // A setting below 1 would give a negative width, which no reader accepts.
    width_ = FormatReal(std::max(0.0, (lineWidthSetting * 6.0 - 6.0) / s_), 6, 4);
    // The default text height is 2.7 * 40 / s_, the same value SI without valid parameters
    // restores.
    textHeight_ = FormatReal(2.7 * 40 / s_, 10, 4);
  }

  DxfConversion Run(std::string_view data);

 private:
  // --- output ---
  void Out(std::initializer_list<std::string> lines) {
    // Each argument becomes one CR LF line. DXF alternates group-code and value lines, so each
    // call passes code/value pairs, and most calls end with a group code 0 whose value is the next
    // entity's name.
    for (const auto& l : lines) {
      dxf_ += l;
      dxf_ += kLineEnd;
    }
  }
  void Header();
  // Example: pen 3 gives layer "L_3". An empty pen gives "L_0".
  std::string LayerName() const { return "L_" + (pen_.empty() ? std::string("0") : pen_); }
  std::string Pen() const { return pen_.empty() ? std::string("0") : pen_; }
  void OpenPolyline(const Point& first);
  void Vertex(const Point& p);
  void ClosePolyline();
  void Rectangle(const Point& a, const Point& b);

  // --- parameters ---
  std::string CoordText(double v) const { return TrimLeft(FormatReal(v, 10, 4)); }
  Point MakePoint(double x, double y) const { return Point{CoordText(x), CoordText(y), x, y}; }
  // The coordinate parser: raw numbers of a parameter text, with its log lines.
  std::vector<double> Numbers(const std::string& command, const std::string& params, bool* allNumbers = nullptr);
  // Coordinate pairs in DXF units (divided by the scale), absolute or relative.
  std::vector<Point> Pairs(const std::string& command, const std::string& params, bool relative);

  // --- commands ---
  void Process(const std::string& command, const std::string& params);
  void PenUpTo(const std::vector<Point>& points);
  void PenDownTo(const std::vector<Point>& points);
  void DrawSegment(const Point& p, const Point& q);
  void Arc(const std::string& command, const std::string& params);
  void InputWindow(const std::string& command, const std::string& params);
  void CharacterSize(const std::string& params);
  void Direction(const std::string& params);
  void Slant(const std::string& params);
  void LabelText(const std::string& params);
  void PenWidth(const std::string& params);
  std::string PenNumber(const std::string& params);

  void Log(const std::string& cp1252) { log_.push_back(Cp1252ToUtf8(cp1252)); }
  // A fault in the input: logged, and the conversion counts as failed.
  void Fault(const std::string& cp1252) {
    Log(cp1252);
    faults_.push_back(log_.back());
  }

  // The divisor applied to every HPGL coordinate, radius and size taken from the input.
  double s_;
  int lineWidthSetting_;
  // Holds the decimal text that PenNumber returns. It names the layer and the colour of each later
  // entity.
  std::string pen_ = "0";
  std::string lineType_ = "CONTINUOUS";
  std::string width_;
  std::string textHeight_;
  std::string widthFactor_ = "0.7";
  std::string rotation_ = "0.0";
  std::string oblique_ = "0.0";
  // Empty until the first point or IN. While it is empty, the first PD point only sets it, and
  // relative pairs are faulted.
  std::optional<Point> current_;
  std::optional<Point> corner_;
  // Set by PA and PR. It decides whether PU and PD read their pairs as relative.
  bool absolute_ = true;
  // Decides whether PA and PR points are drawn or only moved to.
  bool penDown_ = false;
  // Turned on by every IW command. After that, each segment is clipped to wx1_..wx2_ and
  // wy1_..wy2_.
  bool window_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 0, wy2_ = 0;
  // Set by SA and cleared by SS and IN. It picks the "symbols" text style instead of "STANDARD".
  bool symbols_ = false;
  // True between a POLYLINE and its SEQEND. ClosePolyline checks it, so closing twice writes only
  // one SEQEND.
  bool polylineOpen_ = false;
  // Becomes true on any drawing, pen, label or size command. It tells a real drawing apart from
  // input that only set modes.
  bool converted_ = false;

  std::string dxf_;
  std::vector<std::string> log_;
  std::vector<std::string> faults_;
  UserMessages messages_;
};

// Writes the header, the line-type, layer and style tables, an empty BLOCKS section, and the start
// of ENTITIES. The extents are divided by s_ so that they match the scaled coordinates.
void Converter::Header() {
  const std::string xMax = FormatReal(16440.0 / s_, 8, 2);
  const std::string yMax = FormatReal(11500.0 / s_, 8, 2);
  Out({"0", "SECTION", "  2", "HEADER"});
  // Version and code page first: without them a CAD program reads the
  // Windows-1252 label texts as another character set.
  Out({"  9", "$ACADVER", "  1", "AC1009"});
  Out({"  9", "$DWGCODEPAGE", "  3", "ANSI_1252"});
  Out({"  9", "$EXTMIN", " 10", "0.000", " 20", "0.0"});
  Out({"  9", "$EXTMAX", " 10", xMax, " 20", yMax});
  Out({"  9", "$LIMMIN", " 10", "0.000", " 20", "0.0"});
  Out({"  9", "$LIMMAX", " 10", xMax, " 20", yMax});
  Out({"  9", "$LTSCALE", " 40", "0.0005", "  0", "ENDSEC"});
  Out({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "     4", "  0"});
  Out({"LTYPE", "  2", "CONTINUOUS", " 70", "64", "  3", "Solid line", " 72", "65", " 73", "0", " 40", "0.0", "  0"});
  Out({"LTYPE", "  2", "DASHED", " 70", "64", "  3", "- - - - - - ", " 72", "65", " 73", "2", " 40", "3.000001",
       " 49", "3.000001", " 49", "-0.000000", "  0"});
  Out({"LTYPE", "  2", "DASHDOT", " 70", "64", "  3", "- . - . - . - . ", " 72", "65", " 73", "4", " 40",
       "12.000004", " 49", "6.000002", " 49", "-3.000001", " 49", "0.00000", " 49", "-3.00001", "  0"});
  Out({"LTYPE", "  2", "DOT", " 70", "64", "  3", ". . . .  ", " 72", "65", " 73", "2", " 40", "3.000001", " 49",
       "0.00000", " 49", "-3.000001", "  0"});
  Out({"ENDTAB", "  0", "TABLE", "  2", "LAYER", " 70", "     9", "  0"});
  // Defines layers L_1 to L_10, each with the colour of its own number.
  for (int i = 1; i <= 10; ++i) {
    Out({"LAYER", " 70", "64", "  2", "L_" + std::to_string(i), " 62", std::to_string(i), "  6", "CONTINUOUS",
         "  0"});
  }
  Out({"ENDTAB", "  0", "TABLE", "  2", "STYLE", " 70", "   3", "  0"});
  Out({"STYLE", "  2", "STANDARD", " 70", "0", " 40", "0.0", " 41", "1.00", " 50", "0.0", " 71", "     0", " 42",
       "2.4", "  3", "txt", "  4", "", "  0"});
  Out({"STYLE", "  2", "shx-font", " 70", "  1", " 40", "0.0", " 41", "1.00", " 50", "0.0", " 71", "     0", " 42",
       "2.4", "  3", "ltypeshp.shx", "  4", "", "  0"});
  Out({"STYLE", " 5", "2D", "100", "AcDbSymbolTableRecord", "100", "AcDbTextSTyleTableRecord", "  2", "symbols",
       " 70", "0", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0", " 42", "2.4", "  3", "WINGDING.TTF",
       "  4", "", "  0"});
  Out({"ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC"});
  // Ends with a group code 0, so the first entity written only needs to supply its name.
  Out({"0", "SECTION", "2", "ENTITIES", "0"});
}

void Converter::OpenPolyline(const Point& first) {
  // A width_ that is empty falls back to 0.8. A width of "0" from PW is kept.
  const std::string w = width_.empty() ? std::string("0.8") : width_;
  Out({"POLYLINE", "  8", LayerName(), " 62", Pen(), "  6", lineType_, " 66", "1", " 40 ", w, " 41 ", w, "  0"});
  polylineOpen_ = true;
  // The first vertex of a polyline is written at once, so a polyline always has its start point
  // before any later Vertex call.
  corner_ = first;
  Vertex(first);
}

void Converter::Vertex(const Point& p) {
  Out({"VERTEX", "  8", LayerName(), " 62", Pen(), "  6", lineType_, " 10", p.tx, " 20", p.ty, "0"});
}

void Converter::ClosePolyline() {
  if (!polylineOpen_) return;
  // Layer only. The group code 0 that follows makes the next entity's name the next line.
  Out({"SEQEND", "  8", LayerName(), "  0"});
  polylineOpen_ = false;
}

// Draws a closed four-sided polyline whose corners are a, (b.x, a.y), b and (a.x, b.y), returning
// to a. Any open polyline is closed first so the rectangle does not join it.
void Converter::Rectangle(const Point& a, const Point& b) {
  ClosePolyline();
  const Point c2 = Point{b.tx, a.ty, b.x, a.y};
  const Point c4 = Point{a.tx, b.ty, a.x, b.y};
  OpenPolyline(a);
  Vertex(c2);
  Vertex(b);
  Vertex(c4);
  Vertex(a);
  ClosePolyline();
}

// Collects the number tokens of a parameter text. Text that is not a number is faulted once per
// call and skipped up to the next number character. A token that is made of number characters but
// does not convert is faulted and added as -1, so the pairs that follow stay aligned. Example:
// "10,abc,20" gives {10, 20} with one fault, and *allNumbers becomes false.
std::vector<double> Converter::Numbers(const std::string& command, const std::string& params, bool* allNumbers) {
  std::vector<double> values;
  bool loggedNoNumber = false;
  if (allNumbers) *allNumbers = true;
  std::size_t i = 0;
  const std::size_t n = params.size();
  while (i < n) {
    while (i < n && (params[i] == ' ' || params[i] == ',' || params[i] == ';')) ++i;
    if (i >= n) break;
    std::size_t start = i;
    while (i < n && IsNumberChar(params[i])) ++i;
    if (i == start) {
      // loggedNoNumber keeps a command with many non-number runs down to a single fault line.
      if (!loggedNoNumber) Fault("Error in HPGL-command:" + command + " " + params.substr(start) + ";");
      loggedNoNumber = true;
      if (allNumbers) *allNumbers = false;
      while (i < n && !IsNumberChar(params[i])) ++i;
      continue;
    }
    const std::string text = params.substr(start, i - start);
    auto value = ToNumber(text);
    if (!value) {
      Fault("Fehler in: " + command + " " + text + params.substr(i) + "; weil:" + text + " keine Zahl ist.");
      if (allNumbers) *allNumbers = false;
      value = -1;
    }
    values.push_back(*value);
  }
  return values;
}

// Pairs numbers into points and drops an odd last number. A relative point is added to the point
// before it, starting from current_. Example: current (10,10), PR "5,0,0,5", scale 1 gives (15,10)
// and (15,15).
std::vector<Point> Converter::Pairs(const std::string& command, const std::string& params, bool relative) {
  std::vector<double> values = Numbers(command, params);
  std::vector<Point> points;
  std::optional<Point> base = current_;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    double x = values[i] / s_;
    double y = values[i + 1] / s_;
    if (relative) {
      double bx = 0, by = 0;
      if (base) {
        bx = base->x;
        by = base->y;
      } else {
        // Without a current point, each relative pair is faulted and then taken from the origin.
        Fault(FormatReal(values[i], 4, 4) + "=x hat keinen Zahlenwert");
        Fault(FormatReal(values[i + 1], 4, 4) + "=y hat keinen Zahlenwert");
      }
      x += bx;
      y += by;
      // Relative points are formatted with five decimals, while absolute points use CoordText's
      // four.
      Point p{TrimLeft(FormatReal(x, 11, 5)), TrimLeft(FormatReal(y, 11, 5)), x, y};
      points.push_back(p);
      base = p;
    } else {
      points.push_back(MakePoint(x, y));
    }
  }
  return points;
}

void Converter::PenUpTo(const std::vector<Point>& points) {
  // A pen-up move ends the current polyline, so the next pen-down segment starts a new one.
  ClosePolyline();
  penDown_ = false;
  // An empty list keeps the current point. PU alone only lifts the pen.
  if (!points.empty()) current_ = points.back();
}

void Converter::PenDownTo(const std::vector<Point>& points) {
  penDown_ = true;
  for (const Point& q : points) {
    // Without a current point there is nothing to draw from, so the first point only sets the
    // start.
    if (!current_) {
      current_ = q;
      continue;
    }
    DrawSegment(*current_, q);
    current_ = q;
  }
}

// Draws p -> q into the open polyline, cut at the input window when one is set:
// a segment leaving the window ends its polyline at the border, a segment
// re-entering starts a new one there, a segment wholly outside draws nothing.
void Converter::DrawSegment(const Point& p, const Point& q) {
  // Without a window, segments are appended to the open polyline, which stays open across PD
  // commands until a pen-up, a pen change or another entity closes it.
  if (!window_) {
    if (!polylineOpen_) OpenPolyline(p);
    Vertex(q);
    return;
  }
  // Liang–Barsky clipping: t0 and t1 bound the part of p->q inside the window. Example: window
  // 0..100, p (50,50), q (150,50) gives t0 = 0 and t1 = 0.5, so the segment ends at (100,50) and
  // the polyline is closed there.
  double t0 = 0, t1 = 1;
  const double dx = q.x - p.x;
  const double dy = q.y - p.y;
  const double pTerms[4] = {-dx, dx, -dy, dy};
  const double qTerms[4] = {p.x - wx1_, wx2_ - p.x, p.y - wy1_, wy2_ - p.y};
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to a border lies wholly outside when its start is on the wrong side of
    // that border.
    if (pTerms[i] == 0) {
      if (qTerms[i] < 0) {
        ClosePolyline();
        return;
      }
      continue;
    }
    double t = qTerms[i] / pTerms[i];
    if (pTerms[i] < 0) {
      if (t > t1) {
        ClosePolyline();
        return;
      }
      if (t > t0) t0 = t;
    } else {
      if (t < t0) {
        ClosePolyline();
        return;
      }
      if (t < t1) t1 = t;
    }
  }
  const bool enters = t0 > 0;
  const bool leaves = t1 < 1;
  const Point a = enters ? MakePoint(p.x + t0 * dx, p.y + t0 * dy) : p;
  const Point b = leaves ? MakePoint(p.x + t1 * dx, p.y + t1 * dy) : q;
  // A new polyline starts at the entry point, or at p when none is open, so no line ever joins two
  // separate pieces.
  if (enters || !polylineOpen_) {
    ClosePolyline();
    OpenPolyline(a);
  }
  Vertex(b);
  if (leaves) ClosePolyline();
}

// Handles AA (absolute centre) and AR (centre relative to the pen). The radius and start direction
// run from the centre to the pen, and the third field is the sweep in degrees, which is not
// scaled. Example: centre (0,0), pen (10,0), sweep -90 writes start -90 and end 0, since the ARC
// entity runs counter-clockwise.
void Converter::Arc(const std::string& command, const std::string& params) {
  ClosePolyline();
  converted_ = true;
  std::vector<double> values = Numbers(command, params);
  if (values.size() < 2) return;
  Point pen = current_ ? *current_ : MakePoint(0, 0);
  double cx = values[0] / s_;
  double cy = values[1] / s_;
  if (command == "AR") {
    cx += pen.x;
    cy += pen.y;
  }
  const double dx = pen.x - cx;
  const double dy = pen.y - cy;
  const double radius = std::hypot(dx, dy);
  double direction;
  // Near-vertical radii take a fixed ±90 degrees instead of atan2.
  if (std::fabs(dx) < 1e-4) {
    direction = dy < 0 ? -90.0 : 90.0;
  } else {
    direction = Degrees(std::atan2(dy, dx));
  }
  std::optional<double> sweep;
  if (values.size() >= 3) {
    std::vector<std::string> fields = Fields(params);
    // The sweep is read from the third plain field, not from the parsed numbers, so a sweep that
    // is not a number ends the command with a fault.
    if (fields.size() >= 3) sweep = ToNumber(fields[2]);
  }
  if (!sweep) {
    Fault("Fehler bei der Konvertierung des Bogenwinkels.");
    return;
  }
  const double start = *sweep >= 0 ? direction : direction + *sweep;
  const double end = *sweep >= 0 ? direction + *sweep : direction;
  Out({"ARC", "  8", LayerName(), " 62", Pen(), " 10", CoordText(cx), " 20", CoordText(cy), " 40 ",
       FormatReal(radius, 10, 4), " 50", FormatReal(start, 7, 2), " 51", FormatReal(end, 7, 2), "0"});
  // The pen moves to the arc's end. Example: sweep 90 from (10,0) around the origin ends near
  // (0,10).
  const double endAngle = (direction + *sweep) * kDegToRad;
  current_ = MakePoint(cx + radius * std::cos(endAngle), cy + radius * std::sin(endAngle));
}

void Converter::InputWindow(const std::string& command, const std::string& params) {
  bool allNumbers = true;
  // With fewer than four numbers, or any non-number, the fixed default window is used. Either way
  // clipping is switched on.
  std::vector<double> values = params.empty() ? std::vector<double>{} : Numbers(command, params, &allNumbers);
  if (values.size() >= 4 && allNumbers) {
    wx1_ = values[0] / s_;
    wy1_ = values[1] / s_;
    wx2_ = values[2] / s_;
    wy2_ = values[3] / s_;
  } else {
    wx1_ = 0;
    wy1_ = 0;
    wx2_ = 16400.0 / s_;
    wy2_ = 11480.0 / s_;
  }
  // Swaps reversed corners so that wx1_ <= wx2_ and wy1_ <= wy2_, which DrawSegment's inside tests
  // rely on.
  if (wx1_ > wx2_) std::swap(wx1_, wx2_);
  if (wy1_ > wy2_) std::swap(wy1_, wy2_);
  window_ = true;
}

void Converter::CharacterSize(const std::string& params) {
  converted_ = true;
  std::vector<std::string> fields = Fields(params);
  std::optional<double> w, h;
  if (fields.size() >= 2) {
    w = ToNumber(fields[0]);
    h = ToNumber(fields[1]);
  }
  // SI without two valid numbers restores the default size, and is faulted only when parameters
  // were given.
  if (!w || !h) {
    if (!params.empty()) Fault("Error in HPGL-command:SI " + params + ";");
    widthFactor_ = "0.7";
    textHeight_ = FormatReal(2.7 * 40 / s_, 10, 4);
    return;
  }
  // Example: SI 0.2,0.3 with scale 1 gives a height of 120 and a width factor of 0.2*400*1.4/120,
  // about 0.93.
  const double height = *h * 400 / s_;
  textHeight_ = FormatReal(height, 6, 2);
  // A zero height would divide by zero; such a text keeps the usual proportion.
  widthFactor_ = height != 0 ? FormatReal(*w * 400 * 1.4 / s_ / height, 6, 2) : std::string("0.7");
}

void Converter::Direction(const std::string& params) {
  std::vector<std::string> fields = Fields(params);
  if (fields.empty()) {
    rotation_ = "0.0";
    return;
  }
  const std::string run = fields[0];
  // A single field leaves rise empty, and ToNumber("") fails, so DI with one number is faulted.
  const std::string rise = fields.size() > 1 ? fields[1] : std::string();
  auto a = ToNumber(run);
  auto b = ToNumber(rise);
  if (!a || !b) {
    Fault("Fehler bei der Angabe der Schriftrichtung: " + run + ";" + rise);
    rotation_ = "0.0";
    return;
  }
  // Example: DI 0,1 gives a rotation of 90 degrees.
  rotation_ = FormatReal(Degrees(std::atan2(*b, *a)), 5, 1);
}

void Converter::Slant(const std::string& params) {
  if (params.empty()) {
    oblique_ = "0.0";
    return;
  }
  std::vector<std::string> fields = Fields(params);
  // On a fault, oblique_ keeps its earlier value. SL 1 gives atan(1), 45 degrees.
  auto v = fields.empty() ? std::nullopt : ToNumber(fields[0]);
  if (!v) {
    Fault("Fehler im Befehl SL :" + params + "!");
    return;
  }
  oblique_ = FormatReal(Degrees(std::atan(*v)), 5, 1);
}

void Converter::LabelText(const std::string& params) {
  ClosePolyline();
  converted_ = true;
  // The label goes at the current point, and the point does not move after it.
  const Point at = current_ ? *current_ : MakePoint(0, 0);
  std::string text = params == "^" ? std::string("^ ") : params;
  // A DXF value is one line: a line break inside the label would end it there and
  // make the rest of the label the next group code, which no reader accepts.
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  Out({"TEXT", "  8", LayerName(), " 62", Pen(), " 10", at.tx, " 20", at.ty, " 40", textHeight_, " 41",
       widthFactor_, "  1", text, " 50", rotation_, " 51", oblique_, "  7", symbols_ ? "symbols" : "STANDARD",
       "  0"});
}

// The pen of SP: the number its parameters start with, which names the layer
// ("L_" + pen) and gives the colour (group 62, an integer 0..255 in every reader).
// No parameter selects pen 0; a parameter that is no such number is logged and
// selects pen 0 too, so that no other text reaches the layer name or the colour.
std::string Converter::PenNumber(const std::string& params) {
  // Example: "+5" gives "5", "12," gives "12", and "300" reads 3, 30 and 300, then stops and is
  // refused. The loop stops after the first digit that takes the pen above 255, so the count never
  // overflows. A refused value uses Log, not Fault, so it does not fail the conversion.
  std::size_t i = 0;
  while (i < params.size() && (params[i] == ' ' || params[i] == ',')) ++i;
  if (i == params.size()) return "0";
  if (params[i] == '+') ++i;
  int pen = 0;
  std::size_t digits = 0;
  for (; i < params.size() && params[i] >= '0' && params[i] <= '9' && pen <= 255; ++i, ++digits)
    pen = pen * 10 + (params[i] - '0');
  const bool ends = i == params.size() || params[i] == ' ' || params[i] == ',' || params[i] == ';';
  if (digits == 0 || !ends || pen > 255) {
    Log("Error in HPGL-command:SP " + params + ";");
    return "0";
  }
  return std::to_string(pen);
}

void Converter::PenWidth(const std::string& params) {
  std::vector<std::string> fields = Fields(params);
  // With setting 0 the width is never changed. An unreadable width keeps the earlier one.
  if (lineWidthSetting_ != 0 && !fields.empty()) {
    if (fields[0] == "0") {
      width_ = "0";
    } else if (auto v = ToNumber(fields[0])) {
      width_ = FormatReal(*v * 4 / s_, 6, 2);
    }
  }
  // Logged on every PW, whether or not the width changed.
  Log("Command PW (=Penwidth) only supported by HPGL2.");
}

void Converter::Process(const std::string& command, const std::string& params) {
  if (command == "IN") {
    // A polyline left open would join its last point to the next line drawn.
    ClosePolyline();
    absolute_ = true;
    penDown_ = false;
    // IN moves the pen to the origin with a fixed text, so the following relative moves have a
    // base.
    current_ = Point{"0.00", "0.00", 0, 0};
    corner_ = current_;
    symbols_ = false;
  } else if (command == "VS") {
  } else if (command == "PA" || command == "PR") {
    absolute_ = command == "PA";
    // PA or PR without parameters only switches between absolute and relative.
    if (!params.empty()) {
      auto points = Pairs(command, params, !absolute_);
      converted_ = true;
      if (penDown_) {
        PenDownTo(points);
      } else {
        PenUpTo(points);
      }
    }
  } else if (command == "PU") {
    converted_ = true;
    PenUpTo(Pairs(command, params, !absolute_));
  } else if (command == "PD") {
    converted_ = true;
    PenDownTo(Pairs(command, params, !absolute_));
  } else if (command == "EA" || command == "ER") {
    ClosePolyline();
    auto points = Pairs(command, params, command == "ER");
    if (!points.empty()) {
      const Point corner = points.front();
      // The rectangle spans from the current point (or the origin) to the first pair, and the
      // current point stays where it was.
      Rectangle(current_ ? *current_ : MakePoint(0, 0), corner);
      corner_ = corner;
    }
  } else if (command == "SP") {
    ClosePolyline();
    converted_ = true;
    pen_ = PenNumber(params);
  } else if (command == "LT") {
    std::vector<std::string> fields = Fields(params);
    const std::string p = fields.empty() ? std::string() : fields[0];
    // LT 1 maps to DOT, 2 and 3 to DASHED, 4 to DASHDOT. Anything else, including no parameter,
    // maps to CONTINUOUS.
    if (p == "1") {
      lineType_ = "DOT";
    } else if (p == "2" || p == "3") {
      lineType_ = "DASHED";
    } else if (p == "4") {
      lineType_ = "DASHDOT";
    } else {
      lineType_ = "CONTINUOUS";
    }
  } else if (command == "PW") {
    PenWidth(params);
  } else if (command == "CI") {
    ClosePolyline();
    converted_ = true;
    std::vector<double> values = Numbers(command, params);
    // The circle's centre is the current point, and its radius is the first number divided by s_.
    if (!values.empty()) {
      const Point at = current_ ? *current_ : MakePoint(0, 0);
      Out({"CIRCLE", "  8", LayerName(), " 62", Pen(), " 10", at.tx, " 20", at.ty, " 40", CoordText(values[0] / s_),
           "0"});
    }
  } else if (command == "AA" || command == "AR") {
    Arc(command, params);
  } else if (command == "SI") {
    CharacterSize(params);
  } else if (command == "DI") {
    Direction(params);
  } else if (command == "SL") {
    Slant(params);
  } else if (command == "LB") {
    LabelText(params);
  } else if (command == "IW") {
    InputWindow(command, params);
  } else if (command == "SA") {
    symbols_ = true;
  } else if (command == "SS") {
    symbols_ = false;
  } else {
    // Unsupported commands are logged, not faulted, and end any open polyline.
    Log("Command: " + command + "; not supported!");
    ClosePolyline();
  }
}

// True when the collected coordinate text ends on a number boundary after an even
// count of numbers, so that a part can be processed without splitting a pair.
bool CompletePairs(const std::string& params) {
  // Counts the number tokens. Example: "10,20,30" gives 3, so false, and "10,20,30,40" gives true.
  // Run splits only at a separator, so the last token is complete.
  int count = 0;
  bool inNumber = false;
  for (char c : params) {
    if (IsNumberChar(c)) {
      if (!inNumber) ++count;
      inNumber = true;
    } else {
      inNumber = false;
    }
  }
  return count > 0 && count % 2 == 0;
}

// A text that holds only bytes up to 64 (no letter) is not HPGL: the result stays empty and isHpgl
// stays false.
DxfConversion Converter::Run(std::string_view data) {
  DxfConversion result;
  std::size_t i = 0;
  const std::size_t n = data.size();
  while (i < n && static_cast<unsigned char>(data[i]) <= 64) ++i;
  if (i >= n) return result;
  result.isHpgl = true;
  Header();
  while (i < n) {
    std::string command(1, data[i++]);
    // A command is always the next two bytes. A trailing single byte forms a one-letter command.
    if (i < n) command += data[i++];
    const bool label = command == "LB";
    const bool coordinates = command == "PD" || command == "PA" || command == "PU";
    std::string params;
    while (i < n) {
      const char c = data[i];
      if (label ? c == kEtx : (c == ';' || c == '\r')) break;
      // The part processed here relies on current_ and the pen state, so the parts of one command
      // chain like a single command.
      if (coordinates && params.size() > kPartialLength && (c == ' ' || c == ',') && CompletePairs(params)) {
        Process(command, Trim(params));
        params.clear();
      }
      params += c;
      ++i;
    }
    if (!label && params.size() >= kTooLong) {
      messages_.push_back({Caption(CaptionKind::Warning),
                           Cp1252ToUtf8(command + params) + ": Befehl ist zu lang und wird gekürzt!",
                           MessageIcon::Warning});
      params.resize(kCutLength);
    }
    Process(command, Trim(params));
    while (i < n && static_cast<unsigned char>(data[i]) < 65) ++i;
  }
  // Closes a polyline the last command left open before ENTITIES ends.
  ClosePolyline();
  Out({"ENDSEC", "  0", "EOF"});
  result.converted = converted_;
  result.dxf = std::move(dxf_);
  result.log = std::move(log_);
  result.faults = std::move(faults_);
  result.messages = std::move(messages_);
  return result;
}

}  // namespace

// A fresh Converter on each call, so no pen state carries over from one conversion to the next.
DxfConversion ConvertHpglText(std::string_view hpglCp1252, int lineWidthSetting, double unitScale) {
  Converter converter(lineWidthSetting, unitScale);
  return converter.Run(hpglCp1252);
}

DxfFileConversion ConvertHpglToDxf(const std::string& hpglFile, const std::string& dxfFile, int lineWidthSetting,
                                   double unitScale) {
  DxfFileConversion outcome;
  std::string data, reason;
  // On a read failure nothing is converted and no file is touched.
  if (!ReadFileBytes(hpglFile, data, reason)) {
    outcome.messages.push_back({Caption(CaptionKind::Error), "Das war ein Datei-Öffnungsfehler!", MessageIcon::Error});
    return outcome;
  }
  DxfConversion conversion = ConvertHpglText(data, lineWidthSetting, unitScale);
  outcome.log = conversion.log;
  outcome.faults = conversion.faults;
  outcome.messages = conversion.messages;
  if (!conversion.faults.empty()) {
    // A drawing converted with faults lacks what the faulty commands held: it is not
    // saved, and an existing file keeps its content.
    std::string text = Message(46) + dxfFile + "!\n\r" + Message(53);
    // The message lists at most three faults, and "..." marks that there were more.
    const size_t shown = std::min<size_t>(conversion.faults.size(), 3);
    for (size_t i = 0; i < shown; ++i) text += "\n\r" + conversion.faults[i];
    if (conversion.faults.size() > shown) text += "\n\r...";
    outcome.messages.push_back({Caption(CaptionKind::Error), text, MessageIcon::Error});
    return outcome;
  }
  // The message for text with no command sits in the log as well as the warning, and nothing is
  // written.
  if (!conversion.isHpgl) {
    outcome.log.push_back(hpglFile + " ist kein HPGL-File!");
    outcome.messages.push_back({Caption(CaptionKind::Warning), "   File " + hpglFile + Message(45),
                     MessageIcon::Warning});
    return outcome;
  }
  {
    // The DXF replaces an existing file only once it is completely written.
    ReplacementFile out(dxfFile);
    if (!out.IsOpen()) {
      outcome.messages.push_back({Caption(CaptionKind::Error), "Das war ein Datei-Öffnungsfehler!" + SaveFailureNote(),
                       MessageIcon::Error});
      return outcome;
    }
    out.Stream().write(conversion.dxf.data(), static_cast<std::streamsize>(conversion.dxf.size()));
    // Write errors on the stream show up here, since Commit fails when any write failed.
    if (!out.Commit()) {
      outcome.messages.push_back({Caption(CaptionKind::Error), dxfFile + " :\n\r" + Message(53) + SaveFailureNote(),
                       MessageIcon::Error});
      return outcome;
    }
  }
  outcome.written = true;
  outcome.converted = conversion.converted;
  // A DXF is written even when no command drew anything, and a warning then says so.
  if (conversion.converted) {
    outcome.messages.push_back({Caption(CaptionKind::Information),
                     "\r       File " + dxfFile + Message(58),
                     MessageIcon::Information});
  } else {
    outcome.messages.push_back({Caption(CaptionKind::Warning), "File " + hpglFile + Message(45),
                     MessageIcon::Warning});
  }
  return outcome;
}

}  // namespace skiagraf
