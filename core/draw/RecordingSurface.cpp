/*
 * Records every surface call in ops_ as an Op, through Make, which copies the pen, brush, font and
 * element kind in force at that moment. position_ follows the pen so that a LineTo can record
 * where it starts. The query methods scan ops_ in recording order; the pointers they return point
 * into ops_, so further recording, which may reallocate the vector, or Clear can leave them
 * dangling.
 */
#include "draw/RecordingSurface.h"

namespace skiagraf {

namespace {

// Characters, not bytes, of a UTF-8 text.
size_t CharacterCount(const std::string& utf8) {
  size_t n = 0;
  // UTF-8 continuation bytes (10xxxxxx) are not counted, so the two-byte "é" counts as one
  // character.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

RecordingSurface::Op RecordingSurface::Make(Kind kind, std::vector<PointD> points) const {
  // Text and border stay empty here; FloodFill and TextOut fill them in afterwards.
  Op op{kind, std::move(points), pen_, brush_, font_, {}, {}, element_};
  return op;
}

void RecordingSurface::MoveTo(PointD p) {
  position_ = p;
  ops_.push_back(Make(Kind::Move, {p}));
}

void RecordingSurface::LineTo(PointD p) {
  // Recorded from the previous pen position; before any MoveTo, that position is the default (0,
  // 0).
  ops_.push_back(Make(Kind::Line, {position_, p}));
  position_ = p;
}

void RecordingSurface::Polyline(const std::vector<PointD>& points) {
  ops_.push_back(Make(Kind::Polyline, points));
  // An empty polyline is still recorded, but it leaves the pen position where it was.
  if (!points.empty()) position_ = points.back();
}

void RecordingSurface::Rectangle(PointD c1, PointD c2) { ops_.push_back(Make(Kind::Rectangle, {c1, c2})); }
void RecordingSurface::Ellipse(PointD c1, PointD c2) { ops_.push_back(Make(Kind::Ellipse, {c1, c2})); }

void RecordingSurface::Arc(PointD c1, PointD c2, PointD start, PointD end) {
  ops_.push_back(Make(Kind::Arc, {c1, c2, start, end}));
}

void RecordingSurface::FloodFill(PointD seed, Rgb border) {
  Op op = Make(Kind::FloodFill, {seed});
  op.border = border;
  ops_.push_back(op);
}

void RecordingSurface::TextOut(PointD anchor, const std::string& utf8) {
  Op op = Make(Kind::Text, {anchor});
  op.text = utf8;
  ops_.push_back(op);
}

double RecordingSurface::TextWidth(const std::string& utf8) {
  // Width example: font height 12 and "XII" give 0.55 × 12 × 3 = 19.8.
  return 0.55 * font_.height * static_cast<double>(CharacterCount(utf8));
}

// The same height for every text, whatever its characters.
double RecordingSurface::TextHeight(const std::string&) { return font_.height; }

std::vector<const RecordingSurface::Op*> RecordingSurface::OpsOfKind(Kind kind) const {
  std::vector<const Op*> out;
  for (const auto& op : ops_)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

std::vector<const RecordingSurface::Op*> RecordingSurface::LinesInColor(Rgb color) const {
  std::vector<const Op*> out;
  for (const auto& op : ops_)
    if (op.kind == Kind::Line && op.pen.color == color) out.push_back(&op);
  return out;
}

std::vector<std::string> RecordingSurface::Texts() const {
  std::vector<std::string> out;
  for (const auto& op : ops_)
    if (op.kind == Kind::Text) out.push_back(op.text);
  return out;
}

bool RecordingSurface::HasText(const std::string& fragment) const {
  for (const auto& op : ops_)
    if (op.kind == Kind::Text && op.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace skiagraf
