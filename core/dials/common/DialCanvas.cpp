/*
 * Shared steps for finished drawings. They pass messages to the view, paint on a surface, copy a
 * drawing without some tagged kinds, map an hour-interval character to lines per hour and format
 * numbers without padding.
 */
#include "dials/common/DialCanvas.h"

#include <algorithm>

#include "base/NumberFormat.h"

namespace skiagraf {

bool PassOnMessages(const Drawing& drawing, const DrawingView& view) {
  const DrawingMessages& messages = drawing.Messages();
  if (view.messages)
    view.messages->insert(view.messages->end(), messages.begin(), messages.end());
  else
    ShowDrawingMessages(messages);
  // Messages are passed on even when the drawing is refused; only the result reports it.
  return !drawing.Refused();
}

void ShowConstruction(const Drawing& drawing, DrawSurface& surface, bool onScreen, DrawingView& view) {
  // A refused drawing still goes to the surface: its notice is shown, and a surface
  // that writes a file learns that there is nothing to write.
  PassOnMessages(drawing, view);
  PageLayout layout;
  layout.widthMm = drawing.WidthMm();
  layout.heightMm = drawing.HeightMm();
  // The layout size comes from the drawing, the transform from the surface width.
  PaintDrawing(drawing, surface, CanvasPageTransform(surface.Width(), onScreen, view), layout);
}

Drawing WithoutKinds(const Drawing& drawing, std::initializer_list<ElementKind> kinds) {
  // The copy keeps page size, messages and the refused state, so callers can still test Refused on
  // it.
  Drawing kept(drawing.WidthMm(), drawing.HeightMm());
  for (const Element& e : drawing.Elements())
    if (std::find(kinds.begin(), kinds.end(), e.tag.kind) == kinds.end()) kept.Add(e);
  for (const DrawingMessage& m : drawing.Messages()) kept.Tell(m);
  if (drawing.Refused()) kept.Refuse();
  return kept;
}

int LinesPerHourOf(char interval) {
  static constexpr int kLines[5] = {1, 2, 3, 4, 6};
  // '2' gives index 2 and 3 lines per hour; characters outside '0'..'4' give 1.
  const int i = interval - '0';
  return i >= 0 && i < 5 ? kLines[i] : 1;
}

std::string TrimmedReal(double value, int decimals) {
  const std::string text = FormatReal(value, decimals + 2, decimals);
  const size_t first = text.find_first_not_of(' ');
  // Leading blanks left by the fixed width are cut; an all-blank text is returned unchanged.
  return first == std::string::npos ? text : text.substr(first);
}

}  // namespace skiagraf
