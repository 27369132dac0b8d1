/*
 * Writes the bifilar dial as a plot file. It sizes a request to the plotter area and lays the dial
 * out with BuildBifilarDial. It then writes the header, a circle at the dial's origin, an optional
 * grid, the construction's lines and the thread labels in pen 4. A refused construction shows its
 * messages and stops before anything is written.
 */
#include <string>

#include "dials/DialPlotFile.h"
#include "dials/bifilar/BifilarDial.h"
#include "dials/common/DialCanvas.h"
#include "plot/DrawingHpgl.h"

namespace skiagraf {

bool WriteBifilarDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r,
                          CoordinateListTarget*) {
  // Every plotter coordinate below is multiplied by the writer's k.
  const int k = writer.K();
  const double units = hpgl::kUnitsPerMm;
  // The plotter page of this type: 16400 x 11480 units.
  BifilarRequest request;
  request.page.width = hpgl::kAreaWidth / units;
  request.page.height = hpgl::kAreaHeight3 / units;
  request.page.frame = 0;
  // One device unit of the page is one plotter unit, expressed in millimetres.
  request.page.unit = 1 / units;
  request.page.font = 2.7;
  // The origin of the drawing window, converted from its canvas to plotter units.
  PointD origin{-1, -1};
  // Without a canvas size the origin stays at (-1,-1) units, which lies left of the page, so
  // BifilarOrigin falls back to the page centre.
  if (r.canvasWidth > 0 && r.canvasHeight > 0)
    origin = {r.view.foot.x * hpgl::kPageWidth / r.canvasWidth,
              hpgl::kAreaHeight1 - r.view.foot.y * hpgl::kAreaHeight1 / r.canvasHeight};
  request.origin = {origin.x / units, (hpgl::kAreaHeight3 - origin.y) / units};
  // The window's zoom serves as the height scale, so the thread heights follow the view.
  request.heightScale = r.view.zoom;
  const Drawing drawing = BuildBifilarDial(s, request);
  ShowDrawingMessages(drawing.Messages());
  if (drawing.Refused()) return false;
  // The origin actually used, which may be the page centre, is converted back to plotter units
  // with y flipped, so the circle and grid sit on the construction's origin.
  const MmPoint at = BifilarOrigin(request.page, request.origin);
  const double x0 = at.x * units * k, y0 = (drawing.HeightMm() - at.y) * units * k;

  writer.Header();
  writer.CharacterSize(0.18 * k, 0.27 * k);
  writer.PenUp(x0, y0);
  writer.Write(";CI " + HpglInt(hpgl::kAreaWidth * k / 180.0) + " ,0.2;");
  // A grid size in the request wins; otherwise the view's grid switch gives 10 mm, else there is
  // no grid.
  const int gridMm = r.grid.millimetres > 0 ? r.grid.millimetres : (r.view.grid ? 10 : 0);
  if (gridMm > 0) WriteGrid(writer, x0, y0, gridMm * units * k);
  writer.LineWidthForLines();
  PageLayout layout;
  layout.widthMm = drawing.WidthMm();
  layout.heightMm = drawing.HeightMm();
  // Frame, grid, title block and gnomon figure are dropped because this file writes its own
  // circle, grid and labels.
  WriteDrawingHpgl(writer,
                   WithoutKinds(drawing, {ElementKind::Frame, ElementKind::Grid, ElementKind::TitleBlock,
                                          ElementKind::GnomonFigure}),
                   layout);
  // The labels of the plot file.
  writer.LineWidthForTexts();
  writer.SelectPen(4);
  writer.DefaultDirection();
  writer.CharacterSize(0.18 * k, 0.27 * k);
  // Line spacing: 2.7 mm character height times 1.1 and 1.5, about 4.46 mm, in plotter units times
  // k.
  const double step = 1.1 * 0.27 * 10 * units * k * 1.5;
  // Labels start 300 units in from the left and top edges, and each call moves one step down.
  double y = (hpgl::kPageHeight - 300.0) * k;
  const double x = 300.0 * k;
  const auto label = [&](const std::string& text) {
    writer.PenUp(x, y);
    writer.Label(text);
    y -= step;
  };
  label(" Bifilare SU");
  // The thread ends use the same zoom as the construction, so the labels match the lines drawn.
  const BifilarThreads t = BifilarThreadsOf(s, r.view.zoom);
  label("Line1");
  label(BifilarPointText("P1", t.p[0]) + " " + BifilarPointText("P2", t.p[1]));
  label("Line2");
  label(BifilarPointText("P3", t.p[2]) + " " + BifilarPointText("P4", t.p[3]));
  writer.Write(";IW;IN;");
  return true;
}

}  // namespace skiagraf
