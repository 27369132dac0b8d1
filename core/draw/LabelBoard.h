#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "draw/Surface.h"

namespace skiagraf {

// The box a text takes on the surface, in surface units.
struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Intersects(const TextBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool Within(const TextBox& o) const {
    return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
  }
};

// The texts of one drawing, collected before they are drawn, so that labels find a
// place where no other text stands. Fixed texts keep their place; a label tries its
// candidate places in turn and takes the first one inside the frame that meets no
// other text and no reserved area. DrawAll writes every text at the end, over the
// lines, those with a ground on a white box so that no line runs through them.
class LabelBoard {
 public:
  LabelBoard(DrawSurface& surface, TextBox frame) : surface_(surface), frame_(frame) {}

  TextBox BoxAt(PointD anchor, const std::string& text, const FontSpec& font);
  // A text that stays where it is put (titles, captions).
  void AddFixed(PointD anchor, const std::string& text, const FontSpec& font, bool ground = false);
  // An area that no label may cover (the cross at the gnomon foot).
  void Reserve(const TextBox& box) { reserved_.push_back(box); }
  // A label centred on the first of `centres` where it fits; false when none fits
  // (the label is left out rather than written over another text).
  bool Place(const std::vector<PointD>& centres, const std::string& text, const FontSpec& font,
             bool ground = false);
  // Whether a box is free: inside the frame, clear of every text and reserved area.
  bool Free(const TextBox& box) const;
  // Writes every text, in the order they were added; `before(i)` is called before
  // the i-th text is written.
  void DrawAll(const std::function<void(std::size_t)>& before = {});

  const TextBox& Frame() const { return frame_; }

 private:
  struct Item {
    PointD anchor;
    std::string text;
    FontSpec font;
    bool ground;
    TextBox box;
  };
  DrawSurface& surface_;
  TextBox frame_;
  std::vector<Item> items_;
  std::vector<TextBox> reserved_;
};

}  // namespace skiagraf
