#pragma once

#include "draw/Drawing.h"
#include "plot/Hpgl.h"

namespace skiagraf {

// Writes a drawing into the open plot file through the one painter: pens from the
// elements' palette numbers, 40 plotter units per millimetre times the writer's unit
// multiplier, y upwards from the bottom edge of the drawing. The margins of the
// layout become the input window. No header is written (the caller writes it).
void WriteDrawingHpgl(HpglWriter& writer, const Drawing& drawing, const PageLayout& layout);
// The same with the unit multiplier k given, for dial types whose file keeps plain
// plotter units (k = 1) when it feeds a DXF drawing.
void WriteDrawingHpgl(HpglWriter& writer, const Drawing& drawing, const PageLayout& layout, int unitMultiplier);

}  // namespace skiagraf
