/*
 * Sizes the sheet of the dials that have a page of their own from the canvas or printer transform.
 * It also holds the steps these dials share: the temporal-hours refusal notice, painting with the
 * sheet's margin and writing a framed plot file.
 */
#include "dials/common/DialSheet.h"

#include "base/UserInterface.h"
#include "dials/common/FramedPlot.h"
#include "text/Texts.h"

namespace skiagraf {

DialSheet CanvasDialSheet(double width, double height, bool onScreen, const DrawingView& view, double printFont) {
  const PageTransform t = CanvasPageTransform(width, onScreen, view);
  DialSheet sheet;
  // Device units divided by units per millimetre give the sheet size in millimetres.
  sheet.width = width / t.unitsPerMm;
  sheet.height = height / t.unitsPerMm;
  // Only the printer page gets a 5 mm margin.
  sheet.margin = onScreen ? 0 : 5;
  sheet.font = onScreen ? (view.largeFont ? 4.2 : 3.2) : printFont;
  // The title is 1.45 times the label size: 3.2 mm gives 4.64 mm.
  sheet.titleFont = sheet.font * 1.45;
  return sheet;
}

void AddTemporalHoursRefusal(Drawing& d, const DialSheet& sheet, const std::string& title) {
  const std::string text = Message(64);
  // The first line runs up to the line feed, the second starts after the carriage return; without
  // a carriage return the second line is empty.
  const auto lf = text.find('\n'), cr = text.find('\r');
  TextStyle font;
  font.face = "Times New Roman";
  font.sizeMm = sheet.font * 2;
  const Stroke navy(4, {0, 0, 128}, 1);
  const ElementTag tag(ElementKind::Message);
  // The block starts a tenth across and a third down inside the margin; the later lines sit 1.3
  // and 3 font sizes below.
  const MmPoint at{sheet.margin + sheet.width / 10, sheet.margin + sheet.height / 3};
  d.Text(tag, navy, at, text.substr(0, lf), font);
  d.Text(tag, navy, {at.x, at.y + 1.3 * font.sizeMm}, cr == std::string::npos ? std::string() : text.substr(cr + 1),
         font);
  d.Text(tag, navy, {at.x, at.y + 3 * font.sizeMm}, title, font);
  d.Refuse();
}

void PaintDialSheet(const Drawing& d, const DialSheet& sheet, DrawSurface& surface, bool onScreen,
                    const DrawingView& view) {
  PageLayout layout;
  layout.widthMm = sheet.width;
  layout.heightMm = sheet.height;
  layout.marginMm = sheet.margin;
  PaintDrawing(d, surface, CanvasPageTransform(surface.Width(), onScreen, view), layout);
}

bool WriteDialSheetPlot(HpglWriter& writer, const Drawing& d, int k) {
  // A refused sheet writes nothing and shows message 64 instead.
  if (d.Refused()) {
    Ui().ShowMessage(Caption(CaptionKind::Error), Message(64), MessageIcon::Error);
    return false;
  }
  WriteFramedDrawingHpgl(writer, d, k);
  return true;
}

}  // namespace skiagraf
