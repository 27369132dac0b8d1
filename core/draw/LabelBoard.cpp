/*
 * Collects the texts of a drawing, each with its box in surface units, so that later labels can
 * avoid earlier ones. BoxAt measures with the surface's own metrics; AddFixed and Place append
 * items; Free checks a box against the frame, every item and every reserved area; DrawAll writes
 * the items at the end. Measuring sets the surface font, so DrawAll sets each item's font again
 * before writing it.
 */
#include "draw/LabelBoard.h"

#include <algorithm>

namespace skiagraf {

TextBox LabelBoard::BoxAt(PointD anchor, const std::string& text, const FontSpec& font) {
  surface_.SetFont(font);
  const double w = surface_.TextWidth(text);
  // The box is never lower than the font height: with a font height of 12 and a measured text
  // height of 10, the box is 12 high.
  const double h = std::max(font.height, surface_.TextHeight(text));
  return {anchor.x, anchor.y, anchor.x + w, anchor.y + h};
}

void LabelBoard::AddFixed(PointD anchor, const std::string& text, const FontSpec& font, bool ground) {
  items_.push_back({anchor, text, font, ground, BoxAt(anchor, text, font)});
}

bool LabelBoard::Free(const TextBox& box) const {
  // Boxes that only touch an edge do not count as meeting, because Intersects uses strict
  // comparisons.
  if (!box.Within(frame_)) return false;
  for (const Item& i : items_)
    if (i.box.Intersects(box)) return false;
  for (const TextBox& r : reserved_)
    if (r.Intersects(box)) return false;
  return true;
}

bool LabelBoard::Place(const std::vector<PointD>& centres, const std::string& text, const FontSpec& font,
                       bool ground) {
  // Measured at the origin, so the box's right and bottom are the text's width and height.
  const TextBox size = BoxAt({0, 0}, text, font);
  const double w = size.right, h = size.bottom;
  for (const PointD& c : centres) {
    // Centring example: centre (50, 40), w 20, h 12 gives anchor (40, 34) and box (40, 34)–(60,
    // 46).
    const PointD anchor{c.x - w / 2, c.y - h / 2};
    const TextBox box{anchor.x, anchor.y, anchor.x + w, anchor.y + h};
    if (!Free(box)) continue;
    items_.push_back({anchor, text, font, ground, box});
    return true;
  }
  return false;
}

void LabelBoard::DrawAll(const std::function<void(std::size_t)>& before) {
  for (std::size_t n = 0; n < items_.size(); ++n) {
    const Item& i = items_[n];
    if (before) before(n);
    if (i.ground) {
      PenSpec white;
      white.color = Rgb{255, 255, 255};
      BrushSpec fill;
      fill.solid = true;
      fill.color = Rgb{255, 255, 255};
      surface_.SetPen(white);
      surface_.SetBrush(fill);
      // The white box reaches one unit past the text on the left and right; the brush is then
      // reset to the non-solid default, so shapes drawn later are not filled.
      surface_.Rectangle({i.box.left - 1, i.box.top}, {i.box.right + 1, i.box.bottom});
      surface_.SetBrush(BrushSpec{});
    }
    surface_.SetFont(i.font);
    surface_.TextOut(i.anchor, i.text);
  }
}

}  // namespace skiagraf
