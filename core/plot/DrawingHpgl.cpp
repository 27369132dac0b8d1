#include "plot/DrawingHpgl.h"

#include "plot/HpglSurface.h"

namespace skiagraf {

void WriteDrawingHpgl(HpglWriter& writer, const Drawing& drawing, const PageLayout& layout) {
  // The surface's units are plotter units counted downwards from the top of the
  // drawing; the surface turns them upwards.
  const double units = 40.0 * writer.K();
  HpglSurface surface(writer, drawing.WidthMm() * units, drawing.HeightMm() * units, 1.0,
                      drawing.HeightMm() * units);
  PaintDrawing(drawing, surface, PageTransform{units, {0, 0}, false, 1}, layout);
}

}  // namespace skiagraf
