#include <cmath>
#include <string>

#include "dials/DialPlotFile.h"
#include "dials/common/DialCanvas.h"
#include "dials/peaucellier/PeaucellierDial.h"
#include "plot/DrawingHpgl.h"

namespace skiagraf {

bool WritePeaucellierDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r,
                              CoordinateListTarget*) {
  const int k = writer.K();
  const double units = hpgl::kUnitsPerMm;
  // The plotter page of the header, O across as on the drawing window's canvas and
  // 5240 units up.
  PeaucellierRequest request;
  request.page.width = hpgl::kPageWidth / units;
  request.page.height = hpgl::kPageHeight / units;
  request.page.unit = 1 / units;
  request.page.print = false;
  request.page.legendFont = 5.5;
  request.page.letterFont = 5;
  const double x0 = r.canvasWidth > 0 ? r.view.foot.x * hpgl::kPageWidth / r.canvasWidth : 0.35 * hpgl::kPageWidth;
  const double y0 = 5240;
  request.origin = {x0 / units, (hpgl::kPageHeight - y0) / units};
  request.scale = r.view.zoom;
  const Drawing drawing = BuildPeaucellierDial(s, request);
  if (drawing.Refused()) {
    // The latitude or the constant: the construction says why, and nothing is written.
    ShowDrawingMessages(drawing.Messages());
    return false;
  }

  writer.Header();
  writer.PenUp(x0 * k, y0 * k);
  writer.Write(";CI " + HpglInt(hpgl::kAreaWidth * k / 180.0) + " ,0.2;");
  writer.LineWidthForLines();
  PageLayout layout;
  layout.widthMm = drawing.WidthMm();
  layout.heightMm = drawing.HeightMm();
  WriteDrawingHpgl(writer, WithoutKinds(drawing, {ElementKind::TitleBlock}), layout);
  // The legend, turned as on the canvas, with the latitude followed by N or S.
  writer.LineWidthForTexts();
  writer.SelectPen(4);
  writer.CharacterSize(0.15 * k, 0.22 * k);
  double x = 1000.0 * k;
  for (const Element* e : drawing.OfKind(ElementKind::TitleBlock)) {
    writer.Write(";DI 0.0,-100.0");
    writer.PenUp(x, (hpgl::kPageHeight - 400.0) * k);
    writer.Label(e->text);
    x -= 300.0 * k;
  }
  writer.Write(";DI 100.0,0.0");
  writer.Write(";IW;IN;");
  return true;
}

}  // namespace skiagraf
