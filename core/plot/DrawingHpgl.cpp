#include "plot/DrawingHpgl.h"

#include "plot/HpglSurface.h"

namespace skiagraf {

void WriteDrawingHpgl(HpglWriter& writer, const Drawing& drawing, const PageLayout& layout) {
  WriteDrawingHpgl(writer, drawing, layout, writer.K());
}

void WriteDrawingHpgl(HpglWriter& writer, const Drawing& drawing, const PageLayout& layout, int unitMultiplier) {
  // The surface's units are plotter units counted downwards from the top of the
  // drawing; the surface turns them upwards.
  const double units = 40.0 * unitMultiplier;
  HpglSurface surface(writer, drawing.WidthMm() * units, drawing.HeightMm() * units, 1.0,
                      drawing.HeightMm() * units, unitMultiplier);
  PaintDrawing(drawing, surface, PageTransform{units, {0, 0}, false, 1}, layout);
}

}  // namespace skiagraf
