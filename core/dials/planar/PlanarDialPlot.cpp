/*
 * Fills the planar HPGL writer's options from a plot request of the drawing window and writes the
 * dial. The foot and text positions are converted from screen to page units only when the user
 * placed them; otherwise the writer's defaults apply. No message sink is set, so construction
 * messages are shown when the file is written.
 */
#include "dials/planar/PlanarDialPlot.h"

#include "dials/DialPlotFile.h"
#include "dials/planar/PlanarDialHpgl.h"

namespace skiagraf {

bool WritePlanarDialPlot(HpglWriter& writer, const DialSettings& s, const DialPlotRequest& r,
                         CoordinateListTarget* list) {
  PlanarHpglOptions o;
  o.plotFileName = r.fileName;
  o.zoom = r.view.zoom;
  // Positions placed on the screen, in page units of an HPGL file.
  if (r.footPlaced)
    o.placedFoot = PointD{static_cast<double>(ScreenToPageX(r.view.foot.x, r.canvasWidth)),
                          static_cast<double>(ScreenToPageY(r.view.foot.y, r.canvasHeight))};
  if (r.textPlaced)
    o.placedText = PointD{static_cast<double>(ScreenToPageX(r.view.textAnchor.x, r.canvasWidth)),
                          static_cast<double>(ScreenToPageY(r.view.textAnchor.y, r.canvasHeight))};
  o.grid = r.grid;
  o.angles = r.view.angles;
  o.coordinates = list;
  return WritePlanarDialHpgl(writer, s, o);
}

}  // namespace skiagraf
