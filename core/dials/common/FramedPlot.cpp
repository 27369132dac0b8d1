/*
 * Writes a drawing as a plot file in one of two forms. One starts with its own initialisation and
 * draws a frame around the page; the other follows the writer's header and ends with a reset.
 */
#include "dials/common/FramedPlot.h"

#include "plot/DrawingHpgl.h"

namespace skiagraf {

void WriteFramedDrawingHpgl(HpglWriter& writer, const Drawing& drawing, int k) {
  writer.Write("IN;VS 1;PA;");
  PageLayout layout;
  layout.widthMm = drawing.WidthMm();
  layout.heightMm = drawing.HeightMm();
  WriteDrawingHpgl(writer, drawing, layout, k);
  writer.LineWidthForTexts();
  writer.SelectPen(1);
  // The frame runs from (k,k) to the page width and 11040 units, all scaled by k, and is drawn
  // after the drawing.
  const double right = hpgl::kPageWidth * k, top = 11040.0 * k;
  writer.PenUp(k, k);
  writer.PenDown({{right, 1.0 * k}, {right, top}, {1.0 * k, top}, {1.0 * k, 1.0 * k}});
  // SP 0 puts the pen away before the final IN.
  writer.Write(";SP 0;IN;");
}

void WriteHeaderedDrawingHpgl(HpglWriter& writer, const Drawing& drawing) {
  writer.Header();
  writer.LineWidthForLines();
  PageLayout layout;
  layout.widthMm = drawing.WidthMm();
  layout.heightMm = drawing.HeightMm();
  WriteDrawingHpgl(writer, drawing, layout);
  writer.Write(";IW;IN;");
}

}  // namespace skiagraf
